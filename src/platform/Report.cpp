#include "Report.h"

#include <cmath>

namespace {

const char* KindName(ReportOp::Kind kind) {
  switch (kind) {
    case ReportOp::SetPen: return "SetPen";
    case ReportOp::SetBrush: return "SetBrush";
    case ReportOp::SetFont: return "SetFont";
    case ReportOp::Rectangle: return "Rectangle";
    case ReportOp::RoundRect: return "RoundRect";
    case ReportOp::Ellipse: return "Ellipse";
    case ReportOp::MoveTo: return "MoveTo";
    case ReportOp::LineTo: return "LineTo";
    case ReportOp::Polygon: return "Polygon";
    case ReportOp::TextOut: return "TextOut";
    case ReportOp::StretchDraw: return "StretchDraw";
    case ReportOp::PushClipRect: return "PushClipRect";
    case ReportOp::PushClipRoundRect: return "PushClipRoundRect";
    case ReportOp::PushClipEllipse: return "PushClipEllipse";
    case ReportOp::PushClipPolygon: return "PushClipPolygon";
    case ReportOp::PopClip: return "PopClip";
    case ReportOp::NewPage: return "NewPage";
  }
  return "?";
}

// Ten significant digits without trailing zeros: 2.0 gives "2". Colours pass through here too, and
// ten digits hold any 32-bit whole number exactly.
QString Number(double v) { return QString::number(v, 'g', 10); }

}  // namespace

// Shows only what the kind itself sets or takes. The pen and brush carried by a shape are left
// out, so two ops with equal text can still paint differently.
QString ReportOp::ToString() const {
  QStringList parts;
  switch (kind) {
    case SetPen:
      parts << Number(pen.color) << kPenStyleType.identifiers[pen.style] << QString::number(pen.width)
            << kPenModeType.identifiers[pen.mode];
      break;
    case SetBrush:
      parts << Number(brush.color) << kBrushStyleType.identifiers[brush.style];
      if (!brush.bitmap.isNull()) parts << QStringLiteral("bitmap");
      break;
    case SetFont:
      parts << font.name << Number(font.size) << QString::number(font.style) << Number(font.color)
            << Number(font.rotation);
      break;
    case Polygon:
    case PushClipPolygon:
      for (const QPoint& p : dots) parts << QStringLiteral("(%1,%2)").arg(p.x()).arg(p.y());
      break;
    default:
      for (double a : args) parts << Number(a);
      if (kind == TextOut) parts << QLatin1Char('"') + text + QLatin1Char('"');
      break;
  }
  return QStringLiteral("%1(%2)").arg(QLatin1String(KindName(kind)), parts.join(QStringLiteral(", ")));
}

TBaseReport::~TBaseReport() = default;

// Copying the state into the op lets it be painted later, whatever is set after it.
ReportOp TBaseReport::Op(ReportOp::Kind kind, std::vector<double> args) const {
  ReportOp op;
  op.kind = kind;
  op.args = std::move(args);
  op.pen = pen_;
  op.brush = brush_;
  op.font = font_;
  return op;
}

void TBaseReport::SetPen(TColor color, TPenStyle style, int width, TPenMode mode) {
  pen_ = ReportPen{color, style, width, mode};
  Emit(Op(ReportOp::SetPen));
}

void TBaseReport::SetBrush(TColor color, TBrushStyle style, const QImage* bitmap) {
  brush_.color = color;
  brush_.style = style;
  brush_.bitmap = bitmap ? *bitmap : QImage();
  Emit(Op(ReportOp::SetBrush));
}

void TBaseReport::SetFont(const ReportFont& font) {
  font_ = font;
  Emit(Op(ReportOp::SetFont));
}

void TBaseReport::Rectangle(double x1, double y1, double x2, double y2) {
  Emit(Op(ReportOp::Rectangle, {x1, y1, x2, y2}));
}

void TBaseReport::RoundRect(double x1, double y1, double x2, double y2, double rx, double ry) {
  Emit(Op(ReportOp::RoundRect, {x1, y1, x2, y2, rx, ry}));
}

void TBaseReport::Ellipse(double x1, double y1, double x2, double y2) { Emit(Op(ReportOp::Ellipse, {x1, y1, x2, y2})); }

void TBaseReport::MoveTo(double x, double y) { Emit(Op(ReportOp::MoveTo, {x, y})); }

void TBaseReport::LineTo(double x, double y) { Emit(Op(ReportOp::LineTo, {x, y})); }

void TBaseReport::PolygonDots(const QPolygon& dots) {
  ReportOp op = Op(ReportOp::Polygon);
  op.dots = dots;
  Emit(op);
}

void TBaseReport::TextOut(double x, double y, const QString& text) {
  ReportOp op = Op(ReportOp::TextOut, {x, y});
  op.text = text;
  Emit(op);
}

void TBaseReport::StretchDraw(double x1, double y1, double x2, double y2, std::shared_ptr<const TGraphic> graphic) {
  ReportOp op = Op(ReportOp::StretchDraw, {x1, y1, x2, y2});
  op.graphic = std::move(graphic);
  Emit(op);
}

void TBaseReport::PushClipRect(double x1, double y1, double x2, double y2) {
  Emit(Op(ReportOp::PushClipRect, {x1, y1, x2, y2}));
}

void TBaseReport::PushClipRoundRect(double x1, double y1, double x2, double y2, double rx, double ry) {
  Emit(Op(ReportOp::PushClipRoundRect, {x1, y1, x2, y2, rx, ry}));
}

void TBaseReport::PushClipEllipse(double x1, double y1, double x2, double y2) {
  Emit(Op(ReportOp::PushClipEllipse, {x1, y1, x2, y2}));
}

void TBaseReport::PushClipPolygon(const QPolygon& dots) {
  ReportOp op = Op(ReportOp::PushClipPolygon);
  op.dots = dots;
  Emit(op);
}

void TBaseReport::PopClip() { Emit(Op(ReportOp::PopClip)); }

void TBaseReport::NewPage() {
  ++page_;
  Emit(Op(ReportOp::NewPage));
}

int TBaseReport::XI2D(double inches) const { return static_cast<int>(std::lround(inches * XDPI())); }
int TBaseReport::YI2D(double inches) const { return static_cast<int>(std::lround(inches * YDPI())); }

QStringList TRecordingReport::Log() const {
  QStringList out;
  for (const ReportOp& op : ops_) out << op.ToString();
  return out;
}
