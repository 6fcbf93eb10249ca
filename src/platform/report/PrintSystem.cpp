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

TQueueState TPrintSystem::QueueState(const QString&) { return {}; }

void TPrintSystem::PrepareJob(const QString&) {}

TJobResult TPrintSystem::LastJobResult(const std::function<void()>&) { return {}; }

QString SentNotAnsweredMessage(const QString& printer, const QString& reason) {
  QString text = QStringLiteral("Sent to %1; the printer has not answered yet").arg(printer);
  if (!reason.isEmpty()) text += QStringLiteral(" (%1)").arg(reason);
  return text;
}

#ifndef ORVANEL_HAVE_CUPS
std::unique_ptr<TPrintSystem> MakePrintSystem() { return std::make_unique<TPrintSystem>(); }
#endif
