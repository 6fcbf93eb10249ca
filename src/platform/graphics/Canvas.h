// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A drawing surface with the semantics of the Windows graphics interface the
// design objects were written for: half-open rectangles, ellipses inscribed
// in (L, T, R - 1, B - 1), LineTo excluding its end point, dashes only for
// pens of width 0 and 1, pen modes as raster operations, clip regions, and
// text drawn from its top-left reference point, turned by an escapement.
//
// Coordinates are logical: the canvas adds its origin (a control's position
// on its host) before drawing and keeps every operation inside its bounds.

#include "platform/graphics/Graphics.h"

#include <QPoint>
#include <QPolygon>
#include <QRect>
#include <QString>

class TGraphic;

// Windows RECT: left, top, right, bottom, right and bottom excluded.
struct TRect {
  int Left = 0, Top = 0, Right = 0, Bottom = 0;
  int Width() const { return Right - Left; }
  int Height() const { return Bottom - Top; }
  bool IsEmpty() const { return Right <= Left || Bottom <= Top; }
  bool operator==(const TRect&) const = default;
  QRect ToQRect() const { return QRect(Left, Top, Right - Left, Bottom - Top); }
  static TRect FromBounds(int left, int top, int width, int height) { return {left, top, left + width, top + height}; }
};

// Windows IntersectRect: true when the intersection is not empty.
bool IntersectRect(const TRect& a, const TRect& b);
bool PtInRect(const TRect& r, QPoint p);

// Binary raster operations for block transfers (CopyMode).
enum TCopyMode { cmSrcCopy, cmSrcAnd, cmSrcPaint, cmSrcInvert, cmNotSrcCopy, cmBlackness, cmWhiteness, cmDstInvert };

class TCanvas {
 public:
  TCanvas();
  virtual ~TCanvas();
  TCanvas(const TCanvas&) = delete;
  TCanvas& operator=(const TCanvas&) = delete;

  TPen& Pen() { return pen_; }
  TBrush& Brush() { return brush_; }
  TFont& Font() { return font_; }
  const TPen& Pen() const { return pen_; }
  const TBrush& Brush() const { return brush_; }
  const TFont& Font() const { return font_; }
  // Escapement of drawn text in tenths of a degree, counter-clockwise.
  int TextEscapement() const { return escapement_; }
  void SetTextEscapement(int tenths) { escapement_ = tenths; }
  QPoint PenPos() const { return penPos_; }

  virtual void MoveTo(int x, int y);
  virtual void LineTo(int x, int y) = 0;
  virtual void Rectangle(int left, int top, int right, int bottom) = 0;
  virtual void RoundRect(int left, int top, int right, int bottom, int cornerWidth, int cornerHeight) = 0;
  virtual void Ellipse(int left, int top, int right, int bottom) = 0;
  virtual void Polygon(const QPolygon& points) = 0;
  virtual void Polyline(const QPolygon& points) = 0;
  // Fills with the brush only, no outline; the rectangle is half-open.
  virtual void FillRect(const TRect& rect) = 0;
  // A one-pixel frame in the brush's colour, as Windows FrameRect.
  virtual void FrameRect(const TRect& rect) = 0;
  virtual void TextOut(int x, int y, const QString& text) = 0;
  // Text drawn from (x, y), clipped to the rectangle; the brush fills the rectangle unless clear.
  virtual void TextRect(const TRect& rect, int x, int y, const QString& text) = 0;
  // Copies an image with its own size at (x, y).
  virtual void Draw(int x, int y, const QImage& image) = 0;
  // Stretches a picture's graphic over the rectangle.
  virtual void StretchDraw(const TRect& rect, const TGraphic& graphic) = 0;
  virtual void StretchImage(const TRect& rect, const QImage& image) = 0;
  // Combines the rectangle with a pattern repeated from the surface's (0, 0) by a raster operation.
  virtual void PatternBlt(const TRect& rect, const QImage& pattern, TCopyMode mode) = 0;
  virtual TColor Pixel(int x, int y) const = 0;
  virtual void SetPixel(int x, int y, TColor color) = 0;

  // Clip regions in logical coordinates; each replaces the previous one.
  virtual void ClipToRect(const TRect& rect) = 0;
  virtual void ClipToRoundRect(const TRect& rect, int cornerWidth, int cornerHeight) = 0;
  virtual void ClipToEllipse(const TRect& rect) = 0;
  virtual void ClipToPolygon(const QPolygon& points) = 0;  // winding fill rule
  virtual void ResetClip() = 0;

  int TextWidth(const QString& text) const { return font_.TextWidth(text); }
  int TextHeight(const QString& text) const;
  TTextMetric TextMetrics() const { return font_.Metrics(); }

 protected:
  QPoint penPos_;

 private:
  TPen pen_;
  TBrush brush_;
  TFont font_;
  int escapement_ = 0;
};
