// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A bitmap repeated at its own size from the widget's top-left corner over
// the whole widget, optionally with one colour (that of the bitmap's
// bottom-left pixel) left see-through. The texture browser previews with it.

#include "platform/graphics/Color.h"

#include <QImage>
#include <QWidget>

class TTileView : public QWidget {
 public:
  explicit TTileView(QWidget* parent = nullptr);

  const QImage& Image() const { return image_; }
  // Copies the bitmap; null empties the image.
  void SetImage(const QImage* image);
  TColor TranColor() const { return tranColor_; }
  void SetTranColor(TColor color) { tranColor_ = color; }
  bool Transparent() const { return transparent_; }
  void SetTransparent(bool transparent);

  // The tile positions painted, in widget pixels.
  int TileColumns() const;
  int TileRows() const;

  QSize sizeHint() const override { return QSize(64, 64); }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  void ImageChanged();

  QImage image_;
  QImage masked_;  // the image with TranColor pixels see-through, while Transparent
  TColor tranColor_ = clBlack;
  bool transparent_ = false;
};
