// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/report/ReportExecutor.h"

#include "platform/graphics/Picture.h"

#include <QFontMetrics>
#include <cmath>

namespace {

// Dash runs of the one-dot pens, in 1/96 inch as a screen shows them, so that
// a dashed hairline looks alike at every resolution.
QList<qreal> DashRuns(TPenStyle style) {
  switch (style) {
    case psDash: return {18, 6};
    case psDot: return {3, 3};
    case psDashDot: return {9, 6, 3, 6};
    case psDashDotDot: return {9, 3, 3, 3, 3, 3};
    default: return {};
  }
}

// Printers know no raster operations: the modes that paint a fixed colour or
// nothing keep their meaning, the inverted copy inverts the colour, and the
// rest draw as a plain copy.
std::optional<QColor> ModeColor(TPenMode mode, TColor color) {
  switch (mode) {
    case pmBlack: return QColor(Qt::black);
    case pmWhite: return QColor(Qt::white);
    case pmNop: return std::nullopt;
    case pmNotCopy: {
      const QColor c = ToQColor(color);
      return QColor(255 - c.red(), 255 - c.green(), 255 - c.blue());
    }
    default: return ToQColor(color);
  }
}

Qt::BrushStyle HatchStyle(TBrushStyle style) {
  switch (style) {
    case bsHorizontal: return Qt::HorPattern;
    case bsVertical: return Qt::VerPattern;
    case bsFDiagonal: return Qt::FDiagPattern;
    case bsBDiagonal: return Qt::BDiagPattern;
    case bsCross: return Qt::CrossPattern;
    case bsDiagCross: return Qt::DiagCrossPattern;
    default: return Qt::SolidPattern;
  }
}

}  // namespace

TReportExecutor::TReportExecutor(QPainter& painter, double dpiX, double dpiY, double sourceDpiX, double sourceDpiY)
    : painter_(painter),
      dpiX_(dpiX),
      dpiY_(dpiY),
      scaleX_(sourceDpiX > 0 ? dpiX / sourceDpiX : 1),
      scaleY_(sourceDpiY > 0 ? dpiY / sourceDpiY : 1) {}

int TReportExecutor::PenDots(int width, double dpi, double sourceDpi) {
  double dots = 1;
  if (width < 0)
    dots = -width / 100.0 * dpi;
  else if (width > 0)
    dots = sourceDpi > 0 ? width * dpi / sourceDpi : width;
  return std::max(1, static_cast<int>(std::lround(dots)));
}

void TReportExecutor::Reset() {
  clips_.clear();
  painter_.setClipping(false);
  position_ = QPointF();
}

QRect TReportExecutor::Dots(const std::vector<double>& a) const {
  const int l = static_cast<int>(std::lround(X(a[0]))), t = static_cast<int>(std::lround(Y(a[1])));
  const int r = static_cast<int>(std::lround(X(a[2]))), b = static_cast<int>(std::lround(Y(a[3])));
  return QRect(QPoint(std::min(l, r), std::min(t, b)), QPoint(std::max(l, r) - 1, std::max(t, b) - 1));
}

QPolygonF TReportExecutor::ScaleDots(const QPolygon& dots) const {
  QPolygonF out;
  out.reserve(dots.size());
  for (const QPoint& p : dots) out << QPointF(p.x() * scaleX_, p.y() * scaleY_);
  return out;
}

QPen TReportExecutor::MakePen(const ReportPen& pen) const {
  if (pen.style == psClear) return QPen(Qt::NoPen);
  const std::optional<QColor> color = ModeColor(pen.mode, pen.color);
  if (!color) return QPen(Qt::NoPen);
  const int dots = PenDots(pen.width, dpiX_, dpiX_ / scaleX_);
  QPen q(*color, dots);
  // As on Windows, only one-dot pens are dashed; wider ones draw solid with round ends.
  const QList<qreal> runs = DashRuns(pen.style);
  if (dots <= 1 && !runs.isEmpty()) {
    QList<qreal> scaled;
    for (qreal r : runs) scaled << std::max<qreal>(1, r * dpiX_ / 96);
    q.setDashPattern(scaled);
    q.setCapStyle(Qt::FlatCap);
  } else {
    q.setCapStyle(dots <= 1 ? Qt::FlatCap : Qt::RoundCap);
    q.setJoinStyle(dots <= 1 ? Qt::MiterJoin : Qt::RoundJoin);
  }
  return q;
}

QBrush TReportExecutor::MakeBrush(const ReportBrush& brush, TPenMode mode) const {
  QBrush q;
  if (!brush.bitmap.isNull()) {
    q = QBrush(brush.bitmap);
  } else {
    if (brush.style == bsClear) return QBrush(Qt::NoBrush);
    const std::optional<QColor> color = ModeColor(mode, brush.color);
    if (!color) return QBrush(Qt::NoBrush);
    q = QBrush(*color, HatchStyle(brush.style));
  }
  // Patterns are dots of the source device: scaled alike, they look the same on screen and paper.
  if (q.style() != Qt::SolidPattern) q.setTransform(QTransform::fromScale(scaleX_, scaleY_));
  return q;
}

bool TReportExecutor::ApplyPenAndBrush(const ReportOp& op, bool fill) {
  const QPen pen = MakePen(op.pen);
  const QBrush brush = fill ? MakeBrush(op.brush, op.pen.mode) : QBrush(Qt::NoBrush);
  if (pen.style() == Qt::NoPen && brush.style() == Qt::NoBrush) return false;
  painter_.setPen(pen);
  painter_.setBrush(brush);
  return true;
}

// Rectangles are half-open, as on Windows: the outline runs through the
// centres of the first and last dots covered, so that a one-dot frame lies
// inside the rectangle and wider pens straddle it.
void TReportExecutor::Outline(const ReportOp& op, const QRect& r) {
  if (r.isEmpty() || !ApplyPenAndBrush(op, true)) return;
  const QRectF c(r.left() + 0.5, r.top() + 0.5, r.width() - 1, r.height() - 1);
  switch (op.kind) {
    case ReportOp::Rectangle:
      if (painter_.pen().style() == Qt::NoPen) {
        painter_.fillRect(r, painter_.brush());
      } else {
        painter_.drawRect(c);
      }
      break;
    case ReportOp::Ellipse: painter_.drawEllipse(c); break;
    case ReportOp::RoundRect: {
      // The last two arguments are the width and height of the corner ellipse.
      const double rx = std::min(std::abs(X(op.args[4])) / 2, c.width() / 2);
      const double ry = std::min(std::abs(Y(op.args[5])) / 2, c.height() / 2);
      painter_.drawRoundedRect(c, rx, ry, Qt::AbsoluteSize);
      break;
    }
    default: break;
  }
}

void TReportExecutor::Text(const ReportOp& op) {
  const ReportFont& f = op.font;
  if (!haveFont_ || f.name != lastFont_.name || f.size != lastFont_.size || f.style != lastFont_.style) {
    TFont font;
    font.SetName(f.name);
    font.SetStyle(f.style);
    font.SetHeight(-std::max(1, static_cast<int>(std::lround(f.size * dpiY_ / 72))));
    qfont_ = font.ToQFont();
    const TTextMetric tm = font.Metrics();
    ascent_ = tm.tmAscent;
    cellHeight_ = tm.tmHeight;
    charset_ = font.SymbolCharset();
    lastFont_ = f;
    haveFont_ = true;
  }
  // A symbol font's codes are drawn as the screen draws them (its pictograms).
  const QString drawn = charset_ == TSymbolCharset::None ? op.text : DrawnSymbolText(f.name, charset_, op.text).text;
  // Upright text is drawn where it lies; only turned text needs a turned painter.
  const QPointF at(X(op.args[0]), Y(op.args[1]));
  const bool turned = f.rotation != 0;
  QPointF origin = at;
  if (turned) {
    painter_.save();
    painter_.translate(at);
    painter_.rotate(-f.rotation);
    origin = QPointF(0, 0);
  }
  // A solid brush makes the text cell opaque, as the Windows background mode does.
  if (op.brush.style == bsSolid && op.brush.bitmap.isNull())
    painter_.fillRect(
        QRectF(origin.x(), origin.y(), QFontMetrics(qfont_, painter_.device()).horizontalAdvance(drawn), cellHeight_),
        ToQColor(op.brush.color));
  painter_.setFont(qfont_);
  painter_.setPen(ToQColor(f.color));
  painter_.drawText(origin + QPointF(0, ascent_), drawn);
  if (turned) painter_.restore();
}

void TReportExecutor::Graphic(const ReportOp& op) {
  if (!op.graphic || op.graphic->Empty()) return;
  const QRect r = Dots(op.args);
  if (r.isEmpty()) return;
  op.graphic->Draw(painter_, QRectF(r));
}

void TReportExecutor::PushClip(const QPainterPath& path, std::optional<QRectF> rect) {
  Clip c;
  if (clips_.empty()) {
    c.path = path;
    c.rect = rect;
  } else {
    const Clip& top = clips_.back();
    if (rect && top.rect) {
      c.rect = top.rect->intersected(*rect);
      c.path.addRect(*c.rect);
    } else {
      c.path = top.path.intersected(path);
    }
  }
  clips_.push_back(std::move(c));
  ApplyClip();
}

void TReportExecutor::PopClip() {
  if (!clips_.empty()) clips_.pop_back();
  ApplyClip();
}

void TReportExecutor::ApplyClip() {
  if (clips_.empty()) {
    painter_.setClipping(false);
  } else if (clips_.back().rect) {
    painter_.setClipRect(*clips_.back().rect);
  } else {
    painter_.setClipPath(clips_.back().path);
  }
}

void TReportExecutor::Paint(const ReportOp& op) {
  switch (op.kind) {
    case ReportOp::SetPen:
    case ReportOp::SetBrush:
    case ReportOp::SetFont:
      // Every drawing operation carries the pen, brush and font it was made with.
      break;
    case ReportOp::Rectangle:
    case ReportOp::Ellipse:
    case ReportOp::RoundRect: Outline(op, Dots(op.args)); break;
    case ReportOp::MoveTo: position_ = QPointF(X(op.args[0]), Y(op.args[1])); break;
    case ReportOp::LineTo: {
      const QPointF to(X(op.args[0]), Y(op.args[1]));
      if (ApplyPenAndBrush(op, false)) painter_.drawLine(position_, to);
      position_ = to;
      break;
    }
    case ReportOp::Polygon:
      if (op.dots.size() >= 2 && ApplyPenAndBrush(op, true)) painter_.drawPolygon(ScaleDots(op.dots), Qt::OddEvenFill);
      break;
    case ReportOp::TextOut: Text(op); break;
    case ReportOp::StretchDraw: Graphic(op); break;
    case ReportOp::PushClipRect: {
      const QRectF r(Dots(op.args));
      QPainterPath p;
      p.addRect(r);
      PushClip(p, r);
      break;
    }
    case ReportOp::PushClipRoundRect: {
      const QRectF r(Dots(op.args));
      QPainterPath p;
      p.addRoundedRect(r, std::min(X(op.args[4]) / 2, r.width() / 2), std::min(Y(op.args[5]) / 2, r.height() / 2));
      PushClip(p, std::nullopt);
      break;
    }
    case ReportOp::PushClipEllipse: {
      QPainterPath p;
      p.addEllipse(QRectF(Dots(op.args)));
      PushClip(p, std::nullopt);
      break;
    }
    case ReportOp::PushClipPolygon: {
      QPainterPath p;
      p.setFillRule(Qt::WindingFill);
      p.addPolygon(ScaleDots(op.dots));
      p.closeSubpath();
      PushClip(p, std::nullopt);
      break;
    }
    case ReportOp::PopClip: PopClip(); break;
    case ReportOp::NewPage: Reset(); break;
  }
}
