// SPDX-License-Identifier: GPL-3.0-or-later
// orvanel-batch print CARD.orv OUT.pdf [...] and print CARD.orv --printer
// NAME [...]: sheets of cards as the Print command makes them, into a PDF
// file or through a printer queue.
#include "batch/BatchCommands.h"

#include "core/Kvbcpanel.h"
#include "platform/report/ReportPrinter.h"
#include "print/BatchPrint.h"

namespace batch {
namespace {

// Through a real printer queue. Exit status 0 when the queue took the job
// (with a warning when it holds it, paused), 3 when it did not, with the
// reason on standard error.
int PrintToPrinter(TKvBasePanel& panel, const QString& card, const TBatchPrintOptions& options) {
  TReportPrinter printer;
  QString error, warning;
  const int status =
      BatchPrintToPrinter(panel, card, options, ProgramPreferencesFile(CallersHome()), printer, error, warning);
  if (!warning.isEmpty()) Err(QStringLiteral("warning: ") + warning);
  if (status != 0) Err(error);
  return status;
}

}  // namespace

int PrintCommand(const QStringList& args) {
  TBatchPrintOptions options;
  if (!ParseBatchPrintOptions(args.mid(3), options)) return Usage();
  const QString& path = args[2];
  const auto card = OpenCard(path);
  if (!card) return kCannotRead;
  FillCodesFromPersonalInfo(*card);
  WarnOfCodesThatMayNotScan(*card);
  if (!options.printer.isEmpty()) return PrintToPrinter(*card->panel, path, options);
  QString error;
  const int status = BatchPrint(*card->panel, path, options, ProgramPreferencesFile(CallersHome()), error);
  if (!error.isEmpty()) Err(error);
  return status;
}

}  // namespace batch
