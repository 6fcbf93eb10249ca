// SPDX-License-Identifier: GPL-3.0-or-later
// Clip regions, the canvas origin and its bounds restrict every operation.

#include "CanvasTestSupport.h"

#include <gtest/gtest.h>

#include <functional>

using canvas_test::Surface;

namespace {

// Operations that, unclipped, paint the whole 60 x 40 surface or most of it.
struct Operation {
  // Becomes part of the generated test name, so it must be unique in the table and hold letters,
  // digits or underscores.
  const char* name;
  // Coordinates here must overshoot the rectangle (10, 5)-(30, 25) that the tests clip to, or
  // ResetClipLiftsTheClip fails for the entry.
  std::function<void(TCanvas&)> draw;
};

const Operation kOperations[] = {
    {"FillRect",
     [](TCanvas& c) {
       c.FillRect(TRect{-10, -10, 100, 100});
     }},
    {"Rectangle", [](TCanvas& c) { c.Rectangle(-10, -10, 100, 100); }},
    {"Ellipse", [](TCanvas& c) { c.Ellipse(-20, -20, 80, 60); }},
    {"RoundRect", [](TCanvas& c) { c.RoundRect(-10, -10, 100, 100, 20, 20); }},
    {"Polygon",
     [](TCanvas& c) {
       // The slanted side leaves the surface's lower right corner bare, but the triangle still
       // covers the whole clip rectangle with paint on each side of it.
       c.Polygon(QPolygon({QPoint(-5, -5), QPoint(80, -5), QPoint(-5, 60)}));
     }},
    {"Lines",
     [](TCanvas& c) {
       // Width 3 with lines two rows apart makes neighbouring lines overlap, so no row is left
       // bare.
       c.Pen().SetWidth(3);
       for (int y = -2; y < 42; y += 2) {
         c.MoveTo(-5, y);
         c.LineTo(70, y);
       }
     }},
    {"Polyline",
     [](TCanvas& c) {
       c.Polyline(QPolygon({QPoint(-5, -5), QPoint(70, 45), QPoint(-5, 45), QPoint(70, -5)}));
     }},
    {"TextOut",
     [](TCanvas& c) {
       c.Font().SetHeight(-30);
       for (int y = -10; y < 40; y += 10) c.TextOut(-5, y, QStringLiteral("WWWWWWW"));
     }},
    {"TextRect",
     [](TCanvas& c) {
       c.TextRect(TRect{-5, -5, 70, 50}, 0, 0, QStringLiteral("W"));
     }},
    {"Draw",
     [](TCanvas& c) {
       // Larger than the surface: from (-10, -10) it reaches column 69 and row 49, past all four
       // edges.
       QImage image(80, 60, QImage::Format_RGB32);
       image.fill(Qt::darkGreen);
       c.Draw(-10, -10, image);
     }},
    {"StretchImage",
     [](TCanvas& c) {
       QImage image(4, 4, QImage::Format_RGB32);
       image.fill(Qt::darkGreen);
       c.StretchImage(TRect{-10, -10, 80, 60}, image);
     }},
    {"PatternBlt",
     [](TCanvas& c) {
       QImage pattern(8, 8, QImage::Format_RGB32);
       pattern.fill(Qt::black);
       c.PatternBlt(TRect{-10, -10, 80, 60}, pattern, cmSrcCopy);
     }},
    {"SetPixel",
     [](TCanvas& c) {
       // Each pixel is a separate call, so the clip has to hold for single-pixel writes as well as
       // for whole figures.
       for (int y = -5; y < 45; ++y)
         for (int x = -5; x < 65; ++x) c.SetPixel(x, y, clRed);
     }},
};

// Black and red both differ from the white surface, so outline and fill alike count as painted.
void Prepare(TCanvas& c) {
  c.Pen().SetColor(clBlack);
  c.Brush().SetColor(clRed);
}

class ClippedOperations : public ::testing::TestWithParam<Operation> {};

TEST_P(ClippedOperations, NothingLandsOutsideTheClipRectangle) {
  Surface s;
  Prepare(s.canvas);
  s.canvas.ClipToRect(TRect{10, 5, 30, 25});
  GetParam().draw(s.canvas);
  // Bounds of an empty picture would say nothing about the clip, so the test stops here if nothing
  // was painted.
  ASSERT_GT(s.PaintedCount(), 0);
  EXPECT_TRUE(QRect(10, 5, 20, 20).contains(s.PaintedBounds())) << s.Map();
}

TEST_P(ClippedOperations, ResetClipLiftsTheClip) {
  Surface s;
  Prepare(s.canvas);
  s.canvas.ClipToRect(TRect{10, 5, 30, 25});
  s.canvas.ResetClip();
  GetParam().draw(s.canvas);
  EXPECT_FALSE(QRect(10, 5, 20, 20).contains(s.PaintedBounds())) << s.Map();
}

TEST_P(ClippedOperations, AChildCanvasDrawsOnlyInsideItsBounds) {
  Surface s;
  Prepare(s.canvas);
  // The origin shifts drawing coordinates, while the bounds on the next line are given in surface
  // pixels. Logical (0, 0) lands on (20, 10), the first pixel of bounds that span columns 20 to 34
  // and rows 10 to 21.
  s.canvas.SetOrigin(QPoint(20, 10));
  s.canvas.SetBounds(QRect(20, 10, 15, 12));
  GetParam().draw(s.canvas);
  ASSERT_GT(s.PaintedCount(), 0);
  EXPECT_TRUE(QRect(20, 10, 15, 12).contains(s.PaintedBounds())) << s.Map();
}

INSTANTIATE_TEST_SUITE_P(All, ClippedOperations, ::testing::ValuesIn(kOperations),
                         [](const auto& info) { return std::string(info.param.name); });

// The rectangle is far larger than needed so that it still covers the surface after an origin
// shift: with origin (20, 10) it spans -80 to 220 across. Whatever stays unpainted was therefore
// held back by the clip or the bounds.
void FillAll(TCanvas& c) {
  c.Brush().SetColor(clRed);
  c.FillRect(TRect{-100, -100, 200, 200});
}

TEST(ClipRegions, RectangleClipIsHalfOpen) {
  Surface s;
  s.canvas.ClipToRect(TRect{10, 5, 30, 25});
  FillAll(s.canvas);
  // Column 30 and row 25 stay clear, which leaves 20 x 20 = 400 pixels.
  EXPECT_EQ(s.PaintedBounds(), QRect(10, 5, 20, 20));
  EXPECT_EQ(s.PaintedCount(), 400);
}

TEST(ClipRegions, EllipseClipIsTheWindowsEllipticRegion) {
  // Windows' elliptic and rounded regions leave out the last column and row.
  Surface s;
  s.canvas.ClipToEllipse(TRect{10, 5, 40, 35});
  FillAll(s.canvas);
  // The box's last pixel is (39, 34), and the region ends one short of it at (38, 33). Its middle
  // is then (24, 19), which is why the probes below touch the edges at (10, 19) and (24, 5).
  EXPECT_EQ(s.PaintedBounds(), QRect(QPoint(10, 5), QPoint(38, 33))) << s.Map();
  EXPECT_FALSE(s.Painted(10, 5));
  EXPECT_TRUE(s.Painted(24, 19));
  EXPECT_TRUE(s.Painted(10, 19));
  EXPECT_TRUE(s.Painted(24, 5));
}

TEST(ClipRegions, RoundRectClipCutsTheCorners) {
  Surface s;
  s.canvas.ClipToRoundRect(TRect{10, 5, 40, 35}, 12, 12);
  FillAll(s.canvas);
  EXPECT_EQ(s.PaintedBounds(), QRect(QPoint(10, 5), QPoint(38, 33))) << s.Map();
  // These are the corners of the reduced box, not of the rectangle passed in; the outer ones would
  // be clear even with square corners.
  for (QPoint corner : {QPoint(10, 5), QPoint(38, 5), QPoint(10, 33), QPoint(38, 33)})
    EXPECT_FALSE(s.Painted(corner.x(), corner.y()));
  EXPECT_TRUE(s.Painted(24, 5));
  EXPECT_TRUE(s.Painted(10, 19));
}

TEST(ClipRegions, PolygonClipUsesTheWindingRule) {
  // A five-pointed star: with the winding rule its middle is inside.
  Surface s;
  s.canvas.ClipToPolygon(QPolygon({QPoint(30, 2), QPoint(42, 37), QPoint(12, 15), QPoint(48, 15), QPoint(18, 37)}));
  FillAll(s.canvas);
  EXPECT_TRUE(s.Painted(30, 20));
  EXPECT_TRUE(s.Painted(30, 8));
  EXPECT_FALSE(s.Painted(5, 5));
  // This point lies between the star's two lower tips, inside its bounding box but outside the
  // star, so a clip to the box alone would fail here.
  EXPECT_FALSE(s.Painted(30, 36));
}

TEST(ClipRegions, EachClipReplacesThePreviousOne) {
  Surface s;
  s.canvas.ClipToRect(TRect{0, 0, 10, 10});
  // The two rectangles share no pixel: intersecting them would paint nothing, and uniting them
  // would paint both.
  s.canvas.ClipToRect(TRect{20, 20, 30, 30});
  FillAll(s.canvas);
  EXPECT_EQ(s.PaintedBounds(), QRect(20, 20, 10, 10));
}

TEST(ClipRegions, ClipIsInLogicalCoordinatesAndStaysInsideTheBounds) {
  Surface s;
  s.canvas.SetOrigin(QPoint(20, 10));
  s.canvas.SetBounds(QRect(20, 10, 15, 12));
  // With the origin added, the clip starts at (25, 15) and would run to column 69. The bounds
  // still cut it at (34, 21), so setting a clip must not discard them.
  s.canvas.ClipToRect(TRect{5, 5, 50, 50});
  FillAll(s.canvas);
  EXPECT_EQ(s.PaintedBounds(), QRect(QPoint(25, 15), QPoint(34, 21)));
}

TEST(Origin, DrawingAndReadingAreRelativeToTheOrigin) {
  Surface s;
  s.canvas.SetOrigin(QPoint(20, 10));
  s.canvas.Pen().SetColor(clNavy);
  s.canvas.Brush().SetStyle(bsClear);
  s.canvas.Rectangle(0, 0, 15, 12);
  EXPECT_EQ(s.PaintedBounds(), QRect(20, 10, 15, 12));
  // Reading adds the origin too, so this is surface pixel (20, 10), the outline's corner.
  EXPECT_EQ(s.canvas.Pixel(0, 0), clNavy);
  EXPECT_EQ(s.canvas.Pixel(1, 1), clWhite);
  s.canvas.SetPixel(3, 4, clRed);
  EXPECT_EQ(s.At(23, 14), clRed);
  // Logical (100, 100) is surface (120, 110), beyond the 60 x 40 image; such a read gives clNone
  // instead of a colour.
  EXPECT_EQ(s.canvas.Pixel(100, 100), clNone);
}

TEST(Origin, EmptyBoundsMeanTheWholeTarget) {
  Surface s;
  s.canvas.SetOrigin(QPoint(20, 10));
  // A null rectangle lifts the restriction rather than shutting out all drawing, and the origin
  // does not reduce the area: all 2400 pixels are filled.
  s.canvas.SetBounds(QRect());
  FillAll(s.canvas);
  EXPECT_EQ(s.PaintedCount(), 60 * 40);
}

}  // namespace
