// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Rewrites a PDF document in memory (with qpdf) so that every page names its
// MediaBox, BleedBox and TrimBox, and, when asked, carries the PDF/X-4
// markers: an sRGB output intent with its ICC profile, the info key
// GTS_PDFXVersion, matching XMP metadata and the /Trapped key.

#include <QByteArray>
#include <QRectF>
#include <QString>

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
