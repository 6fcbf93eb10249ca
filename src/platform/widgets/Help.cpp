// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/widgets/Help.h"

#include "platform/base/Resources.h"
#include "platform/widgets/Interaction.h"

#include <QFile>
#include <QPointer>
#include <QScreen>
#include <QTextBrowser>

namespace {

QPointer<QTextBrowser>& Browser() {
  static QPointer<QTextBrowser> browser;
  return browser;
}

void ShowPage(const QUrl& url) {
  QPointer<QTextBrowser>& browser = Browser();
  if (!browser) {
    // A window of its own that stays beside the main window and goes with it.
    browser = new QTextBrowser(UserInteraction::MainWindow());
    browser->setWindowFlag(Qt::Window);
    browser->setAttribute(Qt::WA_DeleteOnClose);
    browser->setWindowTitle(QStringLiteral("Orvanel Help"));
    browser->setOpenLinks(true);
    browser->resize(520, 440);
    // Beside the main window: to its right when the screen has room, else over it.
    if (QWidget* main = UserInteraction::MainWindow()) {
      const QRect frame = main->frameGeometry();
      const QRect screen = main->screen() ? main->screen()->availableGeometry() : QRect();
      QPoint at(frame.right() + 8, frame.top());
      if (!screen.isEmpty() && at.x() + browser->width() > screen.right())
        at = QPoint(frame.left() + (frame.width() - browser->width()) / 2, frame.top() + 40);
      browser->move(at);
    }
  }
  browser->setSource(url);
  browser->show();
  browser->raise();
  browser->activateWindow();
}

}  // namespace

QUrl HelpContentsUrl() { return QUrl(QStringLiteral("qrc:/help/index.html")); }

QUrl HelpPageUrl(int topic) {
  EnsureResources();
  const QString name = QStringLiteral("/help/%1.html").arg(topic);
  if (!QFile::exists(QLatin1Char(':') + name)) return HelpContentsUrl();
  return QUrl(QStringLiteral("qrc") + QLatin1Char(':') + name);
}

void ShowHelpContext(int topic) { ShowPage(HelpPageUrl(topic)); }

void ShowHelpContents() {
  EnsureResources();
  ShowPage(HelpContentsUrl());
}

QTextBrowser* HelpBrowser() { return Browser().data(); }
