// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Small Windows and enhanced metafiles put together record by record, for
// tests that need one exact drawing state.

#include <QByteArray>
#include <QColor>
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <utility>
#include <vector>

namespace metafile_test {

inline void Put16(QByteArray& b, int v) {
  b.append(static_cast<char>(v & 0xFF));
  b.append(static_cast<char>((v >> 8) & 0xFF));
}

inline void Put32(QByteArray& b, std::int64_t v) {
  for (int i = 0; i < 4; ++i) b.append(static_cast<char>((v >> (8 * i)) & 0xFF));
}

inline void PutFloat(QByteArray& b, float f) {
  std::uint32_t bits;
  static_assert(sizeof bits == sizeof f);
  std::memcpy(&bits, &f, sizeof f);
  Put32(b, bits);
}

inline std::uint32_t Rgb(int r, int g, int b) {
  return static_cast<std::uint32_t>(r) | static_cast<std::uint32_t>(g) << 8 | static_cast<std::uint32_t>(b) << 16;
}

// A bottom-up 24-bit DIB (info header and bits) of w x h pixels, rows given from the top.
inline QByteArray Dib24(int w, int h, const std::vector<QColor>& topDownPixels) {
  QByteArray b;
  const int stride = (w * 3 + 3) & ~3;
  Put32(b, 40);
  Put32(b, w);
  Put32(b, h);
  Put16(b, 1);
  Put16(b, 24);
  Put32(b, 0);
  Put32(b, stride * h);
  Put32(b, 0);
  Put32(b, 0);
  Put32(b, 0);
  Put32(b, 0);
  for (int y = h - 1; y >= 0; --y) {
    QByteArray row;
    for (int x = 0; x < w; ++x) {
      const QColor& c = topDownPixels[static_cast<std::size_t>(y * w + x)];
      row.append(static_cast<char>(c.blue()));
      row.append(static_cast<char>(c.green()));
      row.append(static_cast<char>(c.red()));
    }
    while (row.size() < stride) row.append('\0');
    b += row;
  }
  return b;
}

class WmfBuilder {
 public:
  // A record: function, then 16-bit parameters.
  WmfBuilder& Rec(int function, std::initializer_list<int> params) {
    QByteArray p;
    for (int v : params) Put16(p, v);
    return Raw(function, p);
  }
  WmfBuilder& Raw(int function, QByteArray params) {
    if (params.size() % 2) params.append('\0');
    const std::int64_t words = 3 + params.size() / 2;
    maxRecord_ = std::max(maxRecord_, words);
    Put32(records_, words);
    Put16(records_, function);
    records_ += params;
    return *this;
  }
  // Common records.
  WmfBuilder& SolidBrush(std::uint32_t rgb) {
    QByteArray p;
    Put16(p, 0);
    Put32(p, rgb);
    Put16(p, 0);
    return Raw(0x02FC, p);
  }
  WmfBuilder& NullPen() {
    QByteArray p;
    Put16(p, 5);
    Put16(p, 0);
    Put16(p, 0);
    Put32(p, 0);
    return Raw(0x02FA, p);
  }
  WmfBuilder& Select(int index) { return Rec(0x012D, {index}); }
  WmfBuilder& Delete(int index) { return Rec(0x01F0, {index}); }
  WmfBuilder& Rectangle(int left, int top, int right, int bottom) { return Rec(0x041B, {bottom, right, top, left}); }
  WmfBuilder& WindowOrg(int x, int y) { return Rec(0x020B, {y, x}); }
  WmfBuilder& WindowExt(int x, int y) { return Rec(0x020C, {y, x}); }
  // CreateRegion of one scan from `top` to `bottom` holding the given (left, right) pairs; the
  // region header's ScanCount is 1 and its MaxScan is `maxScan`.
  WmfBuilder& Region(int top, int bottom, const std::vector<std::pair<int, int>>& spans, int maxScan = 1) {
    QByteArray p;
    Put16(p, 0);  // nextInChain
    Put16(p, 6);  // ObjectType
    Put32(p, 0);  // ObjectCount
    const int scanBytes = 8 + 4 * static_cast<int>(spans.size());
    Put16(p, 22 + scanBytes);  // RegionSize
    Put16(p, 1);               // ScanCount
    Put16(p, maxScan);         // MaxScan
    int left = 0x7FFF, right = -0x8000;
    for (const auto& [l, r] : spans) {
      left = std::min(left, l);
      right = std::max(right, r);
    }
    for (int v : {left, top, right, bottom}) Put16(p, v);
    Put16(p, 2 * static_cast<int>(spans.size()));
    Put16(p, top);
    Put16(p, bottom);
    for (const auto& [l, r] : spans) {
      Put16(p, l);
      Put16(p, r);
    }
    Put16(p, 2 * static_cast<int>(spans.size()));
    return Raw(0x06FF, p);
  }

  // The metafile with a placeable header for the box (left, top, right, bottom) at `inch` units per inch.
  QByteArray Placeable(int left, int top, int right, int bottom, int inch, int objects = 16) const {
    QByteArray b;
    Put32(b, 0x9AC6CDD7);
    Put16(b, 0);
    Put16(b, left);
    Put16(b, top);
    Put16(b, right);
    Put16(b, bottom);
    Put16(b, inch);
    Put32(b, 0);
    int sum = 0;
    for (int i = 0; i < 20; i += 2) sum ^= static_cast<std::uint8_t>(b[i]) | (static_cast<std::uint8_t>(b[i + 1]) << 8);
    Put16(b, sum);
    return b + Plain(objects);
  }
  // The header counts the file's words, the objects and, as MaxRecord, the largest record's words.
  QByteArray Plain(int objects = 16) const {
    QByteArray b;
    Put16(b, 1);
    Put16(b, 9);
    Put16(b, 0x0300);
    Put32(b, 9 + records_.size() / 2 + 3);
    Put16(b, objects);
    Put32(b, maxRecord_);
    Put16(b, 0);
    QByteArray eof;
    Put32(eof, 3);
    Put16(eof, 0);
    return b + records_ + eof;
  }

 private:
  QByteArray records_;
  std::int64_t maxRecord_ = 3;
};

// An enhanced metafile of a 100 x 100 device-pixel frame, one device pixel a millimetre.
class EmfBuilder {
 public:
  EmfBuilder& Rec(std::uint32_t type, std::initializer_list<std::int64_t> params) {
    QByteArray p;
    for (std::int64_t v : params) Put32(p, v);
    return Raw(type, p);
  }
  EmfBuilder& Raw(std::uint32_t type, QByteArray params) {
    while (params.size() % 4) params.append('\0');
    Put32(records_, type);
    Put32(records_, 8 + params.size());
    records_ += params;
    ++count_;
    return *this;
  }
  EmfBuilder& SolidBrush(int index, std::uint32_t rgb) { return Rec(39, {index, 0, rgb, 0}); }
  EmfBuilder& NullPen() { return Rec(37, {0x80000008}); }
  EmfBuilder& Select(std::uint32_t index) { return Rec(37, {index}); }
  EmfBuilder& Rectangle(int left, int top, int right, int bottom) { return Rec(43, {left, top, right, bottom}); }

  QByteArray Bytes() const {
    QByteArray h;
    Put32(h, 1);
    Put32(h, 88);
    for (int v : {0, 0, 100, 100}) Put32(h, v);      // bounds, device pixels
    for (int v : {0, 0, 10000, 10000}) Put32(h, v);  // frame, hundredths of a millimetre
    Put32(h, 0x464D4520);
    Put32(h, 0x10000);
    QByteArray eof;
    Put32(eof, 14);
    Put32(eof, 20);
    Put32(eof, 0);
    Put32(eof, 0);
    Put32(eof, 20);
    Put32(h, 88 + records_.size() + eof.size());
    Put32(h, count_ + 2);
    Put16(h, 16);
    Put16(h, 0);
    Put32(h, 0);
    Put32(h, 0);
    Put32(h, 0);
    Put32(h, 1000);  // device, pixels
    Put32(h, 1000);
    Put32(h, 1000);  // device, millimetres
    Put32(h, 1000);
    return h + records_ + eof;
  }

 private:
  QByteArray records_;
  int count_ = 0;
};

// StretchDIBits of the whole DIB into the logical rectangle (0, 0, size, size).
inline void StretchDiBits(EmfBuilder& e, const QByteArray& dib, int w, int h, int size, std::uint32_t rop) {
  QByteArray p;
  for (int v : {0, 0, size, size}) Put32(p, v);  // bounds
  for (int v : {0, 0, 0, 0, w, h}) Put32(p, v);  // dest x, y; source x, y, w, h
  Put32(p, 80);                                  // bitmap info at
  Put32(p, 40);
  Put32(p, 120);  // bits at
  Put32(p, dib.size() - 40);
  Put32(p, 0);
  Put32(p, rop);
  Put32(p, size);
  Put32(p, size);
  p += dib;
  e.Raw(81, p);
}

}  // namespace metafile_test
