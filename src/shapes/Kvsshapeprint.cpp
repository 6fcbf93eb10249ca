// SPDX-License-Identifier: GPL-3.0-or-later
// Printing a super shape through the report kit: rectangles, rounded
// rectangles and ellipses in inches, polygons in printer dots, the surface
// cut by a clip region of the outline kind.
//
// The report kit measures printer dots from the sheet's physical corner, as
// it measures inches, so dot positions need no allowance for the printer's
// unprintable margins: the kit makes it for both alike.

#include "core/Kvbasepnl.h"
#include "platform/graphics/Report.h"
#include "shapes/Kvsshape.h"

#include <QPainter>
#include <cmath>

namespace {

int Trunc(double v) { return static_cast<int>(v); }

}  // namespace

QRect TSuperShape::ObjectDotsRect(const PrintState& ps) const {
  const int l = Trunc(Left() * ps.dotsPerPixelX) + ps.originDots.x();
  const int t = Trunc(Top() * ps.dotsPerPixelY) + ps.originDots.y();
  const int r = l + RoundHalfEven(static_cast<long double>(Width()) * ps.dotsPerPixelX);
  const int b = t + RoundHalfEven(static_cast<long double>(Height()) * ps.dotsPerPixelY);
  return QRect(QPoint(l, t), QPoint(r - 1, b - 1));
}

void TSuperShape::PrintKind(const PrintState& ps, const TRect& r, bool clip) const {
  TBaseReport& report = *ps.report;
  if (!IsPolygonKind(shape_)) {
    const double ppi = Screen::PixelsPerInch();
    const float x1 = static_cast<float>((r.Left + Left()) / ppi + ps.offsetX);
    const float y1 = static_cast<float>((r.Top + Top()) / ppi + ps.offsetY);
    const float x2 = static_cast<float>((r.Right + Left()) / ppi + ps.offsetX);
    const float y2 = static_cast<float>((r.Bottom + Top()) / ppi + ps.offsetY);
    switch (shape_) {
      case kvstRectangle: clip ? report.PushClipRect(x1, y1, x2, y2) : report.Rectangle(x1, y1, x2, y2); break;
      case kvstRoundRect: {
        const float c = static_cast<float>(CornerSize(Width(), Height(), roundPerc_) / ppi);
        clip ? report.PushClipRoundRect(x1, y1, x2, y2, c, c) : report.RoundRect(x1, y1, x2, y2, c, c);
        break;
      }
      default: clip ? report.PushClipEllipse(x1, y1, x2, y2) : report.Ellipse(x1, y1, x2, y2); break;
    }
    return;
  }
  QPolygon dots = OutlinePolygon(GeometryInput(), r);
  for (QPoint& p : dots)
    p = QPoint(Trunc((Left() + p.x()) * ps.dotsPerPixelX) + ps.originDots.x(),
               Trunc((Top() + p.y()) * ps.dotsPerPixelY) + ps.originDots.y());
  clip ? report.PushClipPolygon(dots) : report.PolygonDots(dots);
}

void TSuperShape::PrintTiles(const PrintState& ps, const QImage& bitmap) const {
  if (bitmap.width() < 1 || bitmap.height() < 1) return;
  TBaseReport& report = *ps.report;
  const QRect o = ObjectDotsRect(ps);
  const int w = o.width(), h = o.height();
  const int tw = RoundHalfEven(static_cast<long double>(bitmap.width()) * ps.dotsPerPixelX);
  const int th = RoundHalfEven(static_cast<long double>(bitmap.height()) * ps.dotsPerPixelY);
  if (tw < 1 || th < 1 || w < 1 || h < 1) return;
  // Enough for a one-pixel texture over a whole card on a fine printer, not
  // the billions a damaged file's size would ask for.
  const long long tiles = (static_cast<long long>(w) / tw + 1) * (static_cast<long long>(h) / th + 1);
  if (tiles > (1LL << 20)) return;
  const double xdpi = report.XDPI(), ydpi = report.YDPI();
  const TKvBasePanel* panel = Panel();
  if (panel && panel->PreviewMode() && SurfaceSizeAllowed(w, h)) {
    // One picture of the whole object for the preview, instead of a stream of tiles.
    QImage sheet(w, h, QImage::Format_RGB32);
    sheet.fill(Qt::white);
    QPainter painter(&sheet);
    for (int y = 0; y < h; y += th)
      for (int x = 0; x < w; x += tw) painter.drawImage(QRect(x, y, tw, th), bitmap);
    painter.end();
    report.StretchDraw(o.left() / xdpi, o.top() / ydpi, (o.left() + w) / xdpi, (o.top() + h) / ydpi,
                       std::make_shared<TBitmap>(sheet));
    return;
  }
  const auto tile = std::make_shared<const TBitmap>(bitmap);
  for (int y = 0; y < h; y += th)
    for (int x = 0; x < w; x += tw)
      report.StretchDraw((o.left() + x) / xdpi, (o.top() + y) / ydpi, (o.left() + x + tw) / xdpi,
                         (o.top() + y + th) / ydpi, tile);
}

void TSuperShape::PrintGradient(const PrintState& ps) const {
  TBaseReport& report = *ps.report;
  const QRect o = ObjectDotsRect(ps);
  // The bands are fills: no outline round them.
  report.SetPen(clBlack, psClear, -1, pmCopy);
  const double xdpi = report.XDPI(), ydpi = report.YDPI();
  for (const TGradientBand& band :
       GradientBands(fillDirection_, ColorToRGB(backColor_), ColorToRGB(gradientToColor_), o.size())) {
    const QRect dots = band.rect.translated(o.topLeft());
    report.SetBrush(static_cast<TColor>(band.rgb), bsSolid);
    report.Rectangle(dots.left() / xdpi, dots.top() / ydpi, (dots.left() + dots.width()) / xdpi,
                     (dots.top() + dots.height()) / ydpi);
  }
}

void TSuperShape::PrintTo(TBaseReport& report, double xOffset, double yOffset) {
  PrintState ps;
  ps.report = &report;
  const double ppi = Screen::PixelsPerInch();
  ps.dotsPerPixelX = static_cast<float>(report.XDPI() / ppi);
  ps.dotsPerPixelY = static_cast<float>(report.YDPI() / ppi);
  ps.originDots = QPoint(Trunc(report.XDPI() * xOffset), Trunc(report.YDPI() * yOffset));
  ps.offsetX = static_cast<float>(xOffset);
  ps.offsetY = static_cast<float>(yOffset);
  if (surfaceType_ == stBrushPattern && solidBitmap_.width() == 0) BuildSolidBitmap();
  const TShapeRects rects = Rects();

  if (shadowOrient_ != soNone) {
    report.SetBrush(shadowColor_, bsSolid);
    report.SetPen(clBlack, psSolid, -1, pmCopy);
    PrintKind(ps, rects.shadow, false);
  }
  if (surfaceType_ == stBrushPattern || surfaceType_ == stBrushImage) {
    report.SetBrush(foreColor_, bsSolid);
    PrintKind(ps, rects.shape, true);
    PrintTiles(ps, surfaceType_ == stBrushPattern ? solidBitmap_ : image_.Image());
    report.PopClip();
  } else if (surfaceType_ == stGradientFill) {
    report.SetBrush(foreColor_, bsSolid);
    PrintKind(ps, rects.shape, true);
    PrintGradient(ps);
    report.PopClip();
  }
  if (outlineStyle_ != psClear) {
    report.SetBrush(foreColor_, bsClear);
    report.SetPen(outlineColor_, outlineStyle_, -outlineWidth_, pmCopy);
    PrintKind(ps, rects.shape, false);
  }
}
