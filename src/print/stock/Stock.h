// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A card stock: a maker's sheet of cards (or labels) with its part number,
// the other part numbers the same sheet is sold under, and the sheet layout
// that prints on it. The stock library lists the program's own table, the
// template files of gLabels where they are installed and the layouts the
// user saved under a name, and finds stocks by what the user types.

#include "print/SheetLayout.h"

#include <QString>
#include <QStringList>
#include <unordered_map>
#include <vector>

enum class TStockSource { BuiltIn, Glabels, User };

struct TStock {
  QString brand;
  QString part;
  QStringList aliases;  // other part numbers of the same sheet
  QString description;
  TSheetLayout layout;  // card size, counts, margins, pitches and paper
  bool businessCard = true;
  TStockSource source = TStockSource::BuiltIn;
  QString origin;  // the file the stock was read from, or where its figures were checked

  // "Avery 5371".
  QString Name() const;
  // "3.5 x 2 in" for stocks on inch paper, "85 x 54 mm" otherwise.
  QString SizeText() const;
  // The paper's short name: "Letter", "A4", ..., "Custom".
  QString PaperName() const;
  int CardsPerSheet() const { return layout.Across * layout.Down; }
  // One line of the stock list: brand, part, card size, cards per sheet, paper.
  QString ListLine() const;
};

// The program's own table of business-card stocks.
std::vector<TStock> BuiltInStocks();

// What a search looks for: every word of text somewhere in brand, part,
// aliases, description or size; a paper code (0: any) and a number of cards
// per sheet (0: any); labels and other cards only when asked.
struct TStockFilter {
  QString text;
  int papersize = 0;
  int cardsPerSheet = 0;
  bool allStocks = false;
};

class TStockLibrary {
 public:
  // Adds stocks; a stock whose name or aliases are already listed adds its
  // other part numbers to the one listed first rather than a second entry.
  void Add(std::vector<TStock> stocks);
  const std::vector<TStock>& Stocks() const { return stocks_; }

  // Indices of the stocks that match, business cards first, then by name.
  std::vector<int> Search(const TStockFilter& filter) const;
  // The stock a name stands for ("Avery 8371", brand and part or alias, in
  // any case and spacing), nullptr for none.
  const TStock* Find(const QString& name) const;
  // Up to count names that come closest to a name that was not found.
  QStringList Closest(const QString& name, int count = 3) const;

 private:
  std::vector<TStock> stocks_;
  // Folded brand and part number (or alias) to the stock listed under it.
  std::unordered_map<QString, std::size_t> index_;
};

// Folded for comparison: lower case, without spaces, hyphens or dots.
QString FoldStockName(const QString& name);
