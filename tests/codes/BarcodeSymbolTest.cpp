// SPDX-License-Identifier: GPL-3.0-or-later
// Encoding through libzint, and laying the symbol out in an object: the
// quiet zone kept while the module stays large enough, then given up, and
// only then the module shrinking.

#include "codes/BarcodeCheck.h"
#include "codes/BarcodeSymbol.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

namespace {

struct EncodeCase {
  const char* name;
  TBarcodeSymbology symbology;
  const char* data;
  bool ok;
  int columns;  // modules across, when ok (0: not checked)
};

void PrintTo(const EncodeCase& c, std::ostream* os) { *os << c.name; }

class EncodeTest : public ::testing::TestWithParam<EncodeCase> {};

TEST_P(EncodeTest, EncodesOrSaysWhyNot) {
  const EncodeCase& c = GetParam();
  const TBarcodeEncoding e = EncodeBarcode(c.symbology, QString::fromUtf8(c.data), elMedium, true);
  EXPECT_EQ(e.ok, c.ok) << e.error.toStdString();
  if (!c.ok) {
    EXPECT_FALSE(e.error.isEmpty());
    EXPECT_TRUE(e.bars.empty());
    return;
  }
  EXPECT_FALSE(e.bars.empty());
  if (c.columns) {
    EXPECT_EQ(e.columns, c.columns);
  }
  for (const QRectF& bar : e.bars) {
    EXPECT_GE(bar.left(), 0);
    EXPECT_LE(bar.right(), e.size.width() + 1e-9);
    EXPECT_LE(bar.bottom(), e.size.height() + 1e-9);
  }
}

INSTANTIATE_TEST_SUITE_P(Symbologies, EncodeTest,
                         ::testing::Values(EncodeCase{"QrHello", bsQRCode, "Hello", true, 21},
                                           EncodeCase{"QrUnicode", bsQRCode, "Zoë – €5", true, 0},
                                           EncodeCase{"QrEmpty", bsQRCode, "", false, 0},
                                           EncodeCase{"DataMatrix", bsDataMatrix, "Hello", true, 12},
                                           EncodeCase{"Aztec", bsAztec, "Hello", true, 15},
                                           EncodeCase{"Pdf417", bsPDF417, "Hello", true, 0},
                                           EncodeCase{"Code128", bsCode128, "Hello", true, 0},
                                           EncodeCase{"Ean13TwelveDigits", bsEAN13, "400638133393", true, 95},
                                           EncodeCase{"Ean13WithCheckDigit", bsEAN13, "4006381333931", true, 95},
                                           EncodeCase{"Ean13WrongCheckDigit", bsEAN13, "4006381333932", false, 0},
                                           EncodeCase{"Ean13FiveDigitsIsNoEan13", bsEAN13, "12345", false, 0},
                                           EncodeCase{"Ean13Letters", bsEAN13, "40063813339a", false, 0},
                                           EncodeCase{"UpcA", bsUPCA, "03600029145", true, 95},
                                           EncodeCase{"UpcATooShort", bsUPCA, "0360002914", false, 0},
                                           EncodeCase{"Code39", bsCode39, "HELLO-42", true, 0},
                                           EncodeCase{"Code39NoTilde", bsCode39, "A~B", false, 0}),
                         [](const ::testing::TestParamInfo<EncodeCase>& info) { return std::string(info.param.name); });

TEST(BarcodeLayout, TheQuietZoneGivesWayBeforeTheModuleShrinks) {
  const TBarcodeEncoding qr = EncodeBarcode(bsQRCode, QStringLiteral("Hello"), elMedium, false);
  ASSERT_TRUE(qr.ok);
  ASSERT_EQ(qr.columns, 21);
  // 21 modules and 4 on each side: 29 modules; at 0.5 mm a module that is 14.5 mm.
  TBarcodeLayout big = LayOutBarcode(qr, QSizeF(14.5, 14.5), 0.4);
  EXPECT_NEAR(big.module, 0.5, 1e-9);
  EXPECT_TRUE(big.quietZoneFits);
  EXPECT_NEAR(big.symbol.left(), 2.0, 1e-9);
  // 10 mm: with its quiet zone the module would be 0.34 mm; it stays 0.4 mm and the zone shrinks to 0.8 mm.
  TBarcodeLayout mid = LayOutBarcode(qr, QSizeF(10, 10), 0.4);
  EXPECT_NEAR(mid.module, 0.4, 1e-9);
  EXPECT_FALSE(mid.quietZoneFits);
  EXPECT_NEAR(mid.quietZone, (10 - 21 * 0.4) / 2, 1e-9);
  // 6 mm: no room for 0.4 mm modules at all; the code fills the object.
  TBarcodeLayout small = LayOutBarcode(qr, QSizeF(6, 6), 0.4);
  EXPECT_NEAR(small.module, 6.0 / 21, 1e-9);
  EXPECT_NEAR(small.quietZone, 0, 1e-9);
  // A wide object: the code is centred, the height decides.
  TBarcodeLayout wide = LayOutBarcode(qr, QSizeF(40, 14.5), 0.4);
  EXPECT_NEAR(wide.module, 0.5, 1e-9);
  EXPECT_NEAR(wide.symbol.center().x(), 20, 1e-9);

  // A linear code: the width decides the module, the bars take the height.
  const TBarcodeEncoding ean = EncodeBarcode(bsEAN13, QStringLiteral("400638133393"), elMedium, true);
  ASSERT_TRUE(ean.ok);
  const TBarcodeLayout bars = LayOutBarcode(ean, QSizeF(40, 20), 0.25);
  EXPECT_NEAR(bars.module, 40 / (ean.size.width() + 20), 1e-9);
  EXPECT_TRUE(bars.quietZoneFits);
  EXPECT_GT(bars.barHeight, 10);
  EXPECT_LT(bars.barHeight, 20) << "the digits take the rest";
}

struct ScanCase {
  const char* name;
  TBarcodeSymbology symbology;
  const char* data;
  double widthMm, heightMm;
  const char* warningStart;  // nullptr: no warning
};

void PrintTo(const ScanCase& c, std::ostream* os) { *os << c.name; }

class ScanCheckTest : public ::testing::TestWithParam<ScanCase> {};

TEST_P(ScanCheckTest, WarnsOfWhatMayNotScan) {
  const ScanCase& c = GetParam();
  const QString data = QString::fromUtf8(c.data);
  const TScanCheck check =
      CheckBarcodeScan(c.symbology, data, data, elMedium, true, QSizeF(c.widthMm, c.heightMm), TPersonalInfo());
  if (!c.warningStart) {
    EXPECT_TRUE(check.warnings.isEmpty()) << check.warnings.join(' ').toStdString();
    return;
  }
  ASSERT_FALSE(check.warnings.isEmpty());
  EXPECT_TRUE(check.warnings.front().startsWith(QString::fromUtf8(c.warningStart)))
      << check.warnings.join(' ').toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ScanCheckTest,
    ::testing::Values(ScanCase{"QrLargeEnough", bsQRCode, "Hello", 25.4, 25.4, nullptr},
                      ScanCase{"QrQuietZoneShort", bsQRCode, "Hello", 10, 10, "The quiet zone of 4 modules"},
                      ScanCase{"QrModulesTooSmall", bsQRCode, "Hello", 6, 6, "The QR Code's modules print 0.29 mm"},
                      ScanCase{"DataMatrixTooSmall", bsDataMatrix, "Hello", 4, 4, "The Data Matrix's modules"},
                      ScanCase{"AztecHasNoMinimumHere", bsAztec, "Hello", 6, 6, nullptr},
                      ScanCase{"Code128Narrow", bsCode128, "Hello", 20, 10, "The quiet zone of 10 modules"},
                      ScanCase{"Code128Wide", bsCode128, "Hello", 60, 15, nullptr},
                      ScanCase{"Ean13DataDoesNotFit", bsEAN13, "12345", 40, 20, "An EAN-13 code holds 12 digits"},
                      ScanCase{"QrNoData", bsQRCode, "", 25.4, 25.4, "There is no data"}),
    [](const ::testing::TestParamInfo<ScanCase>& info) { return std::string(info.param.name); });

TEST(BarcodeDraw, ModulesAreDrawnAtTheLaidOutPlaces) {
  const TBarcodeEncoding qr = EncodeBarcode(bsQRCode, QStringLiteral("Hello"), elMedium, false);
  // 29 modules of 4 pixels across 116 pixels: the finder pattern's corner module is dark, the quiet zone light.
  QImage image(116, 116, QImage::Format_RGB32);
  image.fill(Qt::gray);
  {
    QPainter painter(&image);
    DrawBarcode(painter, QRectF(0, 0, 116, 116), qr, QSizeF(14.5, 14.5), Qt::black, Qt::white);
  }
  EXPECT_EQ(image.pixel(2, 2), qRgb(255, 255, 255)) << "quiet zone";
  EXPECT_EQ(image.pixel(16 + 2, 16 + 2), qRgb(0, 0, 0)) << "finder pattern's outer ring";
  EXPECT_EQ(image.pixel(16 + 6, 16 + 6), qRgb(255, 255, 255)) << "finder pattern's light ring";
  EXPECT_EQ(image.pixel(16 + 12, 16 + 12), qRgb(0, 0, 0)) << "finder pattern's centre";
  // A failed encoding draws its crossed box, not a code.
  QImage failed(50, 50, QImage::Format_RGB32);
  failed.fill(Qt::white);
  {
    QPainter painter(&failed);
    DrawBarcode(painter, QRectF(0, 0, 50, 50), EncodeBarcode(bsEAN13, QStringLiteral("x"), elMedium, true),
                QSizeF(10, 10), Qt::black, Qt::white);
  }
  EXPECT_EQ(qRed(failed.pixel(25, 25)), 200);
}

}  // namespace

namespace {

TEST(BarcodeEncode, DataLongerThanTheSymbologyHoldsIsRefused) {
  const QString tooMuch(3000, QLatin1Char('x'));
  const TBarcodeEncoding e = EncodeBarcode(bsQRCode, tooMuch, elHigh, false);
  EXPECT_FALSE(e.ok);
  EXPECT_TRUE(e.error.startsWith(QLatin1String("The data does not fit a QR Code"))) << e.error.toStdString();
  // Higher error correction takes more modules for the same data.
  const QString text = QStringLiteral("https://example.org/a/rather/long/address/for/a/card");
  EXPECT_LT(EncodeBarcode(bsQRCode, text, elLow, false).columns, EncodeBarcode(bsQRCode, text, elHigh, false).columns);
}

}  // namespace
