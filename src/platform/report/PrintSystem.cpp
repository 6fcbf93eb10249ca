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

TJobResult TPrintSystem::LastJobResult() { return {}; }

#ifndef ORVANEL_HAVE_CUPS
std::unique_ptr<TPrintSystem> MakePrintSystem() { return std::make_unique<TPrintSystem>(); }
#endif
