// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The steps a user can take back and do again. A step keeps the whole state
// before and after one user action (the card as a stream of bytes, the
// background picture chosen, the selection by object name, where the
// objects lay on screen), so undoing is
// reading one state back rather than reversing each change. At most
// kMaxSteps are kept; the oldest go first. The history also remembers which
// step the last save stood at, so that undoing back to it can say "saved".

#include <QByteArray>
#include <QRect>
#include <QString>
#include <QStringList>
#include <cstddef>
#include <cstdint>
#include <vector>

struct TUndoState {
  // The card's stream in pieces (one or more per object, and the list's
  // start and end) that joined make the stream. A piece equal to one of the
  // state before shares that piece's bytes (Share), so a step costs what
  // changed.
  std::vector<QByteArray> card;
  QString background;
  QStringList selection;
  // Where the objects lay on screen, in card order, and the zoom of then:
  // read back at that zoom they lie exactly there again (a zoomed view
  // rounds, so the 100 % values alone could put them a pixel off).
  std::vector<QRect> view;
  float viewZoom = 1.0f;

  QByteArray CardBytes() const;
  // The same card and background, with the objects where they were on
  // screen (at a zoom a nudge can move an object without changing the
  // 100 % values); the selection is no change to the card.
  bool SameCard(const TUndoState& other) const {
    return card == other.card && background == other.background && view == other.view && viewZoom == other.viewZoom;
  }
  // Makes every piece equal to a piece of other share that piece's bytes.
  void Share(const TUndoState& other);
};

struct TUndoStep {
  QString name;
  TUndoState before;
  TUndoState after;
  // Steps with the same non-empty key recorded close together make one (a run of arrow keys).
  QString mergeKey;
  std::uint32_t tick = 0;
};

class TUndoHistory {
 public:
  static constexpr std::size_t kMaxSteps = 100;
  // Steps with the same merge key recorded less than this many milliseconds apart make one.
  static constexpr std::uint32_t kMergeInterval = 1000;

  // Adds a step after the current one; the steps that could have been redone are dropped.
  void Push(TUndoStep step);
  // Extends the last step to a new "after" state when the step is the same
  // kind of action on the same objects, recorded within kMergeInterval, and
  // the card was not saved or undone in between. A step that ends where it
  // began is dropped. False when the step cannot take it.
  bool Merge(const QString& mergeKey, std::uint32_t tick, const TUndoState& after);

  bool CanUndo() const { return index_ > 0; }
  bool CanRedo() const { return index_ < steps_.size(); }
  // The names of the step Undo and Redo would take; empty when there is none.
  QString UndoName() const { return CanUndo() ? steps_[index_ - 1].name : QString(); }
  QString RedoName() const { return CanRedo() ? steps_[index_].name : QString(); }
  // Moves back or on by one step and returns it; null when there is none.
  const TUndoStep* Undo();
  const TUndoStep* Redo();

  // No steps; the state now counts as the saved one.
  void Clear();
  // The state now is the one last saved.
  void MarkSaved() { saved_ = static_cast<std::ptrdiff_t>(index_); }
  bool AtSavedState() const { return saved_ == static_cast<std::ptrdiff_t>(index_); }

  std::size_t Count() const { return steps_.size(); }
  // How many steps are done (the ones Undo can take).
  std::size_t Index() const { return index_; }
  const TUndoStep& Step(std::size_t i) const { return steps_.at(i); }
  // The bytes the steps' states hold, each shared piece counted once.
  std::size_t ByteSize() const;

 private:
  std::vector<TUndoStep> steps_;
  std::size_t index_ = 0;
  // The index the last save stood at; -1 once that state can no longer be reached.
  std::ptrdiff_t saved_ = 0;
};
