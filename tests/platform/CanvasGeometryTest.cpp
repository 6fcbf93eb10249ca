// SPDX-License-Identifier: GPL-3.0-or-later
// The integer pixel geometry behind the canvas: one-pixel lines, ellipse and
// rounded-rectangle outlines and the regions built from them.

#include "platform/graphics/CanvasGeometry.h"

#include "QtPrinters.h"

#include <gtest/gtest.h>

#include <QSet>
#include <algorithm>
#include <cstdlib>
#include <vector>

using namespace canvas_geometry;

namespace {

// Keeps the order of the visits and any repeats, so the size and adjacency checks notice a pixel
// that is reported twice.
std::vector<QPoint> LinePixels(QPoint from, QPoint to) {
  std::vector<QPoint> out;
  ForEachLinePixel(from, to, [&](int x, int y) { out.emplace_back(x, y); });
  return out;
}

// Drops order and repeats; use it for coverage questions, not for counting.
QSet<QPoint> ToSet(const std::vector<QPoint>& points) { return QSet<QPoint>(points.begin(), points.end()); }

// True for the eight neighbours of a pixel. Equal points are refused, so a walk that stands still
// for one step fails too.
bool Adjacent(QPoint a, QPoint b) { return std::abs(a.x() - b.x()) <= 1 && std::abs(a.y() - b.y()) <= 1 && a != b; }

}  // namespace

TEST(LinePixels, StartIncludedEndExcludedAndEightConnectedInEveryDirection) {
  for (int dx = -12; dx <= 12; ++dx) {
    for (int dy = -12; dy <= 12; ++dy) {
      const QPoint a(50, 50), b(50 + dx, 50 + dy);
      const auto pixels = LinePixels(a, b);
      // One pixel per step along the longer axis: an offset of (7, -3) gives 7 pixels and (0, 0)
      // gives none.
      ASSERT_EQ(static_cast<int>(pixels.size()), std::max(std::abs(dx), std::abs(dy))) << dx << "," << dy;
      // After the size check this happens just for the zero offset, where front() and back() would
      // be undefined.
      if (pixels.empty()) continue;
      EXPECT_EQ(pixels.front(), a);
      EXPECT_FALSE(ToSet(pixels).contains(b)) << dx << "," << dy;
      EXPECT_TRUE(Adjacent(pixels.back(), b)) << dx << "," << dy;
      for (std::size_t i = 1; i < pixels.size(); ++i) ASSERT_TRUE(Adjacent(pixels[i - 1], pixels[i]));
    }
  }
}

TEST(LinePixels, TiesRoundSoThatBothDirectionsCoverTheSamePixels) {
  // Windows breaks ties in the error term per octant so that a line and its
  // reverse differ only in which end point they leave out.
  for (int dx = -12; dx <= 12; ++dx) {
    for (int dy = -12; dy <= 12; ++dy) {
      const QPoint a(50, 50), b(50 + dx, 50 + dy);
      if (a == b) continue;
      QSet<QPoint> forward = ToSet(LinePixels(a, b)), backward = ToSet(LinePixels(b, a));
      // The forward walk lacks b and the backward walk lacks a. Adding the missing end to each
      // leaves two sets that differ only if a tie was rounded differently.
      forward.insert(b);
      backward.insert(a);
      EXPECT_EQ(forward, backward) << "from (0,0) to (" << dx << "," << dy << ")";
    }
  }
}

TEST(LinePixels, HalfSlopeTiesKeepTheMinorAxisGoingRightAndDown) {
  // At x = 1 the exact y is 0.5 and at x = 3 it is 1.5; both ties go to the smaller y. The
  // reversed line below makes the same choice, and the steep line does so with x and y exchanged.
  EXPECT_EQ(LinePixels({0, 0}, {4, 2}), (std::vector<QPoint>{{0, 0}, {1, 0}, {2, 1}, {3, 1}}));
  EXPECT_EQ(LinePixels({4, 2}, {0, 0}), (std::vector<QPoint>{{4, 2}, {3, 1}, {2, 1}, {1, 0}}));
  EXPECT_EQ(LinePixels({0, 0}, {2, 4}), (std::vector<QPoint>{{0, 0}, {0, 1}, {1, 2}, {1, 3}}));
}

TEST(RoundRectOutline, EllipsesOfEverySizeAreClosedSymmetricAndFillTheirBox) {
  for (int w = 3; w <= 26; ++w) {
    for (int h = 3; h <= 26; ++h) {
      // Corners as large as the box turn the rounded rectangle into an ellipse. Right and bottom
      // are exclusive, so the pixels run from 0 to w - 1 and from 0 to h - 1.
      const auto outline = RoundRectOutline(0, 0, w, h, w, h);
      ASSERT_GE(outline.size(), 4u) << w << "x" << h;
      // The modulo joins the last vertex to the first, so the outline must close without repeating
      // its start at the end.
      for (std::size_t i = 0; i < outline.size(); ++i)
        ASSERT_TRUE(Adjacent(outline[i], outline[(i + 1) % outline.size()])) << w << "x" << h << " at " << i;
      const QSet<QPoint> set = ToSet(outline);
      // A vertex comes back only on an axis of symmetry, where a narrow ellipse's two sides share its tip.
      QSet<QPoint> seen;
      for (const QPoint& p : outline) {
        if (seen.contains(p)) {
          // Only an odd size has a middle pixel: with w = 3 the axis is column 1, since 2 * 1 == 3
          // - 1. For an even w the first half can never hold, and a repeat must then lie on the
          // middle row.
          EXPECT_TRUE(2 * p.x() == w - 1 || 2 * p.y() == h - 1) << w << "x" << h;
        }
        seen.insert(p);
      }
      // The start values lie beyond the opposite ends, so the first point replaces all four. A
      // point outside the box is caught as well, because the extent is compared exactly.
      int minX = w, maxX = -1, minY = h, maxY = -1;
      for (const QPoint& p : outline) {
        minX = std::min(minX, p.x()), maxX = std::max(maxX, p.x());
        minY = std::min(minY, p.y()), maxY = std::max(maxY, p.y());
        // Mirroring maps column x to w - 1 - x: for w = 5, column 1 pairs with column 3.
        EXPECT_TRUE(set.contains(QPoint(w - 1 - p.x(), p.y()))) << w << "x" << h;
        EXPECT_TRUE(set.contains(QPoint(p.x(), h - 1 - p.y()))) << w << "x" << h;
      }
      EXPECT_EQ(QRect(QPoint(minX, minY), QPoint(maxX, maxY)), QRect(0, 0, w, h)) << w << "x" << h;
    }
  }
}

TEST(RoundRectOutline, StartsAtTheRightEndOfTheTopRightCornerAndRunsCounterClockwise) {
  const auto outline = RoundRectOutline(10, 20, 50, 40, 8, 6);
  // The right end of the 8 x 6 top-right corner ellipse: column 49, its middle row.
  EXPECT_EQ(outline.front(), QPoint(49, 22));
  // Next come pixels up and to the left, towards the top edge.
  EXPECT_LE(outline[1].y(), 22);
  EXPECT_LE(outline[1].x(), 49);
  // Each search finds the first vertex on a side. Comparing the positions gives the direction of
  // the walk: top, then left, then bottom is counter-clockwise with y growing downwards. Dash
  // patterns depend on this start and direction.
  const auto top = std::find_if(outline.begin(), outline.end(), [](QPoint p) { return p.y() == 20; });
  const auto left = std::find_if(outline.begin(), outline.end(), [](QPoint p) { return p.x() == 10; });
  const auto bottom = std::find_if(outline.begin(), outline.end(), [](QPoint p) { return p.y() == 39; });
  EXPECT_LT(top, left);
  EXPECT_LT(left, bottom);
}

TEST(OutlineRows, RowsOfAnEllipseGrowToTheMiddleAndSpanTheBoxThere) {
  const auto rows = OutlineRows(RoundRectOutline(0, 0, 15, 11, 15, 11), 0, 11);
  ASSERT_EQ(rows.size(), 11u);
  // Row 5 is the middle of rows 0 to 10, where the ellipse reaches both sides of its 15-pixel box.
  EXPECT_EQ(rows[5].first, 0);
  EXPECT_EQ(rows[5].last, 14);
  for (std::size_t i = 1; i <= 5; ++i) {
    EXPECT_LE(rows[i].first, rows[i - 1].first);
    EXPECT_GE(rows[i].last, rows[i - 1].last);
    // Columns 0 to 14 are centred on 7, so the ends of a centred row add up to 14, as 3 and 11 do.
    EXPECT_EQ(rows[i].first + rows[i].last, 14) << "row " << i << " is not centred";
  }
}

TEST(Regions, EllipseAndRoundRectRegionsLeaveOutTheLastColumnAndRow) {
  // The rectangle covers columns 10 to 29 and rows 5 to 20; the region stops at column 28 and row
  // 19.
  EXPECT_EQ(EllipseRegion(QRect(10, 5, 20, 16)).boundingRect(), QRect(10, 5, 19, 15));
  const QRegion round = RoundRectRegion(QRect(10, 5, 20, 16), 8, 8);
  EXPECT_EQ(round.boundingRect(), QRect(10, 5, 19, 15));
  EXPECT_FALSE(round.contains(QPoint(10, 5)));
  EXPECT_TRUE(round.contains(QPoint(20, 5)));
  EXPECT_TRUE(round.contains(QPoint(10, 12)));
  // Corners of two pixels or less are square.
  EXPECT_EQ(RoundRectRegion(QRect(10, 5, 20, 16), 2, 2), QRegion(QRect(10, 5, 19, 15)));
}

TEST(Regions, WideRectangleOutlineCentresBandsOnTheSidesWithRoundedCorners) {
  // Corners (2,2)-(37,17), a pen of width 4: two pixels outside each corner, one inside.
  const QRegion outline = WideRectangleOutline(QRect(QPoint(2, 2), QPoint(37, 17)), 4);
  // An even width cannot be centred exactly. The extra pixel goes left and up: 2 - 2 = 0 on those
  // sides, but 37 + 1 = 38 and 17 + 1 = 18 on the others.
  EXPECT_EQ(outline.boundingRect(), QRect(QPoint(0, 0), QPoint(38, 18)));
  EXPECT_TRUE(outline.contains(QPoint(20, 0)));
  // The top band takes rows 0 to 3, four pixels for the width of 4, and row 4 is already inside.
  EXPECT_TRUE(outline.contains(QPoint(20, 3)));
  EXPECT_FALSE(outline.contains(QPoint(20, 4)));
  EXPECT_FALSE(outline.contains(QPoint(0, 0))) << "the join is round";
  EXPECT_TRUE(outline.contains(QPoint(1, 1)));
  EXPECT_FALSE(outline.contains(QPoint(38, 18)));
}

TEST(Regions, WideEllipseBandIsCentredOnTheOutlineAndDisjointFromTheInside) {
  // Even and odd widths differ in how they split around the outline, so both kinds are tried.
  for (int w : {2, 3, 4, 7}) {
    // Ellipse(10, 8, 40, 30): its one-pixel outline spans 10..39 x 8..29.
    const WideOutline wide = WideRoundRectOutline(10, 8, 40, 30, 30, 22, w);
    QRegion band;
    // Adding to a QRegion merges overlaps silently, so each rectangle is tested before it is
    // added. Under an xor pen, a pixel covered twice would cancel itself out.
    for (const QRect& r : wide.band) {
      EXPECT_FALSE(band.intersects(r)) << "w " << w;
      band += r;
    }
    QRegion inside;
    // Entry i describes row insideTop + i. An entry whose first exceeds its last is an empty row,
    // and it has to be skipped because its width would not be positive.
    for (std::size_t i = 0; i < wide.inside.size(); ++i)
      if (wide.inside[i].first <= wide.inside[i].last)
        inside += QRect(wide.inside[i].first, wide.insideTop + static_cast<int>(i),
                        wide.inside[i].last - wide.inside[i].first + 1, 1);
    EXPECT_FALSE(band.intersects(inside)) << "w " << w;
    // Half the width, rounded down, goes left and up, and the rest less one goes right and down:
    // width 4 spans columns 8 to 40, width 7 spans columns 7 to 42.
    EXPECT_EQ(band.boundingRect(), QRect(QPoint(10 - w / 2, 8 - w / 2), QPoint(39 + (w - 1) / 2, 29 + (w - 1) / 2)))
        << "w " << w;
    // Across the middle row: w pixels of band on each side, then the inside.
    const QRect left(QPoint(10 - w / 2, 18), QPoint(10 + (w + 1) / 2 - 1, 18));
    EXPECT_TRUE(band.contains(left)) << "w " << w;
    EXPECT_TRUE(inside.contains(QPoint(left.right() + 1, 18))) << "w " << w;
    // One rectangle per row means that band and inside meet without a gap. Together with the
    // disjointness above, each pixel of the figure belongs to exactly one of the two.
    const QRegion figure = band + inside;
    const QRect box = figure.boundingRect();
    for (int y = box.top(); y <= box.bottom(); ++y)
      EXPECT_EQ((figure & QRect(box.left(), y, box.width(), 1)).rectCount(), 1) << "a gap in row " << y << ", w " << w;
  }
}
