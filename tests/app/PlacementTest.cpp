// SPDX-License-Identifier: GPL-3.0-or-later
// Window placements: their sections, the move back onto a smaller screen,
// maximised windows, centring.

#include "AppFixture.h"
#include "platform/base/IniFile.h"
#include "platform/widgets/Interaction.h"
#include "platform/widgets/WindowPlacement.h"

#include <limits>

#include <gtest/gtest.h>

#include <QWidget>

namespace {

// Checks how a window's rectangle travels between the INI file and a widget. Tests store a
// rectangle in the section named after the widget's class, restore it against a made-up screen of
// 1024 x 768 at 96 pixels per inch, and compare the geometry and the keys written back. Passing
// the metrics in keeps the results independent of the real display. The program folder must be
// declared before the INI object, whose path is built from it.
class PlacementTest : public ::testing::Test {
 protected:
  // Forgets any main window left by an earlier test, so that centring refers to the screen.
  void SetUp() override { UserInteraction::SetMainWindow(nullptr); }

  ScopedProgramFolder home;
  TIniFile ini{home.Path(QStringLiteral("ORV.INI"))};
  const TScreenMetrics screen{QSize(1024, 768), 96};
  QWidget form;  // its placement section is "QWidget_Placement"

  // Stores edges, not a size: 100, 50, 700, 450 describes a window 600 wide and 400 high.
  void Store(const QString& section, int left, int top, int right, int bottom, bool maximized = false) {
    ini.WriteInteger(section, QStringLiteral("Left"), left);
    ini.WriteInteger(section, QStringLiteral("Top"), top);
    ini.WriteInteger(section, QStringLiteral("Right"), right);
    ini.WriteInteger(section, QStringLiteral("Bottom"), bottom);
    ini.WriteBool(section, QStringLiteral("Maximized"), maximized);
  }
};

TEST(PlacementSection, CarriesThePixelsPerInchAbove96) {
  EXPECT_EQ(PlacementSection(QStringLiteral("TMainScreen"), 96), QStringLiteral("TMainScreen_Placement"));
  // A value below 96 adds no suffix either; the number appears from above 96 on, as with 120.
  EXPECT_EQ(PlacementSection(QStringLiteral("TMainScreen"), 72), QStringLiteral("TMainScreen_Placement"));
  EXPECT_EQ(PlacementSection(QStringLiteral("TMainScreen"), 120), QStringLiteral("TMainScreen_Placement120"));
  EXPECT_EQ(PlacementSection(QStringLiteral("TPreviewForm"), 144), QStringLiteral("TPreviewForm_Placement144"));
}

TEST_F(PlacementTest, AStoredRectangleIsRestoredAndSavedAgain) {
  Store(QStringLiteral("QWidget_Placement"), 100, 50, 700, 450);
  RestoreWindowPlacement(form, ini, screen);
  EXPECT_EQ(form.geometry(), QRect(100, 50, 600, 400));
  EXPECT_FALSE(form.isMaximized());
  form.setGeometry(120, 60, 500, 300);
  SaveWindowPlacement(form, ini, screen);
  // The stored right edge is left plus width, 120 + 500 = 620, one more than QRect::right() would
  // give; likewise the bottom is 60 + 300 = 360.
  EXPECT_EQ(ini.ReadInteger(QStringLiteral("QWidget_Placement"), QStringLiteral("Right"), 0), 620);
  EXPECT_EQ(ini.ReadInteger(QStringLiteral("QWidget_Placement"), QStringLiteral("Bottom"), 0), 360);
}

TEST_F(PlacementTest, AWindowBeyondASmallerScreenIsMovedBackKeepingItsSize) {
  Store(QStringLiteral("QWidget_Placement"), 900, 500, 1500, 900);
  RestoreWindowPlacement(form, ini, screen);
  // The window is pushed back just far enough to fit: 1024 - 600 = 424 and 768 - 400 = 368.
  EXPECT_EQ(form.geometry(), QRect(424, 368, 600, 400));
  // The restore saves the placement it ended with.
  EXPECT_EQ(ini.ReadInteger(QStringLiteral("QWidget_Placement"), QStringLiteral("Left"), 0), 424);
  EXPECT_EQ(ini.ReadInteger(QStringLiteral("QWidget_Placement"), QStringLiteral("Right"), 0), 1024);
}

TEST_F(PlacementTest, At120PixelsPerInchTheWindowKeepsItsOwnSection) {
  Store(QStringLiteral("QWidget_Placement"), 10, 10, 210, 110);
  Store(QStringLiteral("QWidget_Placement120"), 300, 200, 700, 500);
  RestoreWindowPlacement(form, ini, TScreenMetrics{QSize(1280, 1024), 120});
  EXPECT_EQ(form.geometry(), QRect(300, 200, 400, 300));
  form.move(320, 220);
  SaveWindowPlacement(form, ini, TScreenMetrics{QSize(1280, 1024), 120});
  EXPECT_EQ(ini.ReadInteger(QStringLiteral("QWidget_Placement120"), QStringLiteral("Left"), 0), 320);
  // Saving at 120 leaves the section for 96 alone, so switching the resolution back finds the old
  // position.
  EXPECT_EQ(ini.ReadInteger(QStringLiteral("QWidget_Placement"), QStringLiteral("Left"), 0), 10);
}

TEST_F(PlacementTest, NothingStoredCentresTheWindowOnTheScreen) {
  form.resize(400, 300);
  RestoreWindowPlacement(form, ini, screen);
  // Half of the space left over on either side: (1024 - 400) / 2 = 312 and (768 - 300) / 2 = 234.
  // The saved bottom is 234 + 300 = 534.
  EXPECT_EQ(form.geometry(), QRect(312, 234, 400, 300));
  EXPECT_EQ(ini.ReadInteger(QStringLiteral("QWidget_Placement"), QStringLiteral("Bottom"), 0), 534);
}

TEST_F(PlacementTest, AMaximisedWindowComesBackMaximised) {
  Store(QStringLiteral("QWidget_Placement"), 100, 50, 700, 450, true);
  RestoreWindowPlacement(form, ini, screen);
  EXPECT_TRUE(form.isMaximized());
  EXPECT_TRUE(ini.ReadBool(QStringLiteral("QWidget_Placement"), QStringLiteral("Maximized"), false));
}

TEST_F(PlacementTest, ARectangleWithoutAreaIsNotTaken) {
  form.resize(400, 300);
  // Right lies left of left and bottom above top, so the size would be negative. The rectangle is
  // ignored and the window is centred as if nothing were stored.
  Store(QStringLiteral("QWidget_Placement"), 500, 400, 100, 100);
  RestoreWindowPlacement(form, ini, screen);
  EXPECT_EQ(form.geometry(), QRect(312, 234, 400, 300));
}

// A window larger than the screen is shrunk onto it; edges anywhere in the int range give no overflow.
TEST_F(PlacementTest, AWindowLargerThanTheScreenIsShrunkOntoIt) {
  constexpr int kMin = std::numeric_limits<int>::min(), kMax = std::numeric_limits<int>::max();
  struct Case {
    int left, top, right, bottom;
    QRect expected;
  };
  const Case cases[] = {
      {0, 0, 200000, 150000, QRect(0, 0, 1024, 768)},   {-50, 100, 2000, 300, QRect(0, 100, 1024, 200)},
      {kMin, kMin, kMax, kMax, QRect(0, 0, 1024, 768)}, {kMax - 100, kMax - 100, kMax, kMax, QRect(924, 668, 100, 100)},
      {100, 100, 400, 300, QRect(100, 100, 300, 200)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.left << "," << c.top << "," << c.right << "," << c.bottom);
    EXPECT_EQ(FitOntoScreen(c.left, c.top, c.right, c.bottom, screen.size), c.expected);
  }
  Store(QStringLiteral("QWidget_Placement"), kMin, kMin, kMax, kMax);
  RestoreWindowPlacement(form, ini, screen);
  EXPECT_EQ(form.geometry(), QRect(0, 0, 1024, 768));
}

TEST_F(PlacementTest, DialogsCentreOverTheMainWindowUnlessItIsMaximised) {
  QWidget main;
  // Odd sizes are chosen so that the halves do not come out even and the rounding shows.
  main.setGeometry(100, 100, 601, 401);
  UserInteraction::SetMainWindow(&main);
  QWidget dialog;
  dialog.resize(200, 100);
  CenterForm(dialog, screen.size);
  // Halves truncate: 100 + (601 - 200) / 2 = 300, 100 + (401 - 100) / 2 = 250.
  EXPECT_EQ(dialog.pos(), QPoint(300, 250));
  main.setWindowState(Qt::WindowMaximized);
  CenterForm(dialog, screen.size);
  // Over a maximised window the screen counts instead: (1024 - 200) / 2 = 412 and (768 - 100) / 2
  // = 334.
  EXPECT_EQ(dialog.pos(), QPoint(412, 334));
  // The main window is a local of this test, so the registered pointer must be cleared before it
  // goes out of scope.
  UserInteraction::SetMainWindow(nullptr);
}

}  // namespace
