// SPDX-License-Identifier: GPL-3.0-or-later
// The SVG export draws what the PNG export draws: clipped surfaces, dashed
// outlines, shadows and pictures. The SVG is drawn by an independent
// renderer (rsvg-convert) and compared with the PNG at the same resolution.

#include "TestSupport.h"
#include "core/Kvbcpanel.h"
#include "core/Kvfiler.h"
#include "objects/ObjectLibraries.h"
#include "print/CardExport.h"
#include "shapes/Kvimage.h"
#include "shapes/Kvlines.h"
#include "shapes/Kvsshape.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QImage>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

namespace {

// Both pictures as a person squinting at them sees them: 200 pixels wide,
// grey, each pixel the mean of its 3 x 3 neighbours, so that anti-aliasing,
// one-pixel offsets and the grain of a texture barely count; then the mean
// difference, as a share of the difference between the reference and a
// white picture (0: the same, 1: no better than drawing nothing).
double DifferenceRatio(const QImage& ours, const QImage& reference) {
  const QSize size(200, std::max(1, reference.height() * 200 / std::max(1, reference.width())));
  const auto grey = [&size](const QImage& in) {
    QImage flat(size, QImage::Format_RGB32);
    flat.fill(Qt::white);
    {
      QPainter p(&flat);
      p.setRenderHint(QPainter::SmoothPixmapTransform);
      p.drawImage(QRect(QPoint(), size), in);
    }
    std::vector<double> g(static_cast<std::size_t>(size.width() * size.height()));
    for (int y = 0; y < size.height(); ++y)
      for (int x = 0; x < size.width(); ++x) {
        double sum = 0;
        int n = 0;
        for (int dy = -1; dy <= 1; ++dy)
          for (int dx = -1; dx <= 1; ++dx) {
            const int xx = x + dx, yy = y + dy;
            if (xx < 0 || yy < 0 || xx >= size.width() || yy >= size.height()) continue;
            sum += qGray(flat.pixel(xx, yy));
            ++n;
          }
        g[static_cast<std::size_t>(y * size.width() + x)] = sum / n;
      }
    return g;
  };
  const std::vector<double> a = grey(ours), b = grey(reference);
  double d = 0, white = 0;
  for (std::size_t i = 0; i < a.size(); ++i) {
    d += std::abs(a[i] - b[i]);
    white += 255 - b[i];
  }
  return white > 0 ? d / white : (d > 0 ? 1 : 0);
}

class SvgExportTest : public ::testing::Test {
 protected:
  void SetUp() override {
    rsvg = QStandardPaths::findExecutable(QStringLiteral("rsvg-convert"));
    if (rsvg.isEmpty()) GTEST_SKIP() << "rsvg-convert (librsvg2-bin) is not installed";
    RegisterAllObjectLibraries();
    panel = new TKvBusinessCardPanel(&owner);
    panel->SetBounds(0, 0, 336, 192);
    panel->SetDrawOutline(false);
  }

  // The card exported as PNG and as SVG at 300 dots per inch, the SVG drawn by rsvg-convert; the ratio of the two.
  double ExportedDifference(const char* name) {
    TExportOptions png;
    png.fileName = dir.filePath(QLatin1String(name) + QStringLiteral(".png"));
    TExportOptions svg = png;
    svg.fileName = dir.filePath(QLatin1String(name) + QStringLiteral(".svg"));
    EXPECT_EQ(card_export::Export(*panel, png), QString());
    EXPECT_EQ(card_export::Export(*panel, svg), QString());
    const QString drawn = dir.filePath(QLatin1String(name) + QStringLiteral("-svg.png"));
    QProcess p;
    p.start(rsvg, {QStringLiteral("-w"), QStringLiteral("1050"), QStringLiteral("-h"), QStringLiteral("600"),
                   QStringLiteral("-b"), QStringLiteral("white"), QStringLiteral("-o"), drawn, svg.fileName});
    EXPECT_TRUE(p.waitForFinished(60000));
    EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
    QFile f(svg.fileName);
    if (f.open(QIODevice::ReadOnly)) document = f.readAll();
    const QImage reference(png.fileName), ours(drawn);
    EXPECT_EQ(reference.size(), QSize(1050, 600));
    EXPECT_EQ(ours.size(), QSize(1050, 600));
    if (reference.isNull() || ours.isNull()) return 1;
    return DifferenceRatio(ours, reference);
  }

  template <class T>
  T* Place(TLPanelState state, int left, int top, int width, int height) {
    panel->SetPanelState(state);
    TRect r{left, top, left + width, top + height};
    panel->CreateObject(r);
    panel->SetPanelState(psPointing);
    return dynamic_cast<T*>(panel->Objects().back());
  }

  QString rsvg;
  QTemporaryDir dir;
  QByteArray document;
  TComponent owner;
  TKvBusinessCardPanel* panel = nullptr;
  testing_support::ScopedUI ui;
};

TEST_F(SvgExportTest, TheBenchCardDrawsAsItsPng) {
  const TFilerResult r = TKvLabelObjectFiler::LoadFromFile(
      &owner, *panel, testing_support::Fixture(QStringLiteral("bench/bench-card.orv")));
  ASSERT_TRUE(r.ok) << r.message.toStdString();
  EXPECT_LE(ExportedDifference("bench"), 0.1);
  EXPECT_TRUE(document.contains(">Jane Q. Public</text>")) << "text stays text";
}

TEST_F(SvgExportTest, ClippedSurfacesShadowsDashesAndPicturesDrawAsInThePng) {
  auto* star = Place<TSuperShape>(psSuperShape, 10, 10, 110, 100);
  star->SetShape(kvstStar);
  star->SetBackColor(clRed);
  star->SetGradientToColor(clYellow);
  star->SetFillDirection(gdDown);
  star->SetSurfaceType(stGradientFill);
  star->SetShadowOrient(soLowerRight);
  star->SetShadowColor(clGray);
  star->SetShadowDepth(8);
  auto* ring = Place<TSuperShape>(psSuperShape, 130, 10, 90, 70);
  ring->SetShape(kvstEllipse);
  QImage tile(6, 6, QImage::Format_RGB32);
  for (int y = 0; y < 6; ++y)
    for (int x = 0; x < 6; ++x) tile.setPixelColor(x, y, (x + y) % 4 < 2 ? QColor(20, 60, 160) : QColor(240, 200, 40));
  const TBitmap texture(tile);
  ring->SetSurfaceType(stBrushImage);
  ring->SetImage(&texture);
  ring->SetOutlineStyle(psDash);
  auto* line = Place<TKvLineShape>(psLine, 10, 150, 210, 20);
  line->SetLineStyle(stHorizontal);
  line->Pen().SetStyle(psDot);
  auto* clipArt = Place<TKvImage>(psImage, 235, 20, 90, 90);
  TPicture picture;
  ASSERT_EQ(
      picture.LoadFromFile(testing_support::Fixture(QStringLiteral("metafiles/01-wmf-placeable-clipart-beef.wmf"))),
      QString());
  clipArt->SetPicture(&picture);
  clipArt->SetStretch(true);

  EXPECT_LE(ExportedDifference("shapes"), 0.1);
  EXPECT_TRUE(document.contains("<clipPath")) << "the surfaces are cut to their outlines";
  EXPECT_TRUE(document.contains("<image")) << "the texture and the bitmap parts are pictures";
}

}  // namespace
