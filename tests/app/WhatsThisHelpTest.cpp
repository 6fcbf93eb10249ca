// SPDX-License-Identifier: GPL-3.0-or-later
// What's-this texts: the line that leads to the help, and the help topic
// opened by clicking it or by F1 while the popup shows.

#include "AppFixture.h"
#include "platform/widgets/Help.h"
#include "platform/widgets/WhatsThisHelp.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QTest>
#include <QTextBrowser>
#include <QWhatsThis>
#include <QWhatsThisClickedEvent>
#include <QWidget>

namespace {

TEST(WhatsThis, TheTextEndsWithTheLineThatLeadsToTheHelp) {
  const QString text = WhatsThisText(QStringLiteral("Saves <the> card.\nNow."), 2016);
  EXPECT_TRUE(text.contains(QStringLiteral("Saves &lt;the&gt; card.<br>Now.")));
  EXPECT_TRUE(text.endsWith(QStringLiteral("Click here or press F1 for more...</a></p>")));
  EXPECT_EQ(WhatsThisTopic(text), 2016);
  EXPECT_EQ(WhatsThisTopic(QStringLiteral("plain text")), 0);
}

TEST(WhatsThis, ClickingTheLastLineOpensTheTopic) {
  InstallWhatsThisHelp();
  QWidget control;
  SetControlHelp(control, QStringLiteral("A control."), 2102);
  SetControlHelp(control, QStringLiteral("The same control."), 2101);
  EXPECT_EQ(WhatsThisTopic(control.whatsThis()), 2101);
  QWhatsThisClickedEvent click(QStringLiteral("help:2101"));
  QCoreApplication::sendEvent(&control, &click);
  ASSERT_NE(HelpBrowser(), nullptr);
  EXPECT_EQ(HelpBrowser()->source(), QUrl(QStringLiteral("qrc:/help/2101.html")));
  HelpBrowser()->close();
}

TEST(WhatsThis, F1WhileThePopupShowsOpensTheTopicOfItsControl) {
  InstallWhatsThisHelp();
  QWidget control;
  SetControlHelp(control, QStringLiteral("A control."), 2102);
  control.show();
  // The popup is reached through the control's context menu.
  QContextMenuEvent request(QContextMenuEvent::Mouse, QPoint(2, 2), control.mapToGlobal(QPoint(2, 2)));
  QCoreApplication::sendEvent(&control, &request);
  if (QWidget* menu = QApplication::activePopupWidget()) menu->close();
  QWhatsThis::showText(control.mapToGlobal(QPoint(2, 2)), control.whatsThis(), &control);
  QWidget* popup = QApplication::activePopupWidget();
  ASSERT_NE(popup, nullptr);
  QTest::keyClick(popup, Qt::Key_F1);
  ASSERT_NE(HelpBrowser(), nullptr);
  EXPECT_EQ(HelpBrowser()->source(), QUrl(QStringLiteral("qrc:/help/2102.html")));
  HelpBrowser()->close();
}

}  // namespace
