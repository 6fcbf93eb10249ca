// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Little-endian reads from a metafile record. Every read is checked against
// the record's own bytes: a read past the end yields zero and marks the reader
// failed, so a player can read a record's fields first and test once.

#include <QByteArrayView>
#include <QString>
#include <cstdint>
#include <cstring>

namespace metafile {

class Reader {
 public:
  Reader() = default;
  explicit Reader(QByteArrayView bytes) : data_(bytes.data()), size_(bytes.size()) {}

  qsizetype Size() const { return size_; }
  bool Ok() const { return ok_; }
  void Fail() { ok_ = false; }
  // True when n bytes lie at offset (overflow-safe).
  bool Has(qsizetype offset, qsizetype n) const {
    return offset >= 0 && n >= 0 && offset <= size_ && n <= size_ - offset;
  }

  std::uint8_t U8(qsizetype offset) {
    if (!Has(offset, 1)) return Miss<std::uint8_t>();
    return static_cast<std::uint8_t>(data_[offset]);
  }
  std::uint16_t U16(qsizetype offset) {
    if (!Has(offset, 2)) return Miss<std::uint16_t>();
    return static_cast<std::uint16_t>(Byte(offset) | (Byte(offset + 1) << 8));
  }
  std::int16_t I16(qsizetype offset) { return static_cast<std::int16_t>(U16(offset)); }
  std::uint32_t U32(qsizetype offset) {
    if (!Has(offset, 4)) return Miss<std::uint32_t>();
    return Byte(offset) | (Byte(offset + 1) << 8) | (Byte(offset + 2) << 16) | (Byte(offset + 3) << 24);
  }
  std::int32_t I32(qsizetype offset) { return static_cast<std::int32_t>(U32(offset)); }
  float F32(qsizetype offset) {
    const std::uint32_t bits = U32(offset);
    float f;
    std::memcpy(&f, &bits, sizeof f);
    return f;
  }
  // n bytes from offset, or an empty view (and a failed reader) when they are not there.
  QByteArrayView Bytes(qsizetype offset, qsizetype n) {
    if (!Has(offset, n)) return Miss<QByteArrayView>();
    return QByteArrayView(data_ + offset, n);
  }
  // What is left from offset on, possibly nothing.
  QByteArrayView Rest(qsizetype offset) const {
    if (offset < 0 || offset >= size_) return {};
    return QByteArrayView(data_ + offset, size_ - offset);
  }

 private:
  std::uint32_t Byte(qsizetype offset) const { return static_cast<std::uint8_t>(data_[offset]); }
  template <typename T>
  T Miss() {
    ok_ = false;
    return T{};
  }

  const char* data_ = nullptr;
  qsizetype size_ = 0;
  bool ok_ = true;
};

}  // namespace metafile
