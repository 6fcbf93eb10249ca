// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Components: named objects with an owner that frees them. Every persistent
// class reports its class information (name, base, published properties).

#include "platform/base/Properties.h"

#include <QHash>
#include <QString>
#include <vector>

class TPersistent {
 public:
  virtual ~TPersistent() = default;
  virtual const TClassInfo& ClassInfo() const = 0;
  QString ClassName() const { return ClassInfo().name; }
  bool InheritsFrom(const TClassInfo& cls) const { return ClassInfo().InheritsFrom(cls); }
};

enum ComponentStateFlag : unsigned {
  csLoading = 1,    // between creation by the card reader and Loaded
  csReading = 2,    // while its properties are being read
  csDesigning = 4,  // never set in this program; kept so the rules that test it read naturally
  csDestroying = 8,
};

class TComponent : public TPersistent {
 public:
  explicit TComponent(TComponent* owner = nullptr);
  ~TComponent() override;
  TComponent(const TComponent&) = delete;
  TComponent& operator=(const TComponent&) = delete;

  static const TClassInfo& StaticClass();
  const TClassInfo& ClassInfo() const override { return StaticClass(); }

  QString Name() const { return name_; }
  void SetName(QString name);
  int Tag() const { return tag_; }
  void SetTag(int tag) { tag_ = tag; }

  TComponent* Owner() const { return owner_; }
  int ComponentCount() const { return static_cast<int>(components_.size()); }
  TComponent* Components(int index) const { return components_.at(static_cast<std::size_t>(index)); }
  // Finds an owned component by name, without regard to case; empty names
  // never match; of several with one name, the first in the list. Looked up
  // in an index, so naming each of many objects read costs the same.
  TComponent* FindComponent(const QString& name) const;
  void InsertComponent(TComponent* component);
  void RemoveComponent(TComponent* component);

  unsigned ComponentState() const { return state_; }
  bool HasState(unsigned flags) const { return (state_ & flags) != 0; }
  void SetState(unsigned flags, bool on) { state_ = on ? (state_ | flags) : (state_ & ~flags); }
  bool IsLoadingOrReading() const { return HasState(csLoading | csReading); }

  // Runs after the object's properties have been read; clears the loading state.
  virtual void Loaded();

 private:
  QString name_;
  int tag_ = 0;
  TComponent* owner_ = nullptr;
  void IndexName(TComponent* component);
  void UnindexName(TComponent* component);

  std::vector<TComponent*> components_;
  // The owned components with a name, by case-folded name, each list in the order of components_.
  QHash<QString, std::vector<TComponent*>> byName_;
  unsigned state_ = 0;
};

// Names a component "Base" + the smallest free number in [first, last], or
// returns an empty string when all are taken.
QString UniqueComponentName(const TComponent& owner, const QString& base, int first, int last);
