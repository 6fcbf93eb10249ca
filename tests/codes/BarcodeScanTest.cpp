// SPDX-License-Identifier: GPL-3.0-or-later
// What was printed scans: cards rendered at 300 dots per inch (as the export
// and the printer draw them) are read back with ZBar's zbarimg, for QR codes,
// EAN-13 and Code 128 bar codes over a table of data and sizes, and for a QR
// code holding {vCard} printed for 25 people of a list. Without zbarimg
// (zbar-tools) these tests are skipped.

#include "CodesFixture.h"
#include "core/ContactCard.h"
#include "platform/report/ReportPrinter.h"
#include "print/CardExport.h"
#include "print/LabelRun.h"
#include "print/PeopleList.h"
#include "print/PeopleMerge.h"

#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>

namespace {

QString Zbarimg() { return QStandardPaths::findExecutable(QStringLiteral("zbarimg")); }

QByteArray RunZbarimg(const QStringList& args) {
  QProcess zbar;
  zbar.start(Zbarimg(), args);
  if (!zbar.waitForFinished(60000)) return "zbarimg did not finish";
  return zbar.readAllStandardOutput();
}

// Every symbol zbarimg finds in the picture, as "TYPE:data". Its XML form
// names the types; text beyond ASCII it writes there in a base64 that this
// version mangles, so a single such symbol's data is read in its raw form.
QStringList Decoded(const QString& png) {
  const QString xml = QString::fromUtf8(RunZbarimg({QStringLiteral("--xml"), QStringLiteral("-q"), png}));
  static const QRegularExpression symbol(
      QStringLiteral("<symbol type='([^']+)'[^>]*>\\s*<data( format='base64')?[^>]*><!\\[CDATA\\[(.*?)\\]\\]></data>"),
      QRegularExpression::DotMatchesEverythingOption);
  QStringList out;
  auto it = symbol.globalMatch(xml);
  while (it.hasNext()) {
    const auto m = it.next();
    QString data = m.captured(3);
    if (!m.captured(2).isEmpty()) {
      QByteArray raw = RunZbarimg({QStringLiteral("--raw"), QStringLiteral("-q"), png});
      if (raw.endsWith('\n')) raw.chop(1);
      data = QString::fromUtf8(raw);
    }
    out << m.captured(1) + QLatin1Char(':') + data;
  }
  return out;
}

struct ScanCase {
  const char* name;
  TBarcodeSymbology symbology;
  const char* data;
  int width, height;  // pixels at 96 per inch
  const char* expected;
};

void PrintTo(const ScanCase& c, std::ostream* os) { *os << c.name; }

class PrintedCodeTest : public CodesFixture, public ::testing::WithParamInterface<ScanCase> {
 protected:
  void SetUp() override {
    CodesFixture::SetUp();
    if (Zbarimg().isEmpty()) GTEST_SKIP() << "zbarimg is not installed (zbar-tools)";
  }
};

TEST_P(PrintedCodeTest, TheCardRenderedAt300DpiDecodesToItsData) {
  const ScanCase& c = GetParam();
  AddBarcode(24, 24, c.width, c.height, c.symbology, QString::fromUtf8(c.data));
  TExportOptions png;
  png.fileName = Path("card.png");
  png.dpi = 300;
  ASSERT_EQ(card_export::Export(*panel, png), QString());
  EXPECT_EQ(Decoded(png.fileName), QStringList{QString::fromUtf8(c.expected)});
}

INSTANTIATE_TEST_SUITE_P(
    Codes, PrintedCodeTest,
    ::testing::Values(ScanCase{"QrShortAtOneInch", bsQRCode, "https://example.org/ada", 96, 96,
                               "QR-Code:https://example.org/ada"},
                      ScanCase{"QrHalfInch", bsQRCode, "ORV", 48, 48, "QR-Code:ORV"},
                      ScanCase{"QrInAWideObject", bsQRCode, "Tel. {Phone 1}", 200, 80, "QR-Code:Tel. +1 555 0100"},
                      ScanCase{"QrUnicode", bsQRCode, "Zoë Ærø", 96, 96, "QR-Code:Zoë Ærø"},
                      ScanCase{"Ean13", bsEAN13, "400638133393", 180, 90, "EAN-13:4006381333931"},
                      ScanCase{"Ean13WithCheckDigit", bsEAN13, "4006381333931", 150, 60, "EAN-13:4006381333931"},
                      ScanCase{"Code128", bsCode128, "ORV-2027-abc", 220, 60, "CODE-128:ORV-2027-abc"},
                      ScanCase{"Code128ShortObject", bsCode128, "42", 120, 30, "CODE-128:42"}),
    [](const ::testing::TestParamInfo<ScanCase>& info) { return std::string(info.param.name); });

class PeopleCodesTest : public CodesFixture {
 protected:
  void SetUp() override {
    CodesFixture::SetUp();
    if (Zbarimg().isEmpty()) GTEST_SKIP() << "zbarimg is not installed (zbar-tools)";
    if (QStandardPaths::findExecutable(QStringLiteral("pdftoppm")).isEmpty()) GTEST_SKIP() << "pdftoppm is missing";
  }
};

// 25 people, a one-inch QR code holding {vCard} on each card: the printed sheets hold 25 codes, each
// reading as its person's vCard.
TEST_F(PeopleCodesTest, AVCardCodeForEachOf25PeopleScansAsThatPerson) {
  AddBarcode(200, 40, 96, 96, bsQRCode, QStringLiteral("{vCard}"));
  std::vector<TPersonalInfo> people;
  for (int i = 1; i <= 25; ++i) {
    TPersonalInfo p;
    p[0] = QStringLiteral("Person Number%1").arg(i);
    p[1] = QStringLiteral("Example Ltd");
    p[6] = QStringLiteral("+1 555 01%1").arg(i, 2, 10, QLatin1Char('0'));
    p[8] = QStringLiteral("p%1@example.org").arg(i);
    people.push_back(p);
  }
  TLabelRun run(*panel);
  run.SetLayout(TSheetLayout(), TPrintNudges());
  run.ProcessMessages = [] {};
  TReportPrinter printer;
  const QString pdf = Path("people.pdf");
  printer.SetOutputFileName(pdf);
  {
    TPeopleMerge merge(*panel, panel->PersonalInfo());
    const TPeopleList list = TPeopleList::Of(people);
    merge.SetList(list);
    const TPeoplePlan plan = PreparePeopleRun(run, merge, people.size(), 1, false);
    EXPECT_EQ(plan.Sheets(), 3);
    run.Bind(printer);
    ASSERT_TRUE(printer.Execute());
  }
  EXPECT_EQ(dynamic_cast<TKvBarcode*>(panel->Objects()[0])->Data(), QStringLiteral("{vCard}"))
      << "the card is given back as it was";
  ASSERT_EQ(QProcess::execute(QStringLiteral("pdftoppm"),
                              {QStringLiteral("-r"), QStringLiteral("300"), QStringLiteral("-gray"),
                               QStringLiteral("-png"), pdf, Path("sheet")}),
            0);
  QStringList found;
  for (const QString& page : QDir(dir.path()).entryList({QStringLiteral("sheet*.png")}, QDir::Files, QDir::Name))
    found << Decoded(dir.filePath(page));
  QStringList expected;
  for (const TPersonalInfo& p : people) expected << QStringLiteral("QR-Code:") + VCardText(p);
  found.sort();
  expected.sort();
  EXPECT_EQ(found, expected);
}

}  // namespace
