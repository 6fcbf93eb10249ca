// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the report kit's printer form asks of the print system behind Qt's
// printer object: which queue a job goes to, whether that queue takes jobs
// and prints them, and what became of the job it was just handed.
//
// Qt hands a finished job to the print system without passing on its answer
// (QPainter::end() succeeds even when the queue refused the job), so the
// printer form asks here before and after. The base class knows only what
// Qt knows: every queue takes every job. With CUPS the answers are the
// print system's own (MakePrintSystem picks it); tests install a fake.

#include <QString>
#include <functional>
#include <memory>

class QPrinter;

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

class TPrintSystem {
 public:
  virtual ~TPrintSystem();

  // Points the printer object at a queue; false, changing nothing, when
  // there is no queue of that name.
  virtual bool SelectQueue(QPrinter& printer, const QString& queue);
  // The queue the printer object sends its jobs to; empty when it writes a
  // file of its own (or has nowhere to print).
  virtual QString QueueOf(const QPrinter& printer) const;
  // What the print system says of a queue before a job goes to it.
  virtual TQueueState QueueState(const QString& queue);
  // Notes the jobs a queue holds now, right before a job is handed to it,
  // so that the job's own result can be told from older ones afterwards.
  virtual void PrepareJob(const QString& queue);
  // What became of the job handed to the queue named in PrepareJob, asked
  // right after the printer object finished it. A job that was taken is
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
