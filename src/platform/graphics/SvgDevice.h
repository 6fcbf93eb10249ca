// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A paint device that writes what is painted on it as an SVG document, with
// every clip the painter sets kept as an SVG clip path: a shape clipped to a
// star stays a star, a texture stays inside its outline, a shadow under it.
//
// Shapes become filled paths in device units: outlines are stroked into
// paths with the pen's width, dashes, caps and joins, so that they draw
// alike in every viewer. Text stays text, in the font Qt drew it with.
// Fills other than a plain colour (hatches, textures) and pictures are
// embedded as PNG images under the same clip.

#include <QByteArray>
#include <QPaintDevice>
#include <QSizeF>
#include <QString>
#include <memory>

class TSvgPaintEngine;

class TSvgDevice : public QPaintDevice {
 public:
  // A page of sizeInches at dpi device units per inch.
  TSvgDevice(QSizeF sizeInches, double dpi);
  ~TSvgDevice() override;

  void SetTitle(const QString& title) { title_ = title; }
  void SetDescription(const QString& description) { description_ = description; }
  // The document, complete once the painter has ended.
  QByteArray Document() const;

  QPaintEngine* paintEngine() const override;

 protected:
  int metric(PaintDeviceMetric metric) const override;

 private:
  QSizeF sizeInches_;
  double dpi_;
  QString title_, description_;
  std::unique_ptr<TSvgPaintEngine> engine_;
};
