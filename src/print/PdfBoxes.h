// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Rewrites a PDF document in memory (with qpdf) so that every page names its
// MediaBox, BleedBox and TrimBox, and, when asked, carries the PDF/X-4
// markers: an sRGB output intent with its ICC profile, the info key
// GTS_PDFXVersion, matching XMP metadata and the /Trapped key.

#include <QByteArray>
#include <QRectF>
#include <QString>
#include <optional>
#include <vector>

// In points from the page's bottom-left corner.
struct TPdfBoxes {
  QRectF media;
  QRectF bleed;
  QRectF trim;
};

// Returns an error text, empty on success; bytes are replaced only on success.
QString SetPdfBoxes(QByteArray& bytes, const TPdfBoxes& boxes, bool pdfx, const QString& title);

// The sRGB ICC profile the output intent embeds (made by Qt's colour-space code).
QByteArray SrgbIccProfile();

// What a PDF document says of itself, read back with qpdf: each page's boxes (empty rectangles for boxes it
// does not name) and the pixel widths of its images, the PDF version, and the PDF/X markers.
struct TPdfFacts {
  struct Page {
    TPdfBoxes boxes;
    std::vector<int> imageWidths;
  };
  std::vector<Page> pages;
  QString version;
  QString outputIntentSubtype;  // "/GTS_PDFX"
  QByteArray outputProfile;
  QString pdfxVersion;  // the info dictionary's GTS_PDFXVersion
  QByteArray xmp;
};
// Empty when the bytes are no PDF document qpdf can read.
std::optional<TPdfFacts> ReadPdfFacts(const QByteArray& bytes);
