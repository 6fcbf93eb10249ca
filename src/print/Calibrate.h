// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The "Calibrate Printer" dialog: prints the calibration sheet of the current
// layout on the chosen printer, takes the four readings off it and keeps the
// offset and scale they give as the printer's profile; or removes the
// profile, so that the printer prints with the fine-tuning nudges again.

#include "platform/widgets/DialogBar.h"
#include "print/Calibration.h"

class QDoubleSpinBox;
class QLabel;
class QPushButton;
class TBaseReport;

class TCalibratePrinter : public TModalDialog {
 public:
  static constexpr int kHelpContext = 2103;

  // The profile of printer is kept in preferencesFile; target is where the calibration sheet is printed.
  TCalibratePrinter(QString printer, QString preferencesFile, const TSheetLayout& layout, TBaseReport& target,
                    QWidget* parent = nullptr);

  void PrintSheetClick();
  void RemoveClick();
  void OkButtonClick();
  void accept() override { OkButtonClick(); }
  // The profile kept for the printer, if any, as the status line shows it.
  void ShowProfile();

  QLabel* PrinterLabel;
  QLabel* ProfileLabel;
  QPushButton* PrintSheetButton;
  QPushButton* RemoveButton;
  QDoubleSpinBox* TopLeftX;
  QDoubleSpinBox* TopLeftY;
  QDoubleSpinBox* BottomRightX;
  QDoubleSpinBox* BottomRightY;

 private:
  QString printer_;
  QString preferencesFile_;
  TSheetLayout layout_;
  TBaseReport& target_;
};
