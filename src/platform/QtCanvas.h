#pragma once
// The canvas drawing on an image through QPainter, with the Windows
// semantics described in Canvas.h.

#include "Canvas.h"

#include <QPainterPath>
#include <optional>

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
  enum class Fill { WithBrush, NoBrush };
  // Opens a painter on the target with origin, bounds, clip and pen mode applied; false when nothing can be drawn.
  bool Begin(QPainter& painter, bool usePenMode = true) const;
  void ApplyPenAndBrush(QPainter& painter, Fill fill) const;
  void DrawCosmeticLine(QPainter& painter, QPoint from, QPoint to) const;
  void DrawText(QPainter& painter, int x, int y, const QString& text) const;
  bool PenVisible() const;

  QImage* target_ = nullptr;
  QPoint origin_;
  QRect bounds_;
  std::optional<QPainterPath> clip_;
};
