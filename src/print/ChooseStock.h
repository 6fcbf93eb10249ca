// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The "Choose Stock" dialog of the layout dialog: the stock library searched
// as the user types (brand, part number and the other part numbers of the
// same sheet, description, size), filtered by paper and cards per sheet,
// with the chosen stock's sheet drawn to scale. Labels and other cards are
// listed behind "show all card and label stocks". Ok hands back the stock.

#include "platform/widgets/DialogBar.h"
#include "print/stock/StockLibrary.h"

#include <QWidget>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTreeWidget;

// The sheet of a layout drawn to scale: the paper and every card position.
class TStockSheetPicture : public QWidget {
 public:
  explicit TStockSheetPicture(QWidget* parent = nullptr);
  // Nothing is drawn but the frame while there is no layout.
  void SetLayout(const TSheetLayout* layout);
  // Where the picture draws a rectangle of the sheet given in inches.
  QRectF PictureRect(QRectF inches) const;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  bool hasLayout_ = false;
  TSheetLayout layout_;
};

class TChooseStock : public TModalDialog {
 public:
  static constexpr int kHelpContext = 3101;

  // preferencesFile keeps the folder of templates the user names; empty: not kept.
  TChooseStock(TLoadedStocks stocks, QString preferencesFile, QWidget* parent = nullptr);

  // The stock chosen, nullptr for none.
  const TStock* Selected() const;
  // The stocks listed, in their order.
  const std::vector<int>& Listed() const { return listed_; }
  const TStockLibrary& Library() const { return stocks_.library; }
  // Lists the stocks that match the search and the filters again.
  void Refresh();
  // Reads the templates of the folder typed in TemplateFolder besides the others.
  void TemplateFolderChange();

  void accept() override;

  QLineEdit* Search;
  QComboBox* PaperFilter;
  QComboBox* CardsFilter;
  QCheckBox* ShowAll;
  QTreeWidget* StockList;
  TStockSheetPicture* SheetPicture;
  QLabel* Summary;
  QLineEdit* TemplateFolder;
  QPushButton* ReadFolder;

 protected:
  // The arrow and page keys typed in the search field move through the list.
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void ShowSelected();
  void FillCardsFilter();
  void ShowSummary();

  TLoadedStocks stocks_;
  QString preferencesFile_;
  std::vector<int> listed_;
};

// Runs the dialog; true with the stock's layout in layout when it closed with Ok.
bool ChooseStock(TSheetLayout& layout, const QString& preferencesFile, QWidget* parent = nullptr);
