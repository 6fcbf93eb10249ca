// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/Kvpicblock.h"

#include "core/Kvstream.h"

namespace {

// The classes whose block holds a length, then the graphic's file.
bool IsLengthPrefixedClass(const QString& className) {
  return className == QLatin1String("TBitmap") || className == QLatin1String("TPngImage") ||
         className == QLatin1String("TJPEGImage") || className == QLatin1String("TGIFImage") ||
         className == QLatin1String("TSVGGraphic");
}

// The length excludes its own four bytes: 10 bytes of data give a block of 14.
QByteArray LengthPrefixed(const QByteArray& data) {
  TStreamWriter w;
  w.WriteInt32(static_cast<std::int32_t>(data.size()));
  return w.Bytes() + data;
}

// The BMP file of a bitmap block, read from the reader's position.
std::unique_ptr<TBitmap> ReadBitmap(TStreamReader& r) {
  const qsizetype n = r.ReadInt32();
  // Fail throws, so a negative or overlong length never reaches ReadBytes. Bytes after the bitmap
  // are ignored.
  if (n < 0 || n > r.Remaining()) r.Fail(QStringLiteral("Bitmap image is not valid"));
  auto bitmap = TBitmap::FromData(r.ReadBytes(n));
  if (!bitmap) r.Fail(QStringLiteral("Bitmap image is not valid"));
  return bitmap;
}

// The graphic of a block that names a class, from the reader's position after the name.
std::unique_ptr<TGraphic> ReadGraphic(const QString& className, TStreamReader& r) {
  const QByteArray rest = r.ReadBytes(r.Remaining());
  if (className == QLatin1String("TBitmap")) {
    TStreamReader bitmap(rest);
    auto read = ReadBitmap(bitmap);
    // Other programs write an empty bitmap as a length of 0. Kept as its
    // block's bytes, it draws as nothing and is written back as it came,
    // where an empty TBitmap would leave the picture out of the card file.
    if (read->Empty()) return std::make_unique<TUnknownGraphic>(className, rest);
    return read;
  }
  if (className == QLatin1String("TIcon")) {
    // The ICO file fills the rest of the block.
    auto icon = GraphicFromClassData(className, rest);
    if (!rest.isEmpty() && (!icon || icon->Empty())) r.Fail(QStringLiteral("Icon image is not valid"));
    return icon;
  }
  if (IsLengthPrefixedClass(className) && className != QLatin1String("TBitmap") && !rest.isEmpty()) {
    // Today's formats: a length, then the file's bytes, as a bitmap's block.
    TStreamReader file(rest);
    const qsizetype n = file.ReadInt32();
    if (n < 0 || n > file.Remaining()) r.Fail(QStringLiteral("Picture is not valid"));
    auto graphic = GraphicFromClassData(className, file.ReadBytes(n));
    if (graphic && n > 0 && graphic->Empty()) r.Fail(QStringLiteral("Picture is not valid"));
    if (graphic) return graphic;
  }
  if (className == QLatin1String("TMetafile")) {
    // A length that counts its own four bytes, then the metafile.
    TStreamReader m(rest);
    const qsizetype n = m.ReadInt32();
    if (n < 4 || n - 4 > m.Remaining()) r.Fail(QStringLiteral("Metafile is not valid"));
    auto metafile = GraphicFromClassData(className, m.ReadBytes(n - 4));
    if (metafile && n > 4 && metafile->Empty()) r.Fail(QStringLiteral("Metafile is not valid"));
    if (metafile) return metafile;
  }
  // A class this program does not read: its bytes are kept and written back.
  return std::make_unique<TUnknownGraphic>(className, rest);
}

// A picture's block in two parts: what comes before the graphic's own bytes
// (the class name, and for most classes a length), and those bytes.
struct TBlockParts {
  QByteArray head;
  QByteArray data;
};

TBlockParts PictureBlockParts(const TGraphic& graphic) {
  TStreamWriter w;
  w.WriteShortString(graphic.ClassName());
  TBlockParts parts{{}, graphic.Data()};
  // A graphic kept as its block's bytes goes back as it came. A metafile's
  // length counts its own four bytes; an icon has none.
  if (dynamic_cast<const TUnknownGraphic*>(&graphic) == nullptr) {
    if (IsLengthPrefixedClass(graphic.ClassName()))
      w.WriteInt32(static_cast<std::int32_t>(parts.data.size()));
    else if (graphic.ClassName() == QLatin1String("TMetafile"))
      w.WriteInt32(static_cast<std::int32_t>(parts.data.size() + 4));
  }
  parts.head = w.Bytes();
  return parts;
}

}  // namespace

QByteArray PictureDataBlock(const TPicture& picture) {
  const TGraphic* graphic = picture.Graphic();
  if (!graphic || graphic->Empty()) return {};
  if (!picture.StoredBlock().isEmpty()) return picture.StoredBlock();
  const TBlockParts parts = PictureBlockParts(*graphic);
  return parts.head + parts.data;
}

void ReadPictureDataBlock(TPicture& picture, const QByteArray& block) {
  TStreamReader r(block);
  const QString className = r.ReadShortString();
  picture.SetGraphic(ReadGraphic(className, r));
  // A graphic whose bytes are the block's own tail (the very bytes, not a
  // copy: a large block's graphic shares its buffer) keeps the block when
  // writing it would give the same bytes again, so the card is written back
  // from the buffer it was read into instead of a block built anew.
  const TGraphic* graphic = picture.Graphic();
  if (!graphic || graphic->Empty()) return;
  const TBlockParts parts = PictureBlockParts(*graphic);
  if (block.size() == parts.head.size() + parts.data.size() && block.startsWith(parts.head) &&
      parts.data.constData() == block.constData() + parts.head.size())
    picture.SetStoredBlock(block);
}

QByteArray BitmapDataBlock(const TBitmap& bitmap) {
  if (bitmap.Empty()) return {};
  return LengthPrefixed(bitmap.Data());
}

void ReadBitmapDataBlock(TBitmap& bitmap, const QByteArray& block) {
  TStreamReader r(block);
  // ReadBitmap throws before the assignment, so a damaged block leaves the bitmap as it was.
  bitmap = *ReadBitmap(r);
}

TGraphicSummary SummarizeDataBlock(const QByteArray& block) {
  // A picture's block begins with a class name; a bitmap's with a length.
  const qsizetype n = block.isEmpty() ? 0 : static_cast<std::uint8_t>(block[0]);
  bool named = n > 0 && n < block.size();
  for (qsizetype i = 1; named && i <= n; ++i) {
    const char c = block[i];
    named = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_' || (i > 1 && c >= '0' && c <= '9');
  }
  if (named) {
    try {
      TPicture picture;
      ReadPictureDataBlock(picture, block);
      if (const TGraphic* g = picture.Graphic()) return {g->ClassName(), g->Width(), g->Height()};
    } catch (const EStreamError&) {
    }
  }
  try {
    TStreamReader bare(block);
    const auto bitmap = ReadBitmap(bare);
    return {QStringLiteral("TBitmap"), bitmap->Width(), bitmap->Height()};
  } catch (const EStreamError&) {
  }
  return {};
}
