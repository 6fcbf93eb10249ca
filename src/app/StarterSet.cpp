// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/StarterSet.h"

#include "platform/base/IniFile.h"
#include "platform/base/ProgramDir.h"
#include "platform/base/Resources.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

namespace {

const QString kSection = QStringLiteral("Starter Set");
const QString kInstalledKey = QStringLiteral("Installed");

// Where each part of the set goes in the program folder.
struct TStarterPart {
  const char* resources;
  const char* folder;
};
constexpr TStarterPart kParts[] = {
    {":/starter/clipart", "clipart"}, {":/starter/textures", "bmbrush"}, {":/starter/backgrounds", "bg"}};

}  // namespace

QString ClipArtFolder() { return ProgramPath(QStringLiteral("clipart")); }

int InstallStarterSet() {
  EnsureResources();
  const TIniFile ini(IniFileName());
  if (ini.ReadBool(kSection, kInstalledKey, false)) return 0;
  int copied = 0;
  for (const TStarterPart& part : kParts) {
    const QString folder = ProgramPath(QLatin1String(part.folder));
    QDir().mkpath(folder);
    QDirIterator files(QLatin1String(part.resources), QDir::Files);
    while (files.hasNext()) {
      const QFileInfo file(files.next());
      const QString target = ResolveCaseInsensitive(folder, file.fileName());
      if (QFileInfo::exists(target) || !QFile::copy(file.filePath(), target)) continue;
      // Resources are read-only; the copies are the user's own files.
      QFile::setPermissions(target, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther);
      ++copied;
    }
  }
  ini.WriteBool(kSection, kInstalledKey, true);
  return copied;
}
