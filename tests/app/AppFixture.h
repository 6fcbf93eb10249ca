// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A program folder of its own for one test: ORVANEL_HOME points at a fresh
// temporary folder while the object lives, so preferences, card files and
// working folders start from nothing.

#include "TestSupport.h"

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

using testing_support::ReadText;
using testing_support::WriteText;
