// SPDX-License-Identifier: GPL-3.0-or-later
// The print status window: its captions and status lines for every outcome,
// Cancel with confirmation while printing, Stop while previewing, and the
// completed preview closing the window by itself.

#include "PrintFixture.h"
#include "platform/report/ReportPrinter.h"
#include "platform/report/ReportStream.h"
#include "print/Printlbl.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>

namespace {

// Gives a test a status window over a card with one shape and a run of three pages. Prepare has to
// come before FormActivate, since it chooses print or preview and binds the run to the matching
// report.
class StatusWindowTest : public PrintFixture {
 protected:
  void SetUp() override {
    PrintFixture::SetUp();
    AddShape(10, 10, 100, 50);
    status = std::make_unique<TLabelPrinter>(*panel);
    // Three pages leave room to stop on page 2 and still tell that from a complete run, which ends
    // on page 3.
    status->Run().PageCount = 3;
  }

  // Sets the window up for a print into the recording report, or a preview into the stream.
  void Prepare(bool print) {
    TLabelRun& run = status->Run();
    run.PrintFlag = print;
    if (print) {
      status->SetLabelReportPrinter(&report);
    } else {
      status->LabelReportFiler().SetStream(&stream);
    }
    // Binding comes last, so that ActiveReport is asked after the flag and the target are in
    // place.
    run.Bind(*status->ActiveReport());
  }

  std::unique_ptr<TLabelPrinter> status;
  TRecordingReport report;
  TReportStream stream;
};

TEST_F(StatusWindowTest, ACompletedPrintSaysSoAndWaitsForOk) {
  Prepare(true);
  QString buttonDuringRun;
  // FormActivate comes back when the run is over, so a caption that holds during the run has to be
  // caught from the ProcessMessages hook.
  status->Run().ProcessMessages = [&] { buttonDuringRun = status->CancelButton->text(); };
  status->FormActivate();
  EXPECT_EQ(status->windowTitle(), QStringLiteral("Print Status"));
  EXPECT_EQ(buttonDuringRun, QStringLiteral("Cancel"));
  EXPECT_EQ(status->RStatusLabel->text(), QStringLiteral("\nBusiness Card Print Completed!"));
  EXPECT_EQ(status->Extralabel->text(), QString());
  EXPECT_EQ(status->CancelButton->text(), QStringLiteral("OK"));
  // Handling the pending events gives a queued close its chance; a result still at 0 then shows
  // that the window waits for the click.
  QCoreApplication::processEvents();
  EXPECT_EQ(status->result(), 0);  // still open
  status->CancelButton->click();
  EXPECT_EQ(status->result(), 1);
  EXPECT_EQ(report.documentsEnded, 1);
}

TEST_F(StatusWindowTest, ShowsThePageAndTheCardWhileItRuns) {
  Prepare(true);
  QStringList seen;
  // Joining both labels compares page and card as of the same moment. The first and last entries
  // are checked, which leaves the number of hook calls between them free.
  status->Run().ProcessMessages = [&] { seen << status->RStatusLabel->text() + "|" + status->Extralabel->text(); };
  status->FormActivate();
  ASSERT_FALSE(seen.isEmpty());
  EXPECT_EQ(seen.first(), QStringLiteral("Printing Page 1\n\n|Card 1"));
  EXPECT_EQ(seen.last(), QStringLiteral("Printing Page 3\n\n|Card 10"));
}

TEST_F(StatusWindowTest, ACompletedPreviewClosesItself) {
  Prepare(false);
  QString buttonDuringRun;
  status->Run().ProcessMessages = [&] { buttonDuringRun = status->CancelButton->text(); };
  status->FormActivate();
  EXPECT_EQ(status->windowTitle(), QStringLiteral("Preview Status"));
  EXPECT_EQ(buttonDuringRun, QStringLiteral("Stop"));
  EXPECT_EQ(status->RStatusLabel->text(), QStringLiteral("Preparing Preview Page 3\n\n"));
  EXPECT_EQ(stream.PageCount(), 3);
  QCoreApplication::processEvents();
  EXPECT_EQ(status->result(), 1);
  EXPECT_FALSE(status->Aborted());
}

TEST_F(StatusWindowTest, StopDuringAPreviewKeepsThePagesMadeAndWaits) {
  Prepare(false);
  status->Run().ProcessMessages = [&] {
    // Waiting for page 2 lets page 1 finish first. The page being made when the stop comes is kept
    // too, so the stream ends with 2 of the 3 pages.
    if (status->ActiveReport()->CurrentPage() == 2) status->CancelButton->click();
  };
  status->FormActivate();
  EXPECT_EQ(status->RStatusLabel->text(), QStringLiteral("\nPreview Stopped at page 2!"));
  EXPECT_EQ(status->CancelButton->text(), QStringLiteral("OK"));
  EXPECT_FALSE(status->Aborted());
  EXPECT_EQ(stream.PageCount(), 2);
  QCoreApplication::processEvents();
  EXPECT_EQ(status->result(), 0);
  status->CancelButton->click();
  EXPECT_EQ(status->result(), 1);
}

TEST_F(StatusWindowTest, CancelWhilePrintingAsksFirst) {
  Prepare(true);
  // The first click is answered No and the run goes on; the second is answered Yes and aborts it.
  ui->yesNoAnswers = {false, true};
  int clicks = 0;
  status->Run().ProcessMessages = [&] {
    // The hook runs many times, so the clicks are capped at two to match the two answers. The
    // count goes up before the click, so a hook entered again from inside it cannot exceed the
    // cap.
    if (clicks < 2) {
      ++clicks;
      status->CancelButton->click();
    }
  };
  status->FormActivate();
  EXPECT_EQ(ui->questions, QStringList({"Print Status: Cancel Business Card Printing?",
                                        "Print Status: Cancel Business Card Printing?"}));
  EXPECT_TRUE(status->Aborted());
  EXPECT_EQ(report.documentsAborted, 1);
  EXPECT_EQ(status->RStatusLabel->text(), QStringLiteral("\nBusiness Card Print Canceled!"));
  EXPECT_EQ(status->Extralabel->text(), QString());
}

TEST_F(StatusWindowTest, EscapeWhilePreviewingStopsLikeTheButton) {
  Prepare(false);
  // QDialog turns the Escape key into reject(), so calling it directly stands for the key.
  status->Run().ProcessMessages = [&] { status->reject(); };
  status->FormActivate();
  EXPECT_TRUE(status->Run().StopFlag);
  EXPECT_EQ(status->result(), 0);  // the window stayed for the OK
  EXPECT_EQ(status->RStatusLabel->text(), QStringLiteral("\nPreview Stopped at page 1!"));
}

TEST_F(StatusWindowTest, APrinterThatFailsIsReportedAsSuch) {
  Prepare(true);
  report.failBegin = true;
  status->FormActivate();
  EXPECT_TRUE(status->Aborted());
  EXPECT_EQ(status->RStatusLabel->text(), QStringLiteral("\nNot printed")) << "nobody cancelled";
  EXPECT_EQ(status->Extralabel->text(), QStringLiteral("The printer did not take the document."));
  EXPECT_EQ(status->CancelButton->text(), QStringLiteral("OK"));
}

TEST_F(StatusWindowTest, WhatThePrinterSaidIsWhatTheWindowSays) {
  struct Case {
    const char* what;
    bool failEnd, hold, unanswered;
    QString status, extra, tip;
  } cases[] = {
      {"taken", false, false, false, "\nBusiness Card Print Completed!", "", ""},
      {"paused", false, true, false, "\nBusiness Card Print Completed!",
       "The printer is paused; the cards will print when it is resumed.", ""},
      {"refused", true, false, false, "\nNot printed",
       "The printer did not take the document.\nThe queue does not accept jobs", "The queue does not accept jobs"},
      {"not answered", false, false, true,
       "Sent to the printer; the printer has not answered yet (The printer may not exist or is unavailable)", "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    status = std::make_unique<TLabelPrinter>(*panel);
    report.failEnd = c.failEnd;
    report.failReason = QStringLiteral("The queue does not accept jobs");
    report.holdDocument = c.hold;
    report.leaveUnanswered = c.unanswered;
    report.unansweredReason = QStringLiteral("The printer may not exist or is unavailable");
    Prepare(true);
    status->FormActivate();
    EXPECT_EQ(status->RStatusLabel->text(), c.status);
    EXPECT_EQ(status->Extralabel->text(), c.extra);
    EXPECT_EQ(status->Extralabel->toolTip(), c.tip);
    EXPECT_EQ(status->Aborted(), c.failEnd);
    EXPECT_EQ(status->CancelButton->text(), QStringLiteral("OK"));
  }
}

TEST_F(StatusWindowTest, ALongReasonMakesTheWindowTallerInsteadOfRunningOutOfIt) {
  report.failEnd = true;
  report.failReason = QStringLiteral(
      "Unable to connect to the print system: the server at localhost on port 631 did not answer, so no job could "
      "be handed over; check that the print service runs and that this program may reach it");
  Prepare(true);
  status->show();
  status->FormActivate();
  QCoreApplication::processEvents();
  EXPECT_GE(status->width(), 300);
  EXPECT_GE(status->height(), 150);
  const QLabel* extra = status->Extralabel;
  EXPECT_TRUE(extra->text().contains(report.failReason));
  // The whole reason fits in its label, and the label and the button in the window.
  EXPECT_GE(extra->height(), extra->heightForWidth(extra->width()));
  EXPECT_TRUE(status->rect().contains(extra->geometry()));
  EXPECT_TRUE(status->rect().contains(status->CancelButton->geometry()));
  EXPECT_GE(status->CancelButton->geometry().top(), extra->geometry().bottom());
  status->CancelButton->click();
}

TEST_F(StatusWindowTest, WhileTheJobIsSentTheWindowSaysSoAndCancelIsOff) {
  report.sendPages = true;
  Prepare(true);
  QStringList seen;
  int clicks = 0;
  status->Run().ProcessMessages = [&] {
    if (!status->CancelButton->isEnabled()) {
      seen << status->RStatusLabel->text() + "|" + status->Extralabel->text();
      // A click now is swallowed by nothing: the button is off and the run goes on.
      ++clicks;
      status->reject();
    }
  };
  status->FormActivate();
  EXPECT_EQ(seen, QStringList({QStringLiteral("Sending the cards to the printer\u2026|Page 1 of 3"),
                               QStringLiteral("Sending the cards to the printer\u2026|Page 2 of 3"),
                               QStringLiteral("Sending the cards to the printer\u2026|Page 3 of 3")}));
  EXPECT_EQ(clicks, 3);
  EXPECT_TRUE(ui->questions.isEmpty());
  EXPECT_FALSE(status->Aborted());
  EXPECT_TRUE(status->CancelButton->isEnabled());
  EXPECT_EQ(status->RStatusLabel->text(), QStringLiteral("\nBusiness Card Print Completed!"));
}

TEST_F(StatusWindowTest, APdfFileThatCannotBeWrittenSaysWhy) {
  TReportPrinter pdf;
  const QString file = QStringLiteral("/nonexistent-folder-of-orvanel/cards.pdf");
  pdf.SetOutputFileName(file);
  status->Run().PrintFlag = true;
  status->SetLabelReportPrinter(&pdf);
  status->Run().Bind(pdf);
  status->FormActivate();
  const QStringList lines = status->Extralabel->text().split(QLatin1Char('\n'));
  ASSERT_EQ(lines.size(), 3);
  EXPECT_EQ(lines[0], QStringLiteral("The printer did not take the document."));
  EXPECT_EQ(lines[1], QStringLiteral("Cannot write ") + file);
  EXPECT_FALSE(lines[2].isEmpty());
  EXPECT_FALSE(QFileInfo::exists(file));
}

TEST_F(StatusWindowTest, AnAbortedPreviewDoesNotCloseItself) {
  Prepare(false);
  // Aborting the report directly bypasses the button and its question.
  status->Run().ProcessMessages = [&] { status->ActiveReport()->Abort(); };
  status->FormActivate();
  EXPECT_EQ(status->RStatusLabel->text(), QStringLiteral("\nBusiness Card Preview Canceled!"));
  QCoreApplication::processEvents();
  EXPECT_EQ(status->result(), 0);
}

}  // namespace

namespace {

TEST_F(StatusWindowTest, ShowingTheWindowStartsTheRun) {
  Prepare(false);
  status->show();
  // At most 20 passes, so a run that never starts fails the check below instead of hanging the
  // test.
  for (int i = 0; i < 20 && !status->Finished(); ++i) QCoreApplication::processEvents();
  EXPECT_TRUE(status->Finished());
  // One more pass lets the close that follows a finished preview take effect.
  QCoreApplication::processEvents();
  EXPECT_FALSE(status->isVisible());  // a completed preview closes the window
  EXPECT_EQ(stream.PageCount(), 3);
}

}  // namespace
