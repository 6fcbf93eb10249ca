// SPDX-License-Identifier: GPL-3.0-or-later
// Feeds arbitrary bytes to the preferences file readers as the file ORV.INI:
// the INI reader itself, the program's settings, the sheet layout and
// nudges, and the recent-file list. Reading never fails; what was read and
// written again reads back the same, and the rest of the file survives.

#include "app/Preferences.h"
#include "app/RecentFiles.h"
#include "platform/base/IniFile.h"
#include "print/PrintPreferences.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cstdint>
#include <cstdlib>

namespace {
QString g_file;

void Check(bool condition) {
  if (!condition) std::abort();
}
}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  // Every input writes the file a few dozen times, each write renamed over the last: on a disk
  // file system each rename waits for the disk. The folder is made in shared memory where the
  // system has it, so that an input costs its reading and writing only.
  const QString memory = QStringLiteral("/dev/shm");
  static QTemporaryDir home(QDir(memory).exists()
                                ? memory + QStringLiteral("/orvanel-preferences-fuzz-XXXXXX")
                                : QDir::tempPath() + QStringLiteral("/orvanel-preferences-fuzz-XXXXXX"));
  qputenv("ORVANEL_HOME", home.path().toLocal8Bit());
  static QCoreApplication app(*argc, *argv);
  g_file = home.filePath(QStringLiteral("ORV.INI"));
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  {
    QFile file(g_file);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) return 0;
    file.write(reinterpret_cast<const char*>(data), static_cast<qint64>(size));
  }
  const TIniFile ini(g_file);

  // Every section and key the file holds can be read in each way.
  for (const QString& section : {QStringLiteral("Printer"), QStringLiteral("Layout"), QStringLiteral("MRU"),
                                 QStringLiteral("Personal"), QStringLiteral("Default Font")}) {
    const QStringList keys = ini.ReadSection(section);
    Check(keys.isEmpty() || ini.SectionExists(section));
    ini.ReadSectionValues(section);
    for (const QString& key : keys) {
      Check(ini.ValueExists(section, key));
      ini.ReadInteger(section, key, 0);
      ini.ReadBool(section, key, false);
      ParseIniInteger(ini.ReadString(section, key, QString()));
    }
  }

  const TPreferences read = ReadPreferences(ini);
  Check(read.Font.Size <= kMaxFontPoints);
  ReadSheetLayout(ini);
  ReadPrintNudges(ini);
  TRecentFiles recent;
  recent.Load(ini);
  Check(recent.Files().size() <= 5);

  // Keys the program does not know stay where they were.
  const QString other = ini.ReadString(QStringLiteral("Elsewhere"), QStringLiteral("Key"), QStringLiteral("-"));
  WritePreferences(ini, read);
  recent.Save(ini);
  Check(ReadPreferences(ini) == read);
  TRecentFiles again;
  again.Load(ini);
  Check(again.Files() == recent.Files());
  Check(ini.ReadString(QStringLiteral("Elsewhere"), QStringLiteral("Key"), QStringLiteral("-")) == other);
  return 0;
}
