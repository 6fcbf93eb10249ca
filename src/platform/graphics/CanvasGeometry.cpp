// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/graphics/CanvasGeometry.h"

#include <algorithm>
#include <cstdint>

namespace canvas_geometry {

namespace {

// One quarter of the outline of an ellipse filling a box of width x height
// pixels, in box coordinates: from the rightmost pixel of the middle row to
// the middle of the bottom row. An integer midpoint walk over the ellipse
// through the pixel centres 0 .. width - 1 and 0 .. height - 1 (after Alois
// Zingl's rasterising algorithm), stepping x inward and y outward.
std::vector<QPoint> QuarterEllipse(int width, int height) {
  // The error terms grow with the cube of the size: 128 bits hold them for any int size.
  using Wide = __int128;
  const Wide a = Wide{width} - 1, b = Wide{height} - 1;
  const Wide oddB = b & 1;
  const Wide growX = 8 * b * b, growY = 8 * a * a;
  Wide stepX = 4 * b * b * (1 - a);  // change of the error by one x step
  Wide stepY = 4 * a * a * (1 + oddB);
  Wide err = stepX + stepY + a * a * oddB;
  std::vector<QPoint> points;
  points.reserve(static_cast<std::size_t>(width + height) / 2 + 2);
  int x = width - 1, y = height / 2;
  while (x >= width / 2) {
    points.emplace_back(x, y);
    const Wide twice = 2 * err;
    if (twice >= stepX) {
      --x;
      stepX += growX;
      err += stepX;
    }
    if (twice <= stepY) {
      ++y;
      stepY += growY;
      err += stepY;
    }
  }
  // A tall narrow ellipse leaves the walk before its bottom row: run on straight to the tip.
  const QPoint last = points.back();
  for (int tip = last.y() + 1; tip < height; ++tip) points.emplace_back(last.x(), tip);
  return points;
}

}  // namespace

std::vector<QPoint> RoundRectOutline(int left, int top, int right, int bottom, int cornerWidth, int cornerHeight) {
  const std::vector<QPoint> quarter = QuarterEllipse(cornerWidth, cornerHeight);
  // Top-right corner, from its right end up to the top edge.
  std::vector<QPoint> upper;
  upper.reserve(2 * quarter.size());
  for (const QPoint& q : quarter) upper.emplace_back(right - cornerWidth + q.x(), top + cornerHeight - 1 - q.y());
  // Mirrored to the top-left corner, walked on to the left end; where the
  // halves meet in one pixel (an odd width spanning the box) it is kept once.
  const std::size_t n = upper.size();
  for (std::size_t i = n; i-- > 0;) {
    const QPoint mirrored(left + right - 1 - upper[i].x(), upper[i].y());
    if (mirrored != upper.back()) upper.push_back(mirrored);
  }
  // The lower half mirrors the upper one, walked from left to right.
  std::vector<QPoint> outline = upper;
  outline.reserve(2 * upper.size());
  for (std::size_t i = upper.size(); i-- > 0;) {
    const QPoint mirrored(upper[i].x(), top + bottom - 1 - upper[i].y());
    if (mirrored != outline.back()) outline.push_back(mirrored);
  }
  if (outline.size() > 1 && outline.back() == outline.front()) outline.pop_back();
  return outline;
}

std::vector<RowSpan> OutlineRows(const std::vector<QPoint>& closedOutline, int top, int rows) {
  std::vector<RowSpan> spans(static_cast<std::size_t>(std::max(0, rows)), RowSpan{INT32_MAX, INT32_MIN});
  auto mark = [&](int x, int y) {
    const int row = y - top;
    if (row < 0 || row >= rows) return;
    RowSpan& s = spans[static_cast<std::size_t>(row)];
    s.first = std::min(s.first, x);
    s.last = std::max(s.last, x);
  };
  const std::size_t n = closedOutline.size();
  if (n == 1) mark(closedOutline[0].x(), closedOutline[0].y());
  for (std::size_t i = 0; n > 1 && i < n; ++i) ForEachLinePixel(closedOutline[i], closedOutline[(i + 1) % n], mark);
  for (RowSpan& s : spans)
    if (s.first > s.last) s = RowSpan{};
  return spans;
}

QPolygon RowsPolygon(const std::vector<RowSpan>& rows, int top) {
  QPolygon polygon;
  polygon.reserve(static_cast<int>(4 * rows.size()));
  for (std::size_t i = 0; i < rows.size(); ++i) {
    if (rows[i].first > rows[i].last) continue;
    const int y = top + static_cast<int>(i);
    polygon << QPoint(rows[i].last + 1, y) << QPoint(rows[i].last + 1, y + 1);
  }
  for (std::size_t i = rows.size(); i-- > 0;) {
    if (rows[i].first > rows[i].last) continue;
    const int y = top + static_cast<int>(i);
    polygon << QPoint(rows[i].first, y + 1) << QPoint(rows[i].first, y);
  }
  return polygon;
}

namespace {
// The rows RoundRect(left, top, right, bottom) covers, its corners limited to
// the box; corners of two pixels or less are square.
std::vector<RowSpan> FigureRows(int left, int top, int right, int bottom, int cornerWidth, int cornerHeight) {
  const int ew = std::min(right - left, cornerWidth), eh = std::min(bottom - top, cornerHeight);
  if (ew <= 2 || eh <= 2) return std::vector<RowSpan>(static_cast<std::size_t>(bottom - top), RowSpan{left, right - 1});
  return OutlineRows(RoundRectOutline(left, top, right, bottom, ew, eh), top, bottom - top);
}
}  // namespace

WideOutline WideRoundRectOutline(int left, int top, int right, int bottom, int cornerWidth, int cornerHeight, int w) {
  const int out = w / 2, in = (w + 1) / 2;
  WideOutline result;
  const int outerTop = top - out, outerBottom = bottom + in - 1;
  const auto outer =
      FigureRows(left - out, outerTop, right + in - 1, outerBottom, cornerWidth + w - 1, cornerHeight + w - 1);
  const int innerLeft = left + in, innerRight = right - out - 1;
  result.insideTop = top + in;
  const int innerBottom = bottom - out - 1;
  if (innerRight > innerLeft && innerBottom > result.insideTop)
    result.inside =
        FigureRows(innerLeft, result.insideTop, innerRight, innerBottom, cornerWidth - w - 1, cornerHeight - w - 1);
  result.band.reserve(2 * outer.size());
  for (std::size_t i = 0; i < outer.size(); ++i) {
    const RowSpan o = outer[i];
    if (o.first > o.last) continue;
    const int y = outerTop + static_cast<int>(i);
    const int row = y - result.insideTop;
    const RowSpan inner = row >= 0 && row < static_cast<int>(result.inside.size())
                              ? result.inside[static_cast<std::size_t>(row)]
                              : RowSpan{};
    if (inner.first > inner.last) {
      result.band.emplace_back(o.first, y, o.last - o.first + 1, 1);
      continue;
    }
    if (inner.first > o.first) result.band.emplace_back(o.first, y, inner.first - o.first, 1);
    if (o.last > inner.last) result.band.emplace_back(inner.last + 1, y, o.last - inner.last, 1);
  }
  return result;
}

QRegion RoundRectRegion(const QRect& halfOpenBox, int cornerWidth, int cornerHeight) {
  // A Windows region of a rounded rectangle leaves out the box's last column
  // and row, unlike a rectangular region.
  const QRect box = halfOpenBox.normalized();
  const int left = box.left(), top = box.top();
  const int right = box.left() + box.width() - 1, bottom = box.top() + box.height() - 1;
  if (right <= left || bottom <= top) return {};
  const int ew = std::min(right - left, std::abs(cornerWidth));
  const int eh = std::min(bottom - top, std::abs(cornerHeight));
  if (ew <= 2 || eh <= 2) return QRegion(QRect(left, top, right - left, bottom - top));
  const auto rows = OutlineRows(RoundRectOutline(left, top, right, bottom, ew, eh), top, bottom - top);
  std::vector<QRect> rects;
  rects.reserve(rows.size());
  for (std::size_t i = 0; i < rows.size(); ++i)
    if (rows[i].first <= rows[i].last)
      rects.emplace_back(rows[i].first, top + static_cast<int>(i), rows[i].last - rows[i].first + 1, 1);
  QRegion region;
  region.setRects(rects.data(), static_cast<int>(rects.size()));
  return region;
}

QRegion EllipseRegion(const QRect& halfOpenBox) {
  const QRect box = halfOpenBox.normalized();
  return RoundRectRegion(box, box.width(), box.height());
}

QRegion WideRectangleOutline(const QRect& corners, int w) {
  const int l = corners.left(), t = corners.top(), r = corners.right(), b = corners.bottom();
  const int half = w / 2;
  QRegion outline;
  // Each side covers its start corner up to (not including) its end corner.
  if (r > l) {
    outline += QRect(l, t - half, r - l, w);
    outline += QRect(l, b - half, r - l, w);
  }
  if (b > t) {
    outline += QRect(l - half, t, w, b - t);
    outline += QRect(r - half, t, w, b - t);
  }
  // The round join: the region of an ellipse w pixels across centred on the corner pixel.
  const QRegion join = EllipseRegion(QRect(QPoint(-half, -half), QPoint((w + 1) / 2, (w + 1) / 2)));
  for (const QPoint& corner : {QPoint(l, t), QPoint(r, t), QPoint(l, b), QPoint(r, b)})
    outline += join.translated(corner);
  return outline;
}

}  // namespace canvas_geometry
