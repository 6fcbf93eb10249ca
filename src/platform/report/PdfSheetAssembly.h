// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Puts a PDF of sheets together from the pages the PDF engine drew: the
// sheets that draw something of their own, then one page for each card
// that is placed as a form. Each card page becomes a form XObject, placed at
// its positions on the sheets with a translation, and is then taken out;
// sheets that only place cards become small pages of their own that share
// one resource dictionary and, when they place alike, one content stream.
//
// The unit is kept apart from the report kit's own headers: the PDF library
// is built for an older language standard than the rest of the program.

#include <QString>
#include <vector>

// A card placed with its top-left corner at (x, y) inches on a sheet (from 0).
struct TPdfPlacement {
  int sheet = 0;
  double x = 0, y = 0;
  int card = 0;
};

struct TPdfSheetPlan {
  int sheets = 0;
  // The sheet of each of the engine's pages that come before the card pages (the first is sheet 0's).
  std::vector<int> engineSheets;
  // Whether sheet 0 drew on its page; when not, its page is replaced like any placing sheet's.
  bool firstSheetDraws = false;
  int cards = 0;
  // Where each card's corner lies on its own page, in inches from the page's top-left corner.
  double originX = 0, originY = 0;
  std::vector<TPdfPlacement> placements;
};

class QIODevice;

// Reads the engine's PDF from the open file pdfFile (a descriptor, read
// through one of its own) and writes the document to out as it is made.
// False with the reason in error when the document cannot be put together,
// or with the device's own reason when out cannot be written.
bool AssembleSheets(int pdfFile, const TPdfSheetPlan& plan, QIODevice& out, QString& error);
