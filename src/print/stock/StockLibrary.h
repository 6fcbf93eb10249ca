// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Where the stock library's stocks come from: the program's own table, the
// gLabels templates installed on this machine and in a folder the user
// named, and the user's own stocks in "stocks.xml" of the program folder.

#include "print/stock/GlabelsTemplates.h"
#include "print/stock/Stock.h"

class TIniFile;

struct TLoadedStocks {
  TStockLibrary library;
  TTemplateReadResult templates;  // what the template files offered and skipped, and their faults
};

// The folder of templates the user named (section "Stocks", key "TemplateFolder"), empty for none.
QString StockTemplateFolder(const TIniFile& ini);
void SetStockTemplateFolder(const TIniFile& ini, const QString& folder);

// installedFolder is where installed templates are looked for (InstalledTemplateFolder(), or empty for none).
TLoadedStocks LoadStocks(const QString& installedFolder, const QString& userFolder, const QString& userStocksFile);
// The same with the program's places: the installed folder, the folder of
// the preferences file and "stocks.xml" in the program folder.
TLoadedStocks LoadProgramStocks(const QString& preferencesFile);

// The program folder's file of the user's stocks.
QString UserStocksFile();
// Brand of the stocks the user saves.
QString UserStockBrand();
// Adds (or, under a name already saved, replaces) a stock of the user's
// layout; false with the reason when the file cannot be written.
bool SaveUserStock(const QString& file, const QString& name, const TSheetLayout& layout, QString& error);
