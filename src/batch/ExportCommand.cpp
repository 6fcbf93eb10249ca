// SPDX-License-Identifier: GPL-3.0-or-later
// orvanel-batch export CARD.orv OUT.(pdf|png|svg) [--dpi D] [--transparent]:
// one card at its own size, as it prints; or, with --bleed, --crop-marks,
// --pdfx or --back, the print-shop PDF, what may print badly said as warnings.
#include "batch/BatchCommands.h"

#include "core/Kvbcpanel.h"
#include "print/BatchExport.h"
#include "print/BatchPrint.h"

namespace batch {

int ExportCommand(const QStringList& args) {
  if (args.size() < 4) return Usage();
  const QString& path = args[2];
  const auto card = OpenCard(path);
  if (!card) return kCannotRead;
  FillCodesFromPersonalInfo(*card);
  WarnOfCodesThatMayNotScan(*card);
  QString error;
  QStringList warnings;
  const int status =
      BatchExport(*card->panel, path, args.mid(3), ProgramPreferencesFile(CallersHome()), error, warnings);
  for (const QString& warning : warnings) Err(QStringLiteral("warning: ") + warning);
  if (status != 0) Err(error);
  return status;
}

}  // namespace batch
