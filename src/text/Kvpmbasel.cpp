// SPDX-License-Identifier: GPL-3.0-or-later
#include "text/Kvpmbasel.h"

#include "core/Kvbasepnl.h"
#include "platform/graphics/Report.h"
#include "platform/graphics/Screen.h"
#include "platform/widgets/Interaction.h"
#include "platform/widgets/Menus.h"
#include "text/WordWrap.h"

#include <algorithm>
#include <cmath>

namespace {

const QString kBlankPlaceholder = QStringLiteral("<blank>");
// Half the width of the hidden-text marker, in pixels.
constexpr int kHiddenMarkerHalfWidth = 6;

// The lines drawn on screen: an empty text, or a single line of blanks, shows the placeholder.
QStringList ScreenLines(QStringList lines) {
  if (lines.isEmpty()) {
    lines << kBlankPlaceholder;
  } else if (lines.size() == 1) {
    QString trimmed = lines.first();
    while (trimmed.startsWith(QLatin1Char(' '))) trimmed.remove(0, 1);
    while (trimmed.endsWith(QLatin1Char(' '))) trimmed.chop(1);
    if (trimmed.isEmpty()) lines << kBlankPlaceholder;
  }
  return lines;
}

PropInfo ItemsProperty() {
  using T = TKvMultiLineBaseLabel;
  PropInfo p;
  p.name = QStringLiteral("Items");
  p.kind = PropKind::StringList;
  p.get = [](const TPersistent& o) -> PropValue { return static_cast<const T&>(o).Items(); };
  p.set = [](TPersistent& o, const PropValue& v) { static_cast<T&>(o).SetItems(std::get<QStringList>(v)); };
  return p;
}

}  // namespace

TKvMultiLineBaseLabel::TKvMultiLineBaseLabel(TComponent* owner) : TKvGraphicControl(owner) {
  Font().SetColor(clBlack);
  TControl::SetBounds(Left(), Top(), 190, 33);
  Font().SetName(QStringLiteral("Arial"));
  Font().SetSize(10);
}

const TClassInfo& TKvMultiLineBaseLabel::StaticClass() {
  static const TClassInfo info = [] {
    using T = TKvMultiLineBaseLabel;
    TClassInfo c{QStringLiteral("TKvMultiLineBaseLabel"), &TKvGraphicControl::StaticClass(), {}, {}};
    c.properties.push_back(ItemsProperty());
    c.properties.push_back(Prop::Boolean<T>(QStringLiteral("AutoSize"), &T::AutoSize, &T::SetAutoSize));
    c.properties.push_back(Prop::Enumeration<T, TAlignment>(QStringLiteral("Alignment"), kAlignmentType, &T::Alignment,
                                                            &T::SetAlignment, taLeftJustify));
    // As with the single-line text: font entries in the file make the font the object's own.
    PropInfo font = Prop::Nested<T>(QStringLiteral("Font"), TFont::StaticClass(), [](T& o) -> TPersistent* {
      if (o.IsLoadingOrReading()) o.SetOwnFont(true);
      return &o.Font();
    });
    font.stored = [](const TPersistent& o) { return static_cast<const T&>(o).OwnFont(); };
    c.properties.push_back(font);
    c.properties.push_back(Prop::Boolean<T>(QStringLiteral("WordWrap"), &T::WordWrap, &T::SetWordWrap, false));
    return c;
  }();
  return info;
}

// ---------------------------------------------------------------- properties

void TKvMultiLineBaseLabel::SetItems(QStringList items) {
  if (items == items_) return;
  items_ = std::move(items);
  Invalidate();
}

void TKvMultiLineBaseLabel::SetAlignment(TAlignment alignment) {
  if (alignment == alignment_) return;
  alignment_ = alignment;
  Invalidate();
}

void TKvMultiLineBaseLabel::SetWordWrap(bool wordWrap) {
  if (wordWrap == wordWrap_) return;
  wordWrap_ = wordWrap;
  if (wordWrap_) Rewrap();
  Invalidate();
  NotifyChanged();
}

TFont TKvMultiLineBaseLabel::ScaledFont() const {
  TFont font;
  font.Assign(Font());
  if (ScaleFactor() != 1.0f)
    font.SetSize(static_cast<int>(static_cast<long double>(Font().Size()) * static_cast<long double>(ScaleFactor())));
  return font;
}

void TKvMultiLineBaseLabel::Rewrap() {
  if (!wordWrap_) return;
  wrappedLines_ = WrapParagraphs(items_, ScaledFont(), WrapAreaWidth(Width()));
  Invalidate();
}

void TKvMultiLineBaseLabel::AssignFont(const TFont& font) {
  Font().Assign(font);
  ownFont_ = true;
  Rewrap();
}

void TKvMultiLineBaseLabel::BoundsChanged() {
  Rewrap();
  TKvGraphicControl::BoundsChanged();
}

void TKvMultiLineBaseLabel::SetScaleFactor(float newFactor) {
  TKvGraphicControl::SetScaleFactor(newFactor);
  Rewrap();
}

void TKvMultiLineBaseLabel::FitToText() {
  const TFont font = ScaledFont();
  Rewrap();
  const QStringList& lines = SourceLines();
  int w = Width();
  for (const QString& line : lines) w = std::max(w, font.TextWidth(line));
  const int h = font.Metrics().tmHeight * static_cast<int>(lines.size());
  SetBounds(Left(), Top(), w, h);
  Invalidate();
}

int TKvMultiLineBaseLabel::FitToNewText() {
  FitToText();
  const TFont font = ScaledFont();
  int widest = 0;
  for (const QString& line : SourceLines()) widest = std::max(widest, font.TextWidth(line));
  return widest;
}

// ---------------------------------------------------------------- drawing

void TKvMultiLineBaseLabel::Paint(TCanvas& canvas) {
  const QStringList lines = ScreenLines(SourceLines());
  const TRect r = ClientRect();
  canvas.Font().Assign(ScaledFont());
  canvas.Brush().SetStyle(bsClear);
  const int lineHeight = canvas.TextHeight(QStringLiteral("XXX"));
  for (qsizetype i = 0; i < lines.size(); ++i) {
    const int top = static_cast<int>(i) * lineHeight;
    if (top >= r.Bottom) break;  // below the object: not visible
    const int w = canvas.TextWidth(lines[i]);
    int x = 0;
    if (alignment_ == taRightJustify) x = r.Right - w - 1;
    if (alignment_ == taCenter) x = (r.Right - r.Left) / 2 - w / 2 + 1;
    canvas.TextRect({r.Left, top, r.Right, top + lineHeight}, x, top, lines[i]);
  }
  // The text goes on below the bottom edge, where nothing shows it: a small
  // marker on that edge says so on screen. It is never printed.
  const TKvBasePanel* panel = Panel();
  if (HiddenTextLines() > 0 && !(panel && (panel->Printing() || panel->PreviewMode()))) {
    const int cx = (r.Left + r.Right) / 2, bottom = r.Bottom - 1;
    // Red on a white edge, so that it stands out from the cut text under it.
    canvas.Pen().SetColor(clWhite);
    canvas.Pen().SetStyle(psSolid);
    canvas.Pen().SetMode(pmCopy);
    canvas.Pen().SetWidth(1);
    canvas.Brush().SetColor(clRed);
    canvas.Brush().SetStyle(bsSolid);
    canvas.Polygon(
        QPolygon({QPoint(cx - kHiddenMarkerHalfWidth, bottom - kHiddenMarkerHalfWidth),
                  QPoint(cx + kHiddenMarkerHalfWidth, bottom - kHiddenMarkerHalfWidth), QPoint(cx, bottom)}));
  }
  DrawSelectionMarks();
}

int TKvMultiLineBaseLabel::HiddenTextLines() const {
  const QStringList& lines = SourceLines();
  const int lineHeight = ScaledFont().Metrics().tmHeight;
  if (lines.isEmpty() || lineHeight < 1) return 0;
  // A line cut by the bottom edge counts as hidden: part of it is lost.
  const qsizetype fitting = std::max(0, Height()) / lineHeight;
  return static_cast<int>(std::max<qsizetype>(0, lines.size() - fitting));
}

QString TKvMultiLineBaseLabel::Describe() const {
  QString first;
  for (const QString& line : items_)
    if (!line.trimmed().isEmpty()) {
      first = line.trimmed();
      break;
    }
  if (first.size() > 30) first = first.left(29) + QChar(0x2026);
  return QStringLiteral("Text \u201C%1\u201D").arg(first);
}

void TKvMultiLineBaseLabel::PrintTo(TBaseReport& report, double xOffset, double yOffset) {
  const QStringList& lines = SourceLines();
  const double xd = report.XDPI(), yd = report.YDPI();
  const double ppi = Screen::PixelsPerInch();
  const int px = static_cast<int>(xd / ppi);
  ReportFont font;
  font.name = Font().Name();
  font.size = Font().Size();
  font.style = Font().Style() & (FontStyleBit(fsBold) | FontStyleBit(fsItalic));
  font.color = Font().Color();
  font.rotation = 0;
  report.SetFont(font);
  report.SetBrush(clWhite, bsClear);
  const int lineDots = RoundHalfEven(static_cast<long double>(report.LineHeight()) * yd);
  const double left = xOffset + Left() / ppi, top = yOffset + Top() / ppi;
  const double right = xOffset + (Left() + Width()) / ppi, bottom = yOffset + (Top() + Height()) / ppi;
  const TRect box{report.XI2D(left), report.YI2D(top), report.XI2D(right), report.YI2D(bottom)};
  int lineTop = box.Top;
  for (const QString& line : lines) {
    if (lineTop >= box.Bottom) break;
    const int lineBottom = std::min(lineTop + lineDots, box.Bottom);
    const int tw = RoundHalfEven(static_cast<long double>(report.TextWidth(line)) * xd);
    int offset = 0;
    if (alignment_ == taRightJustify) offset = (box.Right - box.Left) - (tw + px);
    if (alignment_ == taCenter) offset = (box.Right - box.Left) / 2 - tw / 2 + px;
    report.PushClipRect(report.XD2I(box.Left), report.YD2I(lineTop), report.XD2I(box.Right), report.YD2I(lineBottom));
    report.TextOut(left + offset / xd, report.YD2I(lineTop), line);
    report.PopClip();
    lineTop = lineBottom;
  }
}

// ---------------------------------------------------------------- menu and commands

void TKvMultiLineBaseLabel::Loaded() {
  TKvGraphicControl::Loaded();
  if (!ownFont_)
    if (TKvBasePanel* panel = Panel()) Font().Assign(panel->Font());
  TPopupMenu* menu = PopupMenu();
  if (!menu) return;
  menu->OnPopup = [this] { UpdatePopupMenu(); };
  TMenuItem& items = menu->Items();
  items.Add(QStringLiteral("-"));
  items.Add(QStringLiteral("Font"), [this] { ChooseFont(); });
  alignmentItem_ = items.Add(QStringLiteral("Alignment"));
  const auto align = [this](TAlignment a) {
    return [this, a] {
      SetAlignment(a);
      NotifyChanged();
    };
  };
  leftItem_ = alignmentItem_->Add(QStringLiteral("Left"), align(taLeftJustify));
  centerItem_ = alignmentItem_->Add(QStringLiteral("Center"), align(taCenter));
  rightItem_ = alignmentItem_->Add(QStringLiteral("Right"), align(taRightJustify));
}

void TKvMultiLineBaseLabel::UpdatePopupMenu() {
  if (leftItem_) leftItem_->SetChecked(alignment_ == taLeftJustify);
  if (rightItem_) rightItem_->SetChecked(alignment_ == taRightJustify);
  if (centerItem_) centerItem_->SetChecked(alignment_ == taCenter);
}

void TKvMultiLineBaseLabel::ChooseFont() {
  TFont chosen;
  chosen.Assign(Font());
  if (UI().ChooseFont(chosen)) {
    Font().Assign(chosen);
    ownFont_ = true;
  }
  Rewrap();
}
