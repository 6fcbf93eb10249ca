// SPDX-License-Identifier: GPL-3.0-or-later
#include "print/PrintShopExport.h"

#include "core/Kvbasepnl.h"
#include "core/Kvfiler.h"
#include "platform/graphics/Picture.h"
#include "platform/report/ReportExecutor.h"
#include "platform/report/ReportFiler.h"
#include "platform/report/ReportStream.h"
#include "print/PdfBoxes.h"

#include <QBuffer>
#include <QFileInfo>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QRegularExpression>
#include <algorithm>
#include <cmath>
#include <memory>

namespace print_shop {

namespace {

// Recorded and played at a fine resolution, so that anything an object works out in dots is exact.
constexpr double kDpi = 1200;
constexpr double kPointsPerInch = 72;
// A coordinate this close to the card's edge lies on it: half a design pixel.
constexpr double kOnEdge = 0.5 / 96;

double MarkRoom(const TPrintShopOptions& o) { return o.cropMarks ? kMarkRoom : 0.0; }

// Moves a coordinate that lies on an edge of [0, size] (or just past it, within the bleed) to the bleed's edge.
double Extend(double v, double size, double bleed) {
  if (v <= kOnEdge && v > -bleed) return -bleed;
  if (v >= size - kOnEdge && v < size + bleed) return size + bleed;
  return v;
}

void ExtendPoints(std::vector<double>& args, std::size_t count, double width, double height, double bleed) {
  for (std::size_t i = 0; i + 1 < args.size() && i + 1 < count; i += 2) {
    args[i] = Extend(args[i], width, bleed);
    args[i + 1] = Extend(args[i + 1], height, bleed);
  }
}

// Runs shapes, lines, pictures and clip regions that touch the card's edge on into the bleed. Text stays.
void ExtendIntoBleed(std::vector<ReportOp>& ops, double width, double height, double bleed, double dpiX, double dpiY) {
  for (ReportOp& op : ops) {
    switch (op.kind) {
      case ReportOp::Rectangle:
      case ReportOp::RoundRect:  // the corner radii follow the four corners, untouched
      case ReportOp::Ellipse:
      case ReportOp::StretchDraw:
      case ReportOp::PushClipRect:
      case ReportOp::PushClipRoundRect:
      case ReportOp::PushClipEllipse: ExtendPoints(op.args, 4, width, height, bleed); break;
      case ReportOp::MoveTo:
      case ReportOp::LineTo: ExtendPoints(op.args, 2, width, height, bleed); break;
      case ReportOp::Polygon:
      case ReportOp::PushClipPolygon:
        for (QPoint& p : op.dots)
          p = QPoint(static_cast<int>(std::lround(Extend(p.x() / dpiX, width, bleed) * dpiX)),
                     static_cast<int>(std::lround(Extend(p.y() / dpiY, height, bleed) * dpiY)));
        break;
      default: break;
    }
  }
}

std::shared_ptr<const TGraphic> LoadPicture(const QString& file) {
  if (file.isEmpty() || !QFileInfo::exists(file)) return nullptr;
  TPicture picture;
  if (!picture.LoadFromFile(file).isEmpty() || !picture.HasGraphic()) return nullptr;
  return std::shared_ptr<const TGraphic>(picture.Graphic()->Clone());
}

// One side: the background enlarged evenly over trim and bleed, then the objects, all clipped to the
// bleed, in inches from the trim's top-left corner.
std::vector<ReportOp> RecordSide(TKvBasePanel& panel, const QString& backgroundFile, const TPrintShopOptions& o,
                                 TReportStream& stream) {
  TReportFiler filer;
  TReportDeviceData device;
  device.xdpi = device.ydpi = kDpi;
  filer.SetDeviceData(device);
  filer.SetStream(&stream);
  const std::shared_ptr<const TGraphic> background = LoadPicture(backgroundFile);
  std::size_t backgroundOps = 0;
  filer.OnPrint = [&](TBaseReport& report) {
    report.SetMarginLeft(0);
    report.SetMarginTop(0);
    if (background) {
      // The picture covers the standard card on paper; here it grows evenly about the same middle until
      // it covers the bleed too, and what lies past the bleed is cut off.
      const QRectF bleed(-o.bleed, -o.bleed, o.width + 2 * o.bleed, o.height + 2 * o.bleed);
      const double scale = std::max(bleed.width() / 3.5, bleed.height() / 2.0);
      QRectF cover(0, 0, 3.5 * scale, 2.0 * scale);
      cover.moveCenter(bleed.center());
      report.StretchDraw(cover.left(), cover.top(), cover.right(), cover.bottom(), background);
      backgroundOps = 1;
    }
    panel.PrintObjects(report, 0, 0);
  };
  const bool wasPrinting = panel.Printing();
  panel.SetPrinting(true);
  const bool ok = filer.Execute();
  panel.SetPrinting(wasPrinting);
  if (!ok || stream.PageCount() < 1) return {};
  std::vector<ReportOp> ops = stream.ReadPage(0);
  // The background's own rectangle is already where it belongs.
  std::vector<ReportOp> objects(ops.begin() + static_cast<std::ptrdiff_t>(std::min(backgroundOps, ops.size())),
                                ops.end());
  ExtendIntoBleed(objects, o.width, o.height, o.bleed, stream.SourceXDpi(), stream.SourceYDpi());
  std::copy(objects.begin(), objects.end(), ops.begin() + static_cast<std::ptrdiff_t>(ops.size() - objects.size()));
  return ops;
}

// The crop marks: at each corner of the trim, one line along each cut, from just outside the bleed to the
// page's edge. Black hairlines of 0.25 pt.
void CropMarks(QPainter& painter, const TPrintShopOptions& o) {
  const double room = MarkRoom(o), inset = 1.0 / 72;
  const double left = room + o.bleed, top = room + o.bleed;
  const double right = left + o.width, bottom = top + o.height;
  const double near = o.bleed + kMarkGap, far = o.bleed + room - inset;
  QPen pen(Qt::black);
  pen.setWidthF(0.25 / kPointsPerInch * kDpi);
  pen.setCapStyle(Qt::FlatCap);
  painter.setPen(pen);
  const auto line = [&](double x1, double y1, double x2, double y2) {
    painter.drawLine(QLineF(x1 * kDpi, y1 * kDpi, x2 * kDpi, y2 * kDpi));
  };
  for (const double y : {top, bottom}) {
    line(left - far, y, left - near, y);
    line(right + near, y, right + far, y);
  }
  for (const double x : {left, right}) {
    line(x, top - far, x, top - near);
    line(x, bottom + near, x, bottom + far);
  }
}

void PlaySide(QPainter& painter, const std::vector<ReportOp>& ops, const TReportStream& stream,
              const TPrintShopOptions& o) {
  const double offset = (MarkRoom(o) + o.bleed) * kDpi;
  painter.save();
  painter.translate(offset, offset);
  TReportExecutor executor(painter, kDpi, kDpi, stream.SourceXDpi(), stream.SourceYDpi());
  // Nothing reaches past the bleed: the clip lies under every clip of the card's own.
  ReportOp clip;
  clip.kind = ReportOp::PushClipRect;
  clip.args = {-o.bleed, -o.bleed, o.width + o.bleed, o.height + o.bleed};
  executor.Paint(clip);
  for (const ReportOp& op : ops) executor.Paint(op);
  painter.restore();
  if (o.cropMarks) CropMarks(painter, o);
}

}  // namespace

bool ParseBleed(const QString& text, double& inches) {
  static const QRegularExpression pattern(QStringLiteral("^\\s*([0-9]*\\.?[0-9]+)\\s*(mm|in|pt)?\\s*$"),
                                          QRegularExpression::CaseInsensitiveOption);
  const QRegularExpressionMatch m = pattern.match(text);
  if (!m.hasMatch()) return false;
  const double value = m.captured(1).toDouble();
  const QString unit = m.captured(2).toLower();
  const double result = unit == QLatin1String("mm") ? value / 25.4 : unit == QLatin1String("pt") ? value / 72 : value;
  if (!(result >= 0 && result <= kMaxBleed)) return false;
  inches = result;
  return true;
}

TPageGeometry Geometry(const TPrintShopOptions& o) {
  const double room = MarkRoom(o);
  TPageGeometry g;
  g.media =
      QSizeF((o.width + 2 * (o.bleed + room)) * kPointsPerInch, (o.height + 2 * (o.bleed + room)) * kPointsPerInch);
  g.bleed = QRectF(room * kPointsPerInch, room * kPointsPerInch, (o.width + 2 * o.bleed) * kPointsPerInch,
                   (o.height + 2 * o.bleed) * kPointsPerInch);
  g.trim = QRectF((room + o.bleed) * kPointsPerInch, (room + o.bleed) * kPointsPerInch, o.width * kPointsPerInch,
                  o.height * kPointsPerInch);
  return g;
}

QString Export(TKvBasePanel& front, const TPrintShopOptions& o) {
  if (!(o.width > 0 && o.height > 0 && o.width <= 48 && o.height <= 48))
    return QStringLiteral("The card's size cannot be exported.");
  if (!(o.bleed >= 0 && o.bleed <= kMaxBleed))
    return QStringLiteral("The bleed must lie between 0 and %1 inch.").arg(kMaxBleed);
  struct Side {
    TKvBasePanel* panel;
    QString background;
    TReportStream stream;
    std::vector<ReportOp> ops;
  };
  std::vector<std::unique_ptr<Side>> sides;
  sides.push_back(std::make_unique<Side>(Side{&front, o.backgroundFile, {}, {}}));
  if (o.back) sides.push_back(std::make_unique<Side>(Side{o.back, o.backBackgroundFile, {}, {}}));
  for (auto& side : sides) {
    // Objects print from their 100 % positions.
    const float zoom = side->panel->ScaleFactor();
    if (zoom != 1.0f) side->panel->SetScaleFactor(1.0f);
    side->ops = RecordSide(*side->panel, side->background, o, side->stream);
    if (zoom != 1.0f) side->panel->SetScaleFactor(zoom);
  }

  const TPageGeometry geometry = Geometry(o);
  QByteArray bytes;
  {
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter writer(&buffer);
    writer.setCreator(QStringLiteral("Orvanel"));
    writer.setTitle(QFileInfo(o.fileName).completeBaseName());
    writer.setResolution(static_cast<int>(kDpi));
    writer.setPageSize(QPageSize(geometry.media, QPageSize::Point, QString(), QPageSize::ExactMatch));
    writer.setPageMargins(QMarginsF(0, 0, 0, 0));
    QPainter painter;
    if (!painter.begin(&writer)) return QStringLiteral("The PDF document could not be started.");
    for (std::size_t i = 0; i < sides.size(); ++i) {
      if (i > 0) writer.newPage();
      PlaySide(painter, sides[i]->ops, sides[i]->stream, o);
    }
    if (!painter.end()) return QStringLiteral("The PDF document could not be finished.");
  }
  TPdfBoxes boxes;
  boxes.media = QRectF(QPointF(0, 0), geometry.media);
  boxes.bleed = geometry.bleed;
  boxes.trim = geometry.trim;
  const QString boxed = SetPdfBoxes(bytes, boxes, o.pdfx, QFileInfo(o.fileName).completeBaseName());
  if (!boxed.isEmpty()) return boxed;
  const TFilerResult written = WriteFileSafely(o.fileName, bytes);
  return written.ok ? QString() : written.message;
}

}  // namespace print_shop
