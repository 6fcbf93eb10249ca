// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/graphics/RecordingReport.h"

bool TRecordingReport::BeginDocument() {
  if (failBegin) return false;
  ++documentsBegun;
  copiesAtBegin = Copies();
  return true;
}

bool TRecordingReport::EndDocument() {
  ++documentsEnded;
  if (sendPages && OnSendProgress)
    for (int page = 1; page <= CurrentPage(); ++page) OnSendProgress(page, CurrentPage());
  if (failEnd) {
    SetDeviceFailure(failReason);
    return false;
  }
  SetDeviceHeld(holdDocument);
  if (leaveUnanswered) SetDeviceUnanswered(unansweredReason);
  return true;
}

QStringList TRecordingReport::Log() const {
  QStringList out;
  for (const ReportOp& op : ops_) out << op.ToString();
  return out;
}
