// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A windowed control: a control that hosts window-less controls. It paints
// itself and its children in child order onto one off-screen image,
// hit-tests mouse events from the top child down, honours mouse capture,
// sends enter and leave, keeps the keyboard focus on a child, and runs
// posted calls on the Qt event loop.
//
// It is not a widget. On screen it is shown by a private host widget, made on
// the first call of Host(), that paints the surface and hands mouse, key and
// leave events to the control. The control is the one owner of that widget
// and the one keeper of its bounds and visibility: SetBounds and SetVisible
// move and show the widget, and the widget's own show and hide come back to
// SetVisible. Reading, painting and writing a card therefore never make a
// widget.

#include "platform/graphics/QtCanvas.h"
#include "platform/widgets/Control.h"

#include <QImage>
#include <QObject>
#include <QPointer>
#include <functional>
#include <vector>

class QWidget;
class QKeyEvent;
class QMouseEvent;
class TWinControlHost;

class TWinControl : public TControl {
 public:
  explicit TWinControl(TComponent* owner);
  ~TWinControl() override;

  static const TClassInfo& StaticClass();
  const TClassInfo& ClassInfo() const override { return StaticClass(); }

  int ControlCount() const { return static_cast<int>(controls_.size()); }
  TControl* Controls(int index) const { return controls_.at(static_cast<std::size_t>(index)); }
  int IndexOfControl(const TControl* control) const;

  void SetBounds(int left, int top, int width, int height) override;
  void SetVisible(bool visible) override;
  QPoint ClientToScreen(QPoint p) const override;

  // A magnification of the view only: the host widget shows the control
  // zoom times larger and reads the mouse back into the control's own pixels,
  // so the control and its children keep their bounds. 1 by default.
  void SetViewZoom(double zoom);
  double ViewZoom() const { return viewZoom_; }
  // How many image pixels the surface has per control pixel: the view zoom
  // times the screen's device pixel ratio while a host shows it (never less
  // than 1), so that what is painted stays sharp; 1 for a control that no
  // widget shows.
  double SurfaceScale() const { return surfaceScale_; }
  void SetSurfaceScale(double scale);

  // The widget that shows the control, for the code that embeds it in a
  // window (give it a parent widget, a what's-this text, look for it as an
  // event's receiver). Made on first use; freed with the control.
  QWidget* Host();
  // Whether the host widget exists (it is made only when somebody asks for it).
  bool HasHost() const { return !host_.isNull(); }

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

  // Runs fn later on the event loop (a posted message); dropped if the control is gone by then.
  void PostCall(std::function<void()> fn);

  // Delivers a press or release as a button message to the host window: to the
  // window-less child under the point, else to the host itself.
  void SendMouseMessage(bool release, TMouseButton button, TShiftState shift, QPoint point);
  // Where the mouse was at the last mouse event, in host pixels.
  QPoint LastMousePos() const { return lastMousePos_; }

  // The topmost visible, enabled child under a point of the host, windowed children first.
  TControl* ControlAt(QPoint point) const;

 private:
  friend class TControl;
  friend class TWinControlHost;
  void InsertControl(TControl* control);
  void RemoveControl(TControl* control);
  void MoveControl(TControl* control, bool toFront);
  TControl* Target(QPoint point) const;
  void TrackHover(QPoint point);
  QPoint ToTarget(TControl* target, QPoint point) const;
  void EnsureSurface();
  // The surface's size in image pixels at the current scale.
  QSize SurfaceSize() const;
  // The host widget's geometry: the control's bounds with the view zoom applied to its size.
  QRect HostGeometry() const;
  // A point of the host widget in the control's own pixels.
  QPoint FromHost(QPointF point) const;
  // Asks the host widget, if there is one, to show the surface again.
  void UpdateHost();

  // What the host widget hands over.
  void HostMousePress(const QMouseEvent& event);
  void HostMouseMove(const QMouseEvent& event);
  void HostMouseRelease(const QMouseEvent& event);
  void HostMouseDoubleClick(const QMouseEvent& event);
  // False when the key has no virtual key code (the widget then passes it on).
  bool HostKey(const QKeyEvent& event, bool press);
  void HostLeave();

  std::vector<TControl*> controls_;
  QImage surface_;
  double viewZoom_ = 1.0;
  double surfaceScale_ = 1.0;
  bool dirty_ = true;
  bool painting_ = false;
  QPoint lastMousePos_;
  QtCanvas canvas_;
  TControl* capture_ = nullptr;
  TControl* hover_ = nullptr;
  TControl* focus_ = nullptr;
  // The receiver of posted calls: they die with the control.
  QObject postTarget_;
  // Owned by the control; a parent widget that goes first takes it along, which the pointer notices.
  QPointer<TWinControlHost> host_;
};

// Lets pending events run: posted calls, repaints, timers.
void ProcessMessages();
