// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The recent-file list: at most five full paths, the most recent first,
// stored in section "MRU" of the preferences file as F0 ... F4. It is written
// only when asked, never on shutdown by itself.

#include <QString>
#include <QStringList>

class TIniFile;

class TRecentFiles {
 public:
  static constexpr int kMaxEntries = 5;

  const QStringList& Files() const { return files_; }
  bool IsEmpty() const { return files_.isEmpty(); }

  // Puts a path first: moved there when already listed, else inserted, the
  // entries beyond the fifth dropped.
  // By value: the path may be one of the list's own entries.
  void Add(QString path);
  void Remove(const QString& path);

  // Every value of section "MRU" in file order (empty values skipped, five at most).
  void Load(const TIniFile& ini);
  // Erases the section and writes the list again.
  void Save(const TIniFile& ini) const;

  // "&1 " + path ... for the menu.
  static QString Caption(int position, const QString& path);

 private:
  QStringList files_;
};
