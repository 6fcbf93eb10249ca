// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A small image with a canvas drawing on it, and readers for pixel tests.

#include "QtPrinters.h"
#include "platform/graphics/QtCanvas.h"

#include <QImage>
#include <QRect>
#include <QString>

namespace canvas_test {

class Surface {
 public:
  explicit Surface(int width = 60, int height = 40, QColor background = Qt::white);
  Surface(const Surface&) = delete;
  Surface& operator=(const Surface&) = delete;

  QImage image;
  QtCanvas canvas{&image};

  QRgb Rgb(int x, int y) const { return image.pixel(x, y) & 0xFFFFFFu; }
  // The pixel as a TColor (00BBGGRR).
  TColor At(int x, int y) const;
  bool Painted(int x, int y) const { return image.pixel(x, y) != background_; }
  // The smallest rectangle holding every pixel that is not the background; null when none is.
  QRect PaintedBounds() const;
  int PaintedCount() const;
  // The smallest rectangle holding every pixel of exactly this colour.
  QRect BoundsOf(TColor color) const;
  // The area as rows of '.' (background) and '#' (anything else), for failure messages.
  QString Map(const QRect& area) const;
  QString Map() const { return Map(image.rect()); }

 private:
  QRgb background_;
};

// '#' for each painted pixel of row y from x = first to last inclusive, '.' otherwise.
QString RowPattern(const Surface& s, int y, int first, int last);

}  // namespace canvas_test
