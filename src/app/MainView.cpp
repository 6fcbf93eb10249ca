// SPDX-License-Identifier: GPL-3.0-or-later
// The View menu of the main window: the view's magnification from 25 to
// 400 %, by steps, at actual size, to fit the card in the window, and with
// Ctrl and the mouse wheel round the pointer. Only the view changes: the
// card's objects keep their places and sizes, so files and printing are as
// at any other zoom.

#include "app/Main.h"

#include "platform/widgets/WhatsThisHelp.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QStatusBar>
#include <QToolBar>
#include <QToolButton>
#include <QWheelEvent>
#include <algorithm>
#include <array>
#include <cmath>

namespace {

// The steps of Zoom In and Zoom Out.
constexpr std::array<double, 12> kViewZooms = {0.25, 0.33, 0.5, 0.67, 0.75, 1.0, 1.25, 1.5, 2.0, 2.5, 3.0, 4.0};

// The white margin round the card inside the scrolling area (as the window lays it out).
constexpr int kCardMargin = 24;

enum class TZoomIcon { In, Out, Actual, Fit };

// A magnifier with a sign, or a frame for Fit Card, drawn in the palette's text colour so that it shows on
// light and dark themes alike.
QIcon ZoomIcon(TZoomIcon kind, const QColor& ink) {
  QIcon icon;
  for (const double scale : {1.0, 2.0}) {
    QPixmap pixmap(QSize(16, 16) * scale);
    pixmap.setDevicePixelRatio(scale);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    QPen pen(ink, 1.6);
    pen.setCapStyle(Qt::RoundCap);
    p.setPen(pen);
    if (kind == TZoomIcon::Fit) {
      p.drawRect(QRectF(2.5, 4.5, 11, 7));
      p.drawLine(QPointF(1, 1), QPointF(4, 1));
      p.drawLine(QPointF(1, 1), QPointF(1, 4));
      p.drawLine(QPointF(15, 15), QPointF(12, 15));
      p.drawLine(QPointF(15, 15), QPointF(15, 12));
    } else {
      p.drawEllipse(QRectF(1.5, 1.5, 9, 9));
      pen.setWidthF(2.4);
      p.setPen(pen);
      p.drawLine(QPointF(9.5, 9.5), QPointF(14.5, 14.5));
      pen.setWidthF(1.4);
      p.setPen(pen);
      if (kind != TZoomIcon::Actual) p.drawLine(QPointF(4, 6), QPointF(8, 6));
      if (kind == TZoomIcon::In) p.drawLine(QPointF(6, 4), QPointF(6, 8));
      if (kind == TZoomIcon::Actual) p.drawPoint(QPointF(6, 6));
    }
    p.end();
    icon.addPixmap(pixmap);
  }
  return icon;
}

}  // namespace

double TMainScreen::ViewZoom() const { return panel_->ViewZoom(); }

QString TMainScreen::ZoomStatusText() const {
  const long percent = std::lround(static_cast<double>(panel_->ScaleFactor()) * ViewZoom() * 100.0);
  return QStringLiteral("Zoom %1%").arg(percent);
}

void TMainScreen::ShowZoomStatus() {
  if (zoomStatus_) zoomStatus_->setText(ZoomStatusText());
}

void TMainScreen::SetViewZoom(double zoom, std::optional<QPoint> anchor) {
  zoom = std::clamp(zoom, kMinViewZoom, kMaxViewZoom);
  const double old = ViewZoom();
  QWidget* viewport = scrollArea_->viewport();
  const QPoint at = anchor.value_or(QPoint(viewport->width() / 2, viewport->height() / 2));
  QScrollBar* h = scrollArea_->horizontalScrollBar();
  QScrollBar* v = scrollArea_->verticalScrollBar();
  // The card point under the anchor, in the card's own pixels.
  const QPointF card = (QPointF(at + QPoint(h->value(), v->value())) - QPointF(kCardMargin, kCardMargin)) / old;
  panel_->SetViewZoom(zoom);
  ResizeCardArea();
  // The area takes its new size at once, so that the scroll bars know their new range.
  cardArea_->resize(cardArea_->minimumSize().expandedTo(viewport->size()));
  const QPointF now = card * zoom + QPointF(kCardMargin, kCardMargin);
  h->setValue(static_cast<int>(std::lround(now.x() - at.x())));
  v->setValue(static_cast<int>(std::lround(now.y() - at.y())));
  ShowZoomStatus();
}

void TMainScreen::ZoomIn1Click() {
  const double zoom = ViewZoom();
  const auto next = std::find_if(kViewZooms.begin(), kViewZooms.end(), [zoom](double z) { return z > zoom + 1e-6; });
  if (next != kViewZooms.end()) SetViewZoom(*next);
}

void TMainScreen::ZoomOut1Click() {
  const double zoom = ViewZoom();
  const auto next = std::find_if(kViewZooms.rbegin(), kViewZooms.rend(), [zoom](double z) { return z < zoom - 1e-6; });
  if (next != kViewZooms.rend()) SetViewZoom(*next);
}

void TMainScreen::ActualSize1Click() { SetViewZoom(1.0); }

void TMainScreen::FitCard1Click() {
  const QSize room = scrollArea_->viewport()->size() - QSize(2 * kCardMargin, 2 * kCardMargin);
  if (panel_->Width() <= 0 || panel_->Height() <= 0 || room.isEmpty()) return;
  const double zoom = std::min(static_cast<double>(room.width()) / panel_->Width(),
                               static_cast<double>(room.height()) / panel_->Height());
  SetViewZoom(zoom);
}

bool TMainScreen::ViewWheel(QWheelEvent& event) {
  if (!(event.modifiers() & Qt::ControlModifier)) return false;
  const int steps = event.angleDelta().y();
  if (steps == 0) return true;
  const QPoint at = scrollArea_->viewport()->mapFromGlobal(event.globalPosition().toPoint());
  // One notch is one step of 10 % either way.
  SetViewZoom(ViewZoom() * std::pow(1.1, steps / 120.0), at);
  return true;
}

void TMainScreen::BuildViewMenu() {
  viewMenu_ = new QMenu(QStringLiteral("&View"), this);
  viewMenu_->setObjectName(QStringLiteral("View1"));
  menuBar()->insertMenu(helpMenu_->menuAction(), viewMenu_);
  struct Entry {
    const char* name;
    const char* caption;
    void (TMainScreen::*command)();
    QList<QKeySequence> keys;
    TZoomIcon icon;
    const char* help;
  };
  const Entry entries[] = {
      {"ZoomIn1",
       "Zoom &In",
       &TMainScreen::ZoomIn1Click,
       {QKeySequence(Qt::CTRL | Qt::Key_Plus), QKeySequence(Qt::CTRL | Qt::Key_Equal)},
       TZoomIcon::In,
       "Zoom In. Shows the card larger, up to 400 %; the objects keep their places and sizes."},
      {"ZoomOut1",
       "Zoom &Out",
       &TMainScreen::ZoomOut1Click,
       {QKeySequence(Qt::CTRL | Qt::Key_Minus)},
       TZoomIcon::Out,
       "Zoom Out. Shows the card smaller, down to 25 %."},
      {"ActualSize1",
       "&Actual Size",
       &TMainScreen::ActualSize1Click,
       {QKeySequence(Qt::CTRL | Qt::Key_0)},
       TZoomIcon::Actual,
       "Actual Size. Shows the card at its own size again."},
      {"FitCard1",
       "&Fit Card",
       &TMainScreen::FitCard1Click,
       {},
       TZoomIcon::Fit,
       "Fit Card. Shows the whole card as large as the window allows."},
  };
  auto* bar = findChild<QToolBar*>(QStringLiteral("ToolBar"));
  if (bar) bar->addSeparator();
  for (const Entry& e : entries) {
    QAction* action = AddEntry(viewMenu_, QLatin1String(e.name), QLatin1String(e.caption), e.command);
    action->setShortcuts(e.keys);
    action->setData(static_cast<int>(e.icon));
    action->setToolTip(QString::fromLatin1(e.caption).remove(QLatin1Char('&')));
    action->setWhatsThis(WhatsThisText(QLatin1String(e.help), kHelpContext));
    if (!bar) continue;
    auto* button = new QToolButton(bar);
    button->setObjectName(QLatin1String(e.name) + QStringLiteral("Button"));
    button->setDefaultAction(action);
    button->setAutoRaise(true);
    SetControlHelp(*button, QLatin1String(e.help), kHelpContext);
    bar->addWidget(button);
  }
  ApplyViewPalette(palette());
  zoomStatus_ = new QLabel(this);
  zoomStatus_->setObjectName(QStringLiteral("ZoomStatus"));
  statusBar()->addPermanentWidget(zoomStatus_);
  ShowZoomStatus();
}

void TMainScreen::ApplyViewPalette(const QPalette& palette) {
  if (!viewMenu_) return;
  const QColor ink = palette.color(QPalette::ButtonText);
  for (QAction* action : viewMenu_->actions())
    if (action->data().isValid()) action->setIcon(ZoomIcon(static_cast<TZoomIcon>(action->data().toInt()), ink));
}
