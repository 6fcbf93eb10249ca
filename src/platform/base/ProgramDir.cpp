// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/base/ProgramDir.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

namespace {

constexpr const char* kPreferencesName = "ORV.INI";
constexpr const char* kPortableMarker = "portable";
constexpr const char* kFolderName = "Orvanel";

}  // namespace

QString ChooseProgramDir(const QString& orvanelHome, const QString& executableDir, const QString& dataHome) {
  if (!orvanelHome.isEmpty()) return QDir::cleanPath(orvanelHome);
  if (!executableDir.isEmpty() && QFileInfo(QDir(executableDir).filePath(QLatin1String(kPortableMarker))).isFile())
    return QDir::cleanPath(executableDir);
  const QString data = dataHome.isEmpty() ? QDir::homePath() + QStringLiteral("/.local/share") : dataHome;
  return QDir::cleanPath(QDir(data).filePath(QLatin1String(kFolderName)));
}

bool MoveOldPreferences(const QString& executableDir, const QString& programDir) {
  if (executableDir.isEmpty() || QDir::cleanPath(executableDir) == QDir::cleanPath(programDir)) return false;
  const QString name = QLatin1String(kPreferencesName);
  const QString old = ResolveCaseInsensitive(executableDir, name);
  if (!QFileInfo(old).isFile()) return false;
  const QString target = ResolveCaseInsensitive(programDir, name);
  if (QFileInfo::exists(target)) return false;
  QDir().mkpath(programDir);
  if (QFile::rename(old, target)) return true;
  // Another file system, or a folder the user may read but not change.
  if (!QFile::copy(old, target)) return false;
  QFile::remove(old);
  return true;
}

QString ProgramDir() {
  const QString executableDir = QCoreApplication::instance() ? QCoreApplication::applicationDirPath() : QString();
  const QString home = qEnvironmentVariable("ORVANEL_HOME");
  QString dir =
      ChooseProgramDir(home, executableDir, QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation));
  QDir().mkpath(dir);
  if (home.isEmpty()) MoveOldPreferences(executableDir, dir);
  if (!dir.endsWith(QLatin1Char('/'))) dir += QLatin1Char('/');
  return dir;
}

QString ResolveCaseInsensitive(const QString& folder, const QString& name) {
  QDir dir(folder);
  const QString exact = dir.filePath(name);
  if (QFileInfo::exists(exact)) return exact;
  for (const QString& entry : dir.entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden))
    if (entry.compare(name, Qt::CaseInsensitive) == 0) return dir.filePath(entry);
  return exact;
}

QString ProgramPath(const QString& name) { return ResolveCaseInsensitive(ProgramDir(), name); }
