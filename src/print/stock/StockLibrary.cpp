// SPDX-License-Identifier: GPL-3.0-or-later
#include "print/stock/StockLibrary.h"

#include "platform/base/IniFile.h"
#include "platform/base/ProgramDir.h"
#include "platform/base/SafeWrite.h"

#include <QDir>
#include <QFileInfo>

namespace {
const QString kStocks = QStringLiteral("Stocks");
const QString kFolderKey = QStringLiteral("TemplateFolder");

void Merge(TTemplateReadResult& into, TTemplateReadResult&& from) {
  for (TStock& s : from.stocks) into.stocks.push_back(std::move(s));
  into.offered += from.offered;
  into.skipped += from.skipped;
  into.errors << from.errors;
  into.files += from.files;
}
}  // namespace

QString StockTemplateFolder(const TIniFile& ini) { return ini.ReadString(kStocks, kFolderKey, QString()); }

void SetStockTemplateFolder(const TIniFile& ini, const QString& folder) {
  ini.WriteString(kStocks, kFolderKey, folder);
}

TLoadedStocks LoadStocks(const QString& installedFolder, const QString& userFolder, const QString& userStocksFile) {
  TLoadedStocks loaded;
  // The user's own first, then the program's table, then the templates: a
  // sheet found twice stays listed as first found, with every part number.
  if (!userStocksFile.isEmpty() && QFileInfo::exists(userStocksFile)) {
    TTemplateReadResult user = ReadTemplateFile(userStocksFile, TStockSource::User);
    loaded.templates.errors << user.errors;
    loaded.library.Add(std::move(user.stocks));
  }
  loaded.library.Add(BuiltInStocks());
  if (!installedFolder.isEmpty() && QFileInfo(installedFolder).isDir())
    Merge(loaded.templates, ReadTemplateFolder(installedFolder));
  if (!userFolder.isEmpty() && QFileInfo(userFolder).isDir() &&
      QDir(userFolder).canonicalPath() != QDir(installedFolder).canonicalPath())
    Merge(loaded.templates, ReadTemplateFolder(userFolder));
  loaded.library.Add(std::move(loaded.templates.stocks));
  loaded.templates.stocks.clear();
  return loaded;
}

TLoadedStocks LoadProgramStocks(const QString& preferencesFile) {
  if (preferencesFile.isEmpty()) return LoadStocks(InstalledTemplateFolder(), QString(), UserStocksFile());
  // The user's stocks sit beside the preferences, in the program folder.
  const QString stocksFile =
      ResolveCaseInsensitive(QFileInfo(preferencesFile).absolutePath(), QStringLiteral("stocks.xml"));
  return LoadStocks(InstalledTemplateFolder(), StockTemplateFolder(TIniFile(preferencesFile)), stocksFile);
}

QString UserStocksFile() { return ProgramPath(QStringLiteral("stocks.xml")); }

QString UserStockBrand() { return QStringLiteral("My stock"); }

bool SaveUserStock(const QString& file, const QString& name, const TSheetLayout& layout, QString& error) {
  std::vector<TStock> stocks;
  if (QFileInfo::exists(file)) {
    TTemplateReadResult read = ReadTemplateFile(file, TStockSource::User);
    if (!read.errors.isEmpty()) {
      // Never write over a file that could not be read whole: its stocks would be lost.
      error = read.errors.join(QLatin1Char('\n'));
      return false;
    }
    stocks = std::move(read.stocks);
  }
  TStock s;
  s.brand = UserStockBrand();
  s.part = name.simplified();
  s.description = QStringLiteral("Saved layout");
  s.layout = layout;
  s.source = TStockSource::User;
  std::erase_if(stocks, [&](const TStock& o) { return FoldStockName(o.part) == FoldStockName(s.part); });
  stocks.push_back(std::move(s));
  return WriteFileAtomically(file, WriteTemplates(stocks), error);
}
