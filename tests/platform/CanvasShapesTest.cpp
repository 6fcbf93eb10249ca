// SPDX-License-Identifier: GPL-3.0-or-later
// Rectangles, ellipses, rounded rectangles, polygons and lines cover exactly
// the pixels Windows covers.

#include "CanvasTestSupport.h"

#include <gtest/gtest.h>

using canvas_test::RowPattern;
using canvas_test::Surface;

namespace {

// Pen and fill differ from each other and from the white surface, so a probe can tell outline,
// inside and background apart.
constexpr TColor kPen = clNavy;
constexpr TColor kFill = clYellow;

// Sets colour, width and style together so that nothing is left over from an earlier call on the
// same canvas. The pen mode is not touched.
void SetPen(TCanvas& c, int width, TPenStyle style = psSolid, TColor color = kPen) {
  c.Pen().SetColor(color);
  c.Pen().SetWidth(width);
  c.Pen().SetStyle(style);
}

// The style is set as well because some tests switch the brush to bsClear or to a hatch before
// filling.
void SetFill(TCanvas& c, TColor color = kFill) {
  c.Brush().SetColor(color);
  c.Brush().SetStyle(bsSolid);
}

// ---------------------------------------------------------------- Rectangle

struct ExtentCase {
  const char* name;
  int width;
  TPenStyle style;
  QRect painted;  // every painted pixel, inclusive
  int band;       // pixels of pen colour across each side (0: not checked)
};

// Rectangle(10, 8, 40, 30) and Ellipse(10, 8, 40, 30): the figure's last
// column is 39 and its last row 29.
const ExtentCase kRectangleCases[] = {
    {"Width1", 1, psSolid, QRect(QPoint(10, 8), QPoint(39, 29)), 1},
    {"Width0IsOnePixel", 0, psSolid, QRect(QPoint(10, 8), QPoint(39, 29)), 1},
    {"Width1Dotted", 1, psDot, QRect(QPoint(10, 8), QPoint(39, 29)), 0},
    {"Width3CentredOnTheEdge", 3, psSolid, QRect(QPoint(9, 7), QPoint(40, 30)), 3},
    {"Width4CentredOnTheEdge", 4, psSolid, QRect(QPoint(8, 6), QPoint(40, 30)), 4},
    {"Width4DottedIsSolid", 4, psDot, QRect(QPoint(8, 6), QPoint(40, 30)), 4},
    {"Width4DashDotIsSolid", 4, psDashDot, QRect(QPoint(8, 6), QPoint(40, 30)), 4},
    {"Width4InsideFrame", 4, psInsideFrame, QRect(QPoint(10, 8), QPoint(39, 29)), 4},
    {"Width5InsideFrame", 5, psInsideFrame, QRect(QPoint(10, 8), QPoint(39, 29)), 5},
};

class RectangleExtents : public ::testing::TestWithParam<ExtentCase> {};

TEST_P(RectangleExtents, OutlineAndFillCoverTheExpectedPixels) {
  const ExtentCase& c = GetParam();
  Surface s;
  SetPen(s.canvas, c.width, c.style);
  SetFill(s.canvas);
  // The last column is 39 and the last row 29. A pen of width 4 reaches two pixels out on the left
  // and one on the right, columns 8 to 40; psInsideFrame moves the whole band inwards, so the
  // extent stays 10 to 39.
  s.canvas.Rectangle(10, 8, 40, 30);
  EXPECT_EQ(s.PaintedBounds(), c.painted) << s.Map();
  EXPECT_EQ(s.At(25, 19), kFill);
  // A dotted outline shows the brush in its gaps, so a probe on a side may rightly find either
  // colour.
  if (c.band == 0) return;
  // Across the middle of each side: the pen's band, then the brush.
  const QRect p = c.painted;
  // Row 19 and column 25 cross the sides far from the corners, where round joins could change the
  // result. For width 4 the left band is columns 8 to 11.
  for (int i = 0; i < c.band; ++i) {
    EXPECT_EQ(s.At(p.left() + i, 19), kPen) << "left side, " << i;
    EXPECT_EQ(s.At(p.right() - i, 19), kPen) << "right side, " << i;
    EXPECT_EQ(s.At(25, p.top() + i), kPen) << "top side, " << i;
    EXPECT_EQ(s.At(25, p.bottom() - i), kPen) << "bottom side, " << i;
  }
  // The pixel just behind each band must be fill, which catches a pen that is one pixel too wide.
  EXPECT_EQ(s.At(p.left() + c.band, 19), kFill);
  EXPECT_EQ(s.At(p.right() - c.band, 19), kFill);
  EXPECT_EQ(s.At(25, p.top() + c.band), kFill);
  EXPECT_EQ(s.At(25, p.bottom() - c.band), kFill);
}

INSTANTIATE_TEST_SUITE_P(Pens, RectangleExtents, ::testing::ValuesIn(kRectangleCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Rectangle, OnePixelPenDrawsTheWholeRingAndAClearBrushLeavesTheInside) {
  Surface s;
  SetPen(s.canvas, 1);
  s.canvas.Brush().SetStyle(bsClear);
  s.canvas.Rectangle(10, 8, 40, 30);
  for (int x = 10; x <= 39; ++x) {
    EXPECT_EQ(s.At(x, 8), kPen) << x;
    EXPECT_EQ(s.At(x, 29), kPen) << x;
  }
  for (int y = 8; y <= 29; ++y) {
    EXPECT_EQ(s.At(10, y), kPen) << y;
    EXPECT_EQ(s.At(39, y), kPen) << y;
  }
  // 30 columns twice and 22 rows twice count the four corners double, hence the 4 taken off: 100
  // pixels.
  EXPECT_EQ(s.PaintedCount(), 2 * 30 + 2 * 22 - 4) << s.Map();
}

TEST(Rectangle, WithoutAPenTheFillStopsOnePixelShortRightAndBelow) {
  Surface s;
  s.canvas.Pen().SetStyle(psClear);
  SetFill(s.canvas);
  s.canvas.Rectangle(10, 8, 40, 30);
  // Windows keeps the last column and row for the pen even when it draws nothing, so the fill ends
  // at (38, 28) instead of (39, 29).
  EXPECT_EQ(s.PaintedBounds(), QRect(QPoint(10, 8), QPoint(38, 28)));
  EXPECT_EQ(s.PaintedCount(), 29 * 21);
}

TEST(Rectangle, ReversedCornersDrawTheSameFigure) {
  Surface a, b;
  for (Surface* s : {&a, &b}) {
    SetPen(s->canvas, 1);
    SetFill(s->canvas);
  }
  a.canvas.Rectangle(10, 8, 40, 30);
  // Opposite corners may come in either order, and the exclusive edge is the larger coordinate in
  // both cases: column 40 stays clear here too.
  b.canvas.Rectangle(40, 30, 10, 8);
  EXPECT_EQ(a.image, b.image);
}

TEST(Rectangle, EmptyRectangleDrawsNothing) {
  Surface s;
  SetPen(s.canvas, 3);
  SetFill(s.canvas);
  // With zero width or zero height even a wide pen must leave nothing, although its band around
  // the degenerate edge would cover pixels.
  s.canvas.Rectangle(10, 8, 10, 30);
  s.canvas.Rectangle(10, 8, 40, 8);
  EXPECT_EQ(s.PaintedCount(), 0);
}

TEST(Rectangle, InsideFramePenWiderThanTheFigureCoversItAll) {
  Surface s;
  SetPen(s.canvas, 10, psInsideFrame);
  SetFill(s.canvas);
  s.canvas.Rectangle(10, 10, 16, 14);
  s.canvas.Ellipse(30, 10, 36, 14);
  // Both figures measure 6 x 4 and the pen is 10 wide, so no room is left for the brush. The
  // extent runs from the first figure's left side to the second's right side in pen colour.
  EXPECT_EQ(s.BoundsOf(kPen), QRect(QPoint(10, 10), QPoint(35, 13))) << s.Map();
  // The full 24 pixels of each box are covered; the ellipse too loses its clear corners here.
  EXPECT_EQ(s.PaintedCount(), 2 * 6 * 4);
}

TEST(Rectangle, WidePenOfADesignObjectStaysInsideTheObject) {
  // A 40 x 20 object at (10, 10) with a pen of width 4 draws Rectangle(2, 2, 39, 19).
  Surface s;
  s.canvas.SetOrigin(QPoint(10, 10));
  SetPen(s.canvas, 4);
  SetFill(s.canvas);
  // The last column is 38, or 48 on the surface, and the pen adds one pixel beyond it: 49, the
  // object's own last column. On the left 12 - 2 = 10. The figure thus fills the 40 x 20 object
  // exactly.
  s.canvas.Rectangle(2, 2, 39, 19);
  EXPECT_EQ(s.PaintedBounds(), QRect(10, 10, 40, 20)) << s.Map();
  // Columns 8 and 9 are still clear and column 10 is painted, so the band begins exactly at the
  // object's edge.
  EXPECT_EQ(RowPattern(s, 20, 8, 10), QStringLiteral("..#"));
  EXPECT_EQ(s.At(13, 20), kPen);
  EXPECT_EQ(s.At(14, 20), kFill);
  EXPECT_EQ(s.At(46, 20), kPen);
  EXPECT_EQ(s.At(45, 20), kFill);
  EXPECT_EQ(s.At(30, 10), kPen);
  EXPECT_EQ(s.At(30, 13), kPen);
  EXPECT_EQ(s.At(30, 14), kFill);
  EXPECT_EQ(s.At(30, 26), kPen);
  EXPECT_EQ(s.At(30, 29), kPen);
  EXPECT_EQ(s.At(30, 25), kFill);
  // The corners are round joins: the outermost corner pixel stays clear.
  EXPECT_FALSE(s.Painted(10, 10));
  EXPECT_FALSE(s.Painted(49, 29));
  EXPECT_TRUE(s.Painted(11, 11));
}

TEST(Rectangle, DottedOutlineRunsThreeOnThreeOffCounterClockwiseFromTheTopRight) {
  Surface s;
  SetPen(s.canvas, 1, psDot);
  s.canvas.Brush().SetStyle(bsClear);
  s.canvas.Rectangle(10, 8, 40, 30);
  // The walk Windows takes: left along the top, down the left side, right
  // along the bottom, up the right side; each side leaves out its end corner.
  std::vector<QPoint> walk;
  // The loops take 29, 21, 29 and 21 pixels, 100 in all. Each corner is appended by the side that
  // starts there, so it is counted once and the pattern does not stumble.
  for (int x = 39; x > 10; --x) walk.emplace_back(x, 8);
  for (int y = 8; y < 29; ++y) walk.emplace_back(10, y);
  for (int x = 10; x < 39; ++x) walk.emplace_back(x, 29);
  for (int y = 29; y > 8; --y) walk.emplace_back(39, y);
  QString expected, actual;
  for (std::size_t i = 0; i < walk.size(); ++i) {
    // The index runs on across corners, so a dash may bend around one. 100 is no multiple of 6:
    // the walk ends after three pixels on and one off, just before its starting pixel.
    expected += (i % 6) < 3 ? QLatin1Char('#') : QLatin1Char('.');
    actual += s.Painted(walk[i].x(), walk[i].y()) ? QLatin1Char('#') : QLatin1Char('.');
  }
  EXPECT_EQ(actual, expected);
  // The walk sees its own pixels alone; comparing the totals shows that nothing was painted
  // elsewhere.
  EXPECT_EQ(s.PaintedCount(), actual.count(QLatin1Char('#')));
}

// ---------------------------------------------------------------- Ellipse

struct BoxCase {
  // Right and bottom are exclusive, as in the canvas calls the values are passed to.
  int left, top, right, bottom;
};

class EllipseExtents : public ::testing::TestWithParam<BoxCase> {};

TEST_P(EllipseExtents, OnePixelPenTouchesLeftTopAndRightMinusOneBottomMinusOne) {
  const BoxCase b = GetParam();
  Surface s;
  SetPen(s.canvas, 1);
  s.canvas.Brush().SetStyle(bsClear);
  s.canvas.Ellipse(b.left, b.top, b.right, b.bottom);
  EXPECT_EQ(s.PaintedBounds(), QRect(QPoint(b.left, b.top), QPoint(b.right - 1, b.bottom - 1))) << s.Map();
  // A closed curve: each row it crosses holds exactly its two ends or one run at the top and bottom.
  const int midY = (b.top + b.bottom - 1) / 2;
  // With an even height there are two middle rows and the integer division picks the upper one: (8
  // + 29) / 2 gives 18. The ellipse must touch both sides there.
  EXPECT_TRUE(s.Painted(b.left, midY));
  EXPECT_TRUE(s.Painted(b.right - 1, midY));
  EXPECT_FALSE(s.Painted((b.left + b.right - 1) / 2, midY)) << "the inside stays clear";
  EXPECT_FALSE(s.Painted(b.left, b.top)) << "the box's corner is outside the ellipse";
}

TEST_P(EllipseExtents, FillWithoutAPenCoversTheSameBoxAsTheOutline) {
  const BoxCase b = GetParam();
  Surface outlined, filled;
  SetPen(outlined.canvas, 1);
  SetFill(outlined.canvas);
  outlined.canvas.Ellipse(b.left, b.top, b.right, b.bottom);
  filled.canvas.Pen().SetStyle(psClear);
  SetFill(filled.canvas);
  // Unlike a rectangle, an ellipse without a pen does not stop one pixel short: its fill has to
  // reach the last column and row of the box.
  filled.canvas.Ellipse(b.left, b.top, b.right, b.bottom);
  const QRect box(QPoint(b.left, b.top), QPoint(b.right - 1, b.bottom - 1));
  EXPECT_EQ(filled.PaintedBounds(), box) << filled.Map();
  // Both cover the same pixels: the outline is drawn over the fill's edge.
  for (int y = 0; y < 40; ++y)
    for (int x = 0; x < 60; ++x) ASSERT_EQ(outlined.Painted(x, y), filled.Painted(x, y)) << x << "," << y;
  // Each row of the fill is one run.
  for (int y = box.top(); y <= box.bottom(); ++y) {
    const QString row = RowPattern(filled, y, 0, 59);
    // Each ".#" marks the start of a run. A run that begins in column 0 has no dot before it and
    // is added separately, so the sum is the number of runs and must be one.
    EXPECT_EQ(row.count(QStringLiteral(".#")) + (row.startsWith(QLatin1Char('#')) ? 1 : 0), 1) << row;
  }
}

INSTANTIATE_TEST_SUITE_P(Boxes, EllipseExtents,
                         ::testing::Values(BoxCase{10, 8, 40, 30}, BoxCase{10, 8, 41, 31}, BoxCase{5, 5, 12, 9},
                                           BoxCase{20, 4, 40, 24}, BoxCase{3, 2, 58, 38}),
                         [](const auto& info) {
                           const BoxCase& b = info.param;
                           // The size serves as the test name, as in W30H22, so two boxes of equal
                           // size would clash even at different positions.
                           return "W" + std::to_string(b.right - b.left) + "H" + std::to_string(b.bottom - b.top);
                         });

TEST(Ellipse, WidePenIsCentredOnTheOutline) {
  Surface s;
  SetPen(s.canvas, 4);
  SetFill(s.canvas);
  s.canvas.Ellipse(10, 8, 40, 30);
  // Same split as for the rectangle: two pixels beyond the left and top, one beyond the right and
  // bottom. On the middle row the band is columns 8 to 11, and the fill starts at 12.
  EXPECT_EQ(s.PaintedBounds(), QRect(QPoint(8, 6), QPoint(40, 30))) << s.Map();
  EXPECT_EQ(s.At(8, 18), kPen);
  EXPECT_EQ(s.At(11, 18), kPen);
  EXPECT_EQ(s.At(12, 18), kFill);
  EXPECT_EQ(s.At(25, 19), kFill);
}

TEST(Ellipse, InsideFramePenStaysInTheBox) {
  Surface s;
  SetPen(s.canvas, 4, psInsideFrame);
  SetFill(s.canvas);
  s.canvas.Ellipse(10, 8, 40, 30);
  // The extent equals that of a one-pixel pen; the four pixels of width go inwards.
  EXPECT_EQ(s.PaintedBounds(), QRect(QPoint(10, 8), QPoint(39, 29))) << s.Map();
}

TEST(Ellipse, DashesRunAlongTheOutline) {
  Surface solid, dotted;
  SetPen(solid.canvas, 1);
  SetPen(dotted.canvas, 1, psDot);
  for (Surface* s : {&solid, &dotted}) {
    s->canvas.Brush().SetStyle(bsClear);
    s->canvas.Ellipse(10, 8, 40, 30);
  }
  // Every dot lies on the solid outline; about half of it is drawn.
  for (int y = 0; y < 40; ++y)
    for (int x = 0; x < 60; ++x)
      if (dotted.Painted(x, y)) {
        ASSERT_TRUE(solid.Painted(x, y)) << x << "," << y;
      }
  const int all = solid.PaintedCount(), dots = dotted.PaintedCount();
  // Three on and three off draw about half the outline. Its length need not be a multiple of six,
  // so the last period may be cut short, and the limits allow three pixels either way.
  EXPECT_GE(dots, all / 2 - 3);
  EXPECT_LE(dots, all / 2 + 3);
}

// ---------------------------------------------------------------- RoundRect

TEST(RoundRect, ExtentsAreThoseOfTheRectangleWithRoundedCorners) {
  Surface s;
  SetPen(s.canvas, 1);
  s.canvas.Brush().SetStyle(bsClear);
  s.canvas.RoundRect(10, 8, 40, 30, 12, 8);
  EXPECT_EQ(s.PaintedBounds(), QRect(QPoint(10, 8), QPoint(39, 29))) << s.Map();
  for (QPoint corner : {QPoint(10, 8), QPoint(39, 8), QPoint(10, 29), QPoint(39, 29)})
    EXPECT_FALSE(s.Painted(corner.x(), corner.y()));
  // The 12 x 8 corner ellipses: the straight top edge runs between them.
  EXPECT_TRUE(s.Painted(16, 8));
  EXPECT_TRUE(s.Painted(33, 8));
  EXPECT_FALSE(s.Painted(12, 8));
  EXPECT_FALSE(s.Painted(37, 8));
  EXPECT_TRUE(s.Painted(10, 12));
  EXPECT_TRUE(s.Painted(10, 25));
  EXPECT_FALSE(s.Painted(10, 9));
}

TEST(RoundRect, FullSizedCornersMakeTheEllipseAndTinyCornersTheRectangle) {
  Surface round, ellipse, square, rectangle;
  for (Surface* s : {&round, &ellipse, &square, &rectangle}) {
    SetPen(s->canvas, 1);
    SetFill(s->canvas);
  }
  // 30 x 22 is the size of the figure itself, so the four corner arcs meet and no straight edge is
  // left.
  round.canvas.RoundRect(10, 8, 40, 30, 30, 22);
  ellipse.canvas.Ellipse(10, 8, 40, 30);
  EXPECT_EQ(round.image, ellipse.image);
  // Corners of 2 x 2 are too small to cut a pixel off, so the image must equal the plain
  // rectangle's, corners included.
  square.canvas.RoundRect(10, 8, 40, 30, 2, 2);
  rectangle.canvas.Rectangle(10, 8, 40, 30);
  EXPECT_EQ(square.image, rectangle.image);
}

// ---------------------------------------------------------------- Polygon

TEST(Polygon, OutlineIncludesEveryVertexAndTheFillStaysInside) {
  Surface s;
  SetPen(s.canvas, 1);
  SetFill(s.canvas);
  s.canvas.Polygon(QPolygon({QPoint(10, 5), QPoint(40, 5), QPoint(40, 30), QPoint(10, 30)}));
  // Vertices are pixels of the outline, so column 40 and row 30 are painted, whereas Rectangle
  // with the same numbers would end at 39 and 29. The closing side back to the first point is
  // drawn without repeating that point.
  EXPECT_EQ(s.PaintedBounds(), QRect(QPoint(10, 5), QPoint(40, 30)));
  EXPECT_EQ(s.At(40, 30), kPen);
  EXPECT_EQ(s.At(25, 17), kFill);
}

TEST(Polygon, SelfCrossingPolygonFillsAlternately) {
  // A five-pointed star: its middle is covered twice and stays unfilled.
  Surface s;
  s.canvas.Pen().SetStyle(psClear);
  SetFill(s.canvas);
  s.canvas.Polygon(QPolygon({QPoint(30, 2), QPoint(42, 37), QPoint(12, 15), QPoint(48, 15), QPoint(18, 37)}));
  // The same star used as a clip region includes its middle, because regions follow the winding
  // rule. Do not let the two share one fill rule.
  EXPECT_FALSE(s.Painted(30, 20));
  EXPECT_TRUE(s.Painted(30, 8));
}

// ---------------------------------------------------------------- Lines

struct LineCase {
  const char* name;
  QPoint from, to;
};

// The table mixes straight, diagonal, shallow and steep lines with their opposite directions,
// since rounding and the choice of the longer axis differ between them.
const LineCase kLines[] = {
    {"Right", {5, 5}, {30, 5}},      {"Left", {30, 5}, {5, 5}},      {"Down", {5, 5}, {5, 30}},
    {"Up", {5, 30}, {5, 5}},         {"Diagonal", {5, 5}, {30, 30}}, {"DiagonalBack", {30, 30}, {5, 5}},
    {"Shallow", {5, 5}, {45, 17}},   {"Steep", {8, 3}, {20, 36}},    {"UpRight", {5, 30}, {40, 12}},
    {"DownLeft", {50, 4}, {14, 33}},
};

class LineToPixels : public ::testing::TestWithParam<LineCase> {};

TEST_P(LineToPixels, OnePixelLinesIncludeTheStartAndLeaveOutTheEnd) {
  const LineCase& c = GetParam();
  // Width 0 means one pixel, so both widths must give the same line.
  for (int width : {0, 1}) {
    Surface s;
    SetPen(s.canvas, width);
    s.canvas.MoveTo(c.from.x(), c.from.y());
    s.canvas.LineTo(c.to.x(), c.to.y());
    EXPECT_TRUE(s.Painted(c.from.x(), c.from.y()));
    EXPECT_FALSE(s.Painted(c.to.x(), c.to.y()));
    // One pixel for each step along the longer axis: Shallow goes 40 across and 12 down and paints
    // 40.
    EXPECT_EQ(s.PaintedCount(), std::max(std::abs(c.to.x() - c.from.x()), std::abs(c.to.y() - c.from.y())));
    const QRect span(QPoint(std::min(c.from.x(), c.to.x()), std::min(c.from.y(), c.to.y())),
                     QPoint(std::max(c.from.x(), c.to.x()), std::max(c.from.y(), c.to.y())));
    EXPECT_TRUE(span.contains(s.PaintedBounds()));
    // The pen position moves to the end point although that pixel is not drawn; the next LineTo
    // starts there and paints it.
    EXPECT_EQ(s.canvas.PenPos(), c.to);
  }
}

INSTANTIATE_TEST_SUITE_P(Directions, LineToPixels, ::testing::ValuesIn(kLines),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(LineTo, TheNextLineDrawsTheSharedCorner) {
  Surface s;
  SetPen(s.canvas, 1);
  s.canvas.MoveTo(5, 5);
  s.canvas.LineTo(20, 5);
  // The corner is still open after the first line. The second line includes its own start and
  // fills it, so under an xor pen a corner is not drawn twice.
  EXPECT_FALSE(s.Painted(20, 5));
  s.canvas.LineTo(20, 20);
  EXPECT_TRUE(s.Painted(20, 5));
  EXPECT_FALSE(s.Painted(20, 20));
}

TEST(LineTo, WidePenIsSolidAndCentred) {
  Surface s;
  SetPen(s.canvas, 4, psDot);
  s.canvas.MoveTo(10, 20);
  s.canvas.LineTo(40, 20);
  for (int x = 10; x <= 40; ++x)
    for (int y = 18; y <= 21; ++y) ASSERT_TRUE(s.Painted(x, y)) << x << "," << y;
  EXPECT_FALSE(s.Painted(25, 17));
  EXPECT_FALSE(s.Painted(25, 22));
  // The band is rows 18 to 21. At the ends the pen reaches two pixels before column 10 and one
  // past column 40, so a wide line covers its end point where a one-pixel line does not.
  EXPECT_EQ(s.PaintedBounds(), QRect(QPoint(8, 18), QPoint(41, 21))) << s.Map();
}

struct DashCase {
  const char* name;
  TPenStyle style;
  std::vector<int> runs;  // on, off, on, off ...
};

// The runs are counted in pixels. Dot repeats after 6 of them, the other three after 24.
const DashCase kDashes[] = {
    {"Dot", psDot, {3, 3}},
    {"Dash", psDash, {18, 6}},
    {"DashDot", psDashDot, {9, 6, 3, 6}},
    {"DashDotDot", psDashDotDot, {9, 3, 3, 3, 3, 3}},
};

// Builds the picture of a dashed line: even entries draw, odd ones skip, and the list starts over
// at its end. It needs an even number of positive runs, or the alternation breaks or the loop
// never ends. Runs {3, 3} with length 8 give "###...##".
QString ExpectedDashes(const std::vector<int>& runs, int length) {
  QString out;
  for (std::size_t i = 0; out.size() < length; i = (i + 1) % runs.size())
    out += QString(runs[i], i % 2 == 0 ? QLatin1Char('#') : QLatin1Char('.'));
  // The last run may overshoot the length, so the surplus is cut off.
  return out.left(length);
}

class PenDashes : public ::testing::TestWithParam<DashCase> {};

TEST_P(PenDashes, OnePixelPensDashWithWindowsRunLengths) {
  const DashCase& c = GetParam();
  for (int width : {0, 1}) {
    Surface s;
    SetPen(s.canvas, width, c.style);
    s.canvas.Brush().SetStyle(bsClear);
    s.canvas.MoveTo(2, 10);
    s.canvas.LineTo(58, 10);
    // The line covers columns 2 to 57, 56 pixels; column 58 is its left-out end and is not
    // compared.
    EXPECT_EQ(RowPattern(s, 10, 2, 57), ExpectedDashes(c.runs, 56)) << "width " << width;
  }
}

TEST_P(PenDashes, WiderPensAreSolid) {
  const DashCase& c = GetParam();
  Surface s;
  SetPen(s.canvas, 2, c.style);
  s.canvas.MoveTo(2, 10);
  s.canvas.LineTo(58, 10);
  // A pen of width 2 covers its row and the one above. It includes the end point, so columns 2 to
  // 58 give 57 pixels without a gap.
  EXPECT_EQ(RowPattern(s, 10, 2, 58), QString(57, QLatin1Char('#')));
  EXPECT_EQ(RowPattern(s, 9, 2, 58), QString(57, QLatin1Char('#')));
}

TEST_P(PenDashes, DiagonalDashesCountPixelsAlongTheLine) {
  const DashCase& c = GetParam();
  Surface s;
  SetPen(s.canvas, 1, c.style);
  s.canvas.Brush().SetStyle(bsClear);
  s.canvas.MoveTo(1, 1);
  s.canvas.LineTo(39, 39);
  QString diagonal;
  for (int i = 1; i < 39; ++i) diagonal += s.Painted(i, i) ? QLatin1Char('#') : QLatin1Char('.');
  // A run counts pixels, not distance: the diagonal from 1 to 38 has 38 pixels and shows the same
  // runs as a horizontal line of that many.
  EXPECT_EQ(diagonal, ExpectedDashes(c.runs, 38));
}

INSTANTIATE_TEST_SUITE_P(Styles, PenDashes, ::testing::ValuesIn(kDashes),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(PenDashes, GapsTakeTheBrushColourWhileTheBrushIsSolid) {
  Surface s(60, 40, QColor(Qt::gray));
  SetPen(s.canvas, 1, psDot);
  SetFill(s.canvas, clRed);
  s.canvas.MoveTo(0, 10);
  s.canvas.LineTo(12, 10);
  EXPECT_EQ(s.At(0, 10), kPen);
  // Column 3 is the first pixel of the first gap, since a dot is three pixels on and three off.
  EXPECT_EQ(s.At(3, 10), clRed);
  s.canvas.Brush().SetStyle(bsHorizontal);
  s.canvas.MoveTo(0, 20);
  s.canvas.LineTo(12, 20);
  // Row 20 is fresh ground, so the gap must show the surface's grey and not the brush's colour.
  EXPECT_EQ(s.At(3, 20), FromQColor(QColor(Qt::gray))) << "not solid: the gaps stay transparent";
}

TEST(PenDashes, PolylineRunsThePatternOnWhileEachLineToStartsAfresh) {
  Surface poly, lines;
  for (Surface* s : {&poly, &lines}) {
    SetPen(s->canvas, 1, psDash);
    s->canvas.Brush().SetStyle(bsClear);
  }
  // Places the pen away from the polyline, so that the check below notices a Polyline that starts
  // from the pen or moves it.
  poly.canvas.MoveTo(1, 1);
  poly.canvas.Polyline(QPolygon({QPoint(2, 10), QPoint(10, 10), QPoint(58, 10)}));
  // The middle vertex at column 10 comes after 8 pixels, inside the first dash of 18. The dash
  // must continue through it as if the two segments were one line.
  EXPECT_EQ(RowPattern(poly, 10, 2, 57), ExpectedDashes({18, 6}, 56));
  EXPECT_FALSE(poly.Painted(58, 10)) << "the last point is left out";
  EXPECT_EQ(poly.canvas.PenPos(), QPoint(1, 1)) << "Polyline leaves the pen position alone";
  lines.canvas.MoveTo(2, 10);
  lines.canvas.LineTo(10, 10);
  lines.canvas.LineTo(58, 10);
  // The second LineTo begins a new dash at column 10. Its 18 pixels follow the 8 of the first
  // line, making one run of 26, and its 48 pixels hold two whole periods of 24.
  EXPECT_EQ(RowPattern(lines, 10, 2, 57), QString(8, QLatin1Char('#')) + ExpectedDashes({18, 6}, 48));
}

}  // namespace

namespace {

// ---------------------------------------------------------------- FillRect, FrameRect

TEST(FillRect, FillsTheHalfOpenRectangleWithTheBrushWhateverThePenMode) {
  Surface s;
  s.canvas.Pen().SetMode(pmXor);
  SetFill(s.canvas);
  s.canvas.FillRect(TRect{10, 8, 40, 30});
  EXPECT_EQ(s.PaintedBounds(), QRect(QPoint(10, 8), QPoint(39, 29)));
  // An xor of yellow with the white surface would leave another colour, so finding plain yellow
  // shows that FillRect ignores the pen mode.
  EXPECT_EQ(s.At(10, 8), kFill);
  s.canvas.Brush().SetStyle(bsClear);
  s.canvas.FillRect(TRect{0, 0, 60, 40});
  // The count is still that of the first rectangle, 660: a clear brush neither fills nor erases.
  EXPECT_EQ(s.PaintedCount(), 30 * 22);
}

TEST(FrameRect, OnePixelFrameInTheBrushOnTheRectanglesBorder) {
  Surface s;
  s.canvas.Pen().SetMode(pmXor);
  SetFill(s.canvas, clRed);
  s.canvas.FrameRect(TRect{10, 8, 40, 30});
  EXPECT_EQ(s.PaintedBounds(), QRect(QPoint(10, 8), QPoint(39, 29)));
  // Top and bottom take 30 pixels each with the corners; the sides add the 20 rows between them.
  // The frame lies inside the half-open rectangle, so it ends at (39, 29).
  EXPECT_EQ(s.PaintedCount(), 2 * 30 + 2 * 20);
  EXPECT_EQ(s.At(39, 29), clRed);
  // This is the first pixel inside the corner: the frame stays one pixel thick and the brush does
  // not fill the middle.
  EXPECT_FALSE(s.Painted(11, 9));
  Surface clear;
  clear.canvas.Brush().SetStyle(bsClear);
  clear.canvas.FrameRect(TRect{10, 8, 40, 30});
  EXPECT_EQ(clear.PaintedCount(), 0) << "a clear brush frames nothing";
}

}  // namespace
