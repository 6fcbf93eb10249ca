// SPDX-License-Identifier: GPL-3.0-or-later
// The help window: asked for from a dialog, it stands above that dialog.

#include "TestSupport.h"
#include "platform/widgets/Help.h"
#include "platform/widgets/Interaction.h"

#include <gtest/gtest.h>

#include <QDialog>
#include <QPointer>
#include <QTextBrowser>

namespace {

TEST(HelpWindowTest, AskedForFromADialogItBelongsToTheDialogUntilItCloses) {
  QWidget main;
  UserInteraction::SetMainWindow(&main);
  main.show();
  ShowHelpContents();
  QPointer<QTextBrowser> help = HelpBrowser();
  ASSERT_NE(help, nullptr);
  EXPECT_EQ(help->parentWidget(), &main);

  QDialog dialog(&main);
  dialog.setModal(true);
  dialog.show();
  ASSERT_EQ(QApplication::activeModalWidget(), &dialog);
  ShowHelpContext(2020);
  ASSERT_EQ(HelpBrowser(), help.data()) << "one help window";
  // A window of the dialog's own, so that the modal dialog does not block it and it stands above it.
  EXPECT_EQ(help->parentWidget(), &dialog);
  EXPECT_TRUE(help->isWindow());
  EXPECT_TRUE(help->isVisible());
  EXPECT_EQ(help->source(), HelpPageUrl(2020));

  dialog.done(1);
  ASSERT_FALSE(help.isNull()) << "the help window went with the dialog";
  EXPECT_EQ(help->parentWidget(), &main);
  EXPECT_TRUE(help->isVisible());
  EXPECT_EQ(help->source(), HelpPageUrl(2020));
  delete help.data();
  UserInteraction::SetMainWindow(nullptr);
}

}  // namespace
