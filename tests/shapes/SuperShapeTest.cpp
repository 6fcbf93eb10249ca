// SPDX-License-Identifier: GPL-3.0-or-later
// The super shape's setter rules, its surfaces and how it paints.

#include "ShapesFixture.h"
#include "core/Kvfiler.h"
#include "platform/graphics/RecordingReport.h"
#include "platform/graphics/Report.h"
#include "platform/widgets/Menus.h"
#include "shapes/Kvsshape.h"

namespace {

TBitmap Checker(int w, int h) {
  QImage image(w, h, QImage::Format_RGB32);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) image.setPixelColor(x, y, (x + y) % 2 ? QColor(255, 0, 0) : QColor(0, 0, 255));
  return TBitmap(image);
}

}  // namespace

class SuperShapeTest : public ShapesFixture {
 protected:
  TSuperShape* Add(int left, int top, int width, int height) {
    return Draw<TSuperShape>(psSuperShape, left, top, width, height);
  }
};

TEST_F(SuperShapeTest, ANewShapeIsATransparentRectangleWithAThinBlackOutline) {
  TSuperShape shape(nullptr);
  EXPECT_EQ(shape.Width(), 25);
  EXPECT_EQ(shape.Height(), 25);
  EXPECT_EQ(shape.Shape(), kvstRectangle);
  EXPECT_EQ(shape.SurfaceType(), stBrushTransparent);
  EXPECT_EQ(shape.OutlineStyle(), psSolid);
  EXPECT_EQ(shape.OutlineWidth(), 1);
  EXPECT_EQ(shape.OutlineColor(), clBlack);
  EXPECT_EQ(shape.ShadowOrient(), soNone);
  EXPECT_EQ(shape.ShadowDepth(), 5);

  TSuperShape* placed = Add(40, 40, 25, 25);
  const QImage image = Painted();
  EXPECT_EQ(At(image, 40, 40), clBlack);
  EXPECT_EQ(At(image, 64, 64), clBlack);
  EXPECT_EQ(At(image, 52, 52), clWhite) << "transparent inside";
  EXPECT_EQ(At(image, 66, 66), clWhite) << "no shadow";
  EXPECT_EQ(placed->Name().left(7), QStringLiteral("Special"));
}

TEST_F(SuperShapeTest, TransparentSurfaceSwitchesTheShadowOffAndAClearOutlineBackOn) {
  TSuperShape shape(nullptr);
  shape.SetSurfaceType(stBrushPattern);
  shape.SetShadowOrient(soLowerRight);
  shape.SetPattern(bsCross);
  shape.SetOutlineStyle(psClear);
  shape.SetSurfaceType(stBrushTransparent);
  EXPECT_EQ(shape.ShadowOrient(), soNone);
  EXPECT_EQ(shape.Pattern(), bsClear);
  EXPECT_EQ(shape.OutlineStyle(), psSolid);
  // Afterwards a shadow and a clear outline may be set again.
  shape.SetShadowOrient(soUpperLeft);
  shape.SetOutlineStyle(psClear);
  EXPECT_EQ(shape.ShadowOrient(), soUpperLeft);
  EXPECT_EQ(shape.OutlineStyle(), psClear);
}

TEST_F(SuperShapeTest, LeavingTheTextureSurfaceDiscardsTheTexture) {
  TSuperShape shape(nullptr);
  shape.SetSurfaceType(stBrushImage);
  const TBitmap texture = Checker(10, 10);
  shape.SetImage(&texture);
  ASSERT_FALSE(shape.Image().Empty());
  for (TSurfaceType other : {stBrushPattern, stGradientFill, stBrushTransparent}) {
    shape.SetSurfaceType(stBrushImage);
    shape.SetImage(&texture);
    shape.SetSurfaceType(other);
    shape.SetSurfaceType(stBrushImage);
    EXPECT_TRUE(shape.Image().Empty()) << "after surface " << other;
  }
}

TEST_F(SuperShapeTest, BecomingAStarCorrectsTheStarParameters) {
  TSuperShape shape(nullptr);
  shape.SetVectors(6);
  shape.SetInVectorPercent(0);
  shape.SetStartingAngle(45);
  shape.SetShape(kvstStar);
  EXPECT_EQ(shape.Vectors(), 10);
  EXPECT_EQ(shape.InVectorPercent(), 50);
  EXPECT_EQ(shape.StartingAngle(), 90);
  // Already a star: nothing is corrected.
  shape.SetVectors(6);
  shape.SetInVectorPercent(0);
  shape.SetStartingAngle(45);
  shape.SetShape(kvstStar);
  EXPECT_EQ(shape.Vectors(), 6);
  EXPECT_EQ(shape.InVectorPercent(), 0);
  EXPECT_EQ(shape.StartingAngle(), 45);
  // Parameters that need no correction are kept.
  TSuperShape other(nullptr);
  other.SetVectors(24);
  other.SetInVectorPercent(30);
  other.SetShape(kvstStar);
  EXPECT_EQ(other.Vectors(), 24);
  EXPECT_EQ(other.InVectorPercent(), 30);
}

TEST_F(SuperShapeTest, TheStarCorrectionHoldsOnBothSidesOfItsEdges) {
  // Vectors below 10 become 10; InVectorPercent 0 becomes 50. Each row starts from a rectangle.
  struct Case {
    int vectors, inVector;
    int wantVectors, wantInVector;
  } cases[] = {
      {3, 0, 10, 50}, {9, 1, 10, 1}, {10, 0, 10, 50}, {11, 1, 11, 1}, {60, 100, 60, 100},
  };
  for (const Case& c : cases) {
    TSuperShape shape(nullptr);
    shape.SetShape(kvstRectangle);
    shape.SetVectors(c.vectors);
    shape.SetInVectorPercent(c.inVector);
    shape.SetStartingAngle(0);
    ASSERT_EQ(shape.Vectors(), c.vectors);
    ASSERT_EQ(shape.InVectorPercent(), c.inVector);
    shape.SetShape(kvstStar);
    EXPECT_EQ(shape.Vectors(), c.wantVectors) << "from " << c.vectors << " vectors";
    EXPECT_EQ(shape.InVectorPercent(), c.wantInVector) << "from " << c.inVector << " %";
    EXPECT_EQ(shape.StartingAngle(), 90);
  }
}

TEST_F(SuperShapeTest, OutOfRangeValuesAreIgnored) {
  TSuperShape shape(nullptr);
  shape.SetVectors(2);
  shape.SetVectors(61);
  shape.SetStartingAngle(360);
  shape.SetStartingAngle(-1);
  shape.SetInVectorPercent(101);
  shape.SetInVectorPercent(-1);
  shape.SetShadowOrient(static_cast<TShadowOrient>(5));
  EXPECT_EQ(shape.Vectors(), 10);
  EXPECT_EQ(shape.StartingAngle(), 90);
  EXPECT_EQ(shape.InVectorPercent(), 50);
  EXPECT_EQ(shape.ShadowOrient(), soNone);
  // The ends of the ranges are taken.
  shape.SetVectors(3);
  shape.SetStartingAngle(359);
  shape.SetInVectorPercent(100);
  shape.SetShadowOrient(soLowerLeft);
  EXPECT_EQ(shape.Vectors(), 3);
  EXPECT_EQ(shape.StartingAngle(), 359);
  EXPECT_EQ(shape.InVectorPercent(), 100);
  EXPECT_EQ(shape.ShadowOrient(), soLowerLeft);
}

TEST_F(SuperShapeTest, TheShadowDepthRuleLooksAtTheCurrentDepth) {
  TSuperShape shape(nullptr);
  shape.SetBounds(0, 0, 20, 40);
  shape.SetShadowDepth(9);  // the current 5 fits in 10
  EXPECT_EQ(shape.ShadowDepth(), 9);
  shape.SetBounds(0, 0, 8, 40);
  EXPECT_EQ(shape.ShadowDepth(), 9) << "a depth survives the shape being made small";
  shape.SetShadowDepth(2);
  EXPECT_EQ(shape.ShadowDepth(), 9);
  shape.SetBounds(0, 0, 17, 40);
  shape.SetShadowDepth(2);
  EXPECT_EQ(shape.ShadowDepth(), 9) << "17 div 2 is 8, still below 9";
  shape.SetBounds(0, 0, 18, 40);
  shape.SetShadowDepth(2);
  EXPECT_EQ(shape.ShadowDepth(), 2);
}

TEST_F(SuperShapeTest, ASmallShapeReadFromACardKeepsTheInitialDepth) {
  // Written while large, then made small: the file holds width 8 and depth 9.
  TSuperShape* shape = Add(10, 10, 20, 40);
  shape->SetShadowDepth(9);
  shape->SetBounds(10, 10, 8, 40);
  const QByteArray bytes = TKvLabelObjectFiler::WriteObjects({shape});
  const TFilerResult r = TKvLabelObjectFiler::ReadObjects(&owner, *panel, bytes);
  ASSERT_TRUE(r.ok) << r.message.toStdString();
  auto* read = dynamic_cast<TSuperShape*>(r.objects.at(0));
  ASSERT_NE(read, nullptr);
  EXPECT_EQ(read->Width(), 8);
  EXPECT_EQ(read->ShadowDepth(), 5);
  // At 10 pixels the stored depth is taken.
  shape->SetBounds(10, 10, 10, 40);
  const TFilerResult wide =
      TKvLabelObjectFiler::ReadObjects(&owner, *panel, TKvLabelObjectFiler::WriteObjects({shape}));
  EXPECT_EQ(dynamic_cast<TSuperShape*>(wide.objects.at(0))->ShadowDepth(), 9);
}

TEST_F(SuperShapeTest, MulDivRoundsHalvesAwayFromZero) {
  struct Case {
    int a, b, c, expected;
  };
  const Case cases[] = {{1, 100, 256, 0}, {2, 100, 256, 1},       {1, 128, 256, 1}, {3, 1, 2, 2},
                        {-3, 1, 2, -2},   {128, -255, 255, -128}, {7, 5, 0, 0}};
  for (const Case& c : cases) EXPECT_EQ(MulDiv(c.a, c.b, c.c), c.expected) << c.a << "*" << c.b << "/" << c.c;
}

TEST_F(SuperShapeTest, GradientBandsOnScreen) {
  // A vertical gradient from black (band 0, top, for gdDown) to white.
  const auto bandColor = [](int band) { return GradientBandColor(0x000000, 0xFFFFFF, band); };
  EXPECT_EQ(bandColor(0), 0x000000u);
  EXPECT_EQ(bandColor(255), 0xFFFFFFu);
  EXPECT_EQ(bandColor(1), 0x010101u);
  struct Case {
    int height;
    int row;
    int band;
  };
  // 100 rows: band 0 is empty, the top row is band 1 and the bottom row band 254.
  // 300 rows: bands 0 and 255 are one row each. 512 rows: every band two rows.
  const Case cases[] = {{100, 0, 1}, {100, 99, 254}, {100, 50, 129}, {300, 0, 0},     {300, 299, 255},
                        {300, 1, 1}, {512, 0, 0},    {512, 1, 0},    {512, 510, 255}, {512, 511, 255}};
  for (const Case& c : cases) {
    TSuperShape shape(nullptr);
    shape.SetBounds(0, 0, 20, c.height);
    shape.SetBackColor(clBlack);
    shape.SetGradientToColor(clWhite);
    shape.SetFillDirection(gdDown);
    shape.SetSurfaceType(stGradientFill);
    const QImage& g = shape.GradientBitmap();
    ASSERT_EQ(g.size(), QSize(20, c.height));
    EXPECT_EQ(ColorToRGB(FromQColor(g.pixelColor(10, c.row))), bandColor(c.band)) << c.height << " rows, row " << c.row;
  }
}

TEST_F(SuperShapeTest, GradientDirectionsRunFromBackColorTowardsGradientToColor) {
  struct Case {
    TFillDirection direction;
    QPoint first, last;  // where BackColor (red) and GradientToColor (blue) lie
  };
  const Case cases[] = {
      {gdUp, {5, 39}, {5, 0}}, {gdDown, {5, 0}, {5, 39}}, {gdLeft, {39, 5}, {0, 5}}, {gdRight, {0, 5}, {39, 5}}};
  for (const Case& c : cases) {
    TSuperShape shape(nullptr);
    shape.SetBounds(0, 0, 40, 40);
    shape.SetBackColor(clRed);
    shape.SetGradientToColor(clBlue);
    shape.SetFillDirection(c.direction);
    shape.SetSurfaceType(stGradientFill);
    const QImage& g = shape.GradientBitmap();
    // 40 pixels: the outermost rows are bands 3 and 252, close to the end colours.
    EXPECT_GT(g.pixelColor(c.first).red(), 230) << c.direction;
    EXPECT_GT(g.pixelColor(c.last).blue(), 230) << c.direction;
  }
}

TEST_F(SuperShapeTest, SurfacesAreRebuiltOnlyWhenASetterOrTheSizeAsks) {
  TSuperShape* shape = Add(10, 10, 120, 80);
  shape->SetSurfaceType(stGradientFill);
  const int built = shape->SurfaceBuilds();
  Painted();
  Painted();
  EXPECT_EQ(shape->SurfaceBuilds(), built) << "painting reuses the gradient";
  shape->SetOutlineColor(clRed);
  Painted();
  EXPECT_EQ(shape->SurfaceBuilds(), built) << "the outline has no part in the gradient";
  shape->SetGradientToColor(clBlue);
  EXPECT_EQ(shape->SurfaceBuilds(), built + 1);
  shape->SetBounds(10, 10, 150, 80);
  EXPECT_EQ(shape->SurfaceBuilds(), built + 2);
  EXPECT_EQ(shape->GradientBitmap().width(), 150);
  panel->SetScaleFactor(1.5f);
  EXPECT_EQ(shape->GradientBitmap().width(), 225) << "a zoom is a size change";
}

TEST_F(SuperShapeTest, ATextureTilesFromTheCornerCutByTheOutline) {
  TSuperShape* shape = Add(20, 20, 25, 25);
  shape->SetSurfaceType(stBrushImage);
  const TBitmap texture = Checker(10, 10);
  shape->SetImage(&texture);
  shape->SetOutlineStyle(psClear);
  shape->SetSurfaceType(stBrushImage);
  const QImage image = Painted();
  // 3 x 3 tiles, the last ones cut at 5 pixels: pixel (x, y) of the object shows the tile's (x mod 10, y mod 10).
  for (QPoint p : {QPoint(0, 0), QPoint(13, 4), QPoint(24, 24), QPoint(21, 9)}) {
    const TColor want = FromQColor(texture.Image().pixelColor(p.x() % 10, p.y() % 10));
    EXPECT_EQ(At(image, 20 + p.x(), 20 + p.y()), want) << p.x() << "," << p.y();
  }
  EXPECT_EQ(At(image, 45, 30), clWhite) << "nothing beyond the object";

  // A star cuts the texture: the corner of the rectangle stays white.
  shape->SetShape(kvstStar);
  const QImage star = Painted();
  EXPECT_EQ(At(star, 20, 20), clWhite);
  EXPECT_NE(At(star, 32, 32), clWhite);
}

TEST_F(SuperShapeTest, AnEmptyTextureDrawsNoSurfaceButShadowAndOutline) {
  TSuperShape* shape = Add(20, 20, 40, 40);
  shape->SetSurfaceType(stBrushImage);
  shape->SetShadowOrient(soLowerRight);
  shape->SetShadowColor(clGray);
  const QImage image = Painted();
  EXPECT_EQ(At(image, 20, 20), clBlack) << "outline";
  EXPECT_EQ(At(image, 22, 22), clWhite) << "no surface, and the shadow lies lower";
  EXPECT_EQ(At(image, 57, 57), clGray) << "shadow";
}

TEST_F(SuperShapeTest, SolidSurfaceShadowAndWideDashedOutline) {
  TSuperShape* shape = Add(10, 10, 100, 60);
  shape->SetSurfaceType(stBrushPattern);
  shape->SetBackColor(clYellow);
  shape->SetShadowOrient(soLowerRight);
  shape->SetShadowColor(clGray);
  shape->SetOutlineWidth(3);
  shape->SetOutlineStyle(psDash);
  const QImage image = Painted();
  EXPECT_EQ(At(image, 50, 30), clYellow);
  EXPECT_EQ(At(image, 106, 66), clGray) << "the shadow beside the shape";
  // A 3-pixel dashed outline draws solid: the whole top edge is outlined.
  int outlined = 0;
  for (int x = 12; x < 100; ++x) outlined += At(image, x, 11) == clBlack ? 1 : 0;
  EXPECT_EQ(outlined, 88);
  // A 1-pixel dashed outline has gaps.
  shape->SetOutlineWidth(1);
  const QImage thin = Painted();
  int gaps = 0;
  for (int x = 12; x < 100; ++x) gaps += At(thin, x, 10) == clBlack ? 0 : 1;
  EXPECT_GT(gaps, 10);
}

TEST_F(SuperShapeTest, TheContextMenuEndsWithProperties) {
  TSuperShape* shape = Add(10, 10, 40, 40);
  const QStringList captions = testing_support::Captions(shape->PopupMenu()->Items());
  ASSERT_GE(captions.size(), 2);
  EXPECT_EQ(captions.mid(captions.size() - 2), QStringList({QStringLiteral("-"), QStringLiteral("Properties")}));
  EXPECT_EQ(captions.first(), QStringLiteral("Bring To Front"));
}

TEST_F(SuperShapeTest, CloneCopiesEveryPropertyAndTheTexture) {
  TSuperShape* shape = Add(30, 20, 80, 60);
  shape->SetShape(kvstStar);
  shape->SetVectors(14);
  shape->SetSurfaceType(stBrushImage);
  const TBitmap texture = Checker(6, 4);
  shape->SetImage(&texture);
  shape->SetShadowOrient(soUpperRight);
  shape->SetShadowDepth(7);
  shape->SetLastBitmapFileNameandPath(QStringLiteral("/textures/checker.bmp"));
  shape->CloneObject();
  const auto objects = panel->Objects();
  ASSERT_EQ(objects.size(), 2u);
  auto* copy = dynamic_cast<TSuperShape*>(objects.back());
  ASSERT_NE(copy, nullptr);
  ASSERT_NE(copy, shape);
  EXPECT_EQ(Bounds(*copy), QRect(30, 45, 80, 60));
  copy->SetName(shape->Name());
  copy->SetTop(shape->Top());
  EXPECT_EQ(TKvLabelObjectFiler::WriteObjects({copy}), TKvLabelObjectFiler::WriteObjects({shape}));
  EXPECT_EQ(copy->Image().Image().pixelColor(1, 0), texture.Image().pixelColor(1, 0));
  // The copy has its own menu with the shape's entry.
  ASSERT_NE(copy->PopupMenu(), nullptr);
  EXPECT_NE(copy->PopupMenu()->Items().Find(QStringLiteral("Properties")), nullptr);
}

TEST_F(SuperShapeTest, AShapeFarLargerThanAnyCardDrawsNoSurface) {
  // A damaged card file may give a shape any size: its surfaces are not built
  // (which would take gigabytes), while a large but sane one still is.
  TSuperShape huge(nullptr);
  huge.SetBounds(0, 0, 100000, 100000);
  huge.SetSurfaceType(stGradientFill);
  EXPECT_TRUE(huge.GradientBitmap().isNull());
  huge.SetSurfaceType(stBrushPattern);
  EXPECT_TRUE(huge.SolidBitmap().isNull());
  TRecordingReport report(600);
  huge.PrintTo(report, 0, 0);
  EXPECT_FALSE(report.Ops().empty()) << "the outline still prints";

  TSuperShape large(nullptr);
  large.SetBounds(0, 0, 4000, 3000);
  large.SetSurfaceType(stGradientFill);
  EXPECT_EQ(large.GradientBitmap().size(), QSize(4000, 3000));
}
