// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/Kvhandle.h"

#include "core/Kvbasepnl.h"
#include "core/Kvgraphc.h"
#include "platform/base/Clock.h"
#include "platform/widgets/Menus.h"

#include <algorithm>
#include <cmath>

namespace {
bool IsArrow(int key) { return key == VK_LEFT || key == VK_UP || key == VK_RIGHT || key == VK_DOWN; }
}  // namespace

TKvHandle::TKvHandle(TKvBasePanel* panel) : TControl(panel), panel_(panel) {
  Place(0, 0, 24, 24);
  SetParent(panel);
}

const TClassInfo& TKvHandle::StaticClass() {
  static const TClassInfo info{QStringLiteral("TKvHandle"), &TControl::StaticClass(), {}, {}};
  return info;
}

// ---------------------------------------------------------------- selection

void TKvHandle::Select(TKvGraphicControl* object) {
  // An unselectable object is turned away before the press time is restarted; null or an already
  // selected object restarts it and changes nothing else.
  if (object && object->Unselectable()) return;
  mouseDownTick_ = Clock::GetTickCount();
  if (!object || IndexOfSelected(object) >= 0) return;
  Screen::SetCursor(crHandGrab);
  if (selection_.empty()) {
    feedbackRect_ = {};
    SetEnabled(true);
    Show();
    Place(object->Left() - 2, object->Top() - 2, object->Width() + 5, object->Height() + 5);
  } else {
    // The handle reaches 3 pixels past the objects on the right and bottom, so 3 is taken off
    // before the union and added back after. A handle at 98 with width 55 covers up to 150; adding
    // an object from 200 to 240 gives left 98, right 240 and width 145.
    const int l = std::min(Left(), object->Left() - 2);
    const int t = std::min(Top(), object->Top() - 2);
    const int r = std::max(Left() + Width() - 3, object->Left() + object->Width());
    const int b = std::max(Top() + Height() - 3, object->Top() + object->Height());
    Place(l, t, r - l + 3, b - t + 3);
  }
  selection_.push_back(object);
  // Resets any grip left from an earlier hover, so a drag that follows this press moves the object
  // and does not resize it.
  gripMode_ = gmMove;
  if (HasState(csDesigning)) return;
  BringToFront();
  // With the capture, the moves and the release of the press that selected the object arrive here,
  // and MouseMove can turn them into a drag.
  SetMouseCapture(true);
  if (CanFocus()) SetFocus();
  Invalidate();
}

// The union is computed afresh from the remaining objects, since the old rectangle cannot tell
// which object set which edge. An object that is not selected is not an error; the handle is just
// refitted. When nothing remains, the handle is disabled and hidden so that it takes no more
// input.
void TKvHandle::Deselect(TKvGraphicControl* object) {
  const auto it = std::find(selection_.begin(), selection_.end(), object);
  if (it != selection_.end()) selection_.erase(it);
  if (!selection_.empty()) {
    int l = selection_.front()->Left(), t = selection_.front()->Top();
    int r = l + selection_.front()->Width(), b = t + selection_.front()->Height();
    for (const TKvGraphicControl* o : selection_) {
      l = std::min(l, o->Left());
      t = std::min(t, o->Top());
      r = std::max(r, o->Left() + o->Width());
      b = std::max(b, o->Top() + o->Height());
    }
    l -= 2;
    t -= 2;
    Place(l, t, r - l + 3, b - t + 3);
  } else {
    SetEnabled(false);
    Hide();
    feedbackRect_ = {};
  }
  Invalidate();
}

void TKvHandle::DeselectAll() {
  selection_.clear();
  Hide();
  SetEnabled(false);
  Place(Left(), Top(), 24, 24);
  feedbackRect_ = {};
  Invalidate();
}

// Places the handle around the objects as they are now, without moving them: an object at 100 with
// width 50 gives left 98 and width 56. Does nothing for an empty selection.
void TKvHandle::FitToSelection() {
  if (selection_.empty()) return;
  BringToFront();
  int l = selection_.front()->Left(), t = selection_.front()->Top();
  int r = l + selection_.front()->Width(), b = t + selection_.front()->Height();
  for (const TKvGraphicControl* o : selection_) {
    l = std::min(l, o->Left());
    t = std::min(t, o->Top());
    r = std::max(r, o->Left() + o->Width());
    b = std::max(b, o->Top() + o->Height());
  }
  Place(l - 2, t - 2, r - l + 6, b - t + 6);
  Invalidate();
}

int TKvHandle::IndexOfSelected(const TKvGraphicControl* object) const {
  const auto it = std::find(selection_.begin(), selection_.end(), object);
  return it == selection_.end() ? -1 : static_cast<int>(it - selection_.begin());
}

TKvGraphicControl* TKvHandle::SelectedAt(int index) const {
  if (index < 0 || index >= SelectedCount()) return nullptr;
  return selection_[static_cast<std::size_t>(index)];
}

void TKvHandle::BringSelectionToFront() {
  if (selection_.empty()) return;
  // Objects are raised in selection order, so the last one selected ends on top, and the handle
  // then goes above them all to keep receiving the mouse.
  for (TKvGraphicControl* o : selection_) o->BringToFront();
  BringToFront();
  if (CanFocus()) SetFocus();
}

void TKvHandle::SendSelectionToBack() {
  if (selection_.empty()) return;
  // Each object goes below the one before, so the last one selected ends at the very back.
  for (TKvGraphicControl* o : selection_) o->SendToBack();
  BringToFront();
  if (CanFocus()) SetFocus();
}

// ---------------------------------------------------------------- properties

void TKvHandle::SetColor(TColor color) {
  color_ = color;
  Invalidate();
}

void TKvHandle::SetSecondaryColor(TColor color) {
  secondaryColor_ = color;
  Invalidate();
}

void TKvHandle::SetGridX(int value) {
  // Values outside 1 to 32 are ignored, not clamped. Zero must never get through, because
  // ComputeDragBounds divides by the grid.
  if (value < 1 || value > 32 || value == storedGridX_) return;
  storedGridX_ = gridX_ = value;
  Invalidate();
}

void TKvHandle::SetGridY(int value) {
  if (value < 1 || value > 32 || value == storedGridY_) return;
  storedGridY_ = gridY_ = value;
  Invalidate();
}

// A grid of 1 leaves coordinates as they are, so it serves as "off", while the stored sizes wait
// for snapping to be turned on again.
void TKvHandle::SetSnapToGrid(bool snap) {
  gridX_ = snap ? storedGridX_ : 1;
  gridY_ = snap ? storedGridY_ : 1;
}

// ---------------------------------------------------------------- moving the selection

void TKvHandle::SetBounds(int left, int top, int width, int height) {
  const int dl = left - Left(), dt = top - Top(), dw = width - Width(), dh = height - Height();
  // Iterates over a copy, so the loop stays valid if resizing an object leads to a change of
  // selection_.
  const std::vector<TKvGraphicControl*> objects = selection_;
  for (TKvGraphicControl* o : objects)
    if (!o->Locked()) o->SetBounds(o->Left() + dl, o->Top() + dt, o->Width() + dw, o->Height() + dh);
  Place(left, top, width, height);
}

// Turns a mouse point, relative to the handle, into the bounds the handle would get, without
// changing anything. Left and top grips keep the opposite edge still: from left 98, width 55, a
// new left of 104 gives width 49, and the right edge stays at 153. The grid applies to the handle,
// whose edge lies 2 pixels outside the object.
TBounds TKvHandle::ComputeDragBounds(int x, int y) const {
  const int dx = x - dragOrigin_.x(), dy = y - dragOrigin_.y();
  const int l = Left(), t = Top(), w = Width(), h = Height();
  // Integer division cuts toward zero: with a grid of 8, 105 becomes 104 and -5 becomes 0.
  const auto snapX = [this](int v) { return gridX_ * (v / gridX_); };
  const auto snapY = [this](int v) { return gridY_ * (v / gridY_); };
  TBounds b{l, t, w, h};
  switch (gripMode_) {
    case gmMove:
      b.Left = snapX(l + dx);
      b.Top = snapY(t + dy);
      break;
    case gmTopLeft:
      b.Left = snapX(l + dx);
      b.Top = snapY(t + dy);
      b.Width = w + l - b.Left;
      b.Height = h + t - b.Top;
      break;
    case gmTopRight:
      b.Top = snapY(t + dy);
      // A size snaps to a grid multiple less one: width 55 dragged by 7 with a grid of 8 gives 62,
      // then 56, then 55.
      b.Width = snapX(w + dx) - 1;
      b.Height = h + t - b.Top;
      break;
    case gmBottomLeft:
      b.Left = snapX(l + dx);
      b.Width = w + l - b.Left;
      b.Height = snapY(h + dy) - 1;
      break;
    case gmBottomRight:
      b.Width = snapX(w + dx) - 1;
      b.Height = snapY(h + dy) - 1;
      break;
    case gmTop:
      b.Top = snapY(t + dy);
      b.Height = h + t - b.Top;
      break;
    case gmLeft:
      b.Left = snapX(l + dx);
      b.Width = w + l - b.Left;
      break;
    case gmBottom: b.Height = snapY(h + dy) - 1; break;
    case gmRight: b.Width = snapX(w + dx) - 1; break;
  }
  b.Width = std::max(b.Width, 5);
  b.Height = std::max(b.Height, 5);
  return b;
}

// Drawing the same XOR frame twice restores the pixels, so feedbackRect_ remembers what is on
// screen and is erased before a new frame is drawn; all zeros means no frame. The insets turn
// handle bounds into the object's outline: left 98, width 55 gives 100 to 150. With show false, x
// and y are unused.
void TKvHandle::DrawFeedback(int x, int y, bool show) {
  if (!feedbackRect_.IsZero()) {
    const TBounds& f = feedbackRect_;
    panel_->DrawXorFrame({f.Left + 2, f.Top + 2, f.Left + f.Width - 3, f.Top + f.Height - 3});
    feedbackRect_ = {};
  }
  if (!show) return;
  const TBounds b = ComputeDragBounds(x, y);
  panel_->DrawXorFrame({b.Left + 2, b.Top + 2, b.Left + b.Width - 3, b.Top + b.Height - 3});
  feedbackRect_ = b;
}

// ---------------------------------------------------------------- painting

void TKvHandle::Paint(TCanvas&) {
  if (HasState(csDesigning)) return;
  TCanvas& canvas = panel_->Canvas();
  canvas.Brush().SetStyle(bsSolid);
  canvas.Brush().SetColor(SelectedCount() == 1 ? color_ : secondaryColor_);
  for (TKvGraphicControl* o : selection_) o->DrawSelectionMarks();
}

// ---------------------------------------------------------------- mouse

bool TKvHandle::InSelectedFrame(QPoint p, TKvGraphicControl** found) const {
  for (TKvGraphicControl* o : selection_) {
    const TRect frame{o->Left() - 2, o->Top() - 2, o->Left() + o->Width() + 2, o->Top() + o->Height() + 2};
    if (PtInRect(frame, p)) {
      if (found) *found = o;
      return true;
    }
  }
  return false;
}

// Limits the mouse point to the panel but returns it relative to the handle: with Left at 98, x =
// -120 becomes -98, which is panel position 0.
QPoint TKvHandle::Clamp(int x, int y) const {
  if (Left() + x < 0) x = -Left();
  if (Top() + y < 0) y = -Top();
  if (Left() + x > panel_->Width()) x = panel_->Width() - Left();
  if (Top() + y > panel_->Height()) y = panel_->Height() - Top();
  return {x, y};
}

void TKvHandle::ForwardMouse(bool release, TMouseButton button, int x, int y) {
  // No windowed children other than the handle live on a design panel, so the
  // message goes to the panel itself, which finds the object under the point.
  panel_->SendMouseMessage(release, button, 0, QPoint(x, y));
}

bool TKvHandle::SelectionLocked() const {
  if (selection_.empty()) return false;
  for (const TKvGraphicControl* o : selection_)
    if (!o->Locked()) return false;
  return true;
}

void TKvHandle::MouseDown(TMouseButton button, TShiftState shift, int x, int y) {
  mouseDownTick_ = Clock::GetTickCount();
  const QPoint p(Left() + x, Top() + y);
  if (panel_->Pointing() && button == mbLeft && (InSelectedFrame(p) || !selection_.empty())) {
    dragOrigin_ = QPoint(x, y);
    dragging_ = true;
    // A locked selection does not move: say so while the button is held.
    if (SelectionLocked()) Screen::SetCursor(crNoDrop);
    TControl::MouseDown(button, shift, x, y);
    return;
  }
  if (button == mbRight) {
    TKvGraphicControl* object = nullptr;
    if (InSelectedFrame(p, &object) && SelectedCount() == 1 && object->PopupMenu())
      object->PopupMenu()->Popup(ClientToScreen(QPoint(x, y)));
    else if (backgroundMenu_)
      backgroundMenu_->Popup(ClientToScreen(QPoint(x, y)));
    return;
  }
  Screen::SetCursor(crDefault);
  ForwardMouse(false, button, p.x(), p.y());
}

void TKvHandle::MouseMove(TShiftState shift, int x, int y) {
  if (doubleClicked_) {
    dragging_ = false;
    doubleClicked_ = false;
  }
  if (!panel_->Pointing()) {
    Screen::SetCursor(crDrag);
    TControl::MouseMove(shift, x, y);
    return;
  }
  if ((shift & ssLeft) && !dragging_) {
    if (mouseDownTick_ > 0 && Clock::GetTickCount() - mouseDownTick_ > 10) {
      dragOrigin_ = QPoint(x, y);
      dragging_ = true;
      if (SelectionLocked()) Screen::SetCursor(crNoDrop);
    }
    TControl::MouseMove(shift, x, y);
    return;
  }
  if (!(shift & ssLeft)) SetMouseCapture(false);
  if (!dragging_) Screen::SetCursor(crHandGrab);
  TGripMode mode = gmMove;
  if (SelectedCount() == 1) {
    const int w = Width(), h = Height();
    TCursor cursor = crNone;
    const double midX = static_cast<int>(w) * 0.5, midY = static_cast<int>(h) * 0.5;
    if (std::abs(x) < 8 && std::abs(y) < 8) mode = gmTopLeft, cursor = crSizeNWSE;
    if (std::abs(x - w) < 8 && std::abs(y - h) < 8) mode = gmBottomRight, cursor = crSizeNWSE;
    if (std::abs(x - w) < 8 && std::abs(y) < 8) mode = gmTopRight, cursor = crSizeNESW;
    if (std::abs(x) < 8 && std::abs(y - h) < 8) mode = gmBottomLeft, cursor = crSizeNESW;
    if (std::abs(x - midX) < 6.0 && std::abs(y) < 8) mode = gmTop, cursor = crSizeNS;
    if (std::abs(x - midX) < 6.0 && std::abs(y - h) < 8) mode = gmBottom, cursor = crSizeNS;
    if (std::abs(y - midY) < 6.0 && std::abs(x) < 8) mode = gmLeft, cursor = crSizeWE;
    if (std::abs(y - midY) < 6.0 && std::abs(x - w) < 8) mode = gmRight, cursor = crSizeWE;
    if (cursor != crNone && !dragging_) Screen::SetCursor(cursor);
  }
  if (dragging_ && SelectionLocked()) {
    // Nothing would move: no frame, only the no-drop cursor.
    Screen::SetCursor(crNoDrop);
  } else if (dragging_) {
    const QPoint c = Clamp(x, y);
    DrawFeedback(c.x(), c.y(), true);
  } else {
    gripMode_ = mode;
  }
  TControl::MouseMove(shift, x, y);
}

void TKvHandle::MouseUp(TMouseButton button, TShiftState shift, int x, int y) {
  if (dragging_ && Clock::GetTickCount() - mouseDownTick_ < 150) dragOrigin_ = QPoint(x, y);
  mouseDownTick_ = 0;
  if (dragging_ && button == mbLeft) {
    const QPoint c = Clamp(x, y);
    // A locked selection stays, and so does the handle over it.
    if (c != dragOrigin_ && !SelectionLocked()) {
      Invalidate();
      const TBounds b = ComputeDragBounds(c.x(), c.y());
      const TPanelAction action(*panel_, gripMode_ == gmMove ? QStringLiteral("Move") : QStringLiteral("Resize"));
      SetBounds(b.Left, b.Top, b.Width, b.Height);
    }
    DrawFeedback(0, 0, false);
    if (CanFocus()) SetFocus();
    dragging_ = false;
    Screen::SetCursor(crDefault);
    SetMouseCapture(false);
    TControl::MouseUp(button, shift, x, y);
  } else {
    ForwardMouse(true, button, Left() + x, Top() + y);
  }
  Invalidate();
}

void TKvHandle::DblClick() {
  doubleClicked_ = true;
  TControl::DblClick();
}

void TKvHandle::MouseLeave() {
  if (dragging_) return;
  Screen::SetCursor(panel_->Pointing() ? crDefault : crDrag);
}

// ---------------------------------------------------------------- keyboard

void TKvHandle::KeyDown(int& key, TShiftState shift) {
  // Takes the old frame off the screen before keyRect_ changes; the call at the end draws it
  // again. The two must stay paired, or traces remain.
  if (keyMoving_) panel_->DrawXorFrame(keyRect_);
  if (IsArrow(key)) {
    if (!keyMoving_) {
      keyMoving_ = true;
      // Starts from the object's outline, not the handle's bounds. KeyUp reverses these insets.
      keyRect_ = {Left() + 2, Top() + 2, Left() + Width() - 3, Top() + Height() - 3};
    }
    TRect& r = keyRect_;
    const int w = r.Right - r.Left + 1, h = r.Bottom - r.Top + 1;
    // Shift resizes a single selection by its right or bottom edge, down to 10 pixels; otherwise
    // the arrows move the frame. Steps are one pixel and ignore the grid.
    const bool resize = (shift & ssShift) && SelectedCount() == 1;
    const auto move = [&r](int dx, int dy) { r = {r.Left + dx, r.Top + dy, r.Right + dx, r.Bottom + dy}; };
    switch (key) {
      case VK_LEFT:
        if (resize) {
          if (w > 10) r.Right -= 1;
        } else if (r.Left > 0) {
          move(-1, 0);
        }
        break;
      case VK_UP:
        if (resize) {
          if (h > 10) r.Bottom -= 1;
        } else if (r.Top > 0) {
          move(0, -1);
        }
        break;
      case VK_RIGHT:
        // w + r.Left is one past the right edge, so the frame stops growing or moving once it has
        // passed the panel's width.
        if (panel_->Width() >= w + r.Left) {
          if (resize)
            r.Right += 1;
          else
            move(1, 0);
        }
        break;
      case VK_DOWN:
        if (panel_->Height() >= h + r.Top) {
          if (resize)
            r.Bottom += 1;
          else
            move(0, 1);
        }
        break;
    }
  }
  TControl::KeyDown(key, shift);
  if (keyMoving_) panel_->DrawXorFrame(keyRect_);
}

void TKvHandle::KeyUp(int& key, TShiftState shift) {
  TControl::KeyUp(key, shift);
  if (!keyMoving_) return;
  keyMoving_ = false;
  // A run of arrow keys on the same selection is one action; the keys only grow the frame's right and bottom edges.
  const bool resized = keyRect_.Right - keyRect_.Left != Width() - 5 || keyRect_.Bottom - keyRect_.Top != Height() - 5;
  const TPanelAction action(*panel_, resized ? QStringLiteral("Resize") : QStringLiteral("Move"), true);
  SetBounds(keyRect_.Left - 2, keyRect_.Top - 2, keyRect_.Right - keyRect_.Left + 5,
            keyRect_.Bottom - keyRect_.Top + 5);
  Invalidate();
  panel_->Repaint();
}
