// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/widgets/WinControl.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QWidget>
#include <algorithm>
#include <cmath>

namespace {

TMouseButton ToButton(Qt::MouseButton button) {
  switch (button) {
    case Qt::RightButton: return mbRight;
    case Qt::MiddleButton: return mbMiddle;
    default: return mbLeft;
  }
}

bool IsHost(const TControl* control, const TWinControl* host) { return control == static_cast<const TControl*>(host); }

}  // namespace

// The widget that shows a windowed control on screen. It owns nothing and
// decides nothing: it paints the control's surface and hands every mouse, key
// and leave event to the control; its show and hide go to the control's one
// visibility flag.
class TWinControlHost final : public QWidget {
 public:
  explicit TWinControlHost(TWinControl& control) : control_(control) {
    setMouseTracking(true);
    setFocusPolicy(Qt::ClickFocus);
    setAttribute(Qt::WA_OpaquePaintEvent);
  }

  void setVisible(bool visible) override { control_.SetVisible(visible); }
  void ShowOrHide(bool visible) { QWidget::setVisible(visible); }

 protected:
  void paintEvent(QPaintEvent*) override {
    // Painted at the screen's resolution and the view's zoom, then shown one image pixel to one device pixel.
    // Painters do not draw smaller than one image pixel per pixel: a view zoomed out below that is painted at
    // that and made smaller as it is shown.
    const double scale = devicePixelRatioF() * control_.ViewZoom();
    control_.SetSurfaceScale(std::max(1.0, scale));
    QPainter painter(this);
    if (scale < 1.0) painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(QRectF(0, 0, width(), height()), control_.Surface());
  }
  void resizeEvent(QResizeEvent* event) override {
    QWidget::resizeEvent(event);
    control_.InvalidateSurface();
  }
  void mousePressEvent(QMouseEvent* event) override {
    Deliver([&] { control_.HostMousePress(*event); });
  }
  void mouseMoveEvent(QMouseEvent* event) override {
    Deliver([&] { control_.HostMouseMove(*event); });
  }
  void mouseReleaseEvent(QMouseEvent* event) override {
    Deliver([&] { control_.HostMouseRelease(*event); });
  }
  void mouseDoubleClickEvent(QMouseEvent* event) override {
    Deliver([&] { control_.HostMouseDoubleClick(*event); });
  }
  void keyPressEvent(QKeyEvent* event) override {
    bool handled = false;
    Deliver([&] { handled = control_.HostKey(*event, true); });
    if (!handled) QWidget::keyPressEvent(event);
  }
  void keyReleaseEvent(QKeyEvent* event) override {
    bool handled = false;
    Deliver([&] { handled = control_.HostKey(*event, false); });
    if (!handled) QWidget::keyReleaseEvent(event);
  }
  void leaveEvent(QEvent* event) override {
    QWidget::leaveEvent(event);
    control_.HostLeave();
  }
  bool event(QEvent* event) override {
    // The control wants every key, Tab included, rather than letting it move the focus.
    if (event->type() == QEvent::KeyPress) {
      auto* key = static_cast<QKeyEvent*>(event);
      if (key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab) {
        keyPressEvent(key);
        return true;
      }
    }
    return QWidget::event(event);
  }

 private:
  // Runs a handler of the control and shows the result, unless the handler freed the control (and so this widget).
  template <typename Fn>
  void Deliver(Fn&& fn) {
    QPointer<TWinControlHost> guard(this);
    fn();
    if (guard) update();
  }

  TWinControl& control_;
};

void ProcessMessages() { QCoreApplication::processEvents(); }

TWinControl::TWinControl(TComponent* owner) : TControl(owner) { canvas_.SetTarget(&surface_); }

TWinControl::~TWinControl() {
  capture_ = hover_ = focus_ = nullptr;
  // Like the class library, a host frees the controls on it.
  while (!controls_.empty()) delete controls_.back();
  delete host_.data();
}

const TClassInfo& TWinControl::StaticClass() {
  static const TClassInfo info{QStringLiteral("TWinControl"), &TControl::StaticClass(), {}, {}};
  return info;
}

int TWinControl::IndexOfControl(const TControl* control) const {
  const auto it = std::find(controls_.begin(), controls_.end(), control);
  return it == controls_.end() ? -1 : static_cast<int>(it - controls_.begin());
}

void TWinControl::SetBounds(int left, int top, int width, int height) {
  TControl::SetBounds(left, top, width, height);
  if (host_) host_->setGeometry(HostGeometry());
}

QRect TWinControl::HostGeometry() const {
  return {Left(), Top(), static_cast<int>(std::ceil(std::max(0, Width()) * viewZoom_)),
          static_cast<int>(std::ceil(std::max(0, Height()) * viewZoom_))};
}

QPoint TWinControl::FromHost(QPointF point) const {
  return {static_cast<int>(std::floor(point.x() / viewZoom_)), static_cast<int>(std::floor(point.y() / viewZoom_))};
}

void TWinControl::SetViewZoom(double zoom) {
  if (!(zoom > 0) || zoom == viewZoom_) return;
  viewZoom_ = zoom;
  if (host_) host_->setGeometry(HostGeometry());
  InvalidateSurface();
}

void TWinControl::SetSurfaceScale(double scale) {
  if (!(scale > 0) || scale == surfaceScale_) return;
  surfaceScale_ = scale;
  dirty_ = true;
}

QSize TWinControl::SurfaceSize() const {
  return {std::max(1, static_cast<int>(std::ceil(std::max(1, Width()) * surfaceScale_))),
          std::max(1, static_cast<int>(std::ceil(std::max(1, Height()) * surfaceScale_)))};
}

void TWinControl::SetVisible(bool visible) {
  TControl::SetVisible(visible);
  // Also when the flag did not change: the widget's own show (its parent
  // widget showing its children) must still show it.
  if (host_) host_->ShowOrHide(visible);
}

QWidget* TWinControl::Host() {
  if (!host_) {
    host_ = new TWinControlHost(*this);
    host_->setGeometry(HostGeometry());
    // A visible control's widget shows with the parent widget it is given; a hidden one stays hidden.
    if (!Visible()) host_->ShowOrHide(false);
  }
  return host_;
}

QPoint TWinControl::ClientToScreen(QPoint p) const {
  if (host_) return host_->mapToGlobal((QPointF(p) * viewZoom_).toPoint());
  return TControl::ClientToScreen(p);
}

void TWinControl::UpdateHost() {
  if (host_) host_->update();
}

void TWinControl::InsertControl(TControl* control) {
  // Windowed children stay above the window-less ones.
  // Searched from the top, where the few windowed ones are, so that adding
  // many objects stays linear.
  if (control->IsWindowed()) {
    controls_.push_back(control);
  } else {
    auto lastWindowless =
        std::find_if(controls_.rbegin(), controls_.rend(), [](TControl* c) { return !c->IsWindowed(); });
    controls_.insert(lastWindowless.base(), control);
  }
  InvalidateSurface();
}

void TWinControl::RemoveControl(TControl* control) {
  // Objects are mostly freed from the top down: search from the top.
  const auto it = std::find(controls_.rbegin(), controls_.rend(), control);
  if (it == controls_.rend()) return;
  controls_.erase(std::next(it).base());
  if (capture_ == control) capture_ = nullptr;
  if (hover_ == control) hover_ = nullptr;
  if (focus_ == control) focus_ = nullptr;
  InvalidateSurface();
}

void TWinControl::MoveControl(TControl* control, bool toFront) {
  const auto it = std::find(controls_.begin(), controls_.end(), control);
  if (it == controls_.end()) return;
  controls_.erase(it);
  const bool windowed = control->IsWindowed();
  if (toFront) {
    // The top of the control's own kind: window-less controls stay below windowed ones.
    auto pos = windowed ? controls_.end()
                        : std::find_if(controls_.begin(), controls_.end(), [](TControl* c) { return c->IsWindowed(); });
    controls_.insert(pos, control);
  } else {
    auto pos = windowed ? std::find_if(controls_.begin(), controls_.end(), [](TControl* c) { return c->IsWindowed(); })
                        : controls_.begin();
    controls_.insert(pos, control);
  }
  InvalidateSurface();
}

void TWinControl::EnsureSurface() {
  const QSize size = SurfaceSize();
  if (surface_.size() != size || surface_.devicePixelRatio() != surfaceScale_) {
    surface_ = QImage(size, QImage::Format_RGB32);
    // Painters on the surface work in the control's pixels; the image holds scale times as many.
    surface_.setDevicePixelRatio(surfaceScale_);
    surface_.fill(Qt::white);
    dirty_ = true;
  }
}

TCanvas& TWinControl::Canvas() {
  // Like drawing on a window outside its paint handler: the operations land on
  // what is shown now; a pending repaint replaces them later.
  const bool fresh = surface_.isNull() || surface_.size() != SurfaceSize();
  EnsureSurface();
  if (fresh && !painting_) PaintNow();
  canvas_.SetOrigin(QPoint(0, 0));
  canvas_.SetBounds(QRect());
  UpdateHost();
  return canvas_;
}

const QImage& TWinControl::Surface() {
  EnsureSurface();
  if (dirty_) PaintNow();
  return surface_;
}

void TWinControl::PaintNow() {
  if (painting_) return;
  EnsureSurface();
  dirty_ = false;
  painting_ = true;
  canvas_.SetOrigin(QPoint(0, 0));
  canvas_.SetBounds(QRect());
  canvas_.ResetClip();
  Paint(canvas_);
  // A child may change the list while painting (a posted refit does not, but be safe): iterate over a copy.
  const std::vector<TControl*> children = controls_;
  for (TControl* child : children) {
    if (!child->Visible() || IndexOfControl(child) < 0) continue;
    if (!child->canvas_) child->canvas_ = std::make_unique<QtCanvas>();
    QtCanvas& c = *child->canvas_;
    c.SetTarget(&surface_);
    c.SetOrigin(QPoint(child->Left(), child->Top()));
    const QRect bounds =
        QRect(child->Left(), child->Top(), child->Width(), child->Height()).intersected(QRect(0, 0, Width(), Height()));
    if (bounds.isEmpty() && !child->IsWindowed()) continue;
    c.SetBounds(bounds.isEmpty() ? QRect(-1, -1, 1, 1) : bounds);
    c.ResetClip();
    child->Paint(c);
  }
  painting_ = false;
  UpdateHost();
}

void TWinControl::InvalidateSurface() {
  dirty_ = true;
  UpdateHost();
}

void TWinControl::FocusControl(TControl* control) {
  focus_ = control;
  if (host_ && host_->isVisible()) host_->setFocus(Qt::OtherFocusReason);
}

void TWinControl::PostCall(std::function<void()> fn) {
  QMetaObject::invokeMethod(&postTarget_, std::move(fn), Qt::QueuedConnection);
}

TControl* TWinControl::ControlAt(QPoint point) const {
  for (auto it = controls_.rbegin(); it != controls_.rend(); ++it) {
    TControl* c = *it;
    if (c->Visible() && c->Enabled() && PtInRect(c->BoundsRect(), point)) return c;
  }
  return nullptr;
}

TControl* TWinControl::Target(QPoint point) const {
  if (capture_) return capture_;
  if (TControl* c = ControlAt(point)) return c;
  return const_cast<TWinControl*>(this);
}

QPoint TWinControl::ToTarget(TControl* target, QPoint point) const {
  return IsHost(target, this) ? point : point - QPoint(target->Left(), target->Top());
}

void TWinControl::TrackHover(QPoint point) {
  if (capture_) return;
  TControl* now = ControlAt(point);
  if (now == hover_) return;
  TControl* old = hover_;
  hover_ = now;
  if (old) old->MouseLeave();
  if (now) now->MouseEnter();
}

void TWinControl::HostMousePress(const QMouseEvent& event) {
  const QPoint p = FromHost(event.position());
  lastMousePos_ = p;
  TControl* target = Target(p);
  const TMouseButton button = ToButton(event.button());
  if (button == mbLeft) capture_ = target;
  const QPoint local = ToTarget(target, p);
  target->MouseDown(button, ShiftStateFromQt(event.modifiers(), event.buttons()), local.x(), local.y());
}

void TWinControl::HostMouseMove(const QMouseEvent& event) {
  const QPoint p = FromHost(event.position());
  lastMousePos_ = p;
  TrackHover(p);
  TControl* target = Target(p);
  const QPoint local = ToTarget(target, p);
  target->MouseMove(ShiftStateFromQt(event.modifiers(), event.buttons()), local.x(), local.y());
}

void TWinControl::HostMouseRelease(const QMouseEvent& event) {
  const QPoint p = FromHost(event.position());
  lastMousePos_ = p;
  TControl* target = Target(p);
  const TMouseButton button = ToButton(event.button());
  if (button == mbLeft && capture_ == target) capture_ = nullptr;
  const QPoint local = ToTarget(target, p);
  target->MouseUp(button, ShiftStateFromQt(event.modifiers(), event.buttons()), local.x(), local.y());
}

void TWinControl::HostMouseDoubleClick(const QMouseEvent& event) {
  const QPoint p = FromHost(event.position());
  lastMousePos_ = p;
  TControl* target = Target(p);
  const TMouseButton button = ToButton(event.button());
  if (button == mbLeft) capture_ = target;
  if (button == mbLeft) target->DblClick();
  if (IndexOfControl(target) < 0 && !IsHost(target, this)) return;  // the double click freed it
  const QPoint local = ToTarget(target, p);
  target->MouseDown(button, ShiftStateFromQt(event.modifiers(), event.buttons()) | ssDouble, local.x(), local.y());
}

bool TWinControl::HostKey(const QKeyEvent& event, bool press) {
  int key = QtKeyToVirtualKey(event.key(), (event.modifiers() & Qt::KeypadModifier) != 0);
  if (key == 0) return false;
  TControl* target = focus_ ? focus_ : this;
  const TShiftState shift = ShiftStateFromQt(event.modifiers(), Qt::NoButton);
  if (press)
    target->KeyDown(key, shift);
  else
    target->KeyUp(key, shift);
  return true;
}

void TWinControl::HostLeave() {
  if (capture_) return;
  TControl* old = hover_;
  hover_ = nullptr;
  if (old) old->MouseLeave();
}

void TWinControl::SendMouseMessage(bool release, TMouseButton button, TShiftState shift, QPoint point) {
  // A button message sent to the host itself: it goes to the window-less
  // control under the point, or to the host, whatever holds the capture.
  TControl* target = this;
  for (auto it = controls_.rbegin(); it != controls_.rend(); ++it) {
    TControl* c = *it;
    if (!c->IsWindowed() && c->Visible() && c->Enabled() && PtInRect(c->BoundsRect(), point)) {
      target = c;
      break;
    }
  }
  const QPoint local = ToTarget(target, point);
  if (release) {
    if (button == mbLeft && capture_ == target) capture_ = nullptr;
    target->MouseUp(button, shift, local.x(), local.y());
  } else {
    if (button == mbLeft) capture_ = target;
    target->MouseDown(button, shift, local.x(), local.y());
  }
  UpdateHost();
}
