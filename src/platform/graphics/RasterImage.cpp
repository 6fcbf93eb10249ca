// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/graphics/RasterImage.h"

#include "platform/graphics/BmpDecoder.h"

#include <QBuffer>
#include <QImageReader>
#include <QPainter>

#include <cstdint>

namespace {

// The most memory one decoded image may take, in MB: room for the BMP
// decoder's largest image at four bytes a pixel.
constexpr int kAllocationLimitMb = 256;

const char* QtFormatName(TRasterFormat format) {
  switch (format) {
    case TRasterFormat::Png: return "png";
    case TRasterFormat::Jpeg: return "jpeg";
    case TRasterFormat::Gif: return "gif";
  }
  return "png";
}

bool WithinBounds(QSize size) {
  return size.width() <= bmp::kMaxDimension && size.height() <= bmp::kMaxDimension &&
         qint64{size.width()} * size.height() <= bmp::kMaxPixels;
}

// A GIF is decoded onto its logical screen, which its header gives and which
// may be larger than the first frame the reader reports.
QSize GifScreenSize(const QByteArray& data) {
  if (data.size() < 10) return {};
  const auto byte = [&](int i) { return static_cast<int>(static_cast<std::uint8_t>(data[i])); };
  return {byte(6) | (byte(7) << 8), byte(8) | (byte(9) << 8)};
}

}  // namespace

bool RasterFormatOfClass(const QString& className, TRasterFormat& format) {
  if (className == QLatin1String("TPngImage")) {
    format = TRasterFormat::Png;
  } else if (className == QLatin1String("TJPEGImage")) {
    format = TRasterFormat::Jpeg;
  } else if (className == QLatin1String("TGIFImage")) {
    format = TRasterFormat::Gif;
  } else {
    return false;
  }
  return true;
}

bool RasterFormatOfContent(const QByteArray& data, TRasterFormat& format) {
  if (data.startsWith("\x89PNG\r\n\x1a\n")) {
    format = TRasterFormat::Png;
  } else if (data.startsWith("\xff\xd8\xff")) {
    format = TRasterFormat::Jpeg;
  } else if (data.startsWith("GIF87a") || data.startsWith("GIF89a")) {
    format = TRasterFormat::Gif;
  } else {
    return false;
  }
  return true;
}

QString TRasterImage::ClassNameOf(TRasterFormat format) {
  switch (format) {
    case TRasterFormat::Png: return QStringLiteral("TPngImage");
    case TRasterFormat::Jpeg: return QStringLiteral("TJPEGImage");
    case TRasterFormat::Gif: return QStringLiteral("TGIFImage");
  }
  return {};
}

std::unique_ptr<TRasterImage> TRasterImage::FromData(TRasterFormat format, const QByteArray& data, QString* reason) {
  auto fail = [reason](const QString& text) -> std::unique_ptr<TRasterImage> {
    if (reason) *reason = text;
    return nullptr;
  };
  TRasterFormat announced;
  if (!RasterFormatOfContent(data, announced) || announced != format)
    return fail(QStringLiteral("This is not a %1 file").arg(QString::fromLatin1(QtFormatName(format)).toUpper()));
  QBuffer buffer;
  buffer.setData(data);
  buffer.open(QIODevice::ReadOnly);
  QImageReader reader(&buffer, QtFormatName(format));
  reader.setAllocationLimit(kAllocationLimitMb);
  reader.setAutoTransform(true);
  // The header's size decides before a single pixel is decoded.
  QSize size = reader.size();
  if (!size.isValid() || size.isEmpty()) return fail(QStringLiteral("The picture's header is damaged"));
  if (format == TRasterFormat::Gif) size = size.expandedTo(GifScreenSize(data));
  if (!WithinBounds(size))
    return fail(QStringLiteral("The picture is too large (%1 x %2 pixels)").arg(size.width()).arg(size.height()));
  QImage image = reader.read();
  if (image.isNull()) return fail(QStringLiteral("The picture cannot be read: %1").arg(reader.errorString()));
  // Whatever a reader made of the header, no larger picture is kept.
  if (!WithinBounds(image.size())) return fail(QStringLiteral("The picture is too large"));
  auto result = std::make_unique<TRasterImage>(format);
  result->data_ = data;
  // Premultiplied alpha is what the painter blends fastest; an opaque picture stays opaque.
  result->image_ =
      image.convertToFormat(image.hasAlphaChannel() ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGB32);
  return result;
}

void TRasterImage::Draw(QPainter& painter, const QRectF& target) const {
  if (image_.isNull() || target.isEmpty()) return;
  painter.drawImage(target, image_);
}
