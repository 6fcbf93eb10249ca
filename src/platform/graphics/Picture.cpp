// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/graphics/Picture.h"

#include "platform/base/SafeRead.h"
#include "platform/graphics/BmpDecoder.h"
#include "platform/graphics/RasterImage.h"
#include "platform/graphics/SvgGraphic.h"
#include "platform/graphics/metafile/Metafile.h"

#include <QBuffer>
#include <QFileInfo>
#include <QImageReader>
#include <QPainter>

#include <cstdint>
#include <utility>

namespace {

std::uint16_t U16(const QByteArray& b, qsizetype at) {
  return static_cast<std::uint16_t>(static_cast<std::uint8_t>(b[at]) | (static_cast<std::uint8_t>(b[at + 1]) << 8));
}

std::uint32_t U32(const QByteArray& b, qsizetype at) {
  return static_cast<std::uint32_t>(U16(b, at)) | (static_cast<std::uint32_t>(U16(b, at + 2)) << 16);
}

// The most memory an image read through Qt's readers (icons, other raster
// formats) may take, in MB: the same bound as the BMP decoder's pixel count.
constexpr int kReaderAllocationLimitMb = 256;

// The largest side of an icon image accepted (the format's own limit is 256).
constexpr qint64 kMaxIconSide = 1024;

// The index of the image an ICO file is drawn as: the largest, of equal sizes
// the deepest, then the first. -1 with a reason when the directory is damaged.
int ChooseIconImage(const QByteArray& data, QString* reason) {
  auto fail = [reason](const QString& text) {
    if (reason) *reason = text;
    return -1;
  };
  if (data.size() < 6 || U16(data, 0) != 0 || U16(data, 2) != 1) return fail(QStringLiteral("This is not an ICO file"));
  const int count = U16(data, 4);
  if (count == 0) return fail(QStringLiteral("The icon holds no images"));
  if (data.size() < 6 + qsizetype{16} * count) return fail(QStringLiteral("The icon's directory is truncated"));
  int best = -1;
  qint64 bestArea = -1;
  int bestBits = -1;
  for (int i = 0; i < count; ++i) {
    const qsizetype e = 6 + qsizetype{16} * i;
    const int w = static_cast<std::uint8_t>(data[e]) == 0 ? 256 : static_cast<std::uint8_t>(data[e]);
    const int h = static_cast<std::uint8_t>(data[e + 1]) == 0 ? 256 : static_cast<std::uint8_t>(data[e + 1]);
    const int bits = U16(data, e + 6);
    const std::uint64_t size = U32(data, e + 8);
    const std::uint64_t offset = U32(data, e + 12);
    if (size == 0 || offset + size > static_cast<std::uint64_t>(data.size()))
      return fail(QStringLiteral("An image of the icon lies outside the file"));
    const qint64 area = qint64{w} * h;
    if (area > bestArea || (area == bestArea && bits > bestBits)) {
      best = i;
      bestArea = area;
      bestBits = bits;
    }
  }
  // The image's own header may claim another size than its directory entry:
  // an icon image is at most 256 pixels a side, so anything much larger is refused
  // before a reader allocates for it.
  const qsizetype at = static_cast<qsizetype>(U32(data, 6 + qsizetype{16} * best + 12));
  const qsizetype length = static_cast<qsizetype>(U32(data, 6 + qsizetype{16} * best + 8));
  const QByteArray image = data.mid(at, length);
  qint64 w = 0, h = 0;
  if (image.startsWith("\x89PNG") && image.size() >= 24) {
    w = (qint64{static_cast<std::uint8_t>(image[16])} << 24) | (static_cast<std::uint8_t>(image[17]) << 16) |
        (static_cast<std::uint8_t>(image[18]) << 8) | static_cast<std::uint8_t>(image[19]);
    h = (qint64{static_cast<std::uint8_t>(image[20])} << 24) | (static_cast<std::uint8_t>(image[21]) << 16) |
        (static_cast<std::uint8_t>(image[22]) << 8) | static_cast<std::uint8_t>(image[23]);
  } else if (image.size() >= 12) {
    w = static_cast<std::int32_t>(U32(image, 4));
    h = static_cast<std::int32_t>(U32(image, 8)) / 2;
  }
  if (w < 0 || h < 0 || w > kMaxIconSide || h > kMaxIconSide)
    return fail(QStringLiteral("An image of the icon is too large"));
  return best;
}

}  // namespace

std::unique_ptr<TBitmap> TBitmap::FromData(const QByteArray& data, QString* reason) {
  auto bitmap = std::make_unique<TBitmap>();
  if (data.isEmpty()) return bitmap;
  QImage image = bmp::DecodeFile(data, reason);
  if (image.isNull()) return nullptr;
  bitmap->image_ = std::move(image);
  bitmap->original_ = data;
  return bitmap;
}

void TBitmap::Draw(QPainter& painter, const QRectF& target) const {
  if (image_.isNull()) return;
  painter.drawImage(target, image_);
}

QByteArray TBitmap::Data() const {
  if (!original_.isEmpty() || image_.isNull()) return original_;
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  image_.save(&buffer, "BMP");
  return bytes;
}

std::unique_ptr<TMetafile> TMetafile::FromData(const QByteArray& data, QString* reason) {
  const auto header = metafile::ReadHeader(data, reason);
  if (!header) return nullptr;
  auto meta = std::make_unique<TMetafile>();
  meta->data_ = data;
  meta->size_ = header->naturalSize;
  meta->sizeF_ = header->naturalSizeF;
  meta->enhanced_ = header->format == metafile::Format::Emf;
  return meta;
}

namespace {

PictureTroubleSink& TroubleSink() {
  static PictureTroubleSink sink;
  return sink;
}

}  // namespace

PictureTroubleSink SetPictureTroubleSink(PictureTroubleSink sink) {
  return std::exchange(TroubleSink(), std::move(sink));
}

QString TMetafile::TooComplexMessage() const {
  return QStringLiteral("The picture %1 is too complex to draw whole.")
      .arg(name_.isEmpty() ? QStringLiteral("in the card") : name_);
}

void TMetafile::Draw(QPainter& painter, const QRectF& target) const {
  if (data_.isEmpty() || target.isEmpty()) return;
  // The picture stays inside its rectangle, whatever its records draw.
  painter.save();
  painter.setClipRect(target, painter.hasClipping() ? Qt::IntersectClip : Qt::ReplaceClip);
  const metafile::PlayResult result = metafile::Play(painter, data_, target);
  painter.restore();
  if (result != metafile::PlayResult::Partial || *toldTooComplex_) return;
  *toldTooComplex_ = true;
  if (TroubleSink())
    TroubleSink()(TooComplexMessage());
  else
    qWarning("%s", qUtf8Printable(TooComplexMessage()));
}

std::unique_ptr<TIcon> TIcon::FromData(const QByteArray& data, QString* reason) {
  const int index = ChooseIconImage(data, reason);
  if (index < 0) return nullptr;
  QBuffer buffer;
  buffer.setData(data);
  buffer.open(QIODevice::ReadOnly);
  QImageReader reader(&buffer, "ico");
  reader.setAllocationLimit(kReaderAllocationLimitMb);
  // The reader counts the images in the directory's order.
  if (index > 0 && !reader.jumpToImage(index)) {
    if (reason) *reason = QStringLiteral("The icon's image %1 cannot be read").arg(index);
    return nullptr;
  }
  QImage image = reader.read();
  if (image.isNull()) {
    if (reason) *reason = QStringLiteral("The icon cannot be read: %1").arg(reader.errorString());
    return nullptr;
  }
  auto icon = std::make_unique<TIcon>();
  icon->data_ = data;
  icon->image_ = image.convertToFormat(QImage::Format_ARGB32);
  return icon;
}

void TIcon::Draw(QPainter& painter, const QRectF& target) const {
  if (image_.isNull()) return;
  painter.drawImage(target, image_);
}

std::unique_ptr<TGraphic> GraphicFromClassData(const QString& className, const QByteArray& data) {
  if (className == QLatin1String("TBitmap")) {
    auto bitmap = TBitmap::FromData(data);
    return bitmap ? std::unique_ptr<TGraphic>(std::move(bitmap)) : std::make_unique<TBitmap>();
  }
  if (className == QLatin1String("TIcon")) {
    auto icon = data.isEmpty() ? nullptr : TIcon::FromData(data);
    return icon ? std::unique_ptr<TGraphic>(std::move(icon)) : std::make_unique<TIcon>();
  }
  if (className == QLatin1String("TMetafile")) {
    auto meta = data.isEmpty() ? nullptr : TMetafile::FromData(data);
    return meta ? std::unique_ptr<TGraphic>(std::move(meta)) : std::make_unique<TMetafile>();
  }
  if (TRasterFormat format; RasterFormatOfClass(className, format)) {
    auto raster = data.isEmpty() ? nullptr : TRasterImage::FromData(format, data);
    return raster ? std::unique_ptr<TGraphic>(std::move(raster)) : std::make_unique<TRasterImage>(format);
  }
  if (className == QLatin1String("TSVGGraphic")) {
    auto svg = data.isEmpty() ? nullptr : TSVGGraphic::FromData(data);
    return svg ? std::unique_ptr<TGraphic>(std::move(svg)) : std::make_unique<TSVGGraphic>();
  }
  return nullptr;
}

QString GraphicClassOfContent(const QByteArray& data) {
  if (data.size() >= 2 && data[0] == 'B' && data[1] == 'M') return QStringLiteral("TBitmap");
  if (data.size() >= 6 && U16(data, 0) == 0 && U16(data, 2) == 1 && U16(data, 4) > 0) return QStringLiteral("TIcon");
  // A placeable metafile's key; an enhanced metafile's header record with its signature;
  // a standard metafile's header (in memory or on disk, nine words long, version 1 or 3).
  if (data.size() >= 4 && U32(data, 0) == 0x9AC6CDD7u) return QStringLiteral("TMetafile");
  if (data.size() >= 44 && U32(data, 0) == 1 && U32(data, 40) == 0x464D4520u) return QStringLiteral("TMetafile");
  if (data.size() >= 18 && (U16(data, 0) == 1 || U16(data, 0) == 2) && U16(data, 2) == 9 &&
      (U16(data, 4) == 0x0100 || U16(data, 4) == 0x0300))
    return QStringLiteral("TMetafile");
  if (TRasterFormat format; RasterFormatOfContent(data, format)) return TRasterImage::ClassNameOf(format);
  if (LooksLikeSvg(data)) return QStringLiteral("TSVGGraphic");
  return {};
}

const TClassInfo& TPicture::StaticClass() {
  static const TClassInfo info{QStringLiteral("TPicture"), nullptr, {}, {}};
  return info;
}

void TPicture::Assign(const TPicture& other) {
  graphic_ = other.graphic_ ? other.graphic_->Clone() : nullptr;
  storedBlock_ = other.storedBlock_;
  if (OnChange) OnChange();
}

void TPicture::SetGraphic(std::unique_ptr<TGraphic> graphic) {
  graphic_ = std::move(graphic);
  storedBlock_.clear();
  if (OnChange) OnChange();
}

QString TPicture::LoadFromFile(const QString& path) {
  QByteArray data;
  QString error;
  if (!ReadPictureFile(path, data, error)) return error;
  // The kind follows the content, whatever the file's extension says.
  const QString kind = GraphicClassOfContent(data);
  std::unique_ptr<TGraphic> graphic;
  if (!kind.isEmpty()) {
    graphic = GraphicFromClassData(kind, data);
    if (auto* meta = dynamic_cast<TMetafile*>(graphic.get())) meta->SetName(QFileInfo(path).fileName());
  }
  if (!graphic || graphic->Empty()) return QStringLiteral("%1 is not a picture this program can read").arg(path);
  SetGraphic(std::move(graphic));
  return {};
}
