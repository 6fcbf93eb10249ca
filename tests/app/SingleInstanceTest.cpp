// SPDX-License-Identifier: GPL-3.0-or-later
// One running copy: the first claims the lock, a second is turned away and
// brings the first one forward.

#include "platform/SingleInstance.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFile>
#include <QSysInfo>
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
