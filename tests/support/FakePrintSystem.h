// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A print system for tests: one queue whose jobs land in a PDF file the test
// can read, so that "what reached the printer" is a file that exists or not,
// and whose state and answer to the last job the test sets. Jobs come as PDF
// files, as to CUPS, each kept with its options; or, with takesFiles unset,
// as pages the printer object plays. No real queue is ever touched.

#include "platform/report/PrintSystem.h"

#include <QFile>
#include <QPrinter>
#include <QStringList>
#include <vector>

namespace testing_support {

class FakePrintSystem : public TPrintSystem {
 public:
  // queue: the queue's name; jobFile: where the jobs it takes are written.
  FakePrintSystem(QString queue, QString jobFile) : queue_(std::move(queue)), jobFile_(std::move(jobFile)) {}

  // What the queue says; set by the test.
  TQueueState state{true, true, false, QString(), QString()};
  TJobResult result;
  bool takesFiles = true;
  QList<QPrinter::DuplexMode> duplexModes{QPrinter::DuplexLongSide, QPrinter::DuplexShortSide};
  // The queues asked about, in order, and those a job was prepared for.
  QStringList asked;
  QStringList prepared;
  // The PDF jobs submitted, and whether each one's file was there to read when it was.
  std::vector<TPdfJob> submitted;
  std::vector<bool> submittedFileWasThere;

  bool SelectQueue(QPrinter& printer, const QString& queue) override {
    if (queue != queue_) return false;
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(jobFile_);
    return true;
  }
  QString QueueOf(const QPrinter& printer) const override {
    return printer.outputFormat() == QPrinter::PdfFormat && printer.outputFileName() == jobFile_ ? queue_ : QString();
  }
  QList<QPrinter::DuplexMode> DuplexModes(const QString& queue) const override {
    return queue == queue_ ? duplexModes : QList<QPrinter::DuplexMode>();
  }
  TQueueState QueueState(const QString& queue) override {
    asked << queue;
    return state;
  }
  bool TakesPdfFiles() const override { return takesFiles; }
  void PrepareJob(const QString& queue) override { prepared << queue; }
  void SubmitPdf(const TPdfJob& job) override {
    submitted.push_back(job);
    submittedFileWasThere.push_back(QFile::exists(job.file));
    QFile::remove(jobFile_);
    if (job.queue == queue_) QFile::copy(job.file, jobFile_);
  }
  TJobResult LastJobResult(const std::function<void()>& waiting) override {
    if (waiting) waiting();
    // A job the queue refused is not printed.
    if (!result.taken) QFile::remove(jobFile_);
    return result;
  }

 private:
  QString queue_;
  QString jobFile_;
};

}  // namespace testing_support
