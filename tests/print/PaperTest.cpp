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

#include <QImage>
#include <QProcess>
#include <QScrollArea>
#include <QStandardPaths>
#include <QTemporaryDir>

namespace {

constexpr int kDpi = 300;
constexpr double kInset = 0.25;  // the black rectangle stands this far inside the card
constexpr double kTolerance = 0.01;

// The edges of the dark area around a point, in inches: scanning outwards along the row and the column.
struct Edges {
  double left, top, right, bottom;
};

bool Dark(const QImage& image, int x, int y) {
  return x >= 0 && y >= 0 && x < image.width() && y < image.height() && qGray(image.pixel(x, y)) < 128;
}

Edges EdgesAround(const QImage& image, double xInches, double yInches) {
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
  }

  // Prints one sheet to a PDF file and rasterises it.
  QImage PrintAndRasterise(TLabelRun& run, int papersize) {
    const QString pdf = dir.filePath(QStringLiteral("card.pdf"));
    TReportPrinter printer;
    printer.SetOutputFileName(pdf);
    printer.SelectPaper(papersize);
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

  void ExpectCards(const QImage& image, const TLabelRun& run, QSizeF paper) {
    ASSERT_FALSE(image.isNull());
    // The rasteriser rounds the sheet up to whole pixels.
    EXPECT_NEAR(image.width(), paper.width() * kDpi, 2);
    EXPECT_NEAR(image.height(), paper.height() * kDpi, 2);
    for (int r = 0; r < run.Down; ++r)
      for (int c = 0; c < run.Across; ++c) {
        const double x = run.LeftMargin + c * run.HPitch + kInset, y = run.TopMargin + r * run.VPitch + kInset;
        const Edges e = EdgesAround(image, x + 1.5, y + 0.75);
        EXPECT_NEAR(e.left, x, kTolerance) << r << "," << c;
        EXPECT_NEAR(e.top, y, kTolerance) << r << "," << c;
        EXPECT_NEAR(e.right, x + 3.0, kTolerance) << r << "," << c;
        EXPECT_NEAR(e.bottom, y + 1.5, kTolerance) << r << "," << c;
      }
  }

  QTemporaryDir dir;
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

}  // namespace
