// SPDX-License-Identifier: GPL-3.0-or-later
#include "CanvasTestSupport.h"

namespace canvas_test {

// RGB32 pixels read back with alpha 255, as QColor::rgb() also gives, so Painted can compare whole
// values.
Surface::Surface(int width, int height, QColor background)
    : image(width, height, QImage::Format_RGB32), background_(background.rgb()) {
  image.fill(background);
}

TColor Surface::At(int x, int y) const { return FromQColor(image.pixelColor(x, y)); }

QRect Surface::PaintedBounds() const {
  QRect bounds;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
      if (Painted(x, y)) bounds |= QRect(x, y, 1, 1);
  return bounds;
}

QRect Surface::BoundsOf(TColor color) const {
  QRect bounds;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
      if (At(x, y) == color) bounds |= QRect(x, y, 1, 1);
  return bounds;
}

int Surface::PaintedCount() const {
  int n = 0;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) n += Painted(x, y) ? 1 : 0;
  return n;
}

QString Surface::Map(const QRect& area) const {
  QString out = QStringLiteral("\n");
  for (int y = area.top(); y <= area.bottom(); ++y) {
    for (int x = area.left(); x <= area.right(); ++x) out += Painted(x, y) ? QLatin1Char('#') : QLatin1Char('.');
    out += QLatin1Char('\n');
  }
  return out;
}

QString RowPattern(const Surface& s, int y, int first, int last) {
  QString out;
  for (int x = first; x <= last; ++x) out += s.Painted(x, y) ? QLatin1Char('#') : QLatin1Char('.');
  return out;
}

}  // namespace canvas_test
