// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The card sheet layout: how cards sit on a printed page, the fourteen
// predefined layouts of commercial card stock, and the checks a layout must
// pass. All lengths are in inches whatever unit the layout dialog shows; the
// values are single precision, as the layout's arithmetic expects.

#include <QSizeF>
#include <QString>
#include <array>

struct TSheetLayout {
  float Height = 2.0f;       // card height
  float Width = 3.5f;        // card width
  int Across = 2;            // cards per row
  int Down = 5;              // rows per sheet
  float TopMargin = 0.5f;    // page top to the first row
  float LeftMargin = 0.75f;  // page left to the first column
  float HPitch = 3.5f;       // card left to the next card's left
  float VPitch = 2.0f;       // row top to the next row's top
  int PredefLayout = 0;      // predefined layout last chosen, -1 for none
  int Papersize = 1;         // printer paper code: 1 Letter, 9 A4, ... (platform/Report.h)
  bool UseMM = false;        // the layout dialog shows millimetres
  // The paper of a custom size (Papersize 256), portrait.
  float PaperWidth = 8.5f;
  float PaperHeight = 11.0f;
  // The stock the layout was taken from ("Avery 5371"), empty for none.
  QString StockName;

  bool operator==(const TSheetLayout&) const = default;
};

constexpr double kMillimetresPerInch = 25.4;
constexpr double kInchesPerMillimetre = 0.039370078740157480314;

// The layout fields allow up to 10 across and 30 down. The set of card
// positions covers all of them, so that every layout the dialog accepts can
// be printed position by position.
constexpr int kLayoutMaxAcross = 10;
constexpr int kLayoutMaxDown = 30;
constexpr int kMaxCardPositions = kLayoutMaxAcross * kLayoutMaxDown;

// Which card positions of a sheet are printed; index = row x Across + column.
using TSelectedPositions = std::array<bool, kMaxCardPositions>;
TSelectedPositions AllPositionsSelected();

struct TPredefinedLayout {
  const char* text;
  float height, width, topMargin, leftMargin;
  int papersize;
};

// Every entry has 2 cards across and 5 down, pitches equal to the card size.
extern const std::array<TPredefinedLayout, 14> kPredefinedLayouts;

// Takes over entry index of the table (0 to 13); any other index changes nothing.
void ApplyPredefinedLayout(TSheetLayout& layout, int index);

// The sheet as the card position drawing shows it: 8.5 x 11 inches for paper
// code 1, A4 taken as 8.268 x 11.69, any other paper at its size (unknown
// codes as A4).
QSizeF DrawnSheetInches(int papersize);
QSizeF DrawnSheetInches(const TSheetLayout& layout);

// The paper a layout's lengths must fit: 8.5 x 11 inches for code 1, A4
// (210 x 297 mm, to three decimals of an inch) for code 9, and for any other
// code the larger of the two in each direction.
QSizeF PaperInches(int papersize);
// The same for a layout, whose custom paper has its own size.
QSizeF PaperInches(const TSheetLayout& layout);

// The paper sizes the layout dialog offers, in its order, the custom size last.
struct TPaperChoice {
  int code;
  const char* text;
};
extern const std::array<TPaperChoice, 8> kPaperChoices;
// The entry of kPaperChoices for a paper code, -1 for none.
int PaperChoiceIndex(int papersize);

class TBaseReport;
// Sets the report's paper to the layout's, a custom size included.
void SelectLayoutPaper(TBaseReport& report, const TSheetLayout& layout);

// A length limit as the layout messages give it: "8.5 inches (or 215mm)";
// the millimetres are whole ones that still fit.
QString LengthLimitText(double inches);

// The first check the layout fails, as the message the user is shown; empty
// when the layout is acceptable.
QString LayoutProblem(const TSheetLayout& layout);
