// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A program folder of its own for one test: ORVANEL_HOME points at a fresh
// temporary folder while the object lives, so preferences, card files and
// working folders start from nothing.

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>
#include <QTemporaryDir>

class ScopedProgramFolder {
 public:
  ScopedProgramFolder() : previous_(qgetenv("ORVANEL_HOME")) { qputenv("ORVANEL_HOME", dir_.path().toLocal8Bit()); }
  ~ScopedProgramFolder() { qputenv("ORVANEL_HOME", previous_); }
  ScopedProgramFolder(const ScopedProgramFolder&) = delete;
  ScopedProgramFolder& operator=(const ScopedProgramFolder&) = delete;

  QString Path(const QString& name = QString()) const { return QDir(dir_.path()).filePath(name); }

 private:
  QTemporaryDir dir_;
  QByteArray previous_;
};

inline void WriteText(const QString& path, const QByteArray& text) {
  QDir().mkpath(QFileInfo(path).absolutePath());
  QFile file(path);
  file.open(QIODevice::WriteOnly | QIODevice::Truncate);
  file.write(text);
}

inline QByteArray ReadText(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return {};
  return file.readAll();
}
