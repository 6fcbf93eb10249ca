// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/metafile/MetaDc.h"

#include "platform/CodePage.h"
#include "platform/SymbolFonts.h"

#include <QPaintEngine>
#include <QPainter>
#include <algorithm>
#include <cmath>

namespace metafile {

namespace {

// Saved states beyond this depth are not kept (a hostile file could otherwise save without end).
constexpr std::size_t kMaxSavedStates = 4096;

// The brush patterns the object table holds at one time, in pixels.
constexpr qint64 kMaxPatternPixels = qint64{4} * 1024 * 1024;

// The widest pen drawn, in output pixels.
constexpr double kMaxOutputPenWidth = 1e5;

// Pen styles and bits.
constexpr int kPsSolid = 0, kPsDash = 1, kPsDot = 2, kPsDashDot = 3, kPsDashDotDot = 4, kPsNull = 5, kPsUserStyle = 7,
              kPsAlternate = 8;
constexpr int kPsStyleMask = 0x0F, kPsEndCapMask = 0x0F00, kPsJoinMask = 0xF000;
constexpr int kPsEndCapSquare = 0x0100, kPsEndCapFlat = 0x0200, kPsJoinBevel = 0x1000, kPsJoinMiter = 0x2000;
constexpr int kPsGeometric = 0x10000;

// Brush styles.
constexpr int kBsSolid = 0, kBsNull = 1, kBsHatched = 2;

// Text alignment bits.
constexpr unsigned kTaUpdateCp = 0x0001, kTaRight = 0x0002, kTaCenter = 0x0006, kTaBottom = 0x0008,
                   kTaBaseline = 0x0018;

double Det(const QTransform& t) { return t.m11() * t.m22() - t.m12() * t.m21(); }

bool Finite(const QTransform& t) {
  return std::isfinite(t.m11()) && std::isfinite(t.m12()) && std::isfinite(t.m21()) && std::isfinite(t.m22()) &&
         std::isfinite(t.dx()) && std::isfinite(t.dy());
}

QPainterPath RectPath(const QRectF& r, const QTransform& t) {
  QPainterPath p;
  p.addPolygon(t.map(QPolygonF(r.normalized())));
  p.closeSubpath();
  return p;
}

// Everything a device can show: the clip that stands for "no clip" in region arithmetic.
QPainterPath Everything() {
  QPainterPath p;
  p.addRect(QRectF(-1e7, -1e7, 2e7, 2e7));
  return p;
}

}  // namespace

MetaDc::MetaDc(QPainter& painter, const QTransform& deviceToPainter, QSizeF pixelsPerMm)
    : painter_(painter),
      deviceToPainter_(deviceToPainter),
      painterBase_(painter.transform()),
      pixelsPerMm_(pixelsPerMm) {
  painter_.save();
  painter_.setRenderHint(QPainter::Antialiasing, true);
  painter_.setRenderHint(QPainter::SmoothPixmapTransform, true);
  painter_.setRenderHint(QPainter::TextAntialiasing, true);
}

MetaDc::~MetaDc() {
  Flush();
  painter_.restore();
}

// ------------------------------------------------------------------ mapping

void MetaDc::Changed() { transformDirty_ = true; }

void MetaDc::SetMapMode(int mode) {
  if (mode < MM_TEXT || mode > MM_ANISOTROPIC) return;
  s_.mapMode = mode;
  Changed();
}

void MetaDc::SetWindowOrg(QPointF p) {
  s_.windowOrg = p;
  Changed();
}

void MetaDc::SetWindowExt(QSizeF s) {
  if (s.width() == 0 || s.height() == 0) return;
  s_.windowExt = s;
  Changed();
}

void MetaDc::SetViewportOrg(QPointF p) {
  s_.viewportOrg = p;
  Changed();
}

void MetaDc::SetViewportExt(QSizeF s) {
  if (s.width() == 0 || s.height() == 0) return;
  s_.viewportExt = s;
  Changed();
}

void MetaDc::ScaleWindowExt(double xn, double xd, double yn, double yd) {
  if (xd == 0 || yd == 0) return;
  SetWindowExt(QSizeF(s_.windowExt.width() * xn / xd, s_.windowExt.height() * yn / yd));
}

void MetaDc::ScaleViewportExt(double xn, double xd, double yn, double yd) {
  if (xd == 0 || yd == 0) return;
  SetViewportExt(QSizeF(s_.viewportExt.width() * xn / xd, s_.viewportExt.height() * yn / yd));
}

void MetaDc::SetWorldTransform(const QTransform& t) {
  if (!Finite(t) || Det(t) == 0) return;
  s_.world = t;
  Changed();
}

void MetaDc::ModifyWorldTransform(const QTransform& t, int mode) {
  switch (mode) {
    case 1: s_.world = QTransform(); break;
    case 2: SetWorldTransform(t * s_.world); return;
    case 3: SetWorldTransform(s_.world * t); return;
    case 4: SetWorldTransform(t); return;
    default: return;
  }
  Changed();
}

QTransform MetaDc::LogicalToDevice() const {
  double sx = 1;
  double sy = 1;
  double mmPerUnit = 0;
  switch (s_.mapMode) {
    case MM_LOMETRIC: mmPerUnit = 0.1; break;
    case MM_HIMETRIC: mmPerUnit = 0.01; break;
    case MM_LOENGLISH: mmPerUnit = 0.254; break;
    case MM_HIENGLISH: mmPerUnit = 0.0254; break;
    case MM_TWIPS: mmPerUnit = 25.4 / 1440; break;
    case MM_ISOTROPIC:
    case MM_ANISOTROPIC:
      sx = s_.viewportExt.width() / s_.windowExt.width();
      sy = s_.viewportExt.height() / s_.windowExt.height();
      if (s_.mapMode == MM_ISOTROPIC) {
        const double m = std::min(std::abs(sx), std::abs(sy));
        sx = std::copysign(m, sx);
        sy = std::copysign(m, sy);
      }
      break;
    default: break;
  }
  if (mmPerUnit > 0) {
    sx = mmPerUnit * pixelsPerMm_.width();
    sy = -mmPerUnit * pixelsPerMm_.height();
  }
  const QTransform page(sx, 0, 0, sy, s_.viewportOrg.x() - s_.windowOrg.x() * sx,
                        s_.viewportOrg.y() - s_.windowOrg.y() * sy);
  return s_.world * page;
}

const QTransform& MetaDc::ToPainter() {
  if (transformDirty_) {
    toPainter_ = LogicalToDevice() * deviceToPainter_ * painterBase_;
    if (!Finite(toPainter_)) toPainter_ = QTransform(0, 0, 0, 0, 0, 0);
    transformDirty_ = false;
  }
  return toPainter_;
}

double MetaDc::DeviceScale() const { return std::sqrt(std::abs(Det(LogicalToDevice()))); }

// ------------------------------------------------------------------ state

void MetaDc::SaveDC() {
  if (saved_.size() < kMaxSavedStates) saved_.push_back(s_);
}

void MetaDc::RestoreDC(int which) {
  // Negative: that many states back; positive: the state of that save number.
  std::size_t keep;
  if (which < 0) {
    const std::size_t back = static_cast<std::size_t>(-static_cast<long long>(which));
    if (back > saved_.size()) return;
    keep = saved_.size() - back;
  } else if (which > 0) {
    if (static_cast<std::size_t>(which) > saved_.size()) return;
    keep = static_cast<std::size_t>(which) - 1;
  } else {
    return;
  }
  const bool pathOpen = s_.pathOpen;
  const QPainterPath path = s_.path;
  s_ = saved_[keep];
  saved_.resize(keep);
  // The path under construction is not part of the saved state.
  s_.pathOpen = pathOpen;
  s_.path = path;
  Changed();
  clipDirty_ = true;
}

void MetaDc::MoveTo(QPointF p) {
  s_.current = p;
  if (s_.pathOpen) s_.path.moveTo(LogicalToDevice().map(p));
}

// ------------------------------------------------------------------ objects

void MetaDc::Keep(MetaObject& object) {
  const qint64 pixels = qint64{object.brush.pattern.width()} * object.brush.pattern.height();
  if (patternPixels_ + pixels > kMaxPatternPixels)
    object.brush.pattern = QImage();  // the brush paints its colour instead
  else
    patternPixels_ += pixels;
}

void MetaDc::Release(std::uint32_t index) {
  const auto it = objects_.find(index);
  if (it == objects_.end()) return;
  patternPixels_ -= qint64{it->second.brush.pattern.width()} * it->second.brush.pattern.height();
  objects_.erase(it);
}

bool MetaDc::AddObject(MetaObject object) {
  std::uint32_t i = lowestFree_;
  while (i < capacity_ && objects_.count(i)) ++i;
  if (i >= capacity_) return false;
  Keep(object);
  objects_[i] = std::move(object);
  lowestFree_ = i + 1;
  return true;
}

void MetaDc::SetObject(std::uint32_t index, MetaObject object) {
  if (index >= capacity_) return;
  Release(index);
  Keep(object);
  objects_[index] = std::move(object);
}

const MetaObject* MetaDc::Object(std::uint32_t index) const {
  const auto it = objects_.find(index);
  return it == objects_.end() ? nullptr : &it->second;
}

void MetaDc::SelectObject(std::uint32_t index) {
  if (index & 0x80000000u) {
    SelectStockObject(index & 0x7FFFFFFFu);
    return;
  }
  const MetaObject* o = Object(index);
  if (!o) return;
  switch (o->kind) {
    case MetaObject::Pen: s_.pen = o->pen; break;
    case MetaObject::Brush: s_.brush = o->brush; break;
    case MetaObject::Font: s_.font = o->font; break;
    case MetaObject::Region: SelectClipRegion(o->region, RGN_COPY); break;
    default: break;
  }
}

void MetaDc::SelectStockObject(std::uint32_t stock) {
  const auto brush = [this](int style, QColor c) {
    s_.brush = LogBrush{};
    s_.brush.style = style;
    s_.brush.color = c;
  };
  const auto pen = [this](int style, QColor c) {
    s_.pen = LogPen{};
    s_.pen.style = style;
    s_.pen.color = c;
  };
  switch (stock) {
    case 0: brush(kBsSolid, Qt::white); break;
    case 1: brush(kBsSolid, QColor(0xC0, 0xC0, 0xC0)); break;
    case 2: brush(kBsSolid, QColor(0x80, 0x80, 0x80)); break;
    case 3: brush(kBsSolid, QColor(0x40, 0x40, 0x40)); break;
    case 4: brush(kBsSolid, Qt::black); break;
    case 5: brush(kBsNull, Qt::black); break;
    case 6: pen(kPsSolid, Qt::white); break;
    case 7: pen(kPsSolid, Qt::black); break;
    case 8: pen(kPsNull, Qt::black); break;
    case 10:
    case 11:
    case 16:
      s_.font = LogFont{};
      s_.font.face = QStringLiteral("Monospace");
      break;
    case 12:
    case 13:
    case 14:
    case 17: s_.font = LogFont{}; break;
    case 18: brush(kBsSolid, Qt::white); break;
    case 19: pen(kPsSolid, Qt::black); break;
    default: break;
  }
}

void MetaDc::DeleteObject(std::uint32_t index) {
  if (!objects_.count(index)) return;
  Release(index);
  lowestFree_ = std::min(lowestFree_, index);
}

// ------------------------------------------------------------------ clipping

void MetaDc::CombineClip(const QPainterPath& area, int mode) {
  switch (mode) {
    case RGN_AND: s_.clip = s_.clip ? s_.clip->intersected(area) : area; break;
    case RGN_OR:
      if (s_.clip) s_.clip = s_.clip->united(area);
      break;
    case RGN_XOR: {
      const QPainterPath base = s_.clip ? *s_.clip : Everything();
      s_.clip = base.subtracted(area).united(area.subtracted(base));
      break;
    }
    case RGN_DIFF: s_.clip = (s_.clip ? *s_.clip : Everything()).subtracted(area); break;
    case RGN_COPY: s_.clip = area; break;
    default: return;
  }
  clipDirty_ = true;
}

void MetaDc::IntersectClipRect(const QRectF& r) {
  const QPainterPath area = RectPath(r, LogicalToDevice());
  // The common case (nested rectangles) stays a rectangle instead of growing a path.
  if (!s_.clip) {
    s_.clip = area;
    clipDirty_ = true;
    return;
  }
  CombineClip(area, RGN_AND);
}

void MetaDc::ExcludeClipRect(const QRectF& r) { CombineClip(RectPath(r, LogicalToDevice()), RGN_DIFF); }

void MetaDc::SelectClipRegion(const std::optional<QPainterPath>& region, int mode) {
  if (!region) {
    if (mode == RGN_COPY) {
      s_.clip.reset();
      clipDirty_ = true;
    }
    return;
  }
  CombineClip(*region, mode);
}

void MetaDc::OffsetClipRegion(QPointF d) {
  if (!s_.clip) return;
  const QTransform t = LogicalToDevice();
  const QPointF dd = t.map(d) - t.map(QPointF(0, 0));
  s_.clip->translate(dd);
  clipDirty_ = true;
}

void MetaDc::ApplyClip() {
  if (!clipDirty_) return;
  // Back to the caller's own clip, then narrowed by ours.
  painter_.restore();
  painter_.save();
  painter_.setRenderHint(QPainter::Antialiasing, true);
  painter_.setRenderHint(QPainter::SmoothPixmapTransform, true);
  if (s_.clip) {
    painter_.setTransform(deviceToPainter_ * painterBase_);
    painter_.setClipPath(*s_.clip, Qt::IntersectClip);
  }
  clipDirty_ = false;
}

// ------------------------------------------------------------------ paths

void MetaDc::BeginPath() {
  s_.path = QPainterPath();
  s_.pathOpen = true;
  s_.path.moveTo(LogicalToDevice().map(s_.current));
}

void MetaDc::AbortPath() {
  s_.path = QPainterPath();
  s_.pathOpen = false;
}

void MetaDc::CloseFigure() {
  if (s_.pathOpen) s_.path.closeSubpath();
}

void MetaDc::AddToPath(const QPainterPath& logical) { s_.path.addPath(LogicalToDevice().map(logical)); }

void MetaDc::PaintPath(bool fill, bool stroke) {
  s_.pathOpen = false;
  QPainterPath path = s_.path;
  s_.path = QPainterPath();
  path.setFillRule(s_.polyFillMode == 2 ? Qt::WindingFill : Qt::OddEvenFill);
  if (!Prepare(fill, stroke)) return;
  painter_.setTransform(deviceToPainter_ * painterBase_);
  if (stroke) painter_.setPen(MakePen(DeviceScale()));
  painter_.drawPath(path);
}

void MetaDc::SelectClipPath(int mode) {
  s_.pathOpen = false;
  QPainterPath path = s_.path;
  s_.path = QPainterPath();
  path.setFillRule(s_.polyFillMode == 2 ? Qt::WindingFill : Qt::OddEvenFill);
  CombineClip(path, mode);
}

// ------------------------------------------------------------------ pens and brushes

QPen MetaDc::MakePen(double widthScale) const {
  const LogPen& p = s_.pen;
  const int style = p.style & kPsStyleMask;
  if (style == kPsNull) return Qt::NoPen;
  QColor color = p.color;
  if (s_.rop2 == 1) color = Qt::black;
  if (s_.rop2 == 16) color = Qt::white;
  QPen pen(color);
  // Output pixels per logical unit: a pen thinner than one pixel is drawn one pixel wide.
  const double outputPerUnit = std::sqrt(std::abs(Det(toPainter_)));
  // A width is a size whatever its sign; one wider than any picture is as wide as a picture can use.
  double width = std::abs(p.width);
  if (!std::isfinite(width)) width = 0;
  if (outputPerUnit > 0) width = std::min(width, kMaxOutputPenWidth / outputPerUnit);
  // A transform too large or too small to measure by leaves only the thinnest line.
  const bool cosmetic = (!(p.style & kPsGeometric) && width <= 1) || !(width * outputPerUnit >= 1) ||
                        !std::isfinite(outputPerUnit) || !std::isfinite(width * widthScale) ||
                        !(width * widthScale > 0);
  if (cosmetic) {
    pen.setCosmetic(true);
    pen.setWidthF(1);
  } else {
    // Qt draws pens narrower than 32768 units only.
    pen.setWidthF(std::min(width * widthScale, 32767.0));
    switch (p.style & kPsEndCapMask) {
      case kPsEndCapSquare: pen.setCapStyle(Qt::SquareCap); break;
      case kPsEndCapFlat: pen.setCapStyle(Qt::FlatCap); break;
      default: pen.setCapStyle(Qt::RoundCap); break;
    }
    switch (p.style & kPsJoinMask) {
      case kPsJoinBevel: pen.setJoinStyle(Qt::BevelJoin); break;
      case kPsJoinMiter:
        pen.setJoinStyle(Qt::MiterJoin);
        pen.setMiterLimit(s_.miterLimit);
        break;
      default: pen.setJoinStyle(Qt::RoundJoin); break;
    }
  }
  QList<qreal> dashes;
  if (cosmetic) {
    switch (style) {
      case kPsDash: dashes = {18, 6}; break;
      case kPsDot: dashes = {3, 3}; break;
      case kPsDashDot: dashes = {9, 6, 3, 6}; break;
      case kPsDashDotDot: dashes = {9, 3, 3, 3, 3, 3}; break;
      case kPsAlternate: dashes = {1, 1}; break;
      default: break;
    }
  } else {
    switch (style) {
      case kPsDash: dashes = {3, 1}; break;
      case kPsDot: dashes = {1, 1}; break;
      case kPsDashDot: dashes = {3, 1, 1, 1}; break;
      case kPsDashDotDot: dashes = {3, 1, 1, 1, 1, 1}; break;
      default: break;
    }
  }
  if (style == kPsUserStyle && !p.dashes.empty()) {
    const double unit = cosmetic ? 1.0 / std::max(1e-12, outputPerUnit) : std::max(width, 1e-9);
    for (double d : p.dashes) dashes.push_back(std::clamp(d / unit, 0.05, 1e4));
    if (dashes.size() % 2) dashes.push_back(dashes.back());
  }
  if (!dashes.isEmpty()) {
    pen.setDashPattern(dashes);
    if (!cosmetic) pen.setCapStyle(Qt::FlatCap);
  }
  return pen;
}

QBrush MetaDc::MakeBrush(const LogBrush& b) const {
  QColor color = b.color;
  if (s_.rop2 == 1) color = Qt::black;
  if (s_.rop2 == 16) color = Qt::white;
  switch (b.style) {
    case kBsSolid: return QBrush(color);
    case kBsNull: return Qt::NoBrush;
    case kBsHatched: {
      static const Qt::BrushStyle kHatch[] = {Qt::HorPattern,   Qt::VerPattern,   Qt::FDiagPattern,
                                              Qt::BDiagPattern, Qt::CrossPattern, Qt::DiagCrossPattern};
      QBrush brush(color, b.hatch >= 0 && b.hatch < 6 ? kHatch[b.hatch] : Qt::HorPattern);
      brush.setTransform(toPainter_.inverted());
      return brush;
    }
    default:
      if (b.pattern.isNull()) return QBrush(color);
      QBrush brush(b.pattern);
      brush.setTransform(toPainter_.inverted());
      return brush;
  }
}

bool MetaDc::RopSkips() const { return s_.rop2 == 11; }

bool MetaDc::Begin() {
  Flush();
  if (RopSkips()) return false;
  ApplyClip();
  ToPainter();
  const bool raster = painter_.paintEngine() && painter_.paintEngine()->type() == QPaintEngine::Raster;
  QPainter::CompositionMode mode = QPainter::CompositionMode_SourceOver;
  if (raster) {
    switch (s_.rop2) {
      case 4: mode = QPainter::RasterOp_NotSource; break;
      case 6: mode = QPainter::RasterOp_NotDestination; break;
      case 7: mode = QPainter::RasterOp_SourceXorDestination; break;
      case 9: mode = QPainter::RasterOp_SourceAndDestination; break;
      case 15: mode = QPainter::RasterOp_SourceOrDestination; break;
      default: break;
    }
  }
  painter_.setCompositionMode(mode);
  painter_.setTransform(toPainter_);
  return true;
}

bool MetaDc::Prepare(bool fill, bool stroke) {
  if (!Begin()) return false;
  const QPen pen = stroke ? MakePen(1) : QPen(Qt::NoPen);
  const QBrush brush = fill ? MakeBrush(s_.brush) : QBrush(Qt::NoBrush);
  if (pen.style() == Qt::NoPen && brush.style() == Qt::NoBrush) return false;
  painter_.setPen(pen);
  painter_.setBrush(brush);
  return true;
}

// ------------------------------------------------------------------ figures

void MetaDc::DrawFigure(const QPainterPath& logical, bool fill, bool stroke) {
  if (s_.pathOpen) {
    AddToPath(logical);
    return;
  }
  QPainterPath path = logical;
  path.setFillRule(s_.polyFillMode == 2 ? Qt::WindingFill : Qt::OddEvenFill);
  if (fill && s_.brush.style == kBsHatched && s_.bkMode == 2 && Prepare(true, false)) {
    painter_.setBrush(s_.bkColor);
    painter_.drawPath(path);
  }
  if (!Prepare(fill, stroke)) return;
  painter_.drawPath(path);
}

void MetaDc::LineTo(QPointF p) {
  if (s_.pathOpen) {
    s_.path.lineTo(LogicalToDevice().map(p));
  } else if (Prepare(false, true)) {
    painter_.drawLine(s_.current, p);
  }
  s_.current = p;
}

void MetaDc::Polyline(const QPolygonF& points) {
  if (points.size() < 2) return;
  if (s_.pathOpen) {
    QPainterPath p;
    p.moveTo(points[0]);
    for (qsizetype i = 1; i < points.size(); ++i) p.lineTo(points[i]);
    AddToPath(p);
    return;
  }
  if (Prepare(false, true)) painter_.drawPolyline(points);
}

void MetaDc::PolylineTo(const QPolygonF& points) {
  if (points.isEmpty()) return;
  if (s_.pathOpen) {
    const QTransform t = LogicalToDevice();
    for (const QPointF& p : points) s_.path.lineTo(t.map(p));
  } else if (Prepare(false, true)) {
    QPolygonF line;
    line.reserve(points.size() + 1);
    line << s_.current << points;
    painter_.drawPolyline(line);
  }
  s_.current = points.back();
}

void MetaDc::Polygon(const QPolygonF& points) {
  if (points.size() < 2) return;
  if (s_.pathOpen) {
    QPainterPath p;
    p.addPolygon(points);
    p.closeSubpath();
    AddToPath(p);
    return;
  }
  const Qt::FillRule rule = s_.polyFillMode == 2 ? Qt::WindingFill : Qt::OddEvenFill;
  if (s_.brush.style == kBsHatched && s_.bkMode == 2 && Prepare(true, false)) {
    painter_.setBrush(s_.bkColor);
    painter_.drawPolygon(points, rule);
  }
  if (Prepare(true, true)) painter_.drawPolygon(points, rule);
}

void MetaDc::PolyPolygon(const std::vector<QPolygonF>& polygons) {
  QPainterPath p;
  for (const QPolygonF& poly : polygons) {
    if (poly.size() < 2) continue;
    p.addPolygon(poly);
    p.closeSubpath();
  }
  DrawFigure(p, true, true);
}

void MetaDc::PolyPolyline(const std::vector<QPolygonF>& lines) {
  QPainterPath p;
  for (const QPolygonF& line : lines) {
    if (line.size() < 2) continue;
    p.moveTo(line[0]);
    for (qsizetype i = 1; i < line.size(); ++i) p.lineTo(line[i]);
  }
  DrawFigure(p, false, true);
}

void MetaDc::PolyBezier(const QPolygonF& points) {
  if (points.size() < 4) return;
  QPainterPath p;
  p.moveTo(points[0]);
  for (qsizetype i = 1; i + 2 < points.size(); i += 3) p.cubicTo(points[i], points[i + 1], points[i + 2]);
  DrawFigure(p, false, true);
}

void MetaDc::PolyBezierTo(const QPolygonF& points) {
  if (points.size() < 3) return;
  if (s_.pathOpen) {
    const QTransform t = LogicalToDevice();
    for (qsizetype i = 0; i + 2 < points.size(); i += 3)
      s_.path.cubicTo(t.map(points[i]), t.map(points[i + 1]), t.map(points[i + 2]));
  } else {
    QPainterPath p;
    p.moveTo(s_.current);
    for (qsizetype i = 0; i + 2 < points.size(); i += 3) p.cubicTo(points[i], points[i + 1], points[i + 2]);
    DrawFigure(p, false, true);
  }
  s_.current = points[(points.size() / 3) * 3 - 1];
}

void MetaDc::PolyDraw(const QPolygonF& points, QByteArrayView types) {
  const qsizetype n = std::min(points.size(), types.size());
  if (n == 0) return;
  QPainterPath p;
  p.moveTo(s_.current);
  for (qsizetype i = 0; i < n; ++i) {
    const int type = static_cast<std::uint8_t>(types[i]);
    switch (type & ~1) {
      case 6: p.moveTo(points[i]); break;
      case 2: p.lineTo(points[i]); break;
      case 4:
        if (i + 2 >= n) break;
        p.cubicTo(points[i], points[i + 1], points[i + 2]);
        i += 2;
        break;
      default: break;
    }
    if (static_cast<std::uint8_t>(types[i]) & 1) p.closeSubpath();
  }
  s_.current = p.currentPosition();
  DrawFigure(p, false, true);
}

void MetaDc::Rectangle(const QRectF& r) {
  QPainterPath p;
  p.addRect(r.normalized());
  DrawFigure(p, true, true);
}

void MetaDc::RoundRect(const QRectF& r, QSizeF corner) {
  QPainterPath p;
  p.addRoundedRect(r.normalized(), std::abs(corner.width()) / 2, std::abs(corner.height()) / 2);
  DrawFigure(p, true, true);
}

void MetaDc::Ellipse(const QRectF& r) {
  QPainterPath p;
  p.addEllipse(r.normalized());
  DrawFigure(p, true, true);
}

void MetaDc::Arc(const QRectF& box, QPointF start, QPointF end, ArcKind kind) {
  const QRectF r = box.normalized();
  if (r.width() <= 0 || r.height() <= 0) return;
  const QPointF c = r.center();
  const auto angle = [&](QPointF p) {
    return std::atan2(-(p.y() - c.y()) / r.height(), (p.x() - c.x()) / r.width()) * 180 / M_PI;
  };
  const double a1 = angle(start);
  const double a2 = angle(end);
  // Arcs go counter-clockwise as the device shows them, unless the direction was set to clockwise.
  bool ccw = Det(LogicalToDevice()) > 0;
  if (s_.arcClockwise) ccw = !ccw;
  double sweep = ccw ? a2 - a1 : a1 - a2;
  while (sweep <= 0) sweep += 360;
  while (sweep > 360) sweep -= 360;
  if (!ccw) sweep = -sweep;
  QPainterPath p;
  if (kind == ArcKind::Pie) {
    p.moveTo(c);
    p.arcTo(r, a1, sweep);
    p.closeSubpath();
  } else {
    p.arcMoveTo(r, a1);
    if (kind == ArcKind::ArcTo) {
      QPainterPath q;
      q.moveTo(s_.current);
      q.lineTo(p.currentPosition());
      q.arcTo(r, a1, sweep);
      p = q;
    } else {
      p.arcTo(r, a1, sweep);
    }
    if (kind == ArcKind::Chord) p.closeSubpath();
  }
  if (kind == ArcKind::ArcTo) s_.current = p.currentPosition();
  DrawFigure(p, kind == ArcKind::Chord || kind == ArcKind::Pie, true);
}

void MetaDc::SetPixel(QPointF p, QColor c) {
  if (s_.pathOpen || !Begin()) return;
  painter_.setTransform(deviceToPainter_ * painterBase_);
  painter_.fillRect(QRectF(LogicalToDevice().map(p), QSizeF(1, 1)), c);
}

void MetaDc::PatBlt(const QRectF& r, std::uint32_t rop) {
  Flush();
  ApplyClip();
  ToPainter();
  painter_.setTransform(toPainter_);
  painter_.setPen(Qt::NoPen);
  const bool raster = painter_.paintEngine() && painter_.paintEngine()->type() == QPaintEngine::Raster;
  painter_.setCompositionMode(QPainter::CompositionMode_SourceOver);
  const QRectF rect = r.normalized();
  switch (rop) {
    case kPatCopy: painter_.fillRect(rect, MakeBrush(s_.brush)); break;
    case kBlackness: painter_.fillRect(rect, Qt::black); break;
    case kWhiteness: painter_.fillRect(rect, Qt::white); break;
    case kDstInvert:
      if (raster) {
        painter_.setCompositionMode(QPainter::RasterOp_NotDestination);
        painter_.fillRect(rect, Qt::black);
      }
      break;
    case kPatInvert:
      if (raster) {
        painter_.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
        painter_.fillRect(rect, MakeBrush(s_.brush));
      }
      break;
    default: break;
  }
}

void MetaDc::DrawMasked(const QRectF& dest, const QImage& image, const QRectF& source, const QImage* mask) {
  QImage picture = image;
  QRectF from = source;
  if (mask) {
    // The mask's white marks the picture's pixels; its black lets what lies beneath show.
    const QImage m = mask->copy(source.toAlignedRect())
                         .scaled(source.toAlignedRect().size())
                         .convertToFormat(QImage::Format_Grayscale8);
    picture = image.copy(source.toAlignedRect()).convertToFormat(QImage::Format_ARGB32);
    from = QRectF(0, 0, picture.width(), picture.height());
    for (int y = 0; y < picture.height() && y < m.height(); ++y) {
      auto* row = reinterpret_cast<QRgb*>(picture.scanLine(y));
      const uchar* mrow = m.constScanLine(y);
      for (int x = 0; x < picture.width() && x < m.width(); ++x)
        row[x] = qRgba(qRed(row[x]), qGreen(row[x]), qBlue(row[x]), mrow[x]);
    }
  }
  painter_.setTransform(QTransform(dest.width(), 0, 0, dest.height(), dest.x(), dest.y()) * toPainter_);
  painter_.drawImage(QRectF(0, 0, 1, 1), picture, from);
}

void MetaDc::StretchBlt(const QRectF& dest, const QImage& image, const QRectF& source, std::uint32_t rop) {
  if (image.isNull() || dest.width() == 0 || dest.height() == 0) return;
  QRectF src = source.intersected(QRectF(0, 0, image.width(), image.height()));
  if (src.isEmpty()) return;
  if (rop == kSrcPaint) {
    Flush();
    pendingMask_ = PendingMask{dest, image, src, LogicalToDevice()};
    return;
  }
  if (rop == kSrcAnd && pendingMask_ && pendingMask_->dest == dest && pendingMask_->transform == LogicalToDevice()) {
    PendingMask mask = std::move(*pendingMask_);
    pendingMask_.reset();
    ApplyClip();
    ToPainter();
    painter_.setCompositionMode(QPainter::CompositionMode_SourceOver);
    // Bring the mask to the picture's own size so the two line up pixel for pixel.
    QImage scaledMask = mask.image.copy(mask.source.toAlignedRect())
                            .scaled(src.toAlignedRect().size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    QImage fullMask(image.size(), QImage::Format_Grayscale8);
    fullMask.fill(0);
    {
      QPainter p(&fullMask);
      p.drawImage(src.toAlignedRect().topLeft(), scaledMask.convertToFormat(QImage::Format_Grayscale8));
    }
    DrawMasked(dest, image, src, &fullMask);
    return;
  }
  Flush();
  ApplyClip();
  ToPainter();
  const bool raster = painter_.paintEngine() && painter_.paintEngine()->type() == QPaintEngine::Raster;
  QImage picture = image;
  QPainter::CompositionMode mode = QPainter::CompositionMode_SourceOver;
  switch (rop) {
    case kSrcCopy: break;
    case kNotSrcCopy:
      picture = image.convertToFormat(QImage::Format_RGB32);
      picture.invertPixels();
      break;
    case kSrcAnd: mode = raster ? QPainter::RasterOp_SourceAndDestination : QPainter::CompositionMode_Multiply; break;
    case kSrcInvert:
      if (!raster) return;
      mode = QPainter::RasterOp_SourceXorDestination;
      break;
    case kMergeCopy: break;
    case kWhiteness:
    case kBlackness:
    case kPatCopy:
    case kDstInvert:
    case kPatInvert: PatBlt(dest, rop); return;
    default:
      // Other operations draw the picture as it is rather than not at all.
      break;
  }
  painter_.setCompositionMode(mode);
  DrawMasked(dest, picture, src, nullptr);
  painter_.setCompositionMode(QPainter::CompositionMode_SourceOver);
}

void MetaDc::BlendBlt(const QRectF& dest, const QImage& image, const QRectF& source, double opacity) {
  if (image.isNull() || dest.width() == 0 || dest.height() == 0 || !(opacity > 0)) return;
  const QRectF src = source.intersected(QRectF(0, 0, image.width(), image.height()));
  if (src.isEmpty()) return;
  Flush();
  ApplyClip();
  ToPainter();
  painter_.setCompositionMode(QPainter::CompositionMode_SourceOver);
  painter_.setOpacity(std::min(1.0, opacity));
  DrawMasked(dest, image, src, nullptr);
  painter_.setOpacity(1);
}

void MetaDc::Flush() {
  if (!pendingMask_) return;
  PendingMask mask = std::move(*pendingMask_);
  pendingMask_.reset();
  const bool raster = painter_.paintEngine() && painter_.paintEngine()->type() == QPaintEngine::Raster;
  if (!raster) return;
  ApplyClip();
  ToPainter();
  painter_.setCompositionMode(QPainter::RasterOp_SourceOrDestination);
  const QTransform t = mask.transform * deviceToPainter_ * painterBase_;
  painter_.setTransform(QTransform(mask.dest.width(), 0, 0, mask.dest.height(), mask.dest.x(), mask.dest.y()) * t);
  painter_.drawImage(QRectF(0, 0, 1, 1), mask.image, mask.source);
  painter_.setCompositionMode(QPainter::CompositionMode_SourceOver);
}

void MetaDc::FillRegion(const QPainterPath& deviceRegion, const LogBrush& brush) {
  Flush();
  ApplyClip();
  ToPainter();
  painter_.setCompositionMode(QPainter::CompositionMode_SourceOver);
  painter_.setTransform(deviceToPainter_ * painterBase_);
  painter_.fillPath(deviceRegion, MakeBrush(brush));
}

void MetaDc::FrameRegion(const QPainterPath& deviceRegion, const LogBrush& brush, double w, double h) {
  Flush();
  ApplyClip();
  ToPainter();
  painter_.setCompositionMode(QPainter::CompositionMode_SourceOver);
  painter_.setTransform(deviceToPainter_ * painterBase_);
  QPen pen(MakeBrush(brush), std::clamp((std::abs(w) + std::abs(h)) / 2, 1.0, 32767.0));
  painter_.strokePath(deviceRegion, pen);
}

void MetaDc::GradientRect(const QRectF& r, QColor from, QColor to, bool vertical) {
  if (!Begin()) return;
  const QRectF rect = r.normalized();
  QLinearGradient g(rect.topLeft(), vertical ? rect.bottomLeft() : rect.topRight());
  g.setColorAt(0, from);
  g.setColorAt(1, to);
  painter_.fillRect(rect, g);
}

void MetaDc::GradientTriangle(const QPolygonF& triangle, QColor c0, QColor c1, QColor c2) {
  if (triangle.size() != 3 || !Begin()) return;
  const QColor mean((c0.red() + c1.red() + c2.red()) / 3, (c0.green() + c1.green() + c2.green()) / 3,
                    (c0.blue() + c1.blue() + c2.blue()) / 3);
  painter_.setPen(Qt::NoPen);
  painter_.setBrush(mean);
  painter_.drawPolygon(triangle);
}

// ------------------------------------------------------------------ text

void MetaDc::TextOut(QPointF p, const QString& text, const std::vector<double>& dx, const std::vector<double>& dy,
                     unsigned options, const std::optional<QRectF>& rect) {
  Flush();
  if (s_.pathOpen) return;
  const bool updateCp = s_.textAlign & kTaUpdateCp;
  if (updateCp) p = s_.current;
  ApplyClip();
  const QTransform t = ToPainter();
  painter_.setCompositionMode(QPainter::CompositionMode_SourceOver);
  if (rect && (options & kEtoOpaque)) {
    painter_.setTransform(t);
    painter_.fillRect(rect->normalized(), s_.bkColor);
  }
  // Glyph numbers belong to the font file the picture was made with, which is not the one found
  // here: drawn as characters they would be other letters, so they are left out.
  if (text.isEmpty() || (options & kEtoGlyphIndex)) return;
  const QTransform lp = LogicalToDevice() * deviceToPainter_;
  // Painter units per logical unit along the baseline and up the glyphs.
  const double sx = std::hypot(lp.m11(), lp.m12());
  const double sy = std::hypot(lp.m21(), lp.m22());
  const LogFont& lf = s_.font;

  // A symbol font's codes become the characters that stand for them, one piece for each code,
  // so that the advances still go with their characters.
  QString family = lf.face.isEmpty() ? QStringLiteral("Liberation Sans") : lf.face;
  std::vector<QString> pieces;
  pieces.reserve(static_cast<std::size_t>(text.size()));
  const TSymbolCharset charset = SymbolCharsetOf(lf.face);
  for (qsizetype i = 0; i < text.size(); ++i) {
    QChar c = text.at(i);
    if (charset != TSymbolCharset::None) {
      if (c.unicode() >= 0xF020 && c.unicode() <= 0xF0FF)
        c = Cp1252::DecodeByte(static_cast<unsigned char>(c.unicode() - 0xF000));
      const TDrawnText drawn = DrawnSymbolText(lf.face, charset, QString(c));
      family = drawn.family;
      pieces.push_back(drawn.text);
    } else if (c.isHighSurrogate() && i + 1 < text.size()) {
      pieces.push_back(text.mid(i, 2));
      pieces.emplace_back();
      ++i;
    } else {
      pieces.emplace_back(c);
    }
  }
  QString whole;
  for (const QString& piece : pieces) whole += piece;

  QFont font;
  font.setFamily(family);
  font.setHintingPreference(QFont::PreferNoHinting);
  font.setWeight(static_cast<QFont::Weight>(std::clamp(lf.weight == 0 ? 400 : lf.weight, 100, 900)));
  font.setItalic(lf.italic);
  font.setUnderline(lf.underline);
  font.setStrikeOut(lf.strikeOut);
  font.setKerning(dx.empty());
  double em = std::abs(lf.height) * sy;
  if (lf.height == 0) em = 16 * std::sqrt(std::abs(Det(deviceToPainter_)));
  if (lf.height > 0) {
    // A positive height is the character cell: ascent plus descent.
    font.setPixelSize(100);
    const QFontMetricsF m(font);
    if (m.ascent() + m.descent() > 0) em *= 100 / (m.ascent() + m.descent());
  }
  if (!(em >= 0.5) || em > 20000) return;
  font.setPixelSize(std::max(1, static_cast<int>(std::lround(em))));
  if (lf.width > 0) {
    const QFontMetricsF m(font);
    const double wanted = lf.width * sx;
    if (m.averageCharWidth() > 0) {
      const int stretch = static_cast<int>(std::lround(100 * wanted / m.averageCharWidth()));
      if (std::abs(stretch - 100) > 5) font.setStretch(std::clamp(stretch, 1, 4000));
    }
  }
  const QFontMetricsF metrics(font);

  // Advances along the baseline, in painter units.
  const std::size_t count = pieces.size();
  std::vector<double> advance(count, 0);
  std::vector<double> rise(count, 0);
  double total = 0;
  const bool spaced = !dx.empty() || s_.charExtra != 0;
  for (std::size_t k = 0; k < count; ++k) {
    if (k < dx.size())
      advance[k] = dx[k] * sx;
    else if (!dx.empty())
      advance[k] = 0;
    else
      advance[k] = metrics.horizontalAdvance(pieces[k]) + s_.charExtra * sx;
    if (k < dy.size()) rise[k] = dy[k] * sy;
    total += advance[k];
  }
  if (!spaced) total = metrics.horizontalAdvance(whole);

  double x0 = 0;
  if ((s_.textAlign & kTaCenter) == kTaCenter)
    x0 = -total / 2;
  else if (s_.textAlign & kTaRight)
    x0 = -total;
  double y0 = 0;
  if ((s_.textAlign & kTaBaseline) == kTaBaseline)
    y0 = 0;
  else if (s_.textAlign & kTaBottom)
    y0 = -metrics.descent();
  else
    y0 = metrics.ascent();

  const double baseline = std::atan2(lp.m12(), lp.m11()) * 180 / M_PI;
  const QPointF origin = lp.map(p);
  QTransform textTransform;
  textTransform.rotate(-lf.escapement / 10.0);
  textTransform.rotate(baseline);
  textTransform *= QTransform::fromTranslate(origin.x(), origin.y());
  if (rect && (options & kEtoClipped)) {
    painter_.setTransform(t);
    painter_.setClipRect(rect->normalized(), Qt::IntersectClip);
    clipDirty_ = true;
  }
  painter_.setTransform(textTransform * painterBase_);
  painter_.setFont(font);
  if (s_.bkMode == 2 && !(rect && (options & kEtoOpaque)))
    painter_.fillRect(QRectF(x0, y0 - metrics.ascent(), total, metrics.ascent() + metrics.descent()), s_.bkColor);
  painter_.setPen(s_.textColor);
  if (!spaced) {
    painter_.drawText(QPointF(x0, y0), whole);
  } else {
    double x = x0;
    double y = y0;
    for (std::size_t k = 0; k < count; ++k) {
      if (!pieces[k].isEmpty()) painter_.drawText(QPointF(x, y), pieces[k]);
      x += advance[k];
      y -= rise[k];
    }
  }
  if (updateCp && sx > 0) s_.current = p + QPointF(total / sx, 0);
}

}  // namespace metafile
