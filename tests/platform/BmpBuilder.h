// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Small BMP files put together byte by byte for tests: any header size, bit
// depth, compression, colour table and pixel bits, including inconsistent ones.

#include <QByteArray>
#include <QColor>
#include <QList>
#include <cstdint>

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

}  // namespace bmp_test
