// SPDX-License-Identifier: GPL-3.0-or-later
// The device context's side of the picture's budget: what a record is about to
// build or draw, measured as the budget counts it (path elements, region
// rectangles, output pixels covered, the length of a fill's edges), asked for
// before it is done.
#include "platform/graphics/metafile/MetaDc.h"

#include <QPaintDevice>
#include <QPainter>
#include <algorithm>
#include <cmath>

namespace metafile {

// The rectangles a region's path stands for (each rectangle is five elements).
qint64 MetaDc::RegionRects(const QPainterPath& region) { return region.elementCount() / 5 + 1; }

bool MetaDc::AffordRegion(qint64 rects) { return budget_.SpendRegionRects(rects) && AffordPath(rects * 5); }

bool MetaDc::AffordPath(qint64 elements) {
  // An element and its share of the room a growing path keeps spare.
  constexpr qint64 kElementBytes = 2 * sizeof(QPainterPath::Element);
  return budget_.SpendBytes(elements * kElementBytes);
}

bool MetaDc::Afford(qint64 points, const QRectF& logicalBounds, bool fill) {
  if (!budget_.InTime() || !budget_.SpendPoints(points)) return false;
  if (s_.pathOpen) return AffordPath(points);
  return !fill || AffordCover(ToPainter().mapRect(logicalBounds.normalized()));
}

// The length of a figure's edges in output pixels, across and down, drawn or not: what the
// painter walks to fill it, beyond the pixels it covers.
static double EdgeLength(const QPainterPath& path, const QTransform& t) {
  double length = 0;
  QPointF last;
  for (int i = 0; i < path.elementCount(); ++i) {
    const QPainterPath::Element& e = path.elementAt(i);
    const QPointF p = t.map(QPointF(e.x, e.y));
    if (!e.isMoveTo()) length += std::abs(p.x() - last.x()) + std::abs(p.y() - last.y()) + 1;
    last = p;
  }
  return std::min(length, 1e15);
}

bool MetaDc::AffordFill(const QPainterPath& path, const QTransform& toOutput) {
  return budget_.SpendEdgeLength(static_cast<qint64>(EdgeLength(path, toOutput)));
}

bool MetaDc::AffordCover(const QRectF& outputRect) {
  // Filling costs the output pixels it covers, within what the painter shows.
  QRectF shown = outputRect;
  if (const QPaintDevice* device = painter_.device())
    shown = outputRect.intersected(QRectF(0, 0, device->width(), device->height()));
  if (!shown.isValid()) return true;
  return budget_.SpendPaintedPixels(static_cast<qint64>(std::min(shown.width() * shown.height(), 1e15)));
}

bool MetaDc::AffordDeviceRegion(const QPainterPath& deviceRegion) {
  return budget_.InTime() && budget_.SpendRegionRects(RegionRects(deviceRegion)) &&
         AffordCover((deviceToPainter_ * painterBase_).mapRect(deviceRegion.controlPointRect()));
}

bool MetaDc::AffordBitmap(const QRectF& logicalDest) {
  // The bitmap's own pixels were paid for when it was decoded.
  return budget_.InTime() && AffordCover(ToPainter().mapRect(logicalDest.normalized()));
}

}  // namespace metafile
