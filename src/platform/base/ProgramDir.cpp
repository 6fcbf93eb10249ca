// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/base/ProgramDir.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

QString ProgramDir() {
  QString dir = qEnvironmentVariable("ORVANEL_HOME");
  if (dir.isEmpty()) {
    const QString appDir = QCoreApplication::instance() ? QCoreApplication::applicationDirPath() : QString();
    if (!appDir.isEmpty() && QFileInfo(appDir).isWritable())
      dir = appDir;
    else
      dir = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
  }
  QDir().mkpath(dir);
  dir = QDir::cleanPath(dir);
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
