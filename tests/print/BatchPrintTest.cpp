// SPDX-License-Identifier: GPL-3.0-or-later
// The batch print command: its arguments, the layout and nudges from the
// preferences file, the background from the companion file, into a PDF.

#include "FakePrintSystem.h"
#include "PrintFixture.h"
#include "core/Companion.h"
#include "core/Kvfiler.h"
#include "platform/base/IniFile.h"
#include "platform/report/ReportPrinter.h"
#include "print/BatchPrint.h"
#include "print/BatchStocks.h"
#include "print/Calibration.h"

#include <QFile>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTextStream>

namespace {

TEST(BatchPrintOptionsTest, ReadsTheArgumentsAfterTheCard) {
  struct Case {
    QStringList args;
    bool ok;
    int sheets;
    QString positions;
    bool outline;
  } cases[] = {
      {{"out.pdf"}, true, 1, {}, false},
      {{"out.pdf", "--sheets", "3", "--positions", "1,4", "--outline-test"}, true, 3, "1,4", true},
      {{}, false, 1, {}, false},
      {{"--sheets", "2"}, false, 1, {}, false},
      {{"out.pdf", "--sheets"}, false, 1, {}, false},
      {{"out.pdf", "--sheets", "0"}, false, 0, {}, false},
      {{"out.pdf", "--sheets", "x"}, false, 0, {}, false},
      {{"out.pdf", "--copies", "2"}, false, 1, {}, false},
      {{"--printer", "Cards", "--sheets", "2"}, true, 2, {}, false},
      {{"out.pdf", "--printer", "Cards"}, false, 1, {}, false},
      {{"--printer"}, false, 1, {}, false},
      {{"--printer", ""}, false, 1, {}, false},
      {{"out.pdf", "--stock", "Avery 8371"}, true, 1, {}, false},
      {{"out.pdf", "--stock", " "}, false, 1, {}, false},
      {{"out.pdf", "--stock"}, false, 1, {}, false},
  };
  for (const Case& c : cases) {
    TBatchPrintOptions o;
    EXPECT_EQ(ParseBatchPrintOptions(c.args, o), c.ok) << c.args.join(' ').toStdString();
    if (!c.ok) continue;
    EXPECT_EQ(o.output.isEmpty() ? o.printer : o.output,
              c.args[0] == QLatin1String("--printer") ? QStringLiteral("Cards") : QStringLiteral("out.pdf"));
    EXPECT_EQ(o.sheets, c.sheets);
    EXPECT_EQ(o.positions, c.positions);
    EXPECT_EQ(o.outlineTest, c.outline);
  }
}

// Puts a saved card and a path for a preferences file into a temporary folder of its own. A test
// writes the preferences it needs, calls Print(), which parses the arguments and then runs
// BatchPrint, and examines the result code, the error text or the bytes of the PDF.
class BatchPrintTest : public PrintFixture {
 protected:
  void SetUp() override {
    PrintFixture::SetUp();
    // The shape has to be on the panel before SaveToFile, or the card file would lack it.
    AddShape(24, 24, 288, 144);
    card = dir.filePath(QStringLiteral("card.orv"));
    ASSERT_TRUE(TKvLabelObjectFiler::SaveToFile(*panel, card));
    ini = dir.filePath(QStringLiteral("ORV.INI"));
  }

  // Returns BatchPrint's result code, 0 for success and 1 for a refusal in these tests. It uses
  // EXPECT_TRUE because GoogleTest's ASSERT macros work only in functions that return void.
  int Print(const QStringList& args, QString& error) {
    TBatchPrintOptions options;
    EXPECT_TRUE(ParseBatchPrintOptions(args, options));
    return BatchPrint(*panel, card, options, ini, error);
  }

  // Gives an empty array when the file cannot be opened, so a missing PDF shows up as failed
  // content checks.
  QByteArray Pdf() const {
    QFile f(dir.filePath(QStringLiteral("out.pdf")));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
  }

  // Removes the folder and its files when the fixture is destroyed, so it has to live as long as
  // the test.
  QTemporaryDir dir;
  QString card, ini;
};

// Counts page objects by the character after "/Page". A newline or a space is accepted, which
// keeps the page tree node "/Type /Pages" out of the count.
int PageCount(const QByteArray& pdf) {
  return static_cast<int>(pdf.count("/Type /Page\n") + pdf.count("/Type /Page "));
}

TEST_F(BatchPrintTest, PrintsTheSheetsWithTheBackgroundOnce) {
  const TIniFile prefs(ini);
  prefs.WriteInteger(QStringLiteral("Layout"), QStringLiteral("Papersize"), 9);
  prefs.WriteInteger(QStringLiteral("printer"), QStringLiteral("topmarginnudge"), 3);
  QImage picture(100, 60, QImage::Format_RGB32);
  picture.fill(Qt::yellow);
  ASSERT_TRUE(picture.save(dir.filePath(QStringLiteral("back.bmp")), "BMP"));
  ASSERT_TRUE(WriteCompanionFile(card, QStringLiteral("back.bmp")));  // named relative to the card
  QString error;
  ASSERT_EQ(Print({dir.filePath("out.pdf"), "--sheets", "2", "--positions", "1,3-4"}, error), 0) << error.toStdString();
  const QByteArray pdf = Pdf();
  EXPECT_EQ(PageCount(pdf), 2);
  EXPECT_EQ(pdf.count("/Subtype /Image"), 1);
  // A4 from the preferences file.
  EXPECT_TRUE(QString::fromLatin1(pdf).contains(QRegularExpression(QStringLiteral(R"(/MediaBox\s*\[\s*0 0 595)"))));
}

// Position 11 lies past the ten cards of the default sheet, and 4-2 is a range that runs
// backwards. Both give 1, and neither run may leave a PDF behind.
TEST_F(BatchPrintTest, RefusesPositionsBeyondTheSheet) {
  QString error;
  EXPECT_EQ(Print({dir.filePath("out.pdf"), "--positions", "11"}, error), 1);
  EXPECT_EQ(error, QStringLiteral("--positions takes numbers from 1 to 10, such as 1,4 or 2-5"));
  EXPECT_EQ(Print({dir.filePath("out.pdf"), "--positions", "4-2"}, error), 1);
  EXPECT_FALSE(QFile::exists(dir.filePath("out.pdf")));
}

TEST_F(BatchPrintTest, RefusesALayoutTheDialogWouldRefuse) {
  // This stored pitch comes out smaller than the card height, so the layout check fails before
  // printing.
  TIniFile(ini).WriteInteger(QStringLiteral("Layout"), QStringLiteral("VPitch"), 1500);
  QString error;
  EXPECT_EQ(Print({dir.filePath("out.pdf")}, error), 1);
  // The dialog's message closes the error text; endsWith leaves room for words before it.
  EXPECT_TRUE(error.endsWith(QStringLiteral("Vertical Pitch must be at least = Card Height"))) << error.toStdString();
}

TEST_F(BatchPrintTest, AnUnwritableOutputFails) {
  QString error;
  // The folder "missing" is never created, so the output file cannot be opened there.
  EXPECT_EQ(Print({dir.filePath("missing/out.pdf")}, error), 1);
  EXPECT_TRUE(error.startsWith(QStringLiteral("Cannot write")));
}

TEST_F(BatchPrintTest, ThroughAPrinterTheExitStatusSaysWhetherTheQueueTookTheJob) {
  struct Case {
    const char* what;
    QString printer;
    TQueueState state;
    int status;
    QString error, warning;
    bool printed;
    TJobResult job = {};
  } cases[] = {
      {"accepting", "Cards", {true, true, false, {}, {}}, 0, {}, {}, true},
      {"paused",
       "Cards",
       {true, true, true, {}, {}},
       0,
       {},
       "The printer is paused; the cards will print when it is resumed.",
       true},
      {"refusing",
       "Cards",
       {true, false, false, "Printer not accepting jobs", {}},
       3,
       "The printer did not take the document. (Printer not accepting jobs)",
       {},
       false},
      {"unknown", "Gone", {true, true, false, {}, {}}, 3, "There is no printer named Gone.", {}, false},
      {"not answered",
       "Cards",
       {true, true, false, {}, {}},
       0,
       {},
       "Sent to Cards; the printer has not answered yet (The printer may not exist or is unavailable)",
       true,
       {true, false, false, "The printer may not exist or is unavailable"}},
      {"held by the queue",
       "Cards",
       {true, true, false, {}, {}},
       0,
       {},
       "The printer is paused; the cards will print when it is resumed.",
       true,
       {true, true, true, {}}},
      {"stopped by the print system",
       "Cards",
       {true, true, false, {}, {}},
       3,
       "The printer did not take the document. (Job aborted)",
       {},
       false,
       {false, true, false, "Job aborted"}},
  };
  const QString job = dir.filePath(QStringLiteral("job.pdf"));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    QFile::remove(job);
    TReportPrinter printer;
    auto fake = std::make_unique<testing_support::FakePrintSystem>(QStringLiteral("Cards"), job);
    fake->state = c.state;
    fake->result = c.job;
    auto* seen = fake.get();
    printer.SetPrintSystem(std::move(fake));
    TBatchPrintOptions options;
    ASSERT_TRUE(ParseBatchPrintOptions({"--printer", c.printer, "--sheets", "2"}, options));
    QString error, warning;
    EXPECT_EQ(BatchPrintToPrinter(*panel, card, options, ini, printer, error, warning), c.status);
    EXPECT_EQ(error, c.error);
    EXPECT_EQ(warning, c.warning);
    EXPECT_EQ(QFile::exists(job), c.printed);
    // The job's own result is asked for only where a job was handed over.
    EXPECT_EQ(seen->prepared.size(), c.status == 0 || !c.job.taken ? 1 : 0);
  }
}

TEST_F(BatchPrintTest, PrintsOnAStockNamedByAnyOfItsPartNumbers) {
  TIniFile(ini).WriteInteger(QStringLiteral("Layout"), QStringLiteral("Papersize"), 1);
  QString error;
  ASSERT_EQ(Print({dir.filePath("out.pdf"), "--stock", "Sigel LP 801"}, error), 0) << error.toStdString();
  // The stock's A4, not the preferences' Letter.
  EXPECT_TRUE(QString::fromLatin1(Pdf()).contains(QRegularExpression(QStringLiteral(R"(/MediaBox\s*\[\s*0 0 595)"))));
  EXPECT_EQ(Print({dir.filePath("other.pdf"), "--stock", "Avery 8317"}, error), 1);
  EXPECT_TRUE(error.startsWith(QStringLiteral("There is no stock named Avery 8317. The closest are: ")))
      << error.toStdString();
  EXPECT_TRUE(error.contains(QStringLiteral("Avery 8377"))) << error.toStdString();
  EXPECT_FALSE(QFile::exists(dir.filePath("other.pdf")));
}

// The left edge of the first outline of a page printed at 300 dots per inch, in inches, found along
// the row at y inches; -1 when the page cannot be read.
double FirstOutlineLeft(const QString& pdf, const QString& base, double y) {
  if (QProcess::execute(QStringLiteral("pdftoppm"),
                        {QStringLiteral("-r"), QStringLiteral("300"), QStringLiteral("-gray"), QStringLiteral("-png"),
                         QStringLiteral("-singlefile"), pdf, base}) != 0)
    return -1;
  const QImage page(base + QStringLiteral(".png"));
  if (page.isNull()) return -1;
  const int row = static_cast<int>(y * 300);
  for (int x = 0; x < page.width(); ++x)
    if (qGray(page.pixel(x, row)) < 128) return (x + 0.5) / 300.0;
  return -1;
}

TEST_F(BatchPrintTest, APrinterWithAProfilePrintsWithItsCalibration) {
  const QString job = dir.filePath(QStringLiteral("job.pdf"));
  const auto printOutline = [&] {
    QFile::remove(job);
    TReportPrinter printer;
    printer.SetPrintSystem(std::make_unique<testing_support::FakePrintSystem>(QStringLiteral("Cards"), job));
    TBatchPrintOptions options;
    EXPECT_TRUE(ParseBatchPrintOptions({"--printer", "Cards", "--outline-test"}, options));
    QString error, warning;
    EXPECT_EQ(BatchPrintToPrinter(*panel, card, options, ini, printer, error, warning), 0) << error.toStdString();
    return FirstOutlineLeft(job, dir.filePath(QStringLiteral("job")), 1.5);
  };
  const TIniFile prefs(ini);
  prefs.WriteInteger(QStringLiteral("Printer"), QStringLiteral("LeftMarginNudge"), 2);
  EXPECT_NEAR(printOutline(), 0.75 + 2 / 32.0, 0.006);
  TPrinterCalibration profile;
  profile.printer = QStringLiteral("Cards");
  profile.offsetXmm = 1.5;
  profile.scaleX = 1.004;
  profile.date = QDate(2027, 1, 2);
  ASSERT_TRUE(WriteCalibration(prefs, profile));
  EXPECT_NEAR(printOutline(), 1.5 / 25.4 + 1.004 * 0.75, 0.006);
}

TEST_F(BatchPrintTest, ListsTheStocksThatMatchOneALine) {
  QString listing, summary;
  QTextStream out(&listing);
  ASSERT_EQ(BatchStocks({QStringLiteral("8371")}, ini, out, summary), 0);
  out.flush();
  EXPECT_EQ(listing.section(QLatin1Char('\n'), 0, 0), QStringLiteral("Avery\t5371\t3.5 x 2 in\t10 per sheet\tLetter"));
  EXPECT_TRUE(summary.contains(QStringLiteral("templates offered"))) << summary.toStdString();
  listing.clear();
  ASSERT_EQ(BatchStocks({QStringLiteral("sigel"), QStringLiteral("lp")}, ini, out, summary), 0);
  out.flush();
  for (const QString& line : listing.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
    EXPECT_TRUE(line.startsWith(QStringLiteral("Sigel\tLP"))) << line.toStdString();
    EXPECT_EQ(line.count(QLatin1Char('\t')), 4) << line.toStdString();
  }
  EXPECT_NE(listing.indexOf(QStringLiteral("LP 800")), -1);
  EXPECT_EQ(BatchStocks({QStringLiteral("--colour")}, ini, out, summary), 1);
}

TEST(ProgramPreferencesFileTest, UsesTheCallersFolderAndKeepsTheCurrentOne) {
  QTemporaryDir callers;
  // Taken before the call and compared after it, so a change to the environment that was not
  // undone would show.
  const QByteArray current = qgetenv("ORVANEL_HOME");
  const QString file = ProgramPreferencesFile(callers.path());
  EXPECT_EQ(QFileInfo(file).absolutePath(), QFileInfo(callers.path()).absoluteFilePath());
  // Upper case on both sides lets the name match however the file name is spelled in the result.
  EXPECT_EQ(QFileInfo(file).fileName().toUpper(), QStringLiteral("ORV.INI"));
  EXPECT_EQ(qgetenv("ORVANEL_HOME"), current);
}

}  // namespace
