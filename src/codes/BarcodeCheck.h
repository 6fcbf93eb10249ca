// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Will the printed code scan? The checks the barcode dialog and the batch
// program report: a QR or Data Matrix module smaller than 0.4 mm at the
// object's size, a quiet zone that does not fit inside the object, data the
// symbology cannot hold; and for a contact given as "{vCard}" whose modules
// get too small, whether "{MeCard}" would make them large enough.

#include "codes/BarcodeSymbol.h"
#include "core/Kvbcpanel.h"

#include <QSizeF>
#include <QStringList>

// The smallest module a phone reads reliably from print, in millimetres.
inline constexpr double kMinScanModuleMm = 0.4;

struct TScanCheck {
  QStringList warnings;
  // The data holds {vCard}, its modules are too small, and {MeCard} would shrink the code.
  bool offerMeCard = false;
};

// rawData as the object holds it (placeholders and all), encodedData filled for the person.
TScanCheck CheckBarcodeScan(TBarcodeSymbology symbology, const QString& rawData, const QString& encodedData,
                            TBarcodeErrorLevel errorLevel, bool showText, QSizeF sizeMm, const TPersonalInfo& person);
