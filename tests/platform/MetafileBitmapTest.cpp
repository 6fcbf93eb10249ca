// SPDX-License-Identifier: GPL-3.0-or-later
// Bitmaps far larger than where a picture draws them: decoded at about the
// size they are drawn at, each pixel the mean of those it stands for, on a
// screen or image and in a file such as a PDF; the mask-then-picture pair
// still lines up.

#include "MetafileBuilder.h"
#include "platform/graphics/metafile/Metafile.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainter>

#include <cstdlib>
#include <vector>

using namespace metafile_test;

namespace {

// A bottom-up 24-bit DIB (info header, then bits) of w x h: the left half a checkerboard of
// single black and white pixels, the right half `right`.
QByteArray CheckerDib(int w, int h, QRgb right) {
  QByteArray b;
  const int stride = (w * 3 + 3) & ~3;
  for (int v : {40, w, h}) Put32(b, v);
  Put16(b, 1);
  Put16(b, 24);
  for (int v : {0, stride * h, 0, 0, 0, 0}) Put32(b, v);
  b.reserve(b.size() + qsizetype{stride} * h);
  for (int y = 0; y < h; ++y) {
    QByteArray row(stride, '\0');
    for (int x = 0; x < w; ++x) {
      const QRgb c = x < w / 2 ? ((x + y) % 2 ? qRgb(255, 255, 255) : qRgb(0, 0, 0)) : right;
      row[3 * x] = static_cast<char>(qBlue(c));
      row[3 * x + 1] = static_cast<char>(qGreen(c));
      row[3 * x + 2] = static_cast<char>(qRed(c));
    }
    b += row;
  }
  return b;
}

constexpr std::uint32_t kSrcCopy = 0x00CC0020;

QImage Render(const QByteArray& data, int size, QColor background) {
  QImage image(size, size, QImage::Format_RGB32);
  image.fill(background);
  QPainter painter(&image);
  EXPECT_EQ(metafile::Play(painter, data, QRectF(0, 0, size, size)), metafile::PlayResult::Whole);
  return image;
}

bool Near(QRgb a, QRgb b, int tolerance) {
  return std::abs(qRed(a) - qRed(b)) <= tolerance && std::abs(qGreen(a) - qGreen(b)) <= tolerance &&
         std::abs(qBlue(a) - qBlue(b)) <= tolerance;
}

TEST(MetafileBitmap, ABitmapFarLargerThanItsRoomDrawsTheMeanOfItsPixels) {
  // 1200 x 900 pixels into 100 x 100: the checkerboard is grey wherever it lands, not a sample of it.
  EmfBuilder e;
  StretchDiBits(e, CheckerDib(1200, 900, qRgb(255, 0, 0)), 1200, 900, 100, kSrcCopy);
  const QImage image = Render(e.Bytes(), 100, Qt::blue);
  for (int y : {5, 30, 50, 77, 94})
    for (int x : {3, 17, 26, 41}) EXPECT_TRUE(Near(image.pixel(x, y), qRgb(128, 128, 128), 10)) << x << "," << y;
  for (int y : {5, 50, 94})
    for (int x : {60, 80, 96}) EXPECT_TRUE(Near(image.pixel(x, y), qRgb(255, 0, 0), 4)) << x << "," << y;
}

TEST(MetafileBitmap, AMaskAndAPictureFarLargerThanTheirRoomStillLineUp) {
  // The mask is white (the picture shows) on its left half and black (see-through) on its right; the
  // picture is red on its right half, which the mask hides.
  QByteArray mask = CheckerDib(1600, 1200, qRgb(0, 0, 0));
  QByteArray picture = CheckerDib(1600, 1200, qRgb(255, 0, 0));
  // The mask's left half all white.
  for (int y = 0; y < 1200; ++y)
    for (int x = 0; x < 800 * 3; ++x) mask[40 + y * 1600 * 3 + x] = '\xFF';
  EmfBuilder e;
  StretchDiBits(e, mask, 1600, 1200, 100, 0x00EE0086);     // SRCPAINT
  StretchDiBits(e, picture, 1600, 1200, 100, 0x008800C6);  // SRCAND
  const QImage image = Render(e.Bytes(), 100, Qt::green);
  for (int y : {10, 50, 90}) {
    for (int x : {5, 25, 45}) EXPECT_TRUE(Near(image.pixel(x, y), qRgb(128, 128, 128), 10)) << x << "," << y;
    for (int x : {55, 75, 95}) EXPECT_TRUE(Near(image.pixel(x, y), qRgb(0, 255, 0), 4)) << x << "," << y;
  }
}

// A paint device that keeps the images drawn on it, as a file such as a PDF would, at `dpi`.
class ImageCatcher : public QPaintDevice {
 public:
  struct Drawn {
    QImage image;
    QRectF source;
  };
  ImageCatcher(int size, int dpi) : size_(size), dpi_(dpi) {}
  ImageCatcher(const ImageCatcher&) = delete;
  ImageCatcher& operator=(const ImageCatcher&) = delete;
  ~ImageCatcher() override = default;
  QPaintEngine* paintEngine() const override { return &engine_; }
  const std::vector<Drawn>& Images() const { return engine_.images; }

 protected:
  int metric(PaintDeviceMetric m) const override {
    switch (m) {
      case PdmWidth:
      case PdmHeight: return size_;
      case PdmWidthMM:
      case PdmHeightMM: return size_ * 254 / (10 * dpi_);
      case PdmDpiX:
      case PdmDpiY:
      case PdmPhysicalDpiX:
      case PdmPhysicalDpiY: return dpi_;
      case PdmDepth: return 32;
      case PdmNumColors: return 1 << 24;
      case PdmDevicePixelRatio: return 1;
      case PdmDevicePixelRatioScaled: return static_cast<int>(devicePixelRatioFScale());
      default: return 0;
    }
  }

 private:
  class Engine : public QPaintEngine {
   public:
    Engine() : QPaintEngine(QPaintEngine::AllFeatures) {}
    bool begin(QPaintDevice*) override { return true; }
    bool end() override { return true; }
    void updateState(const QPaintEngineState&) override {}
    void drawPath(const QPainterPath&) override {}
    void drawPolygon(const QPointF*, int, PolygonDrawMode) override {}
    void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override {}
    void drawImage(const QRectF&, const QImage& image, const QRectF& source, Qt::ImageConversionFlags) override {
      images.push_back({image, source});
    }
    Type type() const override { return QPaintEngine::User; }
    std::vector<Drawn> images;
  };
  int size_;
  int dpi_;
  mutable Engine engine_;
};

TEST(MetafileBitmap, AFileGetsABitmapFarLargerThanItsRoomAtTheSizeItPrintsAt) {
  // A one-inch room on a 1200-dpi file: a bitmap of 2400 pixels across goes in at 600 to the inch
  // (the finest a printer puts down), its pixels the mean of those they stand for.
  ImageCatcher file(1200, 1200);
  {
    EmfBuilder e;
    StretchDiBits(e, CheckerDib(2400, 1800, qRgb(0, 0, 255)), 2400, 1800, 100, kSrcCopy);
    QPainter painter(&file);
    EXPECT_EQ(metafile::Play(painter, e.Bytes(), QRectF(0, 0, 1200, 1200)), metafile::PlayResult::Whole);
  }
  ASSERT_EQ(file.Images().size(), 1u);
  const auto& [image, source] = file.Images().front();
  EXPECT_EQ(image.size(), QSize(600, 600));
  EXPECT_EQ(source, QRectF(0, 0, 600, 600));
  for (int y : {0, 99, 300, 599})
    for (int x : {0, 150, 299}) EXPECT_TRUE(Near(image.pixel(x, y), qRgb(128, 128, 128), 2)) << x << "," << y;
  for (int x : {300, 450, 599}) EXPECT_EQ(image.pixel(x, 300), qRgb(0, 0, 255)) << x;
}

TEST(MetafileBitmap, ABitmapNotFarLargerThanItsRoomIsDrawnWhole) {
  // 1000 x 800 in a room that needs 600 x 600: within four times its pixels, kept as it is.
  ImageCatcher file(1200, 1200);
  {
    EmfBuilder e;
    StretchDiBits(e, CheckerDib(1000, 800, qRgb(0, 0, 255)), 1000, 800, 100, kSrcCopy);
    QPainter painter(&file);
    EXPECT_EQ(metafile::Play(painter, e.Bytes(), QRectF(0, 0, 1200, 1200)), metafile::PlayResult::Whole);
  }
  ASSERT_EQ(file.Images().size(), 1u);
  EXPECT_EQ(file.Images().front().image.size(), QSize(1000, 800));
  EXPECT_EQ(file.Images().front().image.pixel(0, 799), qRgb(0, 0, 0));
  EXPECT_EQ(file.Images().front().image.pixel(1, 799), qRgb(255, 255, 255));
}

}  // namespace
