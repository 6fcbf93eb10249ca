// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A decoder of Windows device-independent bitmaps, as BMP files and as the
// DIBs metafiles and clipboards carry: 1, 2, 4, 8, 16, 24 and 32 bits per
// pixel, uncompressed, RLE8, RLE4 and bit-field masks, bottom-up and top-down
// rows, the old 12-byte core header and the 40, 52, 56, 108 and 124-byte info
// headers. Every length and offset is checked against the bytes given before
// it is used; the result is never larger than kMaxPixels pixels, and an RLE
// stream may only describe an image in proportion to its own length, so a
// huge header over a few bytes fails before anything is allocated.

#include <QByteArrayView>
#include <QImage>
#include <QString>

namespace bmp {

// The largest width or height accepted, and the largest number of pixels.
inline constexpr qint64 kMaxDimension = 32767;
inline constexpr qint64 kMaxPixels = qint64{64} * 1024 * 1024;

// A whole BMP file (file header, then a DIB). Null image and a reason on failure.
QImage DecodeFile(QByteArrayView file, QString* reason = nullptr);

// A DIB as metafiles hold it: the info header (core, info, V4 or V5 header
// with its masks and colour table) and the pixel bits separately. For a packed
// DIB pass the buffer as info and its slice from PackedDibBitsOffset as bits.
// The result is RGB32, or ARGB32 when bit-field masks include an alpha mask.
QImage DecodeDib(QByteArrayView info, QByteArrayView bits, QString* reason = nullptr);

// A DIB decoded straight to `size` (at most its own): each pixel is the mean of the box of the
// bitmap's pixels it stands for, averaged as the rows are decoded, so a bitmap far larger than
// where it is drawn never exists whole. Bit-field bitmaps with an alpha mask are decoded whole and
// then scaled down. RGB32 otherwise, the same failures as DecodeDib.
QImage DecodeDibReduced(QByteArrayView info, QByteArrayView bits, QSize size, QString* reason = nullptr);

// Where the pixel bits of a packed DIB start: the length of its header, masks
// and colour table. -1 when the header is not one this decoder reads or the
// buffer ends before that.
qsizetype PackedDibBitsOffset(QByteArrayView dib);

}  // namespace bmp
