// SPDX-License-Identifier: GPL-3.0-or-later
// orvanel-batch stocks [TEXT] [--all] [--templates FOLDER]: the card stocks
// that match, one a line, and what the template files offered and skipped.
#include "batch/BatchCommands.h"

#include "print/BatchPrint.h"
#include "print/BatchStocks.h"

#include <QTextStream>

namespace batch {

int StocksCommand(const QStringList& args) {
  QTextStream out(stdout);
  QString summary;
  if (BatchStocks(args.mid(2), ProgramPreferencesFile(CallersHome()), out, summary) != 0) return Usage();
  out.flush();
  Err(summary);
  return kDone;
}

}  // namespace batch
