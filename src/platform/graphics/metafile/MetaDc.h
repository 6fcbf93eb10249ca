// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The device context both metafile players drive: the drawing state a Windows
// metafile's records change (mapping mode, window and viewport, world
// transform, selected pen, brush and font, text and background settings, clip
// region, path, saved states, the object table) and the drawing operations
// they call, carried out on a QPainter. Coordinates given to the drawing
// operations are logical units; the context maps them to the painter.

#include "platform/graphics/metafile/PlayBudget.h"

#include <QColor>
#include <QFont>
#include <QImage>
#include <QPainterPath>
#include <QPolygonF>
#include <QRectF>
#include <QString>
#include <QTransform>
#include <cstdint>
#include <optional>
#include <unordered_map>
#include <vector>

class QPainter;

namespace metafile {

// Mapping modes.
enum MapMode : int {
  MM_TEXT = 1,
  MM_LOMETRIC = 2,
  MM_HIMETRIC = 3,
  MM_LOENGLISH = 4,
  MM_HIENGLISH = 5,
  MM_TWIPS = 6,
  MM_ISOTROPIC = 7,
  MM_ANISOTROPIC = 8
};

// Raster operations of the blits the players pass on.
constexpr std::uint32_t kSrcCopy = 0x00CC0020;
constexpr std::uint32_t kSrcPaint = 0x00EE0086;
constexpr std::uint32_t kSrcAnd = 0x008800C6;
constexpr std::uint32_t kSrcInvert = 0x00660046;
constexpr std::uint32_t kSrcErase = 0x00440328;
constexpr std::uint32_t kNotSrcCopy = 0x00330008;
constexpr std::uint32_t kNotSrcErase = 0x001100A6;
constexpr std::uint32_t kMergeCopy = 0x00C000CA;
constexpr std::uint32_t kMergePaint = 0x00BB0226;
constexpr std::uint32_t kPatCopy = 0x00F00021;
constexpr std::uint32_t kPatPaint = 0x00FB0A09;
constexpr std::uint32_t kPatInvert = 0x005A0049;
constexpr std::uint32_t kDstInvert = 0x00550009;
constexpr std::uint32_t kBlackness = 0x00000042;
constexpr std::uint32_t kWhiteness = 0x00FF0062;

// Mixing modes of pens and brushes with what lies beneath (SetROP2).
enum Rop2 : int {
  kR2Black = 1,
  kR2NotCopyPen = 4,
  kR2Not = 6,
  kR2XorPen = 7,
  kR2MaskPen = 9,
  kR2Nop = 11,
  kR2CopyPen = 13,
  kR2MergePen = 15,
  kR2White = 16
};

struct LogPen {
  int style = 0;  // PS_* with end cap, join and type bits
  double width = 0;
  QColor color = Qt::black;
  std::vector<double> dashes;  // user style, in logical units
};

struct LogBrush {
  int style = 0;  // BS_SOLID, BS_NULL, BS_HATCHED, BS_PATTERN, BS_DIBPATTERN(PT)
  QColor color = Qt::white;
  int hatch = 0;
  QImage pattern;
};

struct LogFont {
  double height = 0;
  double width = 0;
  int escapement = 0;  // tenths of a degree
  int orientation = 0;
  int weight = 400;
  bool italic = false;
  bool underline = false;
  bool strikeOut = false;
  int charset = 0;
  QString face;
};

struct MetaObject {
  enum Kind { None, Pen, Brush, Font, Region, Palette } kind = None;
  LogPen pen;
  LogBrush brush;
  LogFont font;
  QPainterPath region;  // in device units
};

// Region combination modes.
enum RegionMode : int { RGN_AND = 1, RGN_OR = 2, RGN_XOR = 3, RGN_DIFF = 4, RGN_COPY = 5 };

// Text options of ExtTextOut.
constexpr unsigned kEtoOpaque = 0x0002;
constexpr unsigned kEtoClipped = 0x0004;
constexpr unsigned kEtoGlyphIndex = 0x0010;
constexpr unsigned kEtoPdy = 0x2000;

// The determinant of a transform's linear part: its area scale, negative when it mirrors.
inline double Determinant(const QTransform& t) { return t.m11() * t.m22() - t.m12() * t.m21(); }

class MetaDc {
 public:
  // Device units map to painter coordinates through `deviceToPainter`; the
  // painter's own transform is applied after it. `pixelsPerMm` is the
  // device's resolution for the metric mapping modes. What the records build
  // and draw is paid for from `budget`; once it is spent nothing more is drawn.
  MetaDc(QPainter& painter, const QTransform& deviceToPainter, QSizeF pixelsPerMm, PlayBudget& budget);
  ~MetaDc();
  MetaDc(const MetaDc&) = delete;
  MetaDc& operator=(const MetaDc&) = delete;

  // ---- mapping
  void SetMapMode(int mode);
  int MapModeValue() const { return s_.mapMode; }
  void SetWindowOrg(QPointF p);
  void SetWindowExt(QSizeF s);
  void SetViewportOrg(QPointF p);
  void SetViewportExt(QSizeF s);
  void OffsetWindowOrg(QPointF d) { SetWindowOrg(s_.windowOrg + d); }
  void OffsetViewportOrg(QPointF d) { SetViewportOrg(s_.viewportOrg + d); }
  void ScaleWindowExt(double xn, double xd, double yn, double yd);
  void ScaleViewportExt(double xn, double xd, double yn, double yd);
  QPointF WindowOrg() const { return s_.windowOrg; }
  QSizeF WindowExt() const { return s_.windowExt; }
  void SetWorldTransform(const QTransform& t);
  // Modes 1 identity, 2 left multiply, 3 right multiply, 4 set.
  void ModifyWorldTransform(const QTransform& t, int mode);
  // Logical to device units: world transform, then window to viewport.
  QTransform LogicalToDevice() const;

  // ---- state
  void SaveDC();
  void RestoreDC(int which);
  void SetBkMode(int mode) { s_.bkMode = mode; }
  void SetBkColor(QColor c) { s_.bkColor = c; }
  void SetTextColor(QColor c) { s_.textColor = c; }
  void SetTextAlign(unsigned align) { s_.textAlign = align; }
  void SetTextCharExtra(double extra) { s_.charExtra = extra; }
  void SetPolyFillMode(int mode) { s_.polyFillMode = mode; }
  void SetRop2(int rop) { s_.rop2 = rop; }
  void SetStretchBltMode(int mode) { s_.stretchMode = mode; }
  void SetMiterLimit(double limit) { s_.miterLimit = limit; }
  void SetArcDirection(int dir) { s_.arcClockwise = dir == 2; }
  void MoveTo(QPointF p);
  QPointF CurrentPosition() const { return s_.current; }

  // ---- objects. The table has room for `capacity` objects.
  void SetObjectCapacity(std::uint32_t capacity) { capacity_ = capacity; }
  // Puts an object at the lowest free index (the Windows metafile rule); false when the table is full.
  bool AddObject(MetaObject object);
  // Puts an object at an index (the enhanced metafile rule).
  void SetObject(std::uint32_t index, MetaObject object);
  void SelectObject(std::uint32_t index);
  void SelectStockObject(std::uint32_t stock);
  void DeleteObject(std::uint32_t index);
  const MetaObject* Object(std::uint32_t index) const;

  // ---- clipping. Rectangles in logical units; regions in device units.
  void IntersectClipRect(const QRectF& r);
  void ExcludeClipRect(const QRectF& r);
  void SelectClipRegion(const std::optional<QPainterPath>& region, int mode);
  void OffsetClipRegion(QPointF d);
  void SetMetaRegion() {}

  // ---- paths
  void BeginPath();
  void EndPath() { s_.pathOpen = false; }
  void AbortPath();
  void CloseFigure();
  void FillPath() { PaintPath(true, false); }
  void StrokePath() { PaintPath(false, true); }
  void StrokeAndFillPath() { PaintPath(true, true); }
  void SelectClipPath(int mode);

  // ---- drawing, in logical units
  void LineTo(QPointF p);
  void Polyline(const QPolygonF& points);
  void PolylineTo(const QPolygonF& points);
  void Polygon(const QPolygonF& points);
  void PolyPolygon(const std::vector<QPolygonF>& polygons);
  void PolyPolyline(const std::vector<QPolygonF>& lines);
  void PolyBezier(const QPolygonF& points);
  void PolyBezierTo(const QPolygonF& points);
  // Lines and Béziers by point type (move 6, line 2, Bézier 4, each with 1 to close the figure).
  void PolyDraw(const QPolygonF& points, QByteArrayView types);
  void Rectangle(const QRectF& r);
  void RoundRect(const QRectF& r, QSizeF corner);
  void Ellipse(const QRectF& r);
  enum class ArcKind { Arc, ArcTo, Chord, Pie };
  void Arc(const QRectF& r, QPointF start, QPointF end, ArcKind kind);
  void SetPixel(QPointF p, QColor c);
  // Fills a rectangle with the brush (PatBlt) or a fixed colour, by raster operation.
  void PatBlt(const QRectF& r, std::uint32_t rop);
  // Draws (part of) a bitmap stretched into a logical rectangle whose extents may be negative (mirroring).
  void StretchBlt(const QRectF& dest, const QImage& image, const QRectF& source, std::uint32_t rop);
  // The size to decode a bitmap of `bitmap` pixels at when its part `source` is drawn into the
  // logical rectangle `dest`: its own, or, when it is far larger than where it lands, about what it
  // is drawn at there (the pixels covered on a screen or image; in a file such as a PDF twice
  // those, at most 600 to the inch), at least one pixel.
  QSize BitmapDrawnSize(const QRectF& dest, const QRectF& source, QSize bitmap);
  // Draws a bitmap with its own (premultiplied) alpha and a constant opacity over what lies beneath.
  void BlendBlt(const QRectF& dest, const QImage& image, const QRectF& source, double opacity);
  void FillRegion(const QPainterPath& deviceRegion, const LogBrush& brush);
  void FrameRegion(const QPainterPath& deviceRegion, const LogBrush& brush, double w, double h);
  // Gradient fill of a rectangle between two colours (horizontal or vertical).
  void GradientRect(const QRectF& r, QColor from, QColor to, bool vertical);
  void GradientTriangle(const QPolygonF& triangle, QColor c0, QColor c1, QColor c2);
  // ExtTextOut: dx (and dy with kEtoPdy) are advances in logical units, one per character.
  void TextOut(QPointF p, const QString& text, const std::vector<double>& dx, const std::vector<double>& dy,
               unsigned options, const std::optional<QRectF>& rect);
  // Puts any pending drawing (a mask waiting for its image) on the painter.
  void Flush();

  const LogFont& Font() const { return s_.font; }
  PlayBudget& Budget() { return budget_; }
  // Pays for a region of `rects` rectangles read from a record, and for the path that holds it.
  bool AffordRegion(qint64 rects);
  static qint64 RegionRects(const QPainterPath& region);

 private:
  // The clip region, shared with the saved states that hold the same one, and the offset it has
  // been moved by since: moving a clip copies nothing.
  struct Clip {
    QPainterPath area;  // device units
    QPointF offset;
    QPainterPath Placed() const { return offset.isNull() ? area : area.translated(offset); }
  };
  struct State {
    int mapMode = MM_TEXT;
    QPointF windowOrg;
    QSizeF windowExt{1, 1};
    QPointF viewportOrg;
    QSizeF viewportExt{1, 1};
    QTransform world;
    LogPen pen;
    LogBrush brush;
    LogFont font;
    unsigned textAlign = 0;
    int bkMode = 2;  // OPAQUE
    QColor bkColor = Qt::white;
    QColor textColor = Qt::black;
    double charExtra = 0;
    int polyFillMode = 1;  // ALTERNATE
    int rop2 = kR2CopyPen;
    int stretchMode = 1;
    double miterLimit = 10;
    bool arcClockwise = false;
    QPointF current;
    std::optional<Clip> clip;
    bool pathOpen = false;
    QPainterPath path;  // device units
  };

  void Changed();
  const QTransform& ToPainter();
  // Selects the pen and brush for a figure; false when neither would draw anything.
  bool Prepare(bool fill, bool stroke);
  // Flushes, applies clip, transform and raster operation; false when the operation draws nothing.
  bool Begin();
  QPen MakePen(double widthScale) const;
  QBrush MakeBrush(const LogBrush& b) const;
  bool RopSkips() const;
  void ApplyClip();
  void DrawFigure(const QPainterPath& logical, bool fill, bool stroke);
  void PaintPath(bool fill, bool stroke);
  void AddToPath(const QPainterPath& logical);
  void CombineClip(const QPainterPath& deviceArea, int mode);
  QRectF DeviceBounds() const;
  void DrawMasked(const QRectF& dest, const QImage& image, const QRectF& source, const QImage* mask);
  // The pixels a bitmap drawn over `room` (output pixels) needs.
  QSizeF BitmapPixelsFor(const QRectF& room) const;
  double DeviceScale() const;
  // Before a figure of `points` points covering `logicalBounds` (filled or not): false, and
  // nothing drawn, when the picture cannot pay for it.
  bool Afford(qint64 points, const QRectF& logicalBounds, bool fill);
  // Before a path grows by `elements` elements.
  bool AffordPath(qint64 elements);
  // Before filling a rectangle of output pixels, a region (device units) or a bitmap.
  bool AffordCover(const QRectF& outputRect);
  // Before filling a figure: the rows its edges cross.
  bool AffordFill(const QPainterPath& path, const QTransform& toOutput);
  bool AffordDeviceRegion(const QPainterPath& deviceRegion);
  bool AffordBitmap(const QRectF& logicalDest);

  QPainter& painter_;
  PlayBudget& budget_;
  QTransform deviceToPainter_;
  QTransform painterBase_;
  QSizeF pixelsPerMm_;
  State s_;
  std::vector<State> saved_;
  std::unordered_map<std::uint32_t, MetaObject> objects_;
  std::uint32_t capacity_ = 65535;
  std::uint32_t lowestFree_ = 0;
  // Pixels of the brush patterns the table holds, bounded all together.
  qint64 patternPixels_ = 0;
  void Keep(MetaObject& object);
  void Release(std::uint32_t index);
  bool transformDirty_ = true;
  bool clipDirty_ = true;
  QTransform toPainter_;
  // A SRCPAINT blit waiting for the SRCAND blit of the same rectangle that completes a masked picture.
  struct PendingMask {
    QRectF dest;
    QImage image;
    QRectF source;
    QTransform transform;
  };
  std::optional<PendingMask> pendingMask_;
};

}  // namespace metafile
