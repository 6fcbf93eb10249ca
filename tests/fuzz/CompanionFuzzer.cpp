// SPDX-License-Identifier: GPL-3.0-or-later
// Feeds arbitrary bytes to the companion file reader as the .ORB file beside
// a card. The background it names is one line; written again and read back
// it is the same; resolving it beside the card never fails.

#include "core/Companion.h"
#include "core/Kvfiler.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cstdint>
#include <cstdlib>

namespace {
QString g_card;

void Check(bool condition) {
  if (!condition) std::abort();
}
}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  static QTemporaryDir home;
  qputenv("ORVANEL_HOME", home.path().toLocal8Bit());
  static QCoreApplication app(*argc, *argv);
  g_card = home.filePath(QStringLiteral("card.orv"));
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const QString companion = CompanionFileName(g_card);
  {
    QFile file(companion);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) return 0;
    file.write(reinterpret_cast<const char*>(data), static_cast<qint64>(size));
  }
  const QString background = ReadCompanionFile(g_card);
  Check(!background.contains(QLatin1Char('\n')) && !background.contains(QLatin1Char('\r')));
  const QString resolved = CompanionBackgroundFile(g_card);
  Check(background.isEmpty() == resolved.isEmpty());

  // What was read is what the program writes back on the next save.
  Check(WriteCompanionFile(g_card, background).ok);
  Check(ReadCompanionFile(g_card) == background);
  QFile::remove(companion);
  return 0;
}
