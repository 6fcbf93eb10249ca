// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The Export command: the card alone as a PDF, PNG or SVG file, drawn as it
// prints, or a print-shop PDF (bleed, crop marks, page boxes, the back on
// page 2). A small dialog chooses the format and, for PNG, the resolution and
// whether the card's empty parts stay transparent, for the print shop the
// bleed, the marks and the safe area; the file name comes from the save
// dialog. A print-shop export runs the pre-print check first.

#include "platform/widgets/DialogBar.h"
#include "print/CardExport.h"
#include "print/PrintCommands.h"

class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QSpinBox;
class TKvBasePanel;

class TExportCard : public TModalDialog {
 public:
  static constexpr int kHelpContext = 2110;

  explicit TExportCard(QWidget* parent);

  QComboBox* FormatBox;
  QSpinBox* DpiEdit;
  QCheckBox* TransparentCheck;
  QDoubleSpinBox* BleedEdit;  // millimetres
  QCheckBox* CropMarksCheck;
  QCheckBox* PdfxCheck;
  QDoubleSpinBox* SafeAreaEdit;  // millimetres

  TExportFormat Format() const;
  bool PrintShop() const;
  // The resolution and transparency fields apply to PNG only.
  void FormatBoxChange();
  // The format, resolution and transparency of the last export (the preferences file's section "Export").
  void LoadChoices();
  void SaveChoices() const;
};

// Runs the whole command: the dialog, the save dialog, the export, and a message that says where the
// file went or why it failed. width and height are the card's size in inches. The save dialog proposes
// the card's own name beside it (cardFileName), or "Card" in folder for a card never saved.
// sides names the card's other side, for the back of a print-shop PDF. Returns true when a file was written.
bool ExportCardCommand(TKvBasePanel& panel, double width, double height, const QString& backgroundFile,
                       const QString& folder, QWidget* parent, const QString& cardFileName = QString(),
                       const TCardSidesSource& sides = {});
