// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A bar code or 2D code encoded by libzint and kept as vectors: the dark
// modules as rectangles and the human-readable line as text, in module units.
// Laying the symbol out in an object's rectangle, with its quiet zone where
// that fits, and drawing it onto any painter are the same for screen, paper,
// PDF and SVG export.

#include "platform/base/Properties.h"

#include <QColor>
#include <QRectF>
#include <QString>
#include <vector>

class QPainter;

enum TBarcodeSymbology { bsQRCode, bsDataMatrix, bsAztec, bsPDF417, bsCode128, bsEAN13, bsUPCA, bsCode39 };
enum TBarcodeErrorLevel { elLow, elMedium, elQuartile, elHigh };
extern const TEnumType kBarcodeSymbologyType;
extern const TEnumType kBarcodeErrorLevelType;

// "QR Code", "Data Matrix", …: the names the dialog lists.
QString SymbologyName(TBarcodeSymbology symbology);
// Linear codes are one row of bars with a text line under them; the others are 2D matrices.
bool IsLinear(TBarcodeSymbology symbology);
// The quiet zone the symbology asks for on each side, in modules (sideways only for linear codes).
int QuietZoneModules(TBarcodeSymbology symbology);

struct TBarcodeText {
  QPointF baseline;  // in modules from the symbol's top-left corner
  double size = 0;   // the font's pixel size, in modules
  int align = 0;     // 0 centred on baseline.x, 1 starting there, 2 ending there
  QString text;
};

// An encoded symbol. Coordinates are modules from the top-left corner of the
// symbol itself, without its quiet zone.
struct TBarcodeEncoding {
  bool ok = false;
  // Why the data cannot be encoded (in the user's words), when !ok.
  QString error;
  TBarcodeSymbology symbology = bsQRCode;
  QSizeF size;      // the whole symbol, text line included
  int columns = 0;  // modules across
  int rows = 0;
  // Linear codes: the height of the ordinary bars; longer guard bars and the
  // text line lie below it and keep their size, the bars stretch.
  double barHeight = 0;
  std::vector<QRectF> bars;
  std::vector<TBarcodeText> texts;
};

// Encodes data (UTF-8 text) with libzint. EAN-13 takes 12 digits or 13 with
// the check digit, UPC-A 11 or 12; errorLevel counts for QR codes only.
TBarcodeEncoding EncodeBarcode(TBarcodeSymbology symbology, const QString& data, TBarcodeErrorLevel errorLevel,
                               bool showText);

// Where a symbol goes in an object of a given size (any unit, the same for
// both): the module size, the symbol's rectangle, and the quiet zone kept.
struct TBarcodeLayout {
  double module = 0;
  QRectF symbol;         // the symbol's own rectangle, text line included
  double barHeight = 0;  // linear codes: the ordinary bars' drawn height
  double quietZone = 0;  // the room kept on the quiet-zone sides, in the same unit
  bool quietZoneFits = false;
};

// The largest module for which the symbol and its whole quiet zone fit; when
// that module would be smaller than minModule, the quiet zone gives way first
// (down to none), and only then the module shrinks below minModule.
TBarcodeLayout LayOutBarcode(const TBarcodeEncoding& encoding, QSizeF objectSize, double minModule);

// The smallest module the layout keeps before giving up quiet zone, in millimetres.
double LayoutMinModuleMm(TBarcodeSymbology symbology);

// Draws an encoded symbol laid out for an object of objectSizeMm millimetres into target, the object's
// rectangle on the painter: the background over the whole rectangle (none when transparent), then
// the bars and text. An encoding that failed draws a crossed-out box.
void DrawBarcode(QPainter& painter, const QRectF& target, const TBarcodeEncoding& encoding, QSizeF objectSizeMm,
                 const QColor& fore, const QColor& back);
