// SPDX-License-Identifier: GPL-3.0-or-later
// The card panel as a control that owns its widget: cards are read, painted
// and written without one; once embedded, the widget follows the control's
// one set of bounds and its one visibility flag, and lives as long as the
// control.

#include "CoreFixture.h"
#include "core/Kvfiler.h"

#include <QApplication>
#include <QPointer>
#include <QTemporaryDir>
#include <QWidget>

class PanelHostTest : public CoreFixture {};

TEST_F(PanelHostTest, ReadingPaintingAndWritingACardMakeNoWidget) {
  const qsizetype widgetsBefore = QApplication::allWidgets().size();
  AddShape(20, 10, 100, 50);
  AddShape(150, 60, 40, 40, stEllipse);
  QTemporaryDir dir;
  const QString file = dir.filePath(QStringLiteral("card.orv"));
  ASSERT_TRUE(panel->SaveToFile(file).ok);
  panel->ClearObjects();
  ASSERT_TRUE(panel->LoadFromFile(file).ok);
  ASSERT_EQ(panel->Objects().size(), 2u);
  panel->SetScaleFactor(1.5f);
  panel->PaintNow();
  // The rectangle's outline is painted onto the surface at 150 %.
  EXPECT_EQ(panel->Surface().pixel(30, 15) & 0xFFFFFF, 0x000000u);
  EXPECT_FALSE(panel->HasHost());
  EXPECT_EQ(QApplication::allWidgets().size(), widgetsBefore);
}

TEST_F(PanelHostTest, TheWidgetFollowsTheControlsBoundsAndItsOneVisibilityFlag) {
  QWidget window;
  panel->Host()->setParent(&window);
  panel->SetBounds(24, 30, 336, 192);
  EXPECT_EQ(panel->Host()->geometry(), QRect(24, 30, 336, 192));
  window.show();
  EXPECT_TRUE(panel->Host()->isVisible());

  // Whichever side hides it, both agree.
  panel->Host()->hide();
  EXPECT_FALSE(panel->Visible());
  panel->Show();
  EXPECT_TRUE(panel->Host()->isVisible());
  panel->Hide();
  EXPECT_TRUE(panel->Host()->isHidden());
  panel->Host()->show();
  EXPECT_TRUE(panel->Visible());
}

TEST_F(PanelHostTest, AControlHiddenBeforeItsWidgetIsMadeKeepsTheWidgetHidden) {
  panel->Hide();
  QWidget window;
  panel->Host()->setParent(&window);
  window.show();
  EXPECT_FALSE(panel->Host()->isVisible());
  EXPECT_FALSE(panel->Visible());
}

TEST_F(PanelHostTest, TheWidgetGoesWithTheControl) {
  QWidget window;
  QPointer<QWidget> host = panel->Host();
  host->setParent(&window);
  delete panel;
  panel = nullptr;
  EXPECT_TRUE(host.isNull());
  EXPECT_TRUE(window.findChildren<QWidget*>().isEmpty());
}

TEST_F(PanelHostTest, AParentWidgetThatGoesFirstLeavesTheControlWorking) {
  {
    QWidget window;
    panel->Host()->setParent(&window);
  }
  EXPECT_FALSE(panel->HasHost());
  TBCShapes* s = AddShape(20, 10, 30, 20);
  panel->Handle().Select(s);
  panel->PaintNow();
  EXPECT_EQ(panel->Handle().SelectedCount(), 1);
  // Embedding again gives a fresh widget with the control's bounds.
  EXPECT_EQ(panel->Host()->size(), QSize(336, 192));
}

TEST_F(PanelHostTest, MouseAndKeyEventsOnTheWidgetReachTheControls) {
  TBCShapes* s = AddShape(20, 10, 30, 20);
  QWidget window;
  panel->Host()->setParent(&window);
  window.show();
  PressAt({30, 20});
  ReleaseAt({30, 20});
  ASSERT_EQ(panel->Handle().SelectedCount(), 1);
  testing_support::KeyDown(panel, Qt::Key_Right);
  testing_support::KeyUp(panel, Qt::Key_Right);
  EXPECT_EQ(s->Left(), 21);
}
