// SPDX-License-Identifier: GPL-3.0-or-later
// A PDF run draws each distinct card once and places it at its positions as
// a form. The sheets must look as they do when every card is drawn where it
// lies: the same run is printed both ways, rasterised with pdftoppm, and
// compared pixel by pixel. A queue that takes PDF files gets the very pages
// the file print of the run has.

#include "FakePrintSystem.h"
#include "PrintFixture.h"
#include "platform/report/ReportPrinter.h"
#include "print/LabelRun.h"
#include "text/Kvbclabel.h"

#include <QFile>
#include <QImage>
#include <QPainter>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>

namespace {

constexpr int kDpi = 150;

class CardFormsTest : public PrintFixture {
 protected:
  void SetUp() override {
    PrintFixture::SetUp();
    ASSERT_FALSE(QStandardPaths::findExecutable(QStringLiteral("pdftoppm")).isEmpty())
        << "pdftoppm is missing: install poppler-utils (scripts/packages.sh lists it)";
    TBCShapes* box = AddShape(12, 150, 300, 30);
    box->Brush().SetColor(RGBColor(20, 60, 140));
    AddShape(250, 16, 70, 70, stEllipse)->Brush().SetColor(RGBColor(200, 40, 40));
    name = AddText(QStringLiteral("Morgan Example"), 20, {16, 16, 240, 52});
    AddText(QStringLiteral("Example Printing Company"), 10, {16, 90, 240, 108});
    // A card that reaches past its own edges: the form must not cut what the sheet shows.
    AddShape(-20, 170, 60, 40)->Brush().SetColor(RGBColor(0, 140, 60));

    QImage picture(120, 70, QImage::Format_RGB32);
    picture.fill(QColor(240, 236, 220));
    QPainter painter(&picture);
    for (int i = 0; i < 6; ++i) painter.fillRect(i * 20, 0, 10, 70, QColor(200, 190, 160));
    painter.end();
    background = dir.filePath(QStringLiteral("back.bmp"));
    ASSERT_TRUE(picture.save(background, "BMP"));
  }

  TKvBusinessCardLabel* AddText(const QString& caption, int points, TRect r) {
    auto* label = new TKvBusinessCardLabel(&owner);
    label->SetParent(panel);
    label->Loaded();
    label->SetCaption(caption);
    label->Font().SetSize(points);
    panel->PlaceNewObject(label, r);
    return label;
  }

  // Prints the run to a PDF file, card by card or with forms; the file's bytes.
  QByteArray Print(TLabelRun& run, bool forms, const QString& file) {
    TReportPrinter printer;
    printer.SetCardsAsForms(forms);
    printer.SetOutputFileName(dir.filePath(file));
    return Run(printer, run, file);
  }

  QByteArray Run(TReportPrinter& printer, TLabelRun& run, const QString& file) {
    run.BackgroundFile = background;
    run.LoadBackGround();
    run.Bind(printer);
    EXPECT_TRUE(printer.Execute()) << printer.LastError().toStdString();
    QFile pdf(dir.filePath(file));
    EXPECT_TRUE(pdf.open(QIODevice::ReadOnly));
    return pdf.readAll();
  }

  static int PageCount(const QByteArray& pdf) {
    static const QRegularExpression page(QStringLiteral("/Type\\s*/Page(?!s)"));
    return static_cast<int>(QString::fromLatin1(pdf).count(page));
  }

  QImage Raster(const QString& file, int page) {
    const QString base = dir.filePath(file + QStringLiteral("-%1").arg(page));
    EXPECT_EQ(QProcess::execute(QStringLiteral("pdftoppm"),
                                {QStringLiteral("-r"), QString::number(kDpi), QStringLiteral("-f"),
                                 QString::number(page), QStringLiteral("-l"), QString::number(page),
                                 QStringLiteral("-png"), QStringLiteral("-singlefile"), dir.filePath(file), base}),
              0);
    return QImage(base + QStringLiteral(".png")).convertToFormat(QImage::Format_RGB32);
  }

  // The share of pixels whose colour differs by more than a little in any channel.
  static double DifferentShare(const QImage& a, const QImage& b) {
    if (a.size() != b.size() || a.isNull()) return 1;
    qint64 different = 0;
    for (int y = 0; y < a.height(); ++y) {
      const auto* pa = reinterpret_cast<const QRgb*>(a.constScanLine(y));
      const auto* pb = reinterpret_cast<const QRgb*>(b.constScanLine(y));
      for (int x = 0; x < a.width(); ++x) {
        const int d = std::max({std::abs(qRed(pa[x]) - qRed(pb[x])), std::abs(qGreen(pa[x]) - qGreen(pb[x])),
                                std::abs(qBlue(pa[x]) - qBlue(pb[x]))});
        if (d > 48) ++different;
      }
    }
    return static_cast<double>(different) / (static_cast<double>(a.width()) * a.height());
  }

  static qsizetype Forms(const QByteArray& pdf) { return pdf.count("/Subtype /Form"); }

  void ExpectSamePages(int pages) {
    for (int page = 1; page <= pages; ++page) {
      const QImage drawn = Raster(QStringLiteral("drawn.pdf"), page);
      const QImage placed = Raster(QStringLiteral("placed.pdf"), page);
      ASSERT_FALSE(drawn.isNull());
      // Ink on the sheet, so that two blank pages cannot pass for the cards.
      QImage white(drawn.size(), QImage::Format_RGB32);
      white.fill(Qt::white);
      EXPECT_GT(DifferentShare(drawn, white), 0.05);
      EXPECT_LT(DifferentShare(drawn, placed), 0.0005) << "page " << page;
    }
  }

  QTemporaryDir dir;
  QString background;
  TKvBusinessCardLabel* name = nullptr;
};

TEST_F(CardFormsTest, SheetsOfOneCardLookAsIfEveryCardWereDrawnWhereItLies) {
  TLabelRun run(*panel);
  run.SetLayout(TSheetLayout(), TPrintNudges());
  run.PageCount = 2;
  run.SelectedPositions[4] = false;  // a partly used sheet
  const QByteArray drawn = Print(run, false, QStringLiteral("drawn.pdf"));
  const QByteArray placed = Print(run, true, QStringLiteral("placed.pdf"));
  EXPECT_EQ(Forms(drawn), 0);
  EXPECT_EQ(Forms(placed), 1);
  EXPECT_LT(placed.size(), drawn.size());
  ExpectSamePages(2);
}

TEST_F(CardFormsTest, EachDistinctCardOfAListIsOneFormPlacedAsOftenAsItPrints) {
  TLabelRun run(*panel);
  run.SetLayout(TSheetLayout(), TPrintNudges());
  run.PageCount = 2;
  // Two cards a person, five people a sheet; the second sheet repeats the first sheet's people.
  run.OnBeforeCard = [this](int, int slot) {
    name->SetCaption(QStringLiteral("Person %1").arg(slot / 2 + 1));
    return true;
  };
  const QByteArray drawn = Print(run, false, QStringLiteral("drawn.pdf"));
  const QByteArray placed = Print(run, true, QStringLiteral("placed.pdf"));
  EXPECT_EQ(Forms(placed), 5);
  ExpectSamePages(2);
}

TEST_F(CardFormsTest, AQueueGetsOnePdfWithThePagesOfTheFilePrintOfTheRun) {
  TLabelRun run(*panel);
  run.SetLayout(TSheetLayout(), TPrintNudges());
  run.PageCount = 2;
  // Two cards a person, each sheet its own five people.
  run.OnBeforeCard = [this](int sheet, int slot) {
    name->SetCaption(QStringLiteral("Person %1").arg(sheet * 5 + slot / 2 + 1));
    return true;
  };
  const QByteArray file = Print(run, true, QStringLiteral("file.pdf"));

  TReportPrinter printer;
  const QString job = dir.filePath(QStringLiteral("queue.pdf"));
  auto fake = std::make_unique<testing_support::FakePrintSystem>(QStringLiteral("Cards"), job);
  const auto* system = fake.get();
  printer.SetPrintSystem(std::move(fake));
  ASSERT_TRUE(printer.SelectPrinter(QStringLiteral("Cards")));
  const QByteArray queued = Run(printer, run, QStringLiteral("queue.pdf"));
  ASSERT_EQ(system->submitted.size(), 1U);
  EXPECT_EQ(Forms(queued), Forms(file));
  EXPECT_EQ(Forms(queued), 10);
  ASSERT_EQ(PageCount(queued), 2);
  ASSERT_EQ(PageCount(file), 2);
  for (int page = 1; page <= 2; ++page) {
    const QImage filed = Raster(QStringLiteral("file.pdf"), page);
    ASSERT_FALSE(filed.isNull());
    EXPECT_TRUE(filed == Raster(QStringLiteral("queue.pdf"), page)) << "page " << page;
  }
}

TEST_F(CardFormsTest, AnAbortedRunWritesNoFileAndTheNextRunPlacesItsOwnCards) {
  TLabelRun run(*panel);
  run.SetLayout(TSheetLayout(), TPrintNudges());
  run.PageCount = 3;
  TReportPrinter printer;
  printer.SetOutputFileName(dir.filePath(QStringLiteral("out.pdf")));
  run.OnBeforeCard = [&printer](int sheet, int) {
    if (sheet == 1) printer.Abort();
    return true;
  };
  run.Bind(printer);
  EXPECT_FALSE(printer.Execute());
  EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("out.pdf"))));

  run.OnBeforeCard = nullptr;
  run.PageCount = 1;
  run.Bind(printer);
  ASSERT_TRUE(printer.Execute()) << printer.LastError().toStdString();
  QFile pdf(dir.filePath(QStringLiteral("out.pdf")));
  ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
  EXPECT_EQ(Forms(pdf.readAll()), 1);
}

}  // namespace
