// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The byte level of the tagged object stream that card files, the clipboard
// file and cloning use: value tags, integers of the smallest width, short and
// long strings in Windows-1252, identifiers, sets, lists and data blocks.
// The reader checks every length against what is left and throws
// EStreamError instead of reading past the end.

#include "platform/graphics/CodePage.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <optional>
#include <vector>

enum TValueTag : std::uint8_t {
  vaNull = 0x00,
  vaList = 0x01,
  vaInt8 = 0x02,
  vaInt16 = 0x03,
  vaInt32 = 0x04,
  vaExtended = 0x05,
  vaString = 0x06,
  vaIdent = 0x07,
  vaFalse = 0x08,
  vaTrue = 0x09,
  vaBinary = 0x0A,
  vaSet = 0x0B,
  vaLString = 0x0C,
  vaNil = 0x0D,
  vaCollection = 0x0E,
  vaWString = 0x12,     // UTF-16, a 4-byte count of code units
  vaUTF8String = 0x14,  // UTF-8, a 4-byte count of bytes
};

// A read that failed: the stream ended early, or held something that does not fit.
struct EStreamError {
  QString message;
  // Why the card cannot be read, in words for its user; empty for plain damage.
  QString reason;
};

// The longest text a card may hold in one value: the program's own dialogs
// take 255 characters, and a longer text only costs time and memory to draw.
inline constexpr qsizetype kMaxStreamTextLength = 64 * 1024;

// Byte strings of at least this size (picture and bitmap blocks) share the
// buffer they come from: a reader hands out ranges of its stream's buffer, and
// a writer keeps the arrays it is given as pieces of its own, so a card of
// large pictures is held once however often it is read and written. Shorter
// ones, names and texts, are copied, so that no small value keeps a large
// buffer alive.
inline constexpr qsizetype kSharedBytesSize = 64 * 1024;

class TStreamWriter {
 public:
  // The stream in one array.
  QByteArray Bytes() const;
  // The stream as pieces that joined make it: every data block of
  // kSharedBytesSize bytes or more is a piece of its own, the very array that
  // was written, so that a file can be written from them without a copy.
  std::vector<QByteArray> Pieces() const;

  void WriteByte(std::uint8_t b) { bytes_.append(static_cast<char>(b)); }
  void WriteInt32(std::int32_t v);
  void WriteSignature();
  // A length byte and up to 255 bytes of Windows-1252 text (names, identifiers).
  void WriteShortString(const QString& text);

  // Values with their tags.
  void WriteInteger(std::int64_t v);
  void WriteBoolean(bool v) { WriteByte(v ? vaTrue : vaFalse); }
  void WriteIdent(const QString& ident);
  // 0x06 when shorter than 256 bytes, else 0x0C; 0x14 (UTF-8) for text that
  // Windows-1252 cannot hold, so no character is lost.
  void WriteString(const QString& text);
  void WriteSet(const QStringList& members);
  void WriteBinary(const QByteArray& data);
  void WriteStringList(const QStringList& lines);

 private:
  // The pieces before bytes_, which is the piece being written.
  std::vector<QByteArray> pieces_;
  QByteArray bytes_;
};

class TStreamReader {
 public:
  explicit TStreamReader(QByteArray bytes) : bytes_(std::move(bytes)) {}

  qsizetype Remaining() const { return bytes_.size() - pos_; }

  std::uint8_t PeekByte() const;
  std::uint8_t ReadByte();
  std::int32_t ReadInt32();
  void ExpectByte(std::uint8_t expected, const char* what);
  void ReadSignature();
  QString ReadShortString();
  // Raw bytes, checked against what is left before anything is allocated;
  // from kSharedBytesSize bytes on a range sharing the stream's buffer.
  QByteArray ReadBytes(qsizetype count);

  // Values: each reads the tag and its payload, and fails on a tag of another kind.
  std::uint8_t ReadTag() { return ReadByte(); }
  std::int64_t ReadIntegerPayload(std::uint8_t tag);
  QString ReadStringPayload(std::uint8_t tag);
  static bool IsIntegerTag(std::uint8_t tag) { return tag == vaInt8 || tag == vaInt16 || tag == vaInt32; }
  static bool IsStringTag(std::uint8_t tag) {
    return tag == vaString || tag == vaLString || tag == vaWString || tag == vaUTF8String;
  }
  std::int64_t ReadInteger();
  QString ReadString();
  // Set members after the 0x0B tag, up to the empty name.
  QStringList ReadSetPayload();
  // Lines after the 0x01 tag, up to the 0x00 tag; at most maxLines.
  QStringList ReadStringListPayload(qsizetype maxLines);
  QByteArray ReadBinaryPayload();

  [[noreturn]] void Fail(const QString& message, const QString& reason = QString()) const;

 private:
  void Need(qsizetype count) const;

  QByteArray bytes_;
  qsizetype pos_ = 0;
};
