// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/widgets/Control.h"

#include "platform/graphics/QtCanvas.h"
#include "platform/widgets/WinControl.h"

TControl::TControl(TComponent* owner) : TComponent(owner) {}

TControl::~TControl() {
  if (parent_) parent_->RemoveControl(this);
}

const TClassInfo& TControl::StaticClass() {
  static const TClassInfo info{QStringLiteral("TControl"), &TComponent::StaticClass(), {}, {}};
  return info;
}

void TControl::SetParent(TWinControl* parent) {
  if (parent == parent_) return;
  if (parent_) parent_->RemoveControl(this);
  parent_ = parent;
  if (parent_) parent_->InsertControl(this);
}

void TControl::SetBounds(int left, int top, int width, int height) {
  if (left == left_ && top == top_ && width == width_ && height == height_) return;
  if (parent_ && visible_) parent_->InvalidateSurface();
  left_ = left;
  top_ = top;
  width_ = width;
  height_ = height;
  BoundsSet();
}

void TControl::SetVisible(bool visible) {
  if (visible == visible_) return;
  visible_ = visible;
  if (parent_) parent_->InvalidateSurface();
}

TCanvas& TControl::Canvas() {
  if (!canvas_) canvas_ = std::make_unique<QtCanvas>();
  if (parent_) {
    parent_->Canvas();  // brings the surface up to date
    canvas_->SetTarget(const_cast<QImage*>(&parent_->Surface()));
    canvas_->SetOrigin(QPoint(left_, top_));
    canvas_->SetBounds(QRect(left_, top_, std::max(0, width_), std::max(0, height_)));
  }
  return *canvas_;
}

void TControl::Invalidate() {
  if (parent_) parent_->InvalidateSurface();
}

void TControl::Repaint() {
  if (parent_) {
    parent_->PaintNow();
  } else if (auto* host = dynamic_cast<TWinControl*>(this)) {
    host->PaintNow();
  }
}

void TControl::BringToFront() {
  if (parent_) parent_->MoveControl(this, true);
}

void TControl::SendToBack() {
  if (parent_) parent_->MoveControl(this, false);
}

bool TControl::MouseCapture() const { return parent_ && parent_->CaptureControl() == this; }

void TControl::SetMouseCapture(bool capture) {
  if (!parent_) return;
  if (capture)
    parent_->SetCaptureControl(this);
  else if (parent_->CaptureControl() == this)
    parent_->SetCaptureControl(nullptr);
}

bool TControl::Focused() const { return parent_ && parent_->FocusedControl() == this; }

bool TControl::CanFocus() const { return IsWindowed() && visible_ && enabled_ && parent_; }

void TControl::SetFocus() {
  if (parent_) parent_->FocusControl(this);
}

QPoint TControl::ClientToScreen(QPoint p) const {
  if (parent_) return parent_->ClientToScreen(p + QPoint(left_, top_));
  return p;
}

void TControl::MouseDown(TMouseButton button, TShiftState shift, int x, int y) {
  if (OnMouseDown) OnMouseDown(*this, button, shift, x, y);
}

void TControl::MouseMove(TShiftState shift, int x, int y) {
  if (OnMouseMove) OnMouseMove(*this, shift, x, y);
}

void TControl::MouseUp(TMouseButton button, TShiftState shift, int x, int y) {
  if (OnMouseUp) OnMouseUp(*this, button, shift, x, y);
}

void TControl::DblClick() {
  if (OnDblClick) OnDblClick(*this);
}

void TControl::KeyDown(int& key, TShiftState shift) {
  if (OnKeyDown) OnKeyDown(*this, key, shift);
}

void TControl::KeyUp(int& key, TShiftState shift) {
  if (OnKeyUp) OnKeyUp(*this, key, shift);
}

int QtKeyToVirtualKey(int qtKey, bool keypad) {
  if (qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z) return 'A' + (qtKey - Qt::Key_A);
  if (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9 && !keypad) return '0' + (qtKey - Qt::Key_0);
  if (qtKey >= Qt::Key_F1 && qtKey <= Qt::Key_F12) return VK_F1 + (qtKey - Qt::Key_F1);
  switch (qtKey) {
    case Qt::Key_Backspace: return VK_BACK;
    case Qt::Key_Tab:
    case Qt::Key_Backtab: return VK_TAB;
    case Qt::Key_Return:
    case Qt::Key_Enter: return VK_RETURN;
    case Qt::Key_Shift: return VK_SHIFT;
    case Qt::Key_Control: return VK_CONTROL;
    case Qt::Key_Alt: return VK_MENU;
    case Qt::Key_Escape: return VK_ESCAPE;
    case Qt::Key_PageUp: return VK_PRIOR;
    case Qt::Key_PageDown: return VK_NEXT;
    case Qt::Key_End: return VK_END;
    case Qt::Key_Home: return VK_HOME;
    case Qt::Key_Left: return VK_LEFT;
    case Qt::Key_Up: return VK_UP;
    case Qt::Key_Right: return VK_RIGHT;
    case Qt::Key_Down: return VK_DOWN;
    case Qt::Key_Insert: return VK_INSERT;
    case Qt::Key_Delete: return VK_DELETE;
    case Qt::Key_Menu: return VK_APPS;
    case Qt::Key_Plus: return keypad ? VK_ADD : 0xBB;
    case Qt::Key_Minus: return keypad ? VK_SUBTRACT : 0xBD;
    default: return 0;
  }
}

TShiftState ShiftStateFromQt(Qt::KeyboardModifiers modifiers, Qt::MouseButtons buttons) {
  TShiftState s = 0;
  if (modifiers & Qt::ShiftModifier) s |= ssShift;
  if (modifiers & Qt::AltModifier) s |= ssAlt;
  if (modifiers & Qt::ControlModifier) s |= ssCtrl;
  if (buttons & Qt::LeftButton) s |= ssLeft;
  if (buttons & Qt::RightButton) s |= ssRight;
  if (buttons & Qt::MiddleButton) s |= ssMiddle;
  return s;
}
