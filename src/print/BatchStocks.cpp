// SPDX-License-Identifier: GPL-3.0-or-later
#include "print/BatchStocks.h"

#include "print/stock/StockLibrary.h"

#include <QTextStream>

int BatchStocks(const QStringList& args, const QString& preferencesFile, QTextStream& out, QString& summary) {
  TStockFilter filter;
  QString folder;
  QStringList words;
  for (qsizetype i = 0; i < args.size(); ++i) {
    if (args[i] == QLatin1String("--all")) {
      filter.allStocks = true;
    } else if (args[i] == QLatin1String("--templates") && i + 1 < args.size()) {
      folder = args[++i];
    } else if (args[i].startsWith(QLatin1String("--"))) {
      return 1;
    } else {
      words << args[i];
    }
  }
  filter.text = words.join(QLatin1Char(' '));
  TLoadedStocks loaded = LoadProgramStocks(preferencesFile);
  if (!folder.isEmpty()) {
    TTemplateReadResult more = ReadTemplateFolder(folder);
    loaded.templates.offered += more.offered;
    loaded.templates.skipped += more.skipped;
    loaded.templates.errors << more.errors;
    loaded.templates.files += more.files;
    loaded.library.Add(std::move(more.stocks));
  }
  for (const int i : loaded.library.Search(filter))
    out << loaded.library.Stocks()[static_cast<std::size_t>(i)].ListLine() << '\n';
  summary = QStringLiteral("%1 template files: %2 templates offered, %3 skipped")
                .arg(loaded.templates.files)
                .arg(loaded.templates.offered)
                .arg(loaded.templates.skipped);
  for (const QString& e : loaded.templates.errors) summary += QLatin1Char('\n') + e;
  return 0;
}
