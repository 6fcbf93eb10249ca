// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The print status window: runs one print or preview of the card when it is
// first shown, reports the page and card being made, offers Cancel (print,
// after confirmation) or Stop (preview) while the run goes on, and becomes an
// OK button once it is over. A completed preview closes the window by itself.

#include "platform/report/ReportFiler.h"
#include "print/LabelRun.h"

#include <QDialog>

class QLabel;
class QPushButton;
class TKvBasePanel;

class TLabelPrinter : public QDialog {
 public:
  explicit TLabelPrinter(TKvBasePanel& panel, QWidget* parent = nullptr);
  ~TLabelPrinter() override;

  TLabelRun& Run() { return run_; }
  // The report a print run draws into (the printer); a preview draws into LabelReportFiler.
  void SetLabelReportPrinter(TBaseReport* report) { labelReportPrinter_ = report; }
  TReportFiler& LabelReportFiler() { return labelReportFiler_; }
  // The report of this run: the printer's when printing, the filer when previewing.
  TBaseReport* ActiveReport();

  // The first activation: runs the report. Called when the window is first shown.
  void FormActivate();
  void CancelButtonClick();

  bool Finished() const { return finished_; }
  // The run was aborted: cancelled by the user or failed.
  bool Aborted();

  QLabel* RStatusLabel;
  QLabel* Extralabel;
  QPushButton* CancelButton;

  void reject() override;

 protected:
  void showEvent(QShowEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  TLabelRun run_;
  TBaseReport* labelReportPrinter_ = nullptr;
  TReportFiler labelReportFiler_;
  bool activated_ = false;
  bool running_ = false;
  // Shows the held job going to the printer, page by page.
  void ShowSending(int page, int pages);

  bool finished_ = false;
  bool sending_ = false;
  bool userAborted_ = false;
};
