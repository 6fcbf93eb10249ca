// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A print system for tests: one queue whose jobs land in a PDF file the test
// can read, so that "what reached the printer" is a file that exists or not,
// and whose state and answer to the last job the test sets. No real queue
// is ever touched.

#include "platform/report/PrintSystem.h"

#include <QFile>
#include <QPrinter>
#include <QStringList>

namespace testing_support {

class FakePrintSystem : public TPrintSystem {
 public:
  // queue: the queue's name; jobFile: where the jobs it takes are written.
  FakePrintSystem(QString queue, QString jobFile) : queue_(std::move(queue)), jobFile_(std::move(jobFile)) {}

  // What the queue says; set by the test.
  TQueueState state{true, true, false, QString(), QString()};
  TJobResult result;
  // The queues asked about, in order, and those a job was prepared for.
  QStringList asked;
  QStringList prepared;

  bool SelectQueue(QPrinter& printer, const QString& queue) override {
    if (queue != queue_) return false;
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(jobFile_);
    return true;
  }
  QString QueueOf(const QPrinter& printer) const override {
    return printer.outputFormat() == QPrinter::PdfFormat && printer.outputFileName() == jobFile_ ? queue_ : QString();
  }
  TQueueState QueueState(const QString& queue) override {
    asked << queue;
    return state;
  }
  void PrepareJob(const QString& queue) override { prepared << queue; }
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
