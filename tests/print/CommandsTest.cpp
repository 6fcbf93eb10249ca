// SPDX-License-Identifier: GPL-3.0-or-later
// The main window's print commands end to end, with the dialogs answered by
// the scripted UI and the printed pages recorded.

#include "FakePrintSystem.h"
#include "PrintFixture.h"
#include "core/Kvhandle.h"
#include "platform/base/IniFile.h"
#include "platform/report/ReportPrinter.h"
#include "print/Calibrate.h"
#include "print/HiddenTextList.h"
#include "print/Prevue.h"
#include "print/PrintCommands.h"
#include "print/Printft.h"
#include "print/Printlbl.h"
#include "print/Selectsl.h"
#include "print/Warnbot.h"
#include "text/Kvpmlabel.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QListWidget>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QToolButton>

namespace {

class CommandsTest : public PrintFixture {
 protected:
  void SetUp() override {
    PrintFixture::SetUp();
    AddShape(0, 0, 336, 192);
    PrintNudges() = TPrintNudges();
    TPrintContext context;
    context.panel = panel;
    context.layout = &layout;
    context.backgroundFile = &background;
    context.showBottomMarginWarning = &showWarning;
    context.savePreferences = [this] { ++saves; };
    context.preferencesFile = dir.filePath(QStringLiteral("ORV.INI"));
    commands = std::make_unique<TPrintCommands>(context);
    commands->SetPrintTarget(&report);
    ui->onModal = [this](QDialog& d) { return Answer(d); };
  }
  void TearDown() override { PrintNudges() = TPrintNudges(); }

  // How the scripted user answers each window; what it saw is kept in seen.
  int Answer(QDialog& d) {
    if (auto* select = dynamic_cast<TSelectSpecificLabels*>(&d)) {
      seen << QStringLiteral("select");
      calibrationText = select->CalibrationLabel->text();
      if (sheets == 0) return kModalCancel;
      select->pages->setValue(sheets);
      select->OKbuttonClick();
      return select->result();
    }
    if (auto* status = dynamic_cast<TLabelPrinter*>(&d)) {
      seen << status->windowTitle();
      scaleDuringRun = panel->ScaleFactor();
      status->FormActivate();
      seen << status->windowTitle();
      statusText = status->RStatusLabel->text();
      extraText = status->Extralabel->text();
      QCoreApplication::processEvents();
      return status->result();
    }
    if (auto* preview = dynamic_cast<TPreviewForm*>(&d)) {
      seen << preview->windowTitle();
      preview->FormActivate();
      seen << preview->windowTitle();
      previewZoom = preview->FilePreview1().ZoomFactor();
      previewPages = preview->FilePreview1().Pages();
      return 1;
    }
    if (auto* warning = dynamic_cast<TWarnBottomMargin*>(&d)) {
      seen << warning->Lines[0]->text().section(':', -1) + "|" + warning->Lines[1]->text().section(':', -1);
      warning->DontShowCheck->setChecked(dontShowAgain);
      return warningAnswer;
    }
    if (auto* hidden = dynamic_cast<THiddenTextList*>(&d)) {
      seen << QStringLiteral("hidden: ") + hidden->List->item(0)->text();
      if (hiddenAnswer == THiddenTextList::kGoTo) {
        hidden->GoToButton->click();
      } else {
        (hiddenAnswer == kModalOk ? hidden->PrintButton : hidden->CancelButton)->click();
      }
      return hidden->result();
    }
    if (auto* print = dynamic_cast<QPrintDialog*>(&d)) {
      seen << QStringLiteral("print dialog");
      print->printer()->setCopyCount(2);
      return 1;
    }
    seen << QStringLiteral("?");
    return kModalCancel;
  }

  QTemporaryDir dir;
  TSheetLayout layout;
  QString background;
  QString statusText, extraText, calibrationText;
  bool showWarning = true;
  int saves = 0;
  TRecordingReport report;
  std::unique_ptr<TPrintCommands> commands;
  QStringList seen;
  int sheets = 1;
  bool dontShowAgain = false;
  int warningAnswer = kModalOk;
  int hiddenAnswer = kModalOk;
  float scaleDuringRun = 0;
  double previewZoom = 0;
  int previewPages = 0;
};

// The number of sheets comes from the report printer's copies, as no window asks for it. The run
// works at scale 1 and then puts the user's 1.5 back, and the copies return to 1 so that they do
// not carry over into the next command.
TEST_F(CommandsTest, PreviewOfThreeSheetsOpensAtOneHundredThirtyPercent) {
  panel->SetScaleFactor(1.5f);
  commands->ReportPrinter1().SetCopies(3);  // as the last card position dialog left it
  commands->mnuPreviewClick();
  EXPECT_EQ(seen,
            QStringList({"Print Status Screen", "Preview Status", "Preview Business Cards", "Preview Page 1 of 3"}));
  EXPECT_EQ(previewZoom, 130);
  EXPECT_EQ(previewPages, 3);
  EXPECT_TRUE(panel->PreviewMode());
  EXPECT_EQ(scaleDuringRun, 1.0f);
  EXPECT_EQ(panel->ScaleFactor(), 1.5f);
  EXPECT_EQ(commands->ReportPrinter1().Copies(), 1);
  EXPECT_TRUE(report.Ops().empty());  // a preview prints nothing
}

TEST_F(CommandsTest, PrintAsksForPositionsAndSheetsThenPrints) {
  sheets = 3;
  commands->SelectedPositions().fill(false);
  // Indexes count from 0, so these are positions 1 and 4.
  commands->SelectedPositions()[0] = commands->SelectedPositions()[3] = true;
  commands->mnuPrintClick();
  EXPECT_EQ(seen, QStringList({"select", "Print Status Screen", "Print Status"}));
  const auto pages = Pages(report);
  ASSERT_EQ(pages.size(), 3u);
  // Position 4 is the second card of the second row: 0.75 + 3.5 = 4.25 across and 0.5 + 2 = 2.5
  // down. The last sheet is checked to show that the selection holds through the run.
  EXPECT_EQ(Corners(pages[2]), (std::vector<std::pair<double, double>>{{0.75, 0.5}, {4.25, 2.5}}));
  EXPECT_FALSE(panel->PreviewMode());
  EXPECT_EQ(report.Copies(), 1);
  EXPECT_EQ(commands->ReportPrinter1().Copies(), 1);
}

// The cancel takes effect before the status window opens, so no document is begun.
TEST_F(CommandsTest, CancellingThePositionsPrintsNothing) {
  sheets = 0;
  commands->mnuPrintClick();
  EXPECT_EQ(seen, QStringList({"select"}));
  EXPECT_EQ(report.documentsBegun, 0);
}

TEST_F(CommandsTest, NudgesOfTheProgramMoveThePrint) {
  PrintNudges() = TPrintNudges{3, 0, -2, 0};
  commands->mnuPrintClick();
  const auto corners = Corners(Pages(report)[0]);
  ASSERT_EQ(corners.size(), 10u);
  // Corner 8 is the first card of the fifth row. The top margin is 0.5 + 3/32 = 0.59375 and the
  // pitch 2 - 2/32 = 1.9375, so the row starts at 0.59375 + 4 * 1.9375 = 8.34375.
  EXPECT_EQ(corners[8].second, 8.34375);
}

class BottomMarginTest : public CommandsTest {
 protected:
  void SetUp() override {
    CommandsTest::SetUp();
    TReportDeviceData device;
    // On Letter paper five rows of 2 inches below a 0.5 inch margin leave 11 - 10.5 = 0.5 inch at
    // the bottom. A waste of 0.66 reaches 0.16 inch into the last row, the second figure of the
    // warning.
    device.bottomWaste = 0.66;
    report.SetDeviceData(device);
  }
};

// The warning comes between the choice of positions and the status window. Answering Ok prints as
// usual and leaves the preferences unsaved.
TEST_F(BottomMarginTest, WarnsWhenTheLastTwoCardsMayBeCutOff) {
  commands->mnuPrintClick();
  EXPECT_EQ(seen, QStringList({"select", " 0.660 inches| 0.160 inches", "Print Status Screen", "Print Status"}));
  EXPECT_EQ(report.documentsEnded, 1);
  EXPECT_TRUE(showWarning);
  EXPECT_EQ(saves, 0);
}

// The check box counts even when the warning is cancelled: this print stops, but the setting is
// saved, and the second print goes ahead without the warning.
TEST_F(BottomMarginTest, DontShowAgainAndCancelPrintingCancelsAndSilencesTheWarning) {
  dontShowAgain = true;
  warningAnswer = kModalCancel;
  commands->mnuPrintClick();
  EXPECT_EQ(seen.size(), 2);
  EXPECT_EQ(report.documentsBegun, 0);
  EXPECT_FALSE(showWarning);
  EXPECT_EQ(saves, 1);
  // seen keeps growing, so it is emptied to hold the second print alone.
  seen.clear();
  commands->mnuPrintClick();
  EXPECT_EQ(seen, QStringList({"select", "Print Status Screen", "Print Status"}));
  EXPECT_EQ(report.documentsEnded, 1);
}

TEST_F(BottomMarginTest, NoWarningUnlessBothBottomCardsPrint) {
  // Index 9 is position 10, the right card of the bottom row; with position 9 left alone there the
  // warning stays away.
  commands->SelectedPositions()[9] = false;
  commands->mnuPrintClick();
  EXPECT_EQ(seen, QStringList({"select", "Print Status Screen", "Print Status"}));
}

// The warning follows the paper: what counts is the room the paper leaves below the bottom row.
TEST_F(BottomMarginTest, TheRoomBelowTheBottomCardsFollowsThePaper) {
  layout.Papersize = kPaperLegal;  // 14 inches: five rows of 2 inches from 0.5 leave 3.5 inches
  commands->mnuPrintClick();
  EXPECT_EQ(seen, QStringList({"select", "Print Status Screen", "Print Status"}));
  seen.clear();
  layout.Down = 6;  // six rows leave 1.5 inches, less than a printer that cannot print the last 1.6
  TReportDeviceData device;
  device.bottomWaste = 1.6;
  report.SetDeviceData(device);
  QString first;
  ui->onModal = [&](QDialog& d) {
    if (auto* warning = dynamic_cast<TWarnBottomMargin*>(&d)) first = warning->Lines[0]->text();
    return Answer(d);
  };
  commands->mnuPrintClick();
  EXPECT_EQ(seen.value(1), QStringLiteral(" 1.600 inches| 0.100 inches"));
  EXPECT_TRUE(first.startsWith(QStringLiteral("Business Cards need to print to within 1.5 inches of the bottom")))
      << first.toStdString();
}

class CalibratedCommandsTest : public CommandsTest {
 protected:
  void SetUp() override {
    CommandsTest::SetUp();
    commands->ReportPrinter1().SetPrintSystem(
        std::make_unique<testing_support::FakePrintSystem>(QStringLiteral("Cards"), dir.filePath("job.pdf")));
    ASSERT_TRUE(commands->ReportPrinter1().SelectPrinter(QStringLiteral("Cards")));
  }
  TIniFile Ini() const { return TIniFile(dir.filePath(QStringLiteral("ORV.INI"))); }
};

TEST_F(CalibratedCommandsTest, TheProfileOfThePrinterPlacesTheCardsAndThePrintDialogSaysSo) {
  PrintNudges() = TPrintNudges{3, 3, 3, 3};
  commands->mnuPrintClick();
  EXPECT_EQ(calibrationText, QStringLiteral("not calibrated: fine-tuning nudges"));
  EXPECT_EQ(Corners(Pages(report)[0])[0], std::make_pair(0.75 + 3 / 32.0, 0.5 + 3 / 32.0));
  TPrinterCalibration profile;
  profile.printer = QStringLiteral("Cards");
  profile.offsetXmm = 1.5;
  profile.offsetYmm = -1.0;
  profile.scaleX = 1.004;
  profile.scaleY = 0.996;
  profile.date = QDate(2027, 1, 2);
  ASSERT_TRUE(WriteCalibration(Ini(), profile));
  for (const auto& command : {&TPrintCommands::mnuPrintClick, &TPrintCommands::PrintOutlineTestPage1Click}) {
    report.Clear();
    (commands.get()->*command)();
    const auto pages = Pages(report);
    const auto corners = Corners(pages[0]);
    ASSERT_GE(corners.size(), 10u);
    EXPECT_NEAR(corners[9].first, 1.5 / 25.4 + 1.004 * (0.75 + 3.5), 0.002);
    EXPECT_NEAR(corners[9].second, -1.0 / 25.4 + 0.996 * (0.5 + 8.0), 0.002);
  }
  EXPECT_EQ(calibrationText, QStringLiteral("calibrated for Cards on 2027-01-02"));
}

TEST_F(CalibratedCommandsTest, CalibratePrinterPrintsTheSheetAndKeepsTheReadingsOutcome) {
  ui->onModal = [&](QDialog& d) {
    auto* calibrate = dynamic_cast<TCalibratePrinter*>(&d);
    if (!calibrate) return kModalCancel;
    seen << calibrate->ProfileLabel->text();
    calibrate->PrintSheetButton->click();
    calibrate->TopLeftX->setValue(1.5);
    calibrate->TopLeftY->setValue(-1.0);
    calibrate->BottomRightX->setValue(2.0);
    calibrate->BottomRightY->setValue(-1.5);
    calibrate->OkButtonClick();
    return calibrate->result();
  };
  commands->CalibratePrinter1Click();
  EXPECT_EQ(seen, QStringList{QStringLiteral("Not calibrated: printed with the fine-tuning nudges")});
  // The sheet: ten outlines, crosses and scales, uncorrected.
  const auto corners = Corners(Pages(report)[0]);
  ASSERT_EQ(corners.size(), 10u);
  EXPECT_EQ(corners[0], std::make_pair(0.75, 0.5));
  const auto kept = ReadCalibration(Ini(), QStringLiteral("Cards"));
  ASSERT_TRUE(kept);
  const auto expected = ComputeCalibration(layout, {1.5, -1.0, 2.0, -1.5});
  EXPECT_NEAR(kept->scaleX, expected->scaleX, 1e-9);
  EXPECT_NEAR(kept->offsetYmm, expected->offsetYmm, 1e-6);
  EXPECT_EQ(kept->date, QDate::currentDate());

  // Removing it, the printer goes back to the nudges.
  seen.clear();
  ui->onModal = [&](QDialog& d) {
    auto* calibrate = dynamic_cast<TCalibratePrinter*>(&d);
    if (!calibrate) return kModalCancel;
    seen << calibrate->ProfileLabel->text();
    calibrate->RemoveButton->click();
    seen << calibrate->ProfileLabel->text();
    return kModalCancel;
  };
  commands->CalibratePrinter1Click();
  ASSERT_EQ(seen.size(), 2);
  EXPECT_TRUE(seen[0].startsWith(QStringLiteral("Now calibrated for Cards on "))) << seen[0].toStdString();
  EXPECT_FALSE(ReadCalibration(Ini(), QStringLiteral("Cards")));
}

TEST_F(CommandsTest, CalibrationNeedsAPrinter) {
  commands->CalibratePrinter1Click();
  EXPECT_EQ(ui->informations,
            QStringList{QStringLiteral("A calibration is kept for a printer: choose one with Printer Setup first")});
}

// This command asks through the print dialog and skips the choice of positions. The two copies
// chosen there become two pages of ten rectangles, without the card's contents.
TEST_F(CommandsTest, OutlineTestPagePrintsTheSheetsOfThePrintDialog) {
  commands->PrintOutlineTestPage1Click();
  EXPECT_EQ(seen, QStringList({"print dialog", "Print Status Screen", "Print Status"}));
  const auto pages = Pages(report);
  ASSERT_EQ(pages.size(), 2u);
  for (const auto& page : pages) {
    ASSERT_EQ(page.size(), 10u);
    for (const ReportOp& op : page) EXPECT_EQ(op.kind, ReportOp::Rectangle);
  }
  EXPECT_TRUE(commands->OutlineTestPage());
}

TEST_F(CommandsTest, FineTuningSavesThePreferencesOnOk) {
  ui->onModal = [](QDialog& d) {
    auto& tune = dynamic_cast<TPrintFineTune&>(d);
    // Three clicks on this button raise the top margin nudge from 0 to 3.
    for (int i = 0; i < 3; ++i) tune.Spinners[0][1]->click();
    tune.OKButtonClick();
    return tune.result();
  };
  commands->PrinterFineTuning1Click();
  EXPECT_EQ(PrintNudges().TopMarginNudge, 3);
  EXPECT_EQ(saves, 1);
  ui->onModal = [](QDialog& d) {
    auto& tune = dynamic_cast<TPrintFineTune&>(d);
    // The defaults change the dialog's values, but the cancel that follows leaves the program's
    // nudge at 3 and saves nothing more.
    tune.DefaultButtonClick();
    return kModalCancel;
  };
  commands->PrinterFineTuning1Click();
  EXPECT_EQ(PrintNudges().TopMarginNudge, 3);
  EXPECT_EQ(saves, 1);
}

// The whole print command on the printer form, with a fake print system
// behind it whose one queue writes its jobs to a file.
class QueueCommandsTest : public CommandsTest {
 protected:
  void SetUp() override {
    CommandsTest::SetUp();
    jobFile = dir.filePath(QStringLiteral("queue-job.pdf"));
    auto fake = std::make_unique<testing_support::FakePrintSystem>(QStringLiteral("Cards"), jobFile);
    system = fake.get();
    commands->SetPrintTarget(nullptr);
    commands->ReportPrinter1().SetPrintSystem(std::move(fake));
    ASSERT_TRUE(commands->ReportPrinter1().SelectPrinter(QStringLiteral("Cards")));
  }
  QString jobFile;
  testing_support::FakePrintSystem* system = nullptr;
};

TEST_F(QueueCommandsTest, EachAnswerOfTheQueueEndsInItsOwnStatus) {
  struct Case {
    const char* what;
    TQueueState state;
    TJobResult result;
    QString status, extra;
    bool printed;
  } cases[] = {
      {"accepting", {true, true, false, {}, {}}, {}, "\nBusiness Card Print Completed!", "", true},
      {"paused",
       {true, true, true, {}, {}},
       {},
       "\nBusiness Card Print Completed!",
       "The printer is paused; the cards will print when it is resumed.",
       true},
      {"refusing",
       {true, false, false, "Printer not accepting jobs", {}},
       {},
       "\nNot printed",
       "The printer did not take the document.\nPrinter not accepting jobs",
       false},
      {"refusing the job",
       {true, true, false, {}, {}},
       {false, true, false, "Forbidden"},
       "\nNot printed",
       "The printer did not take the document.\nForbidden",
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    QFile::remove(jobFile);
    system->state = c.state;
    system->result = c.result;
    seen.clear();
    commands->mnuPrintClick();
    EXPECT_EQ(seen, QStringList({"select", "Print Status Screen", "Print Status"}));
    EXPECT_EQ(statusText, c.status);
    EXPECT_EQ(extraText, c.extra);
    EXPECT_EQ(QFile::exists(jobFile), c.printed);
    EXPECT_EQ(commands->ReportPrinter1().PrinterName(), QStringLiteral("Cards"));
  }
}

TEST_F(QueueCommandsTest, PrintingOverAnExistingFileAsksFirstAndTheNextRunGoesToThePrinter) {
  const QString pdf = dir.filePath(QStringLiteral("Orvanel.pdf"));
  {
    QFile old(pdf);
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("old sheets");
  }
  commands->ReportPrinter1().SetOutputFileName(pdf);
  // The position dialog names the file.
  QString label;
  ui->onModal = [&](QDialog& d) {
    if (auto* select = dynamic_cast<TSelectSpecificLabels*>(&d)) label = select->PrinterLabel->text();
    return Answer(d);
  };
  ui->yesNoAnswers = {false};
  commands->mnuPrintClick();
  EXPECT_EQ(label, QStringLiteral("PDF file: ") + pdf);
  EXPECT_EQ(ui->questions, QStringList({"Print to File: " + TPrintCommands::OverwriteQuestion(pdf)}));
  EXPECT_EQ(seen, QStringList({"select"}));  // no run
  QFile kept(pdf);
  ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
  EXPECT_EQ(kept.readAll(), QByteArray("old sheets"));
  kept.close();

  ui->yesNoAnswers = {true};
  seen.clear();
  commands->mnuPrintClick();
  EXPECT_EQ(seen, QStringList({"select", "Print Status Screen", "Print Status"}));
  ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
  EXPECT_TRUE(kept.readAll().startsWith("%PDF"));
  // The file served that run only.
  EXPECT_EQ(commands->ReportPrinter1().PrinterName(), QStringLiteral("Cards"));
  EXPECT_FALSE(QFile::exists(jobFile));
  seen.clear();
  commands->mnuPrintClick();
  EXPECT_TRUE(QFile::exists(jobFile));
  EXPECT_EQ(ui->questions.size(), 2);
}

TEST_F(QueueCommandsTest, ThePrinterChosenInSetupIsRememberedAndAnUnknownOneIsNot) {
  const QString ini = dir.filePath(QStringLiteral("ORV.INI"));
  // The user picks the queue in the dialog's list (Qt's dialog may have put its own first choice in the printer).
  ui->onModal = [this](QDialog& d) {
    system->SelectQueue(*dynamic_cast<QPrintDialog&>(d).printer(), QStringLiteral("Cards"));
    return QDialog::Accepted;
  };
  commands->PrinterSetup1Click();
  EXPECT_EQ(TIniFile(ini).ReadString(QStringLiteral("Printer"), QStringLiteral("Name"), QString()),
            QStringLiteral("Cards"));
  // Cancel writes nothing.
  TIniFile(ini).WriteString(QStringLiteral("Printer"), QStringLiteral("Name"), QStringLiteral("Before"));
  ui->onModal = [](QDialog&) { return QDialog::Rejected; };
  commands->PrinterSetup1Click();
  EXPECT_EQ(TIniFile(ini).ReadString(QStringLiteral("Printer"), QStringLiteral("Name"), QString()),
            QStringLiteral("Before"));

  // At start: a known name is chosen, an unknown one leaves the default.
  for (const char* name : {"Cards", "Gone"}) {
    SCOPED_TRACE(name);
    TIniFile(ini).WriteString(QStringLiteral("Printer"), QStringLiteral("Name"), QString::fromLatin1(name));
    TPrintContext context;
    context.panel = panel;
    context.layout = &layout;
    context.preferencesFile = ini;
    TPrintCommands fresh(context);
    fresh.ReportPrinter1().SetPrintSystem(
        std::make_unique<testing_support::FakePrintSystem>(QStringLiteral("Cards"), jobFile));
    const QString before = fresh.ReportPrinter1().PrinterName();
    fresh.RestoreRememberedPrinter();
    EXPECT_EQ(fresh.ReportPrinter1().PrinterName(), qstrcmp(name, "Cards") == 0 ? QStringLiteral("Cards") : before);
  }
}

TEST_F(QueueCommandsTest, APrinterChosenFromThePositionDialogIsRememberedEvenWhenItIsCancelled) {
  const QString ini = dir.filePath(QStringLiteral("ORV.INI"));
  commands->ReportPrinter1().SetOutputFileName(dir.filePath(QStringLiteral("elsewhere.pdf")));
  QString labelAfterSetup;
  ui->onModal = [&](QDialog& d) {
    if (auto* select = dynamic_cast<TSelectSpecificLabels*>(&d)) {
      select->PrinterSetupButton->click();
      labelAfterSetup = select->PrinterLabel->text();
      return kModalCancel;
    }
    system->SelectQueue(*dynamic_cast<QPrintDialog&>(d).printer(), QStringLiteral("Cards"));
    return static_cast<int>(QDialog::Accepted);
  };
  commands->mnuPrintClick();
  EXPECT_EQ(labelAfterSetup, QStringLiteral("Cards"));
  EXPECT_EQ(TIniFile(ini).ReadString(QStringLiteral("Printer"), QStringLiteral("Name"), QString()),
            QStringLiteral("Cards"));
  EXPECT_FALSE(QFile::exists(jobFile));  // cancelled: nothing printed
}

TEST_F(CommandsTest, TextWithNoRoomInItsObjectIsListedBeforePrinting) {
  auto* text = new TKvMultiLineLabel(&owner);
  text->Loaded();
  panel->PlaceNewObject(text, {20, 20, 120, 20});
  text->SetItems({QStringLiteral("Jane Q. Public, Senior Card Designer, Example Street 12, Springfield")});
  text->SetBounds(20, 20, 100, 2 * text->ScaledFont().Metrics().tmHeight);
  text->SetWordWrap(true);
  ASSERT_GT(text->HiddenTextLines(), 0);
  const QString listed =
      QStringLiteral("hidden: Text \u201CJane Q. Public, Senior Card D\u2026\u201D: %1 below the bottom edge")
          .arg(text->HiddenTextLines() == 1 ? QStringLiteral("1 line")
                                            : QStringLiteral("%1 lines").arg(text->HiddenTextLines()));
  struct Case {
    const char* what;
    int answer;
    QStringList seen;
    bool selected;
  };
  const Case cases[] = {
      {"cancel", kModalCancel, {listed}, false},
      {"go to", THiddenTextList::kGoTo, {listed}, true},
      {"print anyway", kModalOk, {listed, "select", "Print Status Screen", "Print Status"}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    panel->Handle().DeselectAll();
    seen.clear();
    report.Clear();
    hiddenAnswer = c.answer;
    commands->mnuPrintClick();
    EXPECT_EQ(seen.join(" | ").toStdString(), c.seen.join(" | ").toStdString());
    EXPECT_EQ(panel->Handle().SelectedCount() == 1 && panel->Handle().SelectedAt(0) == text, c.selected);
    EXPECT_EQ(report.Ops().empty(), c.answer != kModalOk);
  }
  // Room for every line: nothing to list, the run starts at the card positions.
  text->SetBounds(20, 20, 100, static_cast<int>(text->WrappedLines().size()) * text->ScaledFont().Metrics().tmHeight);
  seen.clear();
  commands->mnuPrintClick();
  EXPECT_EQ(seen.value(0), QStringLiteral("select"));
}

}  // namespace
