// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/base/UndoHistory.h"

#include <unordered_set>

QByteArray TUndoState::CardBytes() const {
  qsizetype size = 0;
  for (const QByteArray& piece : card) size += piece.size();
  QByteArray bytes;
  bytes.reserve(size);
  for (const QByteArray& piece : card) bytes += piece;
  return bytes;
}

void TUndoState::Share(const TUndoState& other) {
  const std::size_t n = other.card.size();
  for (std::size_t i = 0; i < card.size(); ++i) {
    QByteArray& piece = card[i];
    // Most pieces stay where they were; an object added, deleted or reordered shifts the rest by a little.
    if (i < n && other.card[i] == piece) {
      piece = other.card[i];
      continue;
    }
    for (const QByteArray& candidate : other.card)
      if (candidate.size() == piece.size() && candidate == piece) {
        piece = candidate;
        break;
      }
  }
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
  std::unordered_set<const char*> counted;
  std::size_t n = 0;
  const auto add = [&](const TUndoState& state) {
    for (const QByteArray& piece : state.card)
      if (counted.insert(piece.constData()).second) n += static_cast<std::size_t>(piece.size());
    n += static_cast<std::size_t>(state.background.size()) * sizeof(QChar);
    for (const QString& name : state.selection) n += static_cast<std::size_t>(name.size()) * sizeof(QChar);
    n += state.view.size() * sizeof(QRect);
  };
  for (const TUndoStep& s : steps_) {
    add(s.before);
    add(s.after);
    n += static_cast<std::size_t>(s.name.size() + s.mergeKey.size()) * sizeof(QChar);
  }
  return n;
}
