// SPDX-License-Identifier: GPL-3.0-or-later
// What a super shape sends to the report kit: shadow, clipped surface and
// outline in order, rectangles in inches, polygons in printer dots.

#include "ShapesFixture.h"
#include "platform/graphics/RecordingReport.h"
#include "platform/graphics/Report.h"
#include "shapes/Kvsshape.h"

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

TEST_F(SuperShapePrintTest, GradientDirectionsAreReversedOnPaper) {
  // gdUp shows blue at the top on screen and red at the top in print.
  shape->SetBackColor(clRed);
  shape->SetGradientToColor(clBlue);
  shape->SetFillDirection(gdUp);
  shape->SetSurfaceType(stGradientFill);
  EXPECT_GT(shape->GradientBitmap().pixelColor(40, 0).blue(), 240);
  shape->PrintTo(report, kX, kY);
  std::vector<const ReportOp*> bands;
  bool clipped = false;
  for (const ReportOp& op : report.Ops()) {
    if (op.kind == ReportOp::PushClipRect) clipped = true;
    if (op.kind == ReportOp::PopClip) clipped = false;
    if (clipped && op.kind == ReportOp::Rectangle) bands.push_back(&op);
  }
  ASSERT_EQ(bands.size(), 256u) << "the band area is taller than 256 dots";
  EXPECT_EQ(bands.front()->brush.color, clRed);
  EXPECT_EQ(bands.back()->brush.color, clBlue);
  EXPECT_EQ(bands.front()->pen.style, psClear) << "bands are fills without an outline";
  // The band area reaches a quarter inch (150 dots) below the object's 300 dots.
  EXPECT_NEAR(bands.back()->args[3], (150 + 300 + 301 + 150) / 600.0, 1e-9);
}
