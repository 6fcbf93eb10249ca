// SPDX-License-Identifier: GPL-3.0-or-later
// Undo and redo in the main window, used as a user uses them: every kind of
// object drawn, moved, sized, edited, deleted, cut, pasted, aligned, locked
// and brought to front with real mouse and key events and menu entries;
// after Undo the card's saved bytes and selection are those before the
// action, after Redo those after it.

#include "MainFixture.h"
#include "app/Loadbg.h"
#include "codes/Kvbarcodeprop.h"
#include "platform/widgets/DialogBar.h"
#include "platform/widgets/Menus.h"
#include "shapes/Kvsshape.h"
#include "shapes/Kvssprop.h"
#include "text/Kvgetsym.h"
#include "text/Kvmlted.h"

#include <QAction>
#include <QFile>
#include <QPlainTextEdit>
#include <QTest>
#include <functional>

namespace {

struct Kind {
  const char* name;
  TLPanelState tool;
  const char* drawStep;
  // The entry of the object's own menu that edits it, and what the step is called.
  const char* editEntry;
  // The object keeps the size of its text: a resize changes nothing.
  bool sizesItself = false;
};

constexpr Kind kKinds[] = {
    {"card text", psLabel, "New Text", "Background Color"},
    {"multi-line text", psMultiLineLabel, "New Multi-line Text", "Text"},
    {"symbol", psSymbolLabel, "New Symbol", "Symbol Selector", true},
    {"rectangle", psRectangle, "New Rectangle", "Background Color"},
    {"ellipse", psEllipse, "New Ellipse", "Background Color"},
    {"round rectangle", psRoundRectangle, "New Round Rectangle", "Line Thickness"},
    {"line", psLine, "New Line", "Color"},
    {"clip art", psImage, "New Clip Art", "Stretch to Fit"},
    {"supershape", psSuperShape, "New Supershape", "Properties"},
    {"barcode", psBarcode, "New Barcode", "Properties"},
};

QStringList Names(const std::vector<TKvGraphicControl*>& objects) {
  QStringList names;
  for (const TKvGraphicControl* o : objects) names << o->Name();
  return names;
}

QString Plain(const QString& caption) { return QString(caption).remove(QLatin1Char('&')); }

}  // namespace

class UndoTest : public MainFixture {
 protected:
  void SetUp() override {
    MainFixture::SetUp();
    // The dialogs a drawing tool or an edit opens: each answers with a change and Ok.
    ui->onModal = [this](QDialog& d) {
      if (auto* editor = dynamic_cast<TMultiLineTextEditor*>(&d)) {
        editor->SetLines({QStringLiteral("Line %1").arg(++edits_), QStringLiteral("and another")});
        return kModalOk;
      }
      if (auto* picker = dynamic_cast<TGetSymbol*>(&d)) {
        picker->SetSelectedIndex('(' - 32 + ++edits_);
        return kModalOk;
      }
      if (auto* props = dynamic_cast<TSuperShapeProperties*>(&d)) {
        props->PreviewShape->SetBackColor(0x00336699);
        return kModalOk;
      }
      if (auto* code = dynamic_cast<TBarcodeProperties*>(&d)) {
        code->DataEdit->setPlainText(QStringLiteral("Edit %1").arg(++edits_));
        return kModalOk;
      }
      if (auto* bg = dynamic_cast<TLoadBackGround*>(&d)) {
        if (backgroundAnswer_ == kModalOk) {
          EXPECT_TRUE(bg->SelectFile(QStringLiteral("SKY.BMP")));
        }
        return backgroundAnswer_;
      }
      return kModalCancel;
    };
  }

  // The bytes a save of the card writes now.
  QByteArray CardBytes() {
    const QString path = home.Path(QStringLiteral("probe.orv"));
    EXPECT_TRUE(Panel().SaveToFile(path).ok);
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    return file.readAll();
  }
  // The bytes File > Save As writes under a name, read back; the window then goes.
  QByteArray SaveAsAndClose(const QString& name) {
    ui->saveFileNames.push_back(Saved(name));
    window->mnuSaveAsClick();
    EXPECT_TRUE(QFile::exists(Saved(name)));
    const QByteArray bytes = ReadText(Saved(name));
    window.reset();
    return bytes;
  }
  QStringList SelectedNames() { return Names(Panel().Handle().Selection()); }

  TKvGraphicControl* DrawKind(const Kind& kind, QPoint from, QPoint to) {
    Draw(kind.tool, from, to);
    clock.Advance(2000);
    return Panel().Objects().back();
  }

  static QPoint Centre(const TKvGraphicControl* o) { return {o->Left() + o->Width() / 2, o->Top() + o->Height() / 2}; }

  void Click(QPoint p) {
    testing_support::Press(&Panel(), p);
    clock.Advance(200);
    testing_support::Release(&Panel(), p);
    Panel().Handle().SetMouseCapture(false);
    clock.Advance(2000);
  }
  void DragOn(QPoint a, QPoint b) {
    testing_support::Press(&Panel(), a);
    clock.Advance(20);
    testing_support::Move(&Panel(), a);
    testing_support::Move(&Panel(), (a + b) / 2);
    testing_support::Move(&Panel(), b);
    clock.Advance(200);
    testing_support::Release(&Panel(), b);
    clock.Advance(2000);
  }
  void Key(int qtKey, Qt::KeyboardModifiers mods = {}) {
    testing_support::KeyDown(&Panel(), qtKey, mods);
    testing_support::KeyUp(&Panel(), qtKey, mods);
  }
  void PanelEntry(const char* caption) {
    Panel().UpdateContextMenu();
    TMenuItem* item = Panel().ContextMenu().Items().Find(QLatin1String(caption));
    ASSERT_NE(item, nullptr) << caption;
    item->Click();
  }
  void ObjectEntry(TKvGraphicControl* o, const char* caption) {
    TMenuItem* item = o->PopupMenu()->Items().Find(QLatin1String(caption));
    ASSERT_NE(item, nullptr) << caption;
    // A submenu: its third entry ("3 Point").
    if (item->Count() > 0) item = item->Items(2);
    item->Click();
  }
  void Edit(const Kind& kind, TKvGraphicControl* o) {
    ui->colors.push_back(TColor(0x0000CC00));
    ObjectEntry(o, kind.editEntry);
  }

  QString UndoCaption() { return window->MenuEntry(QStringLiteral("mnuUndo"))->text(); }
  QString RedoCaption() { return window->MenuEntry(QStringLiteral("mnuRedo"))->text(); }

  int edits_ = 0;
  int backgroundAnswer_ = kModalOk;
};

// One user action on one kind of object: prepare selects what it acts on
// (given the object of the kind and a rectangle drawn after it), act does it.
struct Action {
  const char* name;
  const char* step;  // null: the kind's own edit entry names the step
  // What the action selects before it acts: nothing, the object, or the object and the rectangle.
  int selects;
  std::function<void(UndoTest&, TKvGraphicControl* subject, TKvGraphicControl* other)> act;
};

class UndoTableTest : public UndoTest {
 public:
  // Wrappers, so that the table can reach the fixture's helpers.
  void DoClick(QPoint p) { Click(p); }
  void DoDrag(QPoint a, QPoint b) { DragOn(a, b); }
  void DoKey(int key, Qt::KeyboardModifiers mods = {}) { Key(key, mods); }
  void DoPanelEntry(const char* caption) { PanelEntry(caption); }
  void DoEdit(const Kind& kind, TKvGraphicControl* o) { Edit(kind, o); }
  testing_support::ManualClock& Clock() { return clock; }
  TKvBusinessCardPanel& ThePanel() { return Panel(); }
  const Kind* kind = nullptr;
};

TEST_F(UndoTableTest, EveryActionOnEveryKindUndoesToTheBytesBeforeAndRedoesToTheBytesAfter) {
  const auto grip = [](UndoTest& t, TKvGraphicControl* o) {
    auto& self = static_cast<UndoTableTest&>(t);
    const TKvHandle& h = self.ThePanel().Handle();
    return QPoint(h.Left() + h.Width() - 2, h.Top() + h.Height() - 2);
  };
  const Action actions[] = {
      {"moved by mouse", "Move", 1,
       [](UndoTest& t, TKvGraphicControl* o, TKvGraphicControl*) {
         auto& self = static_cast<UndoTableTest&>(t);
         const QPoint c = UndoTest::Centre(o);
         self.DoDrag(c, c + QPoint(17, 9));
       }},
      {"moved by keys", "Move", 1,
       [](UndoTest& t, TKvGraphicControl* o, TKvGraphicControl*) {
         auto& self = static_cast<UndoTableTest&>(t);
         self.DoClick(UndoTest::Centre(o));
         for (int i = 0; i < 3; ++i) {
           self.DoKey(Qt::Key_Right);
           self.Clock().Advance(100);
         }
         self.DoKey(Qt::Key_Down);
       }},
      {"resized by mouse", "Resize", 1,
       [grip](UndoTest& t, TKvGraphicControl* o, TKvGraphicControl*) {
         auto& self = static_cast<UndoTableTest&>(t);
         self.DoClick(UndoTest::Centre(o));
         const QPoint g = grip(t, o);
         testing_support::Move(&self.ThePanel(), g, Qt::NoButton);
         self.DoDrag(g, g + QPoint(12, 8));
       }},
      {"edited through its menu", nullptr, 0,
       [](UndoTest& t, TKvGraphicControl* o, TKvGraphicControl*) {
         auto& self = static_cast<UndoTableTest&>(t);
         self.DoEdit(*self.kind, o);
       }},
      {"deleted", "Delete", 1,
       [](UndoTest& t, TKvGraphicControl* o, TKvGraphicControl*) {
         auto& self = static_cast<UndoTableTest&>(t);
         self.DoClick(UndoTest::Centre(o));
         self.DoKey(Qt::Key_Delete);
       }},
      {"cut", "Cut", 1,
       [](UndoTest& t, TKvGraphicControl* o, TKvGraphicControl*) {
         auto& self = static_cast<UndoTableTest&>(t);
         self.DoClick(UndoTest::Centre(o));
         self.DoKey(Qt::Key_X, Qt::ControlModifier);
       }},
      {"pasted", "Paste", 1,
       [](UndoTest& t, TKvGraphicControl* o, TKvGraphicControl*) {
         auto& self = static_cast<UndoTableTest&>(t);
         self.DoClick(UndoTest::Centre(o));
         self.DoKey(Qt::Key_C, Qt::ControlModifier);
         self.Clock().Advance(2000);
         self.DoKey(Qt::Key_V, Qt::ControlModifier);
       }},
      {"aligned", "Align Left", 2,
       [](UndoTest& t, TKvGraphicControl* o, TKvGraphicControl* other) {
         auto& self = static_cast<UndoTableTest&>(t);
         self.DoClick(UndoTest::Centre(o));
         {
           const testing_support::ShiftHeld shift;
           self.DoClick(UndoTest::Centre(other));
         }
         self.DoPanelEntry("Align Left");
       }},
      {"locked", "Lock All", 1,
       [](UndoTest& t, TKvGraphicControl* o, TKvGraphicControl*) {
         auto& self = static_cast<UndoTableTest&>(t);
         self.DoClick(UndoTest::Centre(o));
         self.DoPanelEntry("Lock All");
       }},
      {"brought to front", "Bring To Front", 1,
       [](UndoTest& t, TKvGraphicControl* o, TKvGraphicControl*) {
         auto& self = static_cast<UndoTableTest&>(t);
         self.DoClick(UndoTest::Centre(o));
         self.DoPanelEntry("Bring To Front");
       }},
  };

  for (const Kind& k : kKinds) {
    if (!TKvBusinessCardPanel::HasTool(k.tool)) continue;
    kind = &k;
    // Drawn: the card before is empty, the step is named after the tool.
    {
      SCOPED_TRACE(std::string(k.name) + " drawn");
      Start();
      const QByteArray before = CardBytes();
      DrawKind(k, {30, 40}, {110, 80});
      const QByteArray after = CardBytes();
      ASSERT_NE(after, before);
      EXPECT_EQ(Plain(UndoCaption()), QStringLiteral("Undo ") + QLatin1String(k.drawStep));
      window->mnuUndoClick();
      EXPECT_EQ(CardBytes(), before);
      EXPECT_TRUE(Panel().Objects().empty());
      EXPECT_FALSE(window->ChangesMade()) << "back at the new card's state";
      window->mnuRedoClick();
      EXPECT_EQ(CardBytes(), after);
      EXPECT_TRUE(window->ChangesMade());
      window.reset();
    }
    for (const Action& a : actions) {
      SCOPED_TRACE(std::string(k.name) + " " + a.name);
      Start();
      TKvGraphicControl* subject = DrawKind(k, {30, 40}, {110, 80});
      // A rectangle to the right and lower, drawn after the subject: above it in the painting order.
      TKvGraphicControl* other = DrawKind(kKinds[3], {150, 100}, {200, 130});
      const std::size_t steps = window->History().Steps().Count();
      ASSERT_EQ(steps, 2u);
      const QByteArray before = CardBytes();
      const QString subjectName = subject->Name();
      const QString otherName = other->Name();
      Panel().Handle().DeselectAll();
      a.act(*this, subject, other);
      const QByteArray after = CardBytes();
      const QStringList selectionAfter = SelectedNames();
      if (k.sizesItself && std::string(a.step ? a.step : "") == "Resize") {
        EXPECT_EQ(after, before);
        EXPECT_EQ(window->History().Steps().Count(), steps) << "no change, no step";
        window.reset();
        continue;
      }
      ASSERT_NE(after, before) << "the action changed the card";
      EXPECT_EQ(window->History().Steps().Count(), steps + 1) << "one step for the action";
      const QString step = a.step ? QLatin1String(a.step) : QLatin1String(k.editEntry);
      EXPECT_EQ(Plain(UndoCaption()), QStringLiteral("Undo ") + step);
      EXPECT_EQ(Plain(RedoCaption()), QStringLiteral("Redo"));
      EXPECT_FALSE(window->MenuEntry(QStringLiteral("mnuRedo"))->isEnabled());

      // What the action acted on is selected again after Undo, whatever the action left selected.
      QStringList selectedForAction;
      if (a.selects >= 1) selectedForAction << subjectName;
      if (a.selects >= 2) selectedForAction << otherName;
      window->mnuUndoClick();
      EXPECT_EQ(CardBytes(), before);
      EXPECT_EQ(SelectedNames(), selectedForAction);
      EXPECT_EQ(Plain(RedoCaption()), QStringLiteral("Redo ") + step);
      EXPECT_TRUE(window->MenuEntry(QStringLiteral("mnuRedo"))->isEnabled());
      window->mnuRedoClick();
      EXPECT_EQ(CardBytes(), after);
      EXPECT_EQ(SelectedNames(), selectionAfter);
      window.reset();
    }
  }
}

TEST_F(UndoTest, BackgroundArtChosenAndRemovedIsUndoneAndRedone) {
  QDir().mkpath(home.Path(QStringLiteral("bg")));
  QImage image(40, 30, QImage::Format_RGB32);
  image.fill(Qt::darkCyan);
  const QString picture = home.Path(QStringLiteral("bg/sky.bmp"));
  ASSERT_TRUE(image.save(picture, "BMP"));
  Start();
  window->mnuSetorChangeBackgroundArtClick();
  ASSERT_TRUE(Panel().ColorPicture().HasGraphic());
  EXPECT_EQ(Plain(UndoCaption()), QStringLiteral("Undo Background Art"));
  backgroundAnswer_ = TLoadBackGround::kModalNone;
  window->mnuSetorChangeBackgroundArtClick();
  EXPECT_FALSE(Panel().ColorPicture().HasGraphic());
  EXPECT_EQ(window->History().Steps().Count(), 2u);

  window->mnuUndoClick();
  EXPECT_TRUE(Panel().ColorPicture().HasGraphic());
  EXPECT_EQ(QFileInfo(window->BackgroundFile()), QFileInfo(picture));
  window->mnuUndoClick();
  EXPECT_FALSE(Panel().ColorPicture().HasGraphic());
  EXPECT_TRUE(window->BackgroundFile().isEmpty());
  EXPECT_FALSE(window->ChangesMade());
  window->mnuRedoClick();
  EXPECT_EQ(QFileInfo(window->BackgroundFile()), QFileInfo(picture));
  EXPECT_TRUE(Panel().ColorPicture().HasGraphic());
  EXPECT_TRUE(window->ChangesMade());

  // Cancelled, the dialog changes nothing and adds no step.
  backgroundAnswer_ = kModalCancel;
  window->mnuSetorChangeBackgroundArtClick();
  EXPECT_EQ(window->History().Steps().Index(), 1u);
  EXPECT_TRUE(window->History().CanRedo()) << "a command that changed nothing leaves the redo step";
}

TEST_F(UndoTest, ADragIsOneStepWhateverTheObjectsItMoves) {
  Start();
  TKvGraphicControl* a = DrawKind(kKinds[3], {20, 20}, {60, 50});
  TKvGraphicControl* b = DrawKind(kKinds[4], {100, 30}, {150, 70});
  Click(Centre(a));
  {
    const testing_support::ShiftHeld shift;
    Click(Centre(b));
  }
  ASSERT_EQ(Panel().Handle().SelectedCount(), 2);
  int notices = 0;
  const TConnection counting = Panel().LabelChangedEvent.Connect([&notices] { ++notices; });
  DragOn(Centre(a), Centre(a) + QPoint(30, 20));
  EXPECT_GE(notices, 2) << "each object reports its move";
  EXPECT_EQ(window->History().Steps().Count(), 3u);
  EXPECT_EQ(Plain(UndoCaption()), QStringLiteral("Undo Move"));
  window->mnuUndoClick();
  EXPECT_EQ(Panel().Objects()[0]->Left(), 20);
  EXPECT_EQ(Panel().Objects()[1]->Left(), 100);
}

TEST_F(UndoTest, ArrowKeysWithinASecondMakeOneStepAndRunsASecondApartMakeTwo) {
  Start();
  TKvGraphicControl* box = DrawKind(kKinds[3], {20, 20}, {60, 50});
  Click(Centre(box));
  const std::size_t steps = window->History().Steps().Count();
  for (int i = 0; i < 10; ++i) {
    Key(Qt::Key_Right);
    clock.Advance(90);
  }
  EXPECT_EQ(Panel().Objects().front()->Left(), 30) << "ten presses, ten pixels";
  EXPECT_EQ(window->History().Steps().Count(), steps + 1);
  clock.Advance(1000);
  Key(Qt::Key_Down);
  clock.Advance(300);
  Key(Qt::Key_Down);
  EXPECT_EQ(window->History().Steps().Count(), steps + 2) << "a second later: a new run";
  // Sizing with Shift is another kind of step, even within the second.
  clock.Advance(100);
  Key(Qt::Key_Right, Qt::ShiftModifier);
  EXPECT_EQ(window->History().Steps().Count(), steps + 3);
  EXPECT_EQ(Plain(UndoCaption()), QStringLiteral("Undo Resize"));
  window->mnuUndoClick();
  window->mnuUndoClick();
  EXPECT_EQ(Panel().Objects().front()->Top(), 20);
  EXPECT_EQ(Panel().Objects().front()->Left(), 30);
  window->mnuUndoClick();
  EXPECT_EQ(Panel().Objects().front()->Left(), 20);
}

TEST_F(UndoTest, UndoingToTheSavedStateClearsTheChangedFlagAndRedoingSetsItAgain) {
  Start();
  DrawKind(kKinds[3], {20, 20}, {60, 50});
  ui->saveFileNames.push_back(Saved(QStringLiteral("card.orv")));
  window->mnuSaveAsClick();
  ASSERT_FALSE(window->ChangesMade());
  const QByteArray saved = CardBytes();
  DrawKind(kKinds[4], {100, 30}, {150, 70});
  EXPECT_TRUE(window->ChangesMade());
  EXPECT_TRUE(window->Savebutton().isVisibleTo(window.get()));
  window->mnuUndoClick();
  EXPECT_FALSE(window->ChangesMade());
  EXPECT_FALSE(window->Savebutton().isVisibleTo(window.get()));
  EXPECT_FALSE(window->Cancelbutton().isVisibleTo(window.get()));
  EXPECT_EQ(CardBytes(), saved);
  // Before the save: changed again, and so is it after redoing past the save.
  window->mnuUndoClick();
  EXPECT_TRUE(window->ChangesMade());
  window->mnuRedoClick();
  EXPECT_FALSE(window->ChangesMade());
  window->mnuRedoClick();
  EXPECT_TRUE(window->ChangesMade());
  EXPECT_TRUE(window->Cancelbutton().isVisibleTo(window.get()));
  // Save keeps the history.
  window->mnuSaveClick();
  EXPECT_EQ(window->History().Steps().Count(), 2u);
  EXPECT_TRUE(window->History().CanUndo());
}

TEST_F(UndoTest, ASavedCardAfterChangesAndUndosIsTheCardWithoutTheUndoneChanges) {
  // The same actions twice: once with detours that are undone, once without.
  const auto build = [this](bool detours) {
    Start();
    // The first run's card comes back at the start; begin each run with a new card.
    window->New1Click();
    TKvGraphicControl* a = DrawKind(kKinds[3], {20, 20}, {60, 50});
    if (detours) {
      DrawKind(kKinds[4], {100, 30}, {150, 70});
      Click(Centre(Panel().Objects().back()));
      Key(Qt::Key_Delete);
      window->mnuUndoClick();
      window->mnuUndoClick();
      window->mnuUndoClick();
      window->mnuRedoClick();
    }
    a = Panel().Objects().front();
    DragOn(Centre(a), Centre(a) + QPoint(40, 10));
    DrawKind(kKinds[6], {200, 20}, {230, 90});
    if (detours) {
      PanelEntry("Select All");
      PanelEntry("Align Tops");
      window->mnuUndoClick();
    }
    return SaveAsAndClose(QStringLiteral("card.orv"));
  };
  const QByteArray plain = build(false);
  const QByteArray undone = build(true);
  EXPECT_FALSE(plain.isEmpty());
  EXPECT_EQ(undone.toHex().toStdString(), plain.toHex().toStdString());
}

TEST_F(UndoTest, AtZoomTheViewKeepsItsBoundsAndUndoRestoresTheCardAt100Percent) {
  Start();
  TKvGraphicControl* box = DrawKind(kKinds[3], {21, 21}, {66, 52});
  for (int i = 0; i < 5; ++i) window->ZoomSpinnerUpClick();
  box = Panel().Objects().front();
  const QByteArray before = CardBytes();
  const QRect shown(box->Left(), box->Top(), box->Width(), box->Height());
  Click(Centre(box));
  Key(Qt::Key_Right);
  // Taking the card's state rescales nothing on screen: only the key moved the object.
  EXPECT_EQ(QRect(box->Left(), box->Top(), box->Width(), box->Height()), shown.translated(1, 0));
  window->mnuUndoClick();
  EXPECT_EQ(CardBytes(), before);
  EXPECT_EQ(Panel().ScaleFactor(), Panel().Objects().front()->ScaleFactor());
}

TEST_F(UndoTest, CommandsThatChangeNothingAddNoStep) {
  Start();
  TKvGraphicControl* box = DrawKind(kKinds[3], {20, 20}, {60, 50});
  const std::size_t steps = window->History().Steps().Count();
  Click(Centre(box));
  PanelEntry("Copy");
  PanelEntry("Select All");
  PanelEntry("Unlock All");
  ObjectEntry(box, "Line Color");  // the colour dialog cancelled
  Key(Qt::Key_Left, Qt::ShiftModifier);
  Key(Qt::Key_Up, Qt::ShiftModifier);  // sizes 1 pixel narrower, then lower: a step
  EXPECT_EQ(window->History().Steps().Count(), steps + 1);
  Panel().Handle().DeselectAll();
  Click({300, 180});
  PanelEntry("Align Left");  // nothing selected
  EXPECT_EQ(window->History().Steps().Count(), steps + 1);
}

TEST_F(UndoTest, TheHundredAndFirstStepDropsTheFirstAndNewClearsTheHistory) {
  Start();
  TKvGraphicControl* box = DrawKind(kKinds[3], {20, 20}, {60, 50});
  Click(Centre(box));
  for (int i = 0; i < 100; ++i) {
    Key(i % 2 ? Qt::Key_Left : Qt::Key_Right);
    clock.Advance(1500);
  }
  const TUndoHistory& steps = window->History().Steps();
  EXPECT_EQ(steps.Count(), TUndoHistory::kMaxSteps);
  // The drawn rectangle's step went first: undoing all leaves the rectangle on the card.
  EXPECT_EQ(steps.Step(0).name, QStringLiteral("Move"));
  while (window->History().CanUndo()) window->mnuUndoClick();
  EXPECT_EQ(Panel().Objects().size(), 1u);
  EXPECT_TRUE(window->ChangesMade()) << "the state of the new card can no longer be reached";

  window->mnuRedoClick();
  ui->yesNoCancelAnswers.push_back(TYesNoCancel::No);
  window->New1Click();
  EXPECT_FALSE(window->History().CanUndo());
  EXPECT_FALSE(window->History().CanRedo());
  EXPECT_FALSE(window->MenuEntry(QStringLiteral("mnuUndo"))->isEnabled());
  EXPECT_EQ(UndoCaption(), QStringLiteral("&Undo"));
}

TEST_F(UndoTest, OpeningACardStartsAnEmptyHistory) {
  const QString path = MakeCard(QStringLiteral("one.orv"));
  Start();
  DrawKind(kKinds[3], {20, 20}, {60, 50});
  ui->yesNoCancelAnswers.push_back(TYesNoCancel::No);
  window->OpenBCFile(path);
  EXPECT_FALSE(window->History().CanUndo());
  EXPECT_FALSE(window->ChangesMade());
  // Undo brings an opened card's objects back under the names they had.
  const QString name = Panel().Objects().front()->Name();
  Click(Centre(Panel().Objects().front()));
  Key(Qt::Key_Delete);
  window->mnuUndoClick();
  ASSERT_EQ(Panel().Objects().size(), 1u);
  EXPECT_EQ(Panel().Objects().front()->Name(), name);
  EXPECT_FALSE(window->ChangesMade());
}

TEST_F(UndoTest, TheShortcutsReachUndoAndRedoFromTheCard) {
  Start();
  window->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
  DrawKind(kKinds[3], {20, 20}, {60, 50});
  ASSERT_EQ(Panel().Objects().size(), 1u);
  QWidget* card = Panel().Host();
  card->setFocus();
  QTest::keyClick(card, Qt::Key_Z, Qt::ControlModifier);
  EXPECT_TRUE(Panel().Objects().empty());
  QTest::keyClick(card, Qt::Key_Y, Qt::ControlModifier);
  EXPECT_EQ(Panel().Objects().size(), 1u);
  QTest::keyClick(card, Qt::Key_Z, Qt::ControlModifier);
  QTest::keyClick(card, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
  EXPECT_EQ(Panel().Objects().size(), 1u);
}

TEST_F(UndoTest, AtZoomAnUndoneChangeLeavesNoTraceInTheCardSavedAfterFurtherChanges) {
  // At 150 % an object drawn at Left 7 is stored at 5, which shows at 8: read
  // back from the stored values alone it would lie a pixel off, and the next
  // nudge would store another value than it does without the undo.
  const auto build = [this](bool detour) {
    Start();
    window->New1Click();
    for (int i = 0; i < 5; ++i) window->ZoomSpinnerUpClick();
    DrawKind(kKinds[3], {7, 10}, {70, 50});
    Click(Centre(Panel().Objects().front()));
    Key(Qt::Key_Right);
    if (detour) {
      window->mnuUndoClick();
      clock.Advance(2000);
      Key(Qt::Key_Right);
    }
    return SaveAsAndClose(QStringLiteral("zoomed.orv"));
  };
  const QByteArray plain = build(false);
  const QByteArray undone = build(true);
  EXPECT_FALSE(plain.isEmpty());
  EXPECT_EQ(undone.toHex().toStdString(), plain.toHex().toStdString());
}

TEST_F(UndoTest, OneFontForTheSelectionIsOneStepAndACancelledFontDialogNone) {
  Start();
  TKvGraphicControl* text = DrawKind(kKinds[0], {20, 20}, {120, 50});
  TKvGraphicControl* box = DrawKind(kKinds[3], {150, 20}, {200, 60});
  Click(Centre(text));
  {
    const testing_support::ShiftHeld shift;
    Click(Centre(box));
  }
  const std::size_t steps = window->History().Steps().Count();
  // Undo makes the objects anew: only their names stay.
  const QStringList selected{text->Name(), box->Name()};
  PanelEntry("Font");  // cancelled
  EXPECT_EQ(window->History().Steps().Count(), steps);
  const QByteArray before = CardBytes();
  ui->onChooseFont = [](TFont& font) {
    font.SetName(QStringLiteral("Times New Roman"));
    font.SetSize(20);
    return true;
  };
  PanelEntry("Font");
  const QByteArray after = CardBytes();
  ASSERT_NE(after, before);
  EXPECT_EQ(window->History().Steps().Count(), steps + 1);
  EXPECT_EQ(Plain(UndoCaption()), QStringLiteral("Undo Font"));
  window->mnuUndoClick();
  EXPECT_EQ(CardBytes(), before);
  EXPECT_EQ(SelectedNames(), selected);
  window->mnuRedoClick();
  EXPECT_EQ(CardBytes(), after);
}

namespace {

TEST_F(UndoTest, UndoingBackToTheSavedCardAsksNothingOnOpenOrExit) {
  const QString card = MakeCard(QStringLiteral("saved.orv"));
  Start();
  window->OpenBCFile(card);
  ASSERT_EQ(Panel().Objects().size(), 1u);
  ASSERT_FALSE(window->ChangesMade());
  TKvGraphicControl* box = DrawKind(kKinds[3], {120, 40}, {180, 90});
  DragOn(Centre(box), Centre(box) + QPoint(20, 10));
  ASSERT_TRUE(window->ChangesMade());
  window->mnuUndoClick();
  window->mnuUndoClick();
  EXPECT_FALSE(window->ChangesMade());
  window->Open1Click();  // the file dialog is cancelled
  window->Exit1Click();
  EXPECT_TRUE(ui->questions.isEmpty()) << ui->questions.join(QLatin1Char('|')).toStdString();
}

}  // namespace
