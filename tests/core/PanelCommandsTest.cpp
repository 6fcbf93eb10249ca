// SPDX-License-Identifier: GPL-3.0-or-later
// The design panel's context menu and its enabling, the keyboard shortcuts,
// and the clipboard: copy, cut, paste (once a second, 15 pixels off), delete.

#include "CoreFixture.h"
#include "core/Kvfiler.h"
#include "platform/base/ProgramDir.h"
#include "platform/widgets/Menus.h"

#include <QFile>

using testing_support::Captions;

class PanelCommandsTest : public CoreFixture {
 protected:
  void SetUp() override {
    CoreFixture::SetUp();
    QFile::remove(panel->ClipboardFile());
    counting = panel->LabelChangedEvent.Connect([this] { ++changes; });
  }
  TMenuItem* Entry(const char* caption) {
    TMenuItem* item = panel->ContextMenu().Items().Find(QString::fromLatin1(caption));
    EXPECT_NE(item, nullptr) << caption;
    return item;
  }
  void Click(const char* caption) { Entry(caption)->Click(); }
  void Key(int qtKey, Qt::KeyboardModifiers mods = {}) { testing_support::KeyDown(panel, qtKey, mods); }
  std::vector<QRect> AllBounds() const {
    std::vector<QRect> out;
    for (const TKvGraphicControl* o : panel->Objects()) out.push_back(Bounds(*o));
    return out;
  }
  int changes = 0;
  TConnection counting;
};

TEST_F(PanelCommandsTest, TheContextMenuHasItsEntriesInOrder) {
  EXPECT_EQ(Captions(panel->ContextMenu().Items()), QStringList({"Bring To Front",
                                                                 "Send To Back",
                                                                 "-",
                                                                 "Cut",
                                                                 "Copy",
                                                                 "Paste",
                                                                 "-",
                                                                 "Delete",
                                                                 "-",
                                                                 "Align Left",
                                                                 "Align Right",
                                                                 "Align Tops",
                                                                 "Align Bottoms",
                                                                 "-",
                                                                 "Center Vertically",
                                                                 "Center Horizontally",
                                                                 "-",
                                                                 "Lock All",
                                                                 "Unlock All",
                                                                 "-",
                                                                 "Mark All Selectable",
                                                                 "Mark All Unselectable",
                                                                 "Select All",
                                                                 "-",
                                                                 "Font"}));
  // Compares addresses: the handle must use the panel's own menu, not a second one with the same
  // entries.
  EXPECT_EQ(panel->Handle().BackgroundMenu(), &panel->ContextMenu());
}

TEST_F(PanelCommandsTest, EntriesAreEnabledBySelectionClipboardAndObjects) {
  // One selected object is enough for all of these, the align entries included.
  const QStringList forSelection = {
      "Bring To Front",      "Send To Back", "Cut",        "Copy",          "Delete",
      "Align Left",          "Align Right",  "Align Tops", "Align Bottoms", "Center Vertically",
      "Center Horizontally", "Font"};
  const QStringList always = {"Mark All Selectable", "Mark All Unselectable", "Select All"};
  struct Case {
    int objects;
    int selected;
    bool clipboard;
  };
  // The cases keep the conditions apart. With two objects and no selection only the lock entries
  // join the ones that are always on. The last case has a selection but no file, so Paste must
  // follow the file and not the selection.
  for (const Case c : {Case{0, 0, false}, Case{2, 0, false}, Case{2, 1, true}, Case{2, 2, false}}) {
    SCOPED_TRACE(QStringLiteral("%1 objects, %2 selected").arg(c.objects).arg(c.selected).toStdString());
    // Objects and file would carry over from the round before, so both are cleared first.
    panel->ClearObjects();
    QFile::remove(panel->ClipboardFile());
    for (int i = 0; i < c.objects; ++i) AddShape(10 + 40 * i, 10, 30, 20);
    for (int i = 0; i < c.selected; ++i) panel->Handle().Select(panel->Objects()[static_cast<std::size_t>(i)]);
    if (c.clipboard) {
      // The file object closes at the end of this block, so the bytes are on disk before the menu
      // opens.
      QFile f(panel->ClipboardFile());
      ASSERT_TRUE(f.open(QIODevice::WriteOnly));
      // The length is given because the second byte is zero; written as a plain string, the data
      // would stop before it.
      f.write("\x01\x00", 2);
    }
    panel->ContextMenu().Popup({0, 0});
    EXPECT_EQ(ui->poppedMenu, &panel->ContextMenu());
    for (const QString& caption : forSelection)
      EXPECT_EQ(Entry(caption.toLatin1())->Enabled(), c.selected > 0) << caption.toStdString();
    EXPECT_EQ(Entry("Paste")->Enabled(), c.clipboard);
    EXPECT_EQ(Entry("Lock All")->Enabled(), c.objects > 0);
    EXPECT_EQ(Entry("Unlock All")->Enabled(), c.objects > 0);
    for (const QString& caption : always) EXPECT_TRUE(Entry(caption.toLatin1())->Enabled()) << caption.toStdString();
  }
}

TEST_F(PanelCommandsTest, CtrlVPastesAtMostOncePerSecondAlways15PixelsOffTheCopy) {
  TBCShapes* a = AddShape(10, 20, 30, 40);
  panel->Handle().Select(a);
  Key(Qt::Key_C, Qt::ControlModifier);
  ASSERT_TRUE(QFile::exists(panel->ClipboardFile()));
  // Copying leaves the tick at 0, so only a paste starts the one-second wait.
  EXPECT_EQ(panel->LastPasteTick(), 0u);

  Key(Qt::Key_V, Qt::ControlModifier);
  ASSERT_EQ(panel->Objects().size(), 2u);
  // The copy was taken at (10, 20); 15 more each way gives (25, 35), and the size stays.
  EXPECT_EQ(Bounds(*panel->Objects()[1]), QRect(25, 35, 30, 40));
  EXPECT_EQ(panel->LastPasteTick(), clock.Now());

  // Key repeat within the second adds nothing.
  clock.Advance(999);
  Key(Qt::Key_V, Qt::ControlModifier);
  EXPECT_EQ(panel->Objects().size(), 2u);

  // 999 + 1 = 1000 since the first paste, and exactly one second is already enough. The refused
  // key press at 999 must not restart the wait, or this paste would be refused too.
  clock.Advance(1);
  Key(Qt::Key_V, Qt::ControlModifier);
  ASSERT_EQ(panel->Objects().size(), 3u);
  // The offset counts from the copied position, so a second paste lands on the first one and not
  // at (40, 50).
  EXPECT_EQ(Bounds(*panel->Objects()[2]), QRect(25, 35, 30, 40));
  // Pasted objects are not selected and carry the panel's mouse handlers.
  EXPECT_EQ(panel->Handle().SelectedCount(), 1);
  EXPECT_TRUE(panel->Objects()[2]->OnMouseDown);
}

TEST_F(PanelCommandsTest, CopyDeletePasteBringsTheObjectsBackLowerRightUnselectedOnTop) {
  TBCShapes* a = AddShape(10, 20, 30, 40);
  TBCShapes* b = AddShape(100, 20, 30, 40, stEllipse);
  AddShape(200, 20, 30, 40);
  panel->Handle().Select(a);
  panel->Handle().Select(b);
  Click("Copy");
  Click("Delete");
  EXPECT_EQ(panel->Objects().size(), 1u);
  // Earlier steps may have counted already; from here on only Paste does.
  changes = 0;
  Click("Paste");
  const auto objects = panel->Objects();
  ASSERT_EQ(objects.size(), 3u);
  // Index 0 is the third shape, which was never deleted. The pasted ones follow it in their old
  // order, each 15 pixels on: 10 becomes 25 and 100 becomes 115.
  EXPECT_EQ(Bounds(*objects[1]), QRect(25, 35, 30, 40));
  EXPECT_EQ(Bounds(*objects[2]), QRect(115, 35, 30, 40));
  // The kind of shape has to survive the trip through the file, not just the bounds.
  EXPECT_EQ(dynamic_cast<TBCShapes*>(objects[2])->Shape(), stEllipse);
  EXPECT_EQ(panel->Handle().SelectedCount(), 0);
  EXPECT_GE(changes, 1);
}

TEST_F(PanelCommandsTest, CutRemovesTheSelectionAfterWritingIt) {
  TBCShapes* a = AddShape(10, 20, 30, 40);
  AddShape(100, 20, 30, 40);
  panel->Handle().Select(a);
  changes = 0;
  Key(Qt::Key_X, Qt::ControlModifier);
  EXPECT_EQ(panel->Objects().size(), 1u);
  EXPECT_EQ(panel->Handle().SelectedCount(), 0);
  // Writing the file and removing the object together count as one change.
  EXPECT_EQ(changes, 1);
  Key(Qt::Key_V, Qt::ControlModifier);
  ASSERT_EQ(panel->Objects().size(), 2u);
  EXPECT_EQ(Bounds(*panel->Objects()[1]), QRect(25, 35, 30, 40));
}

TEST_F(PanelCommandsTest, CutFromAnUnselectedObjectsMenuCutsOnlyThatObject) {
  TBCShapes* a = AddShape(10, 20, 30, 40);
  TBCShapes* b = AddShape(100, 20, 30, 40);
  TBCShapes* c = AddShape(200, 20, 30, 40);
  panel->Handle().Select(a);
  panel->Handle().Select(b);
  // The menu belongs to c, which is not selected, so the command takes c alone and leaves a and b
  // selected in their order.
  c->PopupMenu()->Items().Find(QStringLiteral("Cut"))->Click();
  EXPECT_EQ(panel->Objects(), (std::vector<TKvGraphicControl*>{a, b}));
  EXPECT_EQ(panel->Handle().Selection(), (std::vector<TKvGraphicControl*>{a, b}));
  Click("Paste");
  ASSERT_EQ(panel->Objects().size(), 3u);
  // 200 + 15 = 215 proves that the file held c.
  EXPECT_EQ(Bounds(*panel->Objects()[2]), QRect(215, 35, 30, 40));
}

TEST_F(PanelCommandsTest, CopyFromASelectedObjectsMenuCopiesTheWholeSelection) {
  TBCShapes* a = AddShape(10, 20, 30, 40);
  TBCShapes* b = AddShape(100, 20, 30, 40);
  panel->Handle().Select(a);
  panel->Handle().Select(b);
  b->PopupMenu()->Items().Find(QStringLiteral("Copy"))->Click();
  Click("Paste");
  // Two originals and two pasted. Had the menu copied just its own object b, there would be three.
  EXPECT_EQ(panel->Objects().size(), 4u);
}

TEST_F(PanelCommandsTest, DeleteKeyDeletesTheSelectionButCtrlDeleteDoesNothing) {
  TBCShapes* a = AddShape(10, 20, 30, 40);
  AddShape(100, 20, 30, 40);
  panel->Handle().Select(a);
  int keyEvents = 0;
  panel->OnKeyDown = [&](TControl&, int&, TShiftState) { ++keyEvents; };
  Key(Qt::Key_Delete, Qt::ControlModifier);
  EXPECT_EQ(panel->Objects().size(), 2u);
  Key(Qt::Key_Delete);
  EXPECT_EQ(panel->Objects().size(), 1u);
  EXPECT_EQ(panel->Handle().SelectedCount(), 0);
  // The panel's own key event fires in every case.
  EXPECT_EQ(keyEvents, 2);
}

TEST_F(PanelCommandsTest, PasteWithoutAClipboardFileAddsNothingButReportsAChange) {
  AddShape(10, 20, 30, 40);
  changes = 0;
  Key(Qt::Key_V, Qt::ControlModifier);
  EXPECT_EQ(panel->Objects().size(), 1u);
  // A change is reported even though nothing was added, so the event alone does not prove that an
  // object arrived.
  EXPECT_EQ(changes, 1);
  // A missing file is no error and shows no message, unlike a damaged one.
  EXPECT_TRUE(ui->informations.isEmpty());
}

TEST_F(PanelCommandsTest, ADamagedClipboardFileIsReportedAndPastesNothing) {
  AddShape(10, 20, 30, 40);
  {
    QFile f(panel->ClipboardFile());
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // Written without a length, so the data ends at the literal's closing zero. That works because
    // no zero byte comes earlier.
    f.write("\x01TPF0\x04TFoo");
  }
  Click("Paste");
  EXPECT_EQ(panel->Objects().size(), 1u);
  ASSERT_EQ(ui->informations.size(), 1);
}

TEST_F(PanelCommandsTest, TheClipboardFileLivesInTheProgramFolderAndGoesWithThePanel) {
  // The name is appended directly, so ProgramDir() has to end with a separator.
  EXPECT_EQ(panel->ClipboardFile(), ProgramDir() + QStringLiteral("Clipbrd.tmp"));
  TBCShapes* a = AddShape(10, 20, 30, 40);
  panel->Handle().Select(a);
  Click("Copy");
  // Kept in a local, because the panel can no longer be asked once it is deleted.
  const QString file = panel->ClipboardFile();
  ASSERT_TRUE(QFile::exists(file));
  delete panel;
  // The pointer would dangle after the delete; null shows code that runs later that the panel is
  // gone.
  panel = nullptr;
  EXPECT_FALSE(QFile::exists(file));
}

namespace {

TEST_F(PanelCommandsTest, TheKeyboardReachesEveryObjectAndItsMenu) {
  TBCShapes* a = AddShape(10, 10, 30, 20);
  TBCShapes* hidden = AddShape(60, 10, 30, 20);
  TBCShapes* c = AddShape(110, 10, 30, 20);
  hidden->SetUnselectable(true);
  const auto selected = [this] { return panel->Handle().Selection(); };
  // Tab walks the objects in painting order, past the unselectable one, and wraps around.
  Key(Qt::Key_Tab);
  EXPECT_EQ(selected(), std::vector<TKvGraphicControl*>{a});
  Key(Qt::Key_Tab);
  EXPECT_EQ(selected(), std::vector<TKvGraphicControl*>{c});
  Key(Qt::Key_Tab);
  EXPECT_EQ(selected(), std::vector<TKvGraphicControl*>{a});
  Key(Qt::Key_Backtab, Qt::ShiftModifier);
  EXPECT_EQ(selected(), std::vector<TKvGraphicControl*>{c});

  // The menu key and Shift+F10 open the selected object's own menu at its centre.
  for (const auto& [key, mods] : {std::pair<int, Qt::KeyboardModifiers>{Qt::Key_Menu, {}},
                                  std::pair<int, Qt::KeyboardModifiers>{Qt::Key_F10, Qt::ShiftModifier}}) {
    ui->poppedMenu = nullptr;
    Key(key, mods);
    EXPECT_EQ(ui->poppedMenu, c->PopupMenu()) << key;
    EXPECT_EQ(ui->popupPos, panel->ClientToScreen(QPoint(125, 20))) << key;
  }
  // F10 alone is no menu key.
  ui->poppedMenu = nullptr;
  Key(Qt::Key_F10);
  EXPECT_EQ(ui->poppedMenu, nullptr);

  // Ctrl+A selects every selectable object; with several selected the card's menu opens.
  Key(Qt::Key_A, Qt::ControlModifier);
  EXPECT_EQ(panel->Handle().SelectedCount(), 2);
  Key(Qt::Key_Menu);
  EXPECT_EQ(ui->poppedMenu, &panel->ContextMenu());
  // Tab from a selection of several starts again at the first object.
  Key(Qt::Key_Tab);
  EXPECT_EQ(selected(), std::vector<TKvGraphicControl*>{a});
}

}  // namespace
