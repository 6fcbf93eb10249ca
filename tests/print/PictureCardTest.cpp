// SPDX-License-Identifier: GPL-3.0-or-later
// A card holding a PNG logo with alpha, a JPEG photo, an SVG logo and an EMF:
// saved, reopened and resaved byte for byte, each picture stored as its own
// file, and each drawn alike on screen, in the printed page (as preview and
// export play it) and on paper (the PDF, rasterised).

#include "PrintFixture.h"
#include "core/Kvfiler.h"
#include "core/Kvstream.h"
#include "objects/ObjectLibraries.h"
#include "print/CardExport.h"
#include "shapes/Kvimage.h"

#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

namespace {

QByteArray FixtureBytes(const QString& name) { return testing_support::ReadText(testing_support::Fixture(name)); }

QByteArray ClassName(const char* name) {
  TStreamWriter w;
  w.WriteShortString(QLatin1String(name));
  return w.Bytes();
}

QByteArray Int32(qint32 n) {
  TStreamWriter w;
  w.WriteInt32(n);
  return w.Bytes();
}

// The mean difference of two pictures over a rectangle, 0 (alike) to 1, over the three colour channels.
double Difference(const QImage& a, const QImage& b, const QRect& r) {
  const QImage x = a.convertToFormat(QImage::Format_RGB32), y = b.convertToFormat(QImage::Format_RGB32);
  double sum = 0;
  for (int j = r.top(); j <= r.bottom(); ++j)
    for (int i = r.left(); i <= r.right(); ++i) {
      const QRgb p = x.pixel(i, j), q = y.pixel(i, j);
      sum += std::abs(qRed(p) - qRed(q)) + std::abs(qGreen(p) - qGreen(q)) + std::abs(qBlue(p) - qBlue(q));
    }
  return sum / (3.0 * 255.0 * r.width() * r.height());
}

struct Placed {
  const char* fixture;
  const char* kind;
  QRect rect;
};

const Placed kPictures[] = {
    {"pictures/logo-alpha.png", "TPngImage", QRect(10, 10, 80, 80)},
    {"pictures/photo-exif6.jpg", "TJPEGImage", QRect(100, 10, 40, 80)},
    {"pictures/logo.svg", "TSVGGraphic", QRect(150, 10, 160, 80)},
    {"metafiles/07-emf-libreoffice-cardart.emf", "TMetafile", QRect(20, 100, 290, 80)},
};

class PictureCardTest : public PrintFixture {
 protected:
  void SetUp() override {
    PrintFixture::SetUp();
    RegisterAllObjectLibraries();
    for (const Placed& p : kPictures) {
      const QString path = dir.filePath(QFileInfo(QLatin1String(p.fixture)).fileName());
      testing_support::WriteText(path, FixtureBytes(QLatin1String(p.fixture)));
      auto* image = new TKvImage(&owner);
      image->Loaded();
      ASSERT_EQ(image->Picture().LoadFromFile(path), QString()) << p.fixture;
      image->SetStretch(true);
      panel->PlaceNewObject(image, {p.rect.left(), p.rect.top(), p.rect.right() + 1, p.rect.bottom() + 1});
    }
  }

  QString Path(const char* name) const { return dir.filePath(QLatin1String(name)); }

  QImage Screen() {
    panel->PaintNow();
    return panel->Surface().copy(0, 0, panel->Width(), panel->Height());
  }

  QTemporaryDir dir;
};

TEST_F(PictureCardTest, SavedReopenedAndResavedTheCardIsByteForByteTheSame) {
  ASSERT_TRUE(panel->SaveToFile(Path("first.orv")).ok);
  const QByteArray first = testing_support::ReadText(Path("first.orv"));
  // Each picture is stored as its own file after its class and a length.
  std::vector<QByteArray> blocks;
  for (const Placed& p : kPictures) {
    if (QLatin1String(p.kind) == QLatin1String("TMetafile")) continue;
    const QByteArray file = FixtureBytes(QLatin1String(p.fixture));
    blocks.push_back(ClassName(p.kind) + Int32(static_cast<qint32>(file.size())) + file);
    EXPECT_NE(first.indexOf(blocks.back()), -1) << p.kind;
  }
  // Reading names the objects afresh ("Component0", …); from then on a resave changes nothing.
  QByteArray previous = first;
  for (const char* name : {"second.orv", "third.orv"}) {
    TComponent reader;
    auto* reopened = new TKvBusinessCardPanel(&reader);
    reopened->SetBounds(0, 0, 336, 192);
    const QString from = previous == first ? Path("first.orv") : Path("second.orv");
    ASSERT_TRUE(reopened->LoadFromFile(from).ok);
    ASSERT_EQ(reopened->Objects().size(), 4u);
    ASSERT_TRUE(reopened->SaveToFile(Path(name)).ok);
    const QByteArray again = testing_support::ReadText(Path(name));
    for (const QByteArray& block : blocks) EXPECT_NE(again.indexOf(block), -1);
    if (previous != first) {
      EXPECT_EQ(again, previous) << "resaved byte for byte";
    }
    previous = again;
  }
}

TEST_F(PictureCardTest, EachPictureIsDrawnAlikeOnScreenInThePrintedPageAndOnPaper) {
  const QImage screen = Screen();
  // The printed page as export, preview and paper play it, at the screen's resolution.
  TExportOptions png;
  png.fileName = Path("card.png");
  png.dpi = 96;
  ASSERT_EQ(card_export::Export(*panel, png), QString());
  const QImage page(png.fileName);
  ASSERT_EQ(page.size(), screen.size());

  ASSERT_FALSE(QStandardPaths::findExecutable(QStringLiteral("pdftoppm")).isEmpty()) << "install poppler-utils";
  TExportOptions pdf;
  pdf.fileName = Path("card.pdf");
  ASSERT_EQ(card_export::Export(*panel, pdf), QString());
  ASSERT_EQ(
      QProcess::execute(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QStringLiteral("96"), QStringLiteral("-png"),
                                                     QStringLiteral("-singlefile"), pdf.fileName, Path("paper")}),
      0);
  const QImage paper(Path("paper.png"));
  ASSERT_EQ(paper.size(), screen.size());

  for (const Placed& p : kPictures) {
    // A pixel in from the edges, where rounding to the page's dots may fall either way.
    const QRect inner = p.rect.adjusted(1, 1, -1, -1);
    EXPECT_LT(Difference(screen, page, inner), 0.05) << p.kind << " in the printed page";
    // The PDF rasteriser smooths an enlarged picture's pixels, where the screen repeats them.
    EXPECT_LT(Difference(screen, paper, inner), 0.15) << p.kind << " on paper";
    // And the picture is there at all: not the white card.
    QImage white(screen.size(), QImage::Format_RGB32);
    white.fill(Qt::white);
    EXPECT_GT(Difference(screen, white, inner), 0.05) << p.kind << " shows";
  }
}

// The SVG stays a drawing in the PDF: no picture of pixels is embedded for it.
TEST(PictureCardPdfTest, AnSvgLogoIsExportedAsVectors) {
  RegisterAllObjectLibraries();
  testing_support::ScopedUI ui;
  TComponent owner;
  auto* panel = new TKvBusinessCardPanel(&owner);
  panel->SetBounds(0, 0, 336, 192);
  QTemporaryDir dir;
  auto* image = new TKvImage(&owner);
  image->Loaded();
  const QString svg = dir.filePath(QStringLiteral("logo.svg"));
  testing_support::WriteText(svg, FixtureBytes(QStringLiteral("pictures/logo.svg")));
  ASSERT_EQ(image->Picture().LoadFromFile(svg), QString());
  image->SetStretch(true);
  panel->PlaceNewObject(image, {10, 10, 300, 150});
  TExportOptions pdf;
  pdf.fileName = dir.filePath(QStringLiteral("card.pdf"));
  ASSERT_EQ(card_export::Export(*panel, pdf), QString());
  const QByteArray bytes = testing_support::ReadText(pdf.fileName);
  ASSERT_TRUE(bytes.startsWith("%PDF"));
  EXPECT_EQ(bytes.count("/Subtype /Image"), 0);
  TExportOptions svgOut;
  svgOut.fileName = dir.filePath(QStringLiteral("card.svg"));
  ASSERT_EQ(card_export::Export(*panel, svgOut), QString());
  EXPECT_FALSE(testing_support::ReadText(svgOut.fileName).contains("<image")) << "nor in an SVG export";
}

// A card another program wrote with a PNG picture block opens and draws.
TEST_F(PictureCardTest, ACardWithAStoredPngPictureOpensAndDraws) {
  QByteArray card = FixtureBytes(QStringLiteral("cards/09-image-bitmap.orv"));
  const QByteArray png = FixtureBytes(QStringLiteral("pictures/logo-alpha.png"));
  const QByteArray oldBlock = ClassName("TBitmap");
  const qsizetype at = card.indexOf(QByteArray("Picture.Data\x0a", 13));
  ASSERT_GT(at, 0);
  const qsizetype lengthAt = at + 13;
  TStreamReader lengthReader(card.mid(lengthAt, 4));
  const qint32 oldLength = lengthReader.ReadInt32();
  ASSERT_TRUE(card.mid(lengthAt + 4).startsWith(oldBlock));
  const QByteArray block = ClassName("TPngImage") + Int32(static_cast<qint32>(png.size())) + png;
  card = card.left(lengthAt) + Int32(static_cast<qint32>(block.size())) + block + card.mid(lengthAt + 4 + oldLength);
  testing_support::WriteText(Path("other.orv"), card);

  TComponent owner2;
  auto* opened = new TKvBusinessCardPanel(&owner2);
  opened->SetBounds(0, 0, 336, 192);
  opened->SetDrawOutline(false);
  ASSERT_TRUE(opened->LoadFromFile(Path("other.orv")).ok);
  ASSERT_EQ(opened->Objects().size(), 1u);
  auto* image = dynamic_cast<TKvImage*>(opened->Objects()[0]);
  ASSERT_NE(image, nullptr);
  ASSERT_EQ(image->Picture().Graphic()->ClassName(), QStringLiteral("TPngImage"));
  // AutoSize: the object takes the logo's size; the disc is drawn in its middle.
  EXPECT_EQ(QSize(image->Width(), image->Height()), QSize(40, 40));
  opened->PaintNow();
  const QImage surface = opened->Surface();
  EXPECT_EQ(surface.pixel(image->Left() + 20, image->Top() + 20), qRgb(220, 20, 20));
  EXPECT_EQ(surface.pixel(image->Left() + 1, image->Top() + 1), qRgb(255, 255, 255));
  ASSERT_TRUE(opened->SaveToFile(Path("again.orv")).ok);
  EXPECT_NE(testing_support::ReadText(Path("again.orv")).indexOf(block), -1);
}

}  // namespace
