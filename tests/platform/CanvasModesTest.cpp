// SPDX-License-Identifier: GPL-3.0-or-later
// Pen modes as raster operations, hatch brushes and pattern transfers.

#include "CanvasTestSupport.h"

#include <gtest/gtest.h>

#include <functional>

using canvas_test::Surface;

namespace {

// A picture with a different colour in every pixel.
void PaintGradient(QImage& image) {
  // On a 60 x 40 surface red reaches 236 and green 234, so neither wraps and the pair alone tells
  // pixels apart. Blue may exceed 255 and is masked.
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) image.setPixel(x, y, qRgb(x * 4, y * 6, (x * 7 + y * 3) & 0xFF));
}

// Looks at alpha alone. Inverting a whole 32-bit pixel would also clear its alpha, which comparing
// colours without alpha would not show.
bool AllOpaque(const QImage& image) {
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
      if (qAlpha(image.pixel(x, y)) != 0xFF) return false;
  return true;
}

// ---------------------------------------------------------------- pen modes

struct ModeCase {
  const char* name;
  TPenMode mode;
  // Works on whole words, so inverting modes such as ~d also set bits above the colour. Callers
  // mask the result to 24 bits.
  std::function<std::uint32_t(std::uint32_t pen, std::uint32_t dest)> rop;
};

// The expected result of each mode as a bit formula of pen and destination. pmNop is not listed
// because it draws nothing; it has its own test below.
const ModeCase kModes[] = {
    {"Black", pmBlack, [](auto, auto) { return 0u; }},
    {"White", pmWhite, [](auto, auto) { return ~0u; }},
    {"Not", pmNot, [](auto, auto d) { return ~d; }},
    {"Copy", pmCopy, [](auto p, auto) { return p; }},
    {"NotCopy", pmNotCopy, [](auto p, auto) { return ~p; }},
    {"MergePenNot", pmMergePenNot, [](auto p, auto d) { return p | ~d; }},
    {"MaskPenNot", pmMaskPenNot, [](auto p, auto d) { return p & ~d; }},
    {"MergeNotPen", pmMergeNotPen, [](auto p, auto d) { return ~p | d; }},
    {"MaskNotPen", pmMaskNotPen, [](auto p, auto d) { return ~p & d; }},
    {"Merge", pmMerge, [](auto p, auto d) { return p | d; }},
    {"NotMerge", pmNotMerge, [](auto p, auto d) { return ~(p | d); }},
    {"Mask", pmMask, [](auto p, auto d) { return p & d; }},
    {"NotMask", pmNotMask, [](auto p, auto d) { return ~(p & d); }},
    {"Xor", pmXor, [](auto p, auto d) { return p ^ d; }},
    {"NotXor", pmNotXor, [](auto p, auto d) { return ~(p ^ d); }},
};

class PenModes : public ::testing::TestWithParam<ModeCase> {};

TEST_P(PenModes, PenAndBrushCombineWithTheDestinationAndStayOpaque) {
  const ModeCase& c = GetParam();
  // The colours mix set and clear bits in each channel so that the modes give different results.
  // In the red channel, pen 0xC3 on 0x96 gives 0x82 for Mask and 0x55 for Xor.
  const QColor dest(0x96, 0x3C, 0xA5);
  const TColor pen = RGBColor(0xC3, 0x5A, 0x0F), brush = RGBColor(0x21, 0xE4, 0x77);
  Surface s(60, 40, dest);
  s.canvas.Pen().SetColor(pen);
  s.canvas.Pen().SetMode(c.mode);
  s.canvas.Brush().SetColor(brush);
  // The line stays clear of the rectangle, since a pixel reached by both would be combined twice
  // and no longer match the formula.
  s.canvas.MoveTo(2, 2);
  s.canvas.LineTo(50, 2);
  s.canvas.Rectangle(10, 10, 40, 30);
  const std::uint32_t d = dest.rgb() & 0xFFFFFF;
  // Both colours go through the same RGB layout before they are combined. The inner mask drops
  // alpha from the operand, the outer one drops the high bits an inversion sets.
  auto expected = [&](TColor color) { return c.rop(ToQColor(color).rgb() & 0xFFFFFFu, d) & 0xFFFFFFu; };
  EXPECT_EQ(s.Rgb(20, 2), expected(pen)) << "line";
  EXPECT_EQ(s.Rgb(10, 20), expected(pen)) << "outline";
  // The brush is expected to follow the pen's mode: it is combined with the destination by the
  // same formula as the pen.
  EXPECT_EQ(s.Rgb(25, 20), expected(brush)) << "fill";
  EXPECT_EQ(s.Rgb(5, 20), d) << "outside";
  EXPECT_TRUE(AllOpaque(s.image));
}

INSTANTIATE_TEST_SUITE_P(Modes, PenModes, ::testing::ValuesIn(kModes),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(PenModes, NopDrawsNothing) {
  Surface s;
  PaintGradient(s.image);
  const QImage before = s.image;
  s.canvas.Pen().SetMode(pmNop);
  // A wide pen and a solid brush give each figure both an outline and a fill, and neither may
  // touch the picture.
  s.canvas.Pen().SetWidth(3);
  s.canvas.Brush().SetColor(clRed);
  s.canvas.Rectangle(5, 5, 30, 30);
  s.canvas.Ellipse(5, 5, 30, 30);
  s.canvas.RoundRect(5, 5, 30, 30, 8, 8);
  s.canvas.Polygon(QPolygon({QPoint(1, 1), QPoint(40, 5), QPoint(20, 30)}));
  s.canvas.MoveTo(0, 0);
  s.canvas.LineTo(50, 30);
  EXPECT_EQ(s.image, before);
}

TEST(PenModes, XorWithWhiteInvertsAndNotInvertsWhateverThePen) {
  Surface s;
  PaintGradient(s.image);
  const QImage before = s.image;
  s.canvas.Pen().SetColor(clWhite);
  s.canvas.Pen().SetMode(pmXor);
  s.canvas.MoveTo(0, 5);
  // The end point is left out, so a line to column 60 fills columns 0 to 59, the whole row.
  s.canvas.LineTo(60, 5);
  s.canvas.Pen().SetColor(clRed);
  s.canvas.Pen().SetMode(pmNot);
  s.canvas.MoveTo(0, 9);
  s.canvas.LineTo(60, 9);
  for (int x = 0; x < 60; ++x) {
    // White has all 24 bits set, so xor with it equals inversion. On row 9 the pen is red, and the
    // same result shows that pmNot ignores the pen's colour.
    EXPECT_EQ(s.Rgb(x, 5), ~before.pixel(x, 5) & 0xFFFFFFu) << x;
    EXPECT_EQ(s.Rgb(x, 9), ~before.pixel(x, 9) & 0xFFFFFFu) << x;
  }
  EXPECT_TRUE(AllOpaque(s.image));
}

TEST(PenModes, DottedXorRectangleDrawnTwiceRestoresThePicture) {
  // The rubber band and drag feedback: white, dotted, one pixel, xor, clear brush.
  Surface s;
  PaintGradient(s.image);
  const QImage before = s.image;
  TCanvas& c = s.canvas;
  c.Pen().SetColor(clWhite);
  c.Pen().SetStyle(psDot);
  c.Pen().SetWidth(1);
  c.Pen().SetMode(pmXor);
  c.Brush().SetStyle(bsClear);
  // The figure is 36 x 26 pixels. Its perimeter of 120 holds exactly 20 periods of three on and
  // three off, so half of it, 60 pixels, must change.
  c.Rectangle(7, 5, 43, 31);
  int changed = 0;
  for (int y = 0; y < 40; ++y) {
    for (int x = 0; x < 60; ++x) {
      if (s.image.pixel(x, y) == before.pixel(x, y)) continue;
      ++changed;
      // Each dot is inverted once, the corners too.
      EXPECT_EQ(s.Rgb(x, y), ~before.pixel(x, y) & 0xFFFFFFu) << x << "," << y;
    }
  }
  const int perimeter = 2 * (36 + 26) - 4;
  EXPECT_EQ(changed, perimeter / 2);
  // The second drawing has to start its dots at the same pixel as the first; a shifted pattern
  // would leave dots behind and invert new pixels.
  c.Rectangle(7, 5, 43, 31);
  EXPECT_EQ(s.image, before);
}

TEST(PenModes, XorEllipseAndRoundRectOutlinesAreUndoneByDrawingThemAgain) {
  Surface s;
  PaintGradient(s.image);
  const QImage before = s.image;
  TCanvas& c = s.canvas;
  c.Pen().SetColor(clWhite);
  c.Pen().SetMode(pmXor);
  c.Brush().SetStyle(bsClear);
  c.Ellipse(5, 4, 50, 33);
  // Every outline pixel is reached once: the inverted pixels are exactly the outline.
  for (int y = 0; y < 40; ++y)
    for (int x = 0; x < 60; ++x)
      if (s.image.pixel(x, y) != before.pixel(x, y)) {
        ASSERT_EQ(s.Rgb(x, y), ~before.pixel(x, y) & 0xFFFFFFu) << x << "," << y;
      }
  c.Ellipse(5, 4, 50, 33);
  EXPECT_EQ(s.image, before);
  // A pen of width 3 draws a band instead of a one-pixel outline. The band must not overlap
  // itself, or parts of it would vanish at the first drawing.
  c.Pen().SetWidth(3);
  c.RoundRect(5, 4, 50, 33, 10, 10);
  // Without this, the comparison after the second drawing would also pass if RoundRect drew
  // nothing at all.
  EXPECT_NE(s.image, before);
  c.RoundRect(5, 4, 50, 33, 10, 10);
  EXPECT_EQ(s.image, before);
}

TEST(PenModes, XorFilledWideShapesReachEachPixelOnce) {
  Surface s;
  PaintGradient(s.image);
  const QImage before = s.image;
  TCanvas& c = s.canvas;
  c.Pen().SetColor(clWhite);
  c.Pen().SetWidth(4);
  c.Pen().SetMode(pmXor);
  c.Brush().SetColor(clWhite);
  // With a pen of width 4 the rectangle reaches column 30 and the ellipse begins at column 32.
  // They must stay apart, because xor would undo any pixel they shared.
  c.Rectangle(8, 6, 30, 30);
  c.Ellipse(34, 6, 58, 34);
  for (int y = 0; y < 40; ++y)
    for (int x = 0; x < 60; ++x)
      if (s.image.pixel(x, y) != before.pixel(x, y)) {
        ASSERT_EQ(s.Rgb(x, y), ~before.pixel(x, y) & 0xFFFFFFu) << x << "," << y;
      }
  // The middle of each figure is probed by name because the loop skips unchanged pixels. Here the
  // white brush must have inverted the picture.
  EXPECT_EQ(s.Rgb(19, 18), ~before.pixel(19, 18) & 0xFFFFFFu);
  EXPECT_EQ(s.Rgb(46, 20), ~before.pixel(46, 20) & 0xFFFFFFu);
}

// ---------------------------------------------------------------- hatches

struct HatchCase {
  const char* name;
  TBrushStyle style;
  std::function<bool(int x, int y)> line;  // in surface pixels
};

// Each hatch repeats every eight pixels in both directions. FDiagonal falls to the right along
// equal remainders and BDiagonal rises to the right where they add up to 7. The two crosses are
// the unions of the single patterns.
const HatchCase kHatches[] = {
    {"Horizontal", bsHorizontal, [](int, int y) { return y % 8 == 3; }},
    {"Vertical", bsVertical, [](int x, int) { return x % 8 == 4; }},
    {"FDiagonal", bsFDiagonal, [](int x, int y) { return x % 8 == y % 8; }},
    {"BDiagonal", bsBDiagonal, [](int x, int y) { return (x + y) % 8 == 7; }},
    {"Cross", bsCross, [](int x, int y) { return y % 8 == 3 || x % 8 == 4; }},
    {"DiagCross", bsDiagCross, [](int x, int y) { return x % 8 == y % 8 || (x + y) % 8 == 7; }},
};

class Hatches : public ::testing::TestWithParam<HatchCase> {};

TEST_P(Hatches, LinesInTheBrushColourOverTheBackgroundAlignedToTheSurface) {
  const HatchCase& c = GetParam();
  Surface s(60, 40, QColor(Qt::red));
  s.canvas.SetOrigin(QPoint(3, 5));  // a child control: the hatch still lines up with the surface
  s.canvas.Brush().SetColor(clBlue);
  s.canvas.Brush().SetStyle(c.style);
  // The origin (3, 5) is subtracted from the surface's corners, so the call covers exactly 60 x 40
  // pixels.
  s.canvas.FillRect(TRect{-3, -5, 57, 35});
  s.canvas.Pen().SetStyle(psClear);
  // Covers surface rows 35 to 39 a second time, so both ways of filling must place the hatch
  // alike. Without a pen the fill stops one pixel short, which is why the right and bottom go one
  // further than in the FillRect call.
  s.canvas.Rectangle(-3, 30, 58, 36);  // the rest, through the pen-mode path
  for (int y = 0; y < 40; ++y)
    for (int x = 0; x < 60; ++x)
      ASSERT_EQ(s.At(x, y), c.line(x, y) ? clBlue : clRed) << x << "," << y << s.Map(QRect(0, 0, 16, 16));
}

INSTANTIATE_TEST_SUITE_P(Styles, Hatches, ::testing::ValuesIn(kHatches),
                         [](const auto& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------- PatternBlt

TEST(PatternBlt, DotGridAndedOntoTheCardShowsGreenOnWhiteAndMasksPictures) {
  // The design panel's grid: green dots at x = 2, y = 2 (mod 4) on white.
  QImage pattern(8, 8, QImage::Format_RGB32);
  pattern.fill(Qt::white);
  // Dots at 2 and 6 in an 8 x 8 tile continue across tile borders with the same spacing of four.
  for (int y = 2; y < 8; y += 4)
    for (int x = 2; x < 8; x += 4) pattern.setPixel(x, y, qRgb(0, 128, 0));
  Surface s;
  PaintGradient(s.image);
  // The left 20 columns stand for the empty card and the rest for a picture, so one transfer shows
  // both effects.
  for (int y = 0; y < 40; ++y)
    for (int x = 0; x < 20; ++x) s.image.setPixel(x, y, qRgb(255, 255, 255));
  const QImage before = s.image;
  s.canvas.SetOrigin(QPoint(1, 3));  // drawn from a child: the grid keeps to the surface's (0, 0)
  s.canvas.PatternBlt(TRect{-1, -3, 59, 37}, pattern, cmSrcAnd);
  for (int y = 0; y < 40; ++y) {
    for (int x = 0; x < 60; ++x) {
      const QRgb was = before.pixel(x, y);
      const bool dot = x % 4 == 2 && y % 4 == 2;
      // Anding with white keeps a pixel. Anding with (0, 128, 0) clears red and blue and keeps
      // just the top bit of green: 255 becomes 128 on the card, while the picture's green of 36 at
      // (22, 6) becomes 0, a black dot.
      const QRgb expected = dot ? qRgb(0, qGreen(was) & 128, 0) : was;
      ASSERT_EQ(s.image.pixel(x, y), expected) << x << "," << y;
    }
  }
  EXPECT_EQ(s.At(2, 2), RGBColor(0, 128, 0)) << "on white the dot shows green";
}

TEST(PatternBlt, BlacknessWhitenessAndInvertIgnoreThePattern) {
  Surface s;
  PaintGradient(s.image);
  const QImage before = s.image;
  // These three operations use no source, so a null image must not make them return early. They
  // paint three squares side by side, and the pixel at column 35 checks that nothing spills past
  // the last one.
  s.canvas.PatternBlt(TRect{0, 0, 10, 10}, QImage(), cmBlackness);
  s.canvas.PatternBlt(TRect{10, 0, 20, 10}, QImage(), cmWhiteness);
  s.canvas.PatternBlt(TRect{20, 0, 30, 10}, QImage(), cmDstInvert);
  EXPECT_EQ(s.Rgb(5, 5), 0u);
  EXPECT_EQ(s.Rgb(15, 5), 0xFFFFFFu);
  EXPECT_EQ(s.Rgb(25, 5), ~before.pixel(25, 5) & 0xFFFFFFu);
  EXPECT_EQ(s.image.pixel(35, 5), before.pixel(35, 5));
  EXPECT_TRUE(AllOpaque(s.image));
}

}  // namespace
