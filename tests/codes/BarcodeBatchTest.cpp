// SPDX-License-Identifier: GPL-3.0-or-later
// orvanel-batch warns, when it prints or exports a card, of codes that may
// not scan, naming each object; a code that scans gives no warning.

#include "CodesFixture.h"
#include "core/Kvfiler.h"

#include <QProcess>
#include <QRegularExpression>

namespace {

class BarcodeBatchTest : public CodesFixture {
 protected:
  QByteArray Export(const QString& card) {
    QProcess p;
    p.start(QStringLiteral(ORVANEL_BATCH), {QStringLiteral("export"), card, Path("card.pdf")});
    if (!p.waitForFinished(60000)) return "did not finish";
    EXPECT_EQ(p.exitCode(), 0);
    return p.readAllStandardError();
  }
};

TEST_F(BarcodeBatchTest, ExportWarnsOfCodesThatMayNotScan) {
  TKvBarcode* small = AddBarcode(10, 10, 20, 20, bsQRCode, QStringLiteral("https://example.org/a/long/address"));
  TKvBarcode* ean = AddBarcode(60, 10, 150, 60, bsEAN13, QStringLiteral("12345"));
  AddBarcode(60, 90, 96, 96, bsQRCode, QStringLiteral("ORV"));
  small->SetName(QStringLiteral("SmallCode"));
  ean->SetName(QStringLiteral("ShortEan"));
  ASSERT_TRUE(panel->SaveToFile(Path("card.orv")).ok);
  // Qt's own notes on standard error are not the program's.
  const QStringList lines = QString::fromUtf8(Export(Path("card.orv")))
                                .split(QLatin1Char('\n'), Qt::SkipEmptyParts)
                                .filter(QRegularExpression(QStringLiteral("^warning: ")));
  ASSERT_EQ(lines.size(), 3) << lines.join(QLatin1Char('\n')).toStdString();
  EXPECT_TRUE(lines[0].startsWith(QLatin1String("warning: SmallCode: The QR Code's modules print")));
  EXPECT_TRUE(lines[1].startsWith(QLatin1String("warning: SmallCode: The quiet zone of 4 modules")));
  EXPECT_TRUE(lines[2].startsWith(QLatin1String("warning: ShortEan: An EAN-13 code holds 12 digits")));
}

}  // namespace
