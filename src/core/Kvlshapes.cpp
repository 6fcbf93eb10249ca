// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/Kvlshapes.h"

#include "platform/graphics/Report.h"
#include "platform/widgets/Interaction.h"
#include "platform/widgets/Menus.h"

#include <cmath>

const TEnumType kShapeTypeType{
    QStringLiteral("TShapeType"),
    {QStringLiteral("stRectangle"), QStringLiteral("stSquare"), QStringLiteral("stRoundRect"),
     QStringLiteral("stRoundSquare"), QStringLiteral("stEllipse"), QStringLiteral("stCircle")}};

TKvLabelShapes::TKvLabelShapes(TComponent* owner) : TKvGraphicControl(owner) {
  TControl::SetBounds(Left(), Top(), 25, 25);
  // A change made directly through Pen() or Brush() reaches the screen by these callbacks. They
  // capture this, which holds because both objects are members and die with the shape.
  pen_.OnChange = [this] { Invalidate(); };
  brush_.OnChange = [this] { Invalidate(); };
}

const TClassInfo& TKvLabelShapes::StaticClass() {
  static const TClassInfo info = [] {
    using T = TKvLabelShapes;
    TClassInfo c{QStringLiteral("TKvLabelShapes"), &TKvGraphicControl::StaticClass(), {}, {}};
    c.properties.push_back(Prop::Boolean<T>(QStringLiteral("Transparent"), &T::Transparent, &T::SetTransparent));
    c.properties.push_back(Prop::Nested<T>(QStringLiteral("Brush"), TBrush::StaticClass(),
                                           [](T& o) -> TPersistent* { return &o.Brush(); }));
    c.properties.push_back(
        Prop::Nested<T>(QStringLiteral("Pen"), TPen::StaticClass(), [](T& o) -> TPersistent* { return &o.Pen(); }));
    c.properties.push_back(Prop::Integer<T>(QStringLiteral("RoundPerc"), &T::RoundPerc, &T::SetRoundPerc, 25));
    c.properties.push_back(Prop::Enumeration<T, TShapeType>(QStringLiteral("Shape"), kShapeTypeType, &T::Shape,
                                                            &T::SetShape, stRectangle));
    c.create = [](TComponent* owner) -> TComponent* { return new TKvLabelShapes(owner); };
    return c;
  }();
  return info;
}

void TKvLabelShapes::SetTransparent(bool transparent) {
  if (transparent == transparent_) return;
  transparent_ = transparent;
  // Switching replaces the brush style with clear or solid, so another style set earlier does not
  // come back.
  brush_.SetStyle(transparent ? bsClear : bsSolid);
  Invalidate();
}

void TKvLabelShapes::SetShape(TShapeType shape) {
  if (shape == shape_) return;
  shape_ = shape;
  Invalidate();
}

void TKvLabelShapes::SetRoundPerc(int percent) {
  if (percent == roundPerc_) return;
  roundPerc_ = percent;
  Invalidate();
}

void TKvLabelShapes::Loaded() {
  TKvGraphicControl::Loaded();
  TPopupMenu* menu = PopupMenu();
  if (!menu) return;
  // The check marks are set when the menu opens, since the state can also change through the
  // setters.
  menu->OnPopup = [this] { UpdatePopupMenu(); };
  TMenuItem& items = menu->Items();
  items.Add(QStringLiteral("-"));
  items.Add(QStringLiteral("Background Color"), [this] {
    // The dialog works on a copy, so cancelling leaves the brush as it was.
    TColor color = brush_.Color();
    if (!UI().ChooseColor(color)) return;
    brush_.SetColor(color);
    NotifyChanged();
    // A clear brush would not show the chosen colour, so picking one also makes the shape opaque.
    SetTransparent(false);
    Invalidate();
  });
  items.Add(QStringLiteral("Line Color"), [this] {
    TColor color = pen_.Color();
    if (!UI().ChooseColor(color)) return;
    pen_.SetColor(color);
    NotifyChanged();
    Invalidate();
  });
  TMenuItem* thickness = items.Add(QStringLiteral("Line Thickness"));
  for (int n = 1; n <= 10; ++n) {
    // Slot n - 1 holds the item for width n. The action captures n by value because the loop
    // variable is gone when the item is clicked.
    thicknessItems_[static_cast<std::size_t>(n - 1)] = thickness->Add(QStringLiteral("%1 Point").arg(n), [this, n] {
      pen_.SetWidth(n);
      NotifyChanged();
    });
  }
  items.Add(QStringLiteral("-"));
  transparentItem_ = items.Add(QStringLiteral("Transparent"), [this] {
    SetTransparent(!transparent_);
    NotifyChanged();
  });
  // The shape at load time decides whether the rounding items, 20 to 80 % in steps of 10, are
  // added.
  if (shape_ == stRoundRect || shape_ == stRoundSquare) {
    items.Add(QStringLiteral("-"));
    TMenuItem* rounding = items.Add(QStringLiteral("Degree of Rounding"));
    for (int percent = 20; percent <= 80; percent += 10) {
      rounding->Add(QStringLiteral("%1 %").arg(percent), [this, percent] {
        SetRoundPerc(percent);
        NotifyChanged();
      });
    }
  }
}

void TKvLabelShapes::UpdatePopupMenu() {
  if (transparentItem_) transparentItem_->SetChecked(transparent_);
  for (int n = 1; n <= 10; ++n)
    if (TMenuItem* item = thicknessItems_[static_cast<std::size_t>(n - 1)]) item->SetChecked(pen_.Width() == n);
}

int TKvLabelShapes::ScreenPenWidth() const {
  // A pen wider than any card is drawn as that wide: the stored width stays as read.
  const int width = ClampCoordinate(pen_.Width());
  if (ScaleFactor() == 1.0f) return width;
  int w = RoundHalfEven(static_cast<long double>(width) * ScaleFactor());
  if (w <= 0 && pen_.Width() > 0) w = 1;
  return w;
}

void TKvLabelShapes::Paint(TCanvas& canvas) {
  const int w = ScreenPenWidth();
  canvas.Pen().SetWidth(w);
  canvas.Pen().SetColor(pen_.Color());
  canvas.Pen().SetStyle(pen_.Style());
  canvas.Pen().SetMode(pen_.Mode());
  canvas.Brush().SetColor(brush_.Color());
  canvas.Brush().SetStyle(brush_.Style());
  const int h = w / 2;
  const int l = h, t = h, r = Width() - w + h + 1, b = Height() - w + h + 1;  // all within 4 * kMaxCoordinate
  switch (shape_) {
    case stRectangle:
    case stSquare: canvas.Rectangle(l, t, r, b); break;
    case stRoundRect:
    case stRoundSquare: {
      const int c = ClampCoordinate(
          static_cast<std::int64_t>(std::clamp(roundPerc_ * 0.01 * std::max(Width(), Height()), -1e9, 1e9)));
      canvas.RoundRect(l, t, r, b, c, c);
      break;
    }
    case stEllipse:
    case stCircle: canvas.Ellipse(l, t, r, b); break;
  }
  DrawSelectionMarks();
  TKvGraphicControl::BoundsChanged();
}

void TKvLabelShapes::PrintTo(TBaseReport& report, double xOffset, double yOffset) {
  const double ppi = Screen::PixelsPerInch();
  report.SetPen(pen_.Color(), pen_.Style(), -static_cast<int>(ClampCoordinate(pen_.Width()) / ppi * 100), pen_.Mode());
  report.SetBrush(brush_.Color(), brush_.Style());
  const double x1 = xOffset + Left() / ppi, y1 = yOffset + Top() / ppi;
  const double x2 = xOffset + (Left() + static_cast<double>(Width())) / ppi;
  const double y2 = yOffset + (Top() + static_cast<double>(Height())) / ppi;
  switch (shape_) {
    case stRectangle:
    case stSquare: report.Rectangle(x1, y1, x2, y2); break;
    case stRoundRect:
    case stRoundSquare: {
      const double d = Height() < Width() ? x2 - x1 : y2 - y1;
      const double r = roundPerc_ * 0.01 * d;
      report.RoundRect(x1, y1, x2, y2, r, r);
      break;
    }
    case stEllipse:
    case stCircle: report.Ellipse(x1, y1, x2, y2); break;
  }
}
