// SPDX-License-Identifier: GPL-3.0-or-later
// Exporting one card as PDF, PNG or SVG: the file's size, the drawing being
// the printed card's, and refusals that leave no file behind.

#include "PrintFixture.h"
#include "platform/report/ReportExecutor.h"
#include "platform/report/ReportFiler.h"
#include "platform/report/ReportStream.h"
#include "print/CardExport.h"
#include "print/LabelRun.h"

#include <QFile>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <cmath>

namespace {

class CardExportTest : public PrintFixture {
 protected:
  void SetUp() override {
    PrintFixture::SetUp();
    TBCShapes* box = AddShape(20, 10, 100, 50);
    box->Brush().SetColor(clRed);
    TBCShapes* ring = AddShape(200, 80, 90, 90, stEllipse);
    ring->Pen().SetWidth(3);
    ring->Pen().SetColor(clNavy);
  }

  QString Path(const char* name) const { return dir.filePath(QLatin1String(name)); }

  QByteArray Bytes(const QString& path) const {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
  }

  QTemporaryDir dir;
};

TEST_F(CardExportTest, EachFormatHasTheCardsOwnSize) {
  TExportOptions png;
  png.fileName = Path("card.png");
  ASSERT_EQ(card_export::Export(*panel, png), QString());
  EXPECT_EQ(QImage(png.fileName).size(), QSize(1050, 600));  // 3.5 x 2 in at 300 dpi

  png.dpi = 96;
  ASSERT_EQ(card_export::Export(*panel, png), QString());
  EXPECT_EQ(QImage(png.fileName).size(), QSize(336, 192));

  TExportOptions pdf;
  pdf.fileName = Path("card.PDF");
  ASSERT_EQ(card_export::Export(*panel, pdf), QString());
  const QByteArray pdfBytes = Bytes(pdf.fileName);
  EXPECT_TRUE(pdfBytes.startsWith("%PDF"));
  const qsizetype box = pdfBytes.indexOf("/MediaBox [");
  ASSERT_GE(box, 0);
  const QList<QByteArray> corners = pdfBytes.mid(box + 11, 60).split(']').front().simplified().split(' ');
  ASSERT_EQ(corners.size(), 4);
  EXPECT_DOUBLE_EQ(corners[2].toDouble(), 252.0) << "the page is the card: 252 x 144 points";
  EXPECT_DOUBLE_EQ(corners[3].toDouble(), 144.0);

  TExportOptions svg;
  svg.fileName = Path("card.svg");
  svg.width = 2.0;
  svg.height = 3.5;
  ASSERT_EQ(card_export::Export(*panel, svg), QString());
  const QByteArray svgBytes = Bytes(svg.fileName);
  // The page is the card in points; its units are the dots of a fine printer (1200 per inch).
  EXPECT_TRUE(svgBytes.contains("width=\"144pt\" height=\"252pt\" viewBox=\"0 0 2400 4200\""))
      << svgBytes.left(400).toStdString();
  EXPECT_TRUE(svgBytes.contains("<path") && !svgBytes.contains("<image")) << "shapes stay vector drawings";
  EXPECT_TRUE(svgBytes.contains("<clipPath")) << "nothing reaches past the card's edges";
}

TEST_F(CardExportTest, ThePngIsThePrintedCard) {
  // The card as a print run puts it on the sheet, played at 200 dpi, where the default layout's
  // first position (0.75 in, 0.5 in) falls on whole pixels.
  constexpr int dpi = 200;
  TReportStream stream;
  TReportFiler filer;
  filer.SetStream(&stream);
  TLabelRun run(*panel);
  run.ProcessMessages = [] {};
  run.SelectedPositions.fill(false);
  run.SelectedPositions[0] = true;
  run.Bind(filer);
  ASSERT_TRUE(filer.Execute());
  QImage sheet(static_cast<int>(8.5 * dpi), 11 * dpi, QImage::Format_ARGB32_Premultiplied);
  sheet.fill(Qt::white);
  {
    QPainter painter(&sheet);
    TReportExecutor executor(painter, dpi, dpi, stream.SourceXDpi(), stream.SourceYDpi());
    for (const ReportOp& op : stream.ReadPage(0)) executor.Paint(op);
  }
  const QImage printed = sheet.copy(150, 100, 700, 400).convertToFormat(QImage::Format_RGB32);

  TExportOptions png;
  png.fileName = Path("card.png");
  png.dpi = dpi;
  ASSERT_EQ(card_export::Export(*panel, png), QString());
  const QImage exported = QImage(png.fileName).convertToFormat(QImage::Format_RGB32);
  ASSERT_EQ(exported.size(), printed.size());

  int differing = 0, inked = 0;
  for (int y = 0; y < printed.height(); ++y) {
    for (int x = 0; x < printed.width(); ++x) {
      const QRgb a = printed.pixel(x, y), b = exported.pixel(x, y);
      if (a != qRgb(255, 255, 255)) ++inked;
      if (std::abs(qRed(a) - qRed(b)) + std::abs(qGreen(a) - qGreen(b)) + std::abs(qBlue(a) - qBlue(b)) > 24)
        ++differing;
    }
  }
  EXPECT_GT(inked, 10000) << "the card's shapes were drawn";
  // Antialiased edges may round a shade apart; the drawing is the same.
  EXPECT_LE(differing, inked / 1000);
}

TEST_F(CardExportTest, TheBackgroundOfAPngIsWhiteOrTransparent) {
  TExportOptions png;
  png.fileName = Path("card.png");
  png.dpi = 96;
  ASSERT_EQ(card_export::Export(*panel, png), QString());
  EXPECT_EQ(QImage(png.fileName).pixel(330, 5), qRgba(255, 255, 255, 255));
  png.transparent = true;
  ASSERT_EQ(card_export::Export(*panel, png), QString());
  const QImage clear(png.fileName);
  EXPECT_EQ(qAlpha(clear.pixel(330, 5)), 0);
  EXPECT_EQ(clear.pixelColor(40, 30), QColor(Qt::red)) << "the box stays opaque";
}

TEST_F(CardExportTest, ThePngCarriesTheResolutionItWasMadeAt) {
  // A small card keeps the 2400 dpi picture small; both axes are checked, each on its own.
  struct Case {
    int dpi;
    double width, height;
    QSize pixels;
  } cases[] = {
      {36, 3.5, 2.0, {126, 72}},
      {96, 3.5, 2.0, {336, 192}},
      {300, 2.0, 3.5, {600, 1050}},
      {2400, 0.25, 0.125, {600, 300}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.dpi);
    TExportOptions png;
    png.fileName = Path("card.png");
    png.dpi = c.dpi;
    png.width = c.width;
    png.height = c.height;
    ASSERT_EQ(card_export::Export(*panel, png), QString());
    const QImage image(png.fileName);
    EXPECT_EQ(image.size(), c.pixels);
    // Dots per metre, as PNG stores them: 300 dpi is 11811.
    const int perMetre = static_cast<int>(std::lround(c.dpi / 0.0254));
    EXPECT_EQ(image.dotsPerMeterX(), perMetre);
    EXPECT_EQ(image.dotsPerMeterY(), perMetre);
  }
}

TEST_F(CardExportTest, TheResolutionAndCardSizeRulesHoldOnBothSidesOfEachEdge) {
  const QString badDpi = QStringLiteral("The resolution must lie between 36 and 2400 dots per inch.");
  const QString badSize = QStringLiteral("The card's size cannot be exported.");
  struct Case {
    const char* what;
    const char* file;
    int dpi;
    double width, height;
    bool refused;
  } cases[] = {
      {"just under the lowest resolution", "card.png", 35, 0.25, 0.25, true},
      {"the lowest resolution", "card.png", 36, 0.25, 0.25, false},
      {"the highest resolution", "card.png", 2400, 0.25, 0.25, false},
      {"just over the highest resolution", "card.png", 2401, 0.25, 0.25, true},
      {"a PDF has no resolution to refuse", "card.pdf", 2401, 3.5, 2.0, false},
      {"no width", "card.svg", 300, 0.0, 2.0, true},
      {"the widest card", "card.svg", 300, 48.0, 2.0, false},
      {"wider than the widest card", "card.svg", 300, 48.01, 2.0, true},
      {"the tallest card", "card.svg", 300, 3.5, 48.0, false},
      {"taller than the tallest card", "card.svg", 300, 3.5, 48.01, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TExportOptions o;
    o.fileName = Path(c.file);
    QFile::remove(o.fileName);
    o.dpi = c.dpi;
    o.width = c.width;
    o.height = c.height;
    const QString error = card_export::Export(*panel, o);
    if (c.refused) {
      EXPECT_EQ(error, c.dpi == 35 || c.dpi == 2401 ? badDpi : badSize);
      EXPECT_FALSE(QFile::exists(o.fileName));
    } else {
      EXPECT_EQ(error, QString());
      EXPECT_TRUE(QFile::exists(o.fileName));
    }
  }
}

TEST_F(CardExportTest, RefusalsSayWhyAndLeaveNoFile) {
  struct Case {
    const char* file;
    int dpi;
    const char* error;
  } cases[] = {
      {"card.jpg", 300, "Cannot export to %1: the name must end in .pdf, .png or .svg."},
      {"card.png", 10, "The resolution must lie between 36 and 2400 dots per inch."},
      {"card.png", 5000, "The resolution must lie between 36 and 2400 dots per inch."},
  };
  for (const Case& c : cases) {
    TExportOptions o;
    o.fileName = Path(c.file);
    o.dpi = c.dpi;
    EXPECT_EQ(card_export::Export(*panel, o), QString::fromLatin1(c.error).replace(QLatin1String("%1"), o.fileName));
    EXPECT_FALSE(QFile::exists(o.fileName));
  }
  TExportOptions nowhere;
  nowhere.fileName = Path("no such folder/card.svg");
  EXPECT_TRUE(card_export::Export(*panel, nowhere).startsWith(QLatin1String("Cannot write")));
  EXPECT_FALSE(QFile::exists(nowhere.fileName));
}

TEST_F(CardExportTest, TheCardComesBackAtItsZoom) {
  panel->SetScaleFactor(1.5f);
  TExportOptions png;
  png.fileName = Path("card.png");
  png.dpi = 96;
  ASSERT_EQ(card_export::Export(*panel, png), QString());
  EXPECT_FLOAT_EQ(panel->ScaleFactor(), 1.5f);
  // Drawn from the 100 % positions: the box's left edge at 20 px.
  const QImage image(png.fileName);
  EXPECT_EQ(image.pixelColor(21, 30), QColor(Qt::red));
  EXPECT_NE(image.pixelColor(17, 30), QColor(Qt::red));
}

}  // namespace
