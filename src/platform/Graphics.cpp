#include "Graphics.h"

#include "Screen.h"

#include <QFontMetrics>
#include <QRawFont>
#include <cmath>

const TEnumType kPenStyleType{QStringLiteral("TPenStyle"),
                              {"psSolid", "psDash", "psDot", "psDashDot", "psDashDotDot", "psClear", "psInsideFrame"}};
const TEnumType kPenModeType{
    QStringLiteral("TPenMode"),
    {"pmBlack", "pmWhite", "pmNop", "pmNot", "pmCopy", "pmNotCopy", "pmMergePenNot", "pmMaskPenNot", "pmMergeNotPen",
     "pmMaskNotPen", "pmMerge", "pmNotMerge", "pmMask", "pmNotMask", "pmXor", "pmNotXor"}};
const TEnumType kBrushStyleType{
    QStringLiteral("TBrushStyle"),
    {"bsSolid", "bsClear", "bsHorizontal", "bsVertical", "bsFDiagonal", "bsBDiagonal", "bsCross", "bsDiagCross"}};
const TEnumType kFontPitchType{QStringLiteral("TFontPitch"), {"fpDefault", "fpVariable", "fpFixed"}};
// Four names for the four bits that TFont::SetStyle lets through.
const TEnumType kFontStyleType{QStringLiteral("TFontStyle"), {"fsBold", "fsItalic", "fsUnderline", "fsStrikeOut"}};

namespace {

// Windows MulDiv: (a * b) / c rounded half away from zero.
int MulDiv(int a, int b, int c) {
  // The product is formed in 64 bits, so it cannot overflow before the division.
  const long long n = static_cast<long long>(a) * b;
  // Adding half the divisor with the sign of n makes the truncating division round: 3 * 1 / 2
  // becomes (6 + 2) / 4 = 2, and -3 * 1 / 2 becomes -2. c must be positive.
  const long long q = (2 * n + (n >= 0 ? c : -c)) / (2LL * c);
  return static_cast<int>(q);
}

}  // namespace

// ---------------------------------------------------------------- TFont

TFont::TFont() = default;

const TClassInfo& TFont::StaticClass() {
  static const TClassInfo info = [] {
    TClassInfo c{QStringLiteral("TFont"), nullptr, {}, {}};
    c.properties.push_back(Prop::Color("Color", &TFont::Color, &TFont::SetColor));
    c.properties.push_back(Prop::Integer("Height", &TFont::Height, &TFont::SetHeight));
    PropInfo name = Prop::String("Name", &TFont::Name, &TFont::SetName);
    c.properties.push_back(name);
    c.properties.push_back(
        Prop::Enumeration("Pitch", kFontPitchType, &TFont::Pitch, &TFont::SetPitch, std::optional(fpDefault)));
    PropInfo size = Prop::Integer("Size", &TFont::Size, &TFont::SetSize);
    // Size is only another view of Height, so it is marked as not stored and Height alone carries
    // the value.
    size.stored = [](const TPersistent&) { return false; };
    c.properties.push_back(size);
    PropInfo style = Prop::Make("Style", PropKind::Set, &TFont::Style, &TFont::SetStyle);
    // Make is given no enumeration, so the names of the set's members are attached here.
    style.type = &kFontStyleType;
    c.properties.push_back(style);
    return c;
  }();
  return info;
}

void TFont::Assign(const TFont& other) {
  // Equal fonts cause no notification. Otherwise the fields are copied directly, so that Changed()
  // runs once for the whole font and not once for each setter.
  if (*this == other) return;
  name_ = other.name_;
  height_ = other.height_;
  color_ = other.color_;
  style_ = other.style_;
  pitch_ = other.pitch_;
  Changed();
}

bool TFont::operator==(const TFont& other) const {
  return name_ == other.name_ && height_ == other.height_ && color_ == other.color_ && style_ == other.style_ &&
         pitch_ == other.pitch_;
}

void TFont::SetName(QString name) {
  // An empty name is ignored and the font keeps the one it has.
  if (name.isEmpty() || name == name_) return;
  name_ = std::move(name);
  Changed();
}

void TFont::SetHeight(int height) {
  if (height == height_) return;
  height_ = height;
  Changed();
}

// The sign turns because a font given by point size has a negative height. At 96 pixels per inch,
// size 10 is stored as -13, and reading it back gives 9.75, rounded to 10. A positive height reads
// as a negative size.
int TFont::Size() const { return -MulDiv(height_, 72, Screen::PixelsPerInch()); }

// SetHeight does the comparison and the notification.
void TFont::SetSize(int points) { SetHeight(-MulDiv(points, Screen::PixelsPerInch(), 72)); }

void TFont::SetColor(TColor color) {
  if (color == color_) return;
  color_ = color;
  Changed();
}

void TFont::SetStyle(TFontStyles style) {
  // Drops other bits before the comparison, so they can neither be stored nor count as a change.
  style &= 0xF;
  if (style == style_) return;
  style_ = style;
  Changed();
}

void TFont::SetPitch(TFontPitch pitch) {
  if (pitch == pitch_) return;
  pitch_ = pitch;
  Changed();
}

QFont TFont::ToQFont() const {
  QFont font(name_);
  font.setStyleStrategy(QFont::PreferOutline);
  font.setHintingPreference(QFont::PreferNoHinting);
  font.setKerning(false);
  font.setBold(HasStyle(fsBold));
  font.setItalic(HasStyle(fsItalic));
  font.setUnderline(HasStyle(fsUnderline));
  font.setStrikeOut(HasStyle(fsStrikeOut));
  if (pitch_ == fpFixed) font.setFixedPitch(true);
  if (height_ < 0) {
    font.setPixelSize(-height_);
  } else if (height_ > 0) {
    // A positive height is the cell height (ascent + descent): find the em
    // size whose cell is that tall.
    font.setPixelSize(height_);
    const QFontMetrics fm(font);
    const int cell = fm.ascent() + fm.descent();
    if (cell > 0) font.setPixelSize(std::max(1, static_cast<int>(std::lround(double(height_) * height_ / cell))));
  } else {
    font.setPixelSize(std::max(1, MulDiv(12, Screen::PixelsPerInch(), 72)));
  }
  return font;
}

TTextMetric TFont::Metrics() const {
  const QFont font = ToQFont();
  const QFontMetrics fm(font);
  TTextMetric tm;
  tm.tmAscent = fm.ascent();
  tm.tmDescent = fm.descent();
  tm.tmHeight = tm.tmAscent + tm.tmDescent;
  tm.tmInternalLeading = std::max(0, tm.tmHeight - font.pixelSize());
  tm.tmExternalLeading = std::max(0, fm.leading());
  tm.tmAveCharWidth = fm.averageCharWidth();
  tm.tmMaxCharWidth = fm.maxWidth();
  return tm;
}

// Measures with the font that ToQFont builds, so the width matches text drawn with that same font.
int TFont::TextWidth(const QString& text) const { return QFontMetrics(ToQFont()).horizontalAdvance(text); }

// ---------------------------------------------------------------- TPen

const TClassInfo& TPen::StaticClass() {
  static const TClassInfo info = [] {
    TClassInfo c{QStringLiteral("TPen"), nullptr, {}, {}};
    c.properties.push_back(Prop::Color("Color", &TPen::Color, &TPen::SetColor, clBlack));
    c.properties.push_back(Prop::Enumeration("Mode", kPenModeType, &TPen::Mode, &TPen::SetMode, std::optional(pmCopy)));
    c.properties.push_back(
        Prop::Enumeration("Style", kPenStyleType, &TPen::Style, &TPen::SetStyle, std::optional(psSolid)));
    c.properties.push_back(Prop::Integer("Width", &TPen::Width, &TPen::SetWidth, 1));
    return c;
  }();
  return info;
}

void TPen::Assign(const TPen& other) {
  // Compares all four fields first, so copying an equal pen, or a pen onto itself, notifies
  // nobody; a real change notifies once.
  if (color_ == other.color_ && width_ == other.width_ && style_ == other.style_ && mode_ == other.mode_) return;
  color_ = other.color_;
  width_ = other.width_;
  style_ = other.style_;
  mode_ = other.mode_;
  Changed();
}

void TPen::SetColor(TColor color) {
  if (color == color_) return;
  color_ = color;
  Changed();
}

void TPen::SetWidth(int width) {
  if (width == width_) return;
  width_ = width;
  Changed();
}

void TPen::SetStyle(TPenStyle style) {
  if (style == style_) return;
  style_ = style;
  Changed();
}

void TPen::SetMode(TPenMode mode) {
  if (mode == mode_) return;
  mode_ = mode;
  Changed();
}

// ---------------------------------------------------------------- TBrush

const TClassInfo& TBrush::StaticClass() {
  static const TClassInfo info = [] {
    TClassInfo c{QStringLiteral("TBrush"), nullptr, {}, {}};
    c.properties.push_back(Prop::Color("Color", &TBrush::Color, &TBrush::SetColor, clWhite));
    c.properties.push_back(
        Prop::Enumeration("Style", kBrushStyleType, &TBrush::Style, &TBrush::SetStyle, std::optional(bsSolid)));
    return c;
  }();
  return info;
}

void TBrush::Assign(const TBrush& other) {
  // Copies the fields without the setters, because SetColor would turn a clear brush solid. There
  // is no comparison, so Changed() runs even when both brushes are equal.
  color_ = other.color_;
  style_ = other.style_;
  bitmap_ = other.bitmap_;
  Changed();
}

void TBrush::SetColor(TColor color) {
  // Setting the colour the brush already has ends here and leaves a clear brush clear. To get a
  // clear brush with a new colour, set the colour first and the style after it.
  if (color == color_) return;
  color_ = color;
  // As in the class library, giving a clear brush a colour makes it solid.
  if (style_ == bsClear) style_ = bsSolid;
  Changed();
}

void TBrush::SetStyle(TBrushStyle style) {
  if (style == style_) return;
  style_ = style;
  Changed();
}

void TBrush::SetBitmap(const QImage& bitmap) {
  // Images are not compared, so each call notifies. The style and colour stay as they are.
  bitmap_ = bitmap;
  Changed();
}
