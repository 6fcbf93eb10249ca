// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/graphics/BmpDecoder.h"

#include <QList>

#include <algorithm>
#include <bit>
#include <cstdint>
#include <optional>
#include <vector>

namespace bmp {
namespace {

// Compression values of the info header.
constexpr std::uint32_t kRgb = 0;
constexpr std::uint32_t kRle8 = 1;
constexpr std::uint32_t kRle4 = 2;
constexpr std::uint32_t kBitFields = 3;
constexpr std::uint32_t kJpeg = 4;
constexpr std::uint32_t kPng = 5;
constexpr std::uint32_t kAlphaBitFields = 6;

constexpr qsizetype kFileHeaderSize = 14;
constexpr qsizetype kCoreHeaderSize = 12;
constexpr qsizetype kInfoHeaderSize = 40;
// An RLE stream may describe at most this many pixels per byte it holds
// (beyond a small image any stream may describe): end-of-line, delta and
// end-of-bitmap escapes let a few bytes cover a whole image, and without a
// bound a tiny hostile stream would make the decoder allocate hundreds of MB.
constexpr qint64 kRleFreePixels = qint64{4} * 1024 * 1024;
constexpr qint64 kRlePixelsPerByte = 4096;

std::uint16_t U16(QByteArrayView b, qsizetype at) {
  return static_cast<std::uint16_t>(static_cast<std::uint8_t>(b[at]) | (static_cast<std::uint8_t>(b[at + 1]) << 8));
}

std::uint32_t U32(QByteArrayView b, qsizetype at) {
  return static_cast<std::uint32_t>(U16(b, at)) | (static_cast<std::uint32_t>(U16(b, at + 2)) << 16);
}

std::int32_t I32(QByteArrayView b, qsizetype at) { return static_cast<std::int32_t>(U32(b, at)); }

bool Fail(QString* reason, const QString& text) {
  if (reason) *reason = text;
  return false;
}

// One colour channel of a bit-field mask: where it sits and how to widen it to 8 bits.
struct Channel {
  std::uint32_t mask = 0;
  int shift = 0;
  std::uint32_t max = 0;

  explicit Channel(std::uint32_t m = 0) : mask(m) {
    if (mask == 0) return;
    shift = std::countr_zero(mask);
    max = mask >> shift;
  }
  int Value(std::uint32_t pixel) const {
    if (max == 0) return 0;
    const std::uint64_t v = (pixel & mask) >> shift;
    // Rounded, so that a 5-bit 31 gives 255 and a 5-bit 16 gives 132.
    return static_cast<int>((v * 255 + max / 2) / max);
  }
};

// What the header says, with the lengths checked.
struct Header {
  qsizetype headerSize = 0;
  qint64 width = 0;
  qint64 height = 0;  // always positive; topDown says which way the rows run
  bool topDown = false;
  int bitCount = 0;
  std::uint32_t compression = kRgb;
  bool hasMasks = false;
  std::uint32_t red = 0, green = 0, blue = 0, alpha = 0;
  QList<QRgb> palette;
  qsizetype tableAt = 0;     // where the colour table starts
  qsizetype bitsOffset = 0;  // length of header, masks and colour table
};

// The header's own fields: its size, the bitmap's size, depth and compression. False (with the
// reason) for a header of no known size, cut short, or of a bitmap with no pixels or too many.
bool ReadHeaderFields(QByteArrayView info, Header& h, std::uint32_t& colorsUsed, int& entrySize, QString* reason) {
  if (info.size() < 4) {
    Fail(reason, QStringLiteral("The bitmap header is truncated"));
    return false;
  }
  const std::uint32_t size = U32(info, 0);
  const bool core = size == kCoreHeaderSize;
  if (!core && (size < kInfoHeaderSize || size > 1024)) {
    Fail(reason, QStringLiteral("The bitmap header has an unknown size (%1 bytes)").arg(size));
    return false;
  }
  h.headerSize = static_cast<qsizetype>(size);
  if (info.size() < h.headerSize) {
    Fail(reason, QStringLiteral("The bitmap header is truncated"));
    return false;
  }
  qint64 height = 0;
  entrySize = core ? 3 : 4;
  colorsUsed = 0;
  if (core) {
    h.width = U16(info, 4);
    height = U16(info, 6);
    h.bitCount = U16(info, 10);
  } else {
    h.width = I32(info, 4);
    height = I32(info, 8);
    h.bitCount = U16(info, 14);
    h.compression = U32(info, 16);
    colorsUsed = U32(info, 32);
  }
  h.topDown = height < 0;
  h.height = height < 0 ? -height : height;
  if (h.width <= 0 || h.height <= 0) {
    Fail(reason, QStringLiteral("The bitmap has no pixels (%1 x %2)").arg(h.width).arg(height));
    return false;
  }
  if (h.width > kMaxDimension || h.height > kMaxDimension || h.width * h.height > kMaxPixels) {
    Fail(reason, QStringLiteral("The bitmap is too large (%1 x %2)").arg(h.width).arg(h.height));
    return false;
  }
  return true;
}

// Whether the depth and the compression are ones this decoder reads, and go together.
bool CheckDepthAndCompression(Header& h, QString* reason) {
  switch (h.bitCount) {
    case 1:
    case 2:
    case 4:
    case 8:
    case 16:
    case 24:
    case 32: break;
    default: Fail(reason, QStringLiteral("The bitmap has %1 bits per pixel").arg(h.bitCount)); return false;
  }
  // A 64-byte header is the OS/2 one, whose compression values 3 and 4 mean other things.
  const bool os2 = h.headerSize == 64;
  switch (h.compression) {
    case kRgb: return true;
    case kRle8:
      if (h.bitCount == 8) return true;
      Fail(reason, QStringLiteral("RLE8 compression needs 8 bits per pixel"));
      return false;
    case kRle4:
      if (h.bitCount == 4) return true;
      Fail(reason, QStringLiteral("RLE4 compression needs 4 bits per pixel"));
      return false;
    case kBitFields:
    case kAlphaBitFields:
      if (os2 || (h.bitCount != 16 && h.bitCount != 32)) {
        Fail(reason, QStringLiteral("Bit-field masks need 16 or 32 bits per pixel"));
        return false;
      }
      h.hasMasks = true;
      return true;
    case kJpeg:
    case kPng: Fail(reason, QStringLiteral("The bitmap holds a JPEG or PNG image")); return false;
    default:
      Fail(reason, QStringLiteral("The bitmap has an unknown compression (%1)").arg(h.compression));
      return false;
  }
}

// The colour masks of a bit-field bitmap, inside a V2 or larger header or else right after a 40-byte
// one; `at` moves past those after the header.
bool ReadMasks(QByteArrayView info, Header& h, qsizetype& at, QString* reason) {
  const bool inside = h.headerSize >= 52;
  const int count = h.compression == kAlphaBitFields || h.headerSize >= 56 ? 4 : 3;
  const qsizetype base = inside ? kInfoHeaderSize : h.headerSize;
  const qsizetype after = !inside ? count * 4 : (h.headerSize < 56 && h.compression == kAlphaBitFields ? 4 : 0);
  if (info.size() - at < after) {
    Fail(reason, QStringLiteral("The bitmap's colour masks are missing"));
    return false;
  }
  at += after;
  h.red = U32(info, base);
  h.green = U32(info, base + 4);
  h.blue = U32(info, base + 8);
  if (count == 4) h.alpha = U32(info, base + 12);
  return true;
}

// The colour table from `at`: only indexed pixels use one; for others it is a hint that is skipped.
bool ReadColorTable(QByteArrayView info, Header& h, qsizetype at, std::uint32_t colorsUsed, int entrySize,
                    QString* reason) {
  h.tableAt = at;
  qint64 entries = 0;
  if (h.bitCount <= 8) {
    const qint64 full = qint64{1} << h.bitCount;
    entries = colorsUsed == 0 ? full : std::min<qint64>(colorsUsed, full);
  } else {
    entries = colorsUsed;
  }
  const qint64 room = (info.size() - at) / entrySize;
  if (entries > room) {
    if (h.bitCount > 8) {
      entries = 0;  // a colour table that is not there for direct colours is harmless
    } else if (colorsUsed == 0 && room > 0) {
      entries = room;  // a writer that wrote only the colours it used
    } else {
      Fail(reason, QStringLiteral("The bitmap's colour table runs past the end of the data"));
      return false;
    }
  }
  if (h.bitCount <= 8) {
    h.palette.reserve(static_cast<qsizetype>(entries));
    for (qint64 i = 0; i < entries; ++i) {
      const qsizetype e = at + static_cast<qsizetype>(i) * entrySize;
      h.palette.append(qRgb(static_cast<std::uint8_t>(info[e + 2]), static_cast<std::uint8_t>(info[e + 1]),
                            static_cast<std::uint8_t>(info[e])));
    }
  }
  h.bitsOffset = at + static_cast<qsizetype>(entries) * entrySize;
  return true;
}

std::optional<Header> ParseHeader(QByteArrayView info, QString* reason) {
  Header h;
  std::uint32_t colorsUsed = 0;
  int entrySize = 4;
  if (!ReadHeaderFields(info, h, colorsUsed, entrySize, reason) || !CheckDepthAndCompression(h, reason))
    return std::nullopt;
  qsizetype at = h.headerSize;
  if (h.hasMasks && !ReadMasks(info, h, at, reason)) return std::nullopt;
  if (!ReadColorTable(info, h, at, colorsUsed, entrySize, reason)) return std::nullopt;
  return h;
}

// A row's length in bytes, padded to four; the caller has checked width against kMaxDimension.
qint64 Stride(const Header& h) { return (h.width * h.bitCount + 31) / 32 * 4; }

QRgb* RowOf(QImage& image, const Header& h, qint64 fileRow) {
  const qint64 y = h.topDown ? fileRow : h.height - 1 - fileRow;
  return reinterpret_cast<QRgb*>(image.scanLine(static_cast<int>(y)));
}

QRgb PaletteColor(const Header& h, unsigned index) {
  // An index beyond the table draws black, as the system's own painting does.
  return index < static_cast<unsigned>(h.palette.size()) ? h.palette[index] : qRgb(0, 0, 0);
}

// Whether the bits hold every row. The last row may lack its padding: some writers leave it out.
bool IsRle(const Header& h) { return h.compression == kRle8 || h.compression == kRle4; }

bool HoldsEveryRow(const Header& h, QByteArrayView bits) {
  const qint64 lastRow = (h.width * h.bitCount + 7) / 8;
  return static_cast<qint64>(bits.size()) >= Stride(h) * (h.height - 1) + lastRow;
}

// Where decoded rows go, in the file's order: straight into an image of the bitmap's own size,
// or averaged into a smaller one as they come.
class RowSink {
 public:
  RowSink() = default;
  RowSink(const RowSink&) = delete;
  RowSink& operator=(const RowSink&) = delete;
  virtual ~RowSink() = default;
  // The line to decode file row `fileRow` into, as wide as the bitmap.
  virtual QRgb* Line(qint64 fileRow) = 0;
  // File row `fileRow` is decoded into its line.
  virtual void Done(qint64 fileRow) = 0;
  // `count` file rows from `fileRow` all of one colour.
  virtual void Fill(qint64 fileRow, qint64 count, QRgb color) = 0;
};

// Rows written into the image itself.
class WholeSink final : public RowSink {
 public:
  WholeSink(const Header& h, QImage& image) : h_(h), image_(image) {}
  QRgb* Line(qint64 fileRow) override { return RowOf(image_, h_, fileRow); }
  void Done(qint64 /*fileRow*/) override {}
  void Fill(qint64 fileRow, qint64 count, QRgb color) override {
    for (qint64 i = 0; i < count; ++i) std::fill_n(RowOf(image_, h_, fileRow + i), h_.width, color);
  }

 private:
  const Header& h_;
  QImage& image_;
};

// Rows averaged into a smaller image: each pixel of it is the mean of the box of bitmap pixels it
// stands for (column x goes to x * width / bitmap width, rows alike). One bitmap row and one row
// of sums are held, never the bitmap.
class BoxSink final : public RowSink {
 public:
  BoxSink(const Header& h, QImage& out) : h_(h), out_(out), line_(static_cast<std::size_t>(h.width)) {
    const qint64 tw = out.width();
    starts_.resize(static_cast<std::size_t>(tw + 1));
    // Box `ox` holds the columns x with x * tw / width == ox: from ceil(ox * width / tw).
    for (qint64 ox = 0; ox <= tw; ++ox) starts_[static_cast<std::size_t>(ox)] = (ox * h.width + tw - 1) / tw;
    sums_.assign(static_cast<std::size_t>(3 * tw), 0);
  }
  ~BoxSink() override { Emit(); }
  BoxSink(const BoxSink&) = delete;
  BoxSink& operator=(const BoxSink&) = delete;

  QRgb* Line(qint64 /*fileRow*/) override { return line_.data(); }

  void Done(qint64 fileRow) override {
    Begin(OutRow(fileRow));
    const std::size_t boxes = starts_.size() - 1;
    for (std::size_t ox = 0; ox < boxes; ++ox) {
      std::uint64_t r = 0, g = 0, b = 0;
      for (qint64 x = starts_[ox]; x < starts_[ox + 1]; ++x) {
        const QRgb c = line_[static_cast<std::size_t>(x)];
        r += static_cast<std::uint64_t>(qRed(c));
        g += static_cast<std::uint64_t>(qGreen(c));
        b += static_cast<std::uint64_t>(qBlue(c));
      }
      sums_[3 * ox] += r;
      sums_[3 * ox + 1] += g;
      sums_[3 * ox + 2] += b;
    }
    ++rows_;
  }

  void Fill(qint64 fileRow, qint64 count, QRgb color) override {
    const qint64 th = out_.height();
    while (count > 0) {
      const qint64 oy = OutRow(fileRow);
      // The rows from this one on that fall in the same output row, in the file's order.
      const qint64 y = ImageRow(fileRow);
      const qint64 run = h_.topDown ? ((oy + 1) * h_.height + th - 1) / th - y : y - (oy * h_.height + th - 1) / th + 1;
      const qint64 n = std::min(count, std::max<qint64>(run, 1));
      Begin(oy);
      const std::size_t boxes = starts_.size() - 1;
      for (std::size_t ox = 0; ox < boxes; ++ox) {
        const auto k = static_cast<std::uint64_t>((starts_[ox + 1] - starts_[ox]) * n);
        sums_[3 * ox] += k * static_cast<std::uint64_t>(qRed(color));
        sums_[3 * ox + 1] += k * static_cast<std::uint64_t>(qGreen(color));
        sums_[3 * ox + 2] += k * static_cast<std::uint64_t>(qBlue(color));
      }
      rows_ += n;
      fileRow += n;
      count -= n;
    }
  }

 private:
  qint64 ImageRow(qint64 fileRow) const { return h_.topDown ? fileRow : h_.height - 1 - fileRow; }
  qint64 OutRow(qint64 fileRow) const { return ImageRow(fileRow) * out_.height() / h_.height; }

  // Rows of another output row: the sums so far are that row's.
  void Begin(qint64 oy) {
    if (oy == row_) return;
    Emit();
    row_ = oy;
  }

  void Emit() {
    if (row_ < 0 || rows_ == 0) return;
    auto* dst = reinterpret_cast<QRgb*>(out_.scanLine(static_cast<int>(row_)));
    const std::size_t boxes = starts_.size() - 1;
    for (std::size_t ox = 0; ox < boxes; ++ox) {
      const auto n = static_cast<std::uint64_t>((starts_[ox + 1] - starts_[ox]) * rows_);
      const auto mean = [&](std::uint64_t sum) { return static_cast<int>((sum + n / 2) / n); };
      dst[ox] = qRgb(mean(sums_[3 * ox]), mean(sums_[3 * ox + 1]), mean(sums_[3 * ox + 2]));
    }
    std::fill(sums_.begin(), sums_.end(), 0);
    rows_ = 0;
  }

  const Header& h_;
  QImage& out_;
  std::vector<QRgb> line_;
  std::vector<qint64> starts_;
  std::vector<std::uint64_t> sums_;
  qint64 row_ = -1;
  qint64 rows_ = 0;
};

// The masks a direct-colour bitmap's pixels are read with: its own, or the fixed ones of its depth.
struct Channels {
  Channel red, green, blue, alpha;
  explicit Channels(const Header& h)
      : red(h.hasMasks ? h.red : (h.bitCount == 16 ? 0x7C00u : 0xFF0000u)),
        green(h.hasMasks ? h.green : (h.bitCount == 16 ? 0x03E0u : 0x00FF00u)),
        blue(h.hasMasks ? h.blue : (h.bitCount == 16 ? 0x001Fu : 0x0000FFu)),
        alpha(h.hasMasks ? h.alpha : 0u) {}
};

// One uncompressed row into `dst`; true when it holds a pixel with alpha.
bool DecodeRow(const Header& h, const Channels& ch, const std::uint8_t* src, QRgb* dst) {
  const bool withAlpha = ch.alpha.max != 0;
  bool anyAlpha = false;
  const int w = static_cast<int>(h.width);
  switch (h.bitCount) {
    case 1:
    case 2:
    case 4:
    case 8: {
      const int perByte = 8 / h.bitCount;
      const unsigned mask = (1u << h.bitCount) - 1;
      for (int x = 0; x < w; ++x) {
        const int shift = 8 - h.bitCount * (x % perByte + 1);
        dst[x] = PaletteColor(h, (src[x / perByte] >> shift) & mask);
      }
      break;
    }
    case 16:
      for (int x = 0; x < w; ++x) {
        const std::uint32_t p = src[2 * x] | (src[2 * x + 1] << 8);
        dst[x] = qRgba(ch.red.Value(p), ch.green.Value(p), ch.blue.Value(p), withAlpha ? ch.alpha.Value(p) : 255);
        anyAlpha = anyAlpha || (withAlpha && (p & ch.alpha.mask) != 0);
      }
      break;
    case 24:
      for (int x = 0; x < w; ++x) dst[x] = qRgb(src[3 * x + 2], src[3 * x + 1], src[3 * x]);
      break;
    case 32:
      for (int x = 0; x < w; ++x) {
        const std::uint32_t p =
            static_cast<std::uint32_t>(src[4 * x]) | (static_cast<std::uint32_t>(src[4 * x + 1]) << 8) |
            (static_cast<std::uint32_t>(src[4 * x + 2]) << 16) | (static_cast<std::uint32_t>(src[4 * x + 3]) << 24);
        dst[x] = qRgba(ch.red.Value(p), ch.green.Value(p), ch.blue.Value(p), withAlpha ? ch.alpha.Value(p) : 255);
        anyAlpha = anyAlpha || (withAlpha && (p & ch.alpha.mask) != 0);
      }
      break;
    default: break;
  }
  return anyAlpha;
}

// Every row of an uncompressed bitmap; true when a pixel has alpha.
bool DecodeUncompressed(const Header& h, QByteArrayView bits, RowSink& sink) {
  const qint64 stride = Stride(h);
  const Channels ch(h);
  bool anyAlpha = false;
  const auto* data = reinterpret_cast<const std::uint8_t*>(bits.data());
  for (qint64 row = 0; row < h.height; ++row) {
    anyAlpha = DecodeRow(h, ch, data + row * stride, sink.Line(row)) || anyAlpha;
    sink.Done(row);
  }
  return anyAlpha;
}

// RLE8 and RLE4: runs and escapes, rows from the first in the file. Pixels a
// run puts past the end of its row are dropped, a delta past the image ends
// the decoding; what the stream never reaches keeps palette entry 0.
void DecodeRle(const Header& h, QByteArrayView bits, RowSink& sink) {
  const QRgb blank = PaletteColor(h, 0);
  const bool four = h.compression == kRle4;
  const auto* data = reinterpret_cast<const std::uint8_t*>(bits.data());
  const qsizetype n = bits.size();
  qsizetype pos = 0;
  qint64 x = 0, y = 0;
  QRgb* line = sink.Line(0);
  std::fill_n(line, h.width, blank);
  // Done with row y; on to row `to`, the rows between never reached.
  auto moveTo = [&](qint64 to) {
    sink.Done(y);
    const qint64 last = std::min(to, h.height);
    if (last > y + 1) sink.Fill(y + 1, last - y - 1, blank);
    y = to;
    if (y < h.height) {
      line = sink.Line(y);
      std::fill_n(line, h.width, blank);
    }
  };
  auto put = [&](unsigned index) {
    if (x < h.width) line[x] = PaletteColor(h, index);
    ++x;
  };
  while (pos + 1 < n && y < h.height) {
    const unsigned count = data[pos];
    const unsigned value = data[pos + 1];
    pos += 2;
    if (count > 0) {
      const unsigned todo = static_cast<unsigned>(std::min<qint64>(count, std::max<qint64>(h.width - x, 0)));
      for (unsigned i = 0; i < todo; ++i) put(four ? (i % 2 == 0 ? value >> 4 : value & 0x0F) : value);
      x += count - todo;
      continue;
    }
    if (value == 0) {  // end of line
      x = 0;
      moveTo(y + 1);
    } else if (value == 1) {  // end of bitmap
      break;
    } else if (value == 2) {  // delta
      if (pos + 1 >= n) break;
      x += data[pos];
      if (data[pos + 1] > 0) moveTo(y + data[pos + 1]);
      pos += 2;
    } else {  // absolute run of `value` pixels, padded to a whole word
      const qsizetype bytes = four ? (value + 1) / 2 : value;
      const qsizetype padded = (bytes + 1) / 2 * 2;
      const qsizetype available = std::min<qsizetype>(bytes, n - pos);
      for (unsigned i = 0; i < value; ++i) {
        const qsizetype b = four ? i / 2 : i;
        if (b >= available) break;
        put(four ? (i % 2 == 0 ? data[pos + b] >> 4 : data[pos + b] & 0x0F) : data[pos + b]);
      }
      pos += std::min<qsizetype>(padded, n - pos);
    }
  }
  if (y < h.height) moveTo(h.height);
}

// The header, with the pixel bits checked against it before anything is allocated: a large
// header over a few bytes allocates nothing.
std::optional<Header> CheckedHeader(QByteArrayView info, QByteArrayView bits, QString* reason) {
  auto header = ParseHeader(info, reason);
  if (!header) return std::nullopt;
  const qint64 pixels = header->width * header->height;
  if (IsRle(*header) && pixels > kRleFreePixels && pixels / kRlePixelsPerByte > bits.size()) {
    Fail(reason, QStringLiteral("The bitmap's compressed data is too short for its size"));
    return std::nullopt;
  }
  if (!IsRle(*header) && !HoldsEveryRow(*header, bits)) {
    Fail(reason, QStringLiteral("The bitmap's pixel data is truncated"));
    return std::nullopt;
  }
  return header;
}

}  // namespace

QImage DecodeDib(QByteArrayView info, QByteArrayView bits, QString* reason) {
  const auto header = CheckedHeader(info, bits, reason);
  if (!header) return {};
  const bool withAlpha = header->hasMasks && header->alpha != 0;
  QImage image(static_cast<int>(header->width), static_cast<int>(header->height),
               withAlpha ? QImage::Format_ARGB32 : QImage::Format_RGB32);
  if (image.isNull()) {
    Fail(reason, QStringLiteral("Not enough memory for the bitmap"));
    return {};
  }
  WholeSink sink(*header, image);
  if (IsRle(*header)) {
    DecodeRle(*header, bits, sink);
  } else if (!DecodeUncompressed(*header, bits, sink) && withAlpha) {
    // A mask over an alpha channel that is zero everywhere: the writer did not
    // mean an invisible picture, so it is drawn opaque.
    for (int y = 0; y < image.height(); ++y) {
      auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
      for (int x = 0; x < image.width(); ++x) line[x] |= 0xFF000000u;
    }
    image.reinterpretAsFormat(QImage::Format_RGB32);
  }
  return image;
}

QImage DecodeDibReduced(QByteArrayView info, QByteArrayView bits, QSize size, QString* reason) {
  const auto header = CheckedHeader(info, bits, reason);
  if (!header) return {};
  const int w = static_cast<int>(std::clamp<qint64>(size.width(), 1, header->width));
  const int h = static_cast<int>(std::clamp<qint64>(size.height(), 1, header->height));
  if (w == header->width && h == header->height) return DecodeDib(info, bits, reason);
  if (header->hasMasks && header->alpha != 0) {
    // Alpha is averaged over its colours only once the whole bitmap says whether it has any.
    const QImage whole = DecodeDib(info, bits, reason);
    return whole.isNull() ? whole : whole.scaled(w, h, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
  }
  QImage image(w, h, QImage::Format_RGB32);
  if (image.isNull()) {
    Fail(reason, QStringLiteral("Not enough memory for the bitmap"));
    return {};
  }
  {
    BoxSink sink(*header, image);
    if (IsRle(*header))
      DecodeRle(*header, bits, sink);
    else
      DecodeUncompressed(*header, bits, sink);
  }
  return image;
}

qsizetype PackedDibBitsOffset(QByteArrayView dib) {
  const auto header = ParseHeader(dib, nullptr);
  return header ? header->bitsOffset : -1;
}

QImage DecodeFile(QByteArrayView file, QString* reason) {
  if (file.size() < kFileHeaderSize + kCoreHeaderSize || file[0] != 'B' || file[1] != 'M') {
    Fail(reason, QStringLiteral("This is not a BMP file"));
    return {};
  }
  QByteArrayView dib = file.sliced(kFileHeaderSize);
  auto header = ParseHeader(dib, reason);
  if (!header) return {};
  // The offset of the pixels as the file header gives it. Writers that leave
  // it zero or point into the header mean the bits right after the colour
  // table; one that points into the table that the bit depth implies wrote a
  // shorter table, and the table ends where the pixels start.
  const std::uint32_t offset = U32(file, 10);
  qsizetype bitsAt = kFileHeaderSize + header->bitsOffset;
  if (offset > static_cast<std::uint64_t>(file.size())) {
    Fail(reason, QStringLiteral("The bitmap's pixel data starts past the end of the file"));
    return {};
  }
  if (offset >= static_cast<std::uint32_t>(bitsAt)) {
    bitsAt = static_cast<qsizetype>(offset);
  } else if (offset > static_cast<std::uint32_t>(kFileHeaderSize + header->tableAt)) {
    bitsAt = static_cast<qsizetype>(offset);
    dib = dib.first(bitsAt - kFileHeaderSize);
    header = ParseHeader(dib, reason);
    if (!header) return {};
  }
  return DecodeDib(dib, file.sliced(bitsAt), reason);
}

}  // namespace bmp
