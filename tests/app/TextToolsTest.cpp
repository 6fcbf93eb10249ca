// SPDX-License-Identifier: GPL-3.0-or-later
// The multi-line text and symbol tools used as a user uses them in the main
// window: drag on the card, answer the editor or the picker, and the card
// holds the object, is marked changed, and saves and reopens with it.

#include "MainFixture.h"
#include "platform/widgets/Menus.h"
#include "text/Kvgetsym.h"
#include "text/Kvmlted.h"
#include "text/Kvpmlabel.h"
#include "text/Kvpslabel.h"

class TextToolsTest : public MainFixture {};

TEST_F(TextToolsTest, DrawingAWrappedBlockAndASymbolThenSavingAndReopening) {
  Start();
  ui->onModal = [](QDialog& d) {
    if (auto* editor = dynamic_cast<TMultiLineTextEditor*>(&d)) {
      editor->SetLines({QStringLiteral("Jane Doe"), QStringLiteral("12 High Street, Springfield")});
      return 1;
    }
    if (auto* picker = dynamic_cast<TGetSymbol*>(&d)) {
      picker->SetSelectedIndex('(' - 32);
      return 1;
    }
    return 2;
  };
  Draw(psMultiLineLabel, {20, 20}, {120, 60});
  EXPECT_EQ(Panel().PanelState(), psPointing);
  Draw(psSymbolLabel, {200, 20}, {230, 40});
  const auto objects = Panel().Objects();
  ASSERT_EQ(objects.size(), 2u);
  auto* text = dynamic_cast<TKvMultiLineLabel*>(objects[0]);
  auto* symbol = dynamic_cast<TKvSymbolLabel*>(objects[1]);
  ASSERT_NE(text, nullptr);
  ASSERT_NE(symbol, nullptr);
  EXPECT_TRUE(window->ChangesMade());
  EXPECT_EQ(symbol->Caption(), QStringLiteral("("));
  text->PopupMenu()->Items().Find(QStringLiteral("Word Wrap"))->Click();
  text->SetWidth(90);
  const QStringList wrapped = text->WrappedLines();
  EXPECT_GT(wrapped.size(), 2);

  const QString path = Saved(QStringLiteral("tools.orv"));
  QDir().mkpath(QFileInfo(path).absolutePath());
  ASSERT_TRUE(Panel().SaveToFile(path).ok);
  Panel().ClearObjects();
  ASSERT_TRUE(Panel().LoadFromFile(path).ok);
  const auto read = Panel().Objects();
  ASSERT_EQ(read.size(), 2u);
  auto* textBack = dynamic_cast<TKvMultiLineLabel*>(read[0]);
  auto* symbolBack = dynamic_cast<TKvSymbolLabel*>(read[1]);
  ASSERT_NE(textBack, nullptr);
  ASSERT_NE(symbolBack, nullptr);
  EXPECT_EQ(textBack->Items(),
            (QStringList{QStringLiteral("Jane Doe"), QStringLiteral("12 High Street, Springfield")}));
  EXPECT_TRUE(textBack->WordWrap());
  EXPECT_EQ(textBack->WrappedLines(), wrapped);
  EXPECT_EQ(symbolBack->Caption(), QStringLiteral("("));
  EXPECT_EQ(symbolBack->Font().Name(), QStringLiteral("WingDings"));
}
