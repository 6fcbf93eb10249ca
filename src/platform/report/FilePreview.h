// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The preview of recorded report pages: draws one page of a stream, at a zoom
// factor in percent of its real size on screen, into a scroll area, as a
// white sheet with a shadow on a grey ground. The page is painted by the same
// executor as the paper.

#include "platform/graphics/Report.h"

#include <QImage>
#include <QWidget>
#include <functional>
#include <vector>

class QScrollArea;
class TReportStream;

// The picture control the preview places in the scroll area.
class TPreviewPage : public QWidget {
 public:
  explicit TPreviewPage(QWidget* parent = nullptr);
  void SetPicture(QImage picture);
  const QImage& Picture() const { return picture_; }
  std::function<void(QMouseEvent&)> OnMouseDown;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;

 private:
  QImage picture_;
};

class TFilePreview {
 public:
  static constexpr double kMinZoom = 10;
  static constexpr double kMaxZoom = 400;

  explicit TFilePreview(QScrollArea* scrollBox);
  ~TFilePreview();

  void SetStream(const TReportStream* stream) { stream_ = stream; }
  // Starts showing the stream: draws its first page.
  void Start();
  void Finish();
  bool Showing() const { return showing_; }

  double ZoomFactor() const { return zoom_; }
  // Percent of the real size, kept between kMinZoom and kMaxZoom; redraws the page.
  void SetZoomFactor(double percent);
  double ZoomInc() const { return zoomInc_; }
  void SetZoomInc(double inc) { zoomInc_ = inc; }
  void ZoomIn() { SetZoomFactor(zoom_ + zoomInc_); }
  void ZoomOut() { SetZoomFactor(zoom_ - zoomInc_); }
  // The factors at which the page's width, or the whole page, fit the scroll area.
  double ZoomPageWidthFactor() const;
  double ZoomPageFactor() const;

  // Paints the current page again at the current factor.
  void RedrawPage();
  // Shows another page (from FirstPage to FirstPage + Pages - 1).
  void PrintPage(int page);
  int CurrentPage() const { return page_; }
  int FirstPage() const { return 1; }
  int Pages() const;

  // The space around the page, in percent of its width, and the shadow's depth in pixels.
  double MarginPercent() const { return marginPercent_; }
  void SetMarginPercent(double percent) { marginPercent_ = percent; }
  int ShadowDepth() const { return shadowDepth_; }
  void SetShadowDepth(int depth) { shadowDepth_ = depth; }

  std::function<void()> OnZoomChange;
  std::function<void()> OnPageChange;

  // The picture controls placed in the scroll area (one: the page shown).
  std::vector<TPreviewPage*> PageControls() const;
  // The page as last drawn, without margin and shadow.
  QImage PageImage() const;

 private:
  // Pixels of the screen per inch of paper at the given factor.
  double ScreenDpi(double percent) const;
  QSizeF PageInches() const;

  QScrollArea* scrollBox_;
  TPreviewPage* pageControl_ = nullptr;
  const TReportStream* stream_ = nullptr;
  bool showing_ = false;
  double zoom_ = 100;
  double zoomInc_ = 10;
  double marginPercent_ = 2.5;
  int shadowDepth_ = 5;
  int page_ = 1;
  std::vector<ReportOp> ops_;  // of the page shown
  QRect pageRect_;             // where the page lies in the picture
  double drawnZoom_ = -1;
  int drawnPage_ = -1;
};
