// SPDX-License-Identifier: GPL-3.0-or-later
// Replacing files safely on a full disk, reading outside files only when
// they are regular files of a bounded size, and commands that run out of memory.

#include "TestSupport.h"
#include "platform/base/SafeRead.h"
#include "platform/base/SafeWrite.h"
#include "platform/widgets/Guard.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <sys/stat.h>
#include <new>
#include <vector>

using testing_support::ReadText;
using testing_support::WriteText;

namespace {

class SafeFileTest : public ::testing::Test {
 protected:
  QString Path(const QString& name) const { return dir.filePath(name); }
  QTemporaryDir dir;
};

TEST_F(SafeFileTest, AWriteThatDoesNotFitLeavesTheOldFileAndNoTemporaryFile) {
  const QString file = Path(QStringLiteral("card.orv"));
  WriteText(file, "the old card");
  // Under the buffer size of a buffered file (16 KiB) as well as over it.
  for (const long limit : {0L, 100L, 20000L}) {
    SCOPED_TRACE(limit);
    const int status = testing_support::RunWithFileSizeLimit(limit, [&file] {
      QString reason;
      const bool ok = WriteFileAtomically(file, QByteArray(40000, 'x'), reason);
      if (ok) return 1;
      return reason == QLatin1String("File too large") ? 0 : 2;
    });
    EXPECT_EQ(status, 0);
    EXPECT_EQ(ReadText(file), QByteArray("the old card"));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("card.orv")});
  }
}

TEST_F(SafeFileTest, AWriteThatFitsReplacesTheFile) {
  const QString file = Path(QStringLiteral("card.orv"));
  WriteText(file, "the old card");
  const int status = testing_support::RunWithFileSizeLimit(1000, [&file] {
    QString reason;
    return WriteFileAtomically(file, QByteArray(1000, 'y'), reason) ? 0 : 1;
  });
  EXPECT_EQ(status, 0);
  EXPECT_EQ(ReadText(file), QByteArray(1000, 'y'));
}

TEST_F(SafeFileTest, PiecesAreWrittenOneAfterTheOtherAndAFailureInAnyKeepsTheOldFile) {
  const QString file = Path(QStringLiteral("card.orv"));
  WriteText(file, "the old card");
  const std::vector<QByteArray> pieces{QByteArray(300, 'a'), QByteArray(), QByteArray(5000, 'b'), QByteArray("end")};
  // The limit falls inside the second piece with bytes: the first one went, and still nothing is replaced.
  const int failed = testing_support::RunWithFileSizeLimit(1000, [&file, &pieces] {
    QString reason;
    return WriteFileAtomically(file, pieces, reason) ? 1 : 0;
  });
  EXPECT_EQ(failed, 0);
  EXPECT_EQ(ReadText(file), QByteArray("the old card"));
  EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("card.orv")});

  QString reason;
  ASSERT_TRUE(WriteFileAtomically(file, pieces, reason)) << reason.toStdString();
  EXPECT_EQ(ReadText(file), QByteArray(300, 'a') + QByteArray(5000, 'b') + QByteArray("end"));
}

// A writer that does not look at what a write returns learns afterwards that one fell short:
// a block the limit cuts in two counts as failed, and so does every write after it, and the flush.
TEST_F(SafeFileTest, CheckedWritesRememberTheFirstWriteThatFailed) {
  const QString file = Path(QStringLiteral("engine.pdf"));
  struct Case {
    const char* what;
    long limit;
    int failedFrom;  // the first of three writes of 40 000 bytes that fails, 4 for the flush; 0 when none does
  };
  for (const Case& c : {Case{"all fit", 200000, 0}, Case{"the first block is cut in two", 60000, 2},
                        Case{"nothing fits", 100, 2}, Case{"the last block is cut in two", 100000, 4}}) {
    SCOPED_TRACE(c.what);
    const int status = testing_support::RunWithFileSizeLimit(c.limit, [&file, &c] {
      QFile out(file);
      if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Unbuffered)) return 10;
      TCheckedWrites checked(out);
      const auto shouldFail = [&c](int step) { return c.failedFrom != 0 && step >= c.failedFrom; };
      for (int i = 1; i <= 3; ++i) {
        const bool wrote = checked.write(QByteArray(40000, 'p')) == 40000;
        if (wrote == shouldFail(i) || checked.Failed() != shouldFail(i)) return i;
      }
      if (checked.Flush() == shouldFail(4)) return 4;
      if (c.failedFrom != 0) return checked.Reason() == QLatin1String("File too large") ? 0 : 5;
      return out.size() == 120000 ? 0 : 6;
    });
    EXPECT_EQ(status, 0);
  }
}

TEST_F(SafeFileTest, TheMessageNamesTheFileAndGivesTheReasonOnASecondLine) {
  EXPECT_EQ(CannotWriteMessage(QStringLiteral("/x/out.pdf"), QStringLiteral("No space left on device")),
            QStringLiteral("Cannot write /x/out.pdf\nNo space left on device"));
  QString reason;
  EXPECT_FALSE(WriteFileAtomically(Path(QStringLiteral("no/such/folder/x")), "x", reason));
  EXPECT_FALSE(reason.isEmpty());
  EXPECT_NE(reason, QStringLiteral("Unknown error"));
}

TEST_F(SafeFileTest, OnlyRegularFilesWithinTheLimitAreRead) {
  const QString picture = Path(QStringLiteral("bg.bmp"));
  WriteText(picture, "BMpicture");
  const QString fifo = Path(QStringLiteral("fifo.bmp"));
  ASSERT_EQ(mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
  const QString toZero = Path(QStringLiteral("zero.bmp"));
  ASSERT_TRUE(QFile::link(QStringLiteral("/dev/zero"), toZero));
  const QString toPicture = Path(QStringLiteral("link.bmp"));
  ASSERT_TRUE(QFile::link(picture, toPicture));
  // A sparse file one byte over the limit costs no disk space.
  const QString huge = Path(QStringLiteral("huge.bmp"));
  {
    QFile f(huge);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    ASSERT_TRUE(f.resize(kMaxPictureFileSize + 1));
  }
  struct Case {
    QString path;
    bool ok;
    const char* why;
  };
  const Case cases[] = {
      {picture, true, ""},
      {toPicture, true, ""},
      {fifo, false, "is not a regular file"},
      {QStringLiteral("/dev/zero"), false, "is not a regular file"},
      {toZero, false, "is not a regular file"},
      {dir.path(), false, "is not a regular file"},
      {huge, false, "is larger than 64 MiB"},
      {Path(QStringLiteral("missing.bmp")), false, "Cannot open"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path.toStdString());
    QByteArray out;
    QString error;
    QElapsedTimer timer;
    timer.start();
    EXPECT_EQ(ReadPictureFile(c.path, out, error), c.ok);
    EXPECT_LT(timer.elapsed(), 5000);  // a FIFO without a writer must not block
    if (c.ok) {
      EXPECT_EQ(out, QByteArray("BMpicture"));
    } else {
      EXPECT_TRUE(out.isEmpty());
      EXPECT_TRUE(error.contains(QLatin1String(c.why))) << error.toStdString();
    }
  }
  QByteArray out;
  QString error;
  EXPECT_FALSE(ReadRegularFile(picture, 8, out, error));
  EXPECT_TRUE(ReadRegularFile(picture, 9, out, error));
}

}  // namespace

namespace {

struct Command {
  int runs = 0;
  void Run() {
    ++runs;
    throw std::bad_alloc();
  }
};

TEST(RunGuarded, AnAllocationFailureEndsTheCommandWithAMessage) {
  testing_support::ScopedUI ui;
  EXPECT_TRUE(RunGuarded([] {}));
  EXPECT_TRUE(ui->errors.isEmpty());
  Command command;
  Guarded(&command, &Command::Run)();
  EXPECT_EQ(command.runs, 1);
  EXPECT_EQ(ui->errors, QStringList{OutOfMemoryMessage()});
  EXPECT_FALSE(RunGuarded([] { throw std::bad_alloc(); }));
  EXPECT_EQ(ui->errors.size(), 2);
}

}  // namespace
