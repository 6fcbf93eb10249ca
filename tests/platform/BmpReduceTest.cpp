// SPDX-License-Identifier: GPL-3.0-or-later
// Decoding a bitmap straight to a smaller size: for every depth and
// compression the result is the whole decode scaled down smoothly, to within
// rounding, and never a row out of place, a channel swapped or a colour taken
// from the wrong table entry.

#include "PictureBuilder.h"
#include "platform/graphics/BmpDecoder.h"

#include <gtest/gtest.h>

#include <QImage>

#include <algorithm>
#include <array>
#include <bit>
#include <cstdlib>
#include <ostream>
#include <string>
#include <vector>

namespace {

using bmp_test::Dib;
using bmp_test::Put16;
using bmp_test::Put32;

// Odd sizes in bytes per row for most depths, so that row padding counts.
constexpr int kWidth = 66;
constexpr int kHeight = 42;

// A smooth picture: red across, green down, blue across the diagonal.
QRgb Smooth(int x, int y) {
  return qRgb(x * 255 / (kWidth - 1), y * 255 / (kHeight - 1), 255 - (x + y) * 255 / (kWidth + kHeight - 2));
}

// Indexed pictures: blocks of table entries (an n x n grid of them), in a table of unlike colours.
int BlockIndex(int x, int y, int grid) { return x * grid / kWidth + grid * (y * grid / kHeight); }
QList<QRgb> Table(int bits) {
  QList<QRgb> table;
  for (int i = 0; i < (1 << bits); ++i)
    table.append(qRgb((i * 37 + 11) % 256, (i * 91 + 40) % 256, (i * 53 + 90) % 256));
  return table;
}

// One RLE row of indices: runs of equal pixels, absolute runs of unlike ones, then end of line.
QByteArray RleRow(const std::vector<int>& row, bool four) {
  QByteArray b;
  const auto n = static_cast<int>(row.size());
  int x = 0;
  while (x < n) {
    int run = 1;
    while (x + run < n && run < 255 && row[static_cast<std::size_t>(x + run)] == row[static_cast<std::size_t>(x)])
      ++run;
    if (run >= 2 || n - x < 3) {
      const int v = row[static_cast<std::size_t>(x)];
      b.append(static_cast<char>(run)).append(static_cast<char>(four ? (v << 4 | v) : v));
      x += run;
      continue;
    }
    int len = 0;  // unlike pixels up to the next pair of equal ones
    while (x + len < n && len < 255 &&
           (x + len + 1 >= n || row[static_cast<std::size_t>(x + len)] != row[static_cast<std::size_t>(x + len + 1)]))
      ++len;
    len = std::max(len, 3);
    len = std::min(len, n - x);
    b.append('\0').append(static_cast<char>(len));
    QByteArray data;
    for (int i = 0; i < len; ++i) {
      const int v = row[static_cast<std::size_t>(x + i)];
      if (!four)
        data.append(static_cast<char>(v));
      else if (i % 2 == 0)
        data.append(static_cast<char>(v << 4));
      else
        data[data.size() - 1] = static_cast<char>(data[data.size() - 1] | v);
    }
    if (data.size() % 2) data.append('\0');
    b += data;
    x += len;
  }
  return b.append('\0').append('\0');
}

struct Format {
  const char* name;
  int bits;
  std::uint32_t compression;
  int headerSize = 40;
  bool topDown = false;
  // Bit-field masks (compression 3).
  std::uint32_t red = 0, green = 0, blue = 0;
  // RLE only: a delta over some rows and an end of bitmap before the last ones, which keep entry 0.
  bool skips = false;
};

// The packed pixel value of a colour under masks (or the depth's fixed 5-5-5).
std::uint32_t Pack(QRgb c, std::uint32_t rm, std::uint32_t gm, std::uint32_t bm) {
  const auto put = [](int v, std::uint32_t mask) {
    const int shift = std::countr_zero(mask);
    const std::uint32_t max = mask >> shift;
    return ((static_cast<std::uint32_t>(v) * max + 127) / 255) << shift;
  };
  return put(qRed(c), rm) | put(qGreen(c), gm) | put(qBlue(c), bm);
}

Dib Build(const Format& f) {
  Dib d;
  d.headerSize = f.headerSize;
  d.width = kWidth;
  d.height = f.topDown ? -kHeight : kHeight;
  d.bitCount = f.bits;
  d.compression = f.compression;
  if (f.compression == 3) {
    d.masksAfter = f.headerSize == 40;
    d.red = f.red;
    d.green = f.green;
    d.blue = f.blue;
  }
  const bool indexed = f.bits <= 8;
  if (indexed) d.palette = Table(f.bits);
  const int grid = f.bits == 1 ? 1 : (f.bits == 4 ? 4 : 12);
  const auto index = [&](int x, int y) {
    return f.bits == 1 ? (x * 2 / kWidth) ^ (y * 2 / kHeight) : BlockIndex(x, y, grid);
  };
  const bool rle = f.compression == 1 || f.compression == 2;
  const int stride = (kWidth * f.bits + 31) / 32 * 4;
  for (int fileRow = 0; fileRow < kHeight; ++fileRow) {
    const int y = f.topDown ? fileRow : kHeight - 1 - fileRow;
    if (rle) {
      if (f.skips && fileRow == 3) {
        d.bits.append('\0').append('\2').append('\0').append('\5');  // down five rows
        fileRow += 4;
        continue;
      }
      if (f.skips && fileRow == kHeight - 9) {
        d.bits.append('\0').append('\1');  // end of bitmap
        break;
      }
      std::vector<int> row;
      for (int x = 0; x < kWidth; ++x) row.push_back(index(x, y));
      d.bits += RleRow(row, f.compression == 2);
      continue;
    }
    QByteArray row;
    if (indexed) {
      std::uint32_t acc = 0;
      int used = 0;
      for (int x = 0; x < kWidth; ++x) {
        acc = acc << f.bits | static_cast<std::uint32_t>(index(x, y));
        used += f.bits;
        if (used == 8) {
          row.append(static_cast<char>(acc));
          acc = 0;
          used = 0;
        }
      }
      if (used) row.append(static_cast<char>(acc << (8 - used)));
    } else {
      for (int x = 0; x < kWidth; ++x) {
        const QRgb c = Smooth(x, y);
        if (f.bits == 24) {
          row.append(static_cast<char>(qBlue(c)))
              .append(static_cast<char>(qGreen(c)))
              .append(static_cast<char>(qRed(c)));
        } else if (f.bits == 16) {
          Put16(row, f.compression == 3 ? Pack(c, f.red, f.green, f.blue) : Pack(c, 0x7C00, 0x03E0, 0x001F));
        } else {
          Put32(row, f.compression == 3 ? Pack(c, f.red, f.green, f.blue) : (c & 0xFFFFFFu));
        }
      }
    }
    row.append(QByteArray(stride - row.size(), '\0'));
    d.bits += row;
  }
  if (rle && !f.skips) d.bits.append('\0').append('\1');
  return d;
}

const std::array kFormats = {
    Format{"mono", 1, 0},
    Format{"indexed4", 4, 0},
    Format{"indexed8", 8, 0},
    Format{"indexed8CoreHeader", 8, 0, 12},
    Format{"rle4", 4, 2},
    Format{"rle8", 8, 1},
    Format{"rle4Skips", 4, 2, 40, false, 0, 0, 0, true},
    Format{"rle8Skips", 8, 1, 40, false, 0, 0, 0, true},
    Format{"rgb555", 16, 0},
    Format{"masks565", 16, 3, 40, false, 0xF800, 0x07E0, 0x001F},
    Format{"rgb24", 24, 0},
    Format{"rgb24TopDown", 24, 0, 40, true},
    Format{"rgb32", 32, 0},
    Format{"masks32BlueHigh", 32, 3, 56, false, 0x000000FF, 0x0000FF00, 0x00FF0000},
};

struct Reduction {
  const char* name;
  QSize size;
};

// Whole factors of the bitmap's sides (where smooth scaling averages whole boxes too), a different
// one across and down, and all of it into one pixel.
const std::array kReductions = {
    Reduction{"half", {kWidth / 2, kHeight / 2}},
    Reduction{"third", {kWidth / 3, kHeight / 3}},
    Reduction{"sixth", {kWidth / 6, kHeight / 6}},
    Reduction{"thirdByHalf", {kWidth / 3, kHeight / 2}},
    Reduction{"onePixel", {1, 1}},
};

struct ReduceCase {
  Format format;
  Reduction reduction;
};

void PrintTo(const ReduceCase& c, std::ostream* os) { *os << c.format.name << "_" << c.reduction.name; }

std::vector<ReduceCase> Cases() {
  std::vector<ReduceCase> cases;
  for (const Format& f : kFormats)
    for (const Reduction& r : kReductions) cases.push_back({f, r});
  return cases;
}

using ChannelOf = int (*)(QRgb);
const std::array<ChannelOf, 3> kChannels = {qRed, qGreen, qBlue};

// The mean difference of one channel between two images of one size, over every pixel.
double MeanDifference(const QImage& a, const QImage& b, ChannelOf channel) {
  double sum = 0;
  for (int y = 0; y < a.height(); ++y)
    for (int x = 0; x < a.width(); ++x) sum += std::abs(channel(a.pixel(x, y)) - channel(b.pixel(x, y)));
  return sum / (a.width() * a.height());
}

int Largest(const QImage& a, const QImage& b) {
  int most = 0;
  for (int y = 0; y < a.height(); ++y)
    for (int x = 0; x < a.width(); ++x)
      for (ChannelOf channel : kChannels)
        most = std::max(most, std::abs(channel(a.pixel(x, y)) - channel(b.pixel(x, y))));
  return most;
}

// Within rounding of each other: a row out of place or a channel or table entry mixed up is far past it.
constexpr double kMeanTolerance = 1.0;
constexpr int kLargestTolerance = 4;

class ReducedDecode : public testing::TestWithParam<ReduceCase> {};

TEST_P(ReducedDecode, IsTheWholeDecodeScaledDown) {
  const ReduceCase& c = GetParam();
  const Dib dib = Build(c.format);
  const QByteArray info = dib.Info();
  QString reason;
  const QImage whole = bmp::DecodeDib(info, dib.bits, &reason);
  ASSERT_FALSE(whole.isNull()) << reason.toStdString();
  ASSERT_EQ(whole.size(), QSize(kWidth, kHeight));
  const QImage reduced = bmp::DecodeDibReduced(info, dib.bits, c.reduction.size, &reason);
  ASSERT_FALSE(reduced.isNull()) << reason.toStdString();
  ASSERT_EQ(reduced.size(), c.reduction.size);
  const QImage expected = whole.scaled(c.reduction.size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                              .convertToFormat(QImage::Format_RGB32);
  for (ChannelOf channel : kChannels) EXPECT_LE(MeanDifference(reduced, expected, channel), kMeanTolerance);
  EXPECT_LE(Largest(reduced, expected), kLargestTolerance);
}

INSTANTIATE_TEST_SUITE_P(FormatsAndSizes, ReducedDecode, testing::ValuesIn(Cases()),
                         [](const testing::TestParamInfo<ReduceCase>& info) {
                           return std::string(info.param.format.name) + "_" + info.param.reduction.name;
                         });

TEST(ReducedDecodeChecks, TheToleranceSeesARowOutOfPlaceAndSwappedChannels) {
  // The same comparison as above against what the faults would give, so that passing it means something.
  for (const Format& f : {kFormats[2], kFormats[5], kFormats[10]}) {
    const Dib dib = Build(f);
    const QImage expected = bmp::DecodeDib(dib.Info(), dib.bits)
                                .scaled(kWidth / 3, kHeight / 3, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                                .convertToFormat(QImage::Format_RGB32);
    const QImage shifted = expected.copy(0, 1, expected.width(), expected.height());
    const QImage swapped = expected.rgbSwapped();
    const auto anyPast = [&](const QImage& other) {
      double most = 0;
      for (ChannelOf channel : kChannels) most = std::max(most, MeanDifference(other, expected, channel));
      return most > kMeanTolerance || Largest(other, expected) > kLargestTolerance;
    };
    EXPECT_TRUE(anyPast(shifted)) << f.name;
    EXPECT_TRUE(anyPast(swapped)) << f.name;
  }
}

TEST(ReducedDecodeChecks, KeepsItsSizeWithinTheBitmapsAndFailsAsTheWholeDecodeDoes) {
  const Dib dib = Build(kFormats[5]);
  // Larger than the bitmap, or empty: the bitmap's own size at most, one pixel at least.
  EXPECT_EQ(bmp::DecodeDibReduced(dib.Info(), dib.bits, {1000, 10}).size(), QSize(kWidth, 10));
  EXPECT_EQ(bmp::DecodeDibReduced(dib.Info(), dib.bits, {0, -5}).size(), QSize(1, 1));
  // A huge RLE header over a few bytes allocates nothing and says why.
  Dib hostile = dib;
  hostile.width = 30000;
  hostile.height = 2000;
  QString reason;
  EXPECT_TRUE(bmp::DecodeDibReduced(hostile.Info(), dib.bits.left(64), {300, 20}, &reason).isNull());
  EXPECT_FALSE(reason.isEmpty());
  Dib truncated = Build(kFormats[10]);
  EXPECT_TRUE(bmp::DecodeDibReduced(truncated.Info(), truncated.bits.left(100), {10, 10}).isNull());
}

}  // namespace
