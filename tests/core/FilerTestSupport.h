// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Helpers for card-file tests: stream pieces spelled out byte by byte, and
// reading a reference card from the fixtures.

#include "TestSupport.h"

#include <QByteArray>
#include <QFile>
#include <QString>
#include <initializer_list>

namespace filer_test {

// A length byte and the text.
inline QByteArray S(const char* text) {
  const QByteArray t(text);
  return QByteArray(1, static_cast<char>(t.size())) + t;
}

inline QByteArray B(std::initializer_list<int> bytes) {
  QByteArray out;
  for (int b : bytes) out.append(static_cast<char>(b));
  return out;
}

inline QByteArray Int32(qint32 v) {
  const auto u = static_cast<quint32>(v);
  return B({static_cast<int>(u & 0xFF), static_cast<int>((u >> 8) & 0xFF), static_cast<int>((u >> 16) & 0xFF),
            static_cast<int>(u >> 24)});
}

// An object record: "TPF0", class, name, the given properties, the two end markers.
inline QByteArray Record(const char* cls, const char* name, const QByteArray& props) {
  return QByteArray("TPF0") + S(cls) + S(name) + props + B({0, 0});
}

// The properties every design object writes: bounds, Locked, Unselectable.
inline QByteArray BaseProps(int left, int top, int width, int height) {
  return S("Left") + B({2, left}) + S("Top") + B({2, top}) + S("Width") + B({2, width}) + S("Height") + B({2, height}) +
         S("Locked") + B({8}) + S("Unselectable") + B({8});
}

inline QByteArray Card(const QByteArray& records) { return B({1}) + records + B({0}); }

inline QByteArray FixtureBytes(const QString& name) {
  QFile f(testing_support::Fixture(QStringLiteral("cards/") + name));
  if (!f.open(QIODevice::ReadOnly)) return {};
  return f.readAll();
}

}  // namespace filer_test
