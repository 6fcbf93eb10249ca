// SPDX-License-Identifier: GPL-3.0-or-later
// The "Choose Stock" dialog and how the layout dialog uses it: search as you
// type, the filters, the sheet drawn to scale, the stock taken over and
// named until a value changes, a layout saved as a stock, and the paper
// sizes and units of the layout dialog.

#include "TestSupport.h"
#include "platform/base/IniFile.h"
#include "platform/graphics/Report.h"
#include "print/ChooseStock.h"
#include "print/Editlo.h"
#include "print/NumberEdit.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTreeWidget>

namespace {

// The program's own table only, so that what is listed does not depend on the machine.
TLoadedStocks OwnTable() { return LoadStocks(QString(), QString(), QString()); }

QStringList Listed(const TChooseStock& dialog) {
  QStringList names;
  for (int i = 0; i < dialog.StockList->topLevelItemCount(); ++i)
    names << dialog.StockList->topLevelItem(i)->text(0) + QLatin1Char(' ') + dialog.StockList->topLevelItem(i)->text(1);
  return names;
}

TEST(ChooseStockTest, ListsWhatMatchesAsTheUserTypesAndFilters) {
  testing_support::ScopedUI ui;
  TChooseStock dialog(OwnTable(), QString());
  const int all = dialog.StockList->topLevelItemCount();
  EXPECT_GT(all, 10);
  dialog.Search->setText(QStringLiteral("8371"));
  EXPECT_EQ(Listed(dialog), QStringList{QStringLiteral("Avery 5371")});
  ASSERT_NE(dialog.Selected(), nullptr);
  EXPECT_EQ(dialog.Selected()->Name(), QStringLiteral("Avery 5371"));
  dialog.Search->clear();
  EXPECT_EQ(dialog.StockList->topLevelItemCount(), all);
  dialog.PaperFilter->setCurrentIndex(dialog.PaperFilter->findText(QStringLiteral("Letter")));
  ASSERT_GT(dialog.StockList->topLevelItemCount(), 0);
  for (int i = 0; i < dialog.StockList->topLevelItemCount(); ++i)
    EXPECT_EQ(dialog.StockList->topLevelItem(i)->text(4), QStringLiteral("Letter"));
  dialog.PaperFilter->setCurrentIndex(0);
  dialog.CardsFilter->setCurrentIndex(dialog.CardsFilter->findText(QStringLiteral("8")));
  ASSERT_GT(dialog.StockList->topLevelItemCount(), 0);
  for (int i = 0; i < dialog.StockList->topLevelItemCount(); ++i)
    EXPECT_EQ(dialog.StockList->topLevelItem(i)->text(3), QStringLiteral("8"));
  dialog.Search->setText(QStringLiteral("nothing of the kind"));
  EXPECT_EQ(dialog.Selected(), nullptr);
  dialog.accept();
  EXPECT_EQ(ui->informations, QStringList{QStringLiteral("Choose a stock from the list")});
  EXPECT_EQ(dialog.result(), 0);
}

TEST(ChooseStockTest, TheArrowKeysOfTheSearchFieldMoveThroughTheList) {
  testing_support::ScopedUI ui;
  TChooseStock dialog(OwnTable(), QString());
  dialog.Search->setText(QStringLiteral("sigel"));
  ASSERT_GE(dialog.StockList->topLevelItemCount(), 3);
  const QString first = dialog.Selected()->Name();
  QKeyEvent down(QEvent::KeyPress, Qt::Key_Down, Qt::NoModifier);
  QCoreApplication::sendEvent(dialog.Search, &down);
  EXPECT_EQ(dialog.Selected()->Name(), Listed(dialog)[1]);
  EXPECT_NE(dialog.Selected()->Name(), first);
  QKeyEvent up(QEvent::KeyPress, Qt::Key_Up, Qt::NoModifier);
  QCoreApplication::sendEvent(dialog.Search, &up);
  EXPECT_EQ(dialog.Selected()->Name(), first);
  EXPECT_EQ(dialog.Search->text(), QStringLiteral("sigel"));
}

TEST(ChooseStockTest, LabelStocksAreListedOnlyWhenAskedFor) {
  testing_support::ScopedUI ui;
  TLoadedStocks stocks = OwnTable();
  TStock labels;
  labels.brand = QStringLiteral("Acme");
  labels.part = QStringLiteral("L1");
  labels.businessCard = false;
  labels.layout.Down = 7;
  stocks.library.Add({labels});
  TChooseStock dialog(std::move(stocks), QString());
  dialog.Search->setText(QStringLiteral("acme"));
  EXPECT_TRUE(Listed(dialog).isEmpty());
  EXPECT_EQ(dialog.CardsFilter->findText(QStringLiteral("14")), -1);
  dialog.ShowAll->setChecked(true);
  EXPECT_EQ(Listed(dialog), QStringList{QStringLiteral("Acme L1")});
  EXPECT_NE(dialog.CardsFilter->findText(QStringLiteral("14")), -1);
}

TEST(ChooseStockTest, AFolderOfTemplatesTheUserNamesIsReadAndKept) {
  testing_support::ScopedUI ui;
  QTemporaryDir dir;
  const QString ini = dir.filePath(QStringLiteral("ORV.INI"));
  const QString folder = dir.filePath(QStringLiteral("mine"));
  testing_support::WriteText(
      folder + QStringLiteral("/shop-templates.xml"),
      "<Glabels-templates><Template brand=\"Shop\" part=\"7\" size=\"A4\" _description=\"Business cards\">"
      "<Label-rectangle width=\"85mm\" height=\"55mm\"><Layout nx=\"2\" ny=\"5\" x0=\"15mm\" y0=\"10mm\" "
      "dx=\"95mm\" dy=\"55mm\"/></Label-rectangle></Template></Glabels-templates>");
  TChooseStock dialog(OwnTable(), ini);
  dialog.TemplateFolder->setText(dir.filePath(QStringLiteral("nothing here")));
  dialog.ReadFolder->click();
  ASSERT_EQ(ui->informations.size(), 1);
  EXPECT_TRUE(ui->informations[0].startsWith(QStringLiteral("There are no gLabels template files")));
  EXPECT_EQ(StockTemplateFolder(TIniFile(ini)), QString());
  dialog.TemplateFolder->setText(folder);
  dialog.ReadFolder->click();
  dialog.Search->setText(QStringLiteral("shop"));
  EXPECT_EQ(Listed(dialog), QStringList{QStringLiteral("Shop 7")});
  EXPECT_TRUE(dialog.Summary->text().contains(QStringLiteral("offer 1 and skip 0")))
      << dialog.Summary->text().toStdString();
  EXPECT_EQ(StockTemplateFolder(TIniFile(ini)), folder);
  // The next dialog shows the folder, and the program's stocks read it.
  TChooseStock again(LoadProgramStocks(ini), ini);
  EXPECT_EQ(again.TemplateFolder->text(), folder);
  again.Search->setText(QStringLiteral("shop 7"));
  EXPECT_EQ(Listed(again), QStringList{QStringLiteral("Shop 7")});
}

TEST(ChooseStockTest, TheSheetIsDrawnToScaleWithEveryCard) {
  testing_support::ScopedUI ui;
  TChooseStock dialog(OwnTable(), QString());
  dialog.Search->setText(QStringLiteral("5371"));
  const QRectF sheet = dialog.SheetPicture->PictureRect(QRectF(0, 0, 8.5, 11));
  const QRectF card = dialog.SheetPicture->PictureRect(QRectF(0.75, 0.5, 3.5, 2));
  EXPECT_NEAR(sheet.width() / sheet.height(), 8.5 / 11, 1e-9);
  EXPECT_NEAR(card.width() / sheet.width(), 3.5 / 8.5, 1e-9);
  EXPECT_NEAR((card.left() - sheet.left()) / sheet.width(), 0.75 / 8.5, 1e-9);
  EXPECT_LE(sheet.bottom(), dialog.SheetPicture->height());
  const QImage drawn = dialog.SheetPicture->grab().toImage();
  // Inside a card: the card's fill; between the sheet's edge and the first card: the paper's white.
  EXPECT_EQ(drawn.pixelColor(card.center().toPoint()), QColor(200, 215, 255));
  EXPECT_EQ(drawn.pixelColor(QPointF(sheet.left() + 2, sheet.top() + 2).toPoint()), QColor(Qt::white));
}

class StockLayoutDialogTest : public ::testing::Test {
 protected:
  void Open(const TSheetLayout& layout, bool mm = false) {
    dialog = std::make_unique<TEditCardLayout>();
    dialog->PreferencesFile = dir.filePath(QStringLiteral("ORV.INI"));
    if (mm) dialog->MMButton->setChecked(true);
    dialog->Fields() = layout;
    dialog->FormActivate();
  }
  // The next Choose Stock dialog picks the first stock that matches text.
  void ChooseNext(const QString& text) {
    ui->onModal = [text](QDialog& d) {
      auto* choose = dynamic_cast<TChooseStock*>(&d);
      if (!choose) return kModalCancel;
      choose->Search->setText(text);
      return choose->Selected() ? kModalOk : kModalCancel;
    };
  }

  QTemporaryDir dir;
  testing_support::ScopedUI ui;
  std::unique_ptr<TEditCardLayout> dialog;
};

TEST_F(StockLayoutDialogTest, AChosenStockFillsTheFieldsAndIsNamedUntilAValueChanges) {
  Open(TSheetLayout());
  ChooseNext(QStringLiteral("sigel lp 800"));
  dialog->ChooseStockClick();
  EXPECT_EQ(dialog->PredefinedLayouts->currentText(), QStringLiteral("Stock: Sigel LP 800"));
  EXPECT_EQ(dialog->eCardwidth->text(), QStringLiteral("3.346"));
  EXPECT_EQ(dialog->eTopMargin->text(), QStringLiteral("0.394"));
  EXPECT_EQ(dialog->PaperSize->currentText(), QStringLiteral("A4 (210 x 297mm)"));
  dialog->OkButtonClick();
  ASSERT_EQ(dialog->result(), kModalOk);
  EXPECT_EQ(dialog->Fields().StockName, QStringLiteral("Sigel LP 800"));
  EXPECT_EQ(dialog->Fields().PredefLayout, -1);
  EXPECT_EQ(dialog->Fields().Papersize, kPaperA4);

  // Opened again, the layout names its stock; a changed value makes it a custom one.
  TSheetLayout kept = dialog->Fields();
  Open(kept);
  EXPECT_EQ(dialog->PredefinedLayouts->currentText(), QStringLiteral("Stock: Sigel LP 800"));
  dialog->eCardwidth->setText(QStringLiteral("3.3"));
  EXPECT_EQ(dialog->PredefinedLayouts->currentIndex(), -1);
  EXPECT_EQ(dialog->PredefinedLayouts->placeholderText(), QStringLiteral("Custom"));
  dialog->eCardwidth->setText(QStringLiteral("3.346"));
  EXPECT_EQ(dialog->PredefinedLayouts->currentText(), QStringLiteral("Stock: Sigel LP 800"));
  dialog->eCardwidth->setText(QStringLiteral("3.3"));
  dialog->OkButtonClick();
  EXPECT_EQ(dialog->Fields().StockName, QString());
}

TEST_F(StockLayoutDialogTest, AStockMatchingAPredefinedLayoutIsTakenInMillimetresToo) {
  Open(TSheetLayout(), true);
  ChooseNext(QStringLiteral("8371"));
  dialog->ChooseStockClick();
  EXPECT_EQ(dialog->eCardwidth->text(), QStringLiteral("88.9"));
  EXPECT_EQ(dialog->eCardHeight->text(), QStringLiteral("50.8"));
  EXPECT_EQ(dialog->findChild<QLabel*>(QStringLiteral("eCardwidthUnit"))->text(), QStringLiteral("mm"));
  dialog->OkButtonClick();
  EXPECT_FLOAT_EQ(dialog->Fields().Width, 3.5f);
  EXPECT_EQ(dialog->Fields().StockName, QStringLiteral("Avery 5371"));
}

TEST_F(StockLayoutDialogTest, CancellingTheStockDialogChangesNothing) {
  TSheetLayout start;
  start.Width = 3.25f;
  start.HPitch = 3.25f;
  Open(start);
  ui->onModal = [](QDialog&) { return kModalCancel; };
  dialog->ChooseStockClick();
  EXPECT_EQ(dialog->eCardwidth->text(), QStringLiteral("3.25"));
  EXPECT_EQ(dialog->PredefinedLayouts->count(), 14);
}

TEST_F(StockLayoutDialogTest, SaveAsStockKeepsTheShownValuesBesideThePreferences) {
  Open(TSheetLayout());
  dialog->eCardwidth->setText(QStringLiteral("3.25"));
  ui->onModal = [](QDialog& d) {
    auto* ask = dynamic_cast<TStockNameDialog*>(&d);
    if (!ask) return kModalCancel;
    ask->Name->setText(QStringLiteral("Shop cards"));
    return kModalOk;
  };
  dialog->SaveStockClick();
  EXPECT_TRUE(ui->errors.isEmpty()) << ui->errors.join('\n').toStdString();
  EXPECT_EQ(dialog->PredefinedLayouts->currentText(), QStringLiteral("Stock: My stock Shop cards"));
  const TLoadedStocks loaded = LoadStocks(QString(), QString(), dir.filePath(QStringLiteral("stocks.xml")));
  const TStock* saved = loaded.library.Find(QStringLiteral("My stock Shop cards"));
  ASSERT_NE(saved, nullptr);
  EXPECT_FLOAT_EQ(saved->layout.Width, 3.25f);
  // Listed with the others in Choose Stock.
  TChooseStock choose(LoadStocks(QString(), QString(), dir.filePath(QStringLiteral("stocks.xml"))), QString());
  choose.Search->setText(QStringLiteral("shop"));
  EXPECT_EQ(Listed(choose), QStringList{QStringLiteral("My stock Shop cards")});
}

TEST_F(StockLayoutDialogTest, OffersEveryPaperSizeAndACustomOneInTheUnitShown) {
  Open(TSheetLayout());
  QStringList papers;
  for (int i = 0; i < dialog->PaperSize->count(); ++i) papers << dialog->PaperSize->itemText(i);
  EXPECT_EQ(papers, (QStringList{"Letter (8.5 x 11\")", "A4 (210 x 297mm)", "Legal (8.5 x 14\")", "A5 (148 x 210mm)",
                                 "A3 (297 x 420mm)", "B5 (176 x 250mm)", "JIS B5 (182 x 257mm)", "Custom size"}));
  EXPECT_FALSE(dialog->ePaperWidth->isEnabled());
  EXPECT_TRUE(dialog->ePaperWidth->isHidden());
  dialog->PaperSize->setCurrentIndex(2);
  dialog->OkButtonClick();
  EXPECT_EQ(dialog->Fields().Papersize, kPaperLegal);

  Open(TSheetLayout(), true);
  dialog->PaperSize->setCurrentIndex(7);
  EXPECT_TRUE(dialog->ePaperWidth->isEnabled());
  EXPECT_FALSE(dialog->ePaperWidth->isHidden());
  for (const char* unit : {"eCardwidthUnit", "eTopMarginUnit", "ePaperWidthUnit", "ePaperHeightUnit"})
    EXPECT_EQ(dialog->findChild<QLabel*>(QLatin1String(unit))->text(), QStringLiteral("mm")) << unit;
  dialog->ePaperWidth->setText(QStringLiteral("200"));
  dialog->ePaperHeight->setText(QStringLiteral("250"));
  dialog->OkButtonClick();
  ASSERT_EQ(dialog->result(), kModalOk);
  EXPECT_EQ(dialog->Fields().Papersize, kPaperCustom);
  EXPECT_NEAR(dialog->Fields().PaperWidth, 7.874, 1e-4);
  EXPECT_NEAR(dialog->Fields().PaperHeight, 9.843, 1e-4);

  // A card wider than the custom paper is refused with the paper's own figure.
  Open(TSheetLayout());
  dialog->PaperSize->setCurrentIndex(7);
  dialog->ePaperWidth->setText(QStringLiteral("3"));
  dialog->OkButtonClick();
  EXPECT_EQ(dialog->result(), 0);
  EXPECT_EQ(ui->informations.value(0), QStringLiteral("Card Width must be at most 3 inches (or 76mm)"));
  dialog->ePaperWidth->setText(QStringLiteral("0.5"));
  ui->informations.clear();
  dialog->OkButtonClick();
  EXPECT_EQ(dialog->result(), 0);
  EXPECT_TRUE(ui->informations.value(0).startsWith(QStringLiteral("A custom paper size must be between")));
}

}  // namespace
