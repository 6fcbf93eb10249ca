// SPDX-License-Identifier: GPL-3.0-or-later
#include "shapes/Kvsshape.h"

#include "core/Kvbasepnl.h"
#include "core/Kvpicblock.h"
#include "platform/widgets/Interaction.h"
#include "platform/widgets/Menus.h"
#include "shapes/Kvssprop.h"

#include <QPainter>
#include <cstdlib>

const TEnumType kKvPShapeTypeType{
    QStringLiteral("TKvPShapeType"),
    {QStringLiteral("kvstRectangle"), QStringLiteral("kvstRoundRect"), QStringLiteral("kvstEllipse"),
     QStringLiteral("kvstDiamond"), QStringLiteral("kvstStar"), QStringLiteral("kvstTriangleLeft"),
     QStringLiteral("kvstTriangleRight"), QStringLiteral("kvstTriangleUp"), QStringLiteral("kvstTriangleDown"),
     QStringLiteral("kvstPolyGon")}};
const TEnumType kSurfaceTypeType{QStringLiteral("TSurfaceType"),
                                 {QStringLiteral("stBrushTransparent"), QStringLiteral("stBrushPattern"),
                                  QStringLiteral("stBrushImage"), QStringLiteral("stGradientFill")}};
const TEnumType kFillDirectionType{
    QStringLiteral("TFillDirection"),
    {QStringLiteral("gdUp"), QStringLiteral("gdDown"), QStringLiteral("gdLeft"), QStringLiteral("gdRight")}};
const TEnumType kShadowOrientType{
    QStringLiteral("TShadowOrient"),
    {QStringLiteral("soNone"), QStringLiteral("soLowerRight"), QStringLiteral("soUpperRight"),
     QStringLiteral("soUpperLeft"), QStringLiteral("soLowerLeft")}};

int MulDiv(int a, int b, int c) {
  if (c == 0) return 0;
  const long long p = static_cast<long long>(a) * b;
  const long long q = c;
  const long long magnitude = (std::llabs(p) + std::llabs(q) / 2) / std::llabs(q);
  return static_cast<int>((p < 0) != (q < 0) ? -magnitude : magnitude);
}

bool SurfaceSizeAllowed(long long width, long long height) {
  return width >= 1 && height >= 1 && width * height <= kMaxSurfacePixels;
}

std::uint32_t GradientBandColor(std::uint32_t start, std::uint32_t end, int band) {
  std::uint32_t out = 0;
  for (int shift = 0; shift <= 16; shift += 8) {
    const int s = static_cast<int>((start >> shift) & 0xFF);
    const int e = static_cast<int>((end >> shift) & 0xFF);
    out |= static_cast<std::uint32_t>(s + MulDiv(band, e - s, 255)) << shift;
  }
  return out;
}

std::vector<TGradientBand> GradientBands(TFillDirection direction, std::uint32_t back, std::uint32_t to, QSize size) {
  std::vector<TGradientBand> bands;
  if (size.width() < 1 || size.height() < 1) return bands;
  // Band 0 lies at the top or left: towards that side runs the gradient's end for gdUp and gdLeft.
  const bool towardsBack = direction == gdUp || direction == gdLeft;
  const std::uint32_t start = towardsBack ? to : back, end = towardsBack ? back : to;
  const bool vertical = direction == gdUp || direction == gdDown;
  const int extent = vertical ? size.height() : size.width();
  bands.reserve(256);
  for (int i = 0; i < 256; ++i) {
    const int from = MulDiv(i, extent, 256), upTo = MulDiv(i + 1, extent, 256);
    if (upTo <= from) continue;
    const QRect rect =
        vertical ? QRect(0, from, size.width(), upTo - from) : QRect(from, 0, upTo - from, size.height());
    bands.push_back({rect, GradientBandColor(start, end, i)});
  }
  return bands;
}

namespace {

QColor FromRGB(std::uint32_t rgb) { return QColor(rgb & 0xFF, (rgb >> 8) & 0xFF, (rgb >> 16) & 0xFF); }

}  // namespace

TSuperShape::TSuperShape(TComponent* owner) : TKvGraphicControl(owner) { TControl::SetBounds(Left(), Top(), 25, 25); }

const TClassInfo& TSuperShape::StaticClass() {
  static const TClassInfo info = [] {
    using T = TSuperShape;
    TClassInfo c{QStringLiteral("TSuperShape"), &TKvGraphicControl::StaticClass(), {}, {}};
    auto& p = c.properties;
    p.push_back(Prop::Color<T, TColor>(QStringLiteral("BackColor"), &T::BackColor, &T::SetBackColor));
    p.push_back(Prop::Enumeration<T, TFillDirection>(QStringLiteral("FillDirection"), kFillDirectionType,
                                                     &T::FillDirection, &T::SetFillDirection));
    p.push_back(Prop::Color<T, TColor>(QStringLiteral("ForeColor"), &T::ForeColor, &T::SetForeColor));
    p.push_back(Prop::Color<T, TColor>(QStringLiteral("GradientToColor"), &T::GradientToColor, &T::SetGradientToColor));
    p.push_back(Prop::Bitmap<T>(QStringLiteral("Image"), [](T& o) -> TBitmap& { return o.Image(); }));
    p.push_back(Prop::Integer<T>(QStringLiteral("InVectorPercent"), &T::InVectorPercent, &T::SetInVectorPercent));
    p.push_back(Prop::Color<T, TColor>(QStringLiteral("OutlineColor"), &T::OutlineColor, &T::SetOutlineColor));
    p.push_back(Prop::Enumeration<T, TPenStyle>(QStringLiteral("OutlineStyle"), kPenStyleType, &T::OutlineStyle,
                                                &T::SetOutlineStyle));
    p.push_back(Prop::Integer<T>(QStringLiteral("OutlineWidth"), &T::OutlineWidth, &T::SetOutlineWidth));
    p.push_back(
        Prop::Enumeration<T, TBrushStyle>(QStringLiteral("Pattern"), kBrushStyleType, &T::Pattern, &T::SetPattern));
    p.push_back(Prop::Integer<T>(QStringLiteral("RoundPerc"), &T::RoundPerc, &T::SetRoundPerc));
    p.push_back(Prop::Color<T, TColor>(QStringLiteral("ShadowColor"), &T::ShadowColor, &T::SetShadowColor));
    p.push_back(Prop::Integer<T>(QStringLiteral("ShadowDepth"), &T::ShadowDepth, &T::SetShadowDepth));
    p.push_back(Prop::Enumeration<T, TShadowOrient>(QStringLiteral("ShadowOrient"), kShadowOrientType, &T::ShadowOrient,
                                                    &T::SetShadowOrient));
    p.push_back(Prop::Enumeration<T, TKvPShapeType>(QStringLiteral("Shape"), kKvPShapeTypeType, &T::Shape, &T::SetShape,
                                                    kvstRectangle));
    p.push_back(Prop::Integer<T>(QStringLiteral("StartingAngle"), &T::StartingAngle, &T::SetStartingAngle));
    p.push_back(Prop::Enumeration<T, TSurfaceType>(QStringLiteral("SurfaceType"), kSurfaceTypeType, &T::SurfaceType,
                                                   &T::SetSurfaceType));
    p.push_back(Prop::Integer<T>(QStringLiteral("Vectors"), &T::Vectors, &T::SetVectors));
    p.push_back(Prop::String<T>(QStringLiteral("LastBitmapFileNameandPath"), &T::LastBitmapFileNameandPath,
                                &T::SetLastBitmapFileNameandPath));
    c.create = [](TComponent* owner) -> TComponent* { return new TSuperShape(owner); };
    return c;
  }();
  return info;
}

// ---------------------------------------------------------------- setters

void TSuperShape::SetBackColor(TColor color) {
  if (color == backColor_) return;
  backColor_ = color;
  if (surfaceType_ == stGradientFill) BuildGradientBitmap();
  if (surfaceType_ == stBrushPattern) BuildSolidBitmap();
  Invalidate();
}

void TSuperShape::SetFillDirection(TFillDirection direction) {
  if (direction == fillDirection_ || direction < gdUp || direction > gdRight) return;
  fillDirection_ = direction;
  if (surfaceType_ == stGradientFill) BuildGradientBitmap();
  Invalidate();
}

void TSuperShape::SetForeColor(TColor color) {
  if (color == foreColor_) return;
  foreColor_ = color;
  if (surfaceType_ == stBrushPattern) BuildSolidBitmap();
  Invalidate();
}

void TSuperShape::SetGradientToColor(TColor color) {
  if (color == gradientToColor_) return;
  gradientToColor_ = color;
  if (surfaceType_ == stGradientFill) BuildGradientBitmap();
  Invalidate();
}

void TSuperShape::SetImage(const TBitmap* bitmap) {
  image_ = bitmap ? *bitmap : TBitmap();
  Invalidate();
}

void TSuperShape::SetInVectorPercent(int percent) {
  if (percent == inVectorPercent_ || percent < 0 || percent > 100) return;
  inVectorPercent_ = percent;
  Invalidate();
}

void TSuperShape::SetOutlineColor(TColor color) {
  if (color == outlineColor_) return;
  outlineColor_ = color;
  Invalidate();
}

void TSuperShape::SetOutlineStyle(TPenStyle style) {
  if (style == outlineStyle_ || style < psSolid || style > psInsideFrame) return;
  outlineStyle_ = style;
  Invalidate();
}

void TSuperShape::SetOutlineWidth(int width) {
  if (width == outlineWidth_) return;
  outlineWidth_ = width;
  Invalidate();
}

void TSuperShape::SetPattern(TBrushStyle pattern) {
  if (pattern == pattern_ || pattern < bsSolid || pattern > bsDiagCross) return;
  pattern_ = pattern;
  BuildSolidBitmap();
  Invalidate();
}

void TSuperShape::SetRoundPerc(int percent) {
  if (percent == roundPerc_) return;
  roundPerc_ = percent;
  Invalidate();
}

void TSuperShape::SetShadowColor(TColor color) {
  if (color == shadowColor_) return;
  shadowColor_ = color;
  if (surfaceType_ == stGradientFill) BuildGradientBitmap();
  Invalidate();
}

void TSuperShape::SetShadowDepth(int depth) {
  if (depth == shadowDepth_) return;
  // The depth already set, not the new one, must fit: a depth chosen while the
  // shape was large survives its being made small.
  if (shadowDepth_ > Width() / 2 || shadowDepth_ > Height() / 2) return;
  shadowDepth_ = depth;
  if (surfaceType_ == stGradientFill) BuildGradientBitmap();
  Invalidate();
}

void TSuperShape::SetShadowOrient(TShadowOrient orient) {
  if (orient == shadowOrient_ || orient < soNone || orient > soLowerLeft) return;
  shadowOrient_ = orient;
  if (surfaceType_ == stGradientFill) BuildGradientBitmap();
  Invalidate();
}

void TSuperShape::SetShape(TKvPShapeType shape) {
  if (shape == shape_ || shape < kvstRectangle || shape > kvstPolyGon) return;
  shape_ = shape;
  if (shape == kvstStar) {
    if (inVectorPercent_ == 0) SetInVectorPercent(50);
    if (vectors_ < 10) SetVectors(10);
    SetStartingAngle(90);
  }
  Invalidate();
}

void TSuperShape::SetStartingAngle(int angle) {
  if (angle == startingAngle_ || angle < 0 || angle > 359) return;
  startingAngle_ = angle;
  Invalidate();
}

void TSuperShape::SetSurfaceType(TSurfaceType type) {
  if (type == surfaceType_ || type < stBrushTransparent || type > stGradientFill) return;
  surfaceType_ = type;
  Invalidate();
  if (type != stBrushImage) image_ = TBitmap();
  if (type == stGradientFill) BuildGradientBitmap();
  if (type == stBrushPattern) BuildSolidBitmap();
  if (type == stBrushTransparent) {
    shadowOrient_ = soNone;
    pattern_ = bsClear;
    if (outlineStyle_ == psClear) outlineStyle_ = psSolid;
  }
}

void TSuperShape::SetVectors(int vectors) {
  if (vectors == vectors_ || vectors < 3 || vectors > 60) return;
  vectors_ = vectors;
  Invalidate();
}

void TSuperShape::AssignProperties(const TSuperShape& s) {
  SetBackColor(s.BackColor());
  SetFillDirection(s.FillDirection());
  SetForeColor(s.ForeColor());
  SetGradientToColor(s.GradientToColor());
  SetImage(&s.Image());
  SetInVectorPercent(s.InVectorPercent());
  SetOutlineColor(s.OutlineColor());
  SetOutlineStyle(s.OutlineStyle());
  SetOutlineWidth(s.OutlineWidth());
  SetPattern(s.Pattern());
  SetRoundPerc(s.RoundPerc());
  SetShadowColor(s.ShadowColor());
  SetShadowDepth(s.ShadowDepth());
  SetShadowOrient(s.ShadowOrient());
  SetShape(s.Shape());
  SetStartingAngle(s.StartingAngle());
  SetSurfaceType(s.SurfaceType());
  SetVectors(s.Vectors());
}

// ---------------------------------------------------------------- surfaces

void TSuperShape::BuildSolidBitmap() {
  ++surfaceBuilds_;
  if (!SurfaceSizeAllowed(Width(), Height())) {
    solidBitmap_ = QImage();
    return;
  }
  solidBitmap_ = QImage(Width(), Height(), QImage::Format_RGB32);
  solidBitmap_.fill(ToQColor(backColor_));
}

void TSuperShape::BuildGradientBitmap() {
  ++surfaceBuilds_;
  const int w = Width(), h = Height();
  if (!SurfaceSizeAllowed(w, h)) {
    gradientBitmap_ = QImage();
    Invalidate();
    return;
  }
  gradientBitmap_ = QImage(w, h, QImage::Format_RGB32);
  QPainter painter(&gradientBitmap_);
  for (const TGradientBand& band :
       GradientBands(fillDirection_, ColorToRGB(backColor_), ColorToRGB(gradientToColor_), QSize(w, h)))
    painter.fillRect(band.rect, FromRGB(band.rgb));
  painter.end();
  Invalidate();
}

void TSuperShape::BoundsSet() {
  if (surfaceType_ == stGradientFill) BuildGradientBitmap();
}

// ---------------------------------------------------------------- menu

void TSuperShape::Loaded() {
  TKvGraphicControl::Loaded();
  TPopupMenu* menu = PopupMenu();
  if (!menu) return;
  menu->OnPopup = [this] { UpdatePopupMenu(); };
  menu->Items().Add(QStringLiteral("-"));
  menu->Items().Add(QStringLiteral("Properties"), [this] { EditProperties(); });
}

bool TSuperShape::EditProperties() {
  TSuperShapeProperties dialog(UserInteraction::MainWindow());
  dialog.PreviewShape->AssignProperties(*this);
  dialog.LastBitmapFileNameandPath = lastBitmapFile_;
  if (UI().ShowModal(dialog) != kModalOk) return false;
  AssignProperties(*dialog.PreviewShape);
  lastBitmapFile_ = dialog.LastBitmapFileNameandPath;
  NotifyChanged();
  return true;
}

// ---------------------------------------------------------------- painting

TShapeGeometryInput TSuperShape::GeometryInput() const {
  TShapeGeometryInput in;
  in.width = Width();
  in.height = Height();
  in.outlineWidth = outlineWidth_;
  in.shadowDepth = shadowDepth_;
  in.shadowOrient = shadowOrient_;
  in.shape = shape_;
  in.roundPerc = roundPerc_;
  in.vectors = vectors_;
  in.inVectorPercent = inVectorPercent_;
  in.startingAngle = startingAngle_;
  return in;
}

void TSuperShape::DrawKind(TCanvas& canvas, const TRect& r) const {
  switch (shape_) {
    case kvstRectangle: canvas.Rectangle(r.Left, r.Top, r.Right, r.Bottom); break;
    case kvstRoundRect: {
      const int c = CornerSize(Width(), Height(), roundPerc_);
      canvas.RoundRect(r.Left, r.Top, r.Right, r.Bottom, c, c);
      break;
    }
    case kvstEllipse: canvas.Ellipse(r.Left, r.Top, r.Right, r.Bottom); break;
    default: canvas.Polygon(OutlinePolygon(GeometryInput(), r)); break;
  }
}

void TSuperShape::ClipToKind(TCanvas& canvas, const TRect& r) const {
  switch (shape_) {
    case kvstRectangle: canvas.ClipToRect(r); break;
    case kvstRoundRect: {
      const int c = CornerSize(Width(), Height(), roundPerc_);
      canvas.ClipToRoundRect(r, c, c);
      break;
    }
    case kvstEllipse: canvas.ClipToEllipse(r); break;
    default: canvas.ClipToPolygon(OutlinePolygon(GeometryInput(), r)); break;
  }
}

const QImage& TSuperShape::TiledSheet(const QImage& tile) {
  // Kept while the tile's pixels and the object's size stay the same.
  const QSize size(Width(), Height());
  if (sheet_.isNull() || tile.cacheKey() != sheetTileKey_ || sheet_.size() != size) {
    sheet_ = QImage(size, QImage::Format_ARGB32_Premultiplied);
    sheet_.fill(Qt::transparent);
    QPainter painter(&sheet_);
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    for (int y = 0; y < Height(); y += tile.height())
      for (int x = 0; x < Width(); x += tile.width()) painter.drawImage(QPoint(x, y), tile);
    sheetTileKey_ = tile.cacheKey();
  }
  return sheet_;
}

void TSuperShape::DrawSurface(TCanvas& canvas) {
  const QImage* surface = nullptr;
  switch (surfaceType_) {
    case stBrushPattern: surface = &solidBitmap_; break;
    case stBrushImage: surface = &image_.Image(); break;
    case stGradientFill: surface = &gradientBitmap_; break;
    case stBrushTransparent: return;
  }
  if (surface->width() < 1 || surface->height() < 1 || !SurfaceSizeAllowed(Width(), Height())) return;
  // Copied unscaled as tiles from the object's corner: a surface of the
  // object's size is one tile, a texture (or a solid bitmap built before a
  // zoom) repeats.
  if (surface->size() == QSize(Width(), Height()))
    canvas.Draw(0, 0, *surface);
  else
    canvas.Draw(0, 0, TiledSheet(*surface));
}

void TSuperShape::Paint(TCanvas& canvas) {
  if (surfaceType_ == stBrushPattern && solidBitmap_.width() == 0) BuildSolidBitmap();
  const TShapeRects rects = Rects();
  if (shadowOrient_ != soNone) {
    canvas.Brush().SetStyle(bsSolid);
    canvas.Brush().SetColor(shadowColor_);
    canvas.Pen().SetColor(clBlack);
    canvas.Pen().SetStyle(psSolid);
    canvas.Pen().SetMode(pmCopy);
    canvas.Pen().SetWidth(1);
    DrawKind(canvas, rects.shadow);
  }
  if (surfaceType_ != stBrushTransparent) {
    ClipToKind(canvas, rects.shape);
    DrawSurface(canvas);
    canvas.ResetClip();
  }
  if (outlineStyle_ != psClear) {
    canvas.Brush().SetStyle(bsClear);
    canvas.Pen().SetColor(outlineColor_);
    canvas.Pen().SetWidth(outlineWidth_);
    canvas.Pen().SetStyle(outlineStyle_);
    canvas.Pen().SetMode(pmCopy);
    DrawKind(canvas, rects.shape);
  }
  DrawSelectionMarks();
  TKvGraphicControl::BoundsChanged();
}
