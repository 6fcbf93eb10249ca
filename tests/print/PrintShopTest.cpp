// SPDX-License-Identifier: GPL-3.0-or-later
// The print-shop PDF: page and box sizes, the structure qpdf checks, what is
// inked in the bleed and beyond it, pictures at their own resolution, the
// back on page 2 and the PDF/X markers.

#include "PrintFixture.h"
#include "platform/graphics/Picture.h"
#include "print/PrintShopExport.h"

#include "print/BatchExport.h"
#include "print/PdfBoxes.h"

#include <QImage>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <ostream>

namespace {

constexpr double kBleedPt = 3 / 25.4 * 72;  // 8.504 pt
constexpr double kRoomPt = print_shop::kMarkRoom * 72;

struct BleedCase {
  const char* text;
  bool ok;
  double inches;
};
void PrintTo(const BleedCase& c, std::ostream* os) { *os << c.text; }

class BleedParseTest : public ::testing::TestWithParam<BleedCase> {};

TEST_P(BleedParseTest, ReadsMillimetresInchesAndPoints) {
  double inches = -1;
  EXPECT_EQ(print_shop::ParseBleed(QString::fromLatin1(GetParam().text), inches), GetParam().ok);
  if (GetParam().ok) {
    EXPECT_NEAR(inches, GetParam().inches, 1e-9);
  }
}

INSTANTIATE_TEST_SUITE_P(Lengths, BleedParseTest,
                         ::testing::Values(BleedCase{"3mm", true, 3 / 25.4}, BleedCase{"0.125in", true, 0.125},
                                           BleedCase{"9pt", true, 0.125}, BleedCase{"0", true, 0},
                                           BleedCase{"1in", false, 0}, BleedCase{"-3mm", false, 0},
                                           BleedCase{"3 cm", false, 0}, BleedCase{"", false, 0}),
                         [](const auto& info) {
                           std::string name;
                           for (const char* p = info.param.text; *p; ++p)
                             name += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
                           return name.empty() ? std::string("empty") : "t" + name;
                         });

// A box as PDF writes it: left, bottom, right, top.
void ExpectBox(const QRectF& got, std::vector<double> want) {
  const double v[] = {got.left(), got.top(), got.right(), got.bottom()};
  for (std::size_t i = 0; i < 4; ++i) EXPECT_NEAR(v[i], want[i], 0.01) << i;
}

class PrintShopTest : public PrintFixture {
 protected:
  void SetUp() override {
    PrintFixture::SetUp();
    ASSERT_FALSE(QStandardPaths::findExecutable(QStringLiteral("pdftoppm")).isEmpty()) << "install poppler-utils";
    ASSERT_FALSE(QStandardPaths::findExecutable(QStringLiteral("qpdf")).isEmpty()) << "install qpdf";
    // A green background picture of 1050 x 600 pixels (300 ppi over the card) and a red shape on the left edge.
    QImage picture(1050, 600, QImage::Format_RGB32);
    picture.fill(QColor(0, 160, 0));
    background = dir.filePath(QStringLiteral("bg.bmp"));
    ASSERT_TRUE(picture.save(background, "BMP"));
    TBCShapes* edge = AddShape(0, 48, 96, 96);
    edge->Brush().SetColor(clRed);
    edge->Pen().SetColor(clRed);
    options.fileName = dir.filePath(QStringLiteral("shop.pdf"));
    options.backgroundFile = background;
    options.cropMarks = true;
  }

  QImage Page(int page, int dpi) {
    const QString base = dir.filePath(QStringLiteral("page"));
    EXPECT_EQ(QProcess::execute(QStringLiteral("pdftoppm"),
                                {QStringLiteral("-r"), QString::number(dpi), QStringLiteral("-png"),
                                 QStringLiteral("-f"), QString::number(page), QStringLiteral("-l"),
                                 QString::number(page), QStringLiteral("-singlefile"), options.fileName, base}),
              0);
    return QImage(base + QStringLiteral(".png"));
  }

  TPdfFacts Facts() {
    const std::optional<TPdfFacts> facts = ReadPdfFacts(testing_support::ReadText(options.fileName));
    EXPECT_TRUE(facts.has_value());
    return facts.value_or(TPdfFacts());
  }

  QTemporaryDir dir;
  QString background;
  TPrintShopOptions options;
};

TEST_F(PrintShopTest, PageIsTrimPlusBleedPlusMarkRoomWithTheBoxesWhereTheShopCuts) {
  ASSERT_EQ(print_shop::Export(*panel, options), QString());
  const TPdfFacts facts = Facts();
  ASSERT_EQ(facts.pages.size(), 1u);
  const TPdfBoxes& boxes = facts.pages[0].boxes;
  const double t = kRoomPt + kBleedPt;
  ExpectBox(boxes.media, {0, 0, 252 + 2 * t, 144 + 2 * t});
  ExpectBox(boxes.trim, {t, t, t + 252, t + 144});
  ExpectBox(boxes.bleed, {kRoomPt, kRoomPt, t + 252 + kBleedPt, t + 144 + kBleedPt});
  QProcess check;
  check.start(QStringLiteral("qpdf"), {QStringLiteral("--check"), options.fileName});
  ASSERT_TRUE(check.waitForFinished());
  EXPECT_EQ(check.exitCode(), 0) << check.readAllStandardOutput().toStdString();
  // The picture keeps its own pixels.
  EXPECT_EQ(facts.pages[0].imageWidths, std::vector<int>{1050});
}

TEST_F(PrintShopTest, BleedIsInkedMarksLieOutsideItAndEdgeObjectsRunOn) {
  ASSERT_EQ(print_shop::Export(*panel, options), QString());
  constexpr int kDpi = 144;  // two pixels a point
  const QImage image = Page(1, kDpi);
  ASSERT_FALSE(image.isNull());
  const auto at = [&](double xPt, double yPt) { return QColor(image.pixel(int(xPt * 2), int(yPt * 2))); };
  const double room = kRoomPt, t = kRoomPt + kBleedPt;
  // The background in the bleed below the trim, and white between the bleed and the marks.
  const QColor bleed = at(t + 200, t + 144 + kBleedPt / 2);
  EXPECT_GT(bleed.green(), 120);
  EXPECT_LT(bleed.red(), 60);
  EXPECT_EQ(at(t + 200, room - 1), QColor(Qt::white));
  // The red shape on the left edge runs on into the bleed, at its own height.
  const QColor red = at(room + kBleedPt / 2, t + 72);
  EXPECT_GT(red.red(), 200);
  EXPECT_LT(red.green(), 60);
  // A crop mark along the top cut, in the mark room left of the bleed; none within the bleed's corner.
  EXPECT_LT(qGray(at(room / 2, t).rgb()), 160);
  EXPECT_NE(qGray(at(room + kBleedPt / 2, t).rgb()), 0);
  EXPECT_EQ(at(room - 1, room - 1), QColor(Qt::white));
}

TEST_F(PrintShopTest, TheBackIsPageTwoAndPdfxMarkersAreWritten) {
  TKvBusinessCardPanel* back = new TKvBusinessCardPanel(&owner);
  back->SetBounds(0, 0, 336, 192);
  options.back = back;
  options.pdfx = true;
  ASSERT_EQ(print_shop::Export(*panel, options), QString());
  const TPdfFacts facts = Facts();
  EXPECT_EQ(facts.pages.size(), 2u);
  EXPECT_GE(facts.version, QStringLiteral("1.6"));
  EXPECT_EQ(facts.outputIntentSubtype, QStringLiteral("/GTS_PDFX"));
  ASSERT_GT(facts.outputProfile.size(), 128);
  EXPECT_EQ(facts.outputProfile.mid(36, 4), QByteArray("acsp")) << "an ICC profile's signature";
  EXPECT_EQ(facts.pdfxVersion, QStringLiteral("PDF/X-4"));
  EXPECT_TRUE(facts.xmp.contains("<pdfxid:GTS_PDFXVersion>PDF/X-4</pdfxid:GTS_PDFXVersion>"));
}

TEST_F(PrintShopTest, WithoutPdfxNoMarkersAndAFileThatIsNoPdfReadsAsNothing) {
  ASSERT_EQ(print_shop::Export(*panel, options), QString());
  const TPdfFacts facts = Facts();
  EXPECT_TRUE(facts.outputIntentSubtype.isEmpty());
  EXPECT_TRUE(facts.pdfxVersion.isEmpty());
  EXPECT_FALSE(ReadPdfFacts(QByteArray("not a PDF at all")).has_value());
}

TEST_F(PrintShopTest, TheBatchExportMakesTheFileAndSaysWhatMayPrintBadly) {
  AddShape(4, 150, 100, 30);  // across the safe area, short of the trim
  const QString card = dir.filePath(QStringLiteral("card.orv"));
  const QString ini = dir.filePath(QStringLiteral("ORV.INI"));
  QString error;
  QStringList warnings;
  ASSERT_EQ(BatchExport(*panel, card, {options.fileName, "--bleed", "3mm", "--crop-marks"}, ini, error, warnings), 0)
      << error.toStdString();
  ASSERT_EQ(warnings.size(), 1);
  EXPECT_TRUE(warnings[0].contains(QStringLiteral("safe area"))) << warnings[0].toStdString();
  const TPdfFacts facts = Facts();
  ASSERT_EQ(facts.pages.size(), 1u);
  EXPECT_NEAR(facts.pages[0].boxes.trim.width(), 252, 0.01);
  // The print-shop options belong to a PDF, and a back that cannot be read is a card that cannot be read.
  EXPECT_EQ(BatchExport(*panel, card, {dir.filePath("card.png"), "--bleed", "3mm"}, ini, error, warnings), 1);
  EXPECT_EQ(BatchExport(*panel, card, {options.fileName, "--bleed", "2cm"}, ini, error, warnings), 1);
  EXPECT_EQ(BatchExport(*panel, card, {options.fileName, "--back", dir.filePath("none.orv")}, ini, error, warnings), 2);
  EXPECT_TRUE(error.startsWith(QStringLiteral("Unable to open"))) << error.toStdString();
}

}  // namespace
