// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The Export command: the card alone as a PDF, PNG or SVG file, drawn as it
// prints. A small dialog chooses the format and, for PNG, the resolution and
// whether the card's empty parts stay transparent; the file name comes from
// the save dialog.

#include "platform/widgets/DialogBar.h"
#include "print/CardExport.h"

class QCheckBox;
class QComboBox;
class QSpinBox;
class TKvBasePanel;

class TExportCard : public TModalDialog {
 public:
  static constexpr int kHelpContext = 2110;

  explicit TExportCard(QWidget* parent);

  QComboBox* FormatBox;
  QSpinBox* DpiEdit;
  QCheckBox* TransparentCheck;

  TExportFormat Format() const;
  // The resolution and transparency fields apply to PNG only.
  void FormatBoxChange();
};

// Runs the whole command: the dialog, the save dialog, the export, and a message when it failed.
// width and height are the card's size in inches. Returns true when a file was written.
bool ExportCardCommand(TKvBasePanel& panel, double width, double height, const QString& backgroundFile,
                       const QString& folder, QWidget* parent);
