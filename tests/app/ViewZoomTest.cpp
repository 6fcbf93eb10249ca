// SPDX-License-Identifier: GPL-3.0-or-later
// The view's magnification: 25 to 400 %, by steps, at actual size, to fit
// the window and round the pointer with Ctrl and the wheel; the card is
// painted sharply at every magnification and its objects keep their places.

#include "MainFixture.h"
#include "core/Kvbcshape.h"

#include <QAction>
#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <QWheelEvent>

namespace {

class ViewZoomTest : public MainFixture {
 protected:
  // A blue rectangle at (20, 30), 60 x 40 card pixels.
  TKvGraphicControl* Box() {
    Draw(psRectangle, {20, 30}, {80, 70});
    auto* box = dynamic_cast<TBCShapes*>(Panel().Objects().back());
    EXPECT_NE(box, nullptr);
    box->Brush().SetColor(clBlue);
    Panel().Handle().DeselectAll();
    return box;
  }
  QImage Shown() { return Panel().Host()->grab().toImage(); }
};

TEST_F(ViewZoomTest, At400PercentTheObjectsEdgesLieFourTimesOutAndItKeepsItsBounds) {
  Start();
  TKvGraphicControl* box = Box();
  const QRect bounds(box->Left(), box->Top(), box->Width(), box->Height());
  ASSERT_EQ(bounds, QRect(20, 30, 60, 40));
  window->SetViewZoom(4.0);
  EXPECT_EQ(window->ViewZoom(), 4.0);
  EXPECT_EQ(QRect(box->Left(), box->Top(), box->Width(), box->Height()), bounds) << "objects keep their places";
  const QImage shown = Shown();
  ASSERT_EQ(shown.size(), QSize(Panel().Width() * 4, Panel().Height() * 4));
  const QColor blue(Qt::blue);
  // The frame is the rectangle's outermost 4 x 4 block of each edge (a one-pixel pen, four times as wide).
  const int left = 80, top = 120, right = 320, bottom = 280;  // card pixels x 4, right and bottom excluded
  EXPECT_NE(shown.pixelColor(left - 1, top + 40), blue);
  EXPECT_NE(shown.pixelColor(left + 3, top + 40), blue) << "the frame is 4 pixels wide";
  EXPECT_EQ(shown.pixelColor(left + 4, top + 40), blue);
  EXPECT_EQ(shown.pixelColor(right - 5, bottom - 5), blue);
  EXPECT_NE(shown.pixelColor(right - 4, bottom - 5), blue);
  EXPECT_NE(shown.pixelColor(right, bottom - 40), blue);
  EXPECT_NE(shown.pixelColor(left + 40, bottom), blue);
  // The mouse reads back into card pixels: a click at (200, 200) on the screen is card pixel (50, 50), in the box.
  clock.Advance(2000);
  QMouseEvent press(QEvent::MouseButtonPress, QPointF(200, 200), QPointF(200, 200), Qt::LeftButton, Qt::LeftButton,
                    Qt::NoModifier);
  QCoreApplication::sendEvent(Panel().Host(), &press);
  QMouseEvent release(QEvent::MouseButtonRelease, QPointF(200, 200), QPointF(200, 200), Qt::LeftButton, Qt::NoButton,
                      Qt::NoModifier);
  QCoreApplication::sendEvent(Panel().Host(), &release);
  Panel().Handle().SetMouseCapture(false);
  ASSERT_EQ(Panel().Handle().SelectedCount(), 1);
  EXPECT_EQ(Panel().Handle().Selection().front(), box);
  EXPECT_EQ(window->ZoomStatus().text(), QStringLiteral("Zoom 400%"));
  // Zoomed out below one pixel per pixel the card is painted whole, smaller: the box's middle is blue.
  window->SetViewZoom(0.25);
  const QImage small = Shown();
  ASSERT_EQ(small.size(), QSize(Panel().Width() / 4, Panel().Height() / 4));
  EXPECT_EQ(small.pixelColor(12, 12), blue);
  EXPECT_NE(small.pixelColor(40, 40), blue);
}

TEST_F(ViewZoomTest, StepsStopAt25And400AndActualSizeAndFitCardSetTheZoom) {
  Start();
  window->resize(800, 600);
  QCoreApplication::processEvents();
  QAction* zoomIn = window->MenuEntry(QStringLiteral("ZoomIn1"));
  QAction* zoomOut = window->MenuEntry(QStringLiteral("ZoomOut1"));
  ASSERT_NE(zoomIn, nullptr);
  ASSERT_NE(zoomOut, nullptr);
  for (int i = 0; i < 20; ++i) zoomIn->trigger();
  EXPECT_EQ(window->ViewZoom(), TMainScreen::kMaxViewZoom);
  // Larger than the window: the scroll bars reach the whole card.
  EXPECT_GT(window->CardScrollArea().horizontalScrollBar()->maximum(), 0);
  EXPECT_GT(window->CardScrollArea().verticalScrollBar()->maximum(), 0);
  for (int i = 0; i < 20; ++i) zoomOut->trigger();
  EXPECT_EQ(window->ViewZoom(), TMainScreen::kMinViewZoom);
  EXPECT_EQ(window->ZoomStatus().text(), QStringLiteral("Zoom 25%"));
  window->MenuEntry(QStringLiteral("ActualSize1"))->trigger();
  EXPECT_EQ(window->ViewZoom(), 1.0);
  window->MenuEntry(QStringLiteral("FitCard1"))->trigger();
  const QSize viewport = window->CardScrollArea().viewport()->size();
  const QSize shown = Panel().Host()->size();
  EXPECT_GT(window->ViewZoom(), 1.0);
  EXPECT_LE(shown.width(), viewport.width() - 48 + 1);
  EXPECT_LE(shown.height(), viewport.height() - 48 + 1);
  EXPECT_TRUE(shown.width() >= viewport.width() - 50 || shown.height() >= viewport.height() - 50)
      << "the card fills the window one way";
}

TEST_F(ViewZoomTest, CtrlAndTheWheelZoomRoundThePointer) {
  Start();
  window->resize(640, 480);
  QCoreApplication::processEvents();
  QWidget* viewport = window->CardScrollArea().viewport();
  // Larger than the window already, so that there is room to scroll either way.
  window->SetViewZoom(2.0);
  const QPoint at(300, 200);
  const auto cardUnder = [&] { return QPointF(Panel().Host()->mapFrom(viewport, at)) / window->ViewZoom(); };
  const QPointF before = cardUnder();
  ASSERT_GT(before.x(), 0);
  ASSERT_GT(before.y(), 0);
  for (int notch = 0; notch < 3; ++notch) {
    const QPointF global = viewport->mapToGlobal(QPointF(at));
    QWheelEvent wheel(Panel().Host()->mapFromGlobal(global), global, QPoint(), QPoint(0, 120), Qt::NoButton,
                      Qt::ControlModifier, Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(Panel().Host(), &wheel);
  }
  EXPECT_NEAR(window->ViewZoom(), 2.0 * std::pow(1.1, 3), 1e-6);
  const QPointF after = cardUnder();
  EXPECT_NEAR(after.x(), before.x(), 1.0);
  EXPECT_NEAR(after.y(), before.y(), 1.0);
  // And back out: the same card point stays under the pointer.
  const QPointF global = viewport->mapToGlobal(QPointF(at));
  QWheelEvent out(Panel().Host()->mapFromGlobal(global), global, QPoint(), QPoint(0, -120), Qt::NoButton,
                  Qt::ControlModifier, Qt::NoScrollPhase, false);
  QCoreApplication::sendEvent(Panel().Host(), &out);
  EXPECT_NEAR(cardUnder().x(), before.x(), 1.0);
  // Without Ctrl the wheel scrolls and the zoom stays.
  const double zoom = window->ViewZoom();
  QWheelEvent plain(QPointF(10, 10), viewport->mapToGlobal(QPointF(10, 10)), QPoint(), QPoint(0, -120), Qt::NoButton,
                    Qt::NoModifier, Qt::NoScrollPhase, false);
  QCoreApplication::sendEvent(viewport, &plain);
  EXPECT_EQ(window->ViewZoom(), zoom);
}

}  // namespace
