// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/CardHistory.h"

#include "core/Kvbasepnl.h"
#include "core/Kvfiler.h"
#include "core/Kvgraphc.h"
#include "platform/base/Clock.h"

TCardHistory::TCardHistory(TKvBasePanel& panel) : panel_(panel) {
  started_ = panel_.ActionStarted.Connect([this] { ActionStarted(); });
  ended_ = panel_.ActionEnded.Connect([this] { ActionEnded(); });
}

TUndoState TCardHistory::Capture() const {
  TUndoState state;
  state.card = TKvLabelObjectFiler::WriteCardPieces(panel_);
  // Objects the last step left as they are share that step's bytes.
  if (steps_.CanUndo()) state.Share(steps_.Step(steps_.Index() - 1).after);
  if (GetBackground) state.background = GetBackground();
  state.viewZoom = panel_.ScaleFactor();
  for (const TKvGraphicControl* o : panel_.Objects())
    state.view.emplace_back(o->Left(), o->Top(), o->Width(), o->Height());
  for (const TKvGraphicControl* o : panel_.Handle().Selection()) state.selection.append(o->Name());
  return state;
}

void TCardHistory::Restore(const TUndoState& state) {
  restoring_ = true;
  panel_.ClearObjects();
  const TFilerResult read = TKvLabelObjectFiler::ReadObjects(panel_.Owner(), panel_, state.CardBytes());
  // The reader names objects afresh; the card had its own names, and keeps them.
  for (TKvGraphicControl* o : read.objects) o->SetName(QString());
  for (std::size_t i = 0; i < read.objects.size(); ++i) read.objects[i]->SetName(read.storedNames[i]);
  panel_.HookAllObjects();
  const bool sameView = state.viewZoom == panel_.ScaleFactor() && state.view.size() == read.objects.size();
  for (std::size_t i = 0; i < read.objects.size(); ++i) {
    TKvGraphicControl* o = read.objects[i];
    if (sameView && panel_.ScaleFactor() != 1.0f) {
      const QRect& r = state.view[i];
      o->AssumeScaleFactor(panel_.ScaleFactor());
      o->SetBounds(r.x(), r.y(), r.width(), r.height());
    } else {
      o->AssumeScaleFactor(1.0f);
      o->SetScaleFactor(panel_.ScaleFactor());
    }
  }
  if (SetBackground && (!GetBackground || GetBackground() != state.background)) SetBackground(state.background);
  for (const QString& name : state.selection)
    for (TKvGraphicControl* o : read.objects)
      if (o->Name() == name) {
        panel_.Handle().Select(o);
        break;
      }
  // Selecting takes the mouse, as a press on an object does; nothing is pressed here.
  panel_.Handle().SetMouseCapture(false);
  panel_.InvalidateSurface();
  restoring_ = false;
}

bool TCardHistory::Busy() const {
  // An arrow key held down moves the handle's frame; its release would move whatever is selected then.
  return panel_.ActionDepth() > 0 || panel_.Handle().KeyMoving();
}

bool TCardHistory::Undo() {
  if (Busy() || !steps_.CanUndo()) return false;
  Restore(steps_.Undo()->before);
  Changed();
  return true;
}

bool TCardHistory::Redo() {
  if (Busy() || !steps_.CanRedo()) return false;
  Restore(steps_.Redo()->after);
  Changed();
  return true;
}

void TCardHistory::Clear() {
  steps_.Clear();
  Changed();
}

void TCardHistory::ActionStarted() {
  recording_ = !restoring_;
  if (recording_) before_ = Capture();
}

void TCardHistory::ActionEnded() {
  if (!recording_) return;
  recording_ = false;
  TUndoState after = Capture();
  if (after.SameCard(before_)) return;
  after.Share(before_);
  const QString name = panel_.ActionName().isEmpty() ? QStringLiteral("Change") : panel_.ActionName();
  const QString mergeKey =
      panel_.ActionMergeable() ? name + QLatin1Char('\n') + before_.selection.join(QLatin1Char('\n')) : QString();
  const std::uint32_t now = Clock::GetTickCount();
  if (!steps_.Merge(mergeKey, now, after)) {
    TUndoStep step;
    step.name = name;
    step.before = std::move(before_);
    step.after = std::move(after);
    step.mergeKey = mergeKey;
    step.tick = now;
    steps_.Push(std::move(step));
  }
  before_ = {};
  Changed();
}
