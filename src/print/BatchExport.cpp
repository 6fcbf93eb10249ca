// SPDX-License-Identifier: GPL-3.0-or-later
#include "print/BatchExport.h"

#include "core/Companion.h"
#include "platform/base/IniFile.h"
#include "print/CardExport.h"
#include "print/PrintPreferences.h"

#include <QDir>
#include <QFileInfo>

int BatchExport(TKvBasePanel& panel, const QString& cardFile, const QStringList& args, const QString& preferencesFile,
                QString& error) {
  const QString usage =
      QStringLiteral("usage: orvanel-batch export CARD.orv OUT.(pdf|png|svg) [--dpi D] [--transparent]");
  if (args.isEmpty() || args[0].startsWith(QLatin1String("--"))) {
    error = usage;
    return 1;
  }
  TExportOptions options;
  options.fileName = args[0];
  for (qsizetype i = 1; i < args.size(); ++i) {
    bool ok = true;
    if (args[i] == QLatin1String("--transparent"))
      options.transparent = true;
    else if (args[i] == QLatin1String("--dpi") && i + 1 < args.size())
      options.dpi = args[++i].toInt(&ok);
    else
      ok = false;
    if (!ok) {
      error = usage;
      return 1;
    }
  }
  if (!card_export::FormatFor(options.fileName)) {
    error = usage;
    return 1;
  }
  const TSheetLayout layout = ReadSheetLayout(TIniFile(preferencesFile));
  options.width = static_cast<double>(layout.Width);
  options.height = static_cast<double>(layout.Height);
  // The companion file may name the picture relative to the card's folder.
  QString background = ReadCompanionFile(cardFile);
  if (!background.isEmpty() && QFileInfo(background).isRelative())
    background = QFileInfo(cardFile).absoluteDir().filePath(background);
  options.backgroundFile = background;
  error = card_export::Export(panel, options);
  return error.isEmpty() ? 0 : 1;
}
