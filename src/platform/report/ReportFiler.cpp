// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/report/ReportFiler.h"

bool TReportFiler::BeginDocument() {
  if (!stream_) return false;
  stream_->Clear();
  stream_->SetSourceDpi(device_.xdpi, device_.ydpi);
  stream_->BeginPage(PageSizeInches());
  return true;
}

void TReportFiler::Emit(const ReportOp& op) {
  if (!stream_ || !Running()) return;
  if (op.kind == ReportOp::NewPage)
    stream_->BeginPage(PageSizeInches());
  else
    stream_->Append(op);
}
