// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A windowed control: a real QWidget that hosts window-less controls. It
// paints itself and its children in child order onto one off-screen image,
// hit-tests mouse events from the top child down, honours mouse capture,
// sends enter and leave, keeps the keyboard focus on a child, and runs
// posted calls on the Qt event loop.

#include "platform/Control.h"
#include "platform/QtCanvas.h"

#include <QImage>
#include <QWidget>
#include <functional>
#include <vector>

class TWinControl : public QWidget, public TControl {
 public:
  explicit TWinControl(TComponent* owner, QWidget* parentWidget = nullptr);
  ~TWinControl() override;

  static const TClassInfo& StaticClass();
  const TClassInfo& ClassInfo() const override { return StaticClass(); }

  int ControlCount() const { return static_cast<int>(controls_.size()); }
  TControl* Controls(int index) const { return controls_.at(static_cast<std::size_t>(index)); }
  int IndexOfControl(const TControl* control) const;

  void SetBounds(int left, int top, int width, int height) override;
  void SetVisible(bool visible);

  // The host's own canvas on its surface, origin at its top-left.
  TCanvas& Canvas();
  // The composed surface as last painted; composes it first when out of date.
  const QImage& Surface();
  // Composes the whole surface now: the host's Paint, then every visible child in order.
  void PaintNow();
  // Marks the surface out of date; it is composed again before it is next shown.
  void InvalidateSurface();

  TControl* CaptureControl() const { return capture_; }
  void SetCaptureControl(TControl* control) { capture_ = control; }
  TControl* FocusedControl() const { return focus_; }
  void FocusControl(TControl* control);

  // Runs fn later on the event loop (a posted message); dropped if the host is gone by then.
  void PostCall(std::function<void()> fn);

  // Delivers a press or release as a button message to the host window: to the
  // window-less child under the point, else to the host itself.
  void SendMouseMessage(bool release, TMouseButton button, TShiftState shift, QPoint point);
  // Where the mouse was at the last mouse event, in host pixels.
  QPoint LastMousePos() const { return lastMousePos_; }

  // The topmost visible, enabled child under a point of the host, windowed children first.
  TControl* ControlAt(QPoint point) const;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void keyReleaseEvent(QKeyEvent* event) override;
  void leaveEvent(QEvent* event) override;
  bool event(QEvent* event) override;

 private:
  friend class TControl;
  void InsertControl(TControl* control);
  void RemoveControl(TControl* control);
  void MoveControl(TControl* control, bool toFront);
  TControl* Target(QPoint point) const;
  void TrackHover(QPoint point);
  QPoint ToTarget(TControl* target, QPoint point) const;
  void EnsureSurface();

  std::vector<TControl*> controls_;
  QImage surface_;
  bool dirty_ = true;
  bool painting_ = false;
  QPoint lastMousePos_;
  QtCanvas canvas_;
  TControl* capture_ = nullptr;
  TControl* hover_ = nullptr;
  TControl* focus_ = nullptr;
};

// Lets pending events run: posted calls, repaints, timers.
void ProcessMessages();
