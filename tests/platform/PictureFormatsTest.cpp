// SPDX-License-Identifier: GPL-3.0-or-later
// Today's picture formats: PNG, JPEG and GIF kept as their own bytes and
// decoded within the bitmap bounds, a JPEG's EXIF orientation applied, and SVG
// drawn as vectors without reaching outside its own bytes.

#include "TestSupport.h"
#include "platform/graphics/BmpDecoder.h"
#include "platform/graphics/Picture.h"
#include "platform/graphics/RasterImage.h"
#include "platform/graphics/SvgGraphic.h"

#include <QBuffer>
#include <QImage>
#include <QPainter>
#include <QPicture>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

QByteArray PictureFixture(const char* name) {
  return testing_support::ReadText(testing_support::Fixture(QStringLiteral("pictures/") + QLatin1String(name)));
}

// The graphic drawn onto white at w x h.
QImage Drawn(const TGraphic& graphic, int w, int h) {
  QImage image(w, h, QImage::Format_RGB32);
  image.fill(Qt::white);
  QPainter painter(&image);
  graphic.Draw(painter, QRectF(0, 0, w, h));
  return image;
}

QByteArray Encoded(const QImage& image, const char* format) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, format);
  return bytes;
}

// Where a JPEG's start-of-frame segment gives the height and width.
qsizetype FrameSizeOffset(const QByteArray& jpeg) {
  for (qsizetype at = 2; at + 9 < jpeg.size();) {
    if (static_cast<std::uint8_t>(jpeg[at]) != 0xFF) return -1;
    const auto marker = static_cast<std::uint8_t>(jpeg[at + 1]);
    const int length = (static_cast<std::uint8_t>(jpeg[at + 2]) << 8) | static_cast<std::uint8_t>(jpeg[at + 3]);
    if (marker == 0xC0 || marker == 0xC2) return at + 5;
    at += 2 + length;
  }
  return -1;
}

}  // namespace

TEST(PictureFormats, APngKeepsItsBytesAndItsAlpha) {
  const QByteArray png = PictureFixture("logo-alpha.png");
  ASSERT_FALSE(png.isEmpty());
  QString reason;
  const auto logo = TRasterImage::FromData(TRasterFormat::Png, png, &reason);
  ASSERT_NE(logo, nullptr) << reason.toStdString();
  EXPECT_EQ(logo->ClassName(), QStringLiteral("TPngImage"));
  EXPECT_EQ(logo->Data(), png);
  EXPECT_EQ(QSize(logo->Width(), logo->Height()), QSize(40, 40));
  EXPECT_TRUE(logo->Image().hasAlphaChannel());
  // Drawn over white: the transparent corner stays white, the disc is red.
  const QImage drawn = Drawn(*logo, 40, 40);
  EXPECT_EQ(drawn.pixel(1, 1), qRgb(255, 255, 255));
  EXPECT_EQ(drawn.pixel(20, 20), qRgb(220, 20, 20));
}

TEST(PictureFormats, AJpegIsTurnedAsItsExifOrientationSays) {
  const QByteArray jpeg = PictureFixture("photo-exif6.jpg");
  ASSERT_FALSE(jpeg.isEmpty());
  const auto photo = TRasterImage::FromData(TRasterFormat::Jpeg, jpeg);
  ASSERT_NE(photo, nullptr);
  EXPECT_EQ(photo->ClassName(), QStringLiteral("TJPEGImage"));
  // Stored 8 x 4, blue above yellow; shown a quarter turn clockwise.
  EXPECT_EQ(QSize(photo->Width(), photo->Height()), QSize(4, 8));
  const QColor left = photo->Image().pixelColor(0, 4), right = photo->Image().pixelColor(3, 4);
  EXPECT_GT(left.red(), 200) << "yellow on the left";
  EXPECT_GT(right.blue(), 200) << "blue on the right";
  EXPECT_EQ(photo->Data(), jpeg) << "the file's bytes, EXIF block included";
}

TEST(PictureFormats, AGifIsItsFirstFrame) {
  const auto gif = GraphicFromClassData(QStringLiteral("TGIFImage"), PictureFixture("art.gif"));
  ASSERT_NE(gif, nullptr);
  ASSERT_FALSE(gif->Empty());
  const QImage drawn = Drawn(*gif, 16, 16);
  EXPECT_EQ(drawn.pixel(0, 0), qRgb(255, 255, 255));
  EXPECT_EQ(drawn.pixel(8, 8), qRgb(0, 0, 0));
}

TEST(PictureFormats, TooLargeOrDamagedRasterPicturesAreRefusedBeforeDecoding) {
  QImage small(8, 8, QImage::Format_RGB32);
  small.fill(Qt::gray);
  QByteArray huge = Encoded(small, "JPEG");
  const qsizetype at = FrameSizeOffset(huge);
  ASSERT_GT(at, 0);
  // 60000 x 60000 claimed: far past the bounds, refused from the header alone.
  huge[at] = static_cast<char>(0xEA);
  huge[at + 1] = static_cast<char>(0x60);
  huge[at + 2] = static_cast<char>(0xEA);
  huge[at + 3] = static_cast<char>(0x60);
  QString reason;
  EXPECT_EQ(TRasterImage::FromData(TRasterFormat::Jpeg, huge, &reason), nullptr);
  EXPECT_TRUE(reason.contains(QLatin1String("too large"))) << reason.toStdString();

  // A GIF whose logical screen is 62224 pixels wide, though its one frame is small.
  QByteArray wide = PictureFixture("art.gif");
  ASSERT_GT(wide.size(), 10);
  wide[6] = static_cast<char>(0x10);
  wide[7] = static_cast<char>(0xF3);
  reason.clear();
  EXPECT_EQ(TRasterImage::FromData(TRasterFormat::Gif, wide, &reason), nullptr);
  EXPECT_TRUE(reason.contains(QLatin1String("too large"))) << reason.toStdString();

  const QByteArray png = Encoded(small, "PNG");
  const struct {
    TRasterFormat format;
    QByteArray bytes;
  } refused[] = {
      {TRasterFormat::Png, png.left(20)},              // cut inside the header
      {TRasterFormat::Jpeg, png},                      // a PNG is no JPEG
      {TRasterFormat::Gif, QByteArray("GIF89a\x01")},  // a signature and nothing more
      {TRasterFormat::Png, QByteArray()},              // nothing at all
  };
  for (const auto& c : refused) {
    reason.clear();
    EXPECT_EQ(TRasterImage::FromData(c.format, c.bytes, &reason), nullptr) << c.bytes.toHex().toStdString();
    EXPECT_FALSE(reason.isEmpty());
  }
}

TEST(PictureFormats, AnSvgDrawsAsVectorsAtItsNaturalSize) {
  const QByteArray svg = PictureFixture("logo.svg");
  ASSERT_FALSE(svg.isEmpty());
  const auto logo = TSVGGraphic::FromData(svg);
  ASSERT_NE(logo, nullptr);
  EXPECT_EQ(QSize(logo->Width(), logo->Height()), QSize(96, 48));
  EXPECT_EQ(logo->Data(), svg);
  const QImage drawn = Drawn(*logo, 192, 96);
  EXPECT_EQ(drawn.pixel(10, 48), qRgb(0, 160, 0));
  EXPECT_EQ(drawn.pixel(144, 48), qRgb(0, 0, 192));
  // Drawn into a recording, the drawing is shapes, not a picture of pixels.
  QPicture recorded;
  {
    QPainter painter(&recorded);
    logo->Draw(painter, QRectF(0, 0, 960, 480));
  }
  QImage played(960, 480, QImage::Format_RGB32);
  played.fill(Qt::white);
  {
    QPainter painter(&played);
    recorded.play(&painter);
  }
  // A picture of pixels at this size would take hundreds of kilobytes.
  EXPECT_LT(recorded.size(), 4096u);
  EXPECT_EQ(played.pixel(540, 40), qRgb(255, 255, 255)) << "outside the disc";
  EXPECT_EQ(played.pixel(720, 240), qRgb(0, 0, 192));
}

TEST(PictureFormats, AnSvgThatReachesOutsideItsBytesIsRefused) {
  QTemporaryDir dir;
  const QString outside = dir.filePath(QStringLiteral("secret.png"));
  QImage(4, 4, QImage::Format_RGB32).save(outside);
  const QByteArray cases[] = {
      "<svg xmlns=\"http://www.w3.org/2000/svg\" xmlns:xlink=\"http://www.w3.org/1999/xlink\" width=\"4\" "
      "height=\"4\"><image xlink:href=\"" +
          outside.toUtf8() + "\" width=\"4\" height=\"4\"/></svg>",
      "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"4\" height=\"4\"><image href=\"file://" + outside.toUtf8() +
          "\" width=\"4\" height=\"4\"/></svg>",
      "<?xml version=\"1.0\"?><!DOCTYPE svg [<!ENTITY a \"aaaaaaaaaa\">]><svg "
      "xmlns=\"http://www.w3.org/2000/svg\" width=\"4\" height=\"4\"><text>&a;</text></svg>",
      "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"4\" height=\"4\"><rect",  // not well-formed
      "<svg xmlns=\"http://www.w3.org/2000/svg\"/>",                               // no size at all
  };
  for (const QByteArray& svg : cases) {
    QString reason;
    EXPECT_EQ(TSVGGraphic::FromData(svg, &reason), nullptr) << svg.toStdString();
    EXPECT_FALSE(reason.isEmpty());
  }
  // A drawing of any size has a natural size no larger than the largest bitmap, in its own aspect.
  const auto huge = TSVGGraphic::FromData("<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"1e9\" height=\"5e8\"/>");
  ASSERT_NE(huge, nullptr);
  EXPECT_LE(qint64{huge->Width()} * huge->Height(), bmp::kMaxPixels);
  EXPECT_NEAR(static_cast<double>(huge->Width()) / huge->Height(), 2.0, 0.01);
  // An image embedded as a data URL is the drawing's own.
  const QByteArray dot = Encoded(QImage(2, 2, QImage::Format_RGB32), "PNG").toBase64();
  const QByteArray embedded =
      "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"4\" height=\"4\"><image href=\"data:"
      "image/png;base64," +
      dot + "\" width=\"4\" height=\"4\"/></svg>";
  EXPECT_NE(TSVGGraphic::FromData(embedded), nullptr);
}

TEST(PictureFormats, LoadingAFileKeepsItsFormatWhateverItsName) {
  QTemporaryDir dir;
  const struct {
    const char* fixture;
    const char* name;
    const char* kind;
  } cases[] = {
      {"logo-alpha.png", "logo.png", "TPngImage"},
      {"photo-exif6.jpg", "photo.jpeg", "TJPEGImage"},
      {"art.gif", "art.bmp", "TGIFImage"},
      {"logo.svg", "logo.wmf", "TSVGGraphic"},
      {"logo.svg", "drawing-without-extension", "TSVGGraphic"},
  };
  for (const auto& c : cases) {
    const QByteArray bytes = PictureFixture(c.fixture);
    const QString path = dir.filePath(QLatin1String(c.name));
    testing_support::WriteText(path, bytes);
    TPicture picture;
    ASSERT_EQ(picture.LoadFromFile(path), QString()) << c.name;
    EXPECT_EQ(picture.Graphic()->ClassName(), QLatin1String(c.kind)) << c.name;
    EXPECT_EQ(picture.Graphic()->Data(), bytes) << c.name;
  }
}
