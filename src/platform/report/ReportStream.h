// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Recorded report pages in memory: the preview's input, and the spool of a
// printer job that is only handed to the printer once it is complete (so that
// a cancelled job leaves nothing on paper). Operations are written as bytes;
// pen, brush and font are written when they change and given back to every
// operation on reading, so a page reads back as the operations recorded.
// Graphics are kept by reference, one entry per graphic object however often
// it is drawn.

#include "platform/graphics/Report.h"

#include <QByteArray>
#include <QSizeF>
#include <memory>
#include <vector>

class TReportStream {
 public:
  // The resolution the recorded dots belong to.
  void SetSourceDpi(double xdpi, double ydpi);
  double SourceXDpi() const { return xdpi_; }
  double SourceYDpi() const { return ydpi_; }

  // Starts a page of the given size in inches.
  void BeginPage(QSizeF sizeInches);
  void Append(const ReportOp& op);
  void Clear();

  int PageCount() const { return static_cast<int>(pages_.size()); }
  QSizeF PageSize(int index) const;
  // The operations of page index (from 0); empty when there is no such page.
  std::vector<ReportOp> ReadPage(int index) const;
  qsizetype ByteSize() const { return bytes_.size(); }

 private:
  struct Page {
    qsizetype offset = 0;
    QSizeF size;
  };
  int GraphicIndex(const std::shared_ptr<const TGraphic>& graphic);

  QByteArray bytes_;
  std::vector<Page> pages_;
  std::vector<std::shared_ptr<const TGraphic>> graphics_;
  double xdpi_ = 600, ydpi_ = 600;
  // The state last written, so that unchanged pens and brushes are not written again.
  ReportPen pen_;
  ReportBrush brush_;
  ReportFont font_;
  bool stateKnown_ = false;
};
