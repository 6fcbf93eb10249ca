// SPDX-License-Identifier: GPL-3.0-or-later
#include "shapes/TileView.h"

#include <QPainter>

TTileView::TTileView(QWidget* parent) : QWidget(parent) { resize(64, 64); }

void TTileView::SetImage(const QImage* image) {
  image_ = image ? *image : QImage();
  ImageChanged();
}

void TTileView::SetTransparent(bool transparent) {
  if (transparent == transparent_) return;
  transparent_ = transparent;
  ImageChanged();
}

void TTileView::ImageChanged() {
  masked_ = QImage();
  if (!image_.isNull()) {
    tranColor_ = FromQColor(image_.pixelColor(0, image_.height() - 1));
    if (transparent_) {
      masked_ = image_.convertToFormat(QImage::Format_ARGB32);
      const QRgb see = ToQColor(tranColor_).rgb();
      for (int y = 0; y < masked_.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(masked_.scanLine(y));
        for (int x = 0; x < masked_.width(); ++x)
          if ((line[x] | 0xFF000000u) == (see | 0xFF000000u)) line[x] = 0;
      }
    }
  }
  update();
}

int TTileView::TileColumns() const { return image_.width() < 1 ? 0 : (width() + image_.width() - 1) / image_.width(); }

int TTileView::TileRows() const { return image_.height() < 1 ? 0 : (height() + image_.height() - 1) / image_.height(); }

void TTileView::paintEvent(QPaintEvent*) {
  if (image_.width() < 1 || image_.height() < 1) return;
  QPainter painter(this);
  const QImage& tile = transparent_ ? masked_ : image_;
  for (int y = 0; y < height(); y += tile.height())
    for (int x = 0; x < width(); x += tile.width()) painter.drawImage(QPoint(x, y), tile);
}
