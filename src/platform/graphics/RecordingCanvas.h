// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A canvas that draws nothing and logs each operation with its arguments and
// the pen and brush in effect, for tests of what an object draws.

#include "platform/graphics/Canvas.h"

#include <QStringList>

class RecordingCanvas : public TCanvas {
 public:
  // Each entry reads like "Rectangle(2,2,39,19) pen=clBlack,4,psSolid,pmCopy brush=clWhite,bsSolid".
  const QStringList& Log() const { return log_; }
  // The entries whose operation name is the given one, without pen and brush.
  QStringList Calls(const QString& operation) const;
  void Clear() { log_.clear(); }

  void MoveTo(int x, int y) override;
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
  TColor Pixel(int, int) const override { return clWhite; }
  void SetPixel(int x, int y, TColor color) override;
  void ClipToRect(const TRect& rect) override;
  void ClipToRoundRect(const TRect& rect, int cornerWidth, int cornerHeight) override;
  void ClipToEllipse(const TRect& rect) override;
  void ClipToPolygon(const QPolygon& points) override;
  void ResetClip() override;

 private:
  void Record(const QString& operation, const QList<int>& args, const QString& text = {});
  QStringList log_;
};
