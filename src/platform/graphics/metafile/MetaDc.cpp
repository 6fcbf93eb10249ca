// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/graphics/metafile/MetaDc.h"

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

MetaDc::MetaDc(QPainter& painter, const QTransform& deviceToPainter, QSizeF pixelsPerMm, PlayBudget& budget)
    : painter_(painter),
      budget_(budget),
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
  if (!Finite(t) || Determinant(t) == 0) return;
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

double MetaDc::DeviceScale() const { return std::sqrt(std::abs(Determinant(LogicalToDevice()))); }

// ------------------------------------------------------------------ state

void MetaDc::SaveDC() {
  // A saved state shares its clip and path with the state it was saved from; what it holds of its own is paid for.
  const qint64 bytes = static_cast<qint64>(sizeof(State) + s_.pen.dashes.size() * sizeof(double)) +
                       s_.font.face.size() * 2 + s_.brush.pattern.sizeInBytes();
  if (saved_.size() < kMaxSavedStates && budget_.SpendBytes(bytes)) saved_.push_back(s_);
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
  if (s_.pathOpen && AffordPath(1)) s_.path.moveTo(LogicalToDevice().map(p));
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
  // The region a combination builds may hold both regions' rectangles; it is paid for whole.
  const qint64 elements = (s_.clip ? s_.clip->area.elementCount() : 0) + area.elementCount();
  if (!budget_.SpendRegionRects(elements / 5 + 1) || !AffordPath(elements)) return;
  const auto base = [this]() { return s_.clip ? s_.clip->Placed() : Everything(); };
  QPainterPath combined;
  switch (mode) {
    case RGN_AND: combined = s_.clip ? s_.clip->Placed().intersected(area) : area; break;
    case RGN_OR:
      if (!s_.clip) return;
      combined = s_.clip->Placed().united(area);
      break;
    case RGN_XOR: {
      const QPainterPath b = base();
      combined = b.subtracted(area).united(area.subtracted(b));
      break;
    }
    case RGN_DIFF: combined = base().subtracted(area); break;
    case RGN_COPY: combined = area; break;
    default: return;
  }
  s_.clip = Clip{combined, QPointF()};
  clipDirty_ = true;
}

void MetaDc::IntersectClipRect(const QRectF& r) {
  const QPainterPath area = RectPath(r, LogicalToDevice());
  // The common case (nested rectangles) stays a rectangle instead of growing a path.
  if (!s_.clip) {
    s_.clip = Clip{area, QPointF()};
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
  if (!std::isfinite(dd.x()) || !std::isfinite(dd.y())) return;
  s_.clip->offset += dd;
  clipDirty_ = true;
}

void MetaDc::ApplyClip() {
  if (!clipDirty_) return;
  // Back to the caller's own clip, then narrowed by ours.
  painter_.restore();
  painter_.save();
  painter_.setRenderHint(QPainter::Antialiasing, true);
  painter_.setRenderHint(QPainter::SmoothPixmapTransform, true);
  clipDirty_ = false;
  if (!s_.clip) return;
  // Setting a clip rasterises its region: each time is paid for by its rectangles. A clip the
  // picture cannot pay for draws nothing more.
  if (!budget_.SpendRegionRects(RegionRects(s_.clip->area))) {
    painter_.setClipRect(QRectF(), Qt::IntersectClip);
    return;
  }
  painter_.setTransform(QTransform::fromTranslate(s_.clip->offset.x(), s_.clip->offset.y()) * deviceToPainter_ *
                        painterBase_);
  painter_.setClipPath(s_.clip->area, Qt::IntersectClip);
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

void MetaDc::AddToPath(const QPainterPath& logical) {
  if (AffordPath(logical.elementCount())) s_.path.addPath(LogicalToDevice().map(logical));
}

void MetaDc::PaintPath(bool fill, bool stroke) {
  s_.pathOpen = false;
  QPainterPath path = s_.path;
  s_.path = QPainterPath();
  if (!budget_.InTime()) return;
  // The path's points were paid for as it was built; its fill costs the pixels it covers.
  if (fill && (!AffordCover((deviceToPainter_ * painterBase_).mapRect(path.controlPointRect())) ||
               !AffordFill(path, deviceToPainter_ * painterBase_)))
    return;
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
  if (s_.rop2 == kR2Black) color = Qt::black;
  if (s_.rop2 == kR2White) color = Qt::white;
  QPen pen(color);
  // Output pixels per logical unit: a pen thinner than one pixel is drawn one pixel wide.
  const double outputPerUnit = std::sqrt(std::abs(Determinant(toPainter_)));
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
  if (s_.rop2 == kR2Black) color = Qt::black;
  if (s_.rop2 == kR2White) color = Qt::white;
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

bool MetaDc::RopSkips() const { return s_.rop2 == kR2Nop; }

bool MetaDc::Begin() {
  Flush();
  if (RopSkips()) return false;
  ApplyClip();
  ToPainter();
  const bool raster = painter_.paintEngine() && painter_.paintEngine()->type() == QPaintEngine::Raster;
  QPainter::CompositionMode mode = QPainter::CompositionMode_SourceOver;
  if (raster) {
    switch (s_.rop2) {
      case kR2NotCopyPen: mode = QPainter::RasterOp_NotSource; break;
      case kR2Not: mode = QPainter::RasterOp_NotDestination; break;
      case kR2XorPen: mode = QPainter::RasterOp_SourceXorDestination; break;
      case kR2MaskPen: mode = QPainter::RasterOp_SourceAndDestination; break;
      case kR2MergePen: mode = QPainter::RasterOp_SourceOrDestination; break;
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
  if (!Afford(logical.elementCount(), logical.controlPointRect(), fill)) return;
  if (fill && !s_.pathOpen && !AffordFill(logical, ToPainter())) return;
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
  if (!Afford(1, QRectF(), false)) return;
  if (s_.pathOpen) {
    s_.path.lineTo(LogicalToDevice().map(p));
  } else if (Prepare(false, true)) {
    painter_.drawLine(s_.current, p);
  }
  s_.current = p;
}

void MetaDc::Polyline(const QPolygonF& points) {
  if (points.size() < 2 || !Afford(points.size(), QRectF(), false)) return;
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
  if (points.isEmpty() || !Afford(points.size(), QRectF(), false)) return;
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
  if (points.size() < 2 || !Afford(points.size(), points.boundingRect(), true)) return;
  if (!s_.pathOpen) {
    QPainterPath outline;
    outline.addPolygon(points);
    outline.closeSubpath();
    if (!AffordFill(outline, ToPainter())) return;
  }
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
    if (!Afford(points.size(), QRectF(), false)) return;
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
  bool ccw = Determinant(LogicalToDevice()) > 0;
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
  if (s_.pathOpen || !Afford(1, QRectF(), false) || !Begin()) return;
  painter_.setTransform(deviceToPainter_ * painterBase_);
  painter_.fillRect(QRectF(LogicalToDevice().map(p), QSizeF(1, 1)), c);
}

}  // namespace metafile
