// SPDX-License-Identifier: GPL-3.0-or-later
// The preview window and the preview component: opening at 130 %, the zoom
// steps and fits, clicks on the page, scrolling keys and the placement.

#include "TestSupport.h"
#include "platform/report/FilePreview.h"
#include "platform/report/ReportFiler.h"
#include "platform/report/ReportStream.h"
#include "platform/widgets/WindowPlacement.h"
#include "print/Prevue.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QToolButton>

namespace {

// Records a three-page report into a stream once per test, then shows it through the preview form
// or component and checks what a user would see. The fixture's SetUp runs a filer to fill the
// stream, and the forms made by the tests read from that same stream, so it has to outlive them.
// Key presses, button clicks and mouse presses go in through the test helpers, and results are
// read back as zoom factors, page pixels, scroll positions and window state. The last test stands
// apart from the fixture and builds a bare preview over a single blank page.
class PreviewTest : public ::testing::Test {
 protected:
  void SetUp() override {
    TReportFiler filer;
    filer.SetStream(&stream);
    filer.OnPrint = [](TBaseReport& r) {
      for (int page = 0; page < 3; ++page) {
        // A new page is asked for only between pages, since the run already starts on page one;
        // three turns with two calls give three pages.
        if (page > 0) r.NewPage();
        r.SetPen(clBlack, psSolid, -2, pmCopy);
        r.SetBrush(clRed, bsSolid);
        r.Rectangle(1, 1, 4.5, 3);
      }
    };
    // A failed recording stops the test here, before the stream is previewed.
    ASSERT_TRUE(filer.Execute());
  }

  // The stream is set before FormActivate, which brings up the first page. FormActivate is called
  // directly, so the form is ready to inspect without being shown.
  std::unique_ptr<TPreviewForm> Open() {
    auto form = std::make_unique<TPreviewForm>();
    form->FilePreview1().SetStream(&stream);
    form->FormActivate();
    return form;
  }

  testing_support::ScopedUI ui;
  TReportStream stream;
};

TEST_F(PreviewTest, OpensAtOneHundredThirtyPercentOnTheFirstOfThreePages) {
  auto form = Open();
  EXPECT_EQ(form->windowTitle(), QStringLiteral("Preview Page 1 of 3"));
  EXPECT_EQ(form->FilePreview1().ZoomFactor(), 130);
  // 8.5 inches at 96 pixels per inch and 130 %.
  EXPECT_EQ(form->FilePreview1().PageImage().width(), 1061);
  const QImage page = form->FilePreview1().PageImage();
  // At 130 % an inch is 124.8 pixels, so the rectangle also runs from 124.8 to 374.4 downwards,
  // and (200, 200) is well clear of its outline.
  EXPECT_EQ(page.pixel(200, 200), qRgb(255, 0, 0));  // inside the rectangle from 124.8 to 561.6
  EXPECT_EQ(page.pixel(100, 100), qRgb(255, 255, 255));
}

TEST_F(PreviewTest, ClicksOnThePageZoomInAndOut) {
  auto form = Open();
  const auto controls = form->FilePreview1().PageControls();
  // The list is taken once and its control is pressed three times, so the preview must keep the
  // same widget while the zoom changes.
  ASSERT_EQ(controls.size(), 1u);
  testing_support::Press(controls[0], QPoint(20, 20));
  testing_support::Press(controls[0], QPoint(20, 20));
  EXPECT_EQ(form->FilePreview1().ZoomFactor(), 150);
  testing_support::Press(controls[0], QPoint(20, 20), Qt::RightButton);
  EXPECT_EQ(form->FilePreview1().ZoomFactor(), 140);
  // 8.5 inches at 96 pixels per inch and 140 % make 1142.4, drawn as 1142 pixels.
  EXPECT_EQ(form->FilePreview1().PageImage().width(), 1142);  // redrawn at the new factor
}

TEST_F(PreviewTest, ZoomButtonsStepAndFit) {
  auto form = Open();
  form->resize(800, 600);
  form->show();
  // The fits depend on the viewport size, so the window is shown and its layout events are handled
  // before any button is clicked.
  QCoreApplication::processEvents();
  form->sbZoomOut->click();
  EXPECT_EQ(form->FilePreview1().ZoomFactor(), 120);
  form->sbZoomIn->click();
  form->sbZoomIn->click();
  EXPECT_EQ(form->FilePreview1().ZoomFactor(), 140);
  form->sbZoomPage->click();
  const QSize area = form->ScrollBox1->viewport()->size();
  const QSize whole = form->FilePreview1().PageControls()[0]->size();
  EXPECT_LE(whole.height(), area.height());
  // The page must fit the viewport height, yet fall at most 3 pixels short of it, so a fit that is
  // merely small does not pass.
  EXPECT_GE(whole.height(), area.height() - 3);
  form->sbZoomPageWidth->click();
  const QSize wide = form->FilePreview1().PageControls()[0]->size();
  EXPECT_LE(wide.width(), area.width());
  // The area was measured while the whole page fitted. A page as wide as the window is taller than
  // it, so the 30 pixels leave room for a vertical scroll bar.
  EXPECT_GT(wide.width(), area.width() - 30);
  EXPECT_GT(wide.width(), whole.width());
}

TEST_F(PreviewTest, UpAndDownScrollOneStepWithinTheRange) {
  auto form = Open();
  form->resize(600, 400);
  form->show();
  QCoreApplication::processEvents();
  QScrollBar* bar = form->ScrollBox1->verticalScrollBar();
  // Without something to scroll, the checks at both ends of the range would prove nothing. At 130
  // % the page is about 1373 pixels tall in a 400 pixel window.
  ASSERT_GT(bar->maximum(), 0);
  testing_support::KeyDown(form.get(), Qt::Key_Up);
  EXPECT_EQ(bar->value(), 0);
  testing_support::KeyDown(form.get(), Qt::Key_Down);
  EXPECT_EQ(bar->value(), bar->singleStep());
  bar->setValue(bar->maximum());
  testing_support::KeyDown(form.get(), Qt::Key_Down);
  EXPECT_EQ(bar->value(), bar->maximum());
}

TEST_F(PreviewTest, ThePlacementIsRestoredOnOpeningAndSavedOnClosing) {
  bool storedMaximized = false;
  int restores = 0;
  // The two hooks stand in for stored preferences: closing writes storedMaximized and the next
  // opening reads it. They are set before FormActivate so that the restore can run on opening.
  const auto open = [&] {
    auto form = std::make_unique<TPreviewForm>();
    form->FilePreview1().SetStream(&stream);
    form->RestoreWindowPlacement = [&](QWidget& w) {
      ++restores;
      if (storedMaximized) w.setWindowState(w.windowState() | Qt::WindowMaximized);
    };
    form->SaveWindowPlacement = [&](QWidget& w) { storedMaximized = w.isMaximized(); };
    form->FormActivate();
    return form;
  };
  auto first = open();
  EXPECT_FALSE(first->isMaximized());
  first->setWindowState(Qt::WindowMaximized);
  first->CloseButton->click();
  EXPECT_TRUE(storedMaximized);
  EXPECT_EQ(first->result(), 1);
  auto second = open();
  EXPECT_TRUE(second->isMaximized());
  // One restore for each opening; closing the first form must not trigger another.
  EXPECT_EQ(restores, 2);
}

// Makes the same round trip with the real placement functions in the hooks. The second close has
// to overwrite the stored maximised state, which the third form then shows by opening at normal
// size.
TEST_F(PreviewTest, AWindowClosedMaximisedOpensMaximisedFromThePreferencesFile) {
  const auto open = [&] {
    auto form = std::make_unique<TPreviewForm>();
    form->FilePreview1().SetStream(&stream);
    form->RestoreWindowPlacement = [](QWidget& w) { RestoreWindowPlacement(w); };
    form->SaveWindowPlacement = [](QWidget& w) { SaveWindowPlacement(w); };
    form->FormActivate();
    return form;
  };
  auto first = open();
  first->setWindowState(Qt::WindowMaximized);
  first->CloseButtonClick();
  auto second = open();
  EXPECT_TRUE(second->isMaximized());
  second->setWindowState(Qt::WindowNoState);
  second->CloseButtonClick();
  EXPECT_FALSE(open()->isMaximized());
}

TEST(FilePreviewTest, ZoomStaysWithinItsLimits) {
  QScrollArea area;
  TFilePreview preview(&area);
  TReportStream stream;
  stream.BeginPage(QSizeF(8.5, 11));
  preview.SetStream(&stream);
  preview.Start();
  int changes = 0;
  // Attached after Start, so only the changes made below are counted: one down to the minimum and
  // one up to the maximum.
  preview.OnZoomChange = [&] { ++changes; };
  preview.SetZoomFactor(1);
  EXPECT_EQ(preview.ZoomFactor(), TFilePreview::kMinZoom);
  preview.SetZoomFactor(10000);
  EXPECT_EQ(preview.ZoomFactor(), TFilePreview::kMaxZoom);
  preview.SetZoomFactor(TFilePreview::kMaxZoom);
  EXPECT_EQ(changes, 2);  // an unchanged factor reports nothing
}

}  // namespace
