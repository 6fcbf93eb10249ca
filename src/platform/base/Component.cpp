// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/base/Component.h"

#include <algorithm>

TComponent::TComponent(TComponent* owner) {
  if (owner) owner->InsertComponent(this);
}

TComponent::~TComponent() {
  state_ |= csDestroying;
  while (!components_.empty()) {
    TComponent* last = components_.back();
    components_.pop_back();
    UnindexName(last);
    last->owner_ = nullptr;
    delete last;
  }
  if (owner_) owner_->RemoveComponent(this);
}

const TClassInfo& TComponent::StaticClass() {
  static const TClassInfo info{QStringLiteral("TComponent"), nullptr, {}, {}};
  return info;
}

void TComponent::SetName(QString name) {
  if (owner_) owner_->UnindexName(this);
  name_ = std::move(name);
  if (owner_) owner_->IndexName(this);
}

TComponent* TComponent::FindComponent(const QString& name) const {
  if (name.isEmpty()) return nullptr;
  // Case folding is what a comparison without regard to case compares.
  const auto it = byName_.constFind(name.toCaseFolded());
  return it == byName_.cend() || it->empty() ? nullptr : it->front();
}

void TComponent::IndexName(TComponent* component) {
  if (component->name_.isEmpty()) return;
  std::vector<TComponent*>& same = byName_[component->name_.toCaseFolded()];
  same.push_back(component);
  // Newly owned components come last; a rename to a name others hold already
  // puts the list back into the order of components_.
  if (same.size() == 1 || component == components_.back()) return;
  std::vector<TComponent*> ordered;
  for (TComponent* c : components_)
    if (std::find(same.begin(), same.end(), c) != same.end()) ordered.push_back(c);
  same = std::move(ordered);
}

void TComponent::UnindexName(TComponent* component) {
  if (component->name_.isEmpty()) return;
  const auto it = byName_.find(component->name_.toCaseFolded());
  if (it == byName_.end()) return;
  std::erase(*it, component);
  if (it->empty()) byName_.erase(it);
}

void TComponent::InsertComponent(TComponent* component) {
  if (component->owner_) component->owner_->RemoveComponent(component);
  components_.push_back(component);
  component->owner_ = this;
  IndexName(component);
}

void TComponent::RemoveComponent(TComponent* component) {
  // Components mostly go from the last, as a panel clears its objects: search from the end.
  const auto it = std::find(components_.rbegin(), components_.rend(), component);
  if (it != components_.rend()) {
    components_.erase(std::next(it).base());
    UnindexName(component);
  }
  component->owner_ = nullptr;
}

void TComponent::Loaded() { SetState(csLoading | csReading, false); }

QString UniqueComponentName(const TComponent& owner, const QString& base, int first, int last) {
  for (int n = first; n <= last; ++n) {
    const QString candidate = base + QString::number(n);
    if (!owner.FindComponent(candidate)) return candidate;
  }
  return {};
}
