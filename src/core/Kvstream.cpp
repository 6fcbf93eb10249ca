// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/Kvstream.h"

#include "platform/base/SharedBytes.h"

#include <utility>

// ---------------------------------------------------------------- writer

QByteArray TStreamWriter::Bytes() const {
  if (pieces_.empty()) return bytes_;
  QByteArray joined;
  qsizetype size = bytes_.size();
  for (const QByteArray& piece : pieces_) size += piece.size();
  joined.reserve(size);
  for (const QByteArray& piece : pieces_) joined.append(piece);
  joined.append(bytes_);
  return joined;
}

std::vector<QByteArray> TStreamWriter::Pieces() const {
  std::vector<QByteArray> pieces = pieces_;
  if (!bytes_.isEmpty()) pieces.push_back(bytes_);
  return pieces;
}

void TStreamWriter::WriteInt32(std::int32_t v) {
  // Shifting the unsigned value gives plain bytes for negative numbers too; 258 is written as 02
  // 01 00 00.
  const auto u = static_cast<std::uint32_t>(v);
  for (int shift = 0; shift < 32; shift += 8) WriteByte(static_cast<std::uint8_t>(u >> shift));
}

void TStreamWriter::WriteSignature() { bytes_.append("TPF0", 4); }

void TStreamWriter::WriteShortString(const QString& text) {
  // Names and identifiers are plain ASCII; anything else is written as near as the code page allows.
  QByteArray bytes = Cp1252::Encode(text).value_or(text.toLatin1());
  // The length field is a single byte, so longer text is cut to 255 bytes without an error.
  if (bytes.size() > 255) bytes.truncate(255);
  WriteByte(static_cast<std::uint8_t>(bytes.size()));
  bytes_.append(bytes);
}

void TStreamWriter::WriteInteger(std::int64_t v) {
  // The signed range decides the form: 200 exceeds 127 and is written as vaInt16 with C8 00. The
  // caller must keep v within 32 bits, since no wider form is written.
  if (v >= -128 && v <= 127) {
    WriteByte(vaInt8);
    WriteByte(static_cast<std::uint8_t>(static_cast<std::int8_t>(v)));
  } else if (v >= -32768 && v <= 32767) {
    WriteByte(vaInt16);
    const auto u = static_cast<std::uint16_t>(static_cast<std::int16_t>(v));
    WriteByte(static_cast<std::uint8_t>(u));
    WriteByte(static_cast<std::uint8_t>(u >> 8));
  } else {
    WriteByte(vaInt32);
    WriteInt32(static_cast<std::int32_t>(v));
  }
}

void TStreamWriter::WriteIdent(const QString& ident) {
  // These two exact spellings become boolean values instead of identifiers; the comparison is
  // case-sensitive.
  if (ident == QLatin1String("False")) return WriteBoolean(false);
  if (ident == QLatin1String("True")) return WriteBoolean(true);
  WriteByte(vaIdent);
  WriteShortString(ident);
}

void TStreamWriter::WriteString(const QString& text) {
  // 255 encoded bytes still fit the one-byte length of vaString, and 256 need vaLString. Text the
  // code page cannot hold is written as UTF-8, with its length counted in bytes, not characters.
  if (const auto bytes = Cp1252::Encode(text)) {
    if (bytes->size() < 256) {
      WriteByte(vaString);
      WriteByte(static_cast<std::uint8_t>(bytes->size()));
    } else {
      WriteByte(vaLString);
      WriteInt32(static_cast<std::int32_t>(bytes->size()));
    }
    bytes_.append(*bytes);
    return;
  }
  const QByteArray utf8 = text.toUtf8();
  WriteByte(vaUTF8String);
  WriteInt32(static_cast<std::int32_t>(utf8.size()));
  bytes_.append(utf8);
}

void TStreamWriter::WriteSet(const QStringList& members) {
  WriteByte(vaSet);
  for (const QString& m : members) WriteShortString(m);
  // A zero length byte, read back as an empty name, ends the set. A member name must therefore not
  // be empty.
  WriteByte(0);
}

void TStreamWriter::WriteBinary(const QByteArray& data) {
  WriteByte(vaBinary);
  WriteInt32(static_cast<std::int32_t>(data.size()));
  if (data.size() < kSharedBytesSize) {
    bytes_.append(data);
    return;
  }
  pieces_.push_back(std::exchange(bytes_, QByteArray()));
  pieces_.push_back(data);
}

void TStreamWriter::WriteStringList(const QStringList& lines) {
  WriteByte(vaList);
  for (const QString& line : lines) WriteString(line);
  // Lines carry their own tags, so an empty line does not look like this end mark.
  WriteByte(vaNull);
}

// ---------------------------------------------------------------- reader

void TStreamReader::Fail(const QString& message, const QString& reason) const { throw EStreamError{message, reason}; }

void TStreamReader::Need(qsizetype count) const {
  // Lengths come from signed fields, so negative counts are refused as well. The check comes
  // before pos_ moves.
  if (count < 0 || count > Remaining()) Fail(QStringLiteral("Stream read error"));
}

std::uint8_t TStreamReader::PeekByte() const {
  Need(1);
  return static_cast<std::uint8_t>(bytes_.at(pos_));
}

std::uint8_t TStreamReader::ReadByte() {
  const std::uint8_t b = PeekByte();
  ++pos_;
  return b;
}

std::int32_t TStreamReader::ReadInt32() {
  Need(4);
  // Read through the constant data: the array's own operator[] would copy a shared buffer first.
  const char* p = bytes_.constData() + pos_;
  std::uint32_t u = 0;
  for (int i = 0; i < 4; ++i) u |= static_cast<std::uint32_t>(static_cast<std::uint8_t>(p[i])) << (8 * i);
  pos_ += 4;
  return static_cast<std::int32_t>(u);
}

void TStreamReader::ExpectByte(std::uint8_t expected, const char* what) {
  if (ReadByte() != expected) Fail(QStringLiteral("Invalid stream format: %1 expected").arg(QLatin1String(what)));
}

void TStreamReader::ReadSignature() {
  // The length is tested here and not through Need, so input that is too short gives the same
  // message as a wrong signature.
  if (Remaining() < 4 || bytes_.mid(pos_, 4) != QByteArrayLiteral("TPF0"))
    Fail(QStringLiteral("Invalid stream format"));
  pos_ += 4;
}

QByteArray TStreamReader::ReadBytes(qsizetype count) {
  Need(count);
  QByteArray out = count >= kSharedBytesSize ? SharedSlice(bytes_, pos_, count) : bytes_.mid(pos_, count);
  pos_ += count;
  return out;
}

QString TStreamReader::ReadShortString() {
  const qsizetype n = ReadByte();
  return Cp1252::Decode(ReadBytes(n));
}

std::int64_t TStreamReader::ReadIntegerPayload(std::uint8_t tag) {
  switch (tag) {
    // The signed cast restores negative values: the byte 0xFF is read as -1.
    case vaInt8: return static_cast<std::int8_t>(ReadByte());
    case vaInt16: {
      const std::uint16_t lo = ReadByte();
      const std::uint16_t hi = ReadByte();
      return static_cast<std::int16_t>(static_cast<std::uint16_t>(lo | (hi << 8)));
    }
    case vaInt32: return ReadInt32();
    default: Fail(QStringLiteral("Invalid property value: integer expected"));
  }
}

namespace {

// Refuses a text longer than a card may hold before any of it is decoded
// (a length beyond the end of the stream is plain damage, reported as such).
void CheckTextLength(const TStreamReader& r, qsizetype n, qsizetype unitSize) {
  if (n > kMaxStreamTextLength && n <= r.Remaining() / unitSize)
    r.Fail(QStringLiteral("Invalid property value: text too long"),
           QStringLiteral("The card holds a text longer than %1 characters.").arg(kMaxStreamTextLength));
}

}  // namespace

QString TStreamReader::ReadStringPayload(std::uint8_t tag) {
  switch (tag) {
    case vaString: return ReadShortString();
    case vaLString: {
      const qsizetype n = ReadInt32();
      CheckTextLength(*this, n, 1);
      return Cp1252::Decode(ReadBytes(n));
    }
    case vaUTF8String: {
      const qsizetype n = ReadInt32();
      CheckTextLength(*this, n, 1);
      return QString::fromUtf8(ReadBytes(n));
    }
    case vaWString: {
      const qsizetype n = ReadInt32();
      CheckTextLength(*this, n, 2);
      if (n < 0 || n > Remaining() / 2) Fail(QStringLiteral("Stream read error"));
      const QByteArray raw = ReadBytes(n * 2);
      QString out(n, Qt::Uninitialized);
      for (qsizetype i = 0; i < n; ++i)
        out[i] = QChar(static_cast<char16_t>(static_cast<std::uint8_t>(raw[2 * i]) |
                                             (static_cast<std::uint8_t>(raw[2 * i + 1]) << 8)));
      return out;
    }
    default: Fail(QStringLiteral("Invalid property value: string expected"));
  }
}

std::int64_t TStreamReader::ReadInteger() { return ReadIntegerPayload(ReadTag()); }

QString TStreamReader::ReadString() { return ReadStringPayload(ReadTag()); }

QStringList TStreamReader::ReadSetPayload() {
  QStringList members;
  for (;;) {
    const QString name = ReadShortString();
    if (name.isEmpty()) return members;
    // A set has at most 256 members; more names than that is not a set.
    if (members.size() >= 256) Fail(QStringLiteral("Invalid property value: set too large"));
    members << name;
  }
}

QStringList TStreamReader::ReadStringListPayload(qsizetype maxLines) {
  QStringList lines;
  // Peeking leaves the tag for ReadString. The limit is tested before another line is read, so a
  // list of exactly maxLines passes.
  while (PeekByte() != vaNull) {
    if (lines.size() >= maxLines) Fail(QStringLiteral("Invalid property value: list too long"));
    lines << ReadString();
  }
  // Steps over the vaNull that ended the loop, so the next read starts after the list.
  ++pos_;
  return lines;
}

QByteArray TStreamReader::ReadBinaryPayload() {
  // A negative or overlong length is refused inside ReadBytes.
  const qsizetype n = ReadInt32();
  return ReadBytes(n);
}
