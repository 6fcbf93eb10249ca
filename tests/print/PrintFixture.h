// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The card of CardFixture (a round-cornered panel, as a new card has) and
// helpers that read recorded report pages.

#include "CardFixture.h"
#include "platform/graphics/RecordingReport.h"

#include <vector>

using PrintFixture = CardFixture;

// The operations of a recording, page by page.
inline std::vector<std::vector<ReportOp>> Pages(const TRecordingReport& report) {
  std::vector<std::vector<ReportOp>> pages(1);
  for (const ReportOp& op : report.Ops()) {
    if (op.kind == ReportOp::NewPage)
      pages.emplace_back();
    else
      pages.back().push_back(op);
  }
  return pages;
}

// Pointers into ops: keep the page they come from alive while they are used
// (not OfKind(Pages(report)[0], …), whose pages end with the statement).
inline std::vector<const ReportOp*> OfKind(const std::vector<ReportOp>& ops, ReportOp::Kind kind) {
  std::vector<const ReportOp*> out;
  for (const ReportOp& op : ops)
    if (op.kind == kind) out.push_back(&op);
  return out;
}

// The top-left corners of the rectangles of a page, in order.
inline std::vector<std::pair<double, double>> Corners(const std::vector<ReportOp>& ops) {
  std::vector<std::pair<double, double>> out;
  for (const ReportOp* op : OfKind(ops, ReportOp::Rectangle)) out.emplace_back(op->args[0], op->args[1]);
  return out;
}
