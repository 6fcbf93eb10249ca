// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/RecentFiles.h"

#include "platform/base/IniFile.h"

namespace {
const QString kSection = QStringLiteral("MRU");
}

void TRecentFiles::Add(QString path) {
  if (path.isEmpty()) return;
  files_.removeAll(path);
  files_.prepend(std::move(path));
  while (files_.size() > kMaxEntries) files_.removeLast();
}

void TRecentFiles::Remove(const QString& path) { files_.removeAll(path); }

void TRecentFiles::Load(const TIniFile& ini) {
  files_.clear();
  for (const QString& value : ini.ReadSectionValues(kSection)) {
    if (value.isEmpty() || files_.contains(value)) continue;
    files_.append(value);
    if (files_.size() == kMaxEntries) break;
  }
}

void TRecentFiles::Save(const TIniFile& ini) const {
  // Without this, a list shrunk from five entries to three would leave F3 and F4 behind for the
  // next Load.
  ini.EraseSection(kSection);
  for (int i = 0; i < files_.size(); ++i) ini.WriteString(kSection, QStringLiteral("F%1").arg(i), files_[i]);
}

QString TRecentFiles::Caption(int position, const QString& path) {
  // An ampersand in a path is shown as it is, not taken for a mnemonic.
  return QStringLiteral("&%1 ").arg(position) + QString(path).replace(QLatin1Char('&'), QStringLiteral("&&"));
}
