// SPDX-License-Identifier: GPL-3.0-or-later
// The design panel's commands that arrange the card: painting order,
// alignment, centring, locking, selectability, select all, one font.

#include "CoreFixture.h"
#include "platform/widgets/Menus.h"

using testing_support::ScriptedUI;

class PanelCommandsArrangeTest : public CoreFixture {
 protected:
  void SetUp() override {
    CoreFixture::SetUp();
    counting = panel->LabelChangedEvent.Connect([this] { ++changes; });
  }
  void Click(const char* caption) {
    TMenuItem* item = panel->ContextMenu().Items().Find(QString::fromLatin1(caption));
    ASSERT_NE(item, nullptr) << caption;
    item->Click();
  }
  void SelectOnly(std::initializer_list<TKvGraphicControl*> objects) {
    panel->Handle().DeselectAll();
    for (TKvGraphicControl* o : objects) panel->Handle().Select(o);
  }
  int changes = 0;
  TConnection counting;
};

TEST_F(PanelCommandsArrangeTest, AlignLeftAndRightUseTheOuterEdgesOfTheSelection) {
  TBCShapes* a = AddShape(40, 10, 20, 20);
  TBCShapes* b = AddShape(12, 40, 20, 20);
  TBCShapes* c = AddShape(300, 70, 20, 20);
  c->SetLocked(true);  // alignment moves locked objects too
  SelectOnly({a, b, c});
  changes = 0;
  Click("Align Left");
  EXPECT_EQ(a->Left(), 12);
  EXPECT_EQ(b->Left(), 12);
  EXPECT_EQ(c->Left(), 12);
  EXPECT_GE(changes, 1);

  TBCShapes* d = AddShape(10, 100, 50, 20);
  TBCShapes* e = AddShape(100, 130, 20, 20);
  SelectOnly({d, e});
  // The outermost right edge is 100 + 20 = 120, so the 50 wide object goes to 70 and the other
  // stays.
  Click("Align Right");
  EXPECT_EQ(d->Left(), 70);
  EXPECT_EQ(e->Left(), 100);
}

TEST_F(PanelCommandsArrangeTest, AlignTopsAndBottoms) {
  TBCShapes* a = AddShape(10, 40, 20, 30);
  TBCShapes* b = AddShape(40, 15, 20, 50);
  TBCShapes* c = AddShape(70, 90, 20, 20);
  SelectOnly({a, b, c});
  Click("Align Tops");
  EXPECT_EQ(a->Top(), 15);
  EXPECT_EQ(b->Top(), 15);
  EXPECT_EQ(c->Top(), 15);
  // All tops are at 15 by now, so the bottoms are 45, 65 and 35. Aligning to 65 moves the first to
  // 35 and the third to 45.
  Click("Align Bottoms");
  // The lowest bottom is now b's, 15 + 50.
  EXPECT_EQ(a->Top(), 35);
  EXPECT_EQ(b->Top(), 15);
  EXPECT_EQ(c->Top(), 45);
}

TEST_F(PanelCommandsArrangeTest, AlignmentWithNothingSelectedDoesNothing) {
  TBCShapes* a = AddShape(40, 10, 20, 20);
  changes = 0;
  for (const char* caption : {"Align Left", "Align Right", "Align Tops", "Align Bottoms", "Center Vertically",
                              "Center Horizontally", "Bring To Front", "Send To Back"})
    Click(caption);
  EXPECT_EQ(Bounds(*a), QRect(40, 10, 20, 20));
  EXPECT_EQ(changes, 0);
}

TEST_F(PanelCommandsArrangeTest, CentringCentresEachSelectedObjectOnTheCard) {
  panel->SetBounds(0, 0, 336, 191);
  TBCShapes* a = AddShape(10, 10, 20, 41);
  TBCShapes* b = AddShape(100, 100, 51, 30);
  TBCShapes* c = AddShape(200, 10, 20, 20);
  SelectOnly({a, b});
  Click("Center Vertically");
  EXPECT_EQ(a->Top(), 75);
  EXPECT_EQ(b->Top(), 95 - 15);
  EXPECT_EQ(c->Top(), 10);
  Click("Center Horizontally");
  EXPECT_EQ(a->Left(), 168 - 10);
  // The card's and the object's halves are rounded down separately: 336 / 2 - 51 / 2 is 168 - 25 =
  // 143, whereas halving the difference of 285 would give 142.
  EXPECT_EQ(b->Left(), 168 - 25);
  EXPECT_EQ(c->Left(), 200);
}

TEST_F(PanelCommandsArrangeTest, SendToBackReversesTheGroupAtTheBottomAndEmptiesTheSelection) {
  TBCShapes* x = AddShape(10, 10, 20, 20);
  TBCShapes* a = AddShape(40, 10, 20, 20);
  TBCShapes* b = AddShape(70, 10, 20, 20);
  SelectOnly({a, b});
  changes = 0;
  Click("Send To Back");
  // The list runs from back to front. The result is as if a went to the bottom first and then b
  // below it, so the group ends up reversed.
  EXPECT_EQ(panel->Objects(), (std::vector<TKvGraphicControl*>{b, a, x}));
  EXPECT_EQ(panel->Handle().SelectedCount(), 0);
  // Two objects moved, but the command reports a single change.
  EXPECT_EQ(changes, 1);
}

TEST_F(PanelCommandsArrangeTest, BringToFrontPutsTheLastSelectedOnTop) {
  TBCShapes* a = AddShape(10, 10, 20, 20);
  TBCShapes* b = AddShape(40, 10, 20, 20);
  TBCShapes* x = AddShape(70, 10, 20, 20);
  SelectOnly({b, a});
  Click("Bring To Front");
  // The selection order b, a decides the stacking, not the order in which the shapes were added.
  EXPECT_EQ(panel->Objects(), (std::vector<TKvGraphicControl*>{x, b, a}));
  // The handle has to stay the last control, above the objects just brought forward.
  EXPECT_EQ(panel->Controls(panel->ControlCount() - 1), &panel->Handle());
  EXPECT_EQ(panel->Handle().SelectedCount(), 2);
}

TEST_F(PanelCommandsArrangeTest, LockAllAndUnlockAllChangeOnlyWhatDiffers) {
  TBCShapes* a = AddShape(10, 10, 20, 20);
  TBCShapes* b = AddShape(40, 10, 20, 20);
  b->SetLocked(true);
  changes = 0;
  Click("Lock All");
  EXPECT_TRUE(a->Locked());
  EXPECT_TRUE(b->Locked());
  EXPECT_TRUE(a->LockedMenuItem()->Checked());
  // b was locked beforehand, so only a counts as a change. Unlock All below alters both and counts
  // two.
  EXPECT_EQ(changes, 1);
  changes = 0;
  Click("Lock All");
  EXPECT_EQ(changes, 0);
  Click("Unlock All");
  EXPECT_FALSE(a->Locked());
  EXPECT_FALSE(b->Locked());
  EXPECT_FALSE(b->LockedMenuItem()->Checked());
  EXPECT_EQ(changes, 2);
}

TEST_F(PanelCommandsArrangeTest, MarkingAllUnselectableEmptiesTheSelection) {
  TBCShapes* a = AddShape(10, 10, 20, 20);
  TBCShapes* b = AddShape(40, 10, 20, 20);
  SelectOnly({a, b});
  Click("Mark All Unselectable");
  EXPECT_TRUE(a->Unselectable());
  EXPECT_TRUE(b->Unselectable());
  EXPECT_EQ(panel->Handle().SelectedCount(), 0);
  // Select All passes over unselectable objects, so here it selects nothing and the handle stays
  // hidden.
  Click("Select All");
  EXPECT_EQ(panel->Handle().SelectedCount(), 0);
  EXPECT_FALSE(panel->Handle().Visible());
  Click("Mark All Selectable");
  EXPECT_FALSE(a->Unselectable());
  EXPECT_FALSE(b->Unselectable());
}

TEST_F(PanelCommandsArrangeTest, SelectAllSelectsEverySelectableObjectInChildOrder) {
  TBCShapes* a = AddShape(10, 10, 20, 20);
  TBCShapes* b = AddShape(40, 10, 20, 20);
  TBCShapes* c = AddShape(70, 10, 20, 20);
  b->SetUnselectable(true);
  SelectOnly({c});
  Click("Select All");
  // c was selected first, yet a leads: the command rebuilds the selection in child order instead
  // of adding to the old one.
  EXPECT_EQ(panel->Handle().Selection(), (std::vector<TKvGraphicControl*>{a, c}));
  EXPECT_TRUE(panel->Handle().Visible());
}

namespace {

// A shape that records the fonts the panel hands it.
class FontTaker : public TBCShapes {
 public:
  using TBCShapes::TBCShapes;
  // Only records the call and does not pass the font on to the base class.
  void AssignFont(const TFont& font) override { taken.push_back({this, font.Name()}); }
  // Shared by all instances, so it shows the order of calls across objects. It outlives a test, so
  // it must be cleared before use.
  static inline std::vector<std::pair<const TKvGraphicControl*, QString>> taken;
};

// Answers the font dialog with a fixed font, or cancels it.
class FontUI : public ScriptedUI {
 public:
  // An empty answer stands for Cancel: the font is left as offered and the result is false.
  bool ChooseFont(TFont& font) override {
    offered = font.Name();
    if (!answer.isEmpty()) font.SetName(answer);
    return !answer.isEmpty();
  }
  QString offered, answer;
};

}  // namespace

TEST_F(PanelCommandsArrangeTest, FontOffersThePanelFontAndGivesTheChoiceToTheSelectionInOrder) {
  auto* a = new FontTaker(&owner);
  auto* b = new FontTaker(&owner);
  auto* c = new FontTaker(&owner);
  for (FontTaker* f : {a, b, c}) {
    f->Loaded();
    panel->PlaceNewObject(f, {10, 10, 40, 40});
  }
  auto fontUI = std::make_unique<FontUI>();
  // Ownership passes to SetUI on the next line, so this plain pointer is kept to script the dialog
  // afterwards.
  FontUI* script = fontUI.get();
  auto previous = SetUI(std::move(fontUI));
  panel->Font().SetName(QStringLiteral("Times New Roman"));
  FontTaker::taken.clear();

  SelectOnly({c, a});
  Click("Font");  // cancelled
  EXPECT_EQ(script->offered, QStringLiteral("Times New Roman"));
  EXPECT_TRUE(FontTaker::taken.empty());

  script->answer = QStringLiteral("Courier New");
  Click("Font");
  // The font arrives in selection order, c before a, and the unselected b gets none.
  const std::vector<std::pair<const TKvGraphicControl*, QString>> expected = {{c, QStringLiteral("Courier New")},
                                                                              {a, QStringLiteral("Courier New")}};
  EXPECT_EQ(FontTaker::taken, expected);
  // The choice goes to the selected objects only; the panel keeps its own font.
  EXPECT_EQ(panel->Font().Name(), QStringLiteral("Times New Roman"));
  // Puts the earlier UI back, which also ends the use of script.
  SetUI(std::move(previous));
}
