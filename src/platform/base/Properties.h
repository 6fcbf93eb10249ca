// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Published properties, declared once per class in a table. The card-file
// writer and reader, cloning and pasting all work from these tables, so a
// property is named, typed and given its default in exactly one place.

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>
#include <optional>
#include <variant>
#include <vector>

class TPersistent;
class TComponent;

enum class PropKind {
  Integer,  // 32-bit integer
  Boolean,
  String,
  Enumeration,  // ordinal, written by identifier
  Set,          // bit mask over an enumeration, written by member names
  Color,        // integer, written by colour identifier where one exists
  Cursor,       // integer, written by cursor identifier where one exists
  Nested,       // a nested persistent object whose properties follow as Outer.Inner
  StringList,   // "Strings": a list of strings
  Data,         // a data block ("Data"): pictures and bitmaps
};

// Identifiers of an enumeration type, in ordinal order.
struct TEnumType {
  QString name;
  std::vector<QString> identifiers;
  int IndexOf(const QString& ident) const;
};

// Integer-like kinds carry int64, Boolean bool, String QString, StringList
// QStringList, Data the block's bytes.
using PropValue = std::variant<std::monostate, std::int64_t, bool, QString, QStringList, QByteArray>;

struct TClassInfo;

struct PropInfo {
  QString name;
  PropKind kind = PropKind::Integer;
  const TEnumType* type = nullptr;  // Enumeration and Set
  std::function<PropValue(const TPersistent&)> get;
  std::function<void(TPersistent&, const PropValue&)> set;
  // Declared default: an integer-like or Boolean property equal to it is not written.
  std::optional<std::int64_t> defaultValue;
  // Stored rule: when present and false, the property is not written.
  std::function<bool(const TPersistent&)> stored;
  // Nested objects: their class and how to reach them.
  const TClassInfo* nested = nullptr;
  std::function<TPersistent*(TPersistent&)> object;
};

struct TClassInfo {
  QString name;
  const TClassInfo* base = nullptr;
  std::vector<PropInfo> properties;  // this class's own, in published order
  // Creates an instance with the given owner; empty for classes that are never streamed as objects.
  std::function<TComponent*(TComponent* owner)> create;

  bool InheritsFrom(const TClassInfo& other) const;
  // Every published property, base class first.
  std::vector<const PropInfo*> Published() const;
  const PropInfo* Find(const QString& propName) const;
};

// Class registry: the classes that may be created by name when a card is read.
namespace ClassRegistry {
void Register(const TClassInfo& info);
const TClassInfo* Find(const QString& className);
}  // namespace ClassRegistry

// Builders for property entries from getter and setter member functions.
namespace Prop {

template <class T, class V>
PropInfo Make(const QString& name, PropKind kind, V (T::*getter)() const, void (T::*setter)(V)) {
  PropInfo p;
  p.name = name;
  p.kind = kind;
  p.get = [getter](const TPersistent& o) -> PropValue {
    const V v = (static_cast<const T&>(o).*getter)();
    if constexpr (std::is_same_v<V, bool>)
      return v;
    else if constexpr (std::is_same_v<V, QString>)
      return v;
    else
      return static_cast<std::int64_t>(v);
  };
  p.set = [setter](TPersistent& o, const PropValue& value) {
    if constexpr (std::is_same_v<V, bool>)
      (static_cast<T&>(o).*setter)(std::get<bool>(value));
    else if constexpr (std::is_same_v<V, QString>)
      (static_cast<T&>(o).*setter)(std::get<QString>(value));
    else
      (static_cast<T&>(o).*setter)(static_cast<V>(std::get<std::int64_t>(value)));
  };
  return p;
}

template <class T>
PropInfo Integer(const QString& name, int (T::*getter)() const, void (T::*setter)(int),
                 std::optional<std::int64_t> def = std::nullopt) {
  PropInfo p = Make(name, PropKind::Integer, getter, setter);
  p.defaultValue = def;
  return p;
}

template <class T>
PropInfo Boolean(const QString& name, bool (T::*getter)() const, void (T::*setter)(bool),
                 std::optional<bool> def = std::nullopt) {
  PropInfo p = Make(name, PropKind::Boolean, getter, setter);
  if (def) p.defaultValue = *def ? 1 : 0;
  return p;
}

template <class T>
PropInfo String(const QString& name, QString (T::*getter)() const, void (T::*setter)(QString)) {
  return Make(name, PropKind::String, getter, setter);
}

template <class T, class E>
PropInfo Enumeration(const QString& name, const TEnumType& type, E (T::*getter)() const, void (T::*setter)(E),
                     std::optional<E> def = std::nullopt) {
  PropInfo p = Make(name, PropKind::Enumeration, getter, setter);
  p.type = &type;
  if (def) p.defaultValue = static_cast<std::int64_t>(*def);
  return p;
}

template <class T, class V>
PropInfo Color(const QString& name, V (T::*getter)() const, void (T::*setter)(V),
               std::optional<std::int64_t> def = std::nullopt) {
  PropInfo p = Make(name, PropKind::Color, getter, setter);
  p.defaultValue = def;
  return p;
}

template <class T>
PropInfo Nested(const QString& name, const TClassInfo& cls, TPersistent* (*access)(T&)) {
  PropInfo p;
  p.name = name;
  p.kind = PropKind::Nested;
  p.nested = &cls;
  p.object = [access](TPersistent& o) { return access(static_cast<T&>(o)); };
  return p;
}

}  // namespace Prop
