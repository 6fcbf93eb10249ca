// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/CardName.h"

#include <QDir>
#include <QSet>

QString ProposeCardFileName(const QString& folder, const QString& previous) {
  QSet<QString> taken;
  for (const QString& entry : QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden))
    taken.insert(entry.toUpper());
  const auto name = [](int n) { return QStringLiteral("BC%1.ORV").arg(n, 4, 10, QLatin1Char('0')); };
  for (int n = 1; n <= 9999; ++n)
    if (!taken.contains(name(n))) return name(n);
  if (!taken.contains(name(0))) return name(0);
  return previous;
}
