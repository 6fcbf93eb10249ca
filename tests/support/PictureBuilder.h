// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Small BMP and ICO files put together byte by byte for tests: any header
// size, bit depth, compression, colour table and pixel bits, including
// inconsistent ones.

#include <QByteArray>
#include <QColor>
#include <QList>
#include <QSize>
#include <cstdint>
#include <utility>
#include <vector>

namespace bmp_test {

inline void Put16(QByteArray& b, std::uint32_t v) {
  b.append(static_cast<char>(v & 0xFF));
  b.append(static_cast<char>((v >> 8) & 0xFF));
}
inline void Put32(QByteArray& b, std::uint32_t v) {
  Put16(b, v & 0xFFFF);
  Put16(b, v >> 16);
}

struct Dib {
  int headerSize = 40;  // 12, 40, 52, 56, 108 or 124
  std::int32_t width = 1;
  std::int32_t height = 1;
  int bitCount = 24;
  std::uint32_t compression = 0;
  std::uint32_t colorsUsed = 0;
  QList<QRgb> palette;  // written as the table (3 bytes an entry for the core header)
  // Masks: inside the header when it has room, else after a 40-byte header (when masksAfter).
  bool masksAfter = false;
  std::uint32_t red = 0, green = 0, blue = 0, alpha = 0;
  bool alphaAfter = false;  // a fourth mask after a 40-byte header
  QByteArray bits;

  // The header, masks and colour table.
  QByteArray Info() const {
    QByteArray b;
    Put32(b, static_cast<std::uint32_t>(headerSize));
    if (headerSize == 12) {
      Put16(b, static_cast<std::uint32_t>(width));
      Put16(b, static_cast<std::uint32_t>(height));
      Put16(b, 1);
      Put16(b, static_cast<std::uint32_t>(bitCount));
    } else {
      Put32(b, static_cast<std::uint32_t>(width));
      Put32(b, static_cast<std::uint32_t>(height));
      Put16(b, 1);
      Put16(b, static_cast<std::uint32_t>(bitCount));
      Put32(b, compression);
      Put32(b, static_cast<std::uint32_t>(bits.size()));
      Put32(b, 3780);
      Put32(b, 3780);
      Put32(b, colorsUsed);
      Put32(b, 0);
      if (headerSize >= 52) {
        Put32(b, red);
        Put32(b, green);
        Put32(b, blue);
      }
      if (headerSize >= 56) Put32(b, alpha);
      b.append(QByteArray(headerSize - b.size(), '\0'));
      if (masksAfter) {
        Put32(b, red);
        Put32(b, green);
        Put32(b, blue);
        if (alphaAfter) Put32(b, alpha);
      }
    }
    for (QRgb c : palette) {
      b.append(static_cast<char>(qBlue(c)));
      b.append(static_cast<char>(qGreen(c)));
      b.append(static_cast<char>(qRed(c)));
      if (headerSize != 12) b.append('\0');
    }
    return b;
  }

  // A whole file: file header, info, bits.
  QByteArray File() const {
    const QByteArray info = Info();
    QByteArray b("BM");
    Put32(b, static_cast<std::uint32_t>(14 + info.size() + bits.size()));
    Put32(b, 0);
    Put32(b, static_cast<std::uint32_t>(14 + info.size()));
    return b + info + bits;
  }
};

// Bytes from a list of values 0..255.
inline QByteArray Bytes(std::initializer_list<int> values) {
  QByteArray b;
  for (int v : values) b.append(static_cast<char>(v));
  return b;
}

// An ICO file with one 32-bit image per given size and colour (an AND mask of zeros).
inline QByteArray MakeIcon(const std::vector<std::pair<QSize, QRgb>>& images) {
  QByteArray dir, data;
  Put16(dir, 0);
  Put16(dir, 1);
  Put16(dir, static_cast<std::uint32_t>(images.size()));
  const int start = 6 + 16 * static_cast<int>(images.size());
  for (const auto& [size, color] : images) {
    QByteArray entry;
    Put32(entry, 40);
    Put32(entry, static_cast<std::uint32_t>(size.width()));
    Put32(entry, static_cast<std::uint32_t>(size.height() * 2));
    Put16(entry, 1);
    Put16(entry, 32);
    entry.append(QByteArray(24, '\0'));
    for (int i = 0; i < size.width() * size.height(); ++i) {
      entry.append(static_cast<char>(qBlue(color)));
      entry.append(static_cast<char>(qGreen(color)));
      entry.append(static_cast<char>(qRed(color)));
      entry.append('\xFF');
    }
    entry.append(QByteArray(((size.width() + 31) / 32) * 4 * size.height(), '\0'));
    dir.append(static_cast<char>(size.width() & 0xFF));
    dir.append(static_cast<char>(size.height() & 0xFF));
    dir.append(QByteArray(2, '\0'));
    Put16(dir, 1);
    Put16(dir, 32);
    Put32(dir, static_cast<std::uint32_t>(entry.size()));
    Put32(dir, static_cast<std::uint32_t>(start + data.size()));
    data += entry;
  }
  return dir + data;
}

}  // namespace bmp_test
