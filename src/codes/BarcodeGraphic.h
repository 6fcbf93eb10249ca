// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// An encoded code as a graphic, so that the canvas, the report kit, the
// preview, the printer, PDF and SVG export all draw it through the one
// vector drawing routine. It is never stored in a card file: the object
// stores its data and encodes again.

#include "codes/BarcodeSymbol.h"
#include "platform/graphics/Picture.h"

#include <memory>

class TBarcodeGraphic : public TGraphic {
 public:
  TBarcodeGraphic(std::shared_ptr<const TBarcodeEncoding> encoding, QSizeF objectSizeMm, QSize pixels, QColor fore,
                  QColor back)
      : encoding_(std::move(encoding)), sizeMm_(objectSizeMm), pixels_(pixels), fore_(fore), back_(back) {}

  QString ClassName() const override { return QStringLiteral("TKvBarcodeGraphic"); }
  bool Empty() const override { return !encoding_; }
  int Width() const override { return pixels_.width(); }
  int Height() const override { return pixels_.height(); }
  void Draw(QPainter& painter, const QRectF& target) const override {
    if (encoding_) DrawBarcode(painter, target, *encoding_, sizeMm_, fore_, back_);
  }
  std::unique_ptr<TGraphic> Clone() const override { return std::make_unique<TBarcodeGraphic>(*this); }
  QByteArray Data() const override { return {}; }

 private:
  std::shared_ptr<const TBarcodeEncoding> encoding_;
  QSizeF sizeMm_;
  QSize pixels_;
  QColor fore_, back_;
};
