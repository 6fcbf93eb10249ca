// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Windows-1252, the code page of card files and of the symbol fonts' character
// codes. The five bytes the code page leaves undefined map to the C1 controls
// of the same value, so every byte string survives a round trip.

#include <QByteArray>
#include <QString>
#include <optional>

namespace Cp1252 {
QString Decode(const QByteArray& bytes);
// The encoded bytes, or nothing when a character has no Windows-1252 byte.
std::optional<QByteArray> Encode(const QString& text);
// One character's byte, or nothing.
std::optional<unsigned char> EncodeChar(char16_t c);
// The character of one byte.
QChar DecodeByte(unsigned char b);
}  // namespace Cp1252
