// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/graphics/CodePage.h"

#include <array>

namespace {

// Characters of the bytes 0x80..0x9F; the undefined ones keep their C1 value.
constexpr std::array<char16_t, 32> kHigh = {0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                            0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
                                            0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                            0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

}  // namespace

std::optional<unsigned char> Cp1252::EncodeChar(char16_t c) {
  if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) return static_cast<unsigned char>(c);
  for (std::size_t i = 0; i < kHigh.size(); ++i)
    if (kHigh[i] == c) return static_cast<unsigned char>(0x80 + i);
  return std::nullopt;
}

QChar Cp1252::DecodeByte(unsigned char b) { return QChar(b >= 0x80 && b < 0xA0 ? kHigh[b - 0x80] : char16_t{b}); }

QString Cp1252::Decode(const QByteArray& bytes) {
  QString out;
  out.reserve(bytes.size());
  for (const char ch : bytes) out.append(DecodeByte(static_cast<unsigned char>(ch)));
  return out;
}

std::optional<QByteArray> Cp1252::Encode(const QString& text) {
  QByteArray out;
  out.reserve(text.size());
  for (const QChar c : text) {
    const auto b = EncodeChar(c.unicode());
    if (!b) return std::nullopt;
    out.append(static_cast<char>(*b));
  }
  return out;
}
