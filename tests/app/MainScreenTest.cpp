// SPDX-License-Identifier: GPL-3.0-or-later
// The main window: its controls and menus, the tools, zoom, keys, the empty
// area, and change tracking.

#include "MainFixture.h"
#include "platform/widgets/WhatsThisHelp.h"
#include "shapes/Kvlines.h"

#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QScrollArea>
#include <QScrollBar>
#include <QToolButton>

namespace {

using testing_support::KeyDown;
using testing_support::KeyUp;

// Exercises the main window through its accessors, with simulated clicks and key events, and
// checks what reaches the card panel. A test calls Start() before it uses the fixture's window or
// Panel(), then draws, zooms or presses keys. Much of the checking concerns state shared between
// window and panel: the current tool, the scale factor, the selection and the changed flag. The
// flag depends on order, since changes reported while the window is loading or zooming must not
// set it.
class MainScreenTest : public MainFixture {};

// Flattens a menu into a list of captions with "-" for a separator, so that one comparison covers
// wording, order and grouping.
QStringList EntryCaptions(const QMenu& menu) {
  QStringList out;
  for (const QAction* action : menu.actions()) out << (action->isSeparator() ? QStringLiteral("-") : action->text());
  return out;
}

TEST_F(MainScreenTest, MenusHaveTheirEntriesSeparatorsAndShortcuts) {
  Start();
  QStringList bar;
  for (const QAction* action : window->menuBar()->actions()) bar << action->text();
  EXPECT_EQ(bar, (QStringList{"&File", "&Edit", "&View", "&Help"}));
  EXPECT_EQ(EntryCaptions(window->FileMenu()), (QStringList{"&New",
                                                            "&Open",
                                                            "&Delete",
                                                            "-",
                                                            "Save",
                                                            "Save &As...",
                                                            "-",
                                                            "&Print",
                                                            "Pre&view",
                                                            "Print for a &List of People...",
                                                            "Expo&rt...",
                                                            "&Back Side...",
                                                            "-",
                                                            "Printer S&etup",
                                                            "Printer Fine &Tuning",
                                                            "&Calibrate Printer...",
                                                            "Print O&utline Test Page",
                                                            "Duplex Test Page",
                                                            "-",
                                                            "E&xit"}));
  EXPECT_EQ(
      EntryCaptions(window->EditMenu()),
      (QStringList{"&Undo", "&Redo", "-", "Default Font: Arial, 10 pt ", "&Personal Information",
                   "&Set or Change Background Art", "-", "Show Bleed and Safe Area", "Change Business Card Layout"}));
  EXPECT_EQ(EntryCaptions(window->HelpMenu()), (QStringList{"&Contents", "&About"}));
  const std::pair<const char*, QList<QKeySequence>> viewKeys[] = {
      {"ZoomIn1", {QKeySequence(Qt::CTRL | Qt::Key_Plus), QKeySequence(Qt::CTRL | Qt::Key_Equal)}},
      {"ZoomOut1", {QKeySequence(Qt::CTRL | Qt::Key_Minus)}},
      {"ActualSize1", {QKeySequence(Qt::CTRL | Qt::Key_0)}},
      {"FitCard1", {}},
  };
  for (const auto& [name, keys] : viewKeys) {
    QAction* entry = window->MenuEntry(QLatin1String(name));
    ASSERT_NE(entry, nullptr) << name;
    EXPECT_EQ(entry->shortcuts(), keys) << name;
  }
  for (QMenu* menu : {&window->FileMenu(), &window->EditMenu(), &window->HelpMenu()})
    for (const QAction* action : menu->actions()) {
      if (action->objectName() == QLatin1String("mnuSave"))
        EXPECT_EQ(action->shortcut(), QKeySequence(QStringLiteral("Ctrl+S")));
      else if (action->objectName() == QLatin1String("mnuUndo"))
        EXPECT_EQ(action->shortcuts(), (QList<QKeySequence>{QKeySequence(QStringLiteral("Ctrl+Z"))}));
      else if (action->objectName() == QLatin1String("mnuRedo"))
        EXPECT_EQ(action->shortcuts(), (QList<QKeySequence>{QKeySequence(QStringLiteral("Ctrl+Y")),
                                                            QKeySequence(QStringLiteral("Ctrl+Shift+Z"))}));
      else
        EXPECT_TRUE(action->shortcut().isEmpty()) << action->text().toStdString();
    }
}

TEST_F(MainScreenTest, ToolButtonsCarryTheirHintsAndSetThePanelState) {
  Start();
  const std::pair<TLPanelState, const char*> expected[] = {
      {psPointing, "Selection tool"},
      {psLabel, "Text tool"},
      {psMultiLineLabel, "Multi-line text tool"},
      {psSymbolLabel, "Symbol tool"},
      {psRectangle, "Rectangle tool"},
      {psEllipse, "Ellipse tool"},
      {psRoundRectangle, "Round Rectangle tool"},
      {psLine, "Line Tool"},
      {psImage, "Clip Art Tool"},
      {psSuperShape, "Supershape tool \nMulti-purpose shapes and surfaces"}};
  for (const auto& [state, hint] : expected) {
    QToolButton* button = window->ToolButton(state);
    ASSERT_NE(button, nullptr) << hint;
    EXPECT_EQ(button->toolTip(), QLatin1String(hint));
    button->click();
    EXPECT_EQ(Panel().PanelState(), state);
    EXPECT_TRUE(button->isChecked());
  }
  // Tools whose objects are not part of the program show no button.
  for (TLPanelState state : {psMultiLineLabel, psSymbolLabel})
    EXPECT_EQ(window->ToolButton(state) != nullptr, TKvBusinessCardPanel::HasTool(state));
  EXPECT_EQ(window->ShowGridButton().toolTip(), QStringLiteral("Show grid"));
  EXPECT_EQ(window->SnapToGridButton().toolTip(), QStringLiteral("Snap to Grid"));
  EXPECT_EQ(window->SetBackgroundArtButton().toolTip(), QStringLiteral("Set or change background art"));
  window->ShowGridButton().click();
  window->SnapToGridButton().click();
  EXPECT_TRUE(Panel().ShowGrid());
  EXPECT_TRUE(Panel().SnapToGrid());
  window->ShowGridButton().click();
  EXPECT_FALSE(Panel().ShowGrid());
  EXPECT_TRUE(Panel().SnapToGrid());
}

TEST_F(MainScreenTest, DrawingAnObjectReturnsToTheSelectionToolAndMarksTheCardChanged) {
  Start();
  EXPECT_FALSE(window->ChangesMade());
  // isHidden() reports whether the button itself was hidden, whereas isVisible() would also depend
  // on its parents being shown.
  EXPECT_TRUE(window->Savebutton().isHidden());
  Draw(psEllipse, {20, 20}, {120, 80});
  ASSERT_EQ(Panel().Objects().size(), 1u);
  // A drawing tool serves for one object; afterwards both the panel state and the checked button
  // are back at the selection tool.
  EXPECT_EQ(Panel().PanelState(), psPointing);
  EXPECT_TRUE(window->ToolButton(psPointing)->isChecked());
  EXPECT_TRUE(window->ChangesMade());
  EXPECT_FALSE(window->Savebutton().isHidden());
  EXPECT_FALSE(window->Cancelbutton().isHidden());
  // No card file was opened or saved in this test, so the button offers Save As and the plain Save
  // entry stays disabled.
  EXPECT_EQ(window->Savebutton().text(), QStringLiteral("Save As"));
  EXPECT_FALSE(window->MenuEntry(QStringLiteral("mnuSave"))->isEnabled());
}

TEST_F(MainScreenTest, ChangesAreNotTrackedWhileTheWindowIsLoading) {
  Start();
  Draw(psRectangle, {20, 20}, {120, 80});
  // Drawing has just marked the card as changed. Without this reset the check after zooming could
  // not tell whether the zoom set the flag.
  window->SetChangesMade(false);
  // Zooming rescales every object, each reporting a change; none of it counts.
  window->ZoomSpinnerUpClick();
  window->ZoomSpinnerDownClick();
  EXPECT_FALSE(window->ChangesMade());
  // Before the first activation the panel's changes are not even listened to.
  TMainScreen fresh;
  TRect r{10, 10, 60, 40};
  fresh.BusinessCardPanel().SetPanelState(psRectangle);
  fresh.BusinessCardPanel().CreateObject(r);
  EXPECT_TRUE(fresh.Loading());
  EXPECT_FALSE(fresh.ChangesMade());
  // Calls the change handler directly, which shows that the loading state alone is enough to
  // ignore a change, even when the notification does arrive.
  fresh.PanelChanged();
  EXPECT_FALSE(fresh.ChangesMade());
}

TEST_F(MainScreenTest, FiveZoomStepsUpStopAt150AndFiveDownAt100) {
  Start();
  EXPECT_EQ(window->ZoomCaption().text(), QStringLiteral("100%"));
  const QStringList up = {"110%", "120%", "130%", "140%", "150%"};
  for (const QString& caption : up) {
    window->ZoomSpinnerUpClick();
    EXPECT_EQ(window->ZoomCaption().text(), caption);
  }
  // Kept to compare exactly: a further click at 150% must leave the factor untouched, not merely
  // close enough to give the same caption. The same is done at the lower end, 100%.
  const float top = Panel().ScaleFactor();
  window->ZoomSpinnerUpClick();
  EXPECT_EQ(Panel().ScaleFactor(), top);
  EXPECT_EQ(window->ZoomCaption().text(), QStringLiteral("150%"));
  const QStringList down = {"140%", "130%", "120%", "110%", "100%"};
  for (const QString& caption : down) {
    window->ZoomSpinnerDownClick();
    EXPECT_EQ(window->ZoomCaption().text(), caption);
  }
  const float bottom = Panel().ScaleFactor();
  window->ZoomSpinnerDownClick();
  EXPECT_EQ(Panel().ScaleFactor(), bottom);
  EXPECT_EQ(window->ZoomCaption().text(), QStringLiteral("100%"));
}

TEST_F(MainScreenTest, ZoomingEmptiesTheSelection) {
  Start();
  Draw(psRectangle, {20, 20}, {120, 80});
  // Drawing is followed by an explicit selection, so the count of 1 does not depend on what the
  // drawing tool leaves selected.
  Panel().Handle().Select(Panel().Objects().front());
  ASSERT_EQ(Panel().Handle().SelectedCount(), 1);
  window->ZoomSpinnerUpClick();
  EXPECT_EQ(Panel().Handle().SelectedCount(), 0);
  // 336 x 1.1 is 369.6, so the width is rounded up to 370 and not cut to 369.
  EXPECT_EQ(Panel().Width(), 370);  // 336 x 1.1
}

TEST_F(MainScreenTest, KeypadPlusAndMinusZoomOnRelease) {
  Start();
  window->CardScrollArea().setFocus();
  QWidget* focus = &window->CardScrollArea();
  // The press alone must not zoom; the caption changes when the key is released.
  KeyDown(focus, Qt::Key_Plus, Qt::KeypadModifier);
  EXPECT_EQ(window->ZoomCaption().text(), QStringLiteral("100%"));
  KeyUp(focus, Qt::Key_Plus, Qt::KeypadModifier);
  EXPECT_EQ(window->ZoomCaption().text(), QStringLiteral("110%"));
  // A release without a preceding press is enough to zoom out again.
  KeyUp(focus, Qt::Key_Minus, Qt::KeypadModifier);
  EXPECT_EQ(window->ZoomCaption().text(), QStringLiteral("100%"));
  // The plus key of the main keyboard does not zoom.
  KeyUp(focus, Qt::Key_Plus);
  EXPECT_EQ(window->ZoomCaption().text(), QStringLiteral("100%"));
}

TEST_F(MainScreenTest, PageKeysScrollTheCardArea) {
  Start();
  // Makes the window too small for the enlarged card: at 150% the default height of 192 becomes
  // 288 pixels, more than the 260 of the whole window.
  window->resize(300, 260);
  for (int i = 0; i < 5; ++i) window->ZoomSpinnerUpClick();
  // Lets pending layout and resize events run, so that the scroll bar has its new range before it
  // is read.
  QCoreApplication::processEvents();
  QScrollBar* bar = window->CardScrollArea().verticalScrollBar();
  // With a maximum of 0 the End and Home checks below would pass without any scrolling.
  ASSERT_GT(bar->maximum(), 0);
  QWidget* focus = &window->CardScrollArea();
  KeyDown(focus, Qt::Key_End);
  EXPECT_EQ(bar->value(), bar->maximum());
  KeyDown(focus, Qt::Key_PageUp);
  // Page Up and Page Down move by the bar's single step, not by its page step, so the view shifts
  // by a small amount.
  EXPECT_EQ(bar->value(), bar->maximum() - bar->singleStep());
  KeyDown(focus, Qt::Key_Home);
  EXPECT_EQ(bar->value(), 0);
  KeyDown(focus, Qt::Key_PageDown);
  EXPECT_EQ(bar->value(), bar->singleStep());
}

TEST_F(MainScreenTest, TheCardsKeysWorkWhereverTheFocusIs) {
  Start();
  Draw(psRectangle, {20, 20}, {120, 80});
  Panel().Handle().Select(Panel().Objects().front());
  window->Helpbutton().setFocus();
  // The key goes to the Help button, which has the focus, yet it must delete the object selected
  // on the card.
  KeyDown(&window->Helpbutton(), Qt::Key_Delete);
  EXPECT_TRUE(Panel().Objects().empty());
}

TEST_F(MainScreenTest, AClickOnTheEmptyAreaDeselects) {
  Start();
  Draw(psRectangle, {20, 20}, {120, 80});
  Panel().Handle().Select(Panel().Objects().front());
  ASSERT_EQ(Panel().Handle().SelectedCount(), 1);
  testing_support::Press(&window->CardArea(), {Panel().Host()->x() + Panel().Host()->width() + 10, 5});
  EXPECT_EQ(Panel().Handle().SelectedCount(), 0);
}

TEST_F(MainScreenTest, TheCardTakesItsSizeFromTheLayout) {
  WriteText(home.Path(QStringLiteral("ORV.INI")), "[Layout]\nWidth=3543\nHeight=2126\n");
  Start();
  EXPECT_EQ(Panel().Width(), 340);   // 96 x 3.543 = 340.1
  EXPECT_EQ(Panel().Height(), 204);  // 96 x 2.126 = 204.1
  EXPECT_TRUE(Panel().Host()->isVisible());
  EXPECT_EQ(Panel().Shape(), lsRectangle);
}

TEST_F(MainScreenTest, CommandBarButtonsAndTheirCaptions) {
  Start();
  EXPECT_EQ(window->PrintButton().text(), QStringLiteral("&Print"));
  EXPECT_EQ(window->Previewbutton().text(), QStringLiteral("Pre&view"));
  EXPECT_EQ(window->Helpbutton().text(), QStringLiteral("&Help"));
  EXPECT_EQ(window->CloseButton().text(), QStringLiteral("E&xit"));
  EXPECT_EQ(window->Cancelbutton().text(), QStringLiteral("Cancel"));
  // The spinner is looked up by object name. findChild returns null for an unknown name, so
  // renaming the spinner means changing this line too.
  EXPECT_EQ(window->findChild<QWidget*>(QStringLiteral("ZoomSpinner"))->toolTip(),
            QStringLiteral("Press plus (+) or minus (-) to \nincrease or decrease the zoom percentage"));
}

TEST_F(MainScreenTest, EveryControlExplainsItselfAndLeadsToTheHelp) {
  Start();
  int controls = 0;
  for (QWidget* w : window->findChildren<QWidget*>()) {
    if (!qobject_cast<QToolButton*>(w) || w->parent() == nullptr) continue;
    if (w->objectName().isEmpty() || w->objectName().startsWith(QLatin1String("qt_"))) continue;
    ++controls;
    EXPECT_TRUE(w->whatsThis().contains(QStringLiteral("Click here or press F1 for more...")))
        << w->objectName().toStdString();
    EXPECT_EQ(WhatsThisTopic(w->whatsThis()), TMainScreen::kHelpContext) << w->objectName().toStdString();
    EXPECT_EQ(w->contextMenuPolicy(), Qt::CustomContextMenu) << w->objectName().toStdString();
  }
  EXPECT_GE(controls, 14);
  EXPECT_EQ(WhatsThisTopic(window->CardArea().whatsThis()), TMainScreen::kHelpContext);
  EXPECT_EQ(WhatsThisTopic(Panel().Host()->whatsThis()), TMainScreen::kHelpContext);
  // The card keeps its own right-click menu, without the area's entry on top.
  EXPECT_EQ(Panel().Host()->contextMenuPolicy(), Qt::PreventContextMenu);
}

}  // namespace

TEST_F(MainScreenTest, TheShapeToolsDrawTheirObjects) {
  Start();
  Draw(psLine, {20, 20}, {30, 120});
  Draw(psImage, {60, 20}, {160, 120});
  Draw(psSuperShape, {180, 20}, {280, 120});
  const auto objects = Panel().Objects();
  ASSERT_EQ(objects.size(), 3u);
  EXPECT_EQ(objects[0]->ClassName(), QStringLiteral("TKvLineShape"));
  EXPECT_EQ(objects[1]->ClassName(), QStringLiteral("TKvImage"));
  EXPECT_EQ(objects[2]->ClassName(), QStringLiteral("TSuperShape"));
  // A drag narrower than 25 pixels becomes 50 wide, as with every tool.
  EXPECT_EQ(objects[0]->Width(), 50);
  EXPECT_EQ(objects[2]->Width(), 100);
  EXPECT_EQ(Panel().PanelState(), psPointing);
  EXPECT_TRUE(window->ToolButton(psPointing)->isChecked());
  EXPECT_TRUE(window->ChangesMade());
}

TEST_F(MainScreenTest, TheObjectJustDrawnHasTheGripsAndALineRunsAlongTheDrag) {
  Start();
  Draw(psSuperShape, {180, 20}, {280, 120});
  TKvGraphicControl* shape = Panel().Objects().back();
  ASSERT_EQ(Panel().Handle().SelectedCount(), 1);
  EXPECT_EQ(Panel().Handle().Selection().front(), shape);
  struct Case {
    QPoint from, to;
    TLineStyle style;
  } cases[] = {
      {{20, 20}, {120, 30}, stHorizontal},  // wider than tall
      {{20, 40}, {30, 140}, stVertical},    // taller than wide
      {{40, 40}, {40, 40}, stHorizontal},   // a click: 50 x 15
  };
  for (const Case& c : cases) {
    Draw(psLine, c.from, c.to);
    auto* line = dynamic_cast<TKvLineShape*>(Panel().Objects().back());
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->LineStyle(), c.style) << line->Width() << " x " << line->Height();
    // The grips moved from the object drawn before to this one.
    ASSERT_EQ(Panel().Handle().SelectedCount(), 1);
    EXPECT_EQ(Panel().Handle().Selection().front(), line);
  }
  // The next press on the card goes to what lies under it, not to the selection.
  clock.Advance(2000);
  testing_support::Press(&Panel(), QPoint(230, 70));
  clock.Advance(200);
  testing_support::Release(&Panel(), QPoint(230, 70));
  ASSERT_EQ(Panel().Handle().SelectedCount(), 1);
  EXPECT_EQ(Panel().Handle().Selection().front(), shape);
}
