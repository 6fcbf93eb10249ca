// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/graphics/Graphics.h"

#include "platform/graphics/Screen.h"

#include <QFontMetrics>
#include <QHash>
#include <QRawFont>
#include <QtEndian>
#include <algorithm>
#include <cmath>
#include <cstdint>

const TEnumType kPenStyleType{
    QStringLiteral("TPenStyle"),
    {QStringLiteral("psSolid"), QStringLiteral("psDash"), QStringLiteral("psDot"), QStringLiteral("psDashDot"),
     QStringLiteral("psDashDotDot"), QStringLiteral("psClear"), QStringLiteral("psInsideFrame")}};
const TEnumType kPenModeType{
    QStringLiteral("TPenMode"),
    {QStringLiteral("pmBlack"), QStringLiteral("pmWhite"), QStringLiteral("pmNop"), QStringLiteral("pmNot"),
     QStringLiteral("pmCopy"), QStringLiteral("pmNotCopy"), QStringLiteral("pmMergePenNot"),
     QStringLiteral("pmMaskPenNot"), QStringLiteral("pmMergeNotPen"), QStringLiteral("pmMaskNotPen"),
     QStringLiteral("pmMerge"), QStringLiteral("pmNotMerge"), QStringLiteral("pmMask"), QStringLiteral("pmNotMask"),
     QStringLiteral("pmXor"), QStringLiteral("pmNotXor")}};
const TEnumType kBrushStyleType{
    QStringLiteral("TBrushStyle"),
    {QStringLiteral("bsSolid"), QStringLiteral("bsClear"), QStringLiteral("bsHorizontal"), QStringLiteral("bsVertical"),
     QStringLiteral("bsFDiagonal"), QStringLiteral("bsBDiagonal"), QStringLiteral("bsCross"),
     QStringLiteral("bsDiagCross")}};
const TEnumType kFontPitchType{QStringLiteral("TFontPitch"),
                               {QStringLiteral("fpDefault"), QStringLiteral("fpVariable"), QStringLiteral("fpFixed")}};
const TEnumType kFontStyleType{QStringLiteral("TFontStyle"),
                               {QStringLiteral("fsBold"), QStringLiteral("fsItalic"), QStringLiteral("fsUnderline"),
                                QStringLiteral("fsStrikeOut")}};

namespace {

// Windows MulDiv: (a * b) / c rounded half away from zero.
int MulDiv(int a, int b, int c) {
  const long long n = static_cast<long long>(a) * b;
  const long long q = (2 * n + (n >= 0 ? c : -c)) / (2LL * c);
  return static_cast<int>(q);
}

// The vertical metrics Windows takes from a TrueType font's tables, in font
// units: the OS/2 Windows ascent and descent, the hhea ascender, descender
// and line gap, and the head table's units per em and bounding box.
struct FontTables {
  bool valid = false;
  int unitsPerEm = 0;
  int winAscent = 0, winDescent = 0;
  int ascender = 0, descender = 0, lineGap = 0;
  int avgCharWidth = 0;
  int xMin = 0, xMax = 0;
};

int U16(const QByteArray& t, int offset) { return qFromBigEndian<quint16>(t.constData() + offset); }
int S16(const QByteArray& t, int offset) { return qFromBigEndian<qint16>(t.constData() + offset); }

FontTables ReadTables(const QFont& font) {
  FontTables t;
  const QRawFont raw = QRawFont::fromFont(font);
  if (!raw.isValid()) return t;
  const QByteArray head = raw.fontTable("head"), hhea = raw.fontTable("hhea"), os2 = raw.fontTable("OS/2");
  if (head.size() < 54 || hhea.size() < 36 || os2.size() < 78) return t;
  t.unitsPerEm = U16(head, 18);
  t.xMin = S16(head, 36);
  t.xMax = S16(head, 40);
  t.ascender = S16(hhea, 4);
  t.descender = S16(hhea, 6);
  t.lineGap = S16(hhea, 8);
  t.avgCharWidth = S16(os2, 2);
  t.winAscent = U16(os2, 74);
  t.winDescent = U16(os2, 76);
  t.valid = t.unitsPerEm > 0 && t.winAscent + t.winDescent > 0;
  if (t.valid) {
    // The fonts Windows names resolve to record the average over all glyphs,
    // where the Windows fonts record the older average of the lower-case
    // letters and the space weighted by their frequency in English text; their
    // advances are the same, so computing the older one gives Windows' value.
    static constexpr std::pair<char16_t, int> kWeights[] = {
        {u'a', 64}, {u'b', 14}, {u'c', 27}, {u'd', 35}, {u'e', 100}, {u'f', 20}, {u'g', 14}, {u'h', 42}, {u'i', 63},
        {u'j', 3},  {u'k', 6},  {u'l', 35}, {u'm', 20}, {u'n', 56},  {u'o', 56}, {u'p', 17}, {u'q', 4},  {u'r', 49},
        {u's', 56}, {u't', 71}, {u'u', 31}, {u'v', 10}, {u'w', 18},  {u'x', 3},  {u'y', 18}, {u'z', 2},  {u' ', 166}};
    QString letters;
    for (const auto& [c, weight] : kWeights) letters += QChar(c);
    QRawFont units = raw;
    units.setPixelSize(t.unitsPerEm);
    const QList<quint32> glyphs = units.glyphIndexesForString(letters);
    const QList<QPointF> advances = units.advancesForGlyphIndexes(glyphs, QRawFont::UseDesignMetrics);
    if (glyphs.size() == letters.size() && advances.size() == letters.size() && !glyphs.contains(0)) {
      double sum = 0;
      for (qsizetype i = 0; i < advances.size(); ++i) sum += advances[i].x() * kWeights[i].second;
      t.avgCharWidth = static_cast<int>(std::lround(sum / 1000));
    }
  }
  return t;
}

// Tables per face; the face depends on the family and on bold and italic only.
const FontTables& TablesFor(const QFont& font) {
  static QHash<QString, FontTables> cache;
  const QString key = font.family() + QLatin1Char('|') + QString::number(font.bold()) + QString::number(font.italic());
  auto it = cache.constFind(key);
  if (it == cache.constEnd()) {
    if (cache.size() > 64) cache.clear();
    it = cache.insert(key, ReadTables(font));
  }
  return *it;
}

// Font units to pixels at ppem pixels per em, halves rounded up.
int Scale(int units, int ppem, int unitsPerEm) {
  const long long n = 2LL * units * ppem + (units >= 0 ? unitsPerEm : -unitsPerEm);
  return static_cast<int>(n / (2LL * unitsPerEm));
}

}  // namespace

// ---------------------------------------------------------------- TFont

TFont::TFont() = default;

const TClassInfo& TFont::StaticClass() {
  static const TClassInfo info = [] {
    TClassInfo c{QStringLiteral("TFont"), nullptr, {}, {}};
    c.properties.push_back(Prop::Color(QStringLiteral("Color"), &TFont::Color, &TFont::SetColor));
    c.properties.push_back(Prop::Integer(QStringLiteral("Height"), &TFont::Height, &TFont::SetHeight));
    PropInfo name = Prop::String(QStringLiteral("Name"), &TFont::Name, &TFont::SetName);
    c.properties.push_back(name);
    c.properties.push_back(Prop::Enumeration(QStringLiteral("Pitch"), kFontPitchType, &TFont::Pitch, &TFont::SetPitch,
                                             std::optional(fpDefault)));
    PropInfo size = Prop::Integer(QStringLiteral("Size"), &TFont::Size, &TFont::SetSize);
    size.stored = [](const TPersistent&) { return false; };
    c.properties.push_back(size);
    PropInfo style = Prop::Make(QStringLiteral("Style"), PropKind::Set, &TFont::Style, &TFont::SetStyle);
    style.type = &kFontStyleType;
    c.properties.push_back(style);
    return c;
  }();
  return info;
}

void TFont::Assign(const TFont& other) {
  if (*this == other) return;
  name_ = other.name_;
  charset_ = other.charset_;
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
  if (name.isEmpty() || name == name_) return;
  name_ = std::move(name);
  charset_ = SymbolCharsetOf(name_);
  Changed();
}

void TFont::SetHeight(int height) {
  if (height == height_) return;
  height_ = height;
  Changed();
}

int TFont::Size() const { return -MulDiv(height_, 72, Screen::PixelsPerInch()); }

void TFont::SetSize(int points) { SetHeight(-MulDiv(points, Screen::PixelsPerInch(), 72)); }

void TFont::SetColor(TColor color) {
  if (color == color_) return;
  color_ = color;
  Changed();
}

void TFont::SetStyle(TFontStyles style) {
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
  QFont font(charset_ == TSymbolCharset::None ? name_ : DrawnSymbolText(name_, charset_, {}).family);
  font.setStyleStrategy(QFont::PreferOutline);
  font.setHintingPreference(QFont::PreferNoHinting);
  font.setKerning(false);
  font.setBold(HasStyle(fsBold));
  font.setItalic(HasStyle(fsItalic));
  font.setUnderline(HasStyle(fsUnderline));
  font.setStrikeOut(HasStyle(fsStrikeOut));
  if (pitch_ == fpFixed) font.setFixedPitch(true);
  // Drawn no larger than kMaxFontPixels; the stored height stays as it is.
  const int height = static_cast<int>(std::clamp<std::int64_t>(height_, -kMaxFontPixels, kMaxFontPixels));
  if (height < 0) {
    font.setPixelSize(-height);
  } else if (height > 0) {
    // A positive height is the cell height (Windows ascent + descent): the em
    // is that part of it the font's units per em make up.
    font.setPixelSize(height);
    const FontTables& t = TablesFor(font);
    if (t.valid) font.setPixelSize(std::max(1, MulDiv(height, t.unitsPerEm, t.winAscent + t.winDescent)));
  } else {
    font.setPixelSize(std::max(1, MulDiv(12, Screen::PixelsPerInch(), 72)));
  }
  return font;
}

namespace {

// What the measures of a font depend on, as the key they are remembered by:
// the name, then the height, the style, pitch and symbol set and, for the
// default height, the screen's pixels per inch, each as a character. The keys
// live only in this process's memory, so they need not be readable.
QString MeasureKey(const TFont& font, qsizetype extra = 0) {
  const QString name = font.Name();
  QString key;
  key.reserve(name.size() + 6 + extra);
  key += name;
  key += QChar(0x1F);
  const auto height = static_cast<quint32>(font.Height());
  key += QChar(static_cast<char16_t>(height & 0xFFFF));
  key += QChar(static_cast<char16_t>(height >> 16));
  key += QChar(static_cast<char16_t>((static_cast<int>(font.Style()) << 8) | (static_cast<int>(font.Pitch()) << 4) |
                                     static_cast<int>(font.SymbolCharset())));
  key += QChar(static_cast<char16_t>(font.Height() == 0 ? Screen::PixelsPerInch() : 0));
  key += QChar(0x1F);
  return key;
}

// Measures remembered by key, for each thread. The memory is bounded by
// starting afresh once it holds kMaxMeasures of them.
template <typename T>
class MeasureMemo {
 public:
  const T* Find(const QString& key) const {
    const auto found = measures_.constFind(key);
    return found == measures_.constEnd() ? nullptr : &*found;
  }
  const T& Put(const QString& key, T value) {
    if (measures_.size() >= kMaxMeasures) measures_.clear();
    return *measures_.insert(key, std::move(value));
  }
  template <typename Measure>
  T Get(const QString& key, Measure measure) {
    if (const T* found = Find(key)) return *found;
    return Put(key, measure());
  }

 private:
  static constexpr qsizetype kMaxMeasures = 4096;
  QHash<QString, T> measures_;
};

// A width as QFontMetrics rounds the engine's: to the nearest whole pixel, halves up.
int RoundedWidth(double width) { return static_cast<int>(std::floor(width + 0.5)); }

// Latin letters, digits and punctuation: no shaping reaches from one of them
// across the blanks after it, so a text's trailing blanks add their own
// widths to it.
bool PlainLatin(QStringView text) {
  for (const QChar c : text)
    if (c.unicode() < 0x20 || c.unicode() >= 0x250) return false;
  return true;
}

}  // namespace

// A card's layout asks for the metrics of one font many times over: they are
// remembered by font.
TTextMetric TFont::Metrics() const {
  thread_local MeasureMemo<TTextMetric> metrics;
  return metrics.Get(MeasureKey(*this), [this] { return MeasureMetrics(); });
}

TTextMetric TFont::MeasureMetrics() const {
  const QFont font = ToQFont();
  const int ppem = font.pixelSize();
  const FontTables& t = TablesFor(font);
  TTextMetric tm;
  if (t.valid) {
    // As Windows derives them: the cell from the OS/2 Windows ascent and
    // descent, the external leading from what the hhea line gap adds to it.
    tm.tmAscent = Scale(t.winAscent, ppem, t.unitsPerEm);
    tm.tmDescent = Scale(t.winDescent, ppem, t.unitsPerEm);
    const int gap = t.lineGap - ((t.winAscent + t.winDescent) - (t.ascender - t.descender));
    tm.tmExternalLeading = std::max(0, Scale(gap, ppem, t.unitsPerEm));
    tm.tmAveCharWidth = Scale(t.avgCharWidth, ppem, t.unitsPerEm);
    tm.tmMaxCharWidth = Scale(t.xMax - t.xMin, ppem, t.unitsPerEm);
  } else {
    const QFontMetrics fm(font);
    tm.tmAscent = fm.ascent();
    tm.tmDescent = fm.descent();
    tm.tmExternalLeading = std::max(0, fm.leading());
    tm.tmAveCharWidth = fm.averageCharWidth();
    tm.tmMaxCharWidth = fm.maxWidth();
  }
  tm.tmHeight = tm.tmAscent + tm.tmDescent;
  tm.tmInternalLeading = tm.tmHeight - ppem;
  return tm;
}

// Widths are remembered by font and text: a card's layout measures a caption
// again when the card is printed, and a list run measures the captions that
// name no personal field once for every person. They are kept as the engine
// gives them, before rounding, and the font's metrics are kept too, so that
// its engine is looked up once. A text ending in blanks after a text measured
// with one blank (a caption and the room it grows by) adds the blanks' width
// to it instead of being shaped again.
int TFont::TextWidth(const QString& text) const {
  thread_local MeasureMemo<double> widths;
  thread_local MeasureMemo<QFontMetricsF> fonts;
  const QString fontKey = MeasureKey(*this);
  QString key;
  key.reserve(fontKey.size() + text.size());
  key += fontKey;
  key += text;
  if (const double* known = widths.Find(key)) return RoundedWidth(*known);
  const QFontMetricsF* metrics = fonts.Find(fontKey);
  if (!metrics) metrics = &fonts.Put(fontKey, QFontMetricsF(ToQFont()));
  qsizetype blanks = 0;
  while (blanks < text.size() && text[text.size() - 1 - blanks] == QLatin1Char(' ')) ++blanks;
  double width = -1;
  if (charset_ == TSymbolCharset::None && blanks > 1 && blanks < text.size() &&
      PlainLatin(QStringView(text).first(text.size() - blanks))) {
    const QString oneBlank = key.first(key.size() - blanks + 1);
    if (const double* shorter = widths.Find(oneBlank)) {
      const double before = *shorter;
      const QString blankKey = fontKey + QLatin1Char(' ');
      const double* blank = widths.Find(blankKey);
      const double blankWidth = blank ? *blank : widths.Put(blankKey, metrics->horizontalAdvance(QStringLiteral(" ")));
      width = before + static_cast<double>(blanks - 1) * blankWidth;
    }
  }
  if (width < 0) width = metrics->horizontalAdvance(DrawnText(text));
  widths.Put(key, width);
  return RoundedWidth(width);
}

QString TFont::DrawnText(const QString& text) const {
  if (charset_ == TSymbolCharset::None) return text;
  return DrawnSymbolText(name_, charset_, text).text;
}

// ---------------------------------------------------------------- TPen

const TClassInfo& TPen::StaticClass() {
  static const TClassInfo info = [] {
    TClassInfo c{QStringLiteral("TPen"), nullptr, {}, {}};
    c.properties.push_back(Prop::Color(QStringLiteral("Color"), &TPen::Color, &TPen::SetColor, clBlack));
    c.properties.push_back(
        Prop::Enumeration(QStringLiteral("Mode"), kPenModeType, &TPen::Mode, &TPen::SetMode, std::optional(pmCopy)));
    c.properties.push_back(Prop::Enumeration(QStringLiteral("Style"), kPenStyleType, &TPen::Style, &TPen::SetStyle,
                                             std::optional(psSolid)));
    c.properties.push_back(Prop::Integer(QStringLiteral("Width"), &TPen::Width, &TPen::SetWidth, 1));
    return c;
  }();
  return info;
}

void TPen::Assign(const TPen& other) {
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
    c.properties.push_back(Prop::Color(QStringLiteral("Color"), &TBrush::Color, &TBrush::SetColor, clWhite));
    c.properties.push_back(Prop::Enumeration(QStringLiteral("Style"), kBrushStyleType, &TBrush::Style,
                                             &TBrush::SetStyle, std::optional(bsSolid)));
    return c;
  }();
  return info;
}

void TBrush::Assign(const TBrush& other) {
  color_ = other.color_;
  style_ = other.style_;
  bitmap_ = other.bitmap_;
  Changed();
}

void TBrush::SetColor(TColor color) {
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
  bitmap_ = bitmap;
  Changed();
}
