// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A PDF file a print shop accepts: one card a page (the back, when there is
// one, on page 2), each page the trim size plus the bleed on every side plus,
// with crop marks, room for the marks beyond the bleed. The page's MediaBox,
// BleedBox and TrimBox say where the shop cuts. Background art and every
// object that touches the card's edge run on into the bleed: the background
// picture is enlarged evenly until it covers trim and bleed, its overflow cut
// off; the coordinates of shapes, lines, pictures and clip regions that lie
// on an edge move out to the bleed's edge. Text is never moved. Fonts are
// embedded and pictures keep every pixel they have (Qt's PDF writer does
// both); the boxes and the PDF/X markers are written afterwards with qpdf.
//
// The PDF/X-4 markers, when asked for: an output intent "sRGB IEC61966-2.1"
// with an sRGB ICC profile made by Qt's colour-space code, the info key
// GTS_PDFXVersion "PDF/X-4", matching XMP metadata, PDF 1.6 and a /Trapped
// key. That much is written and tested; no PDF/X validator has checked the
// files, and the colours stay RGB.

#include <QRectF>
#include <QSizeF>
#include <QString>

class TKvBasePanel;

struct TPrintShopOptions {
  QString fileName;
  // The card's trim size, inches.
  double width = 3.5;
  double height = 2.0;
  // Bleed beyond the trim on every side, inches.
  double bleed = 3.0 / 25.4;
  bool cropMarks = false;
  bool pdfx = false;
  QString backgroundFile;
  // The back side, drawn on page 2: its panel (at zoom 1.0) and background picture; null for none.
  TKvBasePanel* back = nullptr;
  QString backBackgroundFile;
};

namespace print_shop {

// Room for the crop marks beyond the bleed, inches; the marks start this far outside the bleed's edge.
constexpr double kMarkRoom = 0.25;
constexpr double kMarkGap = 2.0 / 72;
// The most bleed offered: half an inch.
constexpr double kMaxBleed = 0.5;

// "3mm", "0.125in", "0.125" (inches), "9pt": the length in inches; false for anything else or a length
// outside 0 to kMaxBleed.
bool ParseBleed(const QString& text, double& inches);

// Where things lie on a page, in points from the page's bottom-left corner (as PDF boxes are written).
struct TPageGeometry {
  QSizeF media;
  QRectF bleed;
  QRectF trim;
};
TPageGeometry Geometry(const TPrintShopOptions& options);

// Writes the file, replacing one that is there only when all of it was written. Returns an error text,
// empty on success.
QString Export(TKvBasePanel& front, const TPrintShopOptions& options);

}  // namespace print_shop
