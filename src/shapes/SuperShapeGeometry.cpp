// SPDX-License-Identifier: GPL-3.0-or-later
#include "shapes/SuperShapeGeometry.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

int RoundEven(long double v) { return static_cast<int>(std::nearbyintl(v)); }

TRect Rect(int l, int t, int r, int b) { return {l, t, r, b}; }

}  // namespace

TShapeRects ShapeRects(const TShapeGeometryInput& in) {
  const int w = in.outlineWidth, h = w / 2;
  const int rx = in.width - w + 1, by = in.height - w + 1;
  const int d = in.shadowDepth;
  if (in.shape == kvstDiamond && in.shadowOrient != soNone) {
    // A diamond's shadow lies beside it only, and both keep the full height.
    if (in.shadowOrient == soLowerRight || in.shadowOrient == soUpperRight)
      return {Rect(h, h, rx - d, by), Rect(h + d, h, rx, by)};
    return {Rect(h + d, h, rx, by), Rect(h, h, rx - d, by)};
  }
  switch (in.shadowOrient) {
    case soNone: return {Rect(h, h, rx, by), {}};
    case soLowerRight: return {Rect(h, h, rx - d, by - d), Rect(h + d, h + d, rx, by)};
    case soUpperRight: return {Rect(h, h + d, rx - d, by), Rect(h + d, h, rx, by - d)};
    case soUpperLeft: return {Rect(h + d, h + d, rx, by), Rect(h, h, rx - d, by - d)};
    case soLowerLeft: return {Rect(h + d, h, rx, by - d), Rect(h, h + d, rx - d, by)};
  }
  return {Rect(h, h, rx, by), {}};
}

int CornerSize(int width, int height, int roundPerc) {
  // Two extended products, each rounded to the 64-bit mantissa; the constant
  // lies just below 0.01, which makes some exact multiples come out one less.
  volatile long double factor = static_cast<long double>(roundPerc) * 0.01L;
  volatile long double size = static_cast<long double>(std::max(width, height)) * factor;
  return static_cast<int>(size);
}

bool IsPolygonKind(TKvPShapeType shape) {
  return shape != kvstRectangle && shape != kvstRoundRect && shape != kvstEllipse;
}

QPolygon KindVertices(TKvPShapeType shape, const TRect& r) {
  const int l = r.Left, t = r.Top, w = r.Right - r.Left, g = r.Bottom - r.Top;
  switch (shape) {
    case kvstDiamond:
      return QPolygon(
          {QPoint(l + w / 2, t), QPoint(l + w - 1, t + g / 2), QPoint(l + w / 2, t + g - 1), QPoint(l, t + g / 2)});
    case kvstTriangleLeft: return QPolygon({QPoint(l + w - 1, t), QPoint(l + w - 1, t + g - 1), QPoint(l, t + g / 2)});
    case kvstTriangleRight: return QPolygon({QPoint(l, t), QPoint(l + w - 1, t + g / 2), QPoint(l, t + g - 1)});
    case kvstTriangleUp: return QPolygon({QPoint(l + w / 2, t), QPoint(l, t + g - 1), QPoint(l + w - 1, t + g - 1)});
    case kvstTriangleDown: return QPolygon({QPoint(l, t), QPoint(l + w / 2, t + g - 1), QPoint(l + w - 1, t)});
    default: return {};
  }
}

QPolygon StarPoints(const TRect& r, int vectors, int inVectorPercent, int startingAngle, int dx, int dy) {
  const int hx = (r.Right - r.Left) / 2, hy = (r.Bottom - r.Top) / 2;
  const long double outer = std::min(hx, hy) - 4;
  const long double inner = (100 - inVectorPercent) * 0.01L;
  const long double step = 360.0L / vectors;
  QPolygon points;
  points.reserve(vectors + 1);
  for (int m = 0; m <= vectors; ++m) {
    const long double theta = (m * step - startingAngle) * std::numbers::pi_v<long double> / 180.0L;
    const long double rho = m % 2 == 0 ? outer : outer * inner;
    points << QPoint(RoundEven(std::cos(theta) * rho) + r.Left + hx + dx,
                     RoundEven(std::sin(theta) * rho) + r.Top + hy + dy);
  }
  return points;
}

QPolygon OutlinePolygon(const TShapeGeometryInput& in, const TRect& r) {
  if (in.shape == kvstStar || in.shape == kvstPolyGon) {
    QPolygon p = StarPoints(r, in.vectors, in.inVectorPercent, in.startingAngle);
    p.resize(std::max(0, in.vectors));
    return p;
  }
  return KindVertices(in.shape, r);
}
