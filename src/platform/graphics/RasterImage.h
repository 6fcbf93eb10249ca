// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Today's raster pictures, PNG, JPEG and GIF, kept as the file's own bytes so
// that a card writes them back unchanged, and decoded once for drawing.

#include "platform/graphics/Picture.h"

#include <QByteArray>
#include <QImage>
#include <QString>
#include <memory>

enum class TRasterFormat { Png, Jpeg, Gif };

class TRasterImage : public TGraphic {
 public:
  explicit TRasterImage(TRasterFormat format = TRasterFormat::Png) : format_(format) {}
  // Decodes a PNG, JPEG or GIF file (a GIF's first frame). The image's size is
  // read from its header and checked against the BMP decoder's bounds before
  // any pixel is decoded; a JPEG's EXIF orientation is applied. nullptr with
  // the reason in reason when the bytes are not such a file or too large.
  static std::unique_ptr<TRasterImage> FromData(TRasterFormat format, const QByteArray& data,
                                                QString* reason = nullptr);

  // "TPngImage", "TJPEGImage" or "TGIFImage".
  QString ClassName() const override { return ClassNameOf(format_); }
  static QString ClassNameOf(TRasterFormat format);
  bool Empty() const override { return image_.isNull(); }
  int Width() const override { return image_.width(); }
  int Height() const override { return image_.height(); }
  void Draw(QPainter& painter, const QRectF& target) const override;
  std::unique_ptr<TGraphic> Clone() const override { return std::make_unique<TRasterImage>(*this); }
  QByteArray Data() const override { return data_; }

  TRasterFormat Format() const { return format_; }
  const QImage& Image() const { return image_; }

 private:
  TRasterFormat format_ = TRasterFormat::Png;
  QByteArray data_;
  QImage image_;
};

// The format whose card-file class name this is; false for other names.
bool RasterFormatOfClass(const QString& className, TRasterFormat& format);
// The format a file's first bytes announce; false for anything else.
bool RasterFormatOfContent(const QByteArray& data, TRasterFormat& format);
