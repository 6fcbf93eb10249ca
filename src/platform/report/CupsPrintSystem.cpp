// SPDX-License-Identifier: GPL-3.0-or-later
// The print system's answers from CUPS, which Qt's own printer support uses
// on this platform: the queue's state and whether it accepts jobs, and the
// answer CUPS gave to the job Qt handed it last. Built only where libcups is.

#include "platform/report/PrintSystem.h"

#include <cups/cups.h>

#include <QByteArray>

namespace {

class TCupsPrintSystem : public TPrintSystem {
 public:
  TQueueState QueueState(const QString& queue) override {
    TQueueState state;
    // Qt names an instance "queue/instance"; CUPS takes the two apart.
    const QByteArray name = queue.section(QLatin1Char('/'), 0, 0).toLocal8Bit();
    const QByteArray instance = queue.section(QLatin1Char('/'), 1).toLocal8Bit();
    cups_dest_t* dest =
        cupsGetNamedDest(CUPS_HTTP_DEFAULT, name.constData(), instance.isEmpty() ? nullptr : instance.constData());
    if (!dest) {
      // No such queue, or no print service to ask: a job would go nowhere.
      state.known = true;
      state.accepting = false;
      state.reason = QString::fromUtf8(cupsLastErrorString());
      return state;
    }
    state.known = true;
    const char* accepting = cupsGetOption("printer-is-accepting-jobs", dest->num_options, dest->options);
    const char* printerState = cupsGetOption("printer-state", dest->num_options, dest->options);
    const char* message = cupsGetOption("printer-state-message", dest->num_options, dest->options);
    if (accepting && qstrcmp(accepting, "false") == 0) {
      state.accepting = false;
      state.reason =
          message && *message ? QString::fromUtf8(message) : QStringLiteral("The queue does not accept jobs");
    }
    // IPP printer-state 5 is "stopped": jobs wait in the queue.
    state.paused = printerState && qstrcmp(printerState, "5") == 0;
    cupsFreeDests(1, dest);
    return state;
  }

  TJobResult LastJobResult() override {
    // Qt's printer support submits the job with cupsPrintFile on this thread
    // and ignores the answer; CUPS keeps it as the thread's last error.
    TJobResult result;
    if (cupsLastError() > IPP_STATUS_OK_EVENTS_COMPLETE) {
      result.taken = false;
      result.reason = QString::fromUtf8(cupsLastErrorString());
    }
    return result;
  }
};

}  // namespace

std::unique_ptr<TPrintSystem> MakePrintSystem() { return std::make_unique<TCupsPrintSystem>(); }
