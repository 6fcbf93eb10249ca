// SPDX-License-Identifier: GPL-3.0-or-later
// One running copy: the first claims the lock, a second is turned away and
// brings the first one forward.

#include "platform/widgets/SingleInstance.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QSysInfo>
#include <QTemporaryDir>
#include <QTest>
#include <QUuid>
#include <QWidget>

namespace {

QString UniqueName() { return QStringLiteral("orvanel-test-") + QUuid::createUuid().toString(QUuid::Id128); }

TEST(SingleInstance, ASecondCopyIsTurnedAwayAndRaisesTheFirst) {
  const QString name = UniqueName();
  TSingleInstance first(name);
  ASSERT_TRUE(first.Claim());
  int requests = 0;
  first.onActivateRequest = [&requests] { ++requests; };
  {
    TSingleInstance second(name);
    EXPECT_FALSE(second.Claim());
  }
  EXPECT_TRUE(QTest::qWaitFor([&requests] { return requests > 0; }));
  EXPECT_EQ(requests, 1);
}

TEST(SingleInstance, ASecondCopyHandsItsCardOverWhateverItsName) {
  const QString name = UniqueName();
  TSingleInstance first(name);
  ASSERT_TRUE(first.Claim());
  QStringList opened;
  int raised = 0;
  first.onOpenRequest = [&opened](const QString& path) { opened << path; };
  first.onActivateRequest = [&raised] { ++raised; };
  const QStringList cards = {
      QStringLiteral("/home/a/My Cards/card 1.orv"),
      QStringLiteral("/home/a/line\nbreak%20.orv"),
      QStringLiteral("/home/a/\u0141\u00f3d\u017a/\u65e5\u672c.ORV"),
      QStringLiteral("/") + QString(3000, QLatin1Char('x')) + QStringLiteral(".orv"),
  };
  for (const QString& card : cards) {
    TSingleInstance second(name);
    EXPECT_FALSE(second.Claim(card));
  }
  EXPECT_TRUE(QTest::qWaitFor([&opened, &cards] { return opened.size() == cards.size(); }));
  EXPECT_EQ(opened, cards);
  EXPECT_EQ(raised, 0);
}

TEST(SingleInstance, ProgramFoldersHaveCopiesOfTheirOwn) {
  QTemporaryDir a, b;
  ASSERT_TRUE(QDir(b.path()).mkpath(QStringLiteral("inner")));
  const QString link = b.filePath(QStringLiteral("link"));
  ASSERT_TRUE(QFile::link(a.path(), link));
  const QString nameA = TSingleInstance::InstanceName(QStringLiteral("orvanel"), a.path());
  // The same folder however it is spelled.
  EXPECT_EQ(TSingleInstance::InstanceName(QStringLiteral("orvanel"), a.path() + QLatin1Char('/')), nameA);
  EXPECT_EQ(TSingleInstance::InstanceName(QStringLiteral("orvanel"), link), nameA);
  EXPECT_EQ(TSingleInstance::InstanceName(QStringLiteral("orvanel"), b.filePath(QStringLiteral("inner/.."))),
            TSingleInstance::InstanceName(QStringLiteral("orvanel"), b.path()));
  // Another folder, or another program, is another copy.
  EXPECT_NE(TSingleInstance::InstanceName(QStringLiteral("orvanel"), b.path()), nameA);
  EXPECT_NE(TSingleInstance::InstanceName(QStringLiteral("orvanel2"), a.path()), nameA);

  TSingleInstance first(nameA);
  ASSERT_TRUE(first.Claim());
  TSingleInstance other(TSingleInstance::InstanceName(QStringLiteral("orvanel"), b.path()));
  EXPECT_TRUE(other.Claim());
  TSingleInstance same(TSingleInstance::InstanceName(QStringLiteral("orvanel"), link));
  EXPECT_FALSE(same.Claim());
}

TEST(SingleInstance, TheLockIsFreeAgainOnceTheFirstCopyEnds) {
  const QString name = UniqueName();
  QString lockFile;
  {
    TSingleInstance first(name);
    ASSERT_TRUE(first.Claim());
    lockFile = first.LockFileName();
    EXPECT_TRUE(QFile::exists(lockFile));
  }
  EXPECT_FALSE(QFile::exists(lockFile));
  TSingleInstance again(name);
  EXPECT_TRUE(again.Claim());
}

TEST(SingleInstance, ALockLeftByAProcessThatIsGoneDoesNotCount) {
  const QString name = UniqueName();
  TSingleInstance probe(name);
  // A lock file naming a process that no longer runs, as a crash leaves it.
  QFile stale(probe.LockFileName());
  ASSERT_TRUE(stale.open(QIODevice::WriteOnly));
  stale.write("999999999\norvanel\n" + QSysInfo::machineHostName().toUtf8() + "\n");
  stale.close();
  TSingleInstance first(name);
  EXPECT_TRUE(first.Claim());
}

TEST(SingleInstance, BringingForwardRestoresAMinimisedWindow) {
  QWidget window;
  window.showMinimized();
  BringWindowToFront(window);
  EXPECT_FALSE(window.isMinimized());
  EXPECT_TRUE(window.isVisible());
}

}  // namespace
