// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/Kvpicblock.h"

#include "core/Kvstream.h"

namespace {

QByteArray LengthPrefixed(const QByteArray& data) {
  TStreamWriter w;
  w.WriteInt32(static_cast<std::int32_t>(data.size()));
  return w.Bytes() + data;
}

// The BMP file of a bitmap block, read from the reader's position.
std::unique_ptr<TBitmap> ReadBitmap(TStreamReader& r) {
  const qsizetype n = r.ReadInt32();
  if (n < 0 || n > r.Remaining()) r.Fail(QStringLiteral("Bitmap image is not valid"));
  auto bitmap = TBitmap::FromData(r.ReadBytes(n));
  if (!bitmap) r.Fail(QStringLiteral("Bitmap image is not valid"));
  return bitmap;
}

}  // namespace

QByteArray PictureDataBlock(const TPicture& picture) {
  const TGraphic* graphic = picture.Graphic();
  if (!graphic || graphic->Empty()) return {};
  TStreamWriter w;
  w.WriteShortString(graphic->ClassName());
  QByteArray block = w.Bytes();
  const QByteArray data = graphic->Data();
  if (graphic->ClassName() == QLatin1String("TBitmap")) return block + LengthPrefixed(data);
  // A metafile's length counts its own four bytes; an icon has none.
  if (graphic->ClassName() == QLatin1String("TMetafile")) {
    TStreamWriter len;
    len.WriteInt32(static_cast<std::int32_t>(data.size() + 4));
    return block + len.Bytes() + data;
  }
  return block + data;
}

void ReadPictureDataBlock(TPicture& picture, const QByteArray& block) {
  TStreamReader r(block);
  const QString className = r.ReadShortString();
  if (className == QLatin1String("TBitmap")) {
    picture.SetGraphic(ReadBitmap(r));
    return;
  }
  // No other graphic class can be read yet: the picture stays empty.
  picture.Clear();
}

QByteArray BitmapDataBlock(const TBitmap& bitmap) {
  if (bitmap.Empty()) return {};
  return LengthPrefixed(bitmap.Data());
}

void ReadBitmapDataBlock(TBitmap& bitmap, const QByteArray& block) {
  TStreamReader r(block);
  bitmap = *ReadBitmap(r);
}

TGraphicSummary SummarizeDataBlock(const QByteArray& block) {
  static const QStringList kClasses = {QStringLiteral("TBitmap"), QStringLiteral("TMetafile"), QStringLiteral("TIcon")};
  TGraphicSummary summary;
  try {
    TStreamReader r(block);
    const qsizetype n = block.isEmpty() ? 0 : static_cast<std::uint8_t>(block[0]);
    const QString className = n > 0 && n < block.size() ? r.ReadShortString() : QString();
    if (kClasses.contains(className)) {
      summary.className = className;
      if (className == QLatin1String("TBitmap")) {
        const auto bitmap = ReadBitmap(r);
        summary.width = bitmap->Width();
        summary.height = bitmap->Height();
      }
      return summary;
    }
    TStreamReader bare(block);
    const auto bitmap = ReadBitmap(bare);
    summary = {QStringLiteral("TBitmap"), bitmap->Width(), bitmap->Height()};
  } catch (const EStreamError&) {
  }
  return summary;
}
