// SPDX-License-Identifier: GPL-3.0-or-later
// Text is drawn from the top-left corner of its cell, turned by the
// escapement, with the cell filled behind it while the brush is solid.

#include "CanvasTestSupport.h"

#include <gtest/gtest.h>

#include <functional>

using canvas_test::Surface;

namespace {

const QString kText = QStringLiteral("Orvanel");

// Yellow marks the cell and black the glyphs, so the tests can find either by colour. The negative
// height asks for an em of 13 pixels, not a cell of 13.
void Prepare(TCanvas& c, TBrushStyle brush) {
  c.Font().SetName(QStringLiteral("Arial"));
  c.Font().SetHeight(-13);
  c.Font().SetColor(clBlack);
  c.Brush().SetColor(clYellow);
  c.Brush().SetStyle(brush);
}

struct Cell {
  int width, height;
};

// Measures with the canvas's current font, so it must run after Prepare.
Cell CellOf(const TCanvas& c) { return {c.TextWidth(kText), c.TextMetrics().tmHeight}; }

TEST(TextOut, SolidBrushFillsExactlyTheTextCell) {
  Surface s(80, 40);
  Prepare(s.canvas, bsSolid);
  s.canvas.TextOut(10, 5, kText);
  const Cell cell = CellOf(s.canvas);
  // Stops early when the text has next to no width, since the bounds below would then prove
  // little.
  ASSERT_GT(cell.width, 30);
  // With a 45 by 15 cell this expects columns 10 to 54 and rows 5 to 19, with no yellow outside
  // them.
  EXPECT_EQ(s.BoundsOf(clYellow), QRect(10, 5, cell.width, cell.height)) << s.Map();
  // Glyphs may reach a pixel past their advance, no further.
  EXPECT_TRUE(QRect(9, 4, cell.width + 2, cell.height + 2).contains(s.PaintedBounds())) << s.Map();
  EXPECT_EQ(s.At(10, 5), clYellow);
  // The last filled pixel is one short of origin plus size: column 54 for a width of 45 from 10.
  EXPECT_EQ(s.At(10 + cell.width - 1, 5 + cell.height - 1), clYellow);
}

TEST(TextOut, ClearBrushLeavesTheBackgroundAndTheTopOfTheCellIsTheReferencePoint) {
  Surface s(80, 40);
  Prepare(s.canvas, bsClear);
  s.canvas.TextOut(10, 5, kText);
  const TTextMetric tm = s.canvas.TextMetrics();
  const QRect ink = s.PaintedBounds();
  ASSERT_FALSE(ink.isNull());
  // The yellow brush colour is still set, so one yellow pixel would show that the clear style was
  // ignored.
  for (int y = 0; y < 40; ++y)
    for (int x = 0; x < 80; ++x) ASSERT_NE(s.At(x, y), clYellow);
  EXPECT_TRUE(QRect(10, 5, s.canvas.TextWidth(kText), tm.tmHeight).contains(ink)) << s.Map();
  // The capitals' tops lie in the internal leading below y, the baseline tmAscent below y
  // ("Orvanel" has no descenders).
  EXPECT_GE(ink.top(), 5 + 1);
  // With an internal leading of 2 the ink must start in rows 6 to 8.
  EXPECT_LE(ink.top(), 5 + tm.tmInternalLeading + 1);
  // With an ascent of 12 the last ink row must be 15, 16 or 17, which pins the baseline to the
  // ascent and not to the cell's bottom.
  EXPECT_GE(ink.bottom(), 5 + tm.tmAscent - 2);
  EXPECT_LE(ink.bottom(), 5 + tm.tmAscent);
  EXPECT_LE(ink.left(), 11);
}

// One angle in tenths of a degree, with a function giving the expected cell, because each quarter
// turn moves the cell to another side of the reference point.
struct EscapementCase {
  int tenths;
  // The cell's painted bounds from the reference point (x, y) and the cell size.
  std::function<QRect(QPoint, Cell)> bounds;
};

class Escapement : public ::testing::TestWithParam<EscapementCase> {};

// The reference point stays fixed while the cell turns about it. For a 45 by 15 cell at (60, 60),
// 900 tenths gives QRect(60, 15, 15, 45): columns 60 to 74 and rows 15 to 59. Starting in the
// middle of a 120-pixel square leaves room for the text in each direction.
TEST_P(Escapement, TurnsTheCellCounterClockwiseAroundTheReferencePoint) {
  Surface s(120, 120);
  Prepare(s.canvas, bsSolid);
  s.canvas.SetTextEscapement(GetParam().tenths);
  const QPoint at(60, 60);
  s.canvas.TextOut(at.x(), at.y(), kText);
  // CellOf runs with the escapement still set, so the width and height must be measured along the
  // text and not along the turned axes.
  const QRect cell = GetParam().bounds(at, CellOf(s.canvas));
  EXPECT_EQ(s.BoundsOf(clYellow), cell) << s.Map();
  EXPECT_TRUE(cell.adjusted(-1, -1, 1, 1).contains(s.PaintedBounds())) << s.Map();
}

INSTANTIATE_TEST_SUITE_P(
    Angles, Escapement,
    ::testing::Values(
        EscapementCase{0, [](QPoint p, Cell c) { return QRect(p.x(), p.y(), c.width, c.height); }},
        // Reading upwards: the cell lies right of x and above y.
        EscapementCase{900, [](QPoint p, Cell c) { return QRect(p.x(), p.y() - c.width, c.height, c.width); }},
        EscapementCase{1800,
                       [](QPoint p, Cell c) { return QRect(p.x() - c.width, p.y() - c.height, c.width, c.height); }},
        EscapementCase{2700, [](QPoint p, Cell c) { return QRect(p.x() - c.height, p.y(), c.height, c.width); }}),
    [](const auto& info) { return "Tenths" + std::to_string(info.param.tenths); });

// The brush is clear because the corners of a filled, slanted cell would count as painted and
// widen the bounds.
TEST(TextOut, HalfRightAngleRisesToTheRight) {
  Surface s(120, 120);
  Prepare(s.canvas, bsClear);
  s.canvas.SetTextEscapement(450);
  s.canvas.TextOut(40, 80, kText);
  const QRect ink = s.PaintedBounds();
  // 7/10 stands in for the cosine of 45 degrees, about 0.707. A width of 45 gives 31 in integer
  // arithmetic, so the ink must reach row 52 or higher and column 68 or further right, with 3
  // pixels of tolerance.
  const int w = s.canvas.TextWidth(kText);
  // The baseline runs up and to the right at 45 degrees.
  EXPECT_LE(ink.top(), 80 - w * 7 / 10 + 3);
  EXPECT_GE(ink.right(), 40 + w * 7 / 10 - 3);
  EXPECT_LE(ink.bottom(), 80 + s.canvas.TextMetrics().tmHeight);
  EXPECT_GE(ink.left(), 40 - 1);
}

// On white, xoring with blue would give yellow, so the two images could not match if the pen mode
// affected text.
TEST(TextOut, TextIgnoresThePenModeAndUsesTheFontColour) {
  Surface copy(80, 40), xored(80, 40);
  Prepare(copy.canvas, bsClear);
  Prepare(xored.canvas, bsClear);
  xored.canvas.Pen().SetMode(pmXor);
  copy.canvas.Font().SetColor(clBlue);
  xored.canvas.Font().SetColor(clBlue);
  copy.canvas.TextOut(5, 5, kText);
  xored.canvas.TextOut(5, 5, kText);
  EXPECT_EQ(copy.image, xored.image);
  // Two blank images would also be equal, so at least one pixel must be exactly the font colour.
  bool blue = false;
  for (int y = 0; y < 40; ++y)
    for (int x = 0; x < 80; ++x) blue = blue || copy.At(x, y) == clBlue;
  EXPECT_TRUE(blue);
}

// TRect holds edges with right and bottom exclusive, so {10, 5, 30, 15} covers 20 by 10 pixels.
// The text starts one row above the rectangle and runs past its right edge, so both sides need
// clipping.
TEST(TextRect, ClipsToTheRectangleAndFillsIt) {
  Surface s(80, 40);
  Prepare(s.canvas, bsSolid);
  s.canvas.TextRect(TRect{10, 5, 30, 15}, 12, 4, kText);
  EXPECT_EQ(s.PaintedBounds(), QRect(10, 5, 20, 10)) << s.Map();
  EXPECT_EQ(s.At(10, 5), clYellow);
  // The fill covers the rectangle, so a pixel in it that is not yellow must come from the glyphs.
  bool ink = false;
  for (int y = 5; y < 15; ++y)
    for (int x = 10; x < 30; ++x) ink = ink || s.At(x, y) != clYellow;
  EXPECT_TRUE(ink);
}

TEST(TextRect, ClearBrushOnlyClips) {
  Surface s(80, 40);
  Prepare(s.canvas, bsClear);
  s.canvas.TextRect(TRect{10, 5, 30, 15}, 12, 4, kText);
  EXPECT_TRUE(QRect(10, 5, 20, 10).contains(s.PaintedBounds())) << s.Map();
  EXPECT_GT(s.PaintedCount(), 0);
  EXPECT_EQ(s.canvas.Brush().Style(), bsClear);
}

}  // namespace

namespace {

TEST(TextRect, LeavesTheBrushUntouched) {
  Surface s(80, 40);
  Prepare(s.canvas, bsSolid);
  int changes = 0;
  // Counting notifications also catches a brush that is changed and then restored, which the style
  // check at the end would miss. The handler is attached after Prepare so that the setup is not
  // counted.
  s.canvas.Brush().OnChange = [&] { ++changes; };
  s.canvas.TextRect(TRect{10, 5, 30, 15}, 12, 4, kText);
  EXPECT_EQ(changes, 0);
  EXPECT_EQ(s.canvas.Brush().Style(), bsSolid);
}

}  // namespace
