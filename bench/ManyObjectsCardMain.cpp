// SPDX-License-Identifier: GPL-3.0-or-later
// many_objects_card COUNT OUT.orv: writes the many-objects benchmark card of
// COUNT objects, so that a whole-process run (orvanel-batch print) can be
// timed beside a peer program on the very card the benchmark prints.

#include "ManyObjectsCard.h"

#include <QApplication>
#include <QTemporaryDir>
#include <QTextStream>

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  qputenv("QT_FONT_DPI", "96");
  const QTemporaryDir home;
  qputenv("ORVANEL_HOME", home.path().toLocal8Bit());
  const QApplication app(argc, argv);
  const QStringList args = QApplication::arguments();
  bool ok = false;
  const int count = args.size() == 3 ? args[1].toInt(&ok) : 0;
  if (!ok || count < 1) {
    QTextStream(stderr) << "usage: many_objects_card COUNT OUT.orv\n";
    return 1;
  }
  if (!WriteManyObjectsCard(args[2], count)) {
    QTextStream(stderr) << "The card could not be written to " << args[2] << "\n";
    return 1;
  }
  return 0;
}
