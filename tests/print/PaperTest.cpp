// SPDX-License-Identifier: GPL-3.0-or-later
// On paper: a card printed to a PDF file lands where the layout says. The
// PDF is rasterised with pdftoppm and the card's content found in the
// pixels; the preview of the same run, painted at the same resolution, puts
// it in the same place.

#include "PrintFixture.h"
#include "platform/report/FilePreview.h"
#include "platform/report/ReportFiler.h"
#include "platform/report/ReportPrinter.h"
#include "platform/report/ReportStream.h"
#include "print/LabelRun.h"
#include "print/stock/StockLibrary.h"

#include <QImage>
#include <QImageReader>
#include <QProcess>
#include <QScrollArea>
#include <QStandardPaths>
#include <QTemporaryDir>

namespace {

constexpr double kInset = 0.25;  // the black rectangle stands this far inside the card
constexpr double kTolerance = 0.01;

// The edges of the dark area around a point, in inches: scanning outwards along the row and the column.
struct Edges {
  double left, top, right, bottom;
};

bool Dark(const QImage& image, int x, int y) {
  return x >= 0 && y >= 0 && x < image.width() && y < image.height() && qGray(image.pixel(x, y)) < 128;
}

Edges EdgesAround(const QImage& image, double xInches, double yInches, int kDpi) {
  const int cx = static_cast<int>(xInches * kDpi), cy = static_cast<int>(yInches * kDpi);
  int l = cx, r = cx, t = cy, b = cy;
  while (Dark(image, l - 1, cy)) --l;
  while (Dark(image, r + 1, cy)) ++r;
  while (Dark(image, cx, t - 1)) --t;
  while (Dark(image, cx, b + 1)) ++b;
  return {double(l) / kDpi, double(t) / kDpi, double(r + 1) / kDpi, double(b + 1) / kDpi};
}

class PaperTest : public PrintFixture {
 protected:
  void SetUp() override {
    PrintFixture::SetUp();
    // Paper placement is tested wherever the tests run: without the rasteriser this fails, it does not skip.
    ASSERT_FALSE(QStandardPaths::findExecutable(QStringLiteral("pdftoppm")).isEmpty())
        << "pdftoppm is missing: install poppler-utils (scripts/packages.sh lists it)";
    // 3 x 1.5 inches of black, a quarter inch inside the card.
    TBCShapes* s = AddShape(24, 24, 288, 144);
    s->Brush().SetColor(clBlack);
    s->Pen().SetColor(clBlack);
    // A Letter sheet at 600 dots per inch is more than Qt reads by default.
    QImageReader::setAllocationLimit(512);
  }

  // Prints one sheet to a PDF file and rasterises it.
  QImage PrintAndRasterise(TLabelRun& run, int papersize) {
    TSheetLayout paper;
    paper.Papersize = papersize;
    return PrintAndRasterise(run, paper);
  }
  QImage PrintAndRasterise(TLabelRun& run, const TSheetLayout& paper) {
    const QString pdf = dir.filePath(QStringLiteral("card.pdf"));
    TReportPrinter printer;
    printer.SetOutputFileName(pdf);
    SelectLayoutPaper(printer, paper);
    run.Bind(printer);
    EXPECT_TRUE(printer.Execute());
    const QString base = dir.filePath(QStringLiteral("card"));
    EXPECT_EQ(QProcess::execute(QStringLiteral("pdftoppm"),
                                {QStringLiteral("-r"), QString::number(kDpi), QStringLiteral("-gray"),
                                 QStringLiteral("-png"), QStringLiteral("-singlefile"), pdf, base}),
              0);
    return QImage(base + QStringLiteral(".png"));
  }

  // The same run into the preview stream, painted by the preview at kDpi.
  QImage Preview(TLabelRun& run, int papersize) {
    TReportStream stream;
    TReportFiler filer;
    filer.SetStream(&stream);
    filer.SelectPaper(papersize);
    run.PrintFlag = false;
    run.Bind(filer);
    EXPECT_TRUE(filer.Execute());
    run.PrintFlag = true;
    QScrollArea area;
    TFilePreview preview(&area);
    preview.SetStream(&stream);
    preview.Start();
    preview.SetZoomFactor(100.0 * kDpi / Screen::PixelsPerInch());
    return preview.PageImage();
  }

  // Every card's black rectangle where the run puts the card (its layout, nudges and calibration): its
  // edges within kTolerance (they carry the outline pen's half width), its middle within tolerance.
  void ExpectCards(const QImage& image, const TLabelRun& run, QSizeF paper, double tolerance = kTolerance) {
    ASSERT_FALSE(image.isNull());
    // The rasteriser rounds the sheet up to whole pixels, and the named ISO sizes are whole points on a
    // PDF page (A3 is 1191 points high, 0.16 mm more than 420 mm).
    EXPECT_NEAR(image.width(), paper.width() * kDpi, 0.01 * kDpi);
    EXPECT_NEAR(image.height(), paper.height() * kDpi, 0.01 * kDpi);
    for (int r = 0; r < run.Down; ++r)
      for (int c = 0; c < run.Across; ++c) {
        const double x = run.CardPlace(r, c).x() + kInset, y = run.CardPlace(r, c).y() + kInset;
        const Edges e = EdgesAround(image, x + 1.5, y + 0.75, kDpi);
        EXPECT_NEAR(e.left, x, kTolerance) << r << "," << c;
        EXPECT_NEAR(e.top, y, kTolerance) << r << "," << c;
        EXPECT_NEAR(e.right, x + 3.0, kTolerance) << r << "," << c;
        EXPECT_NEAR(e.bottom, y + 1.5, kTolerance) << r << "," << c;
        EXPECT_NEAR((e.left + e.right) / 2, x + 1.5, tolerance) << r << "," << c;
        EXPECT_NEAR((e.top + e.bottom) / 2, y + 0.75, tolerance) << r << "," << c;
      }
  }

  QTemporaryDir dir;
  int kDpi = 300;  // the resolution pages are rasterised and painted at
};

TEST_F(PaperTest, EveryCardLandsWhereTheLayoutPutsIt) {
  struct Case {
    int predefined;
    TPrintNudges nudges;
  } cases[] = {{0, {}}, {0, {3, 0, -2, 0}}, {12, {}}, {10, {-2, 4, 1, -1}}};
  for (const Case& c : cases) {
    TSheetLayout layout;
    ApplyPredefinedLayout(layout, c.predefined);
    TLabelRun run(*panel);
    run.SetLayout(layout, c.nudges);
    SCOPED_TRACE(c.predefined);
    const QSizeF paper = PaperSizeInches(layout.Papersize);
    ExpectCards(PrintAndRasterise(run, layout.Papersize), run, paper);
    ExpectCards(Preview(run, layout.Papersize), run, paper);
  }
}

// A stock found by one of its part numbers prints every card where the stock's figures put it.
TEST_F(PaperTest, AStockFoundByAnAliasPrintsEveryCardWhereItsTemplatePutsIt) {
  kDpi = 600;
  TStockLibrary library;
  library.Add(BuiltInStocks());
  const TStock* stock = library.Find(QStringLiteral("Avery 8371"));
  ASSERT_NE(stock, nullptr);
  TLabelRun run(*panel);
  run.SetLayout(stock->layout, TPrintNudges());
  const QImage image = PrintAndRasterise(run, stock->layout);
  ASSERT_FALSE(image.isNull());
  for (int r = 0; r < 5; ++r)
    for (int c = 0; c < 2; ++c) {
      // The template: 3.5 x 2 inch cards from (0.75, 0.5), 3.5 and 2 inches apart.
      const double x = 0.75 + c * 3.5 + kInset, y = 0.5 + r * 2.0 + kInset;
      const Edges e = EdgesAround(image, x + 1.5, y + 0.75, kDpi);
      // The middle, which the outline pen's width does not move.
      EXPECT_NEAR((e.left + e.right) / 2, x + 1.5, 0.005) << r << "," << c;
      EXPECT_NEAR((e.top + e.bottom) / 2, y + 0.75, 0.005) << r << "," << c;
      EXPECT_NEAR(e.right - e.left, 3.0, 0.02) << r << "," << c;
    }
}

TEST_F(PaperTest, EveryPaperSizePrintsAtItsSize) {
  struct Case {
    const char* name;
    int papersize;
    int across, down;
    QSizeF custom;
  } cases[] = {{"A4", kPaperA4, 2, 5, {}},        {"A5", kPaperA5, 1, 3, {}},
               {"Legal", kPaperLegal, 2, 6, {}},  {"A3", kPaperA3, 3, 8, {}},
               {"JIS B5", kPaperJisB5, 1, 4, {}}, {"custom", kPaperCustom, 1, 2, {4.5, 6.0}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TSheetLayout layout;
    layout.Papersize = c.papersize;
    layout.Across = c.across;
    layout.Down = c.down;
    layout.LeftMargin = 0.4f;
    layout.PaperWidth = static_cast<float>(c.custom.width());
    layout.PaperHeight = static_cast<float>(c.custom.height());
    ASSERT_EQ(LayoutProblem(layout), QString());
    TLabelRun run(*panel);
    run.SetLayout(layout, TPrintNudges());
    const QSizeF paper = c.papersize == kPaperCustom ? c.custom : PaperSizeInches(c.papersize);
    ExpectCards(PrintAndRasterise(run, layout), run, paper);
  }
}

// offset (1.5 mm, -1 mm) and scale 1.004 x 0.996: each card lands at the computed place.
TEST_F(PaperTest, ACalibratedPrinterMovesEveryCardToItsComputedPlace) {
  kDpi = 600;
  TPrinterCalibration profile;
  profile.printer = QStringLiteral("Office");
  profile.offsetXmm = 1.5;
  profile.offsetYmm = -1.0;
  profile.scaleX = 1.004;
  profile.scaleY = 0.996;
  TSheetLayout layout;
  TLabelRun run(*panel);
  run.SetLayout(layout, TPrintNudges{3, 3, 3, 3}, profile);
  for (int r = 0; r < 5; ++r)
    for (int c = 0; c < 2; ++c) {
      EXPECT_NEAR(run.CardPlace(r, c).x(), 1.5 / 25.4 + 1.004 * (0.75 + 3.5 * c), 1e-6);
      EXPECT_NEAR(run.CardPlace(r, c).y(), -1.0 / 25.4 + 0.996 * (0.5 + 2.0 * r), 1e-6);
    }
  ExpectCards(PrintAndRasterise(run, layout), run, QSizeF(8.5, 11), 0.002);
}

}  // namespace
