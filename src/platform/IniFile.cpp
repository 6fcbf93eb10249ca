// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/IniFile.h"

#include "platform/ProgramDir.h"

#include <QFile>
#include <QSaveFile>
#include <QStringDecoder>

// The distribution's SimpleIni is built without its wide-character
// converters; the narrow, case-insensitive form is all this file needs.
#define SI_NO_CONVERSION
#include <SimpleIni.h>

#include <limits>
#include <string>

namespace {

using Ini = CSimpleIniA;

QByteArray Utf8(const QString& text) { return text.toUtf8(); }

// Text is kept as UTF-8; a file written by an older program in a single-byte
// code page is taken as Latin-1 rather than losing its accented letters.
QByteArray AsUtf8(const QByteArray& bytes) {
  QStringDecoder decoder(QStringDecoder::Utf8);
  // The conversion to QString is what runs the decoder, so it must come before hasError is asked.
  // A lone byte E9 between plain letters is an error here and ends up as C3 A9.
  const QString text = decoder.decode(bytes);
  if (!decoder.hasError()) return bytes;
  return QString::fromLatin1(bytes).toUtf8();
}

void Load(const QString& fileName, Ini& ini) {
  ini.SetUnicode(true);
  ini.SetMultiKey(false);
  ini.SetMultiLine(false);
  ini.SetSpaces(false);
  QFile file(fileName);
  if (!file.open(QIODevice::ReadOnly) || file.size() > TIniFile::kMaxFileSize) return;
  // A regular file is read at its size: a buffer of the largest size for every call would cost more than the
  // parsing. A file without a size (a pipe) is still cut off after the largest size.
  const qint64 limit = file.size() > 0 ? file.size() + 1 : TIniFile::kMaxFileSize + 1;
  const QByteArray data = AsUtf8(file.read(limit));
  if (data.size() > TIniFile::kMaxFileSize) return;
  if (ini.LoadData(data.constData(), static_cast<size_t>(data.size())) < 0) ini.Reset();
}

void Store(const QString& fileName, const Ini& ini) {
  std::string text;
  if (ini.Save(text, false) < 0) return;
  QSaveFile file(fileName);
  // Unbuffered, so that a short write shows in the count; only a whole file
  // replaces the old one (an uncommitted save file is thrown away).
  if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) return;
  if (file.write(text.data(), static_cast<qint64>(text.size())) != static_cast<qint64>(text.size())) return;
  file.commit();
}

// The names of a section's keys in the order they stand in the file.
Ini::TNamesDepend KeysInFileOrder(const Ini& ini, const QByteArray& section) {
  // The entries point into text owned by ini, so the list must not outlive it.
  Ini::TNamesDepend keys;
  ini.GetAllKeys(section.constData(), keys);
  keys.sort(Ini::Entry::LoadOrder());
  return keys;
}

}  // namespace

std::optional<int> ParseIniInteger(const QString& raw) {
  const QString text = raw.trimmed();
  if (text.size() > 2 && text[0] == QLatin1Char('0') && (text[1] == QLatin1Char('x') || text[1] == QLatin1Char('X'))) {
    // Ten characters are the prefix and eight digits, which is all that 32 bits hold. "0xFFFFFFFF"
    // passes and comes out as -1.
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
  // isDigit also accepts the digits of other scripts; the code point test keeps this to ASCII.
  for (int i = start; i < text.size(); ++i)
    if (!text[i].isDigit() || text[i].unicode() > 127) return std::nullopt;
  bool ok = false;
  const long long value = text.toLongLong(&ok, 10);
  // 2147483648 parses as a long long and is refused by the range test; a number too long even for
  // 64 bits clears ok.
  if (!ok || value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max()) return std::nullopt;
  return static_cast<int>(value);
}

QString TIniFile::ReadString(const QString& section, const QString& key, const QString& defaultValue) const {
  Ini ini;
  Load(fileName_, ini);
  // A null default tells a missing key from one with an empty value: "key=" gives an empty string,
  // not defaultValue.
  const char* value = ini.GetValue(Utf8(section).constData(), Utf8(key).constData(), nullptr);
  return value ? QString::fromUtf8(value) : defaultValue;
}

void TIniFile::WriteString(const QString& section, const QString& key, const QString& value) const {
  Ini ini;
  Load(fileName_, ini);
  // Line breaks would split the entry into lines of their own.
  QString oneLine = value;
  oneLine.replace(QLatin1Char('\r'), QLatin1Char(' ')).replace(QLatin1Char('\n'), QLatin1Char(' '));
  if (ini.SetValue(Utf8(section).constData(), Utf8(key).constData(), Utf8(oneLine).constData()) < 0) return;
  Store(fileName_, ini);
}

int TIniFile::ReadInteger(const QString& section, const QString& key, int defaultValue) const {
  const QString text = ReadString(section, key, QString());
  // A missing key arrives as a null string, which is no number, so missing and malformed entries
  // both end in defaultValue.
  return ParseIniInteger(text).value_or(defaultValue);
}

void TIniFile::WriteInteger(const QString& section, const QString& key, int value) const {
  WriteString(section, key, QString::number(value));
}

bool TIniFile::ReadBool(const QString& section, const QString& key, bool defaultValue) const {
  return ReadInteger(section, key, defaultValue ? 1 : 0) != 0;
}

void TIniFile::WriteBool(const QString& section, const QString& key, bool value) const {
  WriteString(section, key, value ? QStringLiteral("1") : QStringLiteral("0"));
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

void TIniFile::EraseSection(const QString& section) const {
  Ini ini;
  Load(fileName_, ini);
  // Nothing was removed, so the file is left untouched.
  if (!ini.Delete(Utf8(section).constData(), nullptr)) return;
  Store(fileName_, ini);
}

void TIniFile::DeleteKey(const QString& section, const QString& key) const {
  Ini ini;
  Load(fileName_, ini);
  // Deleting the last key leaves its section in place, so SectionExists stays true.
  if (!ini.Delete(Utf8(section).constData(), Utf8(key).constData())) return;
  Store(fileName_, ini);
}

QString IniFileName() { return ProgramPath(QStringLiteral("ORV.INI")); }
