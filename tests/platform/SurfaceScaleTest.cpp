// SPDX-License-Identifier: GPL-3.0-or-later
// A windowed control painted at more image pixels than control pixels (a
// high-density screen, a zoomed view): drawn sharp at that resolution, not
// enlarged, with the control's pixels where they were.

#include "TestSupport.h"
#include "platform/widgets/WinControl.h"

#include <gtest/gtest.h>

namespace {

// Text and a one-pixel frame, in control pixels.
class TSample : public TControl {
 public:
  using TControl::TControl;
  void Paint(TCanvas& canvas) override {
    canvas.Font().SetName(QStringLiteral("Liberation Sans"));
    canvas.Font().SetSize(14);
    canvas.Font().SetColor(0x00800000);  // navy
    canvas.Brush().SetStyle(bsClear);
    canvas.TextOut(4, 4, QStringLiteral("Jane Q. Public"));
    canvas.Pen().SetColor(clBlack);
    canvas.Rectangle(0, 0, Width(), Height());
  }
};

// Of the aligned 2 x 2 blocks that hold ink (any pixel other than white), the share whose four pixels are one
// colour: 1 for a picture enlarged from one at half the size.
double UniformInkBlocks(const QImage& image) {
  int ink = 0, uniform = 0;
  for (int y = 0; y + 1 < image.height(); y += 2)
    for (int x = 0; x + 1 < image.width(); x += 2) {
      const QRgb a = image.pixel(x, y), b = image.pixel(x + 1, y), c = image.pixel(x, y + 1),
                 d = image.pixel(x + 1, y + 1);
      const QRgb white = qRgb(255, 255, 255);
      if (a == white && b == white && c == white && d == white) continue;
      ++ink;
      if (a == b && b == c && c == d) ++uniform;
    }
  return ink ? static_cast<double>(uniform) / ink : 1.0;
}

TEST(SurfaceScaleTest, TwiceThePixelsPaintTextSharpAndKeepTheFrameOnItsPixels) {
  TComponent owner;
  TWinControl host(&owner);
  host.SetBounds(0, 0, 160, 40);
  auto* sample = new TSample(&owner);
  sample->SetParent(&host);
  sample->SetBounds(10, 5, 140, 30);
  const QImage single = host.Surface().copy();
  ASSERT_EQ(single.size(), QSize(160, 40));
  host.SetSurfaceScale(2.0);
  const QImage twice = host.Surface();
  ASSERT_EQ(twice.size(), QSize(320, 80));
  EXPECT_EQ(twice.devicePixelRatio(), 2.0);
  // The text is drawn anew at the finer grid, not enlarged: few of its blocks are one colour.
  const QImage enlarged = single.scaled(320, 80);
  EXPECT_GT(UniformInkBlocks(enlarged), 0.95);
  const double sharp = UniformInkBlocks(twice.copy(QRect(28, 18, 260, 44)));
  EXPECT_LT(sharp, 0.7) << sharp;
  // The frame: control pixel (10, 5) is the 2 x 2 block at (20, 10), black; the one inside is not.
  for (const QPoint p : {QPoint(20, 10), QPoint(21, 11), QPoint(20, 40), QPoint(298, 40), QPoint(299, 69)})
    EXPECT_EQ(twice.pixelColor(p), QColor(Qt::black)) << p.x() << "," << p.y();
  EXPECT_NE(twice.pixelColor(22, 40), QColor(Qt::black));
  EXPECT_NE(twice.pixelColor(19, 40), QColor(Qt::black));
  EXPECT_NE(twice.pixelColor(297, 40), QColor(Qt::black));
  EXPECT_NE(twice.pixelColor(300, 40), QColor(Qt::black));
  // A pixel read back through the canvas is the control pixel's.
  EXPECT_EQ(host.Canvas().Pixel(10, 20), clBlack);
  EXPECT_EQ(host.Canvas().Pixel(11, 20), clWhite);
}

}  // namespace
