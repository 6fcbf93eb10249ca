// SPDX-License-Identifier: GPL-3.0-or-later
// Start-up: busy cursor, single-instance guard, title, main window, event loop.

#include "app/Main.h"
#include "objects/ObjectLibraries.h"
#include "platform/SingleInstance.h"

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
  RegisterAllObjectLibraries();
  TMainScreen window;
  instance.onActivateRequest = [&window] { BringWindowToFront(window); };
  window.FormActivate();
  SetNormalCursor();
  return app.exec();
}
