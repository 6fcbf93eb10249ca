// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The pre-print check's findings before a print-shop export: one line each,
// "Go to" selects the object on the design surface (and closes the dialog so
// that it can be mended), "Export Anyway" goes on with the export.

#include "platform/widgets/DialogBar.h"
#include "print/PrePrintCheck.h"

#include <vector>

class QListWidget;
class QPushButton;
class TKvBasePanel;

class TPrePrintCheckDialog : public TModalDialog {
 public:
  static constexpr int kHelpContext = 2150;
  static constexpr int kModalGoTo = 20;

  // Findings with an object belong to panel, the side on screen; others are listed without Go to.
  TPrePrintCheckDialog(std::vector<TPrePrintFinding> findings, TKvBasePanel& panel, QWidget* parent);

  QListWidget* FindingList;
  QPushButton* GoToButton;
  QPushButton* ExportAnywayButton;
  QPushButton* CancelButton;

  // Selects the object of the chosen finding on the panel and closes the dialog.
  void GoToClick();
  const std::vector<TPrePrintFinding>& Findings() const { return findings_; }

 private:
  void Enable();
  std::vector<TPrePrintFinding> findings_;
  TKvBasePanel& panel_;
};
