// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/graphics/metafile/EmfPlayer.h"

#include "platform/graphics/CodePage.h"
#include "platform/graphics/metafile/MetaCommon.h"
#include "platform/graphics/metafile/MetaDc.h"

#include <QPainter>
#include <algorithm>
#include <cmath>
#include <utility>

namespace metafile {

namespace {

// Record types.
enum : std::uint32_t {
  kHeader = 1,
  kPolyBezier = 2,
  kPolygon = 3,
  kPolyline = 4,
  kPolyBezierTo = 5,
  kPolylineTo = 6,
  kPolyPolyline = 7,
  kPolyPolygon = 8,
  kSetWindowExtEx = 9,
  kSetWindowOrgEx = 10,
  kSetViewportExtEx = 11,
  kSetViewportOrgEx = 12,
  kEof = 14,
  kSetPixelV = 15,
  kSetMapMode = 17,
  kSetBkMode = 18,
  kSetPolyFillMode = 19,
  kSetRop2 = 20,
  kSetStretchBltMode = 21,
  kSetTextAlign = 22,
  kSetTextColor = 24,
  kSetBkColor = 25,
  kOffsetClipRgn = 26,
  kMoveToEx = 27,
  kExcludeClipRect = 29,
  kIntersectClipRect = 30,
  kScaleViewportExtEx = 31,
  kScaleWindowExtEx = 32,
  kSaveDc = 33,
  kRestoreDc = 34,
  kSetWorldTransform = 35,
  kModifyWorldTransform = 36,
  kSelectObject = 37,
  kCreatePen = 38,
  kCreateBrushIndirect = 39,
  kDeleteObject = 40,
  kAngleArc = 41,
  kEllipse = 42,
  kRectangle = 43,
  kRoundRect = 44,
  kArc = 45,
  kChord = 46,
  kPie = 47,
  kCreatePalette = 49,
  kLineTo = 54,
  kArcTo = 55,
  kSetArcDirection = 57,
  kSetMiterLimit = 58,
  kBeginPath = 59,
  kEndPath = 60,
  kCloseFigure = 61,
  kFillPath = 62,
  kStrokeAndFillPath = 63,
  kStrokePath = 64,
  kSelectClipPath = 67,
  kAbortPath = 68,
  kFillRgn = 71,
  kFrameRgn = 72,
  kPaintRgn = 74,
  kExtSelectClipRgn = 75,
  kBitBlt = 76,
  kStretchBlt = 77,
  kSetDiBitsToDevice = 80,
  kStretchDiBits = 81,
  kExtCreateFontIndirectW = 82,
  kExtTextOutA = 83,
  kExtTextOutW = 84,
  kPolyBezier16 = 85,
  kPolygon16 = 86,
  kPolyline16 = 87,
  kPolyBezierTo16 = 88,
  kPolylineTo16 = 89,
  kPolyPolyline16 = 90,
  kPolyPolygon16 = 91,
  kCreateMonoBrush = 93,
  kCreateDibPatternBrushPt = 94,
  kExtCreatePen = 95,
  kCreateColorSpace = 99,
  kCreateColorSpaceW = 122,
  kPolyDraw = 56,
  kPolyDraw16 = 92,
  kAlphaBlend = 114,
  kTransparentBlt = 116,
  kGradientFill = 118,
};

QRectF RectL(Reader& r, qsizetype at) {
  return QRectF(QPointF(r.I32(at), r.I32(at + 4)), QPointF(r.I32(at + 8), r.I32(at + 12)));
}

QPointF PointL(Reader& r, qsizetype at) { return QPointF(r.I32(at), r.I32(at + 4)); }

// `count` points from `at`, of 32-bit or 16-bit coordinates.
QPolygonF Points(Reader& r, qsizetype at, std::uint32_t count, bool small) {
  QPolygonF poly;
  const qsizetype each = small ? 4 : 8;
  if (count == 0 || count > static_cast<std::uint32_t>(r.Size() / each) || !r.Has(at, qsizetype{count} * each))
    return poly;
  poly.reserve(count);
  for (qsizetype k = 0; k < count; ++k) {
    if (small)
      poly << QPointF(r.I16(at + k * 4), r.I16(at + k * 4 + 2));
    else
      poly << QPointF(r.I32(at + k * 8), r.I32(at + k * 8 + 4));
  }
  return poly;
}

std::vector<QPolygonF> PolyPoints(Reader& r, bool small) {
  std::vector<QPolygonF> polys;
  const std::uint32_t n = r.U32(24);
  const std::uint32_t total = r.U32(28);
  if (!r.Has(32, qsizetype{n} * 4)) return polys;
  qsizetype at = 32 + qsizetype{n} * 4;
  const qsizetype each = small ? 4 : 8;
  if (!r.Has(at, qsizetype{total} * each)) return polys;
  for (std::uint32_t k = 0; k < n; ++k) {
    const std::uint32_t c = r.U32(32 + qsizetype{k} * 4);
    if (!r.Has(at, qsizetype{c} * each)) break;
    polys.push_back(Points(r, at, c, small));
    at += qsizetype{c} * each;
  }
  return polys;
}

// Region data: a 32-byte header, then rectangles in device units, paid for before they are read.
QPainterPath RegionData(Reader& r, qsizetype at, qsizetype length, MetaDc& dc) {
  QPainterPath path;
  // Overlapping rectangles make their union under the winding rule.
  path.setFillRule(Qt::WindingFill);
  if (!r.Has(at, length) || length < 32) return path;
  const std::uint32_t count = r.U32(at + 8);
  if (count > static_cast<std::uint32_t>((length - 32) / 16) || !dc.AffordRegion(count)) return path;
  for (std::uint32_t k = 0; k < count; ++k) {
    const QRectF rect = RectL(r, at + 32 + qsizetype{k} * 16);
    path.addRect(rect.normalized());
  }
  return path;
}

QImage RecordDib(Reader& r, std::uint32_t offBmi, std::uint32_t cbBmi, std::uint32_t offBits, std::uint32_t cbBits,
                 PlayBudget& budget) {
  const QByteArrayView info = r.Bytes(offBmi, cbBmi);
  const QByteArrayView bits = r.Bytes(offBits, cbBits);
  if (info.isEmpty() || bits.isEmpty()) return {};
  return Dib(info, bits, budget);
}

// An angle arc: a line from the current position to the arc's start, then the arc, the current
// position left at the arc's end (the figure is not closed).
void AngleArc(MetaDc& dc, QPointF centre, double radius, double start, double sweep) {
  QPainterPath path;
  path.moveTo(dc.CurrentPosition());
  path.arcTo(QRectF(centre.x() - radius, centre.y() - radius, 2 * radius, 2 * radius), start, sweep);
  QPolygonF curves;
  for (int i = 1; i < path.elementCount(); ++i) {
    const QPainterPath::Element& e = path.elementAt(i);
    if (e.isLineTo()) {
      if (!curves.isEmpty()) dc.PolyBezierTo(std::exchange(curves, {}));
      dc.LineTo(e);
    } else if (e.isCurveTo() || e.type == QPainterPath::CurveToDataElement) {
      curves << e;
    }
  }
  if (!curves.isEmpty()) dc.PolyBezierTo(curves);
}

// A record being played, with the handlers of its record families: each plays the records of its
// family and says whether the record was one of them.
struct EmfRecord {
  MetaDc& dc;
  Reader& r;
  std::uint32_t type;

  std::uint32_t u32(qsizetype at) { return r.U32(at); }
  std::int32_t i32(qsizetype at) { return r.I32(at); }
  bool State();
  bool Objects();
  bool Drawing();
  bool Paths();
  bool Clipping();
  bool Bitmaps();
  bool Text();
  bool Play() { return State() || Objects() || Drawing() || Paths() || Clipping() || Bitmaps() || Text(); }
};

// The drawing state: mapping, world transform, colours and modes, the current position, saved states.
bool EmfRecord::State() {
  switch (type) {
    case kSetWindowExtEx: dc.SetWindowExt(QSizeF(i32(8), i32(12))); break;
    case kSetWindowOrgEx: dc.SetWindowOrg(PointL(r, 8)); break;
    case kSetViewportExtEx: dc.SetViewportExt(QSizeF(i32(8), i32(12))); break;
    case kSetViewportOrgEx: dc.SetViewportOrg(PointL(r, 8)); break;
    case kScaleViewportExtEx: dc.ScaleViewportExt(i32(8), i32(12), i32(16), i32(20)); break;
    case kScaleWindowExtEx: dc.ScaleWindowExt(i32(8), i32(12), i32(16), i32(20)); break;
    case kSetMapMode: dc.SetMapMode(static_cast<int>(u32(8))); break;
    case kSetBkMode: dc.SetBkMode(static_cast<int>(u32(8))); break;
    case kSetPolyFillMode: dc.SetPolyFillMode(static_cast<int>(u32(8))); break;
    case kSetRop2: dc.SetRop2(static_cast<int>(u32(8))); break;
    case kSetStretchBltMode: dc.SetStretchBltMode(static_cast<int>(u32(8))); break;
    case kSetTextAlign: dc.SetTextAlign(u32(8)); break;
    case kSetTextColor: dc.SetTextColor(ColorRef(u32(8))); break;
    case kSetBkColor: dc.SetBkColor(ColorRef(u32(8))); break;
    case kMoveToEx: dc.MoveTo(PointL(r, 8)); break;
    case kSaveDc: dc.SaveDC(); break;
    case kRestoreDc: dc.RestoreDC(i32(8)); break;
    case kSetWorldTransform:
    case kModifyWorldTransform: {
      const QTransform t(r.F32(8), r.F32(12), r.F32(16), r.F32(20), r.F32(24), r.F32(28));
      if (!r.Ok()) break;
      if (type == kSetWorldTransform)
        dc.SetWorldTransform(t);
      else
        dc.ModifyWorldTransform(t, static_cast<int>(u32(32)));
      break;
    }
    case kSetArcDirection: dc.SetArcDirection(static_cast<int>(u32(8))); break;
    case kSetMiterLimit: {
      // Written as an integer by the format, as a float by some programs.
      const std::uint32_t raw = u32(8);
      const double limit = raw < 0x10000 ? static_cast<double>(raw) : static_cast<double>(r.F32(8));
      if (std::isfinite(limit) && limit >= 1 && limit < 1000) dc.SetMiterLimit(limit);
      break;
    }
    default: return false;
  }
  return true;
}

// The object table: pens, brushes, fonts and the places of palettes and colour spaces.
bool EmfRecord::Objects() {
  switch (type) {
    case kSelectObject: dc.SelectObject(u32(8)); break;
    case kDeleteObject: dc.DeleteObject(u32(8)); break;
    case kCreatePen: {
      MetaObject o;
      o.kind = MetaObject::Pen;
      o.pen = ReadLogPen(r, 12, FieldSize::Long);
      if (r.Ok()) dc.SetObject(u32(8), std::move(o));
      break;
    }
    case kExtCreatePen: {
      MetaObject o;
      o.kind = MetaObject::Pen;
      o.pen.style = static_cast<int>(u32(28));
      o.pen.width = u32(32);
      o.pen.color = ColorRef(u32(40));
      if (u32(36) == 1) o.pen.style = (o.pen.style & ~0xF) | 5;  // a hollow brush draws no line
      const std::uint32_t entries = u32(48);
      if (entries > 0 && entries <= 64 && r.Has(52, qsizetype{entries} * 4))
        for (std::uint32_t k = 0; k < entries; ++k) o.pen.dashes.push_back(u32(52 + qsizetype{k} * 4));
      if (r.Ok()) dc.SetObject(u32(8), std::move(o));
      break;
    }
    case kCreateBrushIndirect: {
      MetaObject o;
      o.kind = MetaObject::Brush;
      o.brush.style = static_cast<int>(u32(12));
      o.brush.color = ColorRef(u32(16));
      o.brush.hatch = static_cast<int>(u32(20));
      if (r.Ok()) dc.SetObject(u32(8), std::move(o));
      break;
    }
    case kCreateMonoBrush:
    case kCreateDibPatternBrushPt: {
      MetaObject o;
      o.kind = MetaObject::Brush;
      o.brush.style = 3;
      o.brush.color = QColor(0x80, 0x80, 0x80);
      o.brush.pattern = BrushPattern(RecordDib(r, u32(16), u32(20), u32(24), u32(28), dc.Budget()));
      dc.SetObject(u32(8), std::move(o));
      break;
    }
    case kCreatePalette:
    case kCreateColorSpace:
    case kCreateColorSpaceW: {
      MetaObject o;
      o.kind = MetaObject::Palette;
      dc.SetObject(u32(8), std::move(o));
      break;
    }
    case kExtCreateFontIndirectW: {
      MetaObject o;
      o.kind = MetaObject::Font;
      o.font = ReadLogFont(r, 12, FieldSize::Long);
      if (r.Ok()) dc.SetObject(u32(8), std::move(o));
      break;
    }
    default: return false;
  }
  return true;
}

// Figures: lines, polygons, Béziers, rectangles, ellipses, arcs, pixels and gradients.
bool EmfRecord::Drawing() {
  switch (type) {
    case kPolyBezier:
    case kPolygon:
    case kPolyline:
    case kPolyBezierTo:
    case kPolylineTo:
    case kPolyBezier16:
    case kPolygon16:
    case kPolyline16:
    case kPolyBezierTo16:
    case kPolylineTo16: {
      const bool small = type >= kPolyBezier16;
      const std::uint32_t kind = small ? type - kPolyBezier16 + kPolyBezier : type;
      const QPolygonF pts = Points(r, 28, u32(24), small);
      if (pts.isEmpty()) break;
      switch (kind) {
        case kPolyBezier: dc.PolyBezier(pts); break;
        case kPolygon: dc.Polygon(pts); break;
        case kPolyline: dc.Polyline(pts); break;
        case kPolyBezierTo: dc.PolyBezierTo(pts); break;
        default: dc.PolylineTo(pts); break;
      }
      break;
    }
    case kPolyPolyline:
    case kPolyPolygon:
    case kPolyPolyline16:
    case kPolyPolygon16: {
      const bool small = type >= kPolyPolyline16;
      const auto polys = PolyPoints(r, small);
      if (type == kPolyPolygon || type == kPolyPolygon16)
        dc.PolyPolygon(polys);
      else
        dc.PolyPolyline(polys);
      break;
    }
    case kSetPixelV: dc.SetPixel(PointL(r, 8), ColorRef(u32(16))); break;
    case kLineTo: dc.LineTo(PointL(r, 8)); break;
    case kAngleArc: {
      const QPointF c = PointL(r, 8);
      const double radius = u32(16);
      const double start = r.F32(20);
      const double sweep = r.F32(24);
      if (!r.Ok() || !std::isfinite(start) || !std::isfinite(sweep)) break;
      AngleArc(dc, c, radius, start, sweep);
      break;
    }
    case kEllipse: dc.Ellipse(RectL(r, 8)); break;
    case kRectangle: dc.Rectangle(RectL(r, 8)); break;
    case kRoundRect: dc.RoundRect(RectL(r, 8), QSizeF(i32(24), i32(28))); break;
    case kArc:
    case kChord:
    case kPie:
    case kArcTo:
      dc.Arc(RectL(r, 8), PointL(r, 24), PointL(r, 32),
             type == kArc     ? MetaDc::ArcKind::Arc
             : type == kChord ? MetaDc::ArcKind::Chord
             : type == kPie   ? MetaDc::ArcKind::Pie
                              : MetaDc::ArcKind::ArcTo);
      break;
    case kPolyDraw:
    case kPolyDraw16: {
      const bool small = type == kPolyDraw16;
      const std::uint32_t count = u32(24);
      const QPolygonF pts = Points(r, 28, count, small);
      if (pts.isEmpty()) break;
      const QByteArrayView types = r.Bytes(28 + qsizetype{count} * (small ? 4 : 8), count);
      if (r.Ok()) dc.PolyDraw(pts, types);
      break;
    }
    case kGradientFill: {
      const std::uint32_t nVer = u32(24);
      const std::uint32_t nTri = u32(28);
      const std::uint32_t mode = u32(32);
      if (nVer > static_cast<std::uint32_t>(r.Size() / 16) || !r.Has(36, qsizetype{nVer} * 16)) break;
      const auto vertex = [&](std::uint32_t k, QPointF* pt) {
        const qsizetype at = 36 + qsizetype{k} * 16;
        *pt = PointL(r, at);
        return QColor(r.U16(at + 8) >> 8, r.U16(at + 10) >> 8, r.U16(at + 12) >> 8);
      };
      const qsizetype meshAt = 36 + qsizetype{nVer} * 16;
      const qsizetype meshSize = mode == 2 ? 12 : 8;
      if (nTri > static_cast<std::uint32_t>(r.Size() / meshSize) || !r.Has(meshAt, qsizetype{nTri} * meshSize)) break;
      for (std::uint32_t k = 0; k < nTri; ++k) {
        const qsizetype at = meshAt + qsizetype{k} * meshSize;
        const std::uint32_t a = u32(at);
        const std::uint32_t b = u32(at + 4);
        if (a >= nVer || b >= nVer) continue;
        QPointF pa, pb;
        const QColor ca = vertex(a, &pa);
        const QColor cb = vertex(b, &pb);
        if (mode == 2) {
          const std::uint32_t c = u32(at + 8);
          if (c >= nVer) continue;
          QPointF pc;
          const QColor cc = vertex(c, &pc);
          dc.GradientTriangle(QPolygonF({pa, pb, pc}), ca, cb, cc);
        } else {
          dc.GradientRect(QRectF(pa, pb), ca, cb, mode == 1);
        }
      }
      break;
    }
    default: return false;
  }
  return true;
}

// Paths: begun, closed, filled, stroked or dropped.
bool EmfRecord::Paths() {
  switch (type) {
    case kBeginPath: dc.BeginPath(); break;
    case kEndPath: dc.EndPath(); break;
    case kCloseFigure: dc.CloseFigure(); break;
    case kFillPath: dc.FillPath(); break;
    case kStrokeAndFillPath: dc.StrokeAndFillPath(); break;
    case kStrokePath: dc.StrokePath(); break;
    case kAbortPath: dc.AbortPath(); break;
    default: return false;
  }
  return true;
}

// Clipping and regions: clip rectangles, paths and regions, and regions filled or framed.
bool EmfRecord::Clipping() {
  switch (type) {
    case kOffsetClipRgn: dc.OffsetClipRegion(PointL(r, 8)); break;
    case kExcludeClipRect: dc.ExcludeClipRect(RectL(r, 8)); break;
    case kIntersectClipRect: dc.IntersectClipRect(RectL(r, 8)); break;
    case kSelectClipPath: dc.SelectClipPath(static_cast<int>(u32(8))); break;
    case kExtSelectClipRgn: {
      const std::uint32_t length = u32(8);
      const int mode = static_cast<int>(u32(12));
      if (length == 0) {
        dc.SelectClipRegion(std::nullopt, mode);
        break;
      }
      const QPainterPath region = RegionData(r, 16, length, dc);
      if (r.Ok()) dc.SelectClipRegion(region, mode);
      break;
    }
    case kFillRgn:
    case kFrameRgn:
    case kPaintRgn: {
      const std::uint32_t length = u32(24);
      const MetaObject* brush = type == kPaintRgn ? nullptr : dc.Object(u32(28));
      const qsizetype at = type == kFillRgn ? 32 : type == kFrameRgn ? 40 : 28;
      const QPainterPath region = RegionData(r, at, length, dc);
      if (!r.Ok()) break;
      if (type == kPaintRgn) {
        dc.FillRegion(region, LogBrush{});
      } else if (brush && brush->kind == MetaObject::Brush) {
        if (type == kFillRgn)
          dc.FillRegion(region, brush->brush);
        else
          dc.FrameRegion(region, brush->brush, i32(32), i32(36));
      }
      break;
    }
    default: return false;
  }
  return true;
}

// The fields of the blit records (BitBlt, StretchBlt, AlphaBlend, TransparentBlt) in their order:
// bounds, the destination, the raster operation (the blend, the transparent colour), the source's
// origin, its transform and background colour, where the source bitmap lies in the record, then
// for the stretching records the source's extents.
struct EmfBlit {
  QRectF dest;
  std::uint32_t operation = 0;
  QPointF sourceOrigin;
  std::uint32_t offBmi = 0, cbBmi = 0, offBits = 0, cbBits = 0;
  QSizeF sourceSize;
};

EmfBlit ReadBlit(Reader& r, bool stretching) {
  EmfBlit b;
  b.dest = QRectF(r.I32(24), r.I32(28), r.I32(32), r.I32(36));
  b.operation = r.U32(40);
  b.sourceOrigin = QPointF(r.I32(44), r.I32(48));
  b.offBmi = r.U32(84);
  b.cbBmi = r.U32(88);
  b.offBits = r.U32(92);
  b.cbBits = r.U32(96);
  b.sourceSize = stretching ? QSizeF(r.I32(100), r.I32(104)) : b.dest.size();
  return b;
}

// The fields of the DIB records (SetDIBitsToDevice, StretchDIBits): bounds, the destination's
// origin, the source rectangle, where the bitmap lies in the record, its colour usage, then the
// raster operation and the destination's extents (StretchDIBits) or the scan lines given
// (SetDIBitsToDevice, which draws at the source's size).
struct EmfDibBlit {
  QPointF destOrigin;
  QRectF source;
  std::uint32_t offBmi = 0, cbBmi = 0, offBits = 0, cbBits = 0;
  std::uint32_t rop = kSrcCopy;
  QSizeF destSize;
};

EmfDibBlit ReadDibBlit(Reader& r, bool stretching) {
  EmfDibBlit b;
  b.destOrigin = QPointF(r.I32(24), r.I32(28));
  b.source = QRectF(r.I32(32), r.I32(36), r.I32(40), r.I32(44));
  b.offBmi = r.U32(48);
  b.cbBmi = r.U32(52);
  b.offBits = r.U32(56);
  b.cbBits = r.U32(60);
  if (stretching) {
    b.rop = r.U32(68);
    b.destSize = QSizeF(r.I32(72), r.I32(76));
  } else {
    b.destSize = b.source.size();
  }
  return b;
}

// Bitmaps: blits, stretched, blended and with a transparent colour.
bool EmfRecord::Bitmaps() {
  switch (type) {
    case kBitBlt:
    case kStretchBlt: {
      const EmfBlit b = ReadBlit(r, type == kStretchBlt);
      if (b.cbBmi == 0) {
        dc.PatBlt(b.dest, b.operation);
        break;
      }
      const QByteArrayView info = r.Bytes(b.offBmi, b.cbBmi);
      const QByteArrayView bits = r.Bytes(b.offBits, b.cbBits);
      if (!r.Ok() || info.isEmpty() || bits.isEmpty()) break;
      const BlitBitmap bitmap = BitmapForBlit(dc, info, bits, b.dest, QRectF(b.sourceOrigin, b.sourceSize), false);
      dc.StretchBlt(b.dest, bitmap.image, bitmap.source, b.operation);
      break;
    }
    case kAlphaBlend:
    case kTransparentBlt: {
      const EmfBlit b = ReadBlit(r, true);
      const QByteArrayView info = r.Bytes(b.offBmi, b.cbBmi);
      const QByteArrayView bits = r.Bytes(b.offBits, b.cbBits);
      if (!r.Ok() || info.isEmpty() || bits.isEmpty()) break;
      QImage image = Dib(info, bits, dc.Budget());
      if (image.isNull()) break;
      const QRectF src(b.sourceOrigin, b.sourceSize);
      if (type == kAlphaBlend) {
        // Source alpha when the blend asks for it, then the constant alpha over all.
        if ((b.operation >> 24) & 1) image = WithDibAlpha(image, info, bits);
        dc.BlendBlt(b.dest, image, src, ((b.operation >> 16) & 0xFF) / 255.0);
      } else {
        const QRgb key = ColorRef(b.operation).rgb();
        image = image.convertToFormat(QImage::Format_ARGB32);
        for (int y = 0; y < image.height(); ++y) {
          auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
          for (int x = 0; x < image.width(); ++x)
            if ((line[x] & 0xFFFFFF) == (key & 0xFFFFFF)) line[x] = 0;
        }
        dc.BlendBlt(b.dest, image, src, 1);
      }
      break;
    }
    case kSetDiBitsToDevice:
    case kStretchDiBits: {
      const EmfDibBlit b = ReadDibBlit(r, type == kStretchDiBits);
      const QByteArrayView info = r.Bytes(b.offBmi, b.cbBmi);
      const QByteArrayView bits = r.Bytes(b.offBits, b.cbBits);
      if (!r.Ok() || info.isEmpty() || bits.isEmpty()) break;
      const QRectF dest(b.destOrigin, b.destSize);
      const QRectF src = DibSource(DibSize(info).height(), BottomUp(info), b.source.x(), b.source.y(), b.source.width(),
                                   b.source.height());
      const BlitBitmap bitmap = BitmapForBlit(dc, info, bits, dest, src, false);
      dc.StretchBlt(dest, bitmap.image, bitmap.source, b.rop);
      break;
    }
    default: return false;
  }
  return true;
}

// Text.
bool EmfRecord::Text() {
  switch (type) {
    case kExtTextOutA:
    case kExtTextOutW: {
      const QPointF at = PointL(r, 36);
      const std::uint32_t chars = u32(44);
      const std::uint32_t offString = u32(48);
      const unsigned options = u32(52);
      const QRectF rect = RectL(r, 56);
      const std::uint32_t offDx = u32(72);
      if (!r.Ok() || chars > 65536) break;
      QString text;
      if (type == kExtTextOutW) {
        text = Utf16(r, offString, chars);
      } else {
        const QByteArrayView bytes = r.Bytes(offString, chars);
        text = Cp1252::Decode(bytes.toByteArray());
      }
      if (text.size() != static_cast<qsizetype>(chars)) break;
      std::vector<double> dx;
      std::vector<double> dy;
      const bool pdy = options & kEtoPdy;
      const qsizetype step = pdy ? 8 : 4;
      if (offDx != 0 && r.Has(offDx, qsizetype{chars} * step)) {
        dx.reserve(chars);
        for (std::uint32_t k = 0; k < chars; ++k) {
          dx.push_back(i32(offDx + qsizetype{k} * step));
          if (pdy) dy.push_back(i32(offDx + qsizetype{k} * step + 4));
        }
      }
      const bool hasRect = rect.width() != 0 && rect.height() != 0;
      dc.TextOut(at, text, dx, dy, options, hasRect ? std::optional<QRectF>(rect) : std::nullopt);
      break;
    }
    default: return false;
  }
  return true;
}
}  // namespace

EmfPlayer::EmfPlayer(QByteArrayView data) : data_(data) {
  Reader r(data);
  if (r.U32(0) != kHeader || r.U32(40) != kSignature) {
    reason_ = QStringLiteral("no enhanced metafile header");
    return;
  }
  const std::uint32_t size = r.U32(4);
  if (size < 88 || size > static_cast<std::uint32_t>(data.size())) {
    reason_ = QStringLiteral("the enhanced metafile header is cut short");
    return;
  }
  // Kept in floating point: the header's 32-bit corners may lie anywhere.
  bounds_ = RectL(r, 8);
  frame_ = RectL(r, 24);
  handles_ = r.U16(56);
  const double devW = r.I32(72);
  const double devH = r.I32(76);
  const double mmW = r.I32(80);
  const double mmH = r.I32(84);
  if (devW > 0 && devH > 0 && mmW > 0 && mmH > 0) pixelsPerMm_ = QSizeF(devW / mmW, devH / mmH);
  if (frame_.width() <= 0 || frame_.height() <= 0) {
    // A frame-less picture falls back on its bounds in device pixels.
    const double fx = 100 / pixelsPerMm_.width();
    const double fy = 100 / pixelsPerMm_.height();
    frame_ =
        QRectF(QPointF(bounds_.left() * fx, bounds_.top() * fy), QPointF(bounds_.right() * fx, bounds_.bottom() * fy));
  }
  if (frame_.width() <= 0 || frame_.height() <= 0) {
    reason_ = QStringLiteral("the picture has no size");
    return;
  }
  valid_ = true;
}

QSize EmfPlayer::NaturalSize() const {
  const auto px = [](double hundredthsMm) {
    return static_cast<int>(std::clamp(std::round(hundredthsMm / 2540.0 * 96), 1.0, kMaxNaturalSide));
  };
  return QSize(px(frame_.width()), px(frame_.height()));
}

QSizeF EmfPlayer::NaturalSizeF() const { return QSizeF(frame_.width() / 2540.0 * 96, frame_.height() / 2540.0 * 96); }

bool EmfPlayer::Play(QPainter& painter, const QRectF& target, PlayBudget& budget) const {
  if (!valid_ || target.isEmpty()) return true;
  // The frame, in device pixels, fills the target.
  const QRectF frame(frame_.left() * pixelsPerMm_.width() / 100, frame_.top() * pixelsPerMm_.height() / 100,
                     frame_.width() * pixelsPerMm_.width() / 100, frame_.height() * pixelsPerMm_.height() / 100);
  if (frame.width() <= 0 || frame.height() <= 0) return true;
  const double kx = target.width() / frame.width();
  const double ky = target.height() / frame.height();
  const QTransform deviceToPainter(kx, 0, 0, ky, target.left() - frame.left() * kx, target.top() - frame.top() * ky);
  MetaDc dc(painter, deviceToPainter, pixelsPerMm_, budget);
  dc.SetObjectCapacity(handles_ == 0 ? 65535 : handles_);

  Reader all(data_);
  qsizetype p = 0;
  for (int n = 0; n < kMaxRecords && all.Has(p, 8); ++n) {
    if (!budget.InTime()) break;
    const std::uint32_t type = all.U32(p);
    const std::uint32_t size = all.U32(p + 4);
    if (size < 8 || size % 4 != 0 || size > static_cast<std::uint64_t>(data_.size() - p)) break;
    Reader r(data_.sliced(p, size));
    p += size;
    if (type == kEof) break;
    // A record of no family (comments, EMF+ among them, palettes, colour management) leaves the
    // picture as it is.
    EmfRecord{dc, r, type}.Play();
    if (budget.Stopped()) break;
  }
  return budget.Whole();
}

}  // namespace metafile
