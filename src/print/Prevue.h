// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The preview window: shows the sheets a preview run recorded, one at a
// time, with buttons and Page Up / Page Down to turn them, zoom in and out
// by 10 %, page width, whole page and a click on the page to zoom; the
// caption tells which sheet is shown of how many. A Print button, shown
// when the caller asks for it, closes the window with kModalPrint. The
// window is sizeable and keeps its placement between runs.

#include "platform/report/FilePreview.h"

#include <QDialog>
#include <functional>
#include <memory>

class QPushButton;
class QScrollArea;
class QToolButton;
class TDialogBar;

class TPreviewForm : public QDialog {
  Q_OBJECT

 public:
  static constexpr int kHelpContext = 2039;
  static constexpr double kOpeningZoom = 130;
  // The result of the Print button.
  static constexpr int kModalPrint = 4;

  explicit TPreviewForm(QWidget* parent = nullptr);
  ~TPreviewForm() override;

  TFilePreview& FilePreview1() { return *preview_; }
  // The window's placement is kept by the preferences file; these are given by the main window.
  std::function<void(QWidget&)> RestoreWindowPlacement;
  std::function<void(QWidget&)> SaveWindowPlacement;

  // The first activation: placement, the first page drawn, the page's clicks bound, zoom 130 %.
  void FormActivate();
  void FormClose();
  void CloseButtonClick() { done(1); }
  void SBZoomInClick() { preview_->ZoomIn(); }
  void SBZoomOutClick() { preview_->ZoomOut(); }
  void SBZoomPageWidthClick() { preview_->SetZoomFactor(preview_->ZoomPageWidthFactor()); }
  void SBZoomPageClick() { preview_->SetZoomFactor(preview_->ZoomPageFactor()); }
  void FilePreview1PageChange();
  void PreviousPageClick() { preview_->PrintPage(preview_->CurrentPage() - 1); }
  void NextPageClick() { preview_->PrintPage(preview_->CurrentPage() + 1); }
  void PrintButtonClick() { done(kModalPrint); }
  // Shows the Print button (hidden unless asked for).
  void ShowPrintButton(bool shown);
  void FilePreview1ZoomChange() { preview_->RedrawPage(); }
  // A click on the page: the left button zooms in, any other out.
  void ScrollBox1MouseDown(Qt::MouseButton button);

  void done(int result) override;

  QScrollArea* ScrollBox1;
  QWidget* BottomBar;
  QPushButton* CloseButton;
  QToolButton* sbZoomIn;
  QToolButton* sbZoomOut;
  QToolButton* sbZoomPageWidth;
  QToolButton* sbZoomPage;
  QPushButton* HelpButton;
  QToolButton* PreviousPageButton;
  QToolButton* NextPageButton;
  QPushButton* PrintButton;
  QToolButton* WhatsThisButton;

 protected:
  void showEvent(QShowEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void LayoutControls();

  std::unique_ptr<TFilePreview> preview_;
  bool firstActivation_ = true;
  bool closed_ = false;
};
