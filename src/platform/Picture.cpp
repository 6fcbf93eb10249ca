// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/Picture.h"

#include "platform/SafeRead.h"
#include "platform/metafile/Metafile.h"

#include <QBuffer>
#include <QImageReader>
#include <QPainter>

std::unique_ptr<TBitmap> TBitmap::FromData(const QByteArray& data) {
  auto bitmap = std::make_unique<TBitmap>();
  // Empty data gives a valid empty bitmap; null is returned only when decoding fails.
  if (data.isEmpty()) return bitmap;
  QImage image;
  if (!image.loadFromData(data)) return nullptr;
  bitmap->image_ = image.convertToFormat(image.hasAlphaChannel() ? QImage::Format_ARGB32 : QImage::Format_RGB32);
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

void TMetafile::Draw(QPainter& painter, const QRectF& target) const {
  if (data_.isEmpty() || target.isEmpty()) return;
  // The picture stays inside its rectangle, whatever its records draw.
  painter.save();
  painter.setClipRect(target, painter.hasClipping() ? Qt::IntersectClip : Qt::ReplaceClip);
  metafile::Play(painter, data_, target);
  painter.restore();
}

const TClassInfo& TPicture::StaticClass() {
  static const TClassInfo info{QStringLiteral("TPicture"), nullptr, {}, {}};
  return info;
}

void TPicture::Assign(const TPicture& other) {
  // The clone is complete before the old graphic is freed, so assigning a picture to itself works.
  graphic_ = other.graphic_ ? other.graphic_->Clone() : nullptr;
  if (OnChange) OnChange();
}

void TPicture::SetGraphic(std::unique_ptr<TGraphic> graphic) {
  graphic_ = std::move(graphic);
  if (OnChange) OnChange();
}

QString TPicture::LoadFromFile(const QString& path) {
  QByteArray data;
  QString error;
  if (!ReadPictureFile(path, data, error)) return error;
  // The kind follows from the content: a metafile header, or else a bitmap.
  if (metafile::Detect(data) != metafile::Format::None) {
    auto meta = TMetafile::FromData(data);
    if (!meta) return QStringLiteral("%1 is not a picture this program can read").arg(path);
    SetGraphic(std::move(meta));
    return {};
  }
  auto bitmap = TBitmap::FromData(data);
  if (!bitmap || bitmap->Empty()) return QStringLiteral("%1 is not a picture this program can read").arg(path);
  SetGraphic(std::move(bitmap));
  return {};
}
