// SPDX-License-Identifier: GPL-3.0-or-later
// The print system's answers from CUPS, which Qt's own printer support uses
// on this platform: the queue's state and whether it accepts jobs; the job,
// handed over as a PDF file; and what became of it, followed by its number
// until the printer takes it on. Built only where libcups is.

#include "platform/report/PrintSystem.h"

#include <cups/cups.h>

#include <QByteArray>
#include <QElapsedTimer>
#include <chrono>
#include <thread>

namespace {

// How long a job is followed after it was handed over, and how often it is looked at.
constexpr int kFollowMs = 4000;
constexpr int kLookEveryMs = 200;

// Qt names an instance "queue/instance"; CUPS takes the two apart.
QByteArray QueuePart(const QString& queue) { return queue.section(QLatin1Char('/'), 0, 0).toLocal8Bit(); }
QByteArray InstancePart(const QString& queue) { return queue.section(QLatin1Char('/'), 1).toLocal8Bit(); }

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

  bool TakesPdfFiles() const override { return true; }

  void PrepareJob(const QString& queue) override {
    queue_ = queue;
    job_ = 0;
    refusal_.clear();
  }

  void SubmitPdf(const TPdfJob& job) override {
    int count = 0;
    cups_option_t* options = nullptr;
    for (const auto& [name, value] : JobOptions(job))
      count = cupsAddOption(name.constData(), value.constData(), count, &options);
    job_ = cupsPrintFile2(CUPS_HTTP_DEFAULT, QueuePart(job.queue).constData(), job.file.toLocal8Bit().constData(),
                          job.title.toUtf8().constData(), count, options);
    cupsFreeOptions(count, options);
    if (job_ == 0) refusal_ = QString::fromUtf8(cupsLastErrorString());
  }

  TJobResult LastJobResult(const std::function<void()>& waiting) override {
    TJobResult result;
    if (job_ == 0) {
      result.taken = false;
      result.reason = !refusal_.isEmpty() ? refusal_ : QStringLiteral("The print system did not take the job");
      return result;
    }
    QElapsedTimer followed;
    followed.start();
    // The printer's words come and go between its tries: the latest ones heard are kept.
    QString heard;
    for (;;) {
      const TJobState seen = AskJob(job_);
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
  // The job submitted last, 0 when the queue refused it (refusal_ says why) or none was.
  int job_ = 0;
  QString refusal_;
};

}  // namespace

std::unique_ptr<TPrintSystem> MakePrintSystem() { return std::make_unique<TCupsPrintSystem>(); }
