// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The recording report form for tests: keeps every operation of every page,
// counts what happened to the document, and can be told to play a device
// that fails, holds the document or sends it page by page.

#include "platform/graphics/RecordingReport.h"
#include "platform/graphics/Report.h"

#include <QStringList>
#include <vector>

class TRecordingReport : public TBaseReport {
 public:
  explicit TRecordingReport(double dpi = 600) { device_.xdpi = device_.ydpi = dpi; }

  const std::vector<ReportOp>& Ops() const { return ops_; }
  // Every operation as text, in order.
  QStringList Log() const;
  void Clear() { ops_.clear(); }
  // Plays a driver that makes up to this many copies of a document by itself.
  void SetMaxDriverCopies(int copies) { device_.maxDriverCopies = copies; }

  int documentsBegun = 0;
  int documentsEnded = 0;
  int documentsAborted = 0;
  // Copies when the last document began.
  int copiesAtBegin = 0;
  // Set to make the next BeginDocument fail.
  bool failBegin = false;
  // Set to make EndDocument fail as a printer that does not take the
  // document, with this reason (the document is still counted as ended).
  bool failEnd = false;
  QString failReason;
  // Set to make the device take the document and hold it.
  bool holdDocument = false;
  // Set to make the device take the document while its printer does not answer, with this reason.
  bool leaveUnanswered = false;
  QString unansweredReason;
  // Set to make EndDocument send the pages one by one through OnSendProgress,
  // as a printer form playing its spool does.
  bool sendPages = false;

 protected:
  void Emit(const ReportOp& op) override { ops_.push_back(op); }
  bool BeginDocument() override;
  bool EndDocument() override;
  void AbortDocument() override { ++documentsAborted; }

 private:
  std::vector<ReportOp> ops_;
};
