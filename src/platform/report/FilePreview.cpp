// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/report/FilePreview.h"

#include "platform/graphics/Screen.h"
#include "platform/report/ReportExecutor.h"
#include "platform/report/ReportStream.h"

#include <QMouseEvent>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <cmath>

TPreviewPage::TPreviewPage(QWidget* parent) : QWidget(parent) { setObjectName(QStringLiteral("PreviewPage")); }

void TPreviewPage::SetPicture(QImage picture) {
  picture_ = std::move(picture);
  setFixedSize(picture_.deviceIndependentSize().toSize());
  update();
}

void TPreviewPage::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.drawImage(0, 0, picture_);
}

void TPreviewPage::mousePressEvent(QMouseEvent* event) {
  if (OnMouseDown) OnMouseDown(*event);
}

TFilePreview::TFilePreview(QScrollArea* scrollBox) : scrollBox_(scrollBox) {}

TFilePreview::~TFilePreview() = default;

int TFilePreview::Pages() const { return stream_ ? stream_->PageCount() : 0; }

QImage TFilePreview::PageImage() const {
  if (!pageControl_) return {};
  const QImage& picture = pageControl_->Picture();
  const qreal scale = picture.devicePixelRatio();
  return picture.copy(QRectF(QPointF(pageRect_.topLeft()) * scale, QSizeF(pageRect_.size()) * scale).toRect());
}

std::vector<TPreviewPage*> TFilePreview::PageControls() const {
  if (!pageControl_) return {};
  return {pageControl_};
}

double TFilePreview::ScreenDpi(double percent) const { return Screen::PixelsPerInch() * percent / 100.0; }

QSizeF TFilePreview::PageInches() const {
  if (stream_ && stream_->PageCount() > 0) return stream_->PageSize(page_ - FirstPage());
  return PaperSizeInches(kPaperLetter);
}

void TFilePreview::Start() {
  showing_ = true;
  if (!pageControl_) {
    pageControl_ = new TPreviewPage;
    scrollBox_->setWidget(pageControl_);
    scrollBox_->setAlignment(Qt::AlignCenter);
  }
  page_ = FirstPage();
  drawnPage_ = -1;
  RedrawPage();
  if (OnPageChange) OnPageChange();
}

void TFilePreview::Finish() {
  showing_ = false;
  ops_.clear();
}

void TFilePreview::PrintPage(int page) {
  if (page < FirstPage() || page >= FirstPage() + Pages() || page == page_) return;
  page_ = page;
  RedrawPage();
  if (OnPageChange) OnPageChange();
}

void TFilePreview::SetZoomFactor(double percent) {
  percent = std::clamp(percent, kMinZoom, kMaxZoom);
  if (percent == zoom_) return;
  zoom_ = percent;
  RedrawPage();
  if (OnZoomChange) OnZoomChange();
}

double TFilePreview::ZoomPageWidthFactor() const {
  const QSize area = scrollBox_->viewport()->size();
  const double inches = PageInches().width() * (1 + 2 * marginPercent_ / 100);
  const double width = area.width() - shadowDepth_ - scrollBox_->verticalScrollBar()->sizeHint().width();
  return std::clamp(width / (inches * ScreenDpi(100)) * 100, kMinZoom, kMaxZoom);
}

double TFilePreview::ZoomPageFactor() const {
  const QSize area = scrollBox_->viewport()->size();
  const QSizeF page = PageInches();
  const double margin = page.width() * marginPercent_ / 100;
  const double w = (area.width() - shadowDepth_) / ((page.width() + 2 * margin) * ScreenDpi(100));
  const double h = (area.height() - shadowDepth_) / ((page.height() + 2 * margin) * ScreenDpi(100));
  return std::clamp(std::min(w, h) * 100, kMinZoom, kMaxZoom);
}

void TFilePreview::RedrawPage() {
  if (!showing_ || !pageControl_) return;
  if (drawnPage_ != page_) {
    ops_ = stream_ ? stream_->ReadPage(page_ - FirstPage()) : std::vector<ReportOp>{};
  } else if (drawnZoom_ == zoom_) {
    return;
  }
  const double dpi = ScreenDpi(zoom_);
  const QSizeF inches = PageInches();
  const QSize pagePixels(std::max(1, static_cast<int>(std::lround(inches.width() * dpi))),
                         std::max(1, static_cast<int>(std::lround(inches.height() * dpi))));
  const int margin = static_cast<int>(std::lround(pagePixels.width() * marginPercent_ / 100));
  // One image holds the grey ground, the shadow and the page, drawn in place,
  // with as many image pixels as the screen has device pixels so that it is sharp.
  const qreal scale = std::max<qreal>(1.0, pageControl_->devicePixelRatioF());
  const QSize logical = pagePixels + QSize(2 * margin + shadowDepth_, 2 * margin + shadowDepth_);
  QImage picture((QSizeF(logical) * scale).toSize(), QImage::Format_RGB32);
  picture.setDevicePixelRatio(scale);
  picture.fill(QColor(128, 128, 128));
  pageRect_ = QRect(QPoint(margin, margin), pagePixels);
  {
    QPainter painter(&picture);
    painter.fillRect(pageRect_.translated(shadowDepth_, shadowDepth_), Qt::black);
    painter.fillRect(pageRect_, Qt::white);
    painter.setClipRect(pageRect_);
    painter.translate(pageRect_.topLeft());
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setRenderHint(QPainter::TextAntialiasing, true);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
    const double sx = stream_ ? stream_->SourceXDpi() : dpi, sy = stream_ ? stream_->SourceYDpi() : dpi;
    TReportExecutor executor(painter, dpi, dpi, sx, sy);
    for (const ReportOp& op : ops_) executor.Paint(op);
  }
  pageControl_->SetPicture(std::move(picture));
  drawnPage_ = page_;
  drawnZoom_ = zoom_;
}
