#include "Help.h"

#include "Interaction.h"

#include <QFile>
#include <QPointer>
#include <QTextBrowser>

// The resources live in a static library: naming their initialiser pulls them
// into every program that shows help, which nothing else would guarantee.
static void InitHelpResources() {
  static const bool done = [] {
    Q_INIT_RESOURCE(orvanel);
    return true;
  }();
  (void)done;
}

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
  }
  browser->setSource(url);
  browser->show();
  browser->raise();
  browser->activateWindow();
}

}  // namespace

QUrl HelpContentsUrl() { return QUrl(QStringLiteral("qrc:/help/index.html")); }

QUrl HelpPageUrl(int topic) {
  InitHelpResources();
  const QString name = QStringLiteral("/help/%1.html").arg(topic);
  if (!QFile::exists(QLatin1Char(':') + name)) return HelpContentsUrl();
  return QUrl(QStringLiteral("qrc") + QLatin1Char(':') + name);
}

void ShowHelpContext(int topic) { ShowPage(HelpPageUrl(topic)); }

void ShowHelpContents() {
  InitHelpResources();
  ShowPage(HelpContentsUrl());
}

QTextBrowser* HelpBrowser() { return Browser().data(); }
