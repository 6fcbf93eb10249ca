// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The undo history of the card on a panel. It listens to the panel's user
// actions: when one starts it takes the card's state (the card-file bytes
// at 100 %, the background picture chosen, the selection by name), when it
// ends it takes the state again and records a step if the card, its
// background or an object's place on screen changed. Undo and redo read a
// step's state back onto the panel at the panel's zoom and select what was
// selected.

#include "platform/base/Event.h"
#include "platform/base/UndoHistory.h"

#include <functional>
#include <utility>

class TKvBasePanel;

class TCardHistory {
 public:
  explicit TCardHistory(TKvBasePanel& panel);
  TCardHistory(const TCardHistory&) = delete;
  TCardHistory& operator=(const TCardHistory&) = delete;

  // The card's background choice lives with whoever picks it (a file name;
  // empty for none): how to read it and how to put one back.
  std::function<QString()> GetBackground;
  std::function<void(const QString& background)> SetBackground;

  bool CanUndo() const { return steps_.CanUndo(); }
  bool CanRedo() const { return steps_.CanRedo(); }
  QString UndoName() const { return steps_.UndoName(); }
  QString RedoName() const { return steps_.RedoName(); }
  // False when there was nothing to undo or redo, or an action is under way
  // (a command running, an arrow key held down).
  bool Undo();
  bool Redo();

  // A new card or another card opened: no steps, and this state counts as saved.
  void Clear();
  void MarkSaved() { steps_.MarkSaved(); }
  bool AtSavedState() const { return steps_.AtSavedState(); }
  const TUndoHistory& Steps() const { return steps_; }
  // Trades the steps for another set: the other side of a card keeps its own while it is not on screen.
  void SwapSteps(TUndoHistory& other) {
    std::swap(steps_, other);
    Changed();
  }

  // The state of the card on the panel now, and putting one back.
  TUndoState Capture() const;
  void Restore(const TUndoState& state);
  // True while Undo or Redo puts a state back.
  bool Restoring() const { return restoring_; }

  // After a step was recorded, undone or redone, and after Clear.
  TEvent<> Changed;

 private:
  void ActionStarted();
  void ActionEnded();
  bool Busy() const;

  TKvBasePanel& panel_;
  TUndoHistory steps_;
  TUndoState before_;
  bool recording_ = false;
  bool restoring_ = false;
  TConnection started_;
  TConnection ended_;
};
