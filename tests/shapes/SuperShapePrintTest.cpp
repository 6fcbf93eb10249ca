// SPDX-License-Identifier: GPL-3.0-or-later
// What a super shape sends to the report kit: shadow, clipped surface and
// outline in order, rectangles in inches, polygons in printer dots.

#include "ShapesFixture.h"
#include "platform/graphics/RecordingReport.h"
#include "platform/graphics/Report.h"
#include "platform/report/ReportExecutor.h"
#include "shapes/Kvsshape.h"

#include <QPainter>
#include <algorithm>

namespace {

constexpr double kX = 0.5, kY = 0.25;

std::vector<const ReportOp*> OpsOf(const TRecordingReport& report, ReportOp::Kind kind) {
  std::vector<const ReportOp*> out;
  for (const ReportOp& op : report.Ops())
    if (op.kind == kind) out.push_back(&op);
  return out;
}

}  // namespace

class SuperShapePrintTest : public ShapesFixture {
 protected:
  TSuperShape* shape = nullptr;
  TRecordingReport report{600};
  void SetUp() override {
    ShapesFixture::SetUp();
    shape = Draw<TSuperShape>(psSuperShape, 96, 48, 96, 48);
  }
};

TEST_F(SuperShapePrintTest, ARectangleInInchesWithTheOutlineInHundredths) {
  shape->SetOutlineWidth(3);
  shape->SetOutlineColor(clNavy);
  shape->PrintTo(report, kX, kY);
  const auto rects = OpsOf(report, ReportOp::Rectangle);
  ASSERT_EQ(rects.size(), 1u);
  // ShapeRect (1, 1, 94, 46), moved to the object and the card.
  const std::vector<double> want = {kX + 97 / 96.0, kY + 49 / 96.0, kX + 190 / 96.0, kY + 94 / 96.0};
  for (std::size_t i = 0; i < 4; ++i) EXPECT_NEAR(rects[0]->args[i], want[i], 1e-6);
  EXPECT_EQ(rects[0]->pen.width, -3);
  EXPECT_EQ(rects[0]->pen.color, clNavy);
  EXPECT_EQ(rects[0]->brush.style, bsClear);
  EXPECT_TRUE(OpsOf(report, ReportOp::PushClipRect).empty()) << "a transparent shape prints no surface";
}

TEST_F(SuperShapePrintTest, ShadowThenClippedSurfaceThenOutline) {
  shape->SetSurfaceType(stBrushPattern);
  shape->SetBackColor(clYellow);
  shape->SetForeColor(clLime);
  shape->SetShadowOrient(soLowerRight);
  shape->SetShadowColor(clGray);
  shape->PrintTo(report, kX, kY);
  std::vector<ReportOp::Kind> drawn;
  for (const ReportOp& op : report.Ops())
    if (op.kind != ReportOp::SetPen && op.kind != ReportOp::SetBrush) drawn.push_back(op.kind);
  using K = ReportOp;
  const std::vector<ReportOp::Kind> expected = {K::Rectangle, K::PushClipRect, K::StretchDraw, K::PopClip,
                                                K::Rectangle};
  EXPECT_EQ(drawn, expected);
  const auto rects = OpsOf(report, ReportOp::Rectangle);
  EXPECT_EQ(rects[0]->brush.color, clGray);
  EXPECT_EQ(rects[0]->brush.style, bsSolid);
  EXPECT_EQ(rects[0]->pen.width, -1);
  // The one solid tile fills the object in printer dots: 96 pixels at 600 / 96 are 600 dots.
  const auto tiles = OpsOf(report, ReportOp::StretchDraw);
  ASSERT_EQ(tiles.size(), 1u);
  EXPECT_NEAR(tiles[0]->args[0], kX + 1.0, 1e-9);
  EXPECT_NEAR(tiles[0]->args[2], kX + 2.0, 1e-9);
  EXPECT_EQ(tiles[0]->brush.color, clLime) << "the brush carries ForeColor while the surface prints";
}

TEST_F(SuperShapePrintTest, PolygonsInPrinterDots) {
  shape->SetBounds(96, 48, 25, 25);
  shape->SetShape(kvstDiamond);
  shape->PrintTo(report, kX, kY);
  const auto polygons = OpsOf(report, ReportOp::Polygon);
  ASSERT_EQ(polygons.size(), 1u);
  // (12, 0) of the object: Trunc((96 + 12) * 6.25) + Trunc(600 * 0.5) dots across.
  const QPolygon& dots = polygons[0]->dots;
  ASSERT_EQ(dots.size(), 4);
  EXPECT_EQ(dots[0], QPoint(675 + 300, 300 + 150));
  EXPECT_EQ(dots[1], QPoint(750 + 300, 375 + 150));
}

TEST_F(SuperShapePrintTest, TexturePrintsOneTilePerRepeatOnPaperAndOnePictureInThePreview) {
  shape->SetBounds(96, 48, 25, 25);
  shape->SetSurfaceType(stBrushImage);
  QImage tile(10, 10, QImage::Format_RGB32);
  tile.fill(Qt::red);
  const TBitmap texture(tile);
  shape->SetImage(&texture);
  shape->PrintTo(report, kX, kY);
  // 25 pixels are 156 dots (Round(156.25)), a tile 62 dots (Round(62.5), halves to even): 3 x 3 tiles.
  const auto tiles = OpsOf(report, ReportOp::StretchDraw);
  ASSERT_EQ(tiles.size(), 9u);
  EXPECT_NEAR(tiles[1]->args[0] - tiles[0]->args[0], 62 / 600.0, 1e-9);
  report.Clear();
  panel->SetPreviewMode(true);
  shape->PrintTo(report, kX, kY);
  const auto picture = OpsOf(report, ReportOp::StretchDraw);
  ASSERT_EQ(picture.size(), 1u);
  EXPECT_EQ(picture[0]->graphic->Width(), 156);
  panel->SetPreviewMode(false);
}

namespace {

// The largest difference of one colour channel between the screen's pixels
// inside the shape and the paper's dots at their centres.
int LargestScreenToPaperDifference(const QImage& screen, const QImage& paper, const QRect& inside,
                                   double dotsPerPixel) {
  int largest = 0;
  for (int y = inside.top(); y <= inside.bottom(); ++y)
    for (int x = inside.left(); x <= inside.right(); ++x) {
      const QColor s = screen.pixelColor(x, y);
      const QColor p =
          paper.pixelColor(static_cast<int>((x + 0.5) * dotsPerPixel), static_cast<int>((y + 0.5) * dotsPerPixel));
      largest = std::max(
          {largest, std::abs(s.red() - p.red()), std::abs(s.green() - p.green()), std::abs(s.blue() - p.blue())});
    }
  return largest;
}

}  // namespace

TEST_F(SuperShapePrintTest, GradientsPrintAsTheScreenShowsThemInEveryDirectionAndSize) {
  struct Case {
    TFillDirection direction;
    QSize size;
    const char* name;
  };
  const Case cases[] = {{gdUp, {96, 48}, "up, small"},       {gdDown, {96, 48}, "down, small"},
                        {gdLeft, {96, 48}, "left, small"},   {gdRight, {96, 48}, "right, small"},
                        {gdUp, {200, 140}, "up, large"},     {gdDown, {200, 140}, "down, large"},
                        {gdLeft, {200, 140}, "left, large"}, {gdRight, {200, 140}, "right, large"}};
  constexpr double kDpi = 300;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    shape->SetBounds(96, 24, c.size.width(), c.size.height());
    shape->SetOutlineStyle(psClear);
    shape->SetBackColor(clRed);
    shape->SetGradientToColor(clYellow);
    shape->SetFillDirection(c.direction);
    shape->SetSurfaceType(stGradientFill);
    const QImage screen = Painted();

    TRecordingReport paper(kDpi);
    shape->PrintTo(paper, 0, 0);
    QImage printed(static_cast<int>(3.5 * kDpi), static_cast<int>(2 * kDpi), QImage::Format_RGB32);
    printed.fill(Qt::white);
    {
      QPainter painter(&printed);
      TReportExecutor executor(painter, kDpi, kDpi, kDpi, kDpi);
      for (const ReportOp& op : paper.Ops()) executor.Paint(op);
    }
    // The shape's inside, a pixel clear of its edges.
    const QRect inside = QRect(96, 24, c.size.width(), c.size.height()).adjusted(2, 2, -2, -2);
    // A screen pixel spans several bands, a printer dot fewer: neighbouring bands differ by one step.
    EXPECT_LE(LargestScreenToPaperDifference(screen, printed, inside, kDpi / 96), 8);
    // Red lies where the screen shows it.
    const QPoint redEnd = c.direction == gdDown    ? QPoint(inside.center().x(), inside.top())
                          : c.direction == gdUp    ? QPoint(inside.center().x(), inside.bottom())
                          : c.direction == gdRight ? QPoint(inside.left(), inside.center().y())
                                                   : QPoint(inside.right(), inside.center().y());
    EXPECT_LT(screen.pixelColor(redEnd).green(), 30);
  }
}

TEST_F(SuperShapePrintTest, GradientBandsFillTheObjectInPrinterDots) {
  shape->SetBackColor(clRed);
  shape->SetGradientToColor(clBlue);
  shape->SetFillDirection(gdUp);
  shape->SetSurfaceType(stGradientFill);
  shape->PrintTo(report, kX, kY);
  std::vector<const ReportOp*> bands;
  bool clipped = false;
  for (const ReportOp& op : report.Ops()) {
    if (op.kind == ReportOp::PushClipRect) clipped = true;
    if (op.kind == ReportOp::PopClip) clipped = false;
    if (clipped && op.kind == ReportOp::Rectangle) bands.push_back(&op);
  }
  // The object is 300 dots tall: every band is at least one dot, the first (top) one the end colour.
  ASSERT_EQ(bands.size(), 256u);
  EXPECT_EQ(bands.front()->brush.color, clBlue);
  EXPECT_EQ(bands.back()->brush.color, clRed);
  EXPECT_EQ(bands.front()->pen.style, psClear) << "bands are fills without an outline";
  // The bands end at the object's bottom edge: 48 + 48 pixels at 600 / 96, below the card's offset.
  EXPECT_NEAR(bands.front()->args[1], kY + 300 / 600.0, 1e-9);
  EXPECT_NEAR(bands.back()->args[3], kY + 600 / 600.0, 1e-9);
}
