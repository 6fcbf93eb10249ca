// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Measured calibration of one printer. The user prints the calibration
// sheet on a sheet of the card stock and reads two scales per axis: at the
// top-left corner of the top-left card and at the bottom-right corner of the
// bottom-right card, the mark (in millimetres, 0.5 mm steps) where the
// stock's real card edge crosses the printed scale. From the two readings follow an offset and a scale:
// a position p inches from the sheet's corner is printed at
// offset + scale x p, so that where the printer puts it is where the card is.
// Profiles are kept per printer name in the preferences file; a printer
// without one prints with the fine-tuning nudges.

#include "print/SheetLayout.h"

#include <QDate>
#include <QPointF>
#include <QString>
#include <optional>

class TBaseReport;
class TIniFile;

struct TPrinterCalibration {
  QString printer;
  double offsetXmm = 0, offsetYmm = 0;
  double scaleX = 1, scaleY = 1;
  QDate date;

  // Where a position of the layout is printed, in inches.
  QPointF Apply(QPointF inches) const;
  // "calibrated for <printer> on <date>".
  QString Description() const;
};

// The four readings off the calibration sheet, in millimetres: positive when
// the real card edge lies right of (below) the printed zero mark.
struct TCalibrationReadings {
  double topLeftX = 0, topLeftY = 0;
  double bottomRightX = 0, bottomRightY = 0;
};

// Where the calibration sheet's two scales stand, in inches from the sheet's
// corner: the top-left corner of the first card and the bottom-right corner
// of the last.
QPointF CalibrationFirstCorner(const TSheetLayout& layout);
QPointF CalibrationLastCorner(const TSheetLayout& layout);

// Offset and scale from the readings; nullopt when the layout gives the two
// corners no distance or the readings ask for a scale beyond 0.9 to 1.1.
std::optional<TPrinterCalibration> ComputeCalibration(const TSheetLayout& layout, const TCalibrationReadings& r);

// Section "Calibration <printer>" of the preferences file.
std::optional<TPrinterCalibration> ReadCalibration(const TIniFile& ini, const QString& printer);
bool WriteCalibration(const TIniFile& ini, const TPrinterCalibration& calibration);
bool RemoveCalibration(const TIniFile& ini, const QString& printer);

// The calibration sheet: the layout's card outlines without any correction,
// and at each corner of the block of cards a cross on the corner and two
// scales across the card's edges, marked every 0.5 mm from -5 to +5 mm and
// numbered every second millimetre.
void PrintCalibrationSheet(TBaseReport& report, const TSheetLayout& layout);
