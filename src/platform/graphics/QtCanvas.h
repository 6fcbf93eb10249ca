// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The canvas drawing on an image through QPainter, with the Windows
// semantics described in Canvas.h.

#include "platform/graphics/Canvas.h"

#include <QRegion>
#include <optional>
#include <vector>

class QPainter;

class QtCanvas : public TCanvas {
 public:
  explicit QtCanvas(QImage* target = nullptr);

  void SetTarget(QImage* target) { target_ = target; }
  QImage* Target() const { return target_; }
  // Logical (0, 0) lies at this point of the target.
  void SetOrigin(QPoint origin) { origin_ = origin; }
  QPoint Origin() const { return origin_; }
  // Nothing is drawn outside these target pixels; an empty rectangle means the whole target.
  void SetBounds(const QRect& bounds) { bounds_ = bounds; }

  void LineTo(int x, int y) override;
  void Rectangle(int left, int top, int right, int bottom) override;
  void RoundRect(int left, int top, int right, int bottom, int cornerWidth, int cornerHeight) override;
  void Ellipse(int left, int top, int right, int bottom) override;
  void Polygon(const QPolygon& points) override;
  void Polyline(const QPolygon& points) override;
  void FillRect(const TRect& rect) override;
  void FrameRect(const TRect& rect) override;
  void TextOut(int x, int y, const QString& text) override;
  void TextRect(const TRect& rect, int x, int y, const QString& text) override;
  void Draw(int x, int y, const QImage& image) override;
  void StretchDraw(const TRect& rect, const TGraphic& graphic) override;
  void StretchImage(const TRect& rect, const QImage& image) override;
  void PatternBlt(const TRect& rect, const QImage& pattern, TCopyMode mode) override;
  TColor Pixel(int x, int y) const override;
  void SetPixel(int x, int y, TColor color) override;

  void ClipToRect(const TRect& rect) override;
  void ClipToRoundRect(const TRect& rect, int cornerWidth, int cornerHeight) override;
  void ClipToEllipse(const TRect& rect) override;
  void ClipToPolygon(const QPolygon& points) override;
  void ResetClip() override;

 private:
  // The target image's rectangle in the canvas's own pixels.
  QRect TargetRect() const;
  // Opens a painter on the target with origin, bounds and clip applied, and
  // the pen mode as the raster operation when usePenMode; false when nothing
  // can be drawn.
  bool Begin(QPainter& painter, bool usePenMode = true) const;
  bool PenVisible() const;
  bool HasFill() const;
  // Windows paints the gaps of dashed lines and the cell behind text in the
  // background colour only while the brush is solid (the background mode is
  // then opaque and the background colour is the brush colour).
  bool OpaqueBackground() const;
  QColor PenColor() const;
  // The brush as drawn: under the pen modes black and white it paints black or white.
  QBrush FillBrush(bool usePenMode) const;
  // One-pixel lines through the points, each excluding its end point, the
  // dash pattern running on from line to line.
  void StrokeCosmetic(QPainter& painter, const std::vector<QPoint>& points, bool closed) const;
  // Lines of a pen wider than one pixel: solid, round ends and joins.
  void StrokeWide(QPainter& painter, const std::vector<QPoint>& points, bool closed) const;
  void DrawRounded(int left, int top, int right, int bottom, int cornerWidth, int cornerHeight);
  void DrawText(QPainter& painter, int x, int y, const QString& text, bool opaqueCell) const;

  QImage* target_ = nullptr;
  QPoint origin_;
  QRect bounds_;
  std::optional<QRegion> clip_;
};
