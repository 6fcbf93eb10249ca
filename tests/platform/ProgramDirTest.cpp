// SPDX-License-Identifier: GPL-3.0-or-later
// Where the program keeps its files: ORVANEL_HOME, a portable copy, the
// user's data folder, and preferences an older installation left beside the
// executable.

#include "TestSupport.h"
#include "platform/base/ProgramDir.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace {

void Write(const QString& path, const QByteArray& bytes) {
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
  file.write(bytes);
}

QByteArray Read(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

class ProgramDirTest : public ::testing::Test {
 protected:
  ProgramDirTest() {
    QDir().mkpath(bin);
    QDir().mkpath(data);
  }
  QTemporaryDir root;
  QString bin = root.filePath(QStringLiteral("usr/bin"));
  QString data = root.filePath(QStringLiteral("home/share"));
};

TEST_F(ProgramDirTest, ChoosesHomeThenPortableThenTheDataFolder) {
  const QString home = root.filePath(QStringLiteral("cards"));
  EXPECT_EQ(ChooseProgramDir(home, bin, data), home);
  EXPECT_EQ(ChooseProgramDir(QString(), bin, data), data + QStringLiteral("/Orvanel"));
  // A writable executable folder alone is no reason to write into it.
  EXPECT_TRUE(QFileInfo(bin).isWritable());
  Write(QDir(bin).filePath(QStringLiteral("portable")), {});
  EXPECT_EQ(ChooseProgramDir(QString(), bin, data), bin);
  EXPECT_EQ(ChooseProgramDir(home, bin, data), home);
  // A folder named "portable" is no marker.
  QFile::remove(QDir(bin).filePath(QStringLiteral("portable")));
  QDir(bin).mkdir(QStringLiteral("portable"));
  EXPECT_EQ(ChooseProgramDir(QString(), bin, data), data + QStringLiteral("/Orvanel"));
  // Without a data folder: the one under the home folder.
  EXPECT_EQ(ChooseProgramDir(QString(), bin, QString()), QDir::homePath() + QStringLiteral("/.local/share/Orvanel"));
}

TEST_F(ProgramDirTest, PreferencesBesideTheExecutableMoveOnce) {
  const QString target = data + QStringLiteral("/Orvanel");
  Write(QDir(bin).filePath(QStringLiteral("orv.ini")), "[Layout]\nAcross=3\n");
  EXPECT_TRUE(MoveOldPreferences(bin, target));
  EXPECT_EQ(Read(QDir(target).filePath(QStringLiteral("ORV.INI"))), QByteArray("[Layout]\nAcross=3\n"));
  EXPECT_FALSE(QFileInfo::exists(QDir(bin).filePath(QStringLiteral("orv.ini"))));
  // A second file left there later does not replace the preferences that are now in use.
  Write(QDir(bin).filePath(QStringLiteral("ORV.INI")), "[Layout]\nAcross=1\n");
  EXPECT_FALSE(MoveOldPreferences(bin, target));
  EXPECT_EQ(Read(QDir(target).filePath(QStringLiteral("ORV.INI"))), QByteArray("[Layout]\nAcross=3\n"));
  EXPECT_TRUE(QFileInfo::exists(QDir(bin).filePath(QStringLiteral("ORV.INI"))));
}

TEST_F(ProgramDirTest, NothingMovesWithoutOldPreferencesOrIntoItself) {
  const QString target = data + QStringLiteral("/Orvanel");
  EXPECT_FALSE(MoveOldPreferences(bin, target));
  EXPECT_FALSE(QFileInfo::exists(QDir(target).filePath(QStringLiteral("ORV.INI"))));
  Write(QDir(bin).filePath(QStringLiteral("ORV.INI")), "x");
  EXPECT_FALSE(MoveOldPreferences(bin, bin));  // a portable copy keeps its own
  EXPECT_EQ(Read(QDir(bin).filePath(QStringLiteral("ORV.INI"))), QByteArray("x"));
}

TEST_F(ProgramDirTest, TheProgramFolderEndsWithTheSeparatorAndExists) {
  // The test main gives every run a fresh ORVANEL_HOME.
  const QString dir = ProgramDir();
  EXPECT_TRUE(dir.endsWith(QLatin1Char('/')));
  EXPECT_EQ(QDir::cleanPath(dir), QDir::cleanPath(qEnvironmentVariable("ORVANEL_HOME")));
  EXPECT_TRUE(QFileInfo(dir).isDir());
}

}  // namespace
