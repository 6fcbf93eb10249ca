// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The outline geometry of a super shape, in object pixels: the rectangle the
// outline kind is drawn in, the rectangle of its shadow copy, the corner of the
// rounded rectangle and the vertices of the polygon kinds. Pure functions of
// the object's size and properties.

#include "platform/graphics/Canvas.h"

#include <QPolygon>

enum TKvPShapeType {
  kvstRectangle,
  kvstRoundRect,
  kvstEllipse,
  kvstDiamond,
  kvstStar,
  kvstTriangleLeft,
  kvstTriangleRight,
  kvstTriangleUp,
  kvstTriangleDown,
  kvstPolyGon
};
enum TShadowOrient { soNone, soLowerRight, soUpperRight, soUpperLeft, soLowerLeft };

// What the geometry depends on.
struct TShapeGeometryInput {
  int width = 25, height = 25;
  int outlineWidth = 1;
  int shadowDepth = 5;
  TShadowOrient shadowOrient = soNone;
  TKvPShapeType shape = kvstRectangle;
  int roundPerc = 25;
  int vectors = 10;
  int inVectorPercent = 50;
  int startingAngle = 90;
};

struct TShapeRects {
  TRect shape;
  TRect shadow;  // all zero without a shadow
};

TShapeRects ShapeRects(const TShapeGeometryInput& in);
// The corner ellipse's width and height of the rounded rectangle.
int CornerSize(int width, int height, int roundPerc);
// The vertices of the diamond and the four triangles on a rectangle; empty for other kinds.
QPolygon KindVertices(TKvPShapeType shape, const TRect& r);
// Vectors + 1 points of a star or polygon on a rectangle, each moved by (dx, dy).
QPolygon StarPoints(const TRect& r, int vectors, int inVectorPercent, int startingAngle, int dx = 0, int dy = 0);
// The polygon a polygon kind is drawn as: its vertices, or the first `vectors` star points.
QPolygon OutlinePolygon(const TShapeGeometryInput& in, const TRect& r);
bool IsPolygonKind(TKvPShapeType shape);
