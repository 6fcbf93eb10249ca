// SPDX-License-Identifier: GPL-3.0-or-later
// The BMP decoder: every bit depth and compression read to the right colours
// in the right places, and damaged or hostile files refused without reading
// past the data or allocating for sizes the data cannot hold.

#include "PictureBuilder.h"
#include "platform/graphics/BmpDecoder.h"

#include <gtest/gtest.h>

#include <QElapsedTimer>

#include <limits>
#include <vector>

namespace {

using bmp_test::Bytes;
using bmp_test::Dib;

const QRgb kBlack = qRgb(0, 0, 0);
const QRgb kWhite = qRgb(255, 255, 255);
const QRgb kRed = qRgb(255, 0, 0);
const QRgb kGreen = qRgb(0, 255, 0);
const QRgb kBlue = qRgb(0, 0, 255);
const QList<QRgb> kFour = {kBlack, kRed, kGreen, kBlue};

struct Pixel {
  int x, y;
  QRgb color;
};

struct Case {
  const char* name;
  QByteArray file;
  int width, height;
  std::vector<Pixel> pixels;
  QImage::Format format = QImage::Format_RGB32;
};

Dib Make(int headerSize, int w, int h, int bits, std::uint32_t compression, QByteArray data, QList<QRgb> palette = {}) {
  Dib d;
  d.headerSize = headerSize;
  d.width = w;
  d.height = h;
  d.bitCount = bits;
  d.compression = compression;
  d.bits = std::move(data);
  d.palette = std::move(palette);
  return d;
}

std::vector<Case> Cases() {
  std::vector<Case> cases;
  // 1 bit, 9 pixels wide so a row spans two bytes; rows bottom-up.
  cases.push_back({"mono",
                   Make(40, 9, 2, 1, 0, Bytes({0x80, 0x80, 0, 0, 0x40, 0, 0, 0}), {kBlack, kWhite}).File(),
                   9,
                   2,
                   {{0, 1, kWhite}, {8, 1, kWhite}, {1, 1, kBlack}, {1, 0, kWhite}, {0, 0, kBlack}}});
  // 4 bits: high nibble first.
  cases.push_back({"4bit",
                   Make(40, 3, 1, 4, 0, Bytes({0x12, 0x30, 0, 0}), kFour).File(),
                   3,
                   1,
                   {{0, 0, kRed}, {1, 0, kGreen}, {2, 0, kBlue}}});
  {
    // 8 bits with a 3-entry table: an index past the table draws black.
    Dib d = Make(40, 2, 1, 8, 0, Bytes({2, 200, 0, 0}), {kBlack, kRed, kGreen});
    d.colorsUsed = 3;
    cases.push_back({"8bit short table", d.File(), 2, 1, {{0, 0, kGreen}, {1, 0, kBlack}}});
  }
  // 16 bits without masks: 5-5-5, widened with rounding (16 of 31 gives 132).
  cases.push_back({"16bit 555",
                   Make(40, 2, 1, 16, 0, Bytes({0x00, 0x7C, 0x00, 0x02})).File(),
                   2,
                   1,
                   {{0, 0, kRed}, {1, 0, qRgb(0, 132, 0)}}});
  {
    // 5-6-5 masks after a 40-byte header.
    Dib d = Make(40, 2, 1, 16, 3, Bytes({0xE0, 0x07, 0x1F, 0xF8}));
    d.masksAfter = true;
    d.red = 0xF800;
    d.green = 0x07E0;
    d.blue = 0x001F;
    cases.push_back({"16bit 565 masks after header", d.File(), 2, 1, {{0, 0, kGreen}, {1, 0, qRgb(255, 0, 255)}}});
  }
  {
    // 5-5-5 masks inside a 56-byte header, top-down.
    Dib d = Make(56, 1, -2, 16, 3, Bytes({0x1F, 0x00, 0, 0, 0xE0, 0x03, 0, 0}));
    d.red = 0x7C00;
    d.green = 0x03E0;
    d.blue = 0x001F;
    cases.push_back({"16bit 555 masks in header top-down", d.File(), 1, 2, {{0, 0, kBlue}, {0, 1, kGreen}}});
  }
  // 24 bits, bottom-up: the first row in the file is the lowest.
  cases.push_back({"24bit bottom-up",
                   Make(40, 2, 2, 24, 0, Bytes({0, 0, 255, 0, 255, 0, 0, 0, 255, 0, 0, 255, 255, 255, 0, 0})).File(),
                   2,
                   2,
                   {{0, 1, kRed}, {1, 1, kGreen}, {0, 0, kBlue}, {1, 0, kWhite}}});
  cases.push_back({"24bit top-down",
                   Make(40, 2, -2, 24, 0, Bytes({0, 0, 255, 0, 255, 0, 0, 0, 255, 0, 0, 255, 255, 255, 0, 0})).File(),
                   2,
                   2,
                   {{0, 0, kRed}, {1, 0, kGreen}, {0, 1, kBlue}, {1, 1, kWhite}}});
  // 32 bits without masks: the fourth byte is not alpha.
  cases.push_back(
      {"32bit rgb", Make(40, 1, 1, 32, 0, Bytes({10, 20, 30, 0})).File(), 1, 1, {{0, 0, qRgb(30, 20, 10)}}});
  {
    // A V5 header whose alpha mask is used: the result keeps alpha.
    Dib d = Make(124, 2, 1, 32, 3, Bytes({0, 0, 255, 0x80, 255, 0, 0, 0xFF}));
    d.red = 0x00FF0000;
    d.green = 0x0000FF00;
    d.blue = 0x000000FF;
    d.alpha = 0xFF000000;
    cases.push_back(
        {"32bit V5 alpha", d.File(), 2, 1, {{0, 0, qRgba(255, 0, 0, 0x80)}, {1, 0, kBlue}}, QImage::Format_ARGB32});
  }
  {
    // A V4 alpha mask over an alpha channel that is zero throughout: drawn opaque.
    Dib d = Make(108, 1, 1, 32, 3, Bytes({0, 255, 0, 0}));
    d.red = 0x00FF0000;
    d.green = 0x0000FF00;
    d.blue = 0x000000FF;
    d.alpha = 0xFF000000;
    cases.push_back({"32bit V4 zero alpha", d.File(), 1, 1, {{0, 0, kGreen}}});
  }
  {
    // Bit fields over 32 bits in an unusual order (red in the low byte).
    Dib d = Make(40, 1, 1, 32, 3, Bytes({200, 100, 50, 0}));
    d.masksAfter = true;
    d.red = 0x000000FF;
    d.green = 0x0000FF00;
    d.blue = 0x00FF0000;
    cases.push_back({"32bit masks swapped", d.File(), 1, 1, {{0, 0, qRgb(200, 100, 50)}}});
  }
  // RLE8: an encoded run and end of line; an odd absolute run with its padding;
  // a delta, a run and end of bitmap. Pixels never reached keep entry 0.
  cases.push_back(
      {"rle8 escapes",
       Make(40, 4, 3, 8, 1, Bytes({2, 1, 0, 0, 0, 3, 1, 2, 3, 0, 0, 0, 0, 2, 2, 0, 1, 3, 0, 1}), kFour).File(),
       4,
       3,
       {{0, 2, kRed},
        {1, 2, kRed},
        {2, 2, kBlack},
        {0, 1, kRed},
        {1, 1, kGreen},
        {2, 1, kBlue},
        {3, 1, kBlack},
        {1, 0, kBlack},
        {2, 0, kBlue},
        {3, 0, kBlack}}});
  // RLE4: an encoded run alternates its two nibbles; an absolute run of 3.
  cases.push_back({"rle4 escapes",
                   Make(40, 5, 2, 4, 2, Bytes({5, 0x12, 0, 0, 0, 3, 0x31, 0x20, 0, 1}), kFour).File(),
                   5,
                   2,
                   {{0, 1, kRed},
                    {1, 1, kGreen},
                    {2, 1, kRed},
                    {3, 1, kGreen},
                    {4, 1, kRed},
                    {0, 0, kBlue},
                    {1, 0, kRed},
                    {2, 0, kGreen},
                    {3, 0, kBlack}}});
  // A run longer than its row is cut at the row's end: it does not spill into the next row.
  cases.push_back({"rle8 run past row end",
                   Make(40, 2, 2, 8, 1, Bytes({5, 1, 0, 0, 1, 2, 0, 1}), kFour).File(),
                   2,
                   2,
                   {{0, 1, kRed}, {1, 1, kRed}, {0, 0, kGreen}, {1, 0, kBlack}}});
  // A delta past the last row and an absolute run longer than the stream end the decoding.
  cases.push_back({"rle8 delta past end",
                   Make(40, 2, 2, 8, 1, Bytes({1, 3, 0, 2, 0, 9, 1, 1}), kFour).File(),
                   2,
                   2,
                   {{0, 1, kBlue}, {1, 1, kBlack}, {0, 0, kBlack}}});
  cases.push_back({"rle8 absolute run cut short",
                   Make(40, 4, 1, 8, 1, Bytes({0, 9, 1, 2}), kFour).File(),
                   4,
                   1,
                   {{0, 0, kRed}, {1, 0, kGreen}, {2, 0, kBlack}}});
  // The old core header, with three-byte table entries.
  cases.push_back(
      {"core header", Make(12, 2, 1, 8, 0, Bytes({3, 1, 0, 0}), kFour).File(), 2, 1, {{0, 0, kBlue}, {1, 0, kRed}}});
  {
    // Pixels that start past the colour table, where the file header says.
    Dib d = Make(40, 1, 1, 24, 0, Bytes({9, 9, 9, 9, 0, 0, 255, 0}));
    QByteArray file = d.File();
    file[10] = static_cast<char>(file[10] + 4);
    cases.push_back({"offset past table", file, 1, 1, {{0, 0, kRed}}});
  }
  {
    // A zero pixel offset means right after the colour table.
    Dib d = Make(40, 1, 1, 8, 0, Bytes({2, 0, 0, 0}), kFour);
    d.colorsUsed = 4;
    QByteArray file = d.File();
    file[10] = 0;
    cases.push_back({"zero offset", file, 1, 1, {{0, 0, kGreen}}});
  }
  {
    // The last row without its padding is still read.
    QByteArray file = Make(40, 1, 2, 24, 0, Bytes({0, 0, 255, 0, 0, 255, 0})).File();
    cases.push_back({"last row unpadded", file, 1, 2, {{0, 1, kRed}, {0, 0, kGreen}}});
  }
  return cases;
}

TEST(BmpDecoder, ReadsEveryVariantToItsColours) {
  for (const Case& c : Cases()) {
    SCOPED_TRACE(c.name);
    QString reason;
    const QImage image = bmp::DecodeFile(c.file, &reason);
    ASSERT_FALSE(image.isNull()) << reason.toStdString();
    EXPECT_EQ(image.size(), QSize(c.width, c.height));
    EXPECT_EQ(image.format(), c.format);
    for (const Pixel& p : c.pixels) {
      EXPECT_EQ(image.pixel(p.x, p.y), p.color)
          << "at " << p.x << "," << p.y << " got " << std::hex << image.pixel(p.x, p.y);
    }
  }
}

TEST(BmpDecoder, DibWithSeparateBitsAndPackedOffset) {
  Dib d = Make(40, 2, 1, 4, 0, Bytes({0x31, 0, 0, 0}), kFour);
  d.colorsUsed = 4;
  const QByteArray info = d.Info();
  const QImage image = bmp::DecodeDib(info, d.bits);
  ASSERT_FALSE(image.isNull());
  EXPECT_EQ(image.pixel(0, 0), kBlue);
  EXPECT_EQ(image.pixel(1, 0), kRed);

  const QByteArray packed = info + d.bits;
  const qsizetype at = bmp::PackedDibBitsOffset(packed);
  EXPECT_EQ(at, 40 + 4 * 4);
  EXPECT_EQ(bmp::DecodeDib(packed, QByteArrayView(packed).sliced(at)).pixel(0, 0), kBlue);

  Dib masks = Make(40, 1, 1, 16, 3, Bytes({0, 0, 0, 0}));
  masks.masksAfter = true;
  EXPECT_EQ(bmp::PackedDibBitsOffset(masks.Info() + masks.bits), 52);
  EXPECT_EQ(bmp::PackedDibBitsOffset(Bytes({40, 0})), -1);
}

struct Hostile {
  const char* name;
  QByteArray file;
};

std::vector<Hostile> HostileFiles() {
  std::vector<Hostile> cases;
  const QByteArray good = Make(40, 2, 2, 24, 0, QByteArray(16, '\x7F')).File();
  cases.push_back({"empty", QByteArray()});
  cases.push_back({"not a bmp", QByteArray("GIF89a and then some more bytes")});
  cases.push_back({"header truncated", good.left(30)});
  cases.push_back({"pixels truncated", good.left(good.size() - 6)});
  {
    QByteArray f = good;
    f.replace(10, 4, QByteArray("\xFF\xFF\x00\x00", 4));
    cases.push_back({"offset past end", f});
  }
  {
    QByteArray f = good;
    f.replace(14, 4, QByteArray("\x00\x00\x00\x80", 4));
    cases.push_back({"header size huge", f});
  }
  cases.push_back({"header size 20", [] {
                     QByteArray f = Make(40, 1, 1, 24, 0, QByteArray(4, '\0')).File();
                     f[14] = 20;
                     return f;
                   }()});
  cases.push_back({"huge dimensions", Make(40, 60000, 60000, 24, 0, QByteArray(8, '\0')).File()});
  cases.push_back({"huge dimensions rle", Make(40, 60000, 60000, 8, 1, Bytes({0, 1}), kFour).File()});
  cases.push_back({"large rle over few bytes", Make(40, 16384, 4096, 8, 1, Bytes({0, 1}), kFour).File()});
  cases.push_back({"large header over a few bytes", Make(40, 8192, 8192, 24, 0, QByteArray(64, '\0')).File()});
  cases.push_back({"too many pixels", Make(40, 30000, 30000, 1, 0, QByteArray(64, '\0'), {kBlack, kWhite}).File()});
  cases.push_back({"zero width", Make(40, 0, 5, 24, 0, QByteArray(8, '\0')).File()});
  cases.push_back({"negative width", Make(40, -3, 5, 24, 0, QByteArray(64, '\0')).File()});
  cases.push_back({"most negative height",
                   Make(40, 1, std::numeric_limits<std::int32_t>::min(), 24, 0, QByteArray(8, '\0')).File()});
  cases.push_back({"7 bits per pixel", Make(40, 1, 1, 7, 0, QByteArray(8, '\0')).File()});
  cases.push_back({"rle8 at 24 bits", Make(40, 1, 1, 24, 1, Bytes({0, 1})).File()});
  cases.push_back({"bit fields at 24 bits", Make(52, 1, 1, 24, 3, QByteArray(4, '\0')).File()});
  cases.push_back({"masks missing", Make(40, 1, 1, 16, 3, QByteArray()).File()});
  cases.push_back({"png inside", Make(40, 1, 1, 24, 5, QByteArray(8, '\0')).File()});
  cases.push_back({"unknown compression", Make(40, 1, 1, 24, 77, QByteArray(8, '\0')).File()});
  {
    // The table says 256 entries, the file holds four.
    Dib d = Make(40, 1, 1, 8, 0, QByteArray(), kFour);
    d.colorsUsed = 256;
    cases.push_back({"colour table past end", d.File()});
  }
  {
    Dib d = Make(40, 1, 1, 8, 0, QByteArray(), kFour);
    d.colorsUsed = 0xFFFFFFFF;
    cases.push_back({"colour count huge", d.File()});
  }
  return cases;
}

TEST(BmpDecoder, RefusesDamagedAndHostileFilesCleanly) {
  for (const Hostile& c : HostileFiles()) {
    SCOPED_TRACE(c.name);
    QString reason;
    QElapsedTimer timer;
    timer.start();
    const QImage image = bmp::DecodeFile(c.file, &reason);
    EXPECT_TRUE(image.isNull()) << image.width() << " x " << image.height();
    EXPECT_FALSE(reason.isEmpty());
    // Each is refused before any decoding: it does not take time proportional to the size it claims.
    EXPECT_LT(timer.elapsed(), 200);
  }
}

TEST(BmpDecoder, EveryTruncationOfAValidFileIsSafe) {
  // Each prefix of each valid case either decodes or fails with a reason; run
  // under the sanitizers this shows no read past the given bytes.
  for (const Case& c : Cases()) {
    SCOPED_TRACE(c.name);
    for (qsizetype n = 0; n < c.file.size(); ++n) {
      const QByteArray prefix = c.file.left(n);
      QString reason;
      const QImage image = bmp::DecodeFile(prefix, &reason);
      if (image.isNull()) {
        EXPECT_FALSE(reason.isEmpty()) << n;
      }
    }
  }
}

}  // namespace
