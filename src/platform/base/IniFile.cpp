// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/base/IniFile.h"

#include "platform/base/ProgramDir.h"

#include "platform/base/SafeRead.h"
#include "platform/base/SafeWrite.h"

#include <QFileInfo>
#include <QSet>
#include <QStringDecoder>

// The distribution's SimpleIni is built without its wide-character
// converters; the narrow, case-insensitive form is all this file needs.
#define SI_NO_CONVERSION
#include <SimpleIni.h>

#include <cstdio>
#include <limits>
#include <string>

namespace {

using Ini = CSimpleIniA;

QByteArray Utf8(const QString& text) { return text.toUtf8(); }

// Text is kept as UTF-8; a file written by an older program in a single-byte
// code page is taken as Latin-1 rather than losing its accented letters.
QByteArray AsUtf8(const QByteArray& bytes) {
  QStringDecoder decoder(QStringDecoder::Utf8);
  const QString text = decoder.decode(bytes);
  if (!decoder.hasError()) return bytes;
  return QString::fromLatin1(bytes).toUtf8();
}

// Says once per file and run that a file is kept because it could not be read.
void WarnKept(const QString& fileName, const QString& why) {
  static QSet<QString> warned;
  if (warned.contains(fileName)) return;
  warned.insert(fileName);
  const QString text = why + QStringLiteral("; the file is kept as it is and settings are not stored in it\n");
  std::fputs(text.toLocal8Bit().constData(), stderr);
}

// The comment lines at the end of the file, after its last entry: the parser
// keeps only comments that stand before an entry.
QByteArray TrailingComments(const QByteArray& data) {
  const QList<QByteArray> lines = data.split('\n');
  qsizetype first = lines.size();
  bool comment = false;
  while (first > 0) {
    const QByteArray line = lines[first - 1].trimmed();
    if (!line.isEmpty() && !line.startsWith(';') && !line.startsWith('#')) break;
    comment = comment || !line.isEmpty();
    --first;
  }
  if (!comment) return {};
  QByteArray out;
  for (qsizetype i = first; i < lines.size(); ++i) {
    const QByteArray line = lines[i].trimmed();
    if (!line.isEmpty()) out += line + '\n';
  }
  return out;
}

// A line that opens a section name and does not close it names nothing, but
// the parser would read the name on across the lines after it, and write it
// back as a different section each time. Such a line is kept as a comment.
QByteArray WithUnclosedSectionsCommented(const QByteArray& data) {
  QList<QByteArray> lines = data.split('\n');
  bool changed = false;
  for (QByteArray& line : lines) {
    const QByteArray trimmed = line.trimmed();
    if (trimmed.startsWith('[') && !trimmed.contains(']')) {
      line.prepend(';');
      changed = true;
    }
  }
  return changed ? lines.join('\n') : data;
}

// A file that begins with the byte-order mark of UTF-16 or UTF-32 is that text, as UTF-8; any
// other file is left as it is. Read byte by byte, its NUL bytes would be dropped and its mark
// would run into the first section's name.
QByteArray WideTextAsUtf8(const QByteArray& bytes) {
  const std::optional<QStringConverter::Encoding> encoding = QStringConverter::encodingForData(bytes);
  if (!encoding || *encoding == QStringConverter::Utf8) return bytes;
  QStringDecoder decoder(*encoding);
  return QString(decoder.decode(bytes)).toUtf8();
}

// Reads the file into ini. True when the file was read whole or does not
// exist: only then may it be replaced. A file that cannot be read (too
// large, not a regular file, unreadable) reads as empty and must be kept.
bool Load(const QString& fileName, Ini& ini, QByteArray* trailer = nullptr) {
  ini.SetUnicode(true);
  ini.SetMultiKey(false);
  ini.SetMultiLine(false);
  ini.SetSpaces(false);
  if (!QFileInfo::exists(fileName)) return true;
  QByteArray bytes;
  QString error;
  if (!ReadRegularFile(fileName, TIniFile::kMaxFileSize, bytes, error)) {
    WarnKept(fileName, error);
    return false;
  }
  bytes = WideTextAsUtf8(bytes);
  // The parser stops at a NUL byte; a stray one must not hide the sections after it.
  bytes.replace('\0', QByteArray());
  // The parser ends a comment at LF only, other lines at CR too: one line end for all.
  bytes.replace("\r\n", "\n").replace('\r', '\n');
  QByteArray text = AsUtf8(bytes);
  // A byte-order mark means nothing inside the file, and Qt drops one that
  // starts a name, so that a key read with one could not be found again.
  text.replace("\xEF\xBB\xBF", QByteArray());
  const QByteArray data = WithUnclosedSectionsCommented(text);
  if (trailer) *trailer = TrailingComments(data);
  if (ini.LoadData(data.constData(), static_cast<size_t>(data.size())) < 0) {
    ini.Reset();
    WarnKept(fileName, fileName + QStringLiteral(" is not a settings file this program can read"));
    return false;
  }
  return true;
}

bool Store(const QString& fileName, const Ini& ini, const QByteArray& trailer) {
  std::string text;
  if (ini.Save(text, false) < 0) return false;
  QByteArray bytes(text.data(), static_cast<qsizetype>(text.size()));
  if (!trailer.isEmpty())
    bytes += (bytes.isEmpty() || bytes.endsWith('\n') ? QByteArray() : QByteArray("\n")) + trailer;
  QString error;
  return WriteFileAtomically(fileName, bytes, error);
}

// The names of a section's keys in the order they stand in the file.
Ini::TNamesDepend KeysInFileOrder(const Ini& ini, const QByteArray& section) {
  Ini::TNamesDepend keys;
  ini.GetAllKeys(section.constData(), keys);
  keys.sort(Ini::Entry::LoadOrder());
  return keys;
}

}  // namespace

std::optional<int> ParseIniInteger(const QString& raw) {
  const QString text = raw.trimmed();
  if (text.size() > 2 && text[0] == QLatin1Char('0') && (text[1] == QLatin1Char('x') || text[1] == QLatin1Char('X'))) {
    if (text.size() > 10) return std::nullopt;
    bool ok = false;
    const uint value = text.mid(2).toUInt(&ok, 16);
    if (!ok) return std::nullopt;
    return static_cast<int>(value);
  }
  // Digits only after an optional sign: toInt alone would also take "0x1" or blanks.
  int start = 0;
  if (!text.isEmpty() && (text[0] == QLatin1Char('-') || text[0] == QLatin1Char('+'))) start = 1;
  if (start >= text.size()) return std::nullopt;
  for (int i = start; i < text.size(); ++i)
    if (!text[i].isDigit() || text[i].unicode() > 127) return std::nullopt;
  bool ok = false;
  const long long value = text.toLongLong(&ok, 10);
  if (!ok || value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max()) return std::nullopt;
  return static_cast<int>(value);
}

QString TIniFile::ReadString(const QString& section, const QString& key, const QString& defaultValue) const {
  Ini ini;
  Load(fileName_, ini);
  const char* value = ini.GetValue(Utf8(section).constData(), Utf8(key).constData(), nullptr);
  return value ? QString::fromUtf8(value) : defaultValue;
}

bool TIniFile::WriteString(const QString& section, const QString& key, const QString& value) const {
  Ini ini;
  QByteArray trailer;
  if (!Load(fileName_, ini, &trailer)) return false;
  // Line breaks would split the entry into lines of their own.
  QString oneLine = value;
  oneLine.replace(QLatin1Char('\r'), QLatin1Char(' ')).replace(QLatin1Char('\n'), QLatin1Char(' '));
  if (ini.SetValue(Utf8(section).constData(), Utf8(key).constData(), Utf8(oneLine).constData()) < 0) return false;
  return Store(fileName_, ini, trailer);
}

int TIniFile::ReadInteger(const QString& section, const QString& key, int defaultValue) const {
  const QString text = ReadString(section, key, QString());
  return ParseIniInteger(text).value_or(defaultValue);
}

bool TIniFile::WriteInteger(const QString& section, const QString& key, int value) const {
  return WriteString(section, key, QString::number(value));
}

bool TIniFile::ReadBool(const QString& section, const QString& key, bool defaultValue) const {
  return ReadInteger(section, key, defaultValue ? 1 : 0) != 0;
}

bool TIniFile::WriteBool(const QString& section, const QString& key, bool value) const {
  return WriteString(section, key, value ? QStringLiteral("1") : QStringLiteral("0"));
}

bool TIniFile::SectionExists(const QString& section) const {
  Ini ini;
  Load(fileName_, ini);
  return ini.GetSection(Utf8(section).constData()) != nullptr;
}

bool TIniFile::ValueExists(const QString& section, const QString& key) const {
  Ini ini;
  Load(fileName_, ini);
  return ini.GetValue(Utf8(section).constData(), Utf8(key).constData(), nullptr) != nullptr;
}

QStringList TIniFile::ReadSection(const QString& section) const {
  Ini ini;
  Load(fileName_, ini);
  QStringList out;
  for (const Ini::Entry& key : KeysInFileOrder(ini, Utf8(section))) out << QString::fromUtf8(key.pItem);
  return out;
}

QStringList TIniFile::ReadSectionValues(const QString& section) const {
  Ini ini;
  Load(fileName_, ini);
  const QByteArray name = Utf8(section);
  QStringList out;
  for (const Ini::Entry& key : KeysInFileOrder(ini, name))
    out << QString::fromUtf8(ini.GetValue(name.constData(), key.pItem, ""));
  return out;
}

bool TIniFile::EraseSection(const QString& section) const {
  Ini ini;
  QByteArray trailer;
  if (!Load(fileName_, ini, &trailer)) return false;
  if (!ini.Delete(Utf8(section).constData(), nullptr)) return true;
  return Store(fileName_, ini, trailer);
}

QString IniFileName() { return ProgramPath(QStringLiteral("ORV.INI")); }
