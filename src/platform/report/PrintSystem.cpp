// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/report/PrintSystem.h"

#include <QPrinter>
#include <QPrinterInfo>

TPrintSystem::~TPrintSystem() = default;

bool TPrintSystem::SelectQueue(QPrinter& printer, const QString& queue) {
  if (queue.isEmpty() || QPrinterInfo::printerInfo(queue).isNull()) return false;
  printer.setOutputFileName(QString());
  printer.setOutputFormat(QPrinter::NativeFormat);
  printer.setPrinterName(queue);
  return printer.outputFormat() == QPrinter::NativeFormat && printer.printerName() == queue;
}

QString TPrintSystem::QueueOf(const QPrinter& printer) const {
  return printer.outputFormat() == QPrinter::NativeFormat ? printer.printerName() : QString();
}

QList<QPrinter::DuplexMode> TPrintSystem::DuplexModes(const QString& queue) const {
  if (queue.isEmpty()) return {};
  return QPrinterInfo::printerInfo(queue).supportedDuplexModes();
}

TQueueState TPrintSystem::QueueState(const QString&) { return {}; }

bool TPrintSystem::TakesPdfFiles() const { return false; }

void TPrintSystem::PrepareJob(const QString&) {}

void TPrintSystem::SubmitPdf(const TPdfJob&) {}

TJobResult TPrintSystem::LastJobResult(const std::function<void()>&) { return {}; }

std::vector<std::pair<QByteArray, QByteArray>> JobOptions(const TPdfJob& job) {
  std::vector<std::pair<QByteArray, QByteArray>> options;
  options.emplace_back("document-format", "application/pdf");
  if (!job.media.isEmpty()) options.emplace_back("media", job.media.toUtf8());
  if (job.copies > 1) {
    options.emplace_back("copies", QByteArray::number(job.copies));
    if (job.collate) options.emplace_back("Collate", "True");
  }
  options.emplace_back("sides", job.sides.isEmpty() ? QByteArray("one-sided") : job.sides.toUtf8());
  if (job.landscape) options.emplace_back("landscape", QByteArray());
  for (qsizetype i = 0; i + 1 < job.printerOptions.size(); i += 2)
    options.emplace_back(job.printerOptions[i].toUtf8(), job.printerOptions[i + 1].toUtf8());
  return options;
}

QString SentNotAnsweredMessage(const QString& printer, const QString& reason) {
  QString text = QStringLiteral("Sent to %1; the printer has not answered yet").arg(printer);
  if (!reason.isEmpty()) text += QStringLiteral(" (%1)").arg(reason);
  return text;
}

#ifndef ORVANEL_HAVE_CUPS
std::unique_ptr<TPrintSystem> MakePrintSystem() { return std::make_unique<TPrintSystem>(); }
#endif
