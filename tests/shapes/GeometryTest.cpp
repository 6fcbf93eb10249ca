// SPDX-License-Identifier: GPL-3.0-or-later
// The outline geometry of the super shape: the shape and shadow rectangles,
// the rounded corner, the diamond and triangle vertices and the star points.

#include "shapes/SuperShapeGeometry.h"

#include <gtest/gtest.h>

namespace {

TShapeGeometryInput Input(int w, int h, int outline = 1, TShadowOrient orient = soNone, int depth = 5,
                          TKvPShapeType shape = kvstRectangle) {
  TShapeGeometryInput in;
  in.width = w;
  in.height = h;
  in.outlineWidth = outline;
  in.shadowOrient = orient;
  in.shadowDepth = depth;
  in.shape = shape;
  return in;
}

QPolygon Points(std::initializer_list<QPoint> points) { return QPolygon(QList<QPoint>(points)); }

}  // namespace

TEST(SuperShapeGeometry, ShapeAndShadowRectangles) {
  struct Case {
    const char* what;
    TShapeGeometryInput in;
    TRect shape, shadow;
  };
  const Case cases[] = {
      {"outline 1", Input(25, 25), {0, 0, 25, 25}, {}},
      {"outline 4 stays inside", Input(25, 25, 4), {2, 2, 22, 22}, {}},
      {"outline 0 reaches one beyond", Input(25, 25, 0), {0, 0, 26, 26}, {}},
      {"lower right", Input(25, 25, 1, soLowerRight), {0, 0, 20, 20}, {5, 5, 25, 25}},
      {"upper right", Input(40, 30, 1, soUpperRight, 3), {0, 3, 37, 30}, {3, 0, 40, 27}},
      {"upper left", Input(40, 30, 1, soUpperLeft, 3), {3, 3, 40, 30}, {0, 0, 37, 27}},
      {"lower left", Input(40, 30, 1, soLowerLeft, 3), {3, 0, 40, 27}, {0, 3, 37, 30}},
      {"diamond lower right: beside only",
       Input(25, 25, 1, soLowerRight, 5, kvstDiamond),
       {0, 0, 20, 25},
       {5, 0, 25, 25}},
      {"diamond upper left", Input(25, 25, 1, soUpperLeft, 5, kvstDiamond), {5, 0, 25, 25}, {0, 0, 20, 25}},
  };
  for (const Case& c : cases) {
    const TShapeRects r = ShapeRects(c.in);
    EXPECT_EQ(r.shape, c.shape) << c.what;
    if (c.in.shadowOrient != soNone) {
      EXPECT_EQ(r.shadow, c.shadow) << c.what;
      // The shadow is the shape's own size, moved.
      EXPECT_EQ(r.shadow.Width(), r.shape.Width()) << c.what;
      EXPECT_EQ(r.shadow.Height(), r.shape.Height()) << c.what;
    }
  }
}

TEST(SuperShapeGeometry, CornerSizeWithExtendedArithmetic) {
  // M x P / 100 rounded down, but one less for some exact multiples.
  struct Case {
    int w, h, p, expected;
  };
  const Case cases[] = {{100, 40, 10, 9}, {20, 5, 5, 0},     {10, 3, 70, 7}, {100, 100, 25, 25},
                        {25, 25, 25, 6},  {40, 100, 50, 50}, {100, 40, 0, 0}};
  for (const Case& c : cases)
    EXPECT_EQ(CornerSize(c.w, c.h, c.p), c.expected) << c.w << "x" << c.h << " at " << c.p << " %";
}

TEST(SuperShapeGeometry, DiamondAndTriangleVertices) {
  const TRect r{0, 0, 25, 25};
  EXPECT_EQ(KindVertices(kvstDiamond, r), Points({{12, 0}, {24, 12}, {12, 24}, {0, 12}}));
  EXPECT_EQ(KindVertices(kvstTriangleLeft, r), Points({{24, 0}, {24, 24}, {0, 12}}));
  EXPECT_EQ(KindVertices(kvstTriangleRight, r), Points({{0, 0}, {24, 12}, {0, 24}}));
  EXPECT_EQ(KindVertices(kvstTriangleUp, r), Points({{12, 0}, {0, 24}, {24, 24}}));
  EXPECT_EQ(KindVertices(kvstTriangleDown, r), Points({{0, 0}, {12, 24}, {24, 0}}));
  // On a shifted rectangle every vertex moves with it.
  EXPECT_EQ(KindVertices(kvstDiamond, {5, 0, 25, 25}), Points({{15, 0}, {24, 12}, {15, 24}, {5, 12}}));
}

TEST(SuperShapeGeometry, StarPointsOfStarsAndPolygons) {
  struct Case {
    const char* what;
    TRect r;
    int vectors, inVector, angle;
    QPolygon expected;
  };
  const Case cases[] = {
      {"default star 25 x 25",
       {0, 0, 25, 25},
       10,
       50,
       90,
       Points({{12, 4}, {14, 9}, {20, 10}, {16, 13}, {17, 18}, {12, 16}, {7, 18}, {8, 13}, {4, 10}, {10, 9}})},
      {"default star 100 x 100",
       {0, 0, 100, 100},
       10,
       50,
       90,
       Points({{50, 4}, {64, 31}, {94, 36}, {72, 57}, {77, 87}, {50, 73}, {23, 87}, {28, 57}, {6, 36}, {36, 31}})},
      {"regular decagon from 3 o'clock",
       {0, 0, 100, 100},
       10,
       0,
       0,
       Points({{96, 50}, {87, 77}, {64, 94}, {36, 94}, {13, 77}, {4, 50}, {13, 23}, {36, 6}, {64, 6}, {87, 23}})},
      {"hexagon limited by the height",
       {0, 0, 100, 60},
       6,
       0,
       90,
       Points({{50, 4}, {73, 17}, {73, 43}, {50, 56}, {27, 43}, {27, 17}})},
  };
  for (const Case& c : cases) {
    const QPolygon all = StarPoints(c.r, c.vectors, c.inVector, c.angle);
    ASSERT_EQ(all.size(), c.vectors + 1) << c.what;
    // The extra last point closes the figure on vertex 0.
    EXPECT_EQ(all.last(), all.first()) << c.what;
    EXPECT_EQ(all.mid(0, c.vectors), c.expected) << c.what;
  }
  // Points are moved by (dx, dy) for the screen region.
  EXPECT_EQ(StarPoints({0, 0, 25, 25}, 10, 50, 90, 7, 3).first(), QPoint(19, 7));
}

TEST(SuperShapeGeometry, ATinyRectangleMirrorsTheStarThroughItsCentre) {
  // hx = hy = 3: the outer radius is -1, so vertex 0 lies below the centre.
  const QPolygon p = StarPoints({0, 0, 6, 6}, 10, 0, 90);
  EXPECT_EQ(p[0], QPoint(3, 4));
  // Exactly 4 gives radius 0: every point is the centre.
  for (const QPoint& v : StarPoints({0, 0, 9, 9}, 10, 50, 90)) EXPECT_EQ(v, QPoint(4, 4));
}

TEST(SuperShapeGeometry, OutlinePolygonUsesTheFirstVectorsPoints) {
  TShapeGeometryInput in = Input(25, 25);
  in.shape = kvstPolyGon;
  in.vectors = 7;
  in.inVectorPercent = 0;
  EXPECT_EQ(OutlinePolygon(in, {0, 0, 25, 25}).size(), 7);
  in.shape = kvstTriangleUp;
  EXPECT_EQ(OutlinePolygon(in, {0, 0, 25, 25}), KindVertices(kvstTriangleUp, {0, 0, 25, 25}));
}
