// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The super shape: one of ten outline kinds drawn in three layers, a drop
// shadow, a surface cut to the outline (a solid colour, a tiled texture or a
// 256-band gradient) and an outline pen, on screen and on paper.

#include "core/Kvgraphc.h"
#include "platform/graphics/Picture.h"
#include "shapes/SuperShapeGeometry.h"

#include <QImage>
#include <QPoint>
#include <QRect>
#include <vector>

enum TSurfaceType { stBrushTransparent, stBrushPattern, stBrushImage, stGradientFill };
enum TFillDirection { gdUp, gdDown, gdLeft, gdRight };

extern const TEnumType kKvPShapeTypeType;
extern const TEnumType kSurfaceTypeType;
extern const TEnumType kFillDirectionType;
extern const TEnumType kShadowOrientType;

// The largest surface bitmap built, in pixels (64 MB). A card file can give
// a shape any size; one far larger than any card draws no surface rather than
// asking for gigabytes.
constexpr long long kMaxSurfacePixels = 4096LL * 4096;
bool SurfaceSizeAllowed(long long width, long long height);

// a * b / c rounded to the nearest integer, halves away from zero (0 when c is 0).
int MulDiv(int a, int b, int c);

// The colour of gradient band i (0 .. 255) between two resolved 00BBGGRR colours.
std::uint32_t GradientBandColor(std::uint32_t start, std::uint32_t end, int band);

// One band of a gradient surface: where it lies in the surface and its 00BBGGRR colour.
struct TGradientBand {
  QRect rect;
  std::uint32_t rgb = 0;
};
// The bands that fill a gradient surface of the given size, in pixels on
// screen and in printer dots on paper alike, so that paper shows what the
// screen shows: 256 bands from BackColor (first) to GradientToColor (last),
// the first at the top for gdDown, at the bottom for gdUp, at the left for
// gdRight and at the right for gdLeft. Bands too thin for the size are left out.
std::vector<TGradientBand> GradientBands(TFillDirection direction, std::uint32_t back, std::uint32_t to, QSize size);

class TSuperShape : public TKvGraphicControl {
 public:
  explicit TSuperShape(TComponent* owner);

  static const TClassInfo& StaticClass();
  const TClassInfo& ClassInfo() const override { return StaticClass(); }

  TColor BackColor() const { return backColor_; }
  void SetBackColor(TColor color);
  TFillDirection FillDirection() const { return fillDirection_; }
  void SetFillDirection(TFillDirection direction);
  TColor ForeColor() const { return foreColor_; }
  void SetForeColor(TColor color);
  TColor GradientToColor() const { return gradientToColor_; }
  void SetGradientToColor(TColor color);
  // The texture. Assigning copies the bitmap; null empties it.
  const TBitmap& Image() const { return image_; }
  TBitmap& Image() { return image_; }
  void SetImage(const TBitmap* bitmap);
  int InVectorPercent() const { return inVectorPercent_; }
  void SetInVectorPercent(int percent);
  TColor OutlineColor() const { return outlineColor_; }
  void SetOutlineColor(TColor color);
  TPenStyle OutlineStyle() const { return outlineStyle_; }
  void SetOutlineStyle(TPenStyle style);
  int OutlineWidth() const { return outlineWidth_; }
  void SetOutlineWidth(int width);
  TBrushStyle Pattern() const { return pattern_; }
  void SetPattern(TBrushStyle pattern);
  int RoundPerc() const { return roundPerc_; }
  void SetRoundPerc(int percent);
  TColor ShadowColor() const { return shadowColor_; }
  void SetShadowColor(TColor color);
  int ShadowDepth() const { return shadowDepth_; }
  // Taken only while the current depth fits in half the object's width and height.
  void SetShadowDepth(int depth);
  TShadowOrient ShadowOrient() const { return shadowOrient_; }
  void SetShadowOrient(TShadowOrient orient);
  TKvPShapeType Shape() const { return shape_; }
  // Becoming a star also puts the star's parameters right.
  void SetShape(TKvPShapeType shape);
  int StartingAngle() const { return startingAngle_; }
  void SetStartingAngle(int angle);
  TSurfaceType SurfaceType() const { return surfaceType_; }
  void SetSurfaceType(TSurfaceType type);
  int Vectors() const { return vectors_; }
  void SetVectors(int vectors);
  QString LastBitmapFileNameandPath() const { return lastBitmapFile_; }
  void SetLastBitmapFileNameandPath(QString path) { lastBitmapFile_ = std::move(path); }

  // The built surfaces (empty until built).
  const QImage& SolidBitmap() const { return solidBitmap_; }
  const QImage& GradientBitmap() const { return gradientBitmap_; }
  // How often each surface was built, for telling a rebuild from a reuse.
  int SurfaceBuilds() const { return surfaceBuilds_; }

  TShapeGeometryInput GeometryInput() const;
  TShapeRects Rects() const { return ShapeRects(GeometryInput()); }

  void Loaded() override;
  void Paint(TCanvas& canvas) override;
  void PrintTo(TBaseReport& report, double xOffset, double yOffset) override;
  // The properties dialog on this shape; true when it closed with Ok.
  bool EditProperties();
  // Copies the edited properties in the dialog's order, through the setters.
  void AssignProperties(const TSuperShape& source);

  void BuildSolidBitmap();
  void BuildGradientBitmap();

 protected:
  // A gradient surface follows the new size at once; the change itself is reported by the next paint.
  void BoundsSet() override;

 private:
  // Print-time state, set at the start of every PrintTo.
  struct PrintState {
    TBaseReport* report = nullptr;
    float dotsPerPixelX = 1, dotsPerPixelY = 1;
    QPoint originDots;
    double offsetX = 0, offsetY = 0;
  };

  void DrawKind(TCanvas& canvas, const TRect& r) const;
  void ClipToKind(TCanvas& canvas, const TRect& r) const;
  void DrawSurface(TCanvas& canvas);
  // The tile repeated over the object's size.
  const QImage& TiledSheet(const QImage& tile);

  // Printing (Kvsshapeprint.cpp).
  void PrintKind(const PrintState& ps, const TRect& r, bool clip) const;
  QRect ObjectDotsRect(const PrintState& ps) const;
  void PrintTiles(const PrintState& ps, const QImage& bitmap) const;
  void PrintGradient(const PrintState& ps) const;

  TColor backColor_ = clWhite;
  TFillDirection fillDirection_ = gdUp;
  TColor foreColor_ = clBlack;
  TColor gradientToColor_ = clBlack;
  TBitmap image_;
  int inVectorPercent_ = 50;
  TColor outlineColor_ = clBlack;
  TPenStyle outlineStyle_ = psSolid;
  int outlineWidth_ = 1;
  TBrushStyle pattern_ = bsClear;
  int roundPerc_ = 25;
  TColor shadowColor_ = clBlack;
  int shadowDepth_ = 5;
  TShadowOrient shadowOrient_ = soNone;
  TKvPShapeType shape_ = kvstRectangle;
  int startingAngle_ = 90;
  TSurfaceType surfaceType_ = stBrushTransparent;
  int vectors_ = 10;
  QString lastBitmapFile_;

  QImage solidBitmap_;
  QImage gradientBitmap_;
  // A surface tiled over the object, kept until the tile or the size changes.
  QImage sheet_;
  qint64 sheetTileKey_ = 0;
  int surfaceBuilds_ = 0;
};
