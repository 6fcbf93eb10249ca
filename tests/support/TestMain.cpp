// SPDX-License-Identifier: GPL-3.0-or-later
// Test entry point: an offscreen application at 96 pixels per inch, with the
// program folder pointed at a fresh temporary folder for the whole run.

#include "platform/graphics/Screen.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QTemporaryDir>

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  qputenv("QT_FONT_DPI", "96");
  QTemporaryDir home;
  qputenv("ORVANEL_HOME", home.path().toLocal8Bit());
  QApplication app(argc, argv);
  // The Shift key reads as up unless a test holds it (testing_support::ShiftHeld).
  Screen::SetShiftSource([] { return false; });
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
