// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A settings file of the classic INI kind: "[Section]" lines and
// "key=value" lines. Section and key names match without regard to case;
// values are read and written as they are. The file is read afresh for every
// call and every write replaces it through a temporary file, so nothing is
// cached and a failed write leaves the old file whole. A missing or
// unreadable file reads as empty. A file that exists but cannot be read
// whole (too large, not a regular file) is never written over: the writers
// leave it alone, say so once on standard error and return false, as they do
// when the file cannot be written. NUL bytes in the file are skipped.

#include <QString>
#include <QStringList>
#include <optional>

class TIniFile {
 public:
  // Files larger than this are taken for garbage and read as empty.
  static constexpr qint64 kMaxFileSize = 1024 * 1024;

  explicit TIniFile(QString fileName) : fileName_(std::move(fileName)) {}

  const QString& FileName() const { return fileName_; }

  QString ReadString(const QString& section, const QString& key, const QString& defaultValue) const;
  bool WriteString(const QString& section, const QString& key, const QString& value) const;

  // Decimal, or hexadecimal after "0x"/"0X"; anything else gives the default.
  int ReadInteger(const QString& section, const QString& key, int defaultValue) const;
  bool WriteInteger(const QString& section, const QString& key, int value) const;

  // Read as an integer, any value but 0 is true; written as "1" or "0".
  bool ReadBool(const QString& section, const QString& key, bool defaultValue) const;
  bool WriteBool(const QString& section, const QString& key, bool value) const;

  bool SectionExists(const QString& section) const;
  bool ValueExists(const QString& section, const QString& key) const;
  // The keys of a section and their values, both in file order.
  QStringList ReadSection(const QString& section) const;
  QStringList ReadSectionValues(const QString& section) const;
  bool EraseSection(const QString& section) const;

 private:
  QString fileName_;
};

// Integer text as the INI file reads it: optional sign and decimal digits, or
// "0x"/"0X" and up to eight hexadecimal digits (taken as a 32-bit pattern).
// Surrounding blanks are ignored. Empty when the text is not such a number.
std::optional<int> ParseIniInteger(const QString& text);

// The program's preferences file, ProgramDir + "ORV.INI", whatever the case of its name on disk.
QString IniFileName();
