// SPDX-License-Identifier: GPL-3.0-or-later
// The print system's answers from CUPS, which Qt's own printer support uses
// on this platform: the queue's state and whether it accepts jobs, and what
// became of the job Qt handed it last, followed until the printer takes it on.
// Built only where libcups is.

#include "platform/report/PrintSystem.h"

#include <cups/cups.h>

#include <QByteArray>
#include <QElapsedTimer>
#include <algorithm>
#include <chrono>
#include <thread>

namespace {

// How long a job is followed after it was handed over, and how often it is looked at.
constexpr int kFollowMs = 4000;
constexpr int kLookEveryMs = 200;

// Qt names an instance "queue/instance"; CUPS takes the two apart.
QByteArray QueuePart(const QString& queue) { return queue.section(QLatin1Char('/'), 0, 0).toLocal8Bit(); }
QByteArray InstancePart(const QString& queue) { return queue.section(QLatin1Char('/'), 1).toLocal8Bit(); }

// The highest job number of this user on a queue, finished jobs included; 0 when it has none.
int NewestJob(const QByteArray& queue) {
  cups_job_t* jobs = nullptr;
  const int count = cupsGetJobs2(CUPS_HTTP_DEFAULT, &jobs, queue.constData(), 1, CUPS_WHICHJOBS_ALL);
  int newest = 0;
  for (int i = 0; i < count; ++i) newest = std::max(newest, jobs[i].id);
  if (count > 0) cupsFreeJobs(count, jobs);
  return newest;
}

struct TJobState {
  int state = 0;    // IPP job-state; 0 when CUPS did not answer
  QString message;  // what the printer said while it had the job
};

TJobState AskJob(int job) {
  TJobState out;
  ipp_t* request = ippNewRequest(IPP_OP_GET_JOB_ATTRIBUTES);
  char uri[HTTP_MAX_URI];
  httpAssembleURIf(HTTP_URI_CODING_ALL, uri, sizeof uri, "ipp", nullptr, "localhost", 0, "/jobs/%d", job);
  ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "job-uri", nullptr, uri);
  ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_NAME, "requesting-user-name", nullptr, cupsUser());
  static const char* const kWanted[] = {"job-state", "job-printer-state-message"};
  ippAddStrings(request, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes", 2, nullptr, kWanted);
  ipp_t* response = cupsDoRequest(CUPS_HTTP_DEFAULT, request, "/");
  if (!response) return out;
  if (ipp_attribute_t* a = ippFindAttribute(response, "job-state", IPP_TAG_ENUM)) out.state = ippGetInteger(a, 0);
  if (ipp_attribute_t* a = ippFindAttribute(response, "job-printer-state-message", IPP_TAG_TEXT))
    out.message = QString::fromUtf8(ippGetString(a, 0, nullptr));
  ippDelete(response);
  return out;
}

// What the printer of a queue said last (its printer-state-message), which
// the destination list CUPS hands out does not carry.
QString PrinterMessage(const QByteArray& queue) {
  ipp_t* request = ippNewRequest(IPP_OP_GET_PRINTER_ATTRIBUTES);
  char uri[HTTP_MAX_URI];
  httpAssembleURIf(HTTP_URI_CODING_ALL, uri, sizeof uri, "ipp", nullptr, "localhost", 0, "/printers/%s",
                   queue.constData());
  ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr, uri);
  ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes", nullptr, "printer-state-message");
  ipp_t* response = cupsDoRequest(CUPS_HTTP_DEFAULT, request, "/");
  if (!response) return {};
  QString message;
  if (ipp_attribute_t* a = ippFindAttribute(response, "printer-state-message", IPP_TAG_TEXT))
    message = QString::fromUtf8(ippGetString(a, 0, nullptr));
  ippDelete(response);
  return message;
}

class TCupsPrintSystem : public TPrintSystem {
 public:
  TQueueState QueueState(const QString& queue) override {
    TQueueState state;
    const QByteArray name = QueuePart(queue), instance = InstancePart(queue);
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
    state.message = PrinterMessage(name);
    if (accepting && qstrcmp(accepting, "false") == 0) {
      state.accepting = false;
      state.reason = !state.message.isEmpty() ? state.message : QStringLiteral("The queue does not accept jobs");
    }
    // IPP printer-state 5 is "stopped": jobs wait in the queue.
    state.paused = printerState && qstrcmp(printerState, "5") == 0;
    cupsFreeDests(1, dest);
    return state;
  }

  void PrepareJob(const QString& queue) override {
    queue_ = queue;
    newestBefore_ = NewestJob(QueuePart(queue));
  }

  TJobResult LastJobResult(const std::function<void()>& waiting) override {
    TJobResult result;
    // Qt's printer support submits the job with cupsPrintFile on this thread
    // and ignores the answer; CUPS keeps it as the thread's last error until
    // the next request, so it is read before anything else is asked.
    const bool refused = cupsLastError() > IPP_STATUS_OK_EVENTS_COMPLETE;
    const QString refusal = QString::fromUtf8(cupsLastErrorString());
    // The job's own result: a job newer than any the queue had before.
    const int job = NewestJob(QueuePart(queue_));
    if (job <= newestBefore_) {
      result.taken = false;
      result.reason = refused ? refusal : QStringLiteral("The print system did not take the job");
      return result;
    }
    QElapsedTimer followed;
    followed.start();
    // The printer's words come and go between its tries: the latest ones heard are kept.
    QString heard;
    for (;;) {
      const TJobState seen = AskJob(job);
      switch (seen.state) {
        case IPP_JSTATE_COMPLETED: return result;
        case IPP_JSTATE_CANCELED:
        case IPP_JSTATE_ABORTED:
          result.taken = false;
          result.reason = !seen.message.isEmpty() ? seen.message : QStringLiteral("The print system stopped the job");
          return result;
        case IPP_JSTATE_HELD: result.held = true; return result;
        default: break;
      }
      const TQueueState queue = QueueState(queue_);
      if (!seen.message.isEmpty())
        heard = seen.message;
      else if (!queue.message.isEmpty())
        heard = queue.message;
      if (seen.state == IPP_JSTATE_PENDING && queue.paused) {
        result.held = true;
        return result;
      }
      if (followed.elapsed() >= kFollowMs) {
        result.answered = false;
        result.reason = heard;
        return result;
      }
      if (waiting) waiting();
      std::this_thread::sleep_for(std::chrono::milliseconds(kLookEveryMs));
    }
  }

 private:
  QString queue_;
  int newestBefore_ = 0;
};

}  // namespace

std::unique_ptr<TPrintSystem> MakePrintSystem() { return std::make_unique<TCupsPrintSystem>(); }
