// SPDX-License-Identifier: GPL-3.0-or-later
// The panel's user actions and the card history that listens to them: one
// step per outermost action whatever it nests, named by the first name
// given, ended even when the action fails; the state read back at the
// panel's zoom with the objects' own names and the selection.

#include "CoreFixture.h"
#include "core/CardHistory.h"
#include "core/Kvfiler.h"
#include "core/Kvgraphc.h"
#include "platform/widgets/Menus.h"

#include <stdexcept>

class CardHistoryTest : public CoreFixture {
 protected:
  void SetUp() override {
    CoreFixture::SetUp();
    history = std::make_unique<TCardHistory>(*panel);
  }
  QByteArray Card() const { return TKvLabelObjectFiler::WriteCard(*panel); }
  std::unique_ptr<TCardHistory> history;
};

TEST_F(CardHistoryTest, NestedActionsMakeOneStepNamedByTheFirstNameGiven) {
  TBCShapes* a = AddShape(10, 10, 40, 20);
  TBCShapes* b = AddShape(80, 10, 40, 20);
  int ended = 0;
  const TConnection counting = panel->ActionEnded.Connect([&ended] { ++ended; });
  {
    const TPanelAction outer(*panel, QString());
    {
      const TPanelAction inner(*panel, QStringLiteral("Nudge"));
      a->SetLeft(11);
    }
    const TPanelAction second(*panel, QStringLiteral("Other"));
    b->SetLeft(81);
    EXPECT_EQ(panel->ActionDepth(), 2);
    EXPECT_FALSE(history->Undo()) << "no undo in the middle of an action";
  }
  EXPECT_EQ(ended, 1);
  ASSERT_EQ(history->Steps().Count(), 1u);
  EXPECT_EQ(history->UndoName(), QStringLiteral("Nudge"));
  ASSERT_TRUE(history->Undo());
  EXPECT_EQ(panel->Objects()[0]->Left(), 10);
  EXPECT_EQ(panel->Objects()[1]->Left(), 80);
  // An action without any name is a "Change".
  {
    const TPanelAction unnamed(*panel, QString());
    panel->Objects()[0]->SetTop(30);
  }
  EXPECT_EQ(history->UndoName(), QStringLiteral("Change"));
  EXPECT_FALSE(history->CanRedo());
  // Nor while an arrow key is held: its release moves what is selected then.
  SelectObjects({panel->Objects()[0]});
  testing_support::KeyDown(panel, Qt::Key_Right);
  EXPECT_FALSE(history->Undo());
  testing_support::KeyUp(panel, Qt::Key_Right);
  EXPECT_TRUE(history->Undo());
}

TEST_F(CardHistoryTest, AnActionCutShortByAnErrorStillEndsWithWhatItChanged) {
  TBCShapes* a = AddShape(10, 10, 40, 20);
  const QByteArray before = Card();
  EXPECT_THROW(
      {
        const TPanelAction action(*panel, QStringLiteral("Move"));
        a->SetLeft(50);
        throw std::runtime_error("failed half-way");
      },
      std::runtime_error);
  EXPECT_EQ(panel->ActionDepth(), 0);
  ASSERT_EQ(history->Steps().Count(), 1u);
  history->Undo();
  EXPECT_EQ(Card(), before);
}

TEST_F(CardHistoryTest, UndoReadsTheStateBackAtThePanelsZoomWithTheNamesAndTheSelection) {
  TBCShapes* a = AddShape(21, 11, 41, 23);
  TBCShapes* b = AddShape(101, 51, 31, 17);
  b->SetName(QStringLiteral("Logo"));
  panel->SetScaleFactor(1.5f);
  SelectObjects({b, a});
  const QByteArray before = Card();
  const QRect shownA = Bounds(*a), shownB = Bounds(*b);
  panel->SelectionCommand(ckDelete);
  ASSERT_TRUE(panel->Objects().empty());
  EXPECT_EQ(history->UndoName(), QStringLiteral("Delete"));
  history->Undo();
  ASSERT_EQ(panel->Objects().size(), 2u);
  TKvGraphicControl* backA = panel->Objects()[0];
  TKvGraphicControl* backB = panel->Objects()[1];
  EXPECT_EQ(backB->Name(), QStringLiteral("Logo"));
  EXPECT_EQ(backA->Name(), QStringLiteral("Special1"));
  EXPECT_EQ(backA->ScaleFactor(), 1.5f);
  EXPECT_EQ(Bounds(*backA), shownA);
  EXPECT_EQ(Bounds(*backB), shownB);
  // Selected again in the order they were selected.
  ASSERT_EQ(panel->Handle().SelectedCount(), 2);
  EXPECT_EQ(panel->Handle().SelectedAt(0), backB);
  EXPECT_EQ(panel->Handle().SelectedAt(1), backA);
  EXPECT_EQ(Card(), before);
  // Taking the state wrote the card at 100 % without moving anything on screen.
  EXPECT_EQ(Bounds(*backA), shownA);
  history->Redo();
  EXPECT_TRUE(panel->Objects().empty());
  EXPECT_EQ(panel->Handle().SelectedCount(), 0);
}

TEST_F(CardHistoryTest, AMenuEntryIsOneActionNamedAfterItsFirstLevelEntry) {
  TBCShapes* a = AddShape(10, 10, 40, 20);
  TMenuItem* thickness = a->PopupMenu()->Items().Find(QStringLiteral("Line Thickness"));
  ASSERT_NE(thickness, nullptr);
  thickness->Items(4)->Click();
  EXPECT_EQ(a->Pen().Width(), 5);
  EXPECT_EQ(history->UndoName(), QStringLiteral("Line Thickness"));
  // An entry that deletes its own object: the action ends on the panel, not on the object.
  a->PopupMenu()->Items().Find(QStringLiteral("Delete"))->Click();
  EXPECT_TRUE(panel->Objects().empty());
  EXPECT_EQ(history->UndoName(), QStringLiteral("Delete"));
  history->Undo();
  ASSERT_EQ(panel->Objects().size(), 1u);
  EXPECT_EQ(static_cast<TBCShapes*>(panel->Objects()[0])->Pen().Width(), 5);
  // The panel's own menu too.
  SelectObjects({panel->Objects()[0]});
  panel->UpdateContextMenu();
  panel->ContextMenu().Items().Find(QStringLiteral("Center Horizontally"))->Click();
  EXPECT_EQ(history->UndoName(), QStringLiteral("Center Horizontally"));
  EXPECT_EQ(history->Steps().Count(), 2u) << "the undone deletion can no longer be redone";
  EXPECT_FALSE(history->CanRedo());
}
