// SPDX-License-Identifier: GPL-3.0-or-later
// Pictures: the reference bitmaps decoded as another reader sees them, icons
// kept as their bytes, the graphic classes chosen from a file's content, and
// loading from files that are broken or of another kind than their name says.

#include "PictureBuilder.h"
#include "TestSupport.h"
#include "platform/graphics/BmpDecoder.h"
#include "platform/graphics/Picture.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPainter>
#include <QTemporaryDir>

#include <cstdlib>

using testing_support::ReadText;

namespace {

// The largest difference of one colour channel between two images of the same size.
int MaxChannelDifference(const QImage& a, const QImage& b) {
  int worst = 0;
  for (int y = 0; y < a.height(); ++y)
    for (int x = 0; x < a.width(); ++x) {
      const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
      for (int d : {qRed(p) - qRed(q), qGreen(p) - qGreen(q), qBlue(p) - qBlue(q), qAlpha(p) - qAlpha(q)})
        worst = std::max(worst, std::abs(d));
    }
  return worst;
}

// Every bitmap of the reference folder reads as Qt's own BMP reader reads it.
// That reader widens 5 and 6-bit channels by shifting (31 becomes 248), where
// ours scales them to the full range (31 becomes 255); and it leaves pixels an
// RLE delta skips undefined, so of those files only the decoding is checked.
TEST(Picture, ReferenceBitmapsDecodeAsAnotherReaderSeesThem) {
  const QDir dir(testing_support::Fixture(QStringLiteral("bitmaps")));
  const QStringList files = dir.entryList({QStringLiteral("*.bmp")}, QDir::Files);
  ASSERT_GE(files.size(), 10);
  for (const QString& name : files) {
    SCOPED_TRACE(name.toStdString());
    const QByteArray bytes = ReadText(dir.filePath(name));
    QString reason;
    const QImage ours = bmp::DecodeFile(bytes, &reason);
    ASSERT_FALSE(ours.isNull()) << reason.toStdString();
    if (name.contains(QLatin1String("delta"))) continue;
    QImage theirs;
    ASSERT_TRUE(theirs.loadFromData(bytes, "BMP"));
    theirs = theirs.convertToFormat(ours.format());
    ASSERT_EQ(ours.size(), theirs.size());
    EXPECT_LE(MaxChannelDifference(ours, theirs), name.startsWith(QLatin1String("16bit")) ? 7 : 0);
    EXPECT_EQ(ours.hasAlphaChannel(), name.contains(QLatin1String("alpha")));
  }
}

// The 300 x 300 bitmap of the benchmark card.
TEST(Picture, TheBenchmarkCardsBitmapDecodes) {
  QFile f(testing_support::Fixture(QStringLiteral("bench/bench-card.json")));
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  QByteArray bmpBytes;
  for (const QJsonValue& o : QJsonDocument::fromJson(f.readAll()).object().value(QLatin1String("objects")).toArray()) {
    const QJsonObject picture =
        o.toObject().value(QLatin1String("changed")).toObject().value(QLatin1String("Picture")).toObject();
    if (!picture.isEmpty()) bmpBytes = QByteArray::fromHex(picture.value(QLatin1String("hex")).toString().toLatin1());
  }
  ASSERT_FALSE(bmpBytes.isEmpty());
  auto bitmap = TBitmap::FromData(bmpBytes);
  ASSERT_NE(bitmap, nullptr);
  EXPECT_EQ(QSize(bitmap->Width(), bitmap->Height()), QSize(300, 300));
  QImage theirs;
  ASSERT_TRUE(theirs.loadFromData(bmpBytes, "BMP"));
  EXPECT_EQ(MaxChannelDifference(bitmap->Image(), theirs.convertToFormat(QImage::Format_RGB32)), 0);
  EXPECT_EQ(bitmap->Data(), bmpBytes) << "a bitmap read from a file writes the same file back";
}

TEST(Picture, AnIconKeepsItsBytesAndShowsItsLargestImage) {
  const QByteArray ico = bmp_test::MakeIcon(
      {{QSize(16, 16), qRgb(255, 0, 0)}, {QSize(32, 32), qRgb(0, 0, 255)}, {QSize(24, 24), qRgb(0, 255, 0)}});
  QString reason;
  auto icon = TIcon::FromData(ico, &reason);
  ASSERT_NE(icon, nullptr) << reason.toStdString();
  EXPECT_EQ(icon->ClassName(), QStringLiteral("TIcon"));
  EXPECT_EQ(QSize(icon->Width(), icon->Height()), QSize(32, 32));
  EXPECT_EQ(icon->Image().pixel(5, 5), qRgb(0, 0, 255));
  EXPECT_EQ(icon->Data(), ico);
  EXPECT_EQ(icon->Clone()->Data(), ico);

  QImage target(64, 64, QImage::Format_RGB32);
  target.fill(Qt::white);
  {
    QPainter painter(&target);
    icon->Draw(painter, QRectF(0, 0, 64, 32));
  }
  EXPECT_EQ(target.pixel(60, 20), qRgb(0, 0, 255));
  EXPECT_EQ(target.pixel(60, 40), qRgb(255, 255, 255));
}

TEST(Picture, DamagedIconsAreRefused) {
  const QByteArray good = bmp_test::MakeIcon({{QSize(16, 16), qRgb(255, 0, 0)}});
  QByteArray noImages = good.left(6);
  noImages[4] = 0;
  QByteArray directoryCut = good.left(6);
  directoryCut[4] = 3;
  QByteArray pastEnd = good;
  pastEnd[6 + 12] = '\x7F';  // image offset far beyond the file
  QByteArray claimsHuge = good;
  claimsHuge.replace(22 + 4, 4, QByteArray("\x60\xEA\x00\x00", 4));  // the image's own header: 60 000 wide
  QByteArray cursor = good;
  cursor[2] = 2;
  for (const QByteArray& bytes :
       {QByteArray(), good.left(4), noImages, directoryCut, pastEnd, claimsHuge, cursor, good.left(60)}) {
    QString reason;
    EXPECT_EQ(TIcon::FromData(bytes, &reason), nullptr) << bytes.toHex().left(40).toStdString();
    EXPECT_FALSE(reason.isEmpty());
  }
}

TEST(Picture, TheGraphicClassFollowsTheContent) {
  bmp_test::Dib dib;
  dib.bits = QByteArray(4, '\0');
  const QByteArray placeable("\xD7\xCD\xC6\x9A\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0", 22);
  QByteArray emf(88, '\0');
  emf[0] = 1;
  emf.replace(40, 4, " EMF");
  const QByteArray wmf("\x01\x00\x09\x00\x00\x03\x20\x00\x00\x00\x01\x00\x10\x00\x00\x00\x00\x00", 18);
  QByteArray png;
  {
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    QImage(2, 2, QImage::Format_RGB32).save(&buffer, "PNG");
  }
  const struct {
    QByteArray bytes;
    const char* kind;
  } cases[] = {
      {dib.File(), "TBitmap"},
      {bmp_test::MakeIcon({{QSize(16, 16), qRgb(1, 2, 3)}}), "TIcon"},
      {placeable, "TMetafile"},
      {emf, "TMetafile"},
      {wmf, "TMetafile"},
      {png, "TPngImage"},
      {QByteArray("\xFF\xD8\xFF\xE0", 4), "TJPEGImage"},
      {QByteArray("GIF89a"), "TGIFImage"},
      {QByteArray("GIF88a"), ""},
      {QByteArray("<?xml version=\"1.0\"?>\n<svg xmlns=\"http://www.w3.org/2000/svg\"/>"), "TSVGGraphic"},
      {QByteArray("\xEF\xBB\xBF  <svg width=\"4\"/>"), "TSVGGraphic"},
      {QByteArray("<html><svg/></html>"), ""},
      {QByteArray("plain text"), ""},
      {QByteArray(), ""},
  };
  for (const auto& c : cases)
    EXPECT_EQ(GraphicClassOfContent(c.bytes), QLatin1String(c.kind)) << c.bytes.toHex().left(32).toStdString();
}

TEST(Picture, TheFactoryReadsKnownClassesAndNoOthers) {
  bmp_test::Dib one;
  one.bits = QByteArray(4, '\0');
  auto bitmap = GraphicFromClassData(QStringLiteral("TBitmap"), one.File());
  ASSERT_NE(bitmap, nullptr);
  EXPECT_FALSE(bitmap->Empty());
  EXPECT_EQ(bitmap->Data(), one.File());
  auto broken = GraphicFromClassData(QStringLiteral("TBitmap"), QByteArray("BM broken"));
  ASSERT_NE(broken, nullptr);
  EXPECT_TRUE(broken->Empty());
  auto icon = GraphicFromClassData(QStringLiteral("TIcon"), bmp_test::MakeIcon({{QSize(8, 8), qRgb(9, 9, 9)}}));
  ASSERT_NE(icon, nullptr);
  EXPECT_EQ(icon->Width(), 8);
  EXPECT_TRUE(GraphicFromClassData(QStringLiteral("TIcon"), QByteArray())->Empty());
  // Today's classes read their own files; a broken one gives an empty graphic of its class.
  auto jpeg = GraphicFromClassData(QStringLiteral("TJPEGImage"), QByteArray("\xFF\xD8"));
  ASSERT_NE(jpeg, nullptr);
  EXPECT_TRUE(jpeg->Empty());
  EXPECT_EQ(jpeg->ClassName(), QStringLiteral("TJPEGImage"));
  EXPECT_EQ(GraphicFromClassData(QStringLiteral("TTiffImage"), QByteArray("II*")), nullptr);
}

class PictureFileTest : public ::testing::Test {
 protected:
  QTemporaryDir dir;
  QString Write(const QString& name, const QByteArray& bytes) {
    const QString path = dir.filePath(name);
    QFile f(path);
    if (f.open(QIODevice::WriteOnly)) f.write(bytes);
    return path;
  }
};

TEST_F(PictureFileTest, LoadingChoosesTheKindByContentAndKeepsTheBytes) {
  const QByteArray rle = ReadText(testing_support::Fixture(QStringLiteral("bitmaps/rle8-16x8.bmp")));
  ASSERT_FALSE(rle.isEmpty());
  TPicture picture;
  int changes = 0;
  picture.OnChange = [&] { ++changes; };
  ASSERT_EQ(picture.LoadFromFile(Write(QStringLiteral("art.bmp"), rle)), QString());
  EXPECT_EQ(picture.Graphic()->ClassName(), QStringLiteral("TBitmap"));
  EXPECT_EQ(picture.Graphic()->Data(), rle) << "an RLE bitmap is kept compressed, as it came";
  EXPECT_EQ(changes, 1);

  // An icon under a bitmap's name is still an icon.
  const QByteArray ico = bmp_test::MakeIcon({{QSize(16, 16), qRgb(0, 200, 0)}});
  ASSERT_EQ(picture.LoadFromFile(Write(QStringLiteral("misnamed.bmp"), ico)), QString());
  EXPECT_EQ(picture.Graphic()->ClassName(), QStringLiteral("TIcon"));
  EXPECT_EQ(picture.Graphic()->Data(), ico);

  // A PNG stays a PNG, kept as its own bytes.
  QByteArray png;
  {
    QImage image(3, 2, QImage::Format_RGB32);
    image.fill(qRgb(10, 20, 30));
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
  }
  ASSERT_EQ(picture.LoadFromFile(Write(QStringLiteral("photo.bmp"), png)), QString());
  EXPECT_EQ(picture.Graphic()->ClassName(), QStringLiteral("TPngImage"));
  EXPECT_EQ(picture.Graphic()->Data(), png);
  EXPECT_EQ(picture.Graphic()->Width(), 3);
}

TEST_F(PictureFileTest, ABrokenFileIsAnErrorAndLeavesThePictureAsItWas) {
  TPicture picture;
  ASSERT_EQ(picture.LoadFromFile(testing_support::Fixture(QStringLiteral("bitmaps/card09-24bit-4x3.bmp"))), QString());
  bmp_test::Dib huge;
  huge.width = 60000;
  huge.height = 60000;
  huge.bits = QByteArray(16, '\0');
  const QString files[] = {
      Write(QStringLiteral("broken.bmp"), QByteArray("BM this is no bitmap at all")),
      Write(QStringLiteral("huge.bmp"), huge.File()),
      Write(QStringLiteral("empty.bmp"), QByteArray()),
      Write(QStringLiteral("text.wmf"), QByteArray("not a metafile")),
      Write(QStringLiteral("cut.ico"), bmp_test::MakeIcon({{QSize(16, 16), qRgb(1, 1, 1)}}).left(30)),
      dir.filePath(QStringLiteral("missing.bmp")),
  };
  for (const QString& path : files) {
    EXPECT_FALSE(picture.LoadFromFile(path).isEmpty()) << path.toStdString();
    ASSERT_TRUE(picture.HasGraphic());
    EXPECT_EQ(picture.Graphic()->Width(), 4);
  }
}

}  // namespace
