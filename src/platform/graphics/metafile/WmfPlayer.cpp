// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/graphics/metafile/WmfPlayer.h"

#include "platform/graphics/CodePage.h"
#include "platform/graphics/metafile/MetaCommon.h"
#include "platform/graphics/metafile/MetaDc.h"

#include <QPainter>
#include <algorithm>
#include <cmath>

namespace metafile {

namespace {

// Record functions.
enum : std::uint16_t {
  kEof = 0x0000,
  kSaveDc = 0x001E,
  kRealizePalette = 0x0035,
  kSetPalEntries = 0x0037,
  kCreatePalette = 0x00F7,
  kSetBkMode = 0x0102,
  kSetMapMode = 0x0103,
  kSetRop2 = 0x0104,
  kSetPolyFillMode = 0x0106,
  kSetStretchBltMode = 0x0107,
  kSetTextCharExtra = 0x0108,
  kRestoreDc = 0x0127,
  kInvertRegion = 0x012A,
  kPaintRegion = 0x012B,
  kSelectClipRegion = 0x012C,
  kSelectObject = 0x012D,
  kSetTextAlign = 0x012E,
  kDibCreatePatternBrush = 0x0142,
  kDeleteObject = 0x01F0,
  kCreatePatternBrush = 0x01F9,
  kSetBkColor = 0x0201,
  kSetTextColor = 0x0209,
  kSetWindowOrg = 0x020B,
  kSetWindowExt = 0x020C,
  kSetViewportOrg = 0x020D,
  kSetViewportExt = 0x020E,
  kOffsetWindowOrg = 0x020F,
  kOffsetViewportOrg = 0x0211,
  kLineTo = 0x0213,
  kMoveTo = 0x0214,
  kOffsetClipRgn = 0x0220,
  kFillRegion = 0x0228,
  kCreatePenIndirect = 0x02FA,
  kCreateFontIndirect = 0x02FB,
  kCreateBrushIndirect = 0x02FC,
  kPolygon = 0x0324,
  kPolyline = 0x0325,
  kScaleWindowExt = 0x0410,
  kScaleViewportExt = 0x0412,
  kExcludeClipRect = 0x0415,
  kIntersectClipRect = 0x0416,
  kEllipse = 0x0418,
  kRectangle = 0x041B,
  kSetPixel = 0x041F,
  kFrameRegion = 0x0429,
  kTextOut = 0x0521,
  kPolyPolygon = 0x0538,
  kRoundRect = 0x061C,
  kPatBlt = 0x061D,
  kCreateRegion = 0x06FF,
  kArc = 0x0817,
  kPie = 0x081A,
  kChord = 0x0830,
  kBitBlt = 0x0922,
  kDibBitBlt = 0x0940,
  kExtTextOut = 0x0A32,
  kStretchBlt = 0x0B23,
  kDibStretchBlt = 0x0B41,
  kSetDibToDev = 0x0D33,
  kStretchDib = 0x0F43,
};

QString DecodeText(QByteArrayView bytes) { return Cp1252::Decode(bytes.toByteArray()); }

// Where a region object's fields lie, from its start.
constexpr qsizetype kRegionScanCount = 10;
constexpr qsizetype kRegionScans = 22;

// A region record: a header, then scans of x pairs between a top and a bottom, in logical units,
// read into device units (the region is built once, not copied to be mapped). Its rectangles are
// paid for scan by scan; a region the picture cannot pay for ends where it was.
QPainterPath ReadRegion(Reader& r, qsizetype at, MetaDc& dc) {
  const QTransform toDevice = dc.LogicalToDevice();
  QPainterPath path;
  path.setFillRule(Qt::WindingFill);
  const int scans = r.U16(at + kRegionScanCount);
  qsizetype p = at + kRegionScans;
  for (int i = 0; i < scans && r.Ok(); ++i) {
    const int count = r.U16(p);
    const int top = r.I16(p + 2);
    const int bottom = r.I16(p + 4);
    if (!r.Has(p + 6, qsizetype{count} * 2 + 2) || !dc.AffordRegion(count / 2)) break;
    for (int k = 0; k + 1 < count; k += 2) {
      const int left = r.I16(p + 6 + k * 2);
      const int right = r.I16(p + 8 + k * 2);
      path.addPolygon(toDevice.map(QPolygonF(QRectF(left, top, right - left, bottom - top))));
      path.closeSubpath();
    }
    p += 6 + qsizetype{count} * 2 + 2;
  }
  return path;
}

// A record being played, with the handlers of its record families: each plays the records of its
// family and says whether the record was one of them. Parameters start after the size and the
// function, 16 bits each; many records give y before x.
struct WmfRecord {
  MetaDc& dc;
  Reader& r;
  std::uint16_t fn;
  std::uint32_t words;

  std::int16_t i16(int index) { return r.I16(6 + index * 2); }
  std::uint16_t u16(int index) { return r.U16(6 + index * 2); }
  QPointF pointYX(int index) { return QPointF(i16(index + 1), i16(index)); }
  QRectF rectBRTL(int index) {
    return QRectF(QPointF(i16(index + 3), i16(index + 2)), QPointF(i16(index + 1), i16(index)));
  }
  QPolygonF points(qsizetype at, int count) {
    QPolygonF poly;
    if (count <= 0 || !r.Has(at, qsizetype{count} * 4)) return poly;
    poly.reserve(count);
    for (int k = 0; k < count; ++k) poly << QPointF(r.I16(at + k * 4), r.I16(at + k * 4 + 2));
    return poly;
  }
  bool State();
  bool Objects();
  bool Drawing();
  bool Clipping();
  bool Bitmaps();
  bool Text();
  bool Play() { return State() || Objects() || Drawing() || Clipping() || Bitmaps() || Text(); }
};

// The drawing state: mapping, colours and modes, the current position, saved states.
bool WmfRecord::State() {
  switch (fn) {
    case kSaveDc: dc.SaveDC(); break;
    case kRestoreDc: dc.RestoreDC(i16(0)); break;
    case kSetBkMode: dc.SetBkMode(u16(0)); break;
    case kSetMapMode: {
      // A plain picture's text mode still maps its window onto the target, as a viewer plays it.
      const int mode = u16(0);
      if (mode != MM_TEXT) dc.SetMapMode(mode);
      break;
    }
    case kSetRop2: dc.SetRop2(u16(0)); break;
    case kSetPolyFillMode: dc.SetPolyFillMode(u16(0)); break;
    case kSetStretchBltMode: dc.SetStretchBltMode(u16(0)); break;
    case kSetTextCharExtra: dc.SetTextCharExtra(i16(0)); break;
    case kSetTextAlign: dc.SetTextAlign(u16(0)); break;
    case kSetBkColor: dc.SetBkColor(ColorRef(r.U32(6))); break;
    case kSetTextColor: dc.SetTextColor(ColorRef(r.U32(6))); break;
    case kSetWindowOrg: dc.SetWindowOrg(pointYX(0)); break;
    case kSetWindowExt: dc.SetWindowExt(QSizeF(i16(1), i16(0))); break;
    case kSetViewportOrg: dc.SetViewportOrg(pointYX(0)); break;
    case kSetViewportExt: dc.SetViewportExt(QSizeF(i16(1), i16(0))); break;
    case kOffsetWindowOrg: dc.OffsetWindowOrg(pointYX(0)); break;
    case kOffsetViewportOrg: dc.OffsetViewportOrg(pointYX(0)); break;
    case kScaleWindowExt: dc.ScaleWindowExt(i16(3), i16(2), i16(1), i16(0)); break;
    case kScaleViewportExt: dc.ScaleViewportExt(i16(3), i16(2), i16(1), i16(0)); break;
    case kMoveTo: dc.MoveTo(pointYX(0)); break;
    default: return false;
  }
  return true;
}

// The object table: pens, brushes, fonts, regions and the places of palettes.
bool WmfRecord::Objects() {
  switch (fn) {
    case kSelectObject: dc.SelectObject(u16(0)); break;
    case kDeleteObject: dc.DeleteObject(u16(0)); break;
    case kCreatePenIndirect: {
      MetaObject o;
      o.kind = MetaObject::Pen;
      o.pen = ReadLogPen(r, 6, FieldSize::Word);
      dc.AddObject(std::move(o));
      break;
    }
    case kCreateBrushIndirect: {
      MetaObject o;
      o.kind = MetaObject::Brush;
      o.brush.style = u16(0);
      o.brush.color = ColorRef(r.U32(8));
      o.brush.hatch = r.U16(12);
      dc.AddObject(std::move(o));
      break;
    }
    case kDibCreatePatternBrush: {
      MetaObject o;
      o.kind = MetaObject::Brush;
      o.brush.style = 3;
      o.brush.color = Qt::black;
      o.brush.pattern = BrushPattern(PackedDib(r.Rest(10), dc.Budget()));
      dc.AddObject(std::move(o));
      break;
    }
    case kCreateFontIndirect: {
      MetaObject o;
      o.kind = MetaObject::Font;
      o.font = ReadLogFont(r, 6, FieldSize::Word);
      dc.AddObject(std::move(o));
      break;
    }
    case kCreateRegion: {
      MetaObject o;
      o.kind = MetaObject::Region;
      o.region = ReadRegion(r, 6, dc);
      dc.AddObject(std::move(o));
      break;
    }
    case kCreatePatternBrush: {
      // An old device-dependent bitmap: a monochrome one (the common eight by eight
      // pattern) is read, set bits white; others paint grey.
      MetaObject o;
      o.kind = MetaObject::Brush;
      o.brush.style = 3;
      o.brush.color = QColor(0x80, 0x80, 0x80);
      const int w = i16(1);
      const int h = i16(2);
      const int stride = i16(3);
      if (r.U8(14) == 1 && r.U8(15) == 1 && w > 0 && h > 0 && w <= 256 && h <= 256 && stride * 8 >= w &&
          r.Has(38, qsizetype{stride} * h)) {
        QImage pattern(w, h, QImage::Format_RGB32);
        for (int y = 0; y < h; ++y)
          for (int x = 0; x < w; ++x) {
            const bool set = (r.U8(38 + qsizetype{y} * stride + x / 8) >> (7 - x % 8)) & 1;
            pattern.setPixel(x, y, set ? qRgb(255, 255, 255) : qRgb(0, 0, 0));
          }
        o.brush.pattern = pattern;
      }
      dc.AddObject(std::move(o));
      break;
    }
    case kCreatePalette: {
      // Kept as a place in the table, so the objects after it keep their numbers.
      MetaObject o;
      o.kind = MetaObject::Palette;
      dc.AddObject(std::move(o));
      break;
    }
    default: return false;
  }
  return true;
}

// Figures: lines, polygons, rectangles, ellipses, arcs and pixels.
bool WmfRecord::Drawing() {
  switch (fn) {
    case kLineTo: dc.LineTo(pointYX(0)); break;
    case kPolygon: dc.Polygon(points(8, i16(0))); break;
    case kPolyline: dc.Polyline(points(8, i16(0))); break;
    case kPolyPolygon: {
      const int count = u16(0);
      if (!r.Has(8, qsizetype{count} * 2)) break;
      std::vector<QPolygonF> polys;
      qsizetype at = 8 + qsizetype{count} * 2;
      for (int k = 0; k < count; ++k) {
        const int n2 = r.U16(8 + k * 2);
        if (!r.Has(at, qsizetype{n2} * 4)) break;
        polys.push_back(points(at, n2));
        at += qsizetype{n2} * 4;
      }
      dc.PolyPolygon(polys);
      break;
    }
    case kRectangle: dc.Rectangle(rectBRTL(0)); break;
    case kRoundRect: dc.RoundRect(rectBRTL(2), QSizeF(i16(1), i16(0))); break;
    case kEllipse: dc.Ellipse(rectBRTL(0)); break;
    case kArc:
    case kPie:
    case kChord:
      dc.Arc(rectBRTL(4), pointYX(2), pointYX(0),
             fn == kArc   ? MetaDc::ArcKind::Arc
             : fn == kPie ? MetaDc::ArcKind::Pie
                          : MetaDc::ArcKind::Chord);
      break;
    case kSetPixel: dc.SetPixel(pointYX(2), ColorRef(r.U32(6))); break;
    default: return false;
  }
  return true;
}

// Clipping and regions: clip rectangles and regions, and regions filled or framed.
bool WmfRecord::Clipping() {
  switch (fn) {
    case kExcludeClipRect: dc.ExcludeClipRect(rectBRTL(0)); break;
    case kIntersectClipRect: dc.IntersectClipRect(rectBRTL(0)); break;
    case kOffsetClipRgn: dc.OffsetClipRegion(pointYX(0)); break;
    case kSelectClipRegion: {
      const MetaObject* o = dc.Object(u16(0));
      if (o && o->kind == MetaObject::Region)
        dc.SelectClipRegion(o->region, RGN_COPY);
      else
        dc.SelectClipRegion(std::nullopt, RGN_COPY);
      break;
    }
    case kFillRegion:
    case kFrameRegion: {
      const MetaObject* region = dc.Object(u16(0));
      const MetaObject* brush = dc.Object(u16(1));
      if (!region || region->kind != MetaObject::Region || !brush || brush->kind != MetaObject::Brush) break;
      if (fn == kFillRegion)
        dc.FillRegion(region->region, brush->brush);
      else
        dc.FrameRegion(region->region, brush->brush, i16(3), i16(2));
      break;
    }
    case kPaintRegion: {
      const MetaObject* region = dc.Object(u16(0));
      if (region && region->kind == MetaObject::Region) dc.FillRegion(region->region, LogBrush{});
      break;
    }
    default: return false;
  }
  return true;
}

// Bitmaps: pattern fills and blits of device-independent bitmaps.
bool WmfRecord::Bitmaps() {
  switch (fn) {
    case kPatBlt: dc.PatBlt(QRectF(i16(5), i16(4), i16(3), i16(2)), r.U32(6)); break;
    case kStretchDib: {
      const std::uint32_t rop = r.U32(6);
      const QRectF dest(i16(10), i16(9), i16(8), i16(7));
      const QByteArrayView dib = r.Rest(28);
      const QRectF source = DibSource(DibSize(dib).height(), BottomUp(dib), i16(6), i16(5), i16(4), i16(3));
      const BlitBitmap bitmap = BitmapForBlit(dc, dib, {}, dest, source, true);
      if (!r.Ok()) break;
      dc.StretchBlt(dest, bitmap.image, bitmap.source, rop);
      break;
    }
    case kDibStretchBlt: {
      const std::uint32_t rop = r.U32(6);
      // Without a bitmap the record has one more word and paints with the brush.
      if (words == 14) {
        dc.PatBlt(QRectF(i16(10), i16(9), i16(8), i16(7)), rop);
        break;
      }
      const QRectF dest(i16(9), i16(8), i16(7), i16(6));
      const QByteArrayView dib = r.Rest(26);
      const QRectF source = DibSource(DibSize(dib).height(), BottomUp(dib), i16(5), i16(4), i16(3), i16(2));
      const BlitBitmap bitmap = BitmapForBlit(dc, dib, {}, dest, source, true);
      if (!r.Ok()) break;
      dc.StretchBlt(dest, bitmap.image, bitmap.source, rop);
      break;
    }
    case kDibBitBlt: {
      const std::uint32_t rop = r.U32(6);
      if (words == 12) {
        dc.PatBlt(QRectF(i16(8), i16(7), i16(6), i16(5)), rop);
        break;
      }
      const QRectF dest(i16(7), i16(6), i16(5), i16(4));
      const QByteArrayView dib = r.Rest(22);
      const QRectF source = DibSource(DibSize(dib).height(), BottomUp(dib), i16(3), i16(2), i16(5), i16(4));
      const BlitBitmap bitmap = BitmapForBlit(dc, dib, {}, dest, source, true);
      if (!r.Ok()) break;
      dc.StretchBlt(dest, bitmap.image, bitmap.source, rop);
      break;
    }
    case kSetDibToDev: {
      const QRectF dest(i16(8), i16(7), i16(6), i16(5));
      const QByteArrayView dib = r.Rest(24);
      const QRectF source = DibSource(DibSize(dib).height(), BottomUp(dib), i16(4), i16(3), i16(6), i16(5));
      const BlitBitmap bitmap = BitmapForBlit(dc, dib, {}, dest, source, true);
      if (!r.Ok()) break;
      dc.StretchBlt(dest, bitmap.image, bitmap.source, kSrcCopy);
      break;
    }
    case kBitBlt:
    case kStretchBlt: {
      // The old device-dependent bitmaps are not drawn; without one these records paint with the brush.
      const bool noBitmap = fn == kBitBlt ? words == 12 : words == 14;
      if (noBitmap) {
        const int base = fn == kBitBlt ? 5 : 7;
        dc.PatBlt(QRectF(i16(base + 3), i16(base + 2), i16(base + 1), i16(base)), r.U32(6));
      }
      break;
    }
    default: return false;
  }
  return true;
}

// Text.
bool WmfRecord::Text() {
  switch (fn) {
    case kTextOut: {
      const int length = i16(0);
      if (length <= 0 || !r.Has(8, length)) break;
      const qsizetype after = 8 + ((length + 1) & ~1);
      const QPointF at(r.I16(after + 2), r.I16(after));
      if (!r.Ok()) break;
      dc.TextOut(at, DecodeText(r.Bytes(8, length)), {}, {}, 0, std::nullopt);
      break;
    }
    case kExtTextOut: {
      const QPointF at(i16(1), i16(0));
      const int length = i16(2);
      const unsigned options = u16(3);
      qsizetype s = 14;
      std::optional<QRectF> rect;
      if (options & (kEtoOpaque | kEtoClipped)) {
        rect = QRectF(QPointF(i16(4), i16(5)), QPointF(i16(6), i16(7)));
        s += 8;
      }
      if (length < 0 || !r.Has(s, length) || !r.Ok()) break;
      const QString text = DecodeText(r.Bytes(s, length));
      std::vector<double> dx;
      const qsizetype dxAt = s + ((length + 1) & ~1);
      if (r.Has(dxAt, qsizetype{length} * 2)) {
        dx.reserve(static_cast<std::size_t>(length));
        for (int k = 0; k < length; ++k) dx.push_back(r.I16(dxAt + k * 2));
      }
      dc.TextOut(at, text, dx, {}, options, rect);
      break;
    }
    default: return false;
  }
  return true;
}
}  // namespace

WmfPlayer::WmfPlayer(QByteArrayView data) : data_(data) {
  Reader r(data);
  qsizetype at = 0;
  if (r.U32(0) == kPlaceableKey) {
    if (data.size() < kPlaceableSize) {
      reason_ = QStringLiteral("the placeable header is cut short");
      return;
    }
    placeable_ = true;
    const int left = r.I16(6);
    const int top = r.I16(8);
    const int right = r.I16(10);
    const int bottom = r.I16(12);
    frame_ = QRect(QPoint(std::min(left, right), std::min(top, bottom)),
                   QSize(std::abs(right - left), std::abs(bottom - top)));
    unitsPerInch_ = r.U16(14);
    if (unitsPerInch_ == 0) unitsPerInch_ = 1440;
    at = kPlaceableSize;
  }
  const std::uint16_t type = r.U16(at);
  const std::uint16_t headerWords = r.U16(at + 2);
  const std::uint16_t version = r.U16(at + 4);
  if (!r.Ok() || (type != 1 && type != 2) || headerWords != 9 || (version != 0x0100 && version != 0x0300)) {
    reason_ = QStringLiteral("no Windows metafile header");
    return;
  }
  if (!r.Has(at, 18)) {
    reason_ = QStringLiteral("the metafile header is cut short");
    return;
  }
  objectCount_ = r.U16(at + kHeaderNumberOfObjects);
  firstRecord_ = at + 18;
  if (!placeable_) {
    // Without a placeable header the picture is the window its records set.
    Reader rec(data);
    qsizetype p = firstRecord_;
    QPoint org;
    QSize ext;
    for (int n = 0; n < 10000 && rec.Has(p, 6); ++n) {
      const std::uint32_t words = rec.U32(p);
      const std::uint16_t fn = rec.U16(p + 4);
      if (words < 3 || words > static_cast<std::uint32_t>((data.size() - p) / 2) || fn == kEof) break;
      if (fn == kSetWindowOrg) org = QPoint(rec.I16(p + 8), rec.I16(p + 6));
      if (fn == kSetWindowExt) {
        ext = QSize(rec.I16(p + 8), rec.I16(p + 6));
        break;
      }
      p += qsizetype{words} * 2;
    }
    if (ext.width() == 0 || ext.height() == 0) ext = QSize(1440, 1440);
    frame_ = QRect(org, ext);
  }
  if (frame_.width() == 0 || frame_.height() == 0) {
    reason_ = QStringLiteral("the picture has no size");
    return;
  }
  valid_ = true;
}

QSize WmfPlayer::NaturalSize() const {
  const auto px = [this](int units) {
    return static_cast<int>(std::clamp(std::round(std::abs(units) * 96.0 / unitsPerInch_), 1.0, kMaxNaturalSide));
  };
  return QSize(px(frame_.width()), px(frame_.height()));
}

QSizeF WmfPlayer::NaturalSizeF() const {
  return QSizeF(std::abs(frame_.width()) * 96.0 / unitsPerInch_, std::abs(frame_.height()) * 96.0 / unitsPerInch_);
}

bool WmfPlayer::Play(QPainter& painter, const QRectF& target, PlayBudget& budget) const {
  if (!valid_ || target.isEmpty()) return true;
  const double inchWide = std::abs(frame_.width()) / static_cast<double>(unitsPerInch_);
  const double inchHigh = std::abs(frame_.height()) / static_cast<double>(unitsPerInch_);
  // Device units are the painter's: the viewport is the target, the window the picture's frame.
  MetaDc dc(painter, QTransform(), QSizeF(target.width() / (inchWide * 25.4), target.height() / (inchHigh * 25.4)),
            budget);
  dc.SetObjectCapacity(objectCount_ == 0 ? 65535 : objectCount_);
  dc.SetMapMode(MM_ANISOTROPIC);
  dc.SetWindowOrg(frame_.topLeft());
  dc.SetWindowExt(frame_.size());
  dc.SetViewportOrg(target.topLeft());
  dc.SetViewportExt(target.size());

  Reader all(data_);
  qsizetype p = firstRecord_;
  for (int n = 0; n < kMaxRecords && all.Has(p, 6); ++n) {
    if (!budget.InTime()) break;
    const std::uint32_t words = all.U32(p);
    const std::uint16_t fn = all.U16(p + 4);
    if (fn == kEof) break;
    if (words < 3 || words > static_cast<std::uint32_t>((data_.size() - p) / 2)) break;
    const qsizetype size = qsizetype{words} * 2;
    Reader r(data_.sliced(p, size));
    p += size;
    // A record of no family (escapes and comments, palettes, flood fills) leaves the picture as it is.
    WmfRecord{dc, r, fn, words}.Play();
    if (budget.Stopped()) break;
  }
  return budget.Whole();
}

}  // namespace metafile
