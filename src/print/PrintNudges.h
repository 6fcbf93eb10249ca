// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The printer fine-tuning nudges: four program-wide shifts in 1/32 inch that
// the print pipeline adds to the sheet layout, shared by the main window
// (which reads and writes them with the preferences), the fine-tuning dialog
// and the print driver.

struct TPrintNudges {
  int TopMarginNudge = 0;     // added to the top margin
  int LeftMarginNudge = 0;    // added to the left margin
  int VerticalSpacing = 0;    // added to the vertical pitch
  int HorizontalSpacing = 0;  // added to the horizontal pitch
  bool operator==(const TPrintNudges&) const = default;
};

// The arrows of the fine-tuning dialog reach -8 to +8.
constexpr int kMinNudge = -8;
constexpr int kMaxNudge = 8;

// The program's nudges.
TPrintNudges& PrintNudges();
