// SPDX-License-Identifier: GPL-3.0-or-later
// The platform font dialog: accepted as it opened, it hands back the font it
// was given, its colour included, also for names a stand-in family draws.

#include "platform/graphics/Graphics.h"
#include "platform/widgets/Interaction.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QDialog>
#include <QTimer>

namespace {

// Runs the real dialog and presses Ok as soon as it shows.
bool AcceptFontDialog(TFont& font) {
  UserInteraction real;
  QTimer::singleShot(0, [] {
    if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget())) dialog->accept();
  });
  return real.ChooseFont(font);
}

}  // namespace

TEST(FontDialog, AcceptedUntouchedItKeepsNameSizeStyleAndColour) {
  for (const char* name : {"Arial", "Times New Roman", "WingDings"}) {
    for (TFontStyles style :
         {0u, FontStyleBit(fsBold), FontStyleBit(fsItalic), FontStyleBit(fsBold) | FontStyleBit(fsItalic)}) {
      TFont font;
      font.SetName(QString::fromLatin1(name));
      font.SetSize(24);
      font.SetStyle(style);
      font.SetColor(clTeal);
      ASSERT_TRUE(AcceptFontDialog(font)) << name;
      EXPECT_EQ(font.Name(), QString::fromLatin1(name));
      EXPECT_EQ(font.Size(), 24) << name;
      EXPECT_EQ(font.Style(), style) << name;
      EXPECT_EQ(font.Color(), clTeal) << name;
    }
  }
}
