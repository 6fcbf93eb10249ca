// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Window-less controls: bounds in the host's pixels, painting order, mouse
// and key events, cursor and popup menu. A control lives on a windowed
// control (TWinControl) that paints it and delivers its events.

#include "platform/base/Component.h"
#include "platform/graphics/Canvas.h"
#include "platform/graphics/Screen.h"

#include <QPoint>
#include <functional>
#include <memory>

class TWinControl;
class TPopupMenu;
class QtCanvas;

enum TMouseButton { mbLeft, mbRight, mbMiddle };

enum TShiftFlag : unsigned {
  ssShift = 1,
  ssAlt = 2,
  ssCtrl = 4,
  ssLeft = 8,
  ssRight = 16,
  ssMiddle = 32,
  ssDouble = 64,
};
using TShiftState = unsigned;

class TControl;
using TMouseEvent = std::function<void(TControl& sender, TMouseButton button, TShiftState shift, int x, int y)>;
using TMouseMoveEvent = std::function<void(TControl& sender, TShiftState shift, int x, int y)>;
using TKeyEvent = std::function<void(TControl& sender, int& key, TShiftState shift)>;
using TNotifyEvent = std::function<void(TControl& sender)>;

class TControl : public TComponent {
 public:
  explicit TControl(TComponent* owner);
  ~TControl() override;

  static const TClassInfo& StaticClass();
  const TClassInfo& ClassInfo() const override { return StaticClass(); }

  TWinControl* Parent() const { return parent_; }
  // Moves the control onto another host (or none); it goes to the top of the painting order of its kind.
  virtual void SetParent(TWinControl* parent);

  int Left() const { return left_; }
  int Top() const { return top_; }
  int Width() const { return width_; }
  int Height() const { return height_; }
  void SetLeft(int v) { SetBounds(v, top_, width_, height_); }
  void SetTop(int v) { SetBounds(left_, v, width_, height_); }
  void SetWidth(int v) { SetBounds(left_, top_, v, height_); }
  void SetHeight(int v) { SetBounds(left_, top_, width_, v); }
  TRect BoundsRect() const { return TRect::FromBounds(left_, top_, width_, height_); }
  TRect ClientRect() const { return {0, 0, width_, height_}; }
  // Sets all four at once; runs BoundsSet at once when anything changed.
  virtual void SetBounds(int left, int top, int width, int height);

  bool Visible() const { return visible_; }
  virtual void SetVisible(bool visible);
  void Show() { SetVisible(true); }
  void Hide() { SetVisible(false); }
  bool Enabled() const { return enabled_; }
  void SetEnabled(bool enabled) { enabled_ = enabled; }

  TCursor Cursor() const { return cursor_; }
  void SetCursor(TCursor cursor) { cursor_ = cursor; }
  QString Hint() const { return hint_; }
  void SetHint(QString hint) { hint_ = std::move(hint); }
  TPopupMenu* PopupMenu() const { return popupMenu_; }
  void SetPopupMenu(TPopupMenu* menu) { popupMenu_ = menu; }

  // Windowed controls are painted and hit-tested above the window-less ones, and can hold the focus.
  virtual bool IsWindowed() const { return false; }

  // Draws the control; the canvas has its origin at the control's top-left and is clipped to its bounds.
  virtual void Paint(TCanvas& canvas) {}
  // A canvas on the host's surface at this control's position (for drawing outside Paint).
  TCanvas& Canvas();
  void Invalidate();
  void Repaint();
  void BringToFront();
  void SendToBack();

  bool MouseCapture() const;
  void SetMouseCapture(bool capture);
  bool Focused() const;
  bool CanFocus() const;
  void SetFocus();

  virtual QPoint ClientToScreen(QPoint p) const;
  QPoint ClientToParent(QPoint p) const { return p + QPoint(left_, top_); }

  // Event entry points called by the host. By default they call the matching event property.
  virtual void MouseDown(TMouseButton button, TShiftState shift, int x, int y);
  virtual void MouseMove(TShiftState shift, int x, int y);
  virtual void MouseUp(TMouseButton button, TShiftState shift, int x, int y);
  virtual void DblClick();
  virtual void MouseEnter() {}
  virtual void MouseLeave() {}
  virtual void KeyDown(int& key, TShiftState shift);
  virtual void KeyUp(int& key, TShiftState shift);

  TMouseEvent OnMouseDown;
  TMouseMoveEvent OnMouseMove;
  TMouseEvent OnMouseUp;
  TNotifyEvent OnDblClick;
  TKeyEvent OnKeyDown;
  TKeyEvent OnKeyUp;

 protected:
  // Runs after the position or size was set (the position-changed notification of the window system).
  virtual void BoundsSet() {}

 private:
  friend class TWinControl;
  TWinControl* parent_ = nullptr;
  int left_ = 0, top_ = 0, width_ = 0, height_ = 0;
  bool visible_ = true;
  bool enabled_ = true;
  TCursor cursor_ = crDefault;
  QString hint_;
  TPopupMenu* popupMenu_ = nullptr;
  std::unique_ptr<QtCanvas> canvas_;
};

// Key codes as the Windows virtual keys the key handlers compare with.
enum TVirtualKey : int {
  VK_BACK = 0x08,
  VK_TAB = 0x09,
  VK_RETURN = 0x0D,
  VK_SHIFT = 0x10,
  VK_CONTROL = 0x11,
  VK_MENU = 0x12,
  VK_ESCAPE = 0x1B,
  VK_PRIOR = 0x21,
  VK_NEXT = 0x22,
  VK_END = 0x23,
  VK_HOME = 0x24,
  VK_LEFT = 0x25,
  VK_UP = 0x26,
  VK_RIGHT = 0x27,
  VK_DOWN = 0x28,
  VK_INSERT = 0x2D,
  VK_DELETE = 0x2E,
  VK_APPS = 0x5D,  // the menu key
  VK_ADD = 0x6B,
  VK_SUBTRACT = 0x6D,
  VK_F1 = 0x70,
  VK_F10 = 0x79,
};

// Turns a Qt key event's key into a virtual key code (0 when it has none).
int QtKeyToVirtualKey(int qtKey, bool keypad);
TShiftState ShiftStateFromQt(Qt::KeyboardModifiers modifiers, Qt::MouseButtons buttons);
