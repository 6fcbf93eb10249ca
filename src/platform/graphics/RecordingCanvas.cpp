// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/graphics/RecordingCanvas.h"

namespace {
QString ColorName(TColor c) { return ColorToIdent(c).value_or(QString::number(c)); }
QList<int> RectArgs(const TRect& r) { return {r.Left, r.Top, r.Right, r.Bottom}; }
QList<int> PointArgs(const QPolygon& points) {
  QList<int> args;
  for (const QPoint& p : points) args << p.x() << p.y();
  return args;
}
}  // namespace

void RecordingCanvas::Record(const QString& operation, const QList<int>& args, const QString& text) {
  QStringList parts;
  for (int a : args) parts << QString::number(a);
  if (!text.isNull()) parts << QLatin1Char('"') + text + QLatin1Char('"');
  log_ << QStringLiteral("%1(%2) pen=%3,%4,%5,%6 brush=%7,%8")
              .arg(operation, parts.join(QLatin1Char(',')), ColorName(Pen().Color()))
              .arg(Pen().Width())
              .arg(kPenStyleType.identifiers[Pen().Style()], kPenModeType.identifiers[Pen().Mode()],
                   ColorName(Brush().Color()), kBrushStyleType.identifiers[Brush().Style()]);
}

QStringList RecordingCanvas::Calls(const QString& operation) const {
  QStringList out;
  for (const QString& entry : log_)
    if (entry.startsWith(operation + QLatin1Char('('))) out << entry.left(entry.indexOf(QStringLiteral(") pen=")) + 1);
  return out;
}

void RecordingCanvas::MoveTo(int x, int y) {
  TCanvas::MoveTo(x, y);
  Record(QStringLiteral("MoveTo"), {x, y});
}
void RecordingCanvas::LineTo(int x, int y) {
  penPos_ = QPoint(x, y);
  Record(QStringLiteral("LineTo"), {x, y});
}
void RecordingCanvas::Rectangle(int l, int t, int r, int b) { Record(QStringLiteral("Rectangle"), {l, t, r, b}); }
void RecordingCanvas::RoundRect(int l, int t, int r, int b, int cw, int ch) {
  Record(QStringLiteral("RoundRect"), {l, t, r, b, cw, ch});
}
void RecordingCanvas::Ellipse(int l, int t, int r, int b) { Record(QStringLiteral("Ellipse"), {l, t, r, b}); }
void RecordingCanvas::Polygon(const QPolygon& points) { Record(QStringLiteral("Polygon"), PointArgs(points)); }
void RecordingCanvas::Polyline(const QPolygon& points) { Record(QStringLiteral("Polyline"), PointArgs(points)); }
void RecordingCanvas::FillRect(const TRect& rect) { Record(QStringLiteral("FillRect"), RectArgs(rect)); }
void RecordingCanvas::FrameRect(const TRect& rect) { Record(QStringLiteral("FrameRect"), RectArgs(rect)); }
void RecordingCanvas::TextOut(int x, int y, const QString& text) {
  Record(QStringLiteral("TextOut"), {x, y, TextEscapement()}, text);
}
void RecordingCanvas::TextRect(const TRect& rect, int x, int y, const QString& text) {
  Record(QStringLiteral("TextRect"), RectArgs(rect) << x << y << TextEscapement(), text);
}
void RecordingCanvas::Draw(int x, int y, const QImage& image) {
  Record(QStringLiteral("Draw"), {x, y, image.width(), image.height()});
}
void RecordingCanvas::StretchDraw(const TRect& rect, const TGraphic&) {
  Record(QStringLiteral("StretchDraw"), RectArgs(rect));
}
void RecordingCanvas::StretchImage(const TRect& rect, const QImage&) {
  Record(QStringLiteral("StretchImage"), RectArgs(rect));
}
void RecordingCanvas::PatternBlt(const TRect& rect, const QImage&, TCopyMode mode) {
  Record(QStringLiteral("PatternBlt"), RectArgs(rect) << mode);
}
void RecordingCanvas::SetPixel(int x, int y, TColor color) { Record(QStringLiteral("SetPixel"), {x, y, color}); }
void RecordingCanvas::ClipToRect(const TRect& rect) { Record(QStringLiteral("ClipToRect"), RectArgs(rect)); }
void RecordingCanvas::ClipToRoundRect(const TRect& rect, int cw, int ch) {
  Record(QStringLiteral("ClipToRoundRect"), RectArgs(rect) << cw << ch);
}
void RecordingCanvas::ClipToEllipse(const TRect& rect) { Record(QStringLiteral("ClipToEllipse"), RectArgs(rect)); }
void RecordingCanvas::ClipToPolygon(const QPolygon& points) {
  Record(QStringLiteral("ClipToPolygon"), PointArgs(points));
}
void RecordingCanvas::ResetClip() { Record(QStringLiteral("ResetClip"), {}); }
