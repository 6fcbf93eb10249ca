// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Readable GoogleTest output for the Qt values platform tests compare.

#include <QColor>
#include <QPoint>
#include <QRect>
#include <QString>
#include <QStringList>
#include <ostream>

inline std::ostream& operator<<(std::ostream& os, const QString& s) { return os << s.toStdString(); }
inline std::ostream& operator<<(std::ostream& os, const QStringList& l) {
  return os << '[' << l.join(QStringLiteral(" | ")).toStdString() << ']';
}
inline std::ostream& operator<<(std::ostream& os, const QPoint& p) { return os << '(' << p.x() << ',' << p.y() << ')'; }
inline std::ostream& operator<<(std::ostream& os, const QRect& r) {
  // A null rectangle has zero width and height, and its right() is left() - 1, so printed corners
  // would look like a real but odd rectangle.
  if (r.isNull()) return os << "QRect(null)";
  return os << "QRect(" << r.left() << ',' << r.top() << ")-(" << r.right() << ',' << r.bottom() << ')';
}
inline std::ostream& operator<<(std::ostream& os, const QColor& c) { return os << c.name().toStdString(); }
