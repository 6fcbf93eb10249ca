// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The card position dialog shown before every print: a drawing of the sheet
// at one fifth of its size where the user clicks the positions to print (red)
// or leave out (white), the number of sheets, and the printer.

#include "platform/graphics/Canvas.h"
#include "platform/widgets/DialogBar.h"
#include "print/BackSide.h"
#include "print/SheetLayout.h"

#include <QWidget>
#include <array>

class QLabel;
class QPushButton;
class QSpinBox;
class TReportPrinter;
class TSelectSpecificLabels;
class TPrintSidesGroup;

// The drawing area; its clicks go to the dialog.
class TSheetPaintBox : public QWidget {
 public:
  TSheetPaintBox(TSelectSpecificLabels& dialog, QWidget* parent);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;

 private:
  TSelectSpecificLabels& dialog_;
};

class TSelectSpecificLabels : public TModalDialog {
 public:
  static constexpr int kHelpContext = 2020;
  // The drawing area, in pixels.
  static constexpr int PaintBox1Width = 192;
  static constexpr int PaintBox1Height = 246;

  TSelectSpecificLabels(TReportPrinter& reportPrinter1, const TSheetLayout& layout, const TSelectedPositions& selection,
                        QWidget* parent = nullptr);

  const TSelectedPositions& Selection() const { return selection_; }
  // Where each position is drawn, in the drawing area's pixels; index = row x Across + column.
  const TRect& Rectangle(int index) const { return rectangles_[static_cast<std::size_t>(index)]; }
  // The sheet as drawn: from (10, 10) to (10 + page width, 10 + page height).
  TRect SheetRect() const;
  // A length in inches as drawn: truncated towards zero at one fifth of the screen's pixels per inch.
  int Px(double inches) const;

  void DetermineRectangles();
  // Draws the sheet and every position onto a painter of the drawing area.
  void PaintBox1Paint(QPainter& painter);
  // A click in the drawing area: flips the first position of each row that holds the point.
  void FormMouseDown(int x, int y);
  void SelectAllClick();
  void SelectnoneClick();
  void OKbuttonClick();
  void PrinterSetupButtonClick();
  // Shows whether the current printer has a calibration (kept in PreferencesFile).
  void ShowCalibration();
  QString PreferencesFile;

  void accept() override { OKbuttonClick(); }

  // Adds the "Sides" group below the others (the dialog grows to hold it).
  void AddSidesGroup(bool hasBack, bool bothSides, TDuplexFlip flip, const TBackNudges& nudges);

  TSheetPaintBox* PaintBox1;
  QPushButton* SelectAll;
  QPushButton* Selectnone;
  QLabel* PrinterLabel;
  // "calibrated for <printer> on <date>", or that the nudges are used.
  QLabel* CalibrationLabel;
  QPushButton* PrinterSetupButton;
  QSpinBox* pages;
  TPrintSidesGroup* Sides = nullptr;

 protected:
  void showEvent(QShowEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void FillLabelRect(QPainter& painter, const TRect& rect, bool selected);
  void SetAll(bool selected);

  TReportPrinter& reportPrinter1_;
  TSheetLayout layout_;
  TSelectedPositions selection_;
  std::array<TRect, kMaxCardPositions> rectangles_{};
  double pageWidth_, pageHeight_;
  int pixelsPerInch_;
};
