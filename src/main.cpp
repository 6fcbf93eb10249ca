// Start-up: busy cursor, title, main window, event loop.

#include "Main.h"
#include "Kvbcpanel.h"
#include "Screen.h"

#include <QApplication>

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QGuiApplication::setOverrideCursor(Qt::WaitCursor);
  QApplication::setApplicationName(QStringLiteral("Orvanel"));
  QApplication::setApplicationDisplayName(QStringLiteral("Orvanel"));
  RegisterCoreObjects();
  TMainScreen window;
  window.show();
  QGuiApplication::restoreOverrideCursor();
  return app.exec();
}
