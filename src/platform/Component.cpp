// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/Component.h"

#include <algorithm>

TComponent::TComponent(TComponent* owner) {
  if (owner) owner->InsertComponent(this);
}

TComponent::~TComponent() {
  state_ |= csDestroying;
  while (!components_.empty()) {
    TComponent* last = components_.back();
    components_.pop_back();
    // Cleared before the delete, so the child's destructor does not call RemoveComponent on this
    // half-destroyed owner.
    last->owner_ = nullptr;
    delete last;
  }
  if (owner_) owner_->RemoveComponent(this);
}

const TClassInfo& TComponent::StaticClass() {
  static const TClassInfo info{QStringLiteral("TComponent"), nullptr, {}, {}};
  return info;
}

TComponent* TComponent::FindComponent(const QString& name) const {
  if (name.isEmpty()) return nullptr;
  for (TComponent* c : components_)
    if (c->name_.compare(name, Qt::CaseInsensitive) == 0) return c;
  return nullptr;
}

void TComponent::InsertComponent(TComponent* component) {
  // Inserting an owned component moves it, so it never sits in two lists and is freed once.
  if (component->owner_) component->owner_->RemoveComponent(component);
  components_.push_back(component);
  component->owner_ = this;
}

void TComponent::RemoveComponent(TComponent* component) {
  const auto it = std::find(components_.begin(), components_.end(), component);
  if (it != components_.end()) components_.erase(it);
  component->owner_ = nullptr;
}

void TComponent::Loaded() { SetState(csLoading | csReading, false); }

// With Card1 and Card3 owned, base Card counted from 1 gives Card2.
QString UniqueComponentName(const TComponent& owner, const QString& base, int first, int last) {
  for (int n = first; n <= last; ++n) {
    const QString candidate = base + QString::number(n);
    if (!owner.FindComponent(candidate)) return candidate;
  }
  return {};
}
