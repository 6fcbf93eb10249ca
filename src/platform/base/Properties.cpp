// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/base/Properties.h"

#include <map>

int TEnumType::IndexOf(const QString& ident) const {
  for (std::size_t i = 0; i < identifiers.size(); ++i)
    if (identifiers[i].compare(ident, Qt::CaseInsensitive) == 0) return static_cast<int>(i);
  return -1;
}

bool TClassInfo::InheritsFrom(const TClassInfo& other) const {
  for (const TClassInfo* c = this; c; c = c->base)
    if (c == &other) return true;
  return false;
}

std::vector<const PropInfo*> TClassInfo::Published() const {
  std::vector<const PropInfo*> all = base ? base->Published() : std::vector<const PropInfo*>{};
  for (const PropInfo& p : properties) all.push_back(&p);
  return all;
}

const PropInfo* TClassInfo::Find(const QString& propName) const {
  for (const TClassInfo* c = this; c; c = c->base)
    for (const PropInfo& p : c->properties)
      if (p.name.compare(propName, Qt::CaseInsensitive) == 0) return &p;
  return nullptr;
}

namespace {
std::map<QString, const TClassInfo*>& Registry() {
  static std::map<QString, const TClassInfo*> registry;
  return registry;
}
}  // namespace

void ClassRegistry::Register(const TClassInfo& info) { Registry()[info.name.toLower()] = &info; }

const TClassInfo* ClassRegistry::Find(const QString& className) {
  const auto it = Registry().find(className.toLower());
  return it == Registry().end() ? nullptr : it->second;
}
