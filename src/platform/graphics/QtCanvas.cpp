// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/graphics/QtCanvas.h"

#include "platform/graphics/CanvasGeometry.h"
#include "platform/graphics/Picture.h"

#include <QPainter>
#include <QPainterPath>
#include <QPainterPathStroker>
#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>

using canvas_geometry::ForEachLinePixel;

namespace {

// Pen modes are binary raster operations of the pen (or brush) colour and the
// destination; copy, black and white blend normally so that textures with
// transparent pixels (hatches) leave the background showing.
QPainter::CompositionMode PenModeComposition(TPenMode mode) {
  switch (mode) {
    case pmNot: return QPainter::RasterOp_NotDestination;
    case pmNotCopy: return QPainter::RasterOp_NotSource;
    case pmMergePenNot: return QPainter::RasterOp_SourceOrNotDestination;
    case pmMaskPenNot: return QPainter::RasterOp_SourceAndNotDestination;
    case pmMergeNotPen: return QPainter::RasterOp_NotSourceOrDestination;
    case pmMaskNotPen: return QPainter::RasterOp_NotSourceAndDestination;
    case pmMerge: return QPainter::RasterOp_SourceOrDestination;
    case pmNotMerge: return QPainter::RasterOp_NotSourceAndNotDestination;
    case pmMask: return QPainter::RasterOp_SourceAndDestination;
    case pmNotMask: return QPainter::RasterOp_NotSourceOrNotDestination;
    case pmXor: return QPainter::RasterOp_SourceXorDestination;
    case pmNotXor: return QPainter::RasterOp_NotSourceXorDestination;
    default: return QPainter::CompositionMode_SourceOver;
  }
}

QPainter::CompositionMode CopyModeComposition(TCopyMode mode) {
  switch (mode) {
    case cmSrcAnd: return QPainter::RasterOp_SourceAndDestination;
    case cmSrcPaint: return QPainter::RasterOp_SourceOrDestination;
    case cmSrcInvert: return QPainter::RasterOp_SourceXorDestination;
    case cmNotSrcCopy: return QPainter::RasterOp_NotSource;
    case cmDstInvert: return QPainter::RasterOp_NotDestination;
    case cmBlackness: return QPainter::RasterOp_ClearDestination;
    case cmWhiteness: return QPainter::RasterOp_SetDestination;
    default: return QPainter::CompositionMode_Source;
  }
}

// The 8 x 8 Windows hatch patterns, rows from the top, bit 7 the leftmost
// pixel, repeated from the surface's (0, 0).
using HatchRows = std::array<std::uint8_t, 8>;
constexpr std::array<HatchRows, 6> kHatches{{
    {0x00, 0x00, 0x00, 0xFF, 0x00, 0x00, 0x00, 0x00},  // bsHorizontal
    {0x08, 0x08, 0x08, 0x08, 0x08, 0x08, 0x08, 0x08},  // bsVertical
    {0x80, 0x40, 0x20, 0x10, 0x08, 0x04, 0x02, 0x01},  // bsFDiagonal: down to the right
    {0x01, 0x02, 0x04, 0x08, 0x10, 0x20, 0x40, 0x80},  // bsBDiagonal: up to the right
    {0x08, 0x08, 0x08, 0xFF, 0x08, 0x08, 0x08, 0x08},  // bsCross
    {0x81, 0x42, 0x24, 0x18, 0x18, 0x24, 0x42, 0x81},  // bsDiagCross
}};

// A hatch as a texture: lines in the colour, gaps transparent (Windows draws
// hatches with a transparent background while the brush is not solid).
QImage HatchTexture(TBrushStyle style, const QColor& color) {
  const HatchRows& rows = kHatches[static_cast<std::size_t>(style - bsHorizontal)];
  QImage texture(8, 8, QImage::Format_ARGB32_Premultiplied);
  const QRgb on = color.rgba();
  for (int y = 0; y < 8; ++y) {
    auto* line = reinterpret_cast<QRgb*>(texture.scanLine(y));
    for (int x = 0; x < 8; ++x) line[x] = (rows[static_cast<std::size_t>(y)] & (0x80 >> x)) ? on : 0;
  }
  return texture;
}

// On/off run lengths of the Windows cosmetic pen styles, in pixels.
struct DashRuns {
  std::array<int, 6> runs;
  int count;
};
constexpr DashRuns kDash{{18, 6}, 2};
constexpr DashRuns kDot{{3, 3}, 2};
constexpr DashRuns kDashDot{{9, 6, 3, 6}, 4};
constexpr DashRuns kDashDotDot{{9, 3, 3, 3, 3, 3}, 6};

const DashRuns* CosmeticDashes(TPenStyle style) {
  switch (style) {
    case psDash: return &kDash;
    case psDot: return &kDot;
    case psDashDot: return &kDashDot;
    case psDashDotDot: return &kDashDotDot;
    default: return nullptr;
  }
}

QColor ModeColor(TPenMode mode, TColor color) {
  if (mode == pmBlack) return QColor(Qt::black);
  if (mode == pmWhite) return QColor(Qt::white);
  return ToQColor(color);
}

// A pen of width > 1 with style psInsideFrame draws inside the figure's box;
// false when the pen is too wide for the box and covers all of it.
bool InsideFrame(int& left, int& top, int& right, int& bottom, int width) {
  left += width / 2;
  top += width / 2;
  right -= (width - 1) / 2;
  bottom -= (width - 1) / 2;
  return right > left && bottom > top;
}

// Inclusive corners to a QRect; empty when right < left or bottom < top.
QRect Corners(int left, int top, int right, int bottom) { return QRect(QPoint(left, top), QPoint(right, bottom)); }

}  // namespace

QtCanvas::QtCanvas(QImage* target) : target_(target) {}

bool QtCanvas::PenVisible() const { return Pen().Style() != psClear && Pen().Mode() != pmNop; }

bool QtCanvas::HasFill() const { return Brush().Style() != bsClear || !Brush().Bitmap().isNull(); }

bool QtCanvas::OpaqueBackground() const { return Brush().Style() == bsSolid; }

QColor QtCanvas::PenColor() const { return ModeColor(Pen().Mode(), Pen().Color()); }

QBrush QtCanvas::FillBrush(bool usePenMode) const {
  if (!Brush().Bitmap().isNull()) return QBrush(Brush().Bitmap());
  const TBrushStyle style = Brush().Style();
  if (style == bsClear) return QBrush(Qt::NoBrush);
  const QColor color = usePenMode ? ModeColor(Pen().Mode(), Brush().Color()) : ToQColor(Brush().Color());
  if (style == bsSolid) return QBrush(color);
  return QBrush(HatchTexture(style, color));
}

bool QtCanvas::Begin(QPainter& painter, bool usePenMode) const {
  if (!target_ || target_->isNull()) return false;
  if (usePenMode && Pen().Mode() == pmNop) return false;
  painter.begin(target_);
  painter.setRenderHint(QPainter::Antialiasing, false);
  painter.setRenderHint(QPainter::TextAntialiasing, true);
  painter.setClipRect(bounds_.isEmpty() ? target_->rect() : bounds_);
  painter.translate(origin_);
  if (clip_) painter.setClipRegion(*clip_, Qt::IntersectClip);
  painter.setCompositionMode(usePenMode ? PenModeComposition(Pen().Mode()) : QPainter::CompositionMode_SourceOver);
  // Brushes repeat from the surface's (0, 0), not the control's.
  painter.setBrushOrigin(-origin_);
  return true;
}

void QtCanvas::StrokeCosmetic(QPainter& painter, const std::vector<QPoint>& points, bool closed) const {
  const std::size_t n = points.size();
  if (n < 2) return;
  const DashRuns* dashes = CosmeticDashes(Pen().Style());
  const bool paintGaps = dashes && OpaqueBackground();
  std::vector<QPoint> on, off;
  on.reserve(64);
  int run = 0;
  int left = dashes ? dashes->runs[0] : 0;
  auto plot = [&](int x, int y) {
    if (!dashes) {
      on.emplace_back(x, y);
      return;
    }
    if (run % 2 == 0)
      on.emplace_back(x, y);
    else if (paintGaps)
      off.emplace_back(x, y);
    if (--left == 0) {
      run = (run + 1) % dashes->count;
      left = dashes->runs[static_cast<std::size_t>(run)];
    }
  };
  for (std::size_t i = 0; i + 1 < n; ++i) ForEachLinePixel(points[i], points[i + 1], plot);
  if (closed) ForEachLinePixel(points[n - 1], points[0], plot);
  painter.setBrush(Qt::NoBrush);
  // On a surface with more image pixels than canvas pixels a one-pixel point
  // is a square of them: centred on the canvas pixel, it covers just that one.
  if (target_->devicePixelRatio() != 1.0) painter.translate(0.5, 0.5);
  if (!on.empty()) {
    painter.setPen(QPen(PenColor(), 1));
    painter.drawPoints(on.data(), static_cast<int>(on.size()));
  }
  if (!off.empty()) {
    painter.setPen(QPen(ModeColor(Pen().Mode(), Brush().Color()), 1));
    painter.drawPoints(off.data(), static_cast<int>(off.size()));
  }
}

namespace {
QPainterPath WideStrokePath(const std::vector<QPoint>& points, bool closed, int width) {
  // Qt's aliased fill takes the pixels from an edge's rounded position: an
  // even width centred on the pixels' corner lines, an odd one on their
  // centres, lands every straight edge on whole pixels, w / 2 of them left of
  // and above the line's pixels as Windows draws it.
  QPainterPath path;
  const qreal offset = width % 2 ? 0.5 : 0.0;
  const QPointF centre(offset, offset);
  path.moveTo(QPointF(points[0]) + centre);
  for (std::size_t i = 1; i < points.size(); ++i) path.lineTo(QPointF(points[i]) + centre);
  if (closed) path.closeSubpath();
  QPainterPathStroker stroker;
  stroker.setWidth(width);
  stroker.setCapStyle(Qt::RoundCap);
  stroker.setJoinStyle(Qt::RoundJoin);
  QPainterPath stroke = stroker.createStroke(path);
  stroke.setFillRule(Qt::WindingFill);
  return stroke;
}
}  // namespace

void QtCanvas::StrokeWide(QPainter& painter, const std::vector<QPoint>& points, bool closed) const {
  if (points.empty()) return;
  painter.fillPath(WideStrokePath(points, closed, Pen().Width()), PenColor());
}

void QtCanvas::LineTo(int x, int y) {
  const QPoint from = penPos_;
  penPos_ = QPoint(x, y);
  if (!PenVisible()) return;
  QPainter painter;
  if (!Begin(painter)) return;
  if (Pen().Width() <= 1)
    StrokeCosmetic(painter, {from, penPos_}, false);
  else
    StrokeWide(painter, {from, penPos_}, false);
}

void QtCanvas::Rectangle(int left, int top, int right, int bottom) {
  if (right < left) std::swap(left, right);
  if (bottom < top) std::swap(top, bottom);
  if (right == left || bottom == top) return;
  const bool pen = PenVisible();
  const int w = std::max(1, Pen().Width());
  const QRect box = Corners(left, top, right - 1, bottom - 1);
  const bool fits = !(pen && w > 1 && Pen().Style() == psInsideFrame) || InsideFrame(left, top, right, bottom, w);
  QPainter painter;
  if (!Begin(painter)) return;
  if (!fits) {
    painter.fillRect(box, PenColor());
    return;
  }
  if (!pen) {
    // Without a pen Windows fills one pixel less to the right and below.
    if (HasFill()) painter.fillRect(Corners(left, top, right - 2, bottom - 2), FillBrush(true));
    return;
  }
  if (w == 1) {
    const QRect interior = Corners(left + 1, top + 1, right - 2, bottom - 2);
    if (HasFill() && !interior.isEmpty()) painter.fillRect(interior, FillBrush(true));
    // Counter-clockwise from the top-right corner, as Windows walks it (the dashes start there).
    StrokeCosmetic(painter, {{right - 1, top}, {left, top}, {left, bottom - 1}, {right - 1, bottom - 1}}, true);
    return;
  }
  const QRegion outline = canvas_geometry::WideRectangleOutline(Corners(left, top, right - 1, bottom - 1), w);
  if (HasFill()) {
    const QBrush brush = FillBrush(true);
    for (const QRect& r : QRegion(Corners(left, top, right - 2, bottom - 2)) - outline) painter.fillRect(r, brush);
  }
  const QColor color = PenColor();
  for (const QRect& r : outline) painter.fillRect(r, color);
}

void QtCanvas::RoundRect(int left, int top, int right, int bottom, int cornerWidth, int cornerHeight) {
  int l = std::min(left, right), r = std::max(left, right);
  int t = std::min(top, bottom), b = std::max(top, bottom);
  if (r == l || b == t) return;
  const int w = std::max(1, Pen().Width());
  if (PenVisible() && w > 1 && Pen().Style() == psInsideFrame && !InsideFrame(l, t, r, b, w)) {
    Rectangle(left, top, right, bottom);
    return;
  }
  const int ew = std::min(r - l, std::abs(cornerWidth));
  const int eh = std::min(b - t, std::abs(cornerHeight));
  // Corners this small are square.
  if (ew <= 2 || eh <= 2) {
    Rectangle(left, top, right, bottom);
    return;
  }
  DrawRounded(l, t, r, b, ew, eh);
}

void QtCanvas::Ellipse(int left, int top, int right, int bottom) {
  RoundRect(left, top, right, bottom, right - left, bottom - top);
}

void QtCanvas::DrawRounded(int left, int top, int right, int bottom, int cornerWidth, int cornerHeight) {
  QPainter painter;
  if (!Begin(painter)) return;
  const bool pen = PenVisible();
  if (pen && Pen().Width() > 1) {
    // The band and what it leaves inside do not overlap: raster operations reach each pixel once.
    const auto wide =
        canvas_geometry::WideRoundRectOutline(left, top, right, bottom, cornerWidth, cornerHeight, Pen().Width());
    painter.setPen(Qt::NoPen);
    if (HasFill() && !wide.inside.empty()) {
      painter.setBrush(FillBrush(true));
      painter.drawPolygon(canvas_geometry::RowsPolygon(wide.inside, wide.insideTop));
    }
    painter.setBrush(PenColor());
    painter.drawRects(wide.band.data(), static_cast<int>(wide.band.size()));
    return;
  }
  const std::vector<QPoint> outline =
      canvas_geometry::RoundRectOutline(left, top, right, bottom, cornerWidth, cornerHeight);
  // The interior reaches the one-pixel outline, which is drawn over it: with
  // or without a pen the figure covers left .. right - 1.
  if (HasFill()) {
    painter.setPen(Qt::NoPen);
    painter.setBrush(FillBrush(true));
    painter.drawPolygon(canvas_geometry::RowsPolygon(canvas_geometry::OutlineRows(outline, top, bottom - top), top));
  }
  if (pen) StrokeCosmetic(painter, outline, true);
}

void QtCanvas::Polygon(const QPolygon& points) {
  if (points.size() < 2) return;
  QPainter painter;
  if (!Begin(painter)) return;
  if (HasFill()) {
    // Windows' default polygon fill mode is alternate.
    painter.setPen(Qt::NoPen);
    painter.setBrush(FillBrush(true));
    painter.drawPolygon(points, Qt::OddEvenFill);
  }
  if (!PenVisible()) return;
  const std::vector<QPoint> vertices(points.begin(), points.end());
  if (Pen().Width() > 1)
    StrokeWide(painter, vertices, true);
  else
    StrokeCosmetic(painter, vertices, true);
}

void QtCanvas::Polyline(const QPolygon& points) {
  // Unlike LineTo, Polyline neither uses nor moves the pen position.
  if (points.size() < 2 || !PenVisible()) return;
  QPainter painter;
  if (!Begin(painter)) return;
  const std::vector<QPoint> vertices(points.begin(), points.end());
  if (Pen().Width() > 1)
    StrokeWide(painter, vertices, false);
  else
    StrokeCosmetic(painter, vertices, false);
}

void QtCanvas::FillRect(const TRect& rect) {
  if (rect.IsEmpty() || !HasFill()) return;
  QPainter painter;
  if (!Begin(painter, false)) return;
  painter.fillRect(rect.ToQRect(), FillBrush(false));
}

void QtCanvas::FrameRect(const TRect& rect) {
  if (rect.IsEmpty() || !HasFill()) return;
  QPainter painter;
  if (!Begin(painter, false)) return;
  const QBrush brush = FillBrush(false);
  const QRect r = rect.ToQRect();
  painter.fillRect(QRect(r.left(), r.top(), r.width(), 1), brush);
  if (r.height() > 1) painter.fillRect(QRect(r.left(), r.bottom(), r.width(), 1), brush);
  if (r.height() > 2) {
    painter.fillRect(QRect(r.left(), r.top() + 1, 1, r.height() - 2), brush);
    if (r.width() > 1) painter.fillRect(QRect(r.right(), r.top() + 1, 1, r.height() - 2), brush);
  }
}

void QtCanvas::DrawText(QPainter& painter, int x, int y, const QString& text, bool opaqueCell) const {
  const TTextMetric tm = Font().Metrics();
  painter.translate(x, y);
  if (TextEscapement() != 0) painter.rotate(-TextEscapement() / 10.0);
  // The cell's top-left corner is the reference point; the baseline lies tmAscent below it.
  if (opaqueCell) painter.fillRect(QRect(0, 0, Font().TextWidth(text), tm.tmHeight), ToQColor(Brush().Color()));
  painter.setFont(Font().ToQFont());
  painter.setPen(ToQColor(Font().Color()));
  painter.drawText(QPoint(0, tm.tmAscent), Font().DrawnText(text));
}

void QtCanvas::TextOut(int x, int y, const QString& text) {
  QPainter painter;
  if (!Begin(painter, false)) return;
  DrawText(painter, x, y, text, OpaqueBackground());
}

void QtCanvas::TextRect(const TRect& rect, int x, int y, const QString& text) {
  QPainter painter;
  if (!Begin(painter, false)) return;
  painter.setClipRect(rect.ToQRect(), Qt::IntersectClip);
  if (Brush().Style() != bsClear) painter.fillRect(rect.ToQRect(), ToQColor(Brush().Color()));
  DrawText(painter, x, y, text, false);
}

void QtCanvas::Draw(int x, int y, const QImage& image) {
  QPainter painter;
  if (!Begin(painter, false)) return;
  painter.setCompositionMode(image.hasAlphaChannel() ? QPainter::CompositionMode_SourceOver
                                                     : QPainter::CompositionMode_Source);
  painter.drawImage(QPoint(x, y), image);
}

void QtCanvas::StretchDraw(const TRect& rect, const TGraphic& graphic) {
  QPainter painter;
  if (!Begin(painter, false)) return;
  painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
  graphic.Draw(painter, QRectF(rect.ToQRect()));
}

void QtCanvas::StretchImage(const TRect& rect, const QImage& image) {
  QPainter painter;
  if (!Begin(painter, false)) return;
  painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
  painter.setCompositionMode(image.hasAlphaChannel() ? QPainter::CompositionMode_SourceOver
                                                     : QPainter::CompositionMode_Source);
  painter.drawImage(rect.ToQRect(), image);
}

void QtCanvas::PatternBlt(const TRect& rect, const QImage& pattern, TCopyMode mode) {
  if (rect.IsEmpty()) return;
  const bool usesPattern = mode != cmBlackness && mode != cmWhiteness && mode != cmDstInvert;
  if (usesPattern && pattern.isNull()) return;
  QPainter painter;
  if (!Begin(painter, false)) return;
  painter.setCompositionMode(CopyModeComposition(mode));
  painter.fillRect(rect.ToQRect(), usesPattern ? QBrush(pattern) : QBrush(Qt::black));
}

QRect QtCanvas::TargetRect() const {
  // In the canvas's pixels: an image with a device pixel ratio holds that many image pixels for each.
  const qreal scale = target_->devicePixelRatio();
  return {QPoint(0, 0), (QSizeF(target_->size()) / scale).toSize()};
}

TColor QtCanvas::Pixel(int x, int y) const {
  if (!target_) return clBlack;
  const QPoint p = QPoint(x, y) + origin_;
  if (!TargetRect().contains(p)) return clNone;
  const qreal scale = target_->devicePixelRatio();
  return FromQColor(target_->pixelColor((QPointF(p) * scale).toPoint()));
}

void QtCanvas::SetPixel(int x, int y, TColor color) {
  if (!target_) return;
  const QPoint p = QPoint(x, y) + origin_;
  const QRect bounds = bounds_.isEmpty() ? TargetRect() : bounds_.intersected(TargetRect());
  if (!bounds.contains(p)) return;
  if (clip_ && !clip_->contains(QPoint(x, y))) return;
  const qreal scale = target_->devicePixelRatio();
  if (scale == 1.0) {
    target_->setPixelColor(p, ToQColor(color));
    return;
  }
  // The whole block of image pixels that stands for the canvas pixel.
  QPainter painter(target_);
  painter.fillRect(QRect(p, QSize(1, 1)), ToQColor(color));
}

void QtCanvas::ClipToRect(const TRect& rect) { clip_ = QRegion(rect.IsEmpty() ? QRect() : rect.ToQRect()); }

void QtCanvas::ClipToRoundRect(const TRect& rect, int cornerWidth, int cornerHeight) {
  clip_ = canvas_geometry::RoundRectRegion(rect.ToQRect(), cornerWidth, cornerHeight);
}

void QtCanvas::ClipToEllipse(const TRect& rect) { clip_ = canvas_geometry::EllipseRegion(rect.ToQRect()); }

void QtCanvas::ClipToPolygon(const QPolygon& points) { clip_ = QRegion(points, Qt::WindingFill); }

void QtCanvas::ResetClip() { clip_.reset(); }
