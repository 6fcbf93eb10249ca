// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Paints recorded report operations onto a QPainter. The printer, the PDF
// file and the preview all go through this one class, so that what the
// preview shows is what the paper gets.
//
// The painter's (0, 0) is the sheet's physical top-left corner and its device
// has the given dots per inch. Dots in the operations (polygons, positive pen
// widths, pattern brushes) belong to the device the report was made for, the
// source resolution, and are scaled to this one.

#include "platform/graphics/Report.h"

#include <QFont>
#include <QPainter>
#include <QPainterPath>
#include <optional>
#include <vector>

class TReportExecutor {
 public:
  TReportExecutor(QPainter& painter, double dpiX, double dpiY, double sourceDpiX, double sourceDpiY);

  void Paint(const ReportOp& op);
  // A new sheet: no clip region, the pen position at the corner.
  void Reset();

  // The pen width in device dots for a report pen width: below zero
  // hundredths of an inch, above zero source dots, zero one dot; never less than one dot.
  static int PenDots(int width, double dpi, double sourceDpi);

 private:
  struct Clip {
    QPainterPath path;
    std::optional<QRectF> rect;  // set while the region is a plain rectangle
  };

  double X(double inches) const { return inches * dpiX_; }
  double Y(double inches) const { return inches * dpiY_; }
  // The half-open rectangle of device dots an inch rectangle covers.
  QRect Dots(const std::vector<double>& args) const;
  QPolygonF ScaleDots(const QPolygon& dots) const;
  // Sets pen and brush from the operation; false when nothing is to be drawn.
  bool ApplyPenAndBrush(const ReportOp& op, bool fill);
  QPen MakePen(const ReportPen& pen) const;
  QBrush MakeBrush(const ReportBrush& brush, TPenMode mode) const;
  void Outline(const ReportOp& op, const QRect& r);
  void Text(const ReportOp& op);
  void Graphic(const ReportOp& op);
  void PushClip(const QPainterPath& path, std::optional<QRectF> rect);
  void PopClip();
  void ApplyClip();

  QPainter& painter_;
  double dpiX_, dpiY_;
  double scaleX_, scaleY_;  // device dots per source dot
  QPointF position_;
  std::vector<Clip> clips_;
  // The last font made, to spare the font lookup for runs of text in one font.
  ReportFont lastFont_;
  QFont qfont_;
  TSymbolCharset charset_ = TSymbolCharset::None;
  int ascent_ = 0;
  int cellHeight_ = 0;
  bool haveFont_ = false;
};
