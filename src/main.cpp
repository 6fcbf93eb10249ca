// Start-up: busy cursor, single-instance guard, title, main window, event loop.

#include "Main.h"
#include "SingleInstance.h"

#include <QApplication>
#include <QFileInfo>

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  SetBusyCursor();
  // One copy at a time: a second start brings the running window forward and ends.
  TSingleInstance instance(QFileInfo(QCoreApplication::applicationFilePath()).fileName());
  if (!instance.Claim()) return 0;
  // The title only: a display name would be appended to every window caption.
  QApplication::setApplicationName(QStringLiteral("Orvanel"));
  RegisterObjectLibraries();
  TMainScreen window;
  instance.onActivateRequest = [&window] { BringWindowToFront(window); };
  window.FormActivate();
  SetNormalCursor();
  return app.exec();
}
