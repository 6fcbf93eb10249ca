// SPDX-License-Identifier: GPL-3.0-or-later
// orvanel-batch run as a program: dump, resave and render of reference cards.

#include "FilerTestSupport.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>

using namespace filer_test;

namespace {

// Runs the orvanel-batch executable as a child process and judges it by its exit status, its two
// output streams and the files it leaves. A test builds an argument list, passes it to Batch and
// inspects the BatchRun that comes back; Card supplies the input paths, and written files go to a
// temporary directory. An exit code of -1 stands for a run that gave no status of its own, so a
// comparison with 0, 1 or 2 fails for it.
struct BatchRun {
  int exitCode = -1;
  QByteArray out, err;
};

// fileSizeLimit >= 0: the program runs as on a disk that is full after that many bytes of a file.
BatchRun Batch(const QStringList& args, long fileSizeLimit = -1,
               const QProcessEnvironment& env = QProcessEnvironment::systemEnvironment(),
               const QString& workingFolder = QString()) {
  QProcess p;
  p.setProcessEnvironment(env);
  if (!workingFolder.isEmpty()) p.setWorkingDirectory(workingFolder);
  if (fileSizeLimit >= 0) testing_support::LimitFileSize(p, fileSizeLimit);
  p.start(QStringLiteral(ORVANEL_BATCH), args);
  BatchRun r;
  if (!p.waitForFinished(60000)) return r;
  r.exitCode = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
  r.out = p.readAllStandardOutput();
  r.err = p.readAllStandardError();
  return r;
}

QString Card(const char* name) { return testing_support::Fixture(QStringLiteral("cards/") + name); }

}  // namespace

TEST(FilerBatch, DumpListsEveryPropertyInStreamOrderWithIdentifiersAndColourValues) {
  const BatchRun r = Batch({QStringLiteral("dump"), Card("03-shape-all-fields.orv")});
  ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
  const QJsonArray objects = QJsonDocument::fromJson(r.out).array();
  ASSERT_EQ(objects.size(), 1);
  const QJsonObject o = objects[0].toObject();
  EXPECT_EQ(o.value("class").toString(), QStringLiteral("TBCShapes"));
  EXPECT_EQ(o.value("name").toString(), QStringLiteral("Special2"));
  const QJsonObject p = o.value("properties").toObject();
  EXPECT_EQ(p.value("Height").toInt(), 70000);
  EXPECT_EQ(p.value("Locked").toBool(), true);
  // Colours are read as numbers: toInt gives 0 for a JSON string, so a colour dumped by its
  // identifier would fail here.
  EXPECT_EQ(p.value("Pen.Color").toInt(), 0xFF);
  EXPECT_EQ(p.value("Brush.Color").toInt(), 0x80FF);
  EXPECT_EQ(p.value("Brush.Style").toString(), QStringLiteral("bsCross"));
  EXPECT_EQ(p.value("Shape").toString(), QStringLiteral("stRoundRect"));
  // The object's name is reported beside the properties and must not be repeated among them.
  EXPECT_FALSE(p.contains("Name"));
  // Stream order: the base class's properties, then the shape's, nested ones in place.
  const QList<QByteArray> order = {"\"Tag\"",         "\"Left\"",        "\"Unselectable\"",
                                   "\"Transparent\"", "\"Brush.Color\"", "\"Pen.Color\"",
                                   "\"Pen.Width\"",   "\"RoundPerc\"",   "\"Shape\""};
  qsizetype at = 0;
  for (const QByteArray& key : order) {
    const qsizetype next = r.out.indexOf(key, at);
    // The search starts at the previous key, so a key that comes too early is not found, gives -1
    // and fails. The quotes inside the keys keep "Left" from matching part of a longer name.
    EXPECT_GT(next, at) << key.toStdString();
    at = next;
  }
}

TEST(FilerBatch, AnUnreadableCardGivesTheProgramsMessageAndExitStatus2) {
  QTemporaryDir dir;
  const QString bad = dir.filePath(QStringLiteral("bad.orv"));
  {
    QFile f(bad);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(B({1}) + "TPF0" + S("TNoSuchClass") + S("Special1") + B({0, 0, 0}));
  }
  for (const QString& command : {QStringLiteral("dump"), QStringLiteral("resave"), QStringLiteral("render")}) {
    QStringList args = {command, bad};
    if (command != QLatin1String("dump")) args << dir.filePath(QStringLiteral("out"));
    const BatchRun r = Batch(args);
    EXPECT_EQ(r.exitCode, 2) << command.toStdString();
    EXPECT_TRUE(r.err.contains(
        (QStringLiteral("Unable to open ") + bad + QStringLiteral(". Possibly corrupted, posibly not a ORV file"))
            .toUtf8()))
        << r.err.toStdString();
    // The reason follows on a line of its own.
    EXPECT_TRUE(
        r.err.contains(". Possibly corrupted, posibly not a ORV file\n"
                       "The card holds an object of a kind this version cannot read: TNoSuchClass.\n"))
        << r.err.toStdString();
  }
  EXPECT_EQ(Batch({QStringLiteral("dump")}).exitCode, 1);
}

// resave, render and print on a full disk: exit status 1, the reason, and the old file or no file.
TEST(FilerBatch, OutputThatCannotBeWrittenFailsAndLeavesNoPartialFile) {
  QTemporaryDir dir;
  const QString card = Card("04-card-text-full.orv");
  // 999 sheets of one card: the PDF engine writes some 17 KB (the card once), the finished file some 170 KB.
  const QString bench = testing_support::Fixture(QStringLiteral("bench/bench-card.orv"));
  struct Case {
    const char* command;
    const char* output;
    bool existing;
    QString card;
    long limit = 100;
    QStringList options = {};
  };
  const QStringList sheets = {QStringLiteral("--sheets"), QStringLiteral("999")};
  for (const Case& c : {Case{"resave", "out.orv", true, card}, Case{"render", "out.png", true, card},
                        Case{"print", "out.pdf", true, card}, Case{"print", "new.pdf", false, card},
                        Case{"print", "engine-cut.pdf", false, bench, 10000, sheets},
                        Case{"print", "finished-cut.pdf", true, bench, 100000, sheets}}) {
    SCOPED_TRACE(c.output);
    const QString out = dir.filePath(QString::fromLatin1(c.output));
    QFile::remove(out);
    if (c.existing) {
      QFile f(out);
      ASSERT_TRUE(f.open(QIODevice::WriteOnly));
      f.write("old output");
    }
    const BatchRun r = Batch(QStringList{QString::fromLatin1(c.command), c.card, out} + c.options, c.limit);
    EXPECT_EQ(r.exitCode, 1) << r.err.toStdString();
    EXPECT_TRUE(r.err.contains((QStringLiteral("Cannot write ") + out + QStringLiteral("\nFile too large")).toUtf8()))
        << r.err.toStdString();
    if (c.existing) {
      QFile f(out);
      ASSERT_TRUE(f.open(QIODevice::ReadOnly));
      EXPECT_EQ(f.readAll(), QByteArray("old output"));
    } else {
      EXPECT_FALSE(QFile::exists(out));
    }
    // Nor a temporary file beside it.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files).size(), c.existing ? 1 : 0);
    QFile::remove(out);
  }
}

// Every run has a private program folder in the temporary folder, named after
// the program and the run's process; a run removes those of runs that died.
TEST(FilerBatch, PrivateFoldersOfDeadRunsAreRemovedAndNoneIsLeft) {
  QTemporaryDir tmp;
  QProcess gone;
  gone.start(QStringLiteral("true"));
  ASSERT_TRUE(gone.waitForFinished());
  const qint64 deadPid = gone.processId() > 0 ? gone.processId() : 999999;
  const QString dead = tmp.filePath(QStringLiteral("orvanel-batch-%1-AbC123").arg(deadPid));
  const QString alive = tmp.filePath(QStringLiteral("orvanel-batch-%1-XyZ789").arg(QCoreApplication::applicationPid()));
  const QString other = tmp.filePath(QStringLiteral("orvanel-batch-notapid"));
  for (const QString& d : {dead, alive, other}) ASSERT_TRUE(QDir().mkpath(d + QStringLiteral("/saved")));
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert(QStringLiteral("TMPDIR"), tmp.path());
  const BatchRun r = Batch({QStringLiteral("dump"), Card("02-worked-example.orv")}, -1, env);
  ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
  EXPECT_FALSE(QFileInfo::exists(dead));
  EXPECT_TRUE(QFileInfo::exists(alive));
  EXPECT_TRUE(QFileInfo::exists(other));
  EXPECT_EQ(QDir(tmp.path()).entryList({QStringLiteral("orvanel-batch-*")}, QDir::Dirs | QDir::NoDotAndDotDot).size(),
            2);
}

TEST(FilerBatch, ResaveGivesTheSameBytes) {
  QTemporaryDir dir;
  for (const char* name : {"01-empty-card.orv", "02-worked-example.orv", "03-shape-all-fields.orv"}) {
    const QString out = dir.filePath(QString::fromLatin1(name));
    const BatchRun r = Batch({QStringLiteral("resave"), Card(name), out});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    QFile f(out);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // Comparing spaced hex instead of raw bytes lets a failure show which byte differs.
    EXPECT_EQ(f.readAll().toHex(' '), FixtureBytes(QString::fromLatin1(name)).toHex(' ')) << name;
  }
}

TEST(FilerBatch, RenderPaintsTheCardAtTheZoomWithoutOutlineOrSelection) {
  QTemporaryDir dir;
  const QString png = dir.filePath(QStringLiteral("card.png"));
  for (const auto& [zoom, scale] : {std::pair{QString(), 1.0}, std::pair{QStringLiteral("1.5"), 1.5}}) {
    QStringList args = {QStringLiteral("render"), Card("02-worked-example.orv"), png};
    // The empty zoom leaves the option out, so the first pass checks that the default is 100 %.
    if (!zoom.isEmpty()) args << QStringLiteral("--zoom") << zoom;
    const BatchRun r = Batch(args);
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    QImage image(png);
    ASSERT_FALSE(image.isNull());
    // At 1.5 the 336 x 192 card gives 504 x 288 pixels.
    EXPECT_EQ(image.size(), QSize(static_cast<int>(336 * scale), static_cast<int>(192 * scale)));
    // 3780 dots per metre is 96 dpi rounded. It is the same at both zooms: zooming adds pixels and
    // leaves the stated resolution alone.
    EXPECT_EQ(image.dotsPerMeterX(), 3780);
    // The rectangle's black frame at (20, 10) at 100 %, white card elsewhere, no dotted outline at the edge.
    EXPECT_EQ(image.pixelColor(static_cast<int>(20 * scale), static_cast<int>(10 * scale)), QColor(Qt::black));
    // This point lies inside the rectangle, at (90, 45) when zoomed, so it also shows that the
    // fill is white.
    EXPECT_EQ(image.pixelColor(static_cast<int>(60 * scale), static_cast<int>(30 * scale)), QColor(Qt::white));
    EXPECT_EQ(image.pixelColor(0, 0), QColor(Qt::white));
    EXPECT_EQ(image.pixelColor(2, 0), QColor(Qt::white));
  }
}

TEST(FilerBatch, RenderAndPrintTakeARelativeBackgroundFromTheCardsFolder) {
  QTemporaryDir dir;
  ASSERT_TRUE(QDir(dir.path()).mkpath(QStringLiteral("cards")));
  ASSERT_TRUE(QDir(dir.path()).mkpath(QStringLiteral("elsewhere")));
  const QString card = dir.filePath(QStringLiteral("cards/card.orv"));
  ASSERT_TRUE(QFile::copy(Card("01-empty-card.orv"), card));
  QImage picture(336, 192, QImage::Format_RGB32);
  picture.fill(QColor(0, 0, 255));
  ASSERT_TRUE(picture.save(dir.filePath(QStringLiteral("cards/back.bmp")), "BMP"));
  // A picture of the same name in the folder the command runs from must not be the one taken.
  picture.fill(QColor(255, 0, 0));
  ASSERT_TRUE(picture.save(dir.filePath(QStringLiteral("elsewhere/back.bmp")), "BMP"));
  QFile companion(dir.filePath(QStringLiteral("cards/card.ORB")));
  ASSERT_TRUE(companion.open(QIODevice::WriteOnly));
  companion.write("back.bmp\r\n");
  companion.close();

  const QString png = dir.filePath(QStringLiteral("out.png"));
  const BatchRun r = Batch({QStringLiteral("render"), card, png}, -1, QProcessEnvironment::systemEnvironment(),
                           dir.filePath(QStringLiteral("elsewhere")));
  ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
  const QImage image(png);
  ASSERT_FALSE(image.isNull());
  EXPECT_EQ(image.pixelColor(168, 96), QColor(0, 0, 255));

  // Run from the card's own folder with a relative card path, the same picture is found.
  const BatchRun here = Batch({QStringLiteral("render"), QStringLiteral("card.orv"), png}, -1,
                              QProcessEnvironment::systemEnvironment(), dir.filePath(QStringLiteral("cards")));
  ASSERT_EQ(here.exitCode, 0) << here.err.toStdString();
  EXPECT_EQ(QImage(png).pixelColor(168, 96), QColor(0, 0, 255));

  const QString pdf = dir.filePath(QStringLiteral("out.pdf"));
  const BatchRun printed = Batch({QStringLiteral("print"), card, pdf}, -1, QProcessEnvironment::systemEnvironment(),
                                 dir.filePath(QStringLiteral("elsewhere")));
  ASSERT_EQ(printed.exitCode, 0) << printed.err.toStdString();
  QFile out(pdf);
  ASSERT_TRUE(out.open(QIODevice::ReadOnly));
  EXPECT_EQ(out.readAll().count("/Subtype /Image"), 1);
}

TEST(FilerBatch, AnswersHelpAndVersionAndRefusesUnknownOptions) {
  const struct {
    QStringList args;
    int status;
    QByteArray out, err;
  } cases[] = {
      {{"--help"}, 0, "usage: orvanel-batch dump CARD.orv", ""},
      {{"-h"}, 0, "usage: orvanel-batch dump CARD.orv", ""},
      {{"--version"}, 0, "orvanel-batch " ORVANEL_VERSION "\n", ""},
      {{"--bogus"}, 1, "", "orvanel-batch: unknown option --bogus\nusage: orvanel-batch"},
      {{"--bogus", "dump", Card("01-empty-card.orv")}, 1, "", "unknown option --bogus"},
      {{"render", Card("01-empty-card.orv"), "out.png", "--bogus", "1"}, 1, "", "usage: orvanel-batch"},
      {{"explode", Card("01-empty-card.orv")}, 1, "", "usage: orvanel-batch"},
  };
  for (const auto& c : cases) {
    const BatchRun r = Batch(c.args);
    const std::string what = c.args.join(QLatin1Char(' ')).toStdString();
    EXPECT_EQ(r.exitCode, c.status) << what;
    if (!c.out.isEmpty()) {
      EXPECT_TRUE(r.out.startsWith(c.out)) << what << ": " << r.out.toStdString();
    }
    if (!c.err.isEmpty()) {
      EXPECT_TRUE(r.err.contains(c.err)) << what << ": " << r.err.toStdString();
    }
  }
}
