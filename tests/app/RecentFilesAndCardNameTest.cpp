// SPDX-License-Identifier: GPL-3.0-or-later
// The recent-file list and the name proposed for a new card file.

#include "AppFixture.h"
#include "app/CardName.h"
#include "app/RecentFiles.h"
#include "platform/base/IniFile.h"

#include <gtest/gtest.h>

#include <QDir>

namespace {

TEST(RecentFiles, AddingMovesToTheFrontAndKeepsFive) {
  TRecentFiles list;
  for (const char* path : {"/a", "/b", "/c", "/d", "/e", "/f"}) list.Add(QLatin1String(path));
  EXPECT_EQ(list.Files(), (QStringList{"/f", "/e", "/d", "/c", "/b"}));
  list.Add(QStringLiteral("/c"));
  EXPECT_EQ(list.Files(), (QStringList{"/c", "/f", "/e", "/d", "/b"}));
  list.Remove(QStringLiteral("/e"));
  EXPECT_EQ(list.Files(), (QStringList{"/c", "/f", "/d", "/b"}));
  list.Add(QString());
  EXPECT_EQ(list.Files().size(), 4);
}

TEST(RecentFiles, AreStoredAsF0ToF4AndReadInFileOrder) {
  ScopedProgramFolder home;
  const TIniFile ini(home.Path(QStringLiteral("ORV.INI")));
  WriteText(ini.FileName(), "[MRU]\nF3=/x\nF0=/y\nF1=\nF2=/y\nK=/z\nF5=/1\nF6=/2\nF7=/3\n");
  TRecentFiles list;
  list.Load(ini);
  EXPECT_EQ(list.Files(), (QStringList{"/x", "/y", "/z", "/1", "/2"}));
  list.Add(QStringLiteral("/new"));
  list.Save(ini);
  EXPECT_EQ(ini.ReadSection(QStringLiteral("MRU")), (QStringList{"F0", "F1", "F2", "F3", "F4"}));
  EXPECT_EQ(ini.ReadSectionValues(QStringLiteral("MRU")), (QStringList{"/new", "/x", "/y", "/z", "/1"}));
}

TEST(RecentFiles, MenuCaptionsNumberTheEntries) {
  EXPECT_EQ(TRecentFiles::Caption(1, QStringLiteral("/home/anna/saved/BC0001.ORV")),
            QStringLiteral("&1 /home/anna/saved/BC0001.ORV"));
  EXPECT_EQ(TRecentFiles::Caption(5, QStringLiteral("/cards/A&B.orv")), QStringLiteral("&5 /cards/A&&B.orv"));
}

TEST(CardName, IsTheFirstFreeNumberThenZeroThenThePreviousName) {
  ScopedProgramFolder home;
  const QString folder = home.Path(QStringLiteral("saved"));
  QDir().mkpath(folder);
  EXPECT_EQ(ProposeCardFileName(folder, QStringLiteral("BC1.ORV")), QStringLiteral("BC0001.ORV"));
  WriteText(folder + QStringLiteral("/BC0001.ORV"), "");
  WriteText(folder + QStringLiteral("/bc0003.orv"), "");
  EXPECT_EQ(ProposeCardFileName(folder, QStringLiteral("BC1.ORV")), QStringLiteral("BC0002.ORV"));
  WriteText(folder + QStringLiteral("/BC0002.ORV"), "");
  EXPECT_EQ(ProposeCardFileName(folder, QStringLiteral("BC1.ORV")), QStringLiteral("BC0004.ORV"));
  EXPECT_EQ(ProposeCardFileName(home.Path(QStringLiteral("missing")), QString()), QStringLiteral("BC0001.ORV"));
}

TEST(CardName, WhenEveryNumberIsTakenThePreviousNameStays) {
  ScopedProgramFolder home;
  const QString folder = home.Path(QStringLiteral("saved"));
  QDir().mkpath(folder);
  for (int n = 1; n <= 9999; ++n) WriteText(folder + QStringLiteral("/BC%1.ORV").arg(n, 4, 10, QLatin1Char('0')), "");
  EXPECT_EQ(ProposeCardFileName(folder, QStringLiteral("BC1.ORV")), QStringLiteral("BC0000.ORV"));
  WriteText(folder + QStringLiteral("/BC0000.ORV"), "");
  EXPECT_EQ(ProposeCardFileName(folder, QStringLiteral("BC1.ORV")), QStringLiteral("BC1.ORV"));
}

}  // namespace
