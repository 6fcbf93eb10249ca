// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/UndoHistory.h"

namespace {

std::size_t StateBytes(const TUndoState& s) {
  std::size_t n = static_cast<std::size_t>(s.card.size()) + static_cast<std::size_t>(s.background.size()) * 2;
  for (const QString& name : s.selection) n += static_cast<std::size_t>(name.size()) * 2;
  return n;
}

}  // namespace

std::size_t TUndoStep::ByteSize() const {
  return StateBytes(before) + StateBytes(after) + static_cast<std::size_t>(name.size() + mergeKey.size()) * 2;
}

void TUndoHistory::Push(TUndoStep step) {
  if (saved_ > static_cast<std::ptrdiff_t>(index_)) saved_ = -1;
  steps_.erase(steps_.begin() + static_cast<std::ptrdiff_t>(index_), steps_.end());
  steps_.push_back(std::move(step));
  ++index_;
  while (steps_.size() > kMaxSteps) {
    steps_.erase(steps_.begin());
    --index_;
    saved_ = saved_ > 0 ? saved_ - 1 : -1;
  }
}

bool TUndoHistory::Merge(const QString& mergeKey, std::uint32_t tick, const TUndoState& after) {
  if (mergeKey.isEmpty() || index_ == 0 || index_ != steps_.size() || AtSavedState()) return false;
  TUndoStep& last = steps_.back();
  if (last.mergeKey != mergeKey || tick - last.tick >= kMergeInterval) return false;
  last.after = after;
  last.tick = tick;
  if (last.after.SameCard(last.before)) {
    steps_.pop_back();
    --index_;
  }
  return true;
}

const TUndoStep* TUndoHistory::Undo() {
  if (!CanUndo()) return nullptr;
  return &steps_[--index_];
}

const TUndoStep* TUndoHistory::Redo() {
  if (!CanRedo()) return nullptr;
  return &steps_[index_++];
}

void TUndoHistory::Clear() {
  steps_.clear();
  index_ = 0;
  saved_ = 0;
}

std::size_t TUndoHistory::ByteSize() const {
  std::size_t n = 0;
  for (const TUndoStep& s : steps_) n += s.ByteSize();
  return n;
}
