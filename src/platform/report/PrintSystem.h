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
#include <memory>

class QPrinter;

struct TQueueState {
  bool known = false;     // the print system answered at all
  bool accepting = true;  // the queue takes new jobs
  bool paused = false;    // the queue takes jobs but does not print them now
  QString reason;         // the print system's words when the queue refuses
};

struct TJobResult {
  bool taken = true;  // the queue took the job
  QString reason;     // the print system's words when it did not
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
  // What became of the job last handed to a queue, asked right after the
  // printer object finished it.
  virtual TJobResult LastJobResult();
};

// The print system of this build: CUPS where the program was built with it,
// else the base class.
std::unique_ptr<TPrintSystem> MakePrintSystem();
