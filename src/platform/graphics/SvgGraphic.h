// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// An SVG drawing kept as the file's bytes and drawn through Qt SVG (the static
// subset of SVG Tiny 1.2) as vectors, so it stays sharp at every zoom, on
// paper and in a PDF.

#include "platform/graphics/Picture.h"

#include <QByteArray>
#include <QSizeF>
#include <memory>

class QSvgRenderer;

class TSVGGraphic : public TGraphic {
 public:
  // Parses an SVG file. nullptr with the reason in reason when it is not one
  // Qt SVG can draw, or when it reaches outside its own bytes: an image that
  // is not embedded as a data URL, or an entity declaration (which could
  // build such a reference or grow without bound).
  static std::unique_ptr<TSVGGraphic> FromData(const QByteArray& data, QString* reason = nullptr);

  QString ClassName() const override { return QStringLiteral("TSVGGraphic"); }
  bool Empty() const override { return data_.isEmpty(); }
  // The natural size in pixels: the drawing's width and height, else its view box.
  int Width() const override { return size_.width(); }
  int Height() const override { return size_.height(); }
  void Draw(QPainter& painter, const QRectF& target) const override;
  std::unique_ptr<TGraphic> Clone() const override { return std::make_unique<TSVGGraphic>(*this); }
  QByteArray Data() const override { return data_; }

 private:
  QByteArray data_;
  QSize size_;
  // Shared between clones: a renderer is immutable once loaded.
  std::shared_ptr<QSvgRenderer> renderer_;
};

// Whether a file's first bytes are an SVG document (an XML declaration,
// comments or a document type before an svg element).
bool LooksLikeSvg(const QByteArray& data);
