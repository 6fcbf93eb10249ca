#include "QtCanvas.h"

#include "Picture.h"

#include <QPainter>
#include <algorithm>
#include <cmath>
#include <vector>

namespace {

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
    default: return QPainter::CompositionMode_Source;
  }
}

QPainter::CompositionMode CopyModeComposition(TCopyMode mode) {
  switch (mode) {
    case cmSrcAnd: return QPainter::RasterOp_SourceAndDestination;
    case cmSrcPaint: return QPainter::RasterOp_SourceOrDestination;
    case cmSrcInvert: return QPainter::RasterOp_SourceXorDestination;
    case cmNotSrcCopy: return QPainter::RasterOp_NotSource;
    case cmDstInvert: return QPainter::RasterOp_NotDestination;
    default: return QPainter::CompositionMode_Source;
  }
}

Qt::BrushStyle HatchStyle(TBrushStyle style) {
  switch (style) {
    case bsHorizontal: return Qt::HorPattern;
    case bsVertical: return Qt::VerPattern;
    case bsFDiagonal: return Qt::BDiagPattern;  // Windows' forward diagonal rises to the right
    case bsBDiagonal: return Qt::FDiagPattern;
    case bsCross: return Qt::CrossPattern;
    case bsDiagCross: return Qt::DiagCrossPattern;
    case bsClear: return Qt::NoBrush;
    default: return Qt::SolidPattern;
  }
}

// On/off run lengths of the Windows cosmetic pen styles, in pixels.
std::vector<int> DashRuns(TPenStyle style) {
  switch (style) {
    case psDash: return {18, 6};
    case psDot: return {3, 3};
    case psDashDot: return {9, 6, 3, 6};
    case psDashDotDot: return {9, 3, 3, 3, 3, 3};
    default: return {};
  }
}

QColor PenColorForMode(TPenMode mode, TColor color) {
  if (mode == pmBlack) return QColor(Qt::black);
  if (mode == pmWhite) return QColor(Qt::white);
  return ToQColor(color);
}

QRect Normalized(int left, int top, int right, int bottom) {
  if (right < left) std::swap(left, right);
  if (bottom < top) std::swap(top, bottom);
  return QRect(QPoint(left, top), QPoint(right, bottom));  // QPoint form: right/bottom inclusive here
}

}  // namespace

// The image is drawn into directly through this pointer, so it must stay alive while the canvas is
// used. A null pointer gives a canvas that draws nothing.
QtCanvas::QtCanvas(QImage* target) : target_(target) {}

bool QtCanvas::PenVisible() const { return Pen().Style() != psClear && Pen().Mode() != pmNop; }

bool QtCanvas::Begin(QPainter& painter, bool usePenMode) const {
  if (!target_ || target_->isNull()) return false;
  if (usePenMode && Pen().Mode() == pmNop) return false;
  painter.begin(target_);
  painter.setRenderHint(QPainter::Antialiasing, false);
  painter.setRenderHint(QPainter::TextAntialiasing, true);
  const QRect bounds = bounds_.isEmpty() ? target_->rect() : bounds_;
  painter.setClipRect(bounds);
  painter.translate(origin_);
  if (clip_) painter.setClipPath(*clip_, Qt::IntersectClip);
  painter.setCompositionMode(usePenMode ? PenModeComposition(Pen().Mode()) : QPainter::CompositionMode_Source);
  painter.setBrushOrigin(-origin_);
  return true;
}

void QtCanvas::ApplyPenAndBrush(QPainter& painter, Fill fill) const {
  const int width = Pen().Width();
  if (!PenVisible()) {
    painter.setPen(Qt::NoPen);
  } else {
    QPen pen(PenColorForMode(Pen().Mode(), Pen().Color()));
    pen.setWidth(std::max(1, width));
    pen.setJoinStyle(Qt::MiterJoin);
    pen.setCapStyle(Qt::SquareCap);
    if (width <= 1) {
      const auto runs = DashRuns(Pen().Style());
      if (!runs.empty()) {
        QList<qreal> pattern;
        for (int r : runs) pattern << r;
        pen.setDashPattern(pattern);
        pen.setCapStyle(Qt::FlatCap);
      }
    }
    painter.setPen(pen);
  }
  if (fill == Fill::NoBrush || Brush().Style() == bsClear) {
    painter.setBrush(Qt::NoBrush);
  } else if (!Brush().Bitmap().isNull()) {
    painter.setBrush(QBrush(Brush().Bitmap()));
  } else {
    painter.setBrush(QBrush(ToQColor(Brush().Color()), HatchStyle(Brush().Style())));
  }
}

void QtCanvas::DrawCosmeticLine(QPainter& painter, QPoint from, QPoint to) const {
  // Bresenham from 'from' up to but excluding 'to', with the dash pattern
  // counted along the pixels as Windows does for cosmetic pens.
  const auto runs = DashRuns(Pen().Style());
  int x = from.x(), y = from.y();
  const int dx = std::abs(to.x() - x), dy = -std::abs(to.y() - y);
  const int sx = x < to.x() ? 1 : -1, sy = y < to.y() ? 1 : -1;
  int err = dx + dy;
  std::vector<QPoint> points;
  points.reserve(static_cast<std::size_t>(std::max(dx, -dy)) + 1);
  int index = 0;
  int period = 0;
  for (int r : runs) period += r;
  while (!(x == to.x() && y == to.y())) {
    bool on = true;
    if (period > 0) {
      int pos = index % period;
      for (std::size_t i = 0; i < runs.size(); ++i) {
        if (pos < runs[i]) {
          on = (i % 2) == 0;
          break;
        }
        pos -= runs[i];
      }
    }
    if (on) points.emplace_back(x, y);
    ++index;
    const int e2 = 2 * err;
    if (e2 >= dy) {
      err += dy;
      x += sx;
    }
    if (e2 <= dx) {
      err += dx;
      y += sy;
    }
  }
  if (points.empty()) return;
  painter.setPen(QPen(PenColorForMode(Pen().Mode(), Pen().Color()), 1));
  painter.drawPoints(points.data(), static_cast<int>(points.size()));
}

void QtCanvas::LineTo(int x, int y) {
  const QPoint from = penPos_;
  penPos_ = QPoint(x, y);
  if (!PenVisible()) return;
  QPainter painter;
  if (!Begin(painter)) return;
  if (Pen().Width() <= 1) {
    DrawCosmeticLine(painter, from, penPos_);
  } else {
    QPen pen(PenColorForMode(Pen().Mode(), Pen().Color()), Pen().Width());
    pen.setCapStyle(Qt::RoundCap);
    pen.setJoinStyle(Qt::RoundJoin);
    painter.setPen(pen);
    painter.drawLine(QPointF(from) + QPointF(0.5, 0.5), QPointF(penPos_) + QPointF(0.5, 0.5));
  }
}

void QtCanvas::Rectangle(int left, int top, int right, int bottom) {
  QPainter painter;
  if (!Begin(painter)) return;
  if (right < left) std::swap(left, right);
  if (bottom < top) std::swap(top, bottom);
  if (!PenVisible()) {
    // Without a pen Windows fills one pixel less to the right and below.
    if (Brush().Style() == bsClear) return;
    ApplyPenAndBrush(painter, Fill::WithBrush);
    painter.setPen(Qt::NoPen);
    painter.drawRect(QRect(left, top, right - left - 1, bottom - top - 1));
    return;
  }
  ApplyPenAndBrush(painter, Fill::WithBrush);
  int w = Pen().Width();
  if (w <= 1) {
    painter.drawRect(QRect(left, top, right - left - 1, bottom - top - 1));
  } else {
    if (Pen().Style() == psInsideFrame) {
      left += w / 2, top += w / 2, right -= (w - 1) / 2, bottom -= (w - 1) / 2;
    }
    painter.drawRect(QRectF(left + 0.5, top + 0.5, right - left - 1, bottom - top - 1));
  }
}

void QtCanvas::RoundRect(int left, int top, int right, int bottom, int cornerWidth, int cornerHeight) {
  QPainter painter;
  if (!Begin(painter)) return;
  ApplyPenAndBrush(painter, Fill::WithBrush);
  const QRect r = Normalized(left, top, right - 1, bottom - 1);
  const qreal rx = std::min<qreal>(std::abs(cornerWidth) / 2.0, r.width() / 2.0);
  const qreal ry = std::min<qreal>(std::abs(cornerHeight) / 2.0, r.height() / 2.0);
  if (Pen().Width() <= 1 || !PenVisible())
    painter.drawRoundedRect(QRect(r.left(), r.top(), r.width() - 1, r.height() - 1), rx, ry, Qt::AbsoluteSize);
  else
    painter.drawRoundedRect(QRectF(r.left() + 0.5, r.top() + 0.5, r.width() - 1, r.height() - 1), rx, ry,
                            Qt::AbsoluteSize);
}

void QtCanvas::Ellipse(int left, int top, int right, int bottom) {
  QPainter painter;
  if (!Begin(painter)) return;
  ApplyPenAndBrush(painter, Fill::WithBrush);
  const QRect r = Normalized(left, top, right - 1, bottom - 1);
  if (Pen().Width() <= 1 || !PenVisible())
    painter.drawEllipse(QRect(r.left(), r.top(), r.width() - 1, r.height() - 1));
  else
    painter.drawEllipse(QRectF(r.left() + 0.5, r.top() + 0.5, r.width() - 1, r.height() - 1));
}

void QtCanvas::Polygon(const QPolygon& points) {
  if (points.size() < 2) return;
  QPainter painter;
  if (!Begin(painter)) return;
  ApplyPenAndBrush(painter, Fill::WithBrush);
  painter.drawPolygon(points, Qt::OddEvenFill);
}

void QtCanvas::Polyline(const QPolygon& points) {
  if (points.size() < 2) return;
  for (int i = 0; i < points.size(); ++i) {
    if (i == 0)
      MoveTo(points[0].x(), points[0].y());
    else
      LineTo(points[i].x(), points[i].y());
  }
}

void QtCanvas::FillRect(const TRect& rect) {
  if (rect.IsEmpty() || Brush().Style() == bsClear) return;
  QPainter painter;
  if (!Begin(painter, false)) return;
  ApplyPenAndBrush(painter, Fill::WithBrush);
  painter.setCompositionMode(Brush().Style() == bsSolid ? QPainter::CompositionMode_Source
                                                        : QPainter::CompositionMode_SourceOver);
  painter.fillRect(rect.ToQRect(), painter.brush());
}

void QtCanvas::FrameRect(const TRect& rect) {
  if (rect.IsEmpty()) return;
  QPainter painter;
  if (!Begin(painter, false)) return;
  painter.setPen(QPen(ToQColor(Brush().Color()), 1));
  painter.setBrush(Qt::NoBrush);
  painter.drawRect(QRect(rect.Left, rect.Top, rect.Width() - 1, rect.Height() - 1));
}

void QtCanvas::DrawText(QPainter& painter, int x, int y, const QString& text) const {
  const QFont font = Font().ToQFont();
  const QFontMetrics fm(font);
  painter.translate(x, y);
  if (TextEscapement() != 0) painter.rotate(-TextEscapement() / 10.0);
  if (Brush().Style() != bsClear) {
    // Opaque text: the character cells are filled with the brush colour first.
    painter.fillRect(QRect(0, 0, fm.horizontalAdvance(text), fm.ascent() + fm.descent()), ToQColor(Brush().Color()));
  }
  painter.setFont(font);
  painter.setPen(ToQColor(Font().Color()));
  painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
  painter.drawText(QPoint(0, fm.ascent()), text);
}

void QtCanvas::TextOut(int x, int y, const QString& text) {
  QPainter painter;
  if (!Begin(painter, false)) return;
  DrawText(painter, x, y, text);
}

void QtCanvas::TextRect(const TRect& rect, int x, int y, const QString& text) {
  QPainter painter;
  if (!Begin(painter, false)) return;
  painter.setClipRect(rect.ToQRect(), Qt::IntersectClip);
  if (Brush().Style() != bsClear) painter.fillRect(rect.ToQRect(), ToQColor(Brush().Color()));
  const TBrushStyle style = Brush().Style();
  const_cast<TBrush&>(Brush()).SetStyle(bsClear);
  DrawText(painter, x, y, text);
  const_cast<TBrush&>(Brush()).SetStyle(style);
}

void QtCanvas::Draw(int x, int y, const QImage& image) {
  QPainter painter;
  if (!Begin(painter, false)) return;
  // Images with an alpha channel are blended; others are copied, replacing what was there.
  painter.setCompositionMode(image.hasAlphaChannel() ? QPainter::CompositionMode_SourceOver
                                                     : QPainter::CompositionMode_Source);
  painter.drawImage(QPoint(x, y), image);
}

void QtCanvas::StretchDraw(const TRect& rect, const TGraphic& graphic) {
  QPainter painter;
  if (!Begin(painter, false)) return;
  painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
  // The graphic scales itself into the rectangle, with this canvas's origin and clip already in
  // force on the painter.
  graphic.Draw(painter, QRectF(rect.ToQRect()));
}

void QtCanvas::StretchImage(const TRect& rect, const QImage& image) {
  QPainter painter;
  if (!Begin(painter, false)) return;
  painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
  painter.drawImage(rect.ToQRect(), image);
}

void QtCanvas::PatternBlt(const TRect& rect, const QImage& pattern, TCopyMode mode) {
  QPainter painter;
  if (!Begin(painter, false)) return;
  painter.setCompositionMode(CopyModeComposition(mode));
  painter.fillRect(rect.ToQRect(), QBrush(pattern));
}

// Reads anywhere on the image, regardless of bounds and clip. A point outside it gives clNone, and
// a canvas without an image gives clBlack.
TColor QtCanvas::Pixel(int x, int y) const {
  if (!target_) return clBlack;
  const QPoint p = QPoint(x, y) + origin_;
  if (!target_->rect().contains(p)) return clNone;
  return FromQColor(target_->pixelColor(p));
}

void QtCanvas::SetPixel(int x, int y, TColor color) {
  if (!target_) return;
  const QPoint p = QPoint(x, y) + origin_;
  const QRect bounds = bounds_.isEmpty() ? target_->rect() : bounds_.intersected(target_->rect());
  if (!bounds.contains(p)) return;
  if (clip_ && !clip_->contains(QPointF(x + 0.5, y + 0.5))) return;
  target_->setPixelColor(p, ToQColor(color));
}

void QtCanvas::ClipToRect(const TRect& rect) {
  QPainterPath path;
  path.addRect(rect.ToQRect());
  clip_ = path;
}

void QtCanvas::ClipToRoundRect(const TRect& rect, int cornerWidth, int cornerHeight) {
  QPainterPath path;
  path.addRoundedRect(QRectF(rect.ToQRect()), cornerWidth / 2.0, cornerHeight / 2.0, Qt::AbsoluteSize);
  clip_ = path;
}

void QtCanvas::ClipToEllipse(const TRect& rect) {
  QPainterPath path;
  path.addEllipse(QRectF(rect.ToQRect()));
  clip_ = path;
}

void QtCanvas::ClipToPolygon(const QPolygon& points) {
  QPainterPath path;
  path.addPolygon(QPolygonF(points));
  path.closeSubpath();
  path.setFillRule(Qt::WindingFill);
  clip_ = path;
}

// Without a clip only the bounds, or the whole image when they are empty, limit drawing.
void QtCanvas::ResetClip() { clip_.reset(); }
