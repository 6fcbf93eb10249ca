// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The report form that records its pages into a stream the program supplies,
// for the preview to show. It takes the device data of the printer the pages
// are meant for, so that everything an object works out in printer dots is
// the same as on paper.

#include "platform/graphics/Report.h"
#include "platform/report/ReportStream.h"

class TReportFiler : public TBaseReport {
 public:
  TReportFiler() = default;

  // The stream the next run writes; it is emptied when the run starts.
  void SetStream(TReportStream* stream) { stream_ = stream; }
  TReportStream* Stream() const { return stream_; }

 protected:
  void Emit(const ReportOp& op) override;
  bool BeginDocument() override;

 private:
  TReportStream* stream_ = nullptr;
};
