// SPDX-License-Identifier: GPL-3.0-or-later
// The symbol object and its picker: creation defaults, the menu as the symbol
// leaves it, the size that always follows the character, the picker's items,
// columns and font button, and the font of a selection passing symbols by.

#include "TextFixture.h"
#include "core/Kvfiler.h"
#include "platform/graphics/CodePage.h"
#include "platform/widgets/Menus.h"
#include "text/Kvgetsym.h"
#include "text/Kvpmlabel.h"
#include "text/Kvpslabel.h"

#include <QComboBox>
#include <QFile>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

using testing_support::Captions;

class SymbolTest : public TextFixture {
 protected:
  // A symbol as the tool makes it, placed at the rectangle (which snaps it at once).
  TKvSymbolLabel* AddSymbol(int left, int top, int width = 50, int height = 15) {
    auto* symbol = new TKvSymbolLabel(&owner);
    symbol->Loaded();
    panel->PlaceNewObject(symbol, {left, top, left + width, top + height});
    return symbol;
  }
  static QSize Snapped(const TKvSymbolLabel& s) {
    const TFont f = s.ScaledFont();
    return {static_cast<int>(f.TextWidth(s.Caption()) * 1.1), static_cast<int>(f.Metrics().tmHeight * 1.1)};
  }
  static QSize SizeOf(const TKvSymbolLabel& s) { return {s.Width(), s.Height()}; }
};

TEST_F(SymbolTest, ANewSymbolIsAWingDingsYinYangAtTwentyFourPoints) {
  panel->Font().Assign([] {
    TFont f;
    f.SetName(QStringLiteral("Times New Roman"));
    return f;
  }());
  TKvSymbolLabel* symbol = AddSymbol(10, 10);
  EXPECT_EQ(symbol->Font().Name(), QStringLiteral("WingDings"));  // the panel's default font is not applied
  EXPECT_EQ(symbol->Font().Size(), 24);
  EXPECT_EQ(symbol->Caption(), QStringLiteral("["));
  EXPECT_EQ(symbol->Alignment(), taLeftJustify);
  EXPECT_EQ(symbol->Angle(), 0);
  EXPECT_EQ(SizeOf(*symbol), Snapped(*symbol));
  EXPECT_GT(symbol->Width(), 20);
}

TEST_F(SymbolTest, TheMenuLosesFontAlignmentAndTextAndGainsTheSymbolSelector) {
  TKvSymbolLabel* symbol = AddSymbol(10, 10);
  const QStringList captions = Captions(symbol->PopupMenu()->Items());
  EXPECT_FALSE(captions.contains(QStringLiteral("Font")));
  EXPECT_FALSE(captions.contains(QStringLiteral("Alignment")));
  EXPECT_FALSE(captions.contains(QStringLiteral("Text")));
  const QStringList tail = captions.mid(captions.indexOf(QStringLiteral("Center Horizontally")) + 1);
  EXPECT_EQ(tail, (QStringList{"-", "3D Effects", "Background Color", "Transparent", "-", "Symbol Selector"}));
  // Opening the menu touches none of the removed entries.
  symbol->PopupMenu()->OnPopup();
}

TEST_F(SymbolTest, ResizingSnapsBackToTheCharactersExtent) {
  TKvSymbolLabel* symbol = AddSymbol(10, 10);
  const QSize size = SizeOf(*symbol);
  symbol->SetBounds(30, 40, 200, 150);
  EXPECT_EQ(SizeOf(*symbol), size);
  EXPECT_EQ(QPoint(symbol->Left(), symbol->Top()), QPoint(30, 40));
  symbol->SetWidth(3);
  EXPECT_EQ(SizeOf(*symbol), size);
  // The layout's own size rules are overridden too.
  symbol->MarkLayoutDirty();
  symbol->ComputeLayout();
  EXPECT_EQ(SizeOf(*symbol), size);
}

TEST_F(SymbolTest, ZoomSnapsToTheScaledCharacter) {
  TKvSymbolLabel* symbol = AddSymbol(10, 10);
  panel->SetScaleFactor(1.5f);
  EXPECT_EQ(symbol->ScaledFont().Size(), 36);
  EXPECT_EQ(SizeOf(*symbol), Snapped(*symbol));
}

TEST_F(SymbolTest, PickerItemsAreTheCodesThirtyTwoToTwoFiftyFiveInOrder) {
  const std::pair<QString, int> cases[] = {
      {QStringLiteral("\u00FF"), 223}, {QStringLiteral(" "), 0}, {QStringLiteral("["), 59},
      {QStringLiteral("\u20AC"), 96},  {QString(), -1},          {QStringLiteral("\u0007"), -1},
      {QStringLiteral("(x"), 8},
  };
  for (const auto& [caption, index] : cases) EXPECT_EQ(TKvSymbolLabel::SymbolIndexOf(caption), index);
  TGetSymbol dialog;
  ASSERT_EQ(dialog.SymbolList->count(), 224);
  for (int i : {0, 8, 96, 223}) EXPECT_EQ(dialog.SymbolList->item(i)->data(Qt::UserRole).toInt(), i + 32);
}

TEST_F(SymbolTest, ColumnsFollowTheListFontSize) {
  const std::pair<int, int> cases[] = {{5, 1},  {6, 14}, {10, 14}, {11, 10}, {20, 10}, {21, 8}, {30, 8}, {31, 6},
                                       {40, 6}, {41, 4}, {50, 4},  {51, 3},  {60, 3},  {61, 2}, {72, 2}, {73, 1}};
  for (const auto& [size, columns] : cases) EXPECT_EQ(SymbolColumnsForSize(size), columns) << size;
  TGetSymbol dialog;
  EXPECT_EQ(dialog.ListFont().Size(), 20);
  // Ten columns: each cell is a tenth of the list's width.
  EXPECT_EQ(dialog.SymbolList->gridSize().width(), (dialog.SymbolList->width() - 4) / 10);
}

TEST_F(SymbolTest, TheFontButtonDescribesTheListFont) {
  TGetSymbol dialog;
  TFont& list = dialog.ListFont();
  list.SetName(QStringLiteral("Wingdings"));
  list.SetStyle(FontStyleBit(fsBold) | FontStyleBit(fsItalic));
  dialog.Activate();
  EXPECT_EQ(dialog.Fontbutton->text(), QStringLiteral("Wingdings, 20pt Bold Italic "));
  list.SetStyle(FontStyleBit(fsItalic));
  EXPECT_EQ(SymbolFontCaption(list), QStringLiteral("Wingdings, 20pt Italic "));
  list.SetStyle(0);
  EXPECT_EQ(SymbolFontCaption(list), QStringLiteral("Wingdings, 20pt "));
}

TEST_F(SymbolTest, PickingCode255AtFortyEightPointsInRed) {
  TKvSymbolLabel* symbol = AddSymbol(10, 10);
  ui->onChooseFont = [](TFont& f) {
    f.SetSize(48);
    f.SetColor(clRed);
    return true;
  };
  int listSize = 0;
  TColor listColor = clBlack;
  QString buttonCaption;
  int initialIndex = -2;
  ui->onModal = [&](QDialog& d) {
    auto& picker = static_cast<TGetSymbol&>(d);
    initialIndex = picker.SelectedIndex();
    picker.Fontbutton->click();
    listSize = picker.ListFont().Size();
    listColor = picker.ListFont().Color();
    buttonCaption = picker.Fontbutton->text();
    picker.SetSelectedIndex(223);
    return 1;
  };
  ASSERT_TRUE(symbol->ChooseSymbol());
  EXPECT_EQ(initialIndex, 59);  // "[" was selected when the picker opened
  EXPECT_EQ(listSize, 20);      // the list keeps its size but takes the colour
  EXPECT_EQ(listColor, clRed);
  EXPECT_EQ(buttonCaption, QStringLiteral("WingDings, 20pt "));
  EXPECT_EQ(symbol->Font().Size(), 48);
  EXPECT_EQ(symbol->Font().Color(), clRed);
  EXPECT_EQ(symbol->Caption(), QString(QChar(0xFF)));
  EXPECT_EQ(SizeOf(*symbol), Snapped(*symbol));
  EXPECT_GT(symbol->Height(), 60);
}

TEST_F(SymbolTest, ACancelledPickerChangesNothing) {
  TKvSymbolLabel* symbol = AddSymbol(10, 10);
  ui->onModal = [](QDialog& d) {
    static_cast<TGetSymbol&>(d).SetSelectedIndex(8);
    return 2;
  };
  EXPECT_FALSE(symbol->ChooseSymbol());
  EXPECT_EQ(symbol->Caption(), QStringLiteral("["));
  EXPECT_EQ(symbol->Font().Name(), QStringLiteral("WingDings"));
  EXPECT_EQ(symbol->Font().Size(), 24);
}

TEST_F(SymbolTest, TheSymbolToolOpensThePickerAndKeepsTheCharactersSize) {
  panel->SetPanelState(psSymbolLabel);
  ui->onModal = [](QDialog& d) {
    static_cast<TGetSymbol&>(d).SetSelectedIndex('(' - 32);
    return 1;
  };
  TRect r{40, 40, 45, 45};
  panel->CreateObject(r);
  auto* symbol = dynamic_cast<TKvSymbolLabel*>(panel->Objects().at(0));
  ASSERT_NE(symbol, nullptr);
  EXPECT_EQ(symbol->Caption(), QStringLiteral("("));
  EXPECT_EQ(SizeOf(*symbol), Snapped(*symbol));
}

TEST_F(SymbolTest, AFontForTheSelectionChangesTheTextButNotTheSymbol) {
  TKvBusinessCardLabel* text = AddCardText(10, 60, 142, 33);
  TKvSymbolLabel* symbol = AddSymbol(10, 10);
  panel->Handle().Select(text);
  panel->Handle().Select(symbol);
  ui->onChooseFont = [](TFont& f) {
    f.SetName(QStringLiteral("Courier New"));
    f.SetSize(18);
    return true;
  };
  panel->ChooseSelectionFont();
  EXPECT_EQ(text->Font().Name(), QStringLiteral("Courier New"));
  EXPECT_EQ(symbol->Font().Name(), QStringLiteral("WingDings"));
  EXPECT_EQ(symbol->Font().Size(), 24);
}

TEST_F(SymbolTest, ReadingACardDoesNotSnapTheStoredSize) {
  QFile file(testing_support::Fixture(QStringLiteral("cards/06-symbol.orv")));
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  const QByteArray bytes = file.readAll();
  TFilerResult read = TKvLabelObjectFiler::ReadObjects(&owner, *panel, bytes);
  ASSERT_TRUE(read.ok) << read.message.toStdString();
  auto* symbol = dynamic_cast<TKvSymbolLabel*>(read.objects.at(0));
  ASSERT_NE(symbol, nullptr);
  EXPECT_EQ(SizeOf(*symbol), QSize(35, 36));
  EXPECT_EQ(symbol->Caption(), QStringLiteral("("));
  // The first change of bounds afterwards snaps it.
  symbol->SetLeft(201);
  EXPECT_EQ(SizeOf(*symbol), Snapped(*symbol));
  // Written back, the code is the same byte.
  EXPECT_TRUE(TKvLabelObjectFiler::WriteObjects({symbol}).contains(QByteArrayLiteral("Caption\x06\x01(")));
}

TEST_F(SymbolTest, AnEmptyCaptionKeepsTheSymbolOnePixelWide) {
  TKvSymbolLabel* symbol = AddSymbol(10, 10);
  symbol->SetCaption(QString());
  symbol->SetWidth(40);
  EXPECT_EQ(symbol->Width(), 1);
  EXPECT_GT(symbol->Height(), 1);
}

TEST_F(SymbolTest, DoubleClickingASymbolPicksItAndCloses) {
  TGetSymbol dialog;
  dialog.SetSelectedIndex(10);
  emit dialog.SymbolList->itemDoubleClicked(dialog.SymbolList->item(10));
  EXPECT_EQ(dialog.result(), 1);
  EXPECT_EQ(dialog.SelectedIndex(), 10);
}

TEST_F(SymbolTest, CopyAndPasteBringBackASymbolAndAWrappedBlock) {
  TKvSymbolLabel* symbol = AddSymbol(10, 10);
  symbol->SetCaption(QStringLiteral("*"));
  auto* text = new TKvMultiLineLabel(&owner);
  text->Loaded();
  panel->PlaceNewObject(text, {40, 60, 140, 100});
  text->SetItems({QStringLiteral("A block of words that wraps inside its box")});
  text->SetWordWrap(true);
  panel->Handle().Select(symbol);
  panel->Handle().Select(text);
  panel->SelectionCommand(ckCopy);
  panel->SelectionCommand(ckPaste);
  const auto objects = panel->Objects();
  ASSERT_EQ(objects.size(), 4u);
  auto* symbolCopy = dynamic_cast<TKvSymbolLabel*>(objects[2]);
  auto* textCopy = dynamic_cast<TKvMultiLineLabel*>(objects[3]);
  ASSERT_NE(symbolCopy, nullptr);
  ASSERT_NE(textCopy, nullptr);
  EXPECT_EQ(symbolCopy->Caption(), QStringLiteral("*"));
  EXPECT_EQ(QPoint(symbolCopy->Left(), symbolCopy->Top()), QPoint(25, 25));
  EXPECT_EQ(textCopy->Items(), text->Items());
  EXPECT_TRUE(textCopy->WordWrap());
  EXPECT_EQ(textCopy->WrappedLines(), text->WrappedLines());
  EXPECT_EQ(QPoint(textCopy->Left(), textCopy->Top()), QPoint(55, 75));
}

namespace {

TEST_F(SymbolTest, TheSymbolFontsAreOfferedByNameAndTheGridHasTheFocus) {
  TGetSymbol dialog;
  ASSERT_NE(dialog.SymbolSetCombo, nullptr);
  QStringList offered;
  for (int i = 0; i < dialog.SymbolSetCombo->count(); ++i) offered << dialog.SymbolSetCombo->itemText(i);
  for (const char* name : {"Wingdings", "Webdings", "Symbol"})
    EXPECT_TRUE(offered.contains(QLatin1String(name))) << name;
  EXPECT_EQ(dialog.SymbolSetCombo->currentText(), QStringLiteral("Wingdings"));
  // Another font chosen in the font dialog: the list says so, and a symbol font is one choice away again.
  ui->onChooseFont = [](TFont& f) {
    f.SetName(QStringLiteral("Liberation Serif"));
    return true;
  };
  dialog.FontbuttonClick();
  EXPECT_EQ(dialog.ListFont().Name(), QStringLiteral("Liberation Serif"));
  EXPECT_EQ(dialog.SymbolSetCombo->currentIndex(), -1);
  const QString letterA = dialog.SymbolList->item('A' - 32)->text();
  const int webdings = dialog.SymbolSetCombo->findText(QStringLiteral("Webdings"));
  dialog.SymbolSetCombo->setCurrentIndex(webdings);
  emit dialog.SymbolSetCombo->activated(webdings);
  EXPECT_EQ(dialog.ListFont().Name(), QStringLiteral("Webdings"));
  EXPECT_EQ(dialog.SelectedFont().Name(), QStringLiteral("Webdings"));
  EXPECT_EQ(dialog.Fontbutton->text().left(9), QStringLiteral("Webdings,"));
  EXPECT_NE(dialog.SymbolList->item('A' - 32)->text(), letterA) << "the list shows Webdings' pictures";

  dialog.show();
  dialog.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
  EXPECT_EQ(QApplication::focusWidget(), dialog.SymbolList);
}

}  // namespace
