// SPDX-License-Identifier: GPL-3.0-or-later
// The orvanel program started as a user or a file manager starts it: its
// options, a card on the command line, and a second copy handing its card to
// the running one unless the two use different program folders.

#include "AppFixture.h"
#include "TestSupport.h"
#include "platform/base/IniFile.h"

#include <gtest/gtest.h>

#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

namespace {

struct Ended {
  int exitCode = -1;
  QByteArray out, err;
};

QProcessEnvironment Environment(const QString& home) {
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
  env.insert(QStringLiteral("ORVANEL_HOME"), home);
  return env;
}

Ended RunToEnd(const QStringList& args, const QString& home) {
  QProcess p;
  p.setProcessEnvironment(Environment(home));
  p.start(QStringLiteral(ORVANEL_EXE), args);
  Ended r;
  if (!p.waitForFinished(30000)) {
    p.kill();
    p.waitForFinished();
    return r;
  }
  r.exitCode = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
  r.out = p.readAllStandardOutput();
  r.err = p.readAllStandardError();
  return r;
}

// A copy that keeps running until the test ends.
std::unique_ptr<QProcess> StartRunning(const QStringList& args, const QString& home) {
  auto p = std::make_unique<QProcess>();
  p->setProcessEnvironment(Environment(home));
  p->start(QStringLiteral(ORVANEL_EXE), args);
  EXPECT_TRUE(p->waitForStarted(10000));
  return p;
}

void Stop(QProcess& p) {
  p.kill();
  p.waitForFinished(10000);
}

// The most recent card in a program folder's preferences: what the copy using it opened last.
QString MostRecentCard(const QString& home) {
  return TIniFile(QDir(home).filePath(QStringLiteral("ORV.INI")))
      .ReadString(QStringLiteral("MRU"), QStringLiteral("F0"), QString());
}

QString Card(const char* name) { return testing_support::Fixture(QStringLiteral("cards/") + QLatin1String(name)); }

TEST(Program, AnswersHelpAndVersionAndRefusesUnknownOptions) {
  QTemporaryDir home;
  const struct {
    QStringList args;
    int status;
    QByteArray out, err;
  } cases[] = {
      {{"--help"}, 0, "usage: orvanel [CARD.orv]", ""},
      {{"-h"}, 0, "usage: orvanel [CARD.orv]", ""},
      {{"--version"}, 0, "orvanel " ORVANEL_VERSION "\n", ""},
      {{"--bogus"}, 1, "", "orvanel: unknown option --bogus\nusage: orvanel [CARD.orv]"},
      {{Card("01-empty-card.orv"), "-x"}, 1, "", "unknown option -x"},
      {{Card("01-empty-card.orv"), Card("02-worked-example.orv")}, 1, "", "usage: orvanel"},
  };
  for (const auto& c : cases) {
    const Ended r = RunToEnd(c.args, home.path());
    const std::string what = c.args.join(QLatin1Char(' ')).toStdString();
    EXPECT_EQ(r.exitCode, c.status) << what;
    if (!c.out.isEmpty()) {
      EXPECT_TRUE(r.out.startsWith(c.out)) << what << ": " << r.out.toStdString();
    }
    if (!c.err.isEmpty()) {
      EXPECT_TRUE(r.err.contains(c.err)) << what << ": " << r.err.toStdString();
    }
  }
  // None of them started the program: no preferences were written.
  EXPECT_FALSE(QFile::exists(QDir(home.path()).filePath(QStringLiteral("ORV.INI"))));
}

TEST(Program, WithoutADisplayAnUnknownOptionStillGetsTheUsage) {
  QTemporaryDir home;
  QProcessEnvironment env = Environment(home.path());
  for (const char* name : {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY"}) env.remove(QLatin1String(name));
  const struct {
    QStringList args;
    QByteArray err;
  } cases[] = {
      {{"--bogus"}, "orvanel: unknown option --bogus\nusage: orvanel [CARD.orv]"},
      // Qt's own options and their values are no unknown options.
      {{"-style", "fusion", "--platform=offscreen", "-x"}, "orvanel: unknown option -x\n"},
  };
  for (const auto& c : cases) {
    QProcess p;
    p.setProcessEnvironment(env);
    p.start(QStringLiteral(ORVANEL_EXE), c.args);
    ASSERT_TRUE(p.waitForFinished(30000));
    const std::string what = c.args.join(QLatin1Char(' ')).toStdString();
    EXPECT_EQ(p.exitStatus(), QProcess::NormalExit) << what << ": not an abort";
    EXPECT_EQ(p.exitCode(), 1) << what;
    EXPECT_TRUE(p.readAllStandardError().startsWith(c.err)) << what;
  }
}

TEST(Program, OpensTheCardItIsGivenAndASecondCopyHandsItsCardOver) {
  QTemporaryDir home;
  const QString first = Card("02-worked-example.orv");
  const QString second = Card("03-shape-all-fields.orv");
  auto running = StartRunning({first}, home.path());
  EXPECT_TRUE(QTest::qWaitFor([&] { return MostRecentCard(home.path()) == first; }, 20000));

  const Ended handedOver = RunToEnd({second}, home.path());
  EXPECT_EQ(handedOver.exitCode, 0) << handedOver.err.toStdString();
  EXPECT_TRUE(QTest::qWaitFor([&] { return MostRecentCard(home.path()) == second; }, 20000));
  EXPECT_EQ(running->state(), QProcess::Running);
  Stop(*running);
}

TEST(Program, CopiesWithDifferentProgramFoldersRunSideBySide) {
  QTemporaryDir homeA, homeB;
  auto a = StartRunning({Card("02-worked-example.orv")}, homeA.path());
  ASSERT_TRUE(QTest::qWaitFor([&] { return !MostRecentCard(homeA.path()).isEmpty(); }, 20000));
  auto b = StartRunning({Card("01-empty-card.orv")}, homeB.path());
  EXPECT_TRUE(QTest::qWaitFor([&] { return MostRecentCard(homeB.path()) == Card("01-empty-card.orv"); }, 20000))
      << b->readAllStandardError().toStdString() << MostRecentCard(homeB.path()).toStdString();
  EXPECT_EQ(b->state(), QProcess::Running);
  EXPECT_EQ(MostRecentCard(homeA.path()), Card("02-worked-example.orv"));
  Stop(*b);
  Stop(*a);
}

}  // namespace
