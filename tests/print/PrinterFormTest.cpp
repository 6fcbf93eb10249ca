// SPDX-License-Identifier: GPL-3.0-or-later
// The printer form against a print system: a queue that refuses jobs, one
// that is paused and one that takes them, each whether it takes PDF files or
// pages played by Qt's printer object; the PDF job's options and its
// temporary file; a failed print that leaves the printer usable; the print
// dialogs' Cancel; the setup dialog's fields; and drawing state that never
// carries from one run into the next.

#include "FakePrintSystem.h"
#include "PrintFixture.h"
#include "platform/base/ProgramDir.h"
#include "platform/report/PdfFile.h"
#include "platform/report/ReportPrinter.h"
#include "print/LabelRun.h"

#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QPrintDialog>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>

namespace {

using namespace Qt::StringLiterals;
using testing_support::FakePrintSystem;

class PrinterFormTest : public ::testing::Test {
 protected:
  void SetUp() override {
    jobFile = dir.filePath(QStringLiteral("queue-job.pdf"));
    auto fake = std::make_unique<FakePrintSystem>(QStringLiteral("Cards"), jobFile);
    system = fake.get();
    printer.SetPrintSystem(std::move(fake));
    ASSERT_TRUE(printer.SelectPrinter(QStringLiteral("Cards")));
    printer.OnPrint = [](TBaseReport& r) {
      r.Rectangle(1, 1, 2, 2);
      r.NewPage();
      r.Rectangle(1, 1, 2, 2);
    };
  }

  QTemporaryDir dir;
  QString jobFile;
  TReportPrinter printer;
  FakePrintSystem* system = nullptr;
  testing_support::ScopedUI ui;
};

TEST_F(PrinterFormTest, AQueueIsNamedAsSuchAndAnUnknownOneIsNotChosen) {
  EXPECT_EQ(printer.QueueName(), QStringLiteral("Cards"));
  EXPECT_EQ(printer.PrinterName(), QStringLiteral("Cards"));
  EXPECT_TRUE(printer.OutputFileName().isEmpty());
  EXPECT_FALSE(printer.SelectPrinter(QStringLiteral("Gone")));
  EXPECT_EQ(printer.QueueName(), QStringLiteral("Cards"));
}

TEST_F(PrinterFormTest, WhatTheQueueSaysIsWhatTheRunReports) {
  struct Case {
    const char* what;
    TQueueState state;
    TJobResult result;
    bool printed, failed, held, reachedTheQueue;
    QString reason;
    bool unanswered = false;
    QString unansweredReason = {};
  } cases[] = {
      {"accepting", {true, true, false, {}, {}}, {}, true, false, false, true, {}},
      {"paused", {true, true, true, {}, {}}, {}, true, false, true, true, {}},
      {"refusing before",
       {true, false, false, u"not accepting jobs"_s, {}},
       {},
       false,
       true,
       false,
       false,
       u"not accepting jobs"_s},
      {"refusing the job",
       {true, true, false, {}, {}},
       {false, true, false, u"forbidden"_s},
       false,
       true,
       false,
       false,
       u"forbidden"_s},
      {"held by the queue", {true, true, false, {}, {}}, {true, true, true, {}}, true, false, true, true, {}},
      {"taken, the printer silent",
       {true, true, false, {}, {}},
       {true, false, false, u"The printer may not exist or is unavailable"_s},
       true,
       false,
       false,
       true,
       {},
       true,
       u"The printer may not exist or is unavailable"_s},
  };
  for (const bool files : {true, false})
    for (const Case& c : cases) {
      SCOPED_TRACE(c.what);
      SCOPED_TRACE(files ? "as a PDF file" : "played by the printer object");
      QFile::remove(jobFile);
      system->takesFiles = files;
      system->state = c.state;
      system->result = c.result;
      system->asked.clear();
      system->submitted.clear();
      EXPECT_EQ(printer.Execute(), c.printed);
      EXPECT_EQ(printer.DeviceFailed(), c.failed);
      EXPECT_EQ(printer.DeviceHeld(), c.held);
      EXPECT_EQ(printer.DeviceFailureReason(), c.reason);
      EXPECT_EQ(printer.DeviceUnanswered(), c.unanswered);
      EXPECT_EQ(printer.DeviceUnansweredReason(), c.unansweredReason);
      EXPECT_EQ(printer.Aborted(), !c.printed);
      EXPECT_EQ(QFile::exists(jobFile), c.reachedTheQueue);
      EXPECT_EQ(system->asked.value(0), QStringLiteral("Cards"));
      EXPECT_EQ(system->submitted.size(), files && c.state.accepting ? 1U : 0U);
      // Taken or not, the job's temporary file is gone.
      for (const TPdfJob& job : system->submitted) EXPECT_FALSE(QFile::exists(job.file));
    }
}

TEST_F(PrinterFormTest, TheJobIsHandedOverAtOnceOrSentPageByPage) {
  struct Case {
    bool files;
    std::vector<std::pair<int, int>> progress;
  } cases[] = {
      // A PDF file goes in one piece, then the form waits to hear from the printer.
      {true, {{0, 0}, {0, 0}}},
      {false, {{1, 2}, {2, 2}, {0, 0}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.files);
    system->takesFiles = c.files;
    system->submitted.clear();
    std::vector<std::pair<int, int>> progress;
    printer.OnSendProgress = [&](int page, int pages) { progress.emplace_back(page, pages); };
    ASSERT_TRUE(printer.Execute());
    EXPECT_EQ(progress, c.progress);
    EXPECT_EQ(system->submitted.size(), c.files ? 1U : 0U);
    QFile job(jobFile);
    ASSERT_TRUE(job.open(QIODevice::ReadOnly));
    EXPECT_TRUE(job.readAll().startsWith("%PDF"));
  }
}

TEST_F(PrinterFormTest, ThePdfJobAsksWhatTheRunAsks) {
  struct Case {
    const char* what;
    int copies;
    TReportDuplex duplex;
    QList<QPrinter::DuplexMode> offered;
    int paper;
    TReportOrientation orientation;
    const char* sides;
    const char* media;
  } cases[] = {
      {"one copy", 1, rdSimplex, {QPrinter::DuplexLongSide}, kPaperLetter, poPortrait, "one-sided", "Letter"},
      {"driver copies", 3, rdSimplex, {}, kPaperA4, poPortrait, "one-sided", "A4"},
      {"long edge",
       1,
       rdLongEdge,
       {QPrinter::DuplexLongSide},
       kPaperLetter,
       poPortrait,
       "two-sided-long-edge",
       "Letter"},
      {"short edge",
       1,
       rdShortEdge,
       {QPrinter::DuplexShortSide},
       kPaperLetter,
       poLandscape,
       "two-sided-short-edge",
       "Letter"},
      {"both sides where the queue has one", 1, rdLongEdge, {}, kPaperLegal, poPortrait, "one-sided", "Legal"},
  };
  printer.SetTitle(QStringLiteral("Cards for Morgan"));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    system->submitted.clear();
    system->duplexModes = c.offered;
    printer.SelectPaper(c.paper);
    printer.SetOrientation(c.orientation);
    printer.SetDuplex(c.duplex);
    printer.SetCopies(c.copies);
    ASSERT_TRUE(printer.Execute());
    ASSERT_EQ(system->submitted.size(), 1U);
    const TPdfJob& job = system->submitted[0];
    EXPECT_EQ(job.queue, QStringLiteral("Cards"));
    EXPECT_EQ(job.copies, c.copies);
    EXPECT_EQ(job.sides, QLatin1String(c.sides));
    EXPECT_EQ(job.media, QLatin1String(c.media));
    EXPECT_EQ(job.landscape, c.orientation == poLandscape);
    EXPECT_EQ(job.title, QStringLiteral("Cards for Morgan"));
    // A temporary file in the program's folder, there while it was handed over and gone after.
    EXPECT_TRUE(job.file.startsWith(ProgramDir())) << job.file.toStdString();
    EXPECT_TRUE(system->submittedFileWasThere[0]);
    EXPECT_FALSE(QFile::exists(job.file));
  }
}

TEST(JobOptionsTest, AreWhatThePrinterObjectPassesThenThePrintersOwn) {
  using Options = std::vector<std::pair<QByteArray, QByteArray>>;
  const auto job = [](int copies, bool collate, const char* sides, bool landscape, QStringList own) {
    TPdfJob j;
    j.copies = copies;
    j.collate = collate;
    j.sides = QLatin1String(sides);
    j.media = QStringLiteral("A4");
    j.landscape = landscape;
    j.printerOptions = std::move(own);
    return j;
  };
  struct Case {
    const char* what;
    TPdfJob job;
    Options options;
  } cases[] = {
      {"one copy",
       job(1, true, "one-sided", false, {}),
       {{"document-format", "application/pdf"}, {"media", "A4"}, {"sides", "one-sided"}}},
      {"collated copies, landscape",
       job(3, true, "two-sided-short-edge", true, {}),
       {{"document-format", "application/pdf"},
        {"media", "A4"},
        {"copies", "3"},
        {"Collate", "True"},
        {"sides", "two-sided-short-edge"},
        {"landscape", ""}}},
      {"copies uncollated, the printer's own properties last",
       job(2, false, "", false, {u"MediaType"_s, u"Cardstock"_s, u"odd"_s}),
       {{"document-format", "application/pdf"},
        {"media", "A4"},
        {"copies", "2"},
        {"sides", "one-sided"},
        {"MediaType", "Cardstock"}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(JobOptions(c.job), c.options);
  }
}

// The job is made in a file as it is drawn; a run that ends early leaves neither a job nor that file.
TEST_F(PrinterFormTest, AnAbortedOrBrokenRunHandsNothingToTheQueueAndLeavesNoFile) {
  const auto jobFilesLeft = [] {
    return QDir(ProgramDir()).entryList({QStringLiteral("PrintJob-*")}, QDir::Files | QDir::Hidden);
  };
  printer.OnPrint = [](TBaseReport& r) {
    r.Rectangle(1, 1, 2, 2);
    r.Abort();
  };
  EXPECT_FALSE(printer.Execute());
  EXPECT_FALSE(printer.DeviceFailed());
  EXPECT_TRUE(system->prepared.isEmpty());
  EXPECT_TRUE(system->submitted.empty());
  EXPECT_FALSE(QFile::exists(jobFile));
  EXPECT_EQ(jobFilesLeft(), QStringList());
  printer.OnPrint = [](TBaseReport& r) {
    r.Rectangle(1, 1, 2, 2);
    throw std::runtime_error("broken card");
  };
  EXPECT_THROW(printer.Execute(), std::runtime_error);
  EXPECT_TRUE(system->submitted.empty());
  EXPECT_EQ(jobFilesLeft(), QStringList());
}

TEST(JobFiles, TheJobFilesOfAKilledRunAreRemovedAndNothingElse) {
  QTemporaryDir folder;
  const QStringList left = {QStringLiteral("PrintJob-a1B2c3.pdf"), QStringLiteral("PrintJob-zzzzzz.pdf")};
  const QStringList kept = {QStringLiteral("PrintJob-a1B2c3.orv"), QStringLiteral("My PrintJob-1.pdf"),
                            QStringLiteral("ORV.INI")};
  for (const QString& name : left + kept) {
    QFile file(folder.filePath(name));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  }
  RemoveLeftoverJobFiles(folder.path());
  QStringList found = QDir(folder.path()).entryList(QDir::Files);
  found.sort();
  QStringList expected = kept;
  expected.sort();
  EXPECT_EQ(found, expected);
}

TEST_F(PrinterFormTest, AFailedPrintLeavesThePrinterUsableForAPdfFile) {
  // Nowhere to print (a PDF printer without a file, as Qt leaves it when it
  // finds no printer): Qt fails to begin and leaves its printer object active.
  // (An empty file name alone would send Qt to a real default printer.)
  printer.Printer().setOutputFileName(QString());
  printer.Printer().setOutputFormat(QPrinter::PdfFormat);
  ASSERT_TRUE(printer.Printer().outputFileName().isEmpty());
  ASSERT_EQ(printer.Printer().outputFormat(), QPrinter::PdfFormat);
  EXPECT_FALSE(printer.Execute());
  EXPECT_TRUE(printer.DeviceFailed());
  EXPECT_NE(printer.Printer().printerState(), QPrinter::Active);
  const QString pdf = dir.filePath(QStringLiteral("after.pdf"));
  printer.SetOutputFileName(pdf);
  EXPECT_EQ(printer.OutputFileName(), pdf);
  ASSERT_TRUE(printer.Execute());
  QFile file(pdf);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  EXPECT_TRUE(file.readAll().startsWith("%PDF"));
}

TEST_F(PrinterFormTest, AFailedFileAndAnExceptionMidRunLeaveThePrinterUsable) {
  printer.SetOutputFileName(dir.filePath(QStringLiteral("no-such-folder/out.pdf")));
  EXPECT_FALSE(printer.Execute());
  const QString pdf = dir.filePath(QStringLiteral("mid.pdf"));
  printer.SetOutputFileName(pdf);
  printer.OnPrint = [](TBaseReport& r) {
    r.Rectangle(1, 1, 2, 2);
    throw std::runtime_error("broken card");
  };
  EXPECT_THROW(printer.Execute(), std::runtime_error);
  EXPECT_NE(printer.Printer().printerState(), QPrinter::Active);
  EXPECT_FALSE(QFile::exists(pdf));
  // Nor the file the run was drawn into.
  EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList());
  printer.OnPrint = [](TBaseReport& r) { r.Rectangle(1, 1, 2, 2); };
  EXPECT_TRUE(printer.Execute());
  EXPECT_TRUE(QFile::exists(pdf));
}

TEST_F(PrinterFormTest, CancelInEitherDialogLeavesThePrinterAsItWas) {
  const auto before = printer.SaveSettings();
  const QString elsewhere = dir.filePath(QStringLiteral("elsewhere.pdf"));
  for (bool setup : {true, false}) {
    SCOPED_TRACE(setup ? "setup" : "print");
    ui->onModal = [&](QDialog& d) {
      // What Qt's dialog does as the user goes through it: each change lands in the printer at once.
      QPrinter& p = *dynamic_cast<QPrintDialog&>(d).printer();
      p.setPrinterName(QStringLiteral("Other"));
      p.setOutputFileName(elsewhere);
      p.setCopyCount(4);
      p.setPageOrientation(QPageLayout::Landscape);
      p.setPageSize(QPageSize(QPageSize::A5));
      return QDialog::Rejected;
    };
    EXPECT_FALSE(setup ? printer.PrinterSetupDialog() : printer.PrintDialog());
    const auto after = printer.SaveSettings();
    EXPECT_EQ(after.printerName, before.printerName);
    EXPECT_EQ(after.outputFormat, before.outputFormat);
    EXPECT_EQ(after.outputFileName, before.outputFileName);
    EXPECT_EQ(after.copyCount, before.copyCount);
    EXPECT_TRUE(after.pageLayout.isEquivalentTo(before.pageLayout));
    EXPECT_EQ(printer.PrinterName(), QStringLiteral("Cards"));
  }
}

TEST_F(PrinterFormTest, SetupOffersThePrinterNotCopiesOrPaper) {
  bool shown = false;
  ui->onModal = [&](QDialog& d) {
    shown = true;
    auto& dialog = dynamic_cast<QPrintDialog&>(d);
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Printer Setup"));
    EXPECT_FALSE(dialog.testOption(QAbstractPrintDialog::PrintShowPageSize));
    EXPECT_FALSE(dialog.testOption(QAbstractPrintDialog::PrintPageRange));
    auto* buttons = dialog.findChild<QDialogButtonBox*>();
    EXPECT_TRUE(buttons && buttons->button(QDialogButtonBox::Ok)->text() == QStringLiteral("OK"));
    auto* tabs = dialog.findChild<QTabWidget*>(QStringLiteral("tabs"));
    auto* copies = dialog.findChild<QWidget*>(QStringLiteral("copiesTab"));
    EXPECT_TRUE(tabs && copies && tabs->indexOf(copies) < 0);
    return QDialog::Accepted;
  };
  EXPECT_TRUE(printer.PrinterSetupDialog());
  EXPECT_TRUE(shown);
  EXPECT_EQ(printer.Printer().copyCount(), 1);
}

TEST_F(PrinterFormTest, AFileRunGoesBackToTheQueueChosenBefore) {
  const QString pdf = dir.filePath(QStringLiteral("outline.pdf"));
  ui->onModal = [&](QDialog& d) {
    dynamic_cast<QPrintDialog&>(d).printer()->setOutputFileName(pdf);
    return QDialog::Accepted;
  };
  ASSERT_TRUE(printer.PrintDialog());
  EXPECT_EQ(printer.PrinterName(), QStringLiteral("PDF file: ") + pdf);
  EXPECT_FALSE(printer.OutputFileConfirmed());  // the file did not exist, so nobody was asked
  ASSERT_TRUE(printer.Execute());
  printer.ReturnFromFile();
  EXPECT_EQ(printer.PrinterName(), QStringLiteral("Cards"));
  // Chosen again while it exists: Qt's dialog asked, so it counts as confirmed.
  ASSERT_TRUE(printer.PrintDialog());
  EXPECT_TRUE(printer.OutputFileConfirmed());
}

// Two runs on one long-lived report: a card with a red dashed pen and a
// hatched brush, then the outline test page, which must draw with the
// report's defaults.
class RunStateTest : public PrintFixture {};

TEST_F(RunStateTest, TheOutlinePageAfterAColouredCardDrawsWithTheDefaultPen) {
  TBCShapes* shape = AddShape(10, 10, 100, 50);
  shape->Pen().SetColor(clRed);
  shape->Pen().SetStyle(psDash);
  shape->Pen().SetWidth(3);
  shape->Brush().SetColor(0x0080FF);
  shape->Brush().SetStyle(bsCross);
  TRecordingReport report;
  TLabelRun run(*panel);
  run.Bind(report);
  ASSERT_TRUE(report.Execute());
  ASSERT_EQ(report.Pen().color, clRed);  // the card did leave its pen behind
  report.Clear();
  run.OutlineTestPage = true;
  ASSERT_TRUE(report.Execute());
  const auto pages = Pages(report);  // kept: the rectangles point into it
  const auto rectangles = OfKind(pages[0], ReportOp::Rectangle);
  ASSERT_EQ(rectangles.size(), 10u);
  for (const ReportOp* op : rectangles) {
    EXPECT_EQ(op->pen, ReportPen());
    EXPECT_EQ(op->brush.style, ReportBrush().style);
    EXPECT_EQ(op->brush.color, ReportBrush().color);
    EXPECT_EQ(op->font.name, ReportFont().name);
  }
}

}  // namespace
