// SPDX-License-Identifier: GPL-3.0-or-later
#include "shapes/Kvlines.h"

#include "core/Kvbasepnl.h"
#include "platform/graphics/Report.h"
#include "platform/widgets/Interaction.h"
#include "platform/widgets/Menus.h"

const TEnumType kLineStyleType{QStringLiteral("TLineStyle"),
                               {QStringLiteral("stHorizontal"), QStringLiteral("stVertical"),
                                QStringLiteral("stAngleSlopingUp"), QStringLiteral("stAngleSlopingDown")}};

TKvLineShape::TKvLineShape(TComponent* owner) : TKvGraphicControl(owner) {
  TControl::SetBounds(Left(), Top(), 10, 10);
  pen_.OnChange = [this] { Invalidate(); };
}

const TClassInfo& TKvLineShape::StaticClass() {
  static const TClassInfo info = [] {
    using T = TKvLineShape;
    TClassInfo c{QStringLiteral("TKvLineShape"), &TKvGraphicControl::StaticClass(), {}, {}};
    c.properties.push_back(Prop::Enumeration<T, TLineStyle>(QStringLiteral("LineStyle"), kLineStyleType, &T::LineStyle,
                                                            &T::SetLineStyle, stHorizontal));
    c.properties.push_back(
        Prop::Nested<T>(QStringLiteral("Pen"), TPen::StaticClass(), [](T& o) -> TPersistent* { return &o.Pen(); }));
    c.create = [](TComponent* owner) -> TComponent* { return new TKvLineShape(owner); };
    return c;
  }();
  return info;
}

void TKvLineShape::SetLineStyle(TLineStyle style) {
  if (style == lineStyle_ || style < stHorizontal || style > stAngleSlopingDown) return;
  lineStyle_ = style;
  Invalidate();
}

void TKvLineShape::Loaded() {
  TKvGraphicControl::Loaded();
  TPopupMenu* menu = PopupMenu();
  if (!menu) return;
  menu->OnPopup = [this] { UpdatePopupMenu(); };
  TMenuItem& items = menu->Items();
  items.Add(QStringLiteral("-"));
  TMenuItem* style = items.Add(QStringLiteral("Style"));
  const char* const captions[] = {"Horizontal", "Vertical", "Angled Sloping Up", "Angled Sloping Down"};
  for (int s = stHorizontal; s <= stAngleSlopingDown; ++s) {
    styleItems_[static_cast<std::size_t>(s)] = style->Add(QString::fromLatin1(captions[s]), [this, s] {
      NotifyChanged();
      SetLineStyle(static_cast<TLineStyle>(s));
    });
  }
  items.Add(QStringLiteral("Color"), [this] { ChooseLineColor(); });
  TMenuItem* thickness = items.Add(QStringLiteral("Line Thickness"));
  for (int n = 1; n <= 10; ++n) {
    thicknessItems_[static_cast<std::size_t>(n - 1)] = thickness->Add(QStringLiteral("%1 Point").arg(n), [this, n] {
      pen_.SetWidth(n);
      NotifyChanged();
    });
  }
  items.Add(QStringLiteral("-"));
  items.Add(QStringLiteral("Stretch To Edges"), [this] { StretchToEdges(); });
}

void TKvLineShape::UpdatePopupMenu() {
  for (int n = 1; n <= 10; ++n)
    if (TMenuItem* item = thicknessItems_[static_cast<std::size_t>(n - 1)]) item->SetChecked(pen_.Width() == n);
  for (int s = stHorizontal; s <= stAngleSlopingDown; ++s)
    if (TMenuItem* item = styleItems_[static_cast<std::size_t>(s)]) item->SetChecked(lineStyle_ == s);
}

void TKvLineShape::ChooseLineColor() {
  TColor color = pen_.Color();
  if (!UI().ChooseColor(color)) return;
  NotifyChanged();
  pen_.SetColor(color);
  Invalidate();
}

void TKvLineShape::StretchToEdges() {
  if (TKvBasePanel* panel = Panel()) {
    if (lineStyle_ == stHorizontal) SetBounds(0, Top(), panel->Width(), Height());
    if (lineStyle_ == stVertical) SetBounds(Left(), 0, Width(), panel->Height());
  }
  Invalidate();
}

int TKvLineShape::ScreenPenWidth() const {
  if (ScaleFactor() == 1.0f) return pen_.Width();
  return RoundHalfEven(static_cast<long double>(pen_.Width()) * ScaleFactor());
}

std::array<QPoint, 2> TKvLineShape::ScreenLine() const {
  const int p = ScreenPenWidth(), h = p / 2;
  switch (lineStyle_) {
    case stHorizontal: return {QPoint(h, h), QPoint(Width() - p + 1 + h, h)};
    case stVertical: return {QPoint(h, h), QPoint(h, h + Height() - p + 1)};
    case stAngleSlopingUp: return {QPoint(Width(), 0), QPoint(0, Height())};
    case stAngleSlopingDown: return {QPoint(0, 0), QPoint(Width(), Height())};
  }
  return {};
}

void TKvLineShape::Paint(TCanvas& canvas) {
  canvas.Pen().SetColor(pen_.Color());
  canvas.Pen().SetStyle(pen_.Style());
  canvas.Pen().SetMode(pen_.Mode());
  canvas.Pen().SetWidth(ScreenPenWidth());
  const auto line = ScreenLine();
  canvas.MoveTo(line[0].x(), line[0].y());
  canvas.LineTo(line[1].x(), line[1].y());
  TKvGraphicControl::BoundsChanged();
  DrawSelectionMarks();
}

void TKvLineShape::PrintTo(TBaseReport& report, double xOffset, double yOffset) {
  report.SetPen(pen_.Color(), pen_.Style(), -pen_.Width(), pmCopy);
  const double d = Screen::PixelsPerInch();
  const int w = pen_.Width() / 2;
  // On paper the line keeps no half-pen inset at the left and lies half a pen lower than on screen.
  const double x1 = Left() / d + xOffset, x2 = (Left() + Width()) / d + xOffset;
  const double y1 = (Top() + w) / d + yOffset, y2 = (Top() + Height() + w) / d + yOffset;
  switch (lineStyle_) {
    case stHorizontal:
      report.MoveTo(x1, y1);
      report.LineTo(x2, y1);
      break;
    case stVertical:
      report.MoveTo(x1, y1);
      report.LineTo(x1, y2);
      break;
    case stAngleSlopingUp:
      report.MoveTo(x1, y2);
      report.LineTo(x2, y1);
      break;
    case stAngleSlopingDown:
      report.MoveTo(x1, y1);
      report.LineTo(x2, y2);
      break;
  }
}
