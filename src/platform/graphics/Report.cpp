// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/graphics/Report.h"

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

QString Number(double v) { return QString::number(v, 'g', 10); }

}  // namespace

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
  Send(Op(ReportOp::SetPen));
}

void TBaseReport::SetBrush(TColor color, TBrushStyle style, const QImage* bitmap) {
  brush_.color = color;
  brush_.style = style;
  brush_.bitmap = bitmap ? *bitmap : QImage();
  Send(Op(ReportOp::SetBrush));
}

void TBaseReport::SetFont(const ReportFont& font) {
  font_ = font;
  Send(Op(ReportOp::SetFont));
}

void TBaseReport::Rectangle(double x1, double y1, double x2, double y2) {
  Send(Op(ReportOp::Rectangle, {x1, y1, x2, y2}));
}

void TBaseReport::RoundRect(double x1, double y1, double x2, double y2, double rx, double ry) {
  Send(Op(ReportOp::RoundRect, {x1, y1, x2, y2, rx, ry}));
}

void TBaseReport::Ellipse(double x1, double y1, double x2, double y2) { Send(Op(ReportOp::Ellipse, {x1, y1, x2, y2})); }

void TBaseReport::MoveTo(double x, double y) { Send(Op(ReportOp::MoveTo, {x, y})); }

void TBaseReport::LineTo(double x, double y) { Send(Op(ReportOp::LineTo, {x, y})); }

void TBaseReport::PolygonDots(const QPolygon& dots) {
  ReportOp op = Op(ReportOp::Polygon);
  op.dots = dots;
  Send(op);
}

void TBaseReport::TextOut(double x, double y, const QString& text) {
  ReportOp op = Op(ReportOp::TextOut, {x, y});
  op.text = text;
  Send(op);
}

void TBaseReport::StretchDraw(double x1, double y1, double x2, double y2, std::shared_ptr<const TGraphic> graphic) {
  ReportOp op = Op(ReportOp::StretchDraw, {x1, y1, x2, y2});
  op.graphic = std::move(graphic);
  Send(op);
}

void TBaseReport::PushClipRect(double x1, double y1, double x2, double y2) {
  Send(Op(ReportOp::PushClipRect, {x1, y1, x2, y2}));
}

void TBaseReport::PushClipRoundRect(double x1, double y1, double x2, double y2, double rx, double ry) {
  Send(Op(ReportOp::PushClipRoundRect, {x1, y1, x2, y2, rx, ry}));
}

void TBaseReport::PushClipEllipse(double x1, double y1, double x2, double y2) {
  Send(Op(ReportOp::PushClipEllipse, {x1, y1, x2, y2}));
}

void TBaseReport::PushClipPolygon(const QPolygon& dots) {
  ReportOp op = Op(ReportOp::PushClipPolygon);
  op.dots = dots;
  Send(op);
}

void TBaseReport::PopClip() { Send(Op(ReportOp::PopClip)); }

void TBaseReport::NewPage() {
  if (aborted_) return;
  Fire(OnPrintFooter);
  ++page_;
  Send(Op(ReportOp::NewPage));
  UpdateStatus();
  Fire(OnPrintHeader);
  Fire(OnNewPage);
}

void TBaseReport::PlaceCard(double x, double y, const QByteArray&, const TCardDrawing& draw, bool) {
  if (!aborted_) draw(*this, x, y);
}

int TBaseReport::XI2D(double inches) const { return static_cast<int>(std::lround(inches * XDPI())); }
int TBaseReport::YI2D(double inches) const { return static_cast<int>(std::lround(inches * YDPI())); }

double TBaseReport::TextWidth(const QString& text) const {
  // The font the executor draws with: its pixel size at the device's resolution.
  TFont font;
  font.SetName(font_.name);
  font.SetStyle(font_.style);
  font.SetHeight(-std::max(1, static_cast<int>(std::lround(font_.size * YDPI() / 72))));
  return font.TextWidth(text) / XDPI();
}

QRect TBaseReport::DeviceRect(double x1, double y1, double x2, double y2) const {
  return QRect(QPoint(XI2D(x1), YI2D(y1)), QPoint(XI2D(x2) - 1, YI2D(y2) - 1));
}

void TBaseReport::Send(const ReportOp& op) {
  if (!aborted_) Emit(op);
}

// ---------------------------------------------------------------- the run

QSizeF PaperSizeInches(int paperCode) {
  const auto mm = [](double w, double h) { return QSizeF(w / 25.4, h / 25.4); };
  switch (paperCode) {
    case kPaperLegal: return QSizeF(8.5, 14.0);
    case kPaperA3: return mm(297, 420);
    case kPaperA4: return mm(210, 297);
    case kPaperA5: return mm(148, 210);
    case kPaperJisB5: return mm(182, 257);
    case kPaperB5: return mm(176, 250);
    default: return QSizeF(8.5, 11.0);
  }
}

bool KnownPaperCode(int paperCode) {
  switch (paperCode) {
    case kPaperLetter:
    case kPaperLegal:
    case kPaperA3:
    case kPaperA4:
    case kPaperA5:
    case kPaperJisB5:
    case kPaperB5: return true;
    default: return false;
  }
}

void TBaseReport::SelectCustomPaper(QSizeF inches) {
  paperCode_ = kPaperCustom;
  // Written so that a size that is no number at all is refused as well.
  const bool usable =
      inches.width() >= 1.0 && inches.width() <= 48.0 && inches.height() >= 1.0 && inches.height() <= 48.0;
  customPaper_ = usable ? inches : QSizeF(8.5, 11.0);
}

QSizeF TBaseReport::PageSizeInches() const {
  const QSizeF size = PaperInches();
  return orientation_ == poLandscape ? size.transposed() : size;
}

void TBaseReport::Fire(const TReportEvent& event) {
  if (event) event(*this);
}

bool TBaseReport::Execute() {
  aborted_ = false;
  page_ = 1;
  running_ = true;
  deviceFailed_ = deviceHeld_ = deviceUnanswered_ = false;
  deviceFailureReason_.clear();
  deviceUnansweredReason_.clear();
  // Every document starts from the defaults: a long-lived report must not
  // hand the last run's pen, brush or font to the next one. (Clip regions
  // belong to the document's pages and start empty with each.)
  pen_ = ReportPen();
  brush_ = ReportBrush();
  font_ = ReportFont();
  const auto finish = [this] {
    if (documentOpen_) {
      documentOpen_ = false;
      if (aborted_)
        AbortDocument();
      else if (!EndDocument()) {
        if (!deviceFailed_) SetDeviceFailure(QString());
        aborted_ = true;
      }
    }
    running_ = false;
  };
  try {
    Fire(OnBeforePrint);
    if (!BeginDocument()) {
      if (!deviceFailed_) SetDeviceFailure(QString());
      aborted_ = true;
      running_ = false;
      return false;
    }
    documentOpen_ = true;
    UpdateStatus();
    Fire(OnPrintHeader);
    Fire(OnPrint);
    if (!aborted_) Fire(OnPrintFooter);
  } catch (...) {
    aborted_ = true;
    finish();
    throw;
  }
  finish();
  Fire(OnAfterPrint);
  return !aborted_;
}

void TBaseReport::Abort() {
  if (aborted_) return;
  aborted_ = true;
  if (documentOpen_) {
    documentOpen_ = false;
    AbortDocument();
  }
}

QString TBaseReport::StatusString() const {
  QString out;
  for (qsizetype i = 0; i < statusFormat_.size(); ++i) {
    const QChar c = statusFormat_[i];
    if (c == QLatin1Char('%') && i + 1 < statusFormat_.size()) {
      const QChar n = statusFormat_[i + 1];
      if (n == QLatin1Char('p')) {
        out += QString::number(page_);
        ++i;
        continue;
      }
      if (n.isDigit()) {
        const int line = n.digitValue();
        if (line < statusText_.size()) out += statusText_[line];
        ++i;
        continue;
      }
    }
    out += c == QLatin1Char('\r') ? QLatin1Char('\n') : c;
  }
  return out;
}

void TBaseReport::UpdateStatus() {
  if (OnStatus) OnStatus(StatusString());
}
