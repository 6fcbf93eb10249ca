// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Pixel geometry of the Windows graphics interface, computed in integers so
// that outlines, fills and regions cover exactly the pixels Windows covers:
// one-pixel lines that exclude their end point (with Windows' tie rule),
// ellipse and rounded-rectangle outlines, their filled rows, and the regions
// Windows builds for ellipses and rounded rectangles.

#include <QPoint>
#include <QPolygon>
#include <QRect>
#include <QRegion>
#include <cstdlib>
#include <vector>

namespace canvas_geometry {

// Calls plot(x, y) for each pixel of the one-pixel line from 'from' up to but
// excluding 'to'. Steps along the major axis; the minor axis steps when the
// error term is positive, and on a tie only for the directions where Windows
// rounds that way (so the line from A to B may differ from B to A).
template <class Plot>
void ForEachLinePixel(QPoint from, QPoint to, Plot&& plot) {
  const int dx = to.x() - from.x(), dy = to.y() - from.y();
  const int adx = std::abs(dx), ady = std::abs(dy);
  if (adx == 0 && ady == 0) return;
  const bool xMajor = adx > ady;
  // Ties round toward the minor axis going left, going up-and-not-right, or
  // going down-left steeply.
  const bool tieSteps = dy > 0 ? (dx <= 0 && !xMajor) : (dx < 0 || xMajor);
  const int bias = tieSteps ? 1 : 0;
  const int major = xMajor ? adx : ady;
  const int minor = xMajor ? ady : adx;
  const int sx = dx < 0 ? -1 : 1, sy = dy < 0 ? -1 : 1;
  int x = from.x(), y = from.y();
  int err = 2 * minor - major;
  for (int i = 0; i < major; ++i) {
    plot(x, y);
    if (err + bias > 0) {
      if (xMajor)
        y += sy;
      else
        x += sx;
      err += 2 * (minor - major);
    } else {
      err += 2 * minor;
    }
    if (xMajor)
      x += sx;
    else
      y += sy;
  }
}

// The closed outline of RoundRect(left, top, right, bottom) with corner
// ellipses of cornerWidth x cornerHeight pixels (already limited to the box),
// as the vertices Windows walks: counter-clockwise from the right end of the
// top-right corner. Consecutive vertices are joined by one-pixel lines.
// The box is half-open: vertices lie in [left, right - 1] x [top, bottom - 1].
std::vector<QPoint> RoundRectOutline(int left, int top, int right, int bottom, int cornerWidth, int cornerHeight);

// The leftmost and rightmost pixel of each row a closed outline covers, rows
// top .. top + rows - 1; a row the outline misses has first > last.
struct RowSpan {
  int first = 0;
  int last = -1;
};
std::vector<RowSpan> OutlineRows(const std::vector<QPoint>& closedOutline, int top, int rows);

// A polygon in pixel-corner coordinates whose aliased fill covers exactly the
// given rows (for filling through QPainter with any brush).
QPolygon RowsPolygon(const std::vector<RowSpan>& rows, int top);

// The pixels of Windows CreateRoundRectRgn / CreateEllipticRgn: like the
// filled RoundRect of the box one pixel smaller on the right and below.
QRegion RoundRectRegion(const QRect& halfOpenBox, int cornerWidth, int cornerHeight);
QRegion EllipseRegion(const QRect& halfOpenBox);

// What a pen of width w (> 1) paints along the outline of RoundRect(left,
// top, right, bottom) with cornerWidth x cornerHeight corners: the band
// between the figure grown by w / 2 pixels outwards and (w + 1) / 2 inwards
// (centred on the one-pixel outline as Windows centres wide pens), as row
// rectangles, and the rows left inside it for the brush.
struct WideOutline {
  std::vector<QRect> band;
  std::vector<RowSpan> inside;
  int insideTop = 0;
};
WideOutline WideRoundRectOutline(int left, int top, int right, int bottom, int cornerWidth, int cornerHeight, int w);

// The outline a solid pen of width w (> 1) paints for Rectangle whose
// corner pixels are 'corners' (right and bottom inclusive): a band of w
// pixels centred on each side and a round join of w x w pixels at each corner.
QRegion WideRectangleOutline(const QRect& corners, int w);

}  // namespace canvas_geometry
