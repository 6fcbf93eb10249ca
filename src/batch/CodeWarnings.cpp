// SPDX-License-Identifier: GPL-3.0-or-later
// The card's barcodes in a batch run: filled from the personal information
// of the program folder, as the program fills them, and their scan warnings.
#include "batch/BatchCommands.h"

#include "codes/Kvbarcode.h"
#include "core/Kvbcpanel.h"
#include "platform/base/IniFile.h"
#include "print/BatchPrint.h"
#include "print/PrintPreferences.h"

namespace batch {

void FillCodesFromPersonalInfo(TBatchCard& card) {
  card.panel->PersonalInfo() = ReadPersonalInfo(TIniFile(ProgramPreferencesFile(CallersHome())));
}

void WarnOfCodesThatMayNotScan(const TBatchCard& card) {
  const TFilerResult& read = card.read;
  for (std::size_t i = 0; i < read.objects.size(); ++i)
    if (const auto* code = dynamic_cast<const TKvBarcode*>(read.objects[i]))
      for (const QString& warning : code->ScanWarnings())
        Err(QStringLiteral("warning: %1: %2").arg(read.storedNames[i], warning));
}

}  // namespace batch
