// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Pieces both players read the same way: colours, text, the logical font and pen, and
// device-independent bitmaps.

#include "platform/graphics/BmpDecoder.h"
#include "platform/graphics/CodePage.h"
#include "platform/graphics/metafile/MetaDc.h"
#include "platform/graphics/metafile/MetaReader.h"
#include "platform/graphics/metafile/PlayBudget.h"

#include <QColor>
#include <QImage>
#include <QRectF>

namespace metafile {

// A COLORREF: red, green, blue, then a byte that does not count.
inline QColor ColorRef(std::uint32_t c) { return QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF); }

// `chars` UTF-16 code units from `at`; nothing when they are not all there.
inline QString Utf16(Reader& r, qsizetype at, std::uint32_t chars) {
  if (chars > static_cast<std::uint32_t>(r.Size() / 2)) return {};
  const QByteArrayView bytes = r.Bytes(at, qsizetype{chars} * 2);
  if (bytes.size() != qsizetype{chars} * 2) return {};
  QString s(static_cast<qsizetype>(chars), Qt::Uninitialized);
  for (qsizetype k = 0; k < chars; ++k)
    s[k] = QChar(static_cast<char16_t>(static_cast<std::uint8_t>(bytes[k * 2]) |
                                       (static_cast<std::uint8_t>(bytes[k * 2 + 1]) << 8)));
  return s;
}

// The numbers of a logical font or pen: 16 bits in a Windows metafile, 32 in an enhanced one.
enum class FieldSize { Word = 2, Long = 4 };

inline int Field(Reader& r, qsizetype at, FieldSize size) { return size == FieldSize::Word ? r.I16(at) : r.I32(at); }

// A LOGFONT from `at`: height, width, escapement, orientation and weight, then a byte each for
// italic, underline, strike-out and character set, three more, a pitch byte, then the face name
// of 32 characters (Windows-1252 bytes in a Windows metafile, UTF-16 in an enhanced one) up to
// its first NUL.
inline LogFont ReadLogFont(Reader& r, qsizetype at, FieldSize size) {
  const qsizetype n = static_cast<qsizetype>(size);
  LogFont f;
  f.height = Field(r, at, size);
  f.width = Field(r, at + n, size);
  f.escapement = Field(r, at + 2 * n, size);
  f.orientation = Field(r, at + 3 * n, size);
  f.weight = Field(r, at + 4 * n, size);
  const qsizetype flags = at + 5 * n;
  f.italic = r.U8(flags) != 0;
  f.underline = r.U8(flags + 1) != 0;
  f.strikeOut = r.U8(flags + 2) != 0;
  f.charset = r.U8(flags + 3);
  const qsizetype faceAt = flags + 8;
  constexpr qsizetype kFaceChars = 32;
  if (size == FieldSize::Word) {
    const QByteArrayView rest = r.Rest(faceAt);
    const QByteArrayView face = rest.first(std::min(kFaceChars, rest.size()));
    const qsizetype end = face.indexOf('\0');
    f.face = Cp1252::Decode((end < 0 ? face : face.first(end)).toByteArray());
  } else {
    f.face = Utf16(r, faceAt, kFaceChars);
    const qsizetype end = f.face.indexOf(QChar(0));
    if (end >= 0) f.face.truncate(end);
  }
  return f;
}

// A LOGPEN from `at`: the style, the width as a point (its x counts), then the colour.
inline LogPen ReadLogPen(Reader& r, qsizetype at, FieldSize size) {
  const qsizetype n = static_cast<qsizetype>(size);
  LogPen pen;
  pen.style = size == FieldSize::Word ? r.U16(at) : static_cast<int>(r.U32(at));
  pen.width = Field(r, at + n, size);
  pen.color = ColorRef(r.U32(at + 3 * n));
  return pen;
}

// The largest bitmap a record may draw, in pixels: a large photograph, while the few copies
// drawing makes stay within reason.
inline constexpr qint64 kMaxRecordPixels = qint64{24} * 1024 * 1024;

// The width and height a DIB's header gives (of a packed DIB too); empty when it cannot be read.
inline QSize DibSize(QByteArrayView info) {
  Reader r(info);
  const bool core = r.U32(0) == 12;
  const qint64 w = core ? r.U16(4) : std::abs(qint64{r.I32(4)});
  const qint64 h = core ? r.U16(6) : std::abs(qint64{r.I32(8)});
  if (!r.Ok() || w > bmp::kMaxDimension || h > bmp::kMaxDimension) return {};
  return {static_cast<int>(w), static_cast<int>(h)};
}

// A DIB of a record, decoded when its header's size is within the bound above and the picture
// can still pay for its pixels: at `drawn` when that is smaller than the bitmap, else whole. The
// picture pays for the bitmap's own pixels either way, since decoding walks every one of them.
inline QImage Dib(QByteArrayView info, QByteArrayView bits, PlayBudget& budget, QSize drawn = {}) {
  const QSize size = DibSize(info);
  const qint64 pixels = qint64{size.width()} * size.height();
  if (size.isEmpty() || pixels > kMaxRecordPixels || !budget.InTime() || !budget.SpendBitmapPixels(pixels)) return {};
  if (drawn.isValid() && (drawn.width() < size.width() || drawn.height() < size.height()))
    return bmp::DecodeDibReduced(info, bits, drawn);
  return bmp::DecodeDib(info, bits);
}

// A packed DIB (header, colour table, bits) as one run of bytes.
inline QImage PackedDib(QByteArrayView dib, PlayBudget& budget, QSize drawn = {}) {
  const qsizetype off = bmp::PackedDibBitsOffset(dib);
  if (off < 0 || off > dib.size()) return {};
  return Dib(dib, dib.sliced(off), budget, drawn);
}

// A blit's bitmap as decoded for where it is drawn, and the part of it drawn in its pixels.
struct BlitBitmap {
  QImage image;
  QRectF source;
};

// The bitmap of a blit of its part `source` (in the bitmap's own rows and columns) into the
// logical rectangle `dest`: decoded straight to about the size it is drawn at when it is far
// larger, the source rectangle brought to the decoded pixels.
inline BlitBitmap BitmapForBlit(MetaDc& dc, QByteArrayView info, QByteArrayView bits, const QRectF& dest,
                                const QRectF& source, bool packed) {
  const QSize full = DibSize(info);
  const QSize drawn = full.isEmpty() ? QSize() : dc.BitmapDrawnSize(dest, source, full);
  BlitBitmap b{packed ? PackedDib(info, dc.Budget(), drawn) : Dib(info, bits, dc.Budget(), drawn), source};
  if (!b.image.isNull() && b.image.size() != full) {
    const double kx = static_cast<double>(b.image.width()) / full.width();
    const double ky = static_cast<double>(b.image.height()) / full.height();
    b.source = QRectF(source.x() * kx, source.y() * ky, source.width() * kx, source.height() * ky);
  }
  return b;
}

// A brush pattern stays in the object table for as long as the brush: one larger than a brush
// pattern needs to be is not kept (the brush paints its colour instead).
inline QImage BrushPattern(QImage image) {
  constexpr qint64 kMaxPatternPixels = 512 * 512;
  if (qint64{image.width()} * image.height() > kMaxPatternPixels) return {};
  return image;
}

// A 32-bit DIB with its fourth byte taken as premultiplied alpha, as alpha blending reads it;
// the image as decoded when the DIB is of another depth.
inline QImage WithDibAlpha(const QImage& decoded, QByteArrayView info, QByteArrayView bits) {
  Reader r(info);
  if (decoded.isNull() || r.U32(0) < 40 || r.U16(14) != 32 || (r.U32(16) != 0 && r.U32(16) != 3)) return decoded;
  const qint64 w = decoded.width();
  const qint64 h = decoded.height();
  if (bits.size() < w * h * 4) return decoded;
  const bool bottomUp = r.I32(8) > 0;
  QImage out(decoded.size(), QImage::Format_ARGB32_Premultiplied);
  for (qint64 y = 0; y < h; ++y) {
    const char* row = bits.data() + (bottomUp ? h - 1 - y : y) * w * 4;
    auto* line = reinterpret_cast<QRgb*>(out.scanLine(static_cast<int>(y)));
    for (qint64 x = 0; x < w; ++x) {
      const QRgb c = decoded.pixel(static_cast<int>(x), static_cast<int>(y));
      const int a = static_cast<std::uint8_t>(row[x * 4 + 3]);
      line[x] = qRgba(std::min(qRed(c), a), std::min(qGreen(c), a), std::min(qBlue(c), a), a);
    }
  }
  return out;
}

// Whether a DIB's rows run from the bottom up (a positive height in its header).
inline bool BottomUp(QByteArrayView info) {
  Reader r(info);
  const std::uint32_t size = r.U32(0);
  if (size == 12) return r.I16(6) > 0;
  return r.I32(8) > 0;
}

// A source rectangle given in DIB coordinates (from the bottom row of a bottom-up DIB) as image rows.
inline QRectF DibSource(int height, bool bottomUp, double x, double y, double w, double h) {
  if (!bottomUp) return QRectF(x, y, w, h);
  return QRectF(x, height - y - h, w, h);
}

}  // namespace metafile
