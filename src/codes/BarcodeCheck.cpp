// SPDX-License-Identifier: GPL-3.0-or-later
#include "codes/BarcodeCheck.h"

#include "core/ContactCard.h"

namespace {

QString Millimetres(double mm) { return QString::number(mm, 'f', 2) + QStringLiteral(" mm"); }

bool HasModuleMinimum(TBarcodeSymbology symbology) { return symbology == bsQRCode || symbology == bsDataMatrix; }

// {vCard} written as {MeCard}, in any case.
QString WithMeCard(QString data) {
  data.replace(QLatin1String("{vCard}"), QLatin1String("{MeCard}"), Qt::CaseInsensitive);
  return data;
}

}  // namespace

TScanCheck CheckBarcodeScan(TBarcodeSymbology symbology, const QString& rawData, const QString& encodedData,
                            TBarcodeErrorLevel errorLevel, bool showText, QSizeF sizeMm, const TPersonalInfo& person) {
  TScanCheck check;
  const TBarcodeEncoding encoding = EncodeBarcode(symbology, encodedData, errorLevel, showText);
  if (!encoding.ok) {
    check.warnings << encoding.error;
    return check;
  }
  const TBarcodeLayout layout = LayOutBarcode(encoding, sizeMm, LayoutMinModuleMm(symbology));
  const QString name = SymbologyName(symbology);
  if (HasModuleMinimum(symbology) && layout.module < kMinScanModuleMm - 1e-9) {
    check.warnings << QStringLiteral(
                          "The %1's modules print %2 wide, less than %3: a phone may not read it. Make "
                          "the code larger or its data shorter.")
                          .arg(name, Millimetres(layout.module), Millimetres(kMinScanModuleMm));
    if (rawData.contains(QLatin1String("{vCard}"), Qt::CaseInsensitive)) {
      const TBarcodeEncoding shorter =
          EncodeBarcode(symbology, FillContactPlaceholders(WithMeCard(rawData), person), errorLevel, showText);
      const TBarcodeLayout smaller = LayOutBarcode(shorter, sizeMm, LayoutMinModuleMm(symbology));
      if (shorter.ok && smaller.module > layout.module) {
        check.offerMeCard = true;
        check.warnings << QStringLiteral(
                              "With {MeCard} instead of {vCard} the contact takes less room: the modules "
                              "would print %1 wide.")
                              .arg(Millimetres(smaller.module));
      }
    }
  }
  if (!layout.quietZoneFits) {
    const int q = QuietZoneModules(symbology);
    check.warnings << (IsLinear(symbology)
                           ? QStringLiteral("The quiet zone of %1 modules to each side of the %2 does not fit inside "
                                            "the object: keep the card clear beside it, or make the object wider.")
                                 .arg(q)
                                 .arg(name)
                           : QStringLiteral("The quiet zone of %1 modules round the %2 does not fit inside the "
                                            "object: keep the card clear round it, or make the object larger.")
                                 .arg(q)
                                 .arg(name));
  }
  return check;
}
