// SPDX-License-Identifier: GPL-3.0-or-later
#include "print/CardExport.h"

#include "core/Kvbasepnl.h"
#include "core/Kvfiler.h"
#include "platform/graphics/SvgDevice.h"
#include "platform/report/ReportExecutor.h"
#include "platform/report/ReportFiler.h"
#include "platform/report/ReportStream.h"
#include "print/LabelRun.h"

#include <QBuffer>
#include <QFileInfo>
#include <QImage>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <cmath>

namespace card_export {

namespace {

// Vector output is recorded at a fine resolution, so that anything an object works out in dots is exact.
constexpr double kVectorDpi = 1200;

// The card's drawing operations, recorded as the printer would get them at the given resolution.
std::vector<ReportOp> RecordCard(TKvBasePanel& panel, const TExportOptions& options, double dpi,
                                 TReportStream& stream) {
  TReportFiler filer;
  TReportDeviceData device;
  device.xdpi = device.ydpi = dpi;
  filer.SetDeviceData(device);
  filer.SetStream(&stream);
  TLabelRun run(panel);
  run.BackgroundFile = options.backgroundFile;
  run.LoadBackGround();
  filer.OnPrint = [&run](TBaseReport& report) {
    report.SetMarginLeft(0);
    report.SetMarginTop(0);
    run.PrintCard(report, 0, 0);
  };
  if (!filer.Execute() || stream.PageCount() < 1) return {};
  return stream.ReadPage(0);
}

void Play(QPainter& painter, const std::vector<ReportOp>& ops, double dpi, const TReportStream& stream,
          const TExportOptions& options) {
  // Nothing of the card's objects reaches past its edges.
  painter.setClipRect(QRectF(0, 0, options.width * dpi, options.height * dpi));
  TReportExecutor executor(painter, dpi, dpi, stream.SourceXDpi(), stream.SourceYDpi());
  for (const ReportOp& op : ops) executor.Paint(op);
}

QString Png(TKvBasePanel& panel, const TExportOptions& options, QByteArray& bytes) {
  const double dpi = options.dpi;
  const QSize size(static_cast<int>(std::lround(options.width * dpi)),
                   static_cast<int>(std::lround(options.height * dpi)));
  TReportStream stream;
  const std::vector<ReportOp> ops = RecordCard(panel, options, dpi, stream);
  QImage image(size, QImage::Format_ARGB32_Premultiplied);
  if (image.isNull()) return QStringLiteral("The picture is too large to make at %1 dots per inch.").arg(dpi);
  image.setDotsPerMeterX(static_cast<int>(std::lround(dpi / 0.0254)));
  image.setDotsPerMeterY(static_cast<int>(std::lround(dpi / 0.0254)));
  image.fill(options.transparent ? Qt::transparent : Qt::white);
  {
    QPainter painter(&image);
    Play(painter, ops, dpi, stream, options);
  }
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  if (!image.save(&buffer, "PNG")) return QStringLiteral("The picture could not be encoded as PNG.");
  return {};
}

QString Pdf(TKvBasePanel& panel, const TExportOptions& options, QByteArray& bytes) {
  TReportStream stream;
  const std::vector<ReportOp> ops = RecordCard(panel, options, kVectorDpi, stream);
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  QPdfWriter writer(&buffer);
  writer.setCreator(QStringLiteral("Orvanel"));
  writer.setTitle(QFileInfo(options.fileName).completeBaseName());
  writer.setResolution(static_cast<int>(kVectorDpi));
  writer.setPageSize(
      QPageSize(QSizeF(options.width, options.height), QPageSize::Inch, QString(), QPageSize::ExactMatch));
  writer.setPageMargins(QMarginsF(0, 0, 0, 0));
  QPainter painter;
  if (!painter.begin(&writer)) return QStringLiteral("The PDF document could not be started.");
  Play(painter, ops, kVectorDpi, stream, options);
  if (!painter.end()) return QStringLiteral("The PDF document could not be finished.");
  return {};
}

QString Svg(TKvBasePanel& panel, const TExportOptions& options, QByteArray& bytes) {
  TReportStream stream;
  // Recorded and played at the fine resolution, as the PDF is: the document's
  // units are those dots, its size the card's in points.
  const std::vector<ReportOp> ops = RecordCard(panel, options, kVectorDpi, stream);
  TSvgDevice svg(QSizeF(options.width, options.height), kVectorDpi);
  svg.SetTitle(QFileInfo(options.fileName).completeBaseName());
  svg.SetDescription(QStringLiteral("A business card made with Orvanel"));
  QPainter painter;
  if (!painter.begin(&svg)) return QStringLiteral("The SVG document could not be started.");
  Play(painter, ops, kVectorDpi, stream, options);
  painter.end();
  bytes = svg.Document();
  return {};
}

}  // namespace

std::optional<TExportFormat> FormatFor(const QString& fileName) {
  const QString suffix = QFileInfo(fileName).suffix().toLower();
  if (suffix == QLatin1String("pdf")) return TExportFormat::Pdf;
  if (suffix == QLatin1String("png")) return TExportFormat::Png;
  if (suffix == QLatin1String("svg")) return TExportFormat::Svg;
  return std::nullopt;
}

QString Export(TKvBasePanel& panel, const TExportOptions& options) {
  const std::optional<TExportFormat> format = FormatFor(options.fileName);
  if (!format)
    return QStringLiteral("Cannot export to %1: the name must end in .pdf, .png or .svg.").arg(options.fileName);
  if (!(options.width > 0 && options.height > 0 && options.width <= 48 && options.height <= 48))
    return QStringLiteral("The card's size cannot be exported.");
  if (*format == TExportFormat::Png && (options.dpi < kMinDpi || options.dpi > kMaxDpi))
    return QStringLiteral("The resolution must lie between %1 and %2 dots per inch.").arg(kMinDpi).arg(kMaxDpi);

  // Objects print from their 100 % positions.
  const float zoom = panel.ScaleFactor();
  if (zoom != 1.0f) panel.SetScaleFactor(1.0f);
  QByteArray bytes;
  QString error;
  switch (*format) {
    case TExportFormat::Pdf: error = Pdf(panel, options, bytes); break;
    case TExportFormat::Png: error = Png(panel, options, bytes); break;
    case TExportFormat::Svg: error = Svg(panel, options, bytes); break;
  }
  if (zoom != 1.0f) panel.SetScaleFactor(zoom);
  if (!error.isEmpty()) return error;
  const TFilerResult written = WriteFileSafely(options.fileName, bytes);
  return written.ok ? QString() : written.message;
}

}  // namespace card_export
