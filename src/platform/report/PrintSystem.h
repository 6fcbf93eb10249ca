// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the report kit's printer form asks of the print system: which queue
// a job goes to, whether that queue takes jobs and prints them, how it prints
// both sides, and what became of the job it was just handed.
//
// A print system that takes PDF files (CUPS does) is handed the same
// assembled PDF a print to a file makes, so that printer and file share one
// path, and it knows its job by the number it was given. The base class
// leaves printing to Qt's printer object, which hands a finished job over
// without passing on the answer (QPainter::end() succeeds even when the
// queue refused the job) and knows only what Qt knows: every queue takes
// every job. MakePrintSystem picks the print system of the build; tests
// install a fake.

#include <QByteArray>
#include <QList>
#include <QPrinter>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

struct TQueueState {
  bool known = false;     // the print system answered at all
  bool accepting = true;  // the queue takes new jobs
  bool paused = false;    // the queue takes jobs but does not print them now
  QString reason;         // the print system's words when the queue refuses
  QString message;        // the print system's latest words about the queue, whatever its state
};

struct TJobResult {
  bool taken = true;     // the queue took the job
  bool answered = true;  // the printer took the job on while it was followed
  bool held = false;     // the queue holds the job (it is paused)
  QString reason;        // the print system's words when the job was not taken or not answered
};

// A PDF file handed to a queue as one job, and what the job asks of the printer.
struct TPdfJob {
  QString queue;  // as Qt names it: "queue" or "queue/instance"
  QString file;
  QString title;
  int copies = 1;       // copies the printer makes of the whole document
  bool collate = true;  // copy after copy, rather than each page so often
  QString sides;        // "one-sided", "two-sided-long-edge" or "two-sided-short-edge"
  QString media;        // the paper, as the queue names it
  bool landscape = false;
  // The printer's own properties chosen in its dialog: name, value, name, value ...
  QStringList printerOptions;
};

// The options a job is submitted with, as name and value: what Qt's printer
// object passes for the same settings, then the printer's own properties.
std::vector<std::pair<QByteArray, QByteArray>> JobOptions(const TPdfJob& job);

class TPrintSystem {
 public:
  virtual ~TPrintSystem();

  // Points the printer object at a queue; false, changing nothing, when
  // there is no queue of that name.
  virtual bool SelectQueue(QPrinter& printer, const QString& queue);
  // The queue the printer object sends its jobs to; empty when it writes a
  // file of its own (or has nowhere to print).
  virtual QString QueueOf(const QPrinter& printer) const;
  // The two-sided modes a queue offers.
  virtual QList<QPrinter::DuplexMode> DuplexModes(const QString& queue) const;
  // What the print system says of a queue before a job goes to it.
  virtual TQueueState QueueState(const QString& queue);
  // Jobs go to a queue as PDF files through SubmitPdf; when not, the
  // printer object plays the pages to the queue itself.
  virtual bool TakesPdfFiles() const;
  // Readies the print system for a job to the queue, right before it is
  // handed over (by SubmitPdf, or by the printer object), so that the job's
  // own result can be told from older ones afterwards.
  virtual void PrepareJob(const QString& queue);
  // Hands a PDF file to its queue as a job; whether the queue took it is
  // LastJobResult's to say. The file may go as soon as this returns.
  virtual void SubmitPdf(const TPdfJob& job);
  // What became of the job handed to the queue named in PrepareJob, asked
  // right after it was handed over. A job that was taken is
  // followed for a few seconds, until its printer takes it on or the queue
  // holds it; waiting runs between two looks, so that a window keeps painting.
  virtual TJobResult LastJobResult(const std::function<void()>& waiting);
};

// What the user is told of a job handed to a queue whose printer had not
// taken it on yet: "Sent to <printer>; the printer has not answered yet",
// with the print system's words in brackets when it gave any.
QString SentNotAnsweredMessage(const QString& printer, const QString& reason);

// The print system of this build: CUPS where the program was built with it,
// else the base class.
std::unique_ptr<TPrintSystem> MakePrintSystem();
