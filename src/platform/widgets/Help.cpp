// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/widgets/Help.h"

#include "platform/base/Resources.h"
#include "platform/widgets/Interaction.h"

#include <QApplication>
#include <QDialog>
#include <QFile>
#include <QPointer>
#include <QScreen>
#include <QTextBrowser>

namespace {

QPointer<QTextBrowser>& Browser() {
  static QPointer<QTextBrowser> browser;
  return browser;
}

// The help window belongs to the modal dialog it was asked from, so that it
// stands above that dialog and takes the mouse and keys while the dialog is
// open; otherwise, and once the dialog closes, to the main window.
void GiveHelpWindowTo(QTextBrowser& browser, QWidget* owner) {
  if (browser.parentWidget() == owner) return;
  const bool shown = browser.isVisible();
  const QPoint at = browser.pos();
  browser.setParent(owner, browser.windowFlags() | Qt::Window);
  browser.move(at);
  if (shown) browser.show();
  if (auto* dialog = qobject_cast<QDialog*>(owner)) {
    QObject::connect(dialog, &QDialog::finished, &browser,
                     [&browser] { GiveHelpWindowTo(browser, UserInteraction::MainWindow()); });
  }
}

QWidget* HelpWindowOwner() {
  if (QWidget* modal = QApplication::activeModalWidget()) return modal;
  return UserInteraction::MainWindow();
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
  GiveHelpWindowTo(*browser, HelpWindowOwner());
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
