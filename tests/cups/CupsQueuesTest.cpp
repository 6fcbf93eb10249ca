// SPDX-License-Identifier: GPL-3.0-or-later
// The print system adapter and the printer form on real CUPS queues: one
// that prints, one that refuses jobs, one that is paused and one whose
// printer cannot be reached. Run by with-private-cupsd.sh, which starts a
// CUPS daemon of its own with these queues and points CUPS_SERVER at it.

#include "TestSupport.h"
#include "core/Kvbcpanel.h"
#include "platform/report/PrintSystem.h"
#include "platform/report/ReportPrinter.h"
#include "print/Printlbl.h"

#include <cups/cups.h>
#include <gtest/gtest.h>
#include <QComboBox>
#include <QCoreApplication>
#include <QDialog>
#include <QLabel>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinterInfo>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <algorithm>
#include <map>
#include <string>

namespace {

// What CUPS keeps of the newest job on a queue, each attribute as text.
std::map<std::string, std::string> NewestJobAttributes(const char* queue) {
  cups_job_t* jobs = nullptr;
  const int count = cupsGetJobs2(CUPS_HTTP_DEFAULT, &jobs, queue, 0, CUPS_WHICHJOBS_ALL);
  int newest = 0;
  for (int i = 0; i < count; ++i) newest = std::max(newest, jobs[i].id);
  if (count > 0) cupsFreeJobs(count, jobs);
  std::map<std::string, std::string> out;
  if (newest == 0) return out;
  ipp_t* request = ippNewRequest(IPP_OP_GET_JOB_ATTRIBUTES);
  char uri[HTTP_MAX_URI];
  httpAssembleURIf(HTTP_URI_CODING_ALL, uri, sizeof uri, "ipp", nullptr, "localhost", 0, "/jobs/%d", newest);
  ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "job-uri", nullptr, uri);
  // The owner's own: CUPS keeps a job's name from others.
  ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_NAME, "requesting-user-name", nullptr, cupsUser());
  ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes", nullptr, "all");
  ipp_t* response = cupsDoRequest(CUPS_HTTP_DEFAULT, request, "/");
  for (ipp_attribute_t* a = ippFirstAttribute(response); a; a = ippNextAttribute(response)) {
    char value[1024];
    if (const char* name = ippGetName(a)) {
      ippAttributeString(a, value, sizeof value);
      out[name] = value;
    }
  }
  ippDelete(response);
  return out;
}

class CupsQueuesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (qEnvironmentVariableIsEmpty("CUPS_SERVER")) GTEST_SKIP() << "no private CUPS daemon";
  }

  // One page with a rectangle on it, to the named queue.
  bool PrintTo(TReportPrinter& printer, const QString& queue) {
    if (!printer.SelectPrinter(queue)) {
      ADD_FAILURE() << "no queue " << queue.toStdString();
      return false;
    }
    printer.SetTitle(QStringLiteral("Cards for ") + queue);
    printer.OnPrint = [](TBaseReport& r) { r.Rectangle(1, 1, 2, 2); };
    return printer.Execute();
  }
};

TEST_F(CupsQueuesTest, TheQueuesStatesAreThePrintSystemsOwn) {
  const auto system = MakePrintSystem();
  struct Case {
    const char* queue;
    bool accepting, paused;
  };
  const Case cases[] = {
      {"Working", true, false}, {"Refusing", false, false}, {"Paused", true, true}, {"Unreachable", true, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.queue);
    const TQueueState state = system->QueueState(QString::fromLatin1(c.queue));
    EXPECT_TRUE(state.known);
    EXPECT_EQ(state.accepting, c.accepting);
    EXPECT_EQ(state.paused, c.paused);
  }
  EXPECT_EQ(system->QueueState(QStringLiteral("Refusing")).reason, QStringLiteral("Closed for the night"));
  const TQueueState gone = system->QueueState(QStringLiteral("NoSuchQueue"));
  EXPECT_FALSE(gone.accepting);
  EXPECT_FALSE(gone.reason.isEmpty());
}

TEST_F(CupsQueuesTest, WhatBecameOfTheJobIsWhatTheRunReports) {
  struct Case {
    const char* queue;
    bool printed, failed, held, unanswered;
    const char* reasonHas;
  };
  const Case cases[] = {
      {"Working", true, false, false, false, ""},
      {"Refusing", false, true, false, false, "Closed for the night"},
      {"Paused", true, false, true, false, ""},
      {"Unreachable", true, false, false, true, "may not exist"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.queue);
    TReportPrinter printer;
    // A stale error of an earlier question must not pass for the job's answer.
    printer.PrintSystem().QueueState(QStringLiteral("NoSuchQueue"));
    EXPECT_EQ(PrintTo(printer, QString::fromLatin1(c.queue)), c.printed);
    EXPECT_EQ(printer.DeviceFailed(), c.failed);
    EXPECT_EQ(printer.DeviceHeld(), c.held);
    EXPECT_EQ(printer.DeviceUnanswered(), c.unanswered);
    const QString reason = c.failed ? printer.DeviceFailureReason() : printer.DeviceUnansweredReason();
    EXPECT_TRUE(reason.contains(QLatin1String(c.reasonHas))) << reason.toStdString();
    EXPECT_EQ(printer.QueueName(), QString::fromLatin1(c.queue)) << "the target stays the queue chosen";
  }
}

TEST_F(CupsQueuesTest, TheQueueGetsAPdfWithTheCopiesAndSidesTheRunAsks) {
  TReportPrinter printer;
  printer.SetCopies(2);
  ASSERT_TRUE(PrintTo(printer, QStringLiteral("Working")));
  const auto job = NewestJobAttributes("Working");
  ASSERT_EQ(job.count("job-name"), 1U);
  EXPECT_EQ(job.at("job-name"), "Cards for Working");
  EXPECT_EQ(job.at("document-format-supplied"), "application/pdf");
  EXPECT_EQ(job.at("copies"), "2");
  EXPECT_EQ(job.at("sides"), "one-sided");
  EXPECT_EQ(job.at("job-state"), "completed");
  // One sheet, twice.
  EXPECT_EQ(job.at("job-impressions-completed"), "2");
}

TEST_F(CupsQueuesTest, AFileTheQueueRefusesIsAJobNotTaken) {
  QTemporaryDir dir;
  const QString pdf = dir.filePath(QStringLiteral("job.pdf"));
  {
    QPdfWriter writer(pdf);
    QPainter painter(&writer);
    painter.drawRect(100, 100, 400, 400);
  }
  const auto system = MakePrintSystem();
  ASSERT_TRUE(system->TakesPdfFiles());
  for (const char* queue : {"Refusing", "NoSuchQueue"}) {
    SCOPED_TRACE(queue);
    TPdfJob job;
    job.queue = QString::fromLatin1(queue);
    job.file = pdf;
    job.title = QStringLiteral("Refused cards");
    // Asked straight, without the look at the queue's state a run makes first.
    system->PrepareJob(job.queue);
    system->SubmitPdf(job);
    const TJobResult result = system->LastJobResult(nullptr);
    EXPECT_FALSE(result.taken);
    EXPECT_FALSE(result.reason.isEmpty());
  }
}

TEST_F(CupsQueuesTest, TheBatchProgramSaysWhatHappenedOnEachQueue) {
  const QString batch = qEnvironmentVariable("ORVANEL_BATCH");
  const QString card = qEnvironmentVariable("ORVANEL_CARD");
  if (batch.isEmpty() || card.isEmpty()) GTEST_SKIP() << "no batch program given";
  QTemporaryDir home, runtime;
  struct Case {
    const char* queue;
    int status;
    const char* stderrHas;
  };
  const Case cases[] = {
      {"Working", 0, ""},
      {"Refusing", 3, "The printer did not take the document. (Closed for the night)"},
      {"Paused", 0, "warning: The printer is paused"},
      {"Unreachable", 0, "warning: Sent to Unreachable; the printer has not answered yet (The printer may not exist"},
      {"NoSuchQueue", 3, "There is no printer named NoSuchQueue."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.queue);
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("ORVANEL_HOME"), home.path());
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime.path());
    p.setProcessEnvironment(env);
    p.start(batch, {QStringLiteral("print"), card, QStringLiteral("--printer"), QString::fromLatin1(c.queue)});
    ASSERT_TRUE(p.waitForFinished(60000));
    const QString err = QString::fromUtf8(p.readAllStandardError());
    EXPECT_EQ(p.exitCode(), c.status) << err.toStdString();
    EXPECT_TRUE(err.contains(QLatin1String(c.stderrHas))) << err.toStdString();
    if (c.status == 0 && *c.stderrHas == '\0') {
      EXPECT_TRUE(err.isEmpty()) << err.toStdString();
    }
  }
}

}  // namespace

TEST_F(CupsQueuesTest, PrinterSetupOpensOnThePrinterThatWillPrint) {
  testing_support::ScopedUI ui;
  QTemporaryDir dir;
  TReportPrinter printer;
  ASSERT_TRUE(printer.SelectPrinter(QStringLiteral("Working")));
  const QString pdf = dir.filePath(QStringLiteral("cards.pdf"));
  printer.SetOutputFileName(pdf);
  QString shown;
  ui->onModal = [&](QDialog& d) {
    // As the user sees it: shown, then Ok without a change.
    d.show();
    QCoreApplication::processEvents();
    if (auto* printers = d.findChild<QComboBox*>(QStringLiteral("printers"))) shown = printers->currentText();
    d.accept();
    return QDialog::Accepted;
  };
  ASSERT_TRUE(printer.PrinterSetupDialog());
  EXPECT_EQ(shown, QStringLiteral("Print to File (PDF)"));
  EXPECT_EQ(printer.OutputFileName().toStdString(), pdf.toStdString()) << "Ok without a change keeps the target";
  EXPECT_TRUE(printer.QueueName().isEmpty());
  // The print dialog (the outline test page's) opens on it too.
  shown.clear();
  ASSERT_TRUE(printer.PrintDialog());
  EXPECT_EQ(shown, QStringLiteral("Print to File (PDF)"));
  EXPECT_EQ(printer.OutputFileName().toStdString(), pdf.toStdString());
  // On a queue, the dialogs open on that queue.
  ASSERT_TRUE(printer.SelectPrinter(QStringLiteral("Working")));
  ASSERT_TRUE(printer.PrinterSetupDialog());
  EXPECT_EQ(shown, QStringLiteral("Working"));
  EXPECT_EQ(printer.QueueName(), QStringLiteral("Working"));
}

TEST_F(CupsQueuesTest, TheStatusWindowSaysWhatHappened) {
  testing_support::ScopedUI ui;
  struct Case {
    const char* queue;
    const char* status;
    const char* extraHas;
  };
  const Case cases[] = {
      {"Working", "\nBusiness Card Print Completed!", ""},
      {"Refusing", "\nNot printed", "The printer did not take the document.\nClosed for the night"},
      {"Paused", "\nBusiness Card Print Completed!", "The printer is paused"},
      {"Unreachable", "Sent to Unreachable; the printer has not answered yet (The printer may not exist", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.queue);
    TComponent owner;
    auto* panel = new TKvBusinessCardPanel(&owner);
    panel->SetBounds(0, 0, 336, 192);
    TReportPrinter printer;
    ASSERT_TRUE(printer.SelectPrinter(QString::fromLatin1(c.queue)));
    TLabelPrinter status(*panel);
    status.Run().PrintFlag = true;
    status.Run().PageCount = 1;
    status.SetLabelReportPrinter(&printer);
    status.Run().Bind(printer);
    status.show();
    status.FormActivate();
    QCoreApplication::processEvents();
    EXPECT_TRUE(status.RStatusLabel->text().startsWith(QLatin1String(c.status)))
        << status.RStatusLabel->text().toStdString();
    EXPECT_TRUE(status.Extralabel->text().contains(QLatin1String(c.extraHas)))
        << status.Extralabel->text().toStdString();
    EXPECT_EQ(printer.QueueName(), QString::fromLatin1(c.queue));
    if (const QByteArray shots = qgetenv("ORVANEL_SHOTS"); !shots.isEmpty())
      status.grab().save(QString::fromLocal8Bit(shots) + QStringLiteral("/status-%1.png").arg(QLatin1String(c.queue)));
    status.CancelButton->click();
  }
}
