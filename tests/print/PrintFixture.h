// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A card panel of the default card size with one rectangle covering the whole
// card, a scripted UI, and helpers to read recorded report pages.

#include "TestSupport.h"
#include "core/Kvbcpanel.h"
#include "core/Kvbcshape.h"
#include "platform/graphics/RecordingReport.h"

#include <gtest/gtest.h>

#include <vector>

class PrintFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    panel = new TKvBusinessCardPanel(&owner);
    panel->SetBounds(0, 0, 336, 192);
    panel->SetDrawOutline(false);
  }

  TBCShapes* AddShape(int left, int top, int width, int height, TShapeType shape = stRectangle) {
    auto* s = new TBCShapes(&owner);
    s->SetShape(shape);
    s->Loaded();
    panel->PlaceNewObject(s, {left, top, left + width, top + height});
    return s;
  }

  TComponent owner;
  TKvBusinessCardPanel* panel = nullptr;
  testing_support::ScopedUI ui;
};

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
