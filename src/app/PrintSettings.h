#pragma once
// The printing settings the main window keeps and the preferences file
// stores: the sheet layout, the program-wide printer nudges and the chosen
// card positions. They belong to the printing library; while a build lacks
// it, the same declarations stand here so that the window and its
// preferences still work.

#ifdef ORVANEL_HAVE_ORV_PRINT

#include "PrintNudges.h"
#include "SheetLayout.h"

#else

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
  int Papersize = 1;         // printer paper code: 1 Letter, 9 A4
  bool UseMM = false;        // the layout dialog shows millimetres
  bool operator==(const TSheetLayout&) const = default;
};

// The printer fine-tuning shifts, in 1/32 inch.
struct TPrintNudges {
  int TopMarginNudge = 0;
  int LeftMarginNudge = 0;
  int VerticalSpacing = 0;
  int HorizontalSpacing = 0;
  bool operator==(const TPrintNudges&) const = default;
};

// The program's nudges.
TPrintNudges& PrintNudges();

constexpr int kMaxCardPositions = 10 * 30;
// Which card positions of a sheet are printed; index = row x Across + column.
using TSelectedPositions = std::array<bool, kMaxCardPositions>;
TSelectedPositions AllPositionsSelected();

#endif
