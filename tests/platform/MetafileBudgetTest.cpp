// SPDX-License-Identifier: GPL-3.0-or-later
// Pictures too costly to draw whole: each is built from a description of its
// records, stops on its budget keeping what it drew before, and says so once.
// A picture whose saved states share one clip costs no copy per state.

#include "MetafileBuilder.h"
#include "platform/graphics/Picture.h"
#include "platform/graphics/metafile/Metafile.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QPainter>
#include <QTemporaryDir>
#include <functional>
#include <ostream>

using namespace metafile_test;

namespace {

struct Played {
  metafile::PlayResult result;
  QImage image;
};

Played Play(const QByteArray& data, const metafile::PlayLimits& limits = {}) {
  QImage image(100, 100, QImage::Format_RGB32);
  image.fill(Qt::white);
  QPainter painter(&image);
  const metafile::PlayResult result = metafile::Play(painter, data, QRectF(0, 0, 100, 100), nullptr, limits);
  painter.end();
  return {result, image};
}

bool IsBlue(QRgb c) { return qBlue(c) > 200 && qRed(c) < 60 && qGreen(c) < 60; }

// A WMF that paints its left half blue, then does the costly part.
WmfBuilder BlueLeftHalf() {
  WmfBuilder b;
  b.NullPen().Select(0).SolidBrush(Rgb(0, 0, 255)).Select(1).Rectangle(0, 0, 50, 100);
  return b;
}

// The same for an EMF.
EmfBuilder BlueLeftHalfEmf() {
  EmfBuilder e;
  e.NullPen().SolidBrush(1, Rgb(0, 0, 255)).Select(1).Rectangle(0, 0, 50, 100);
  return e;
}

// The parameters of an EMF Polygon of n points zigzagging over the right half.
QByteArray ZigzagPolygon(int n) {
  QByteArray p;
  for (int v : {0, 0, 100, 100}) Put32(p, v);
  Put32(p, n);
  for (int k = 0; k < n; ++k) {
    Put32(p, 50 + (k % 50));
    Put32(p, k % 2 ? 0 : 100);
  }
  return p;
}

std::vector<std::pair<int, int>> Spans(int count) {
  std::vector<std::pair<int, int>> spans;
  for (int i = 0; i < count; ++i) spans.emplace_back(i * 4, i * 4 + 2);
  return spans;
}

// A clip region of many rectangles, then states saved again and again with the clip moved each time.
WmfBuilder SavedClipMovedOver(int rects, int saves, bool narrowEachTime) {
  WmfBuilder b = BlueLeftHalf();
  b.Region(0, 100, Spans(rects));  // object 2
  b.Rec(0x012C, {2});              // SelectClipRegion
  for (int i = 0; i < saves; ++i) {
    b.Rec(0x001E, {});                                                  // SaveDC
    b.Rec(0x0220, {1, 1});                                              // OffsetClipRgn
    if (narrowEachTime) b.Rec(0x0416, {32000, 32000, -32000, -32000});  // IntersectClipRect, keeping every rectangle
  }
  b.Rectangle(50, 0, 100, 100);
  return b;
}

struct CostlyCase {
  const char* name;
  std::function<QByteArray()> build;
  metafile::PlayLimits limits;
};

void PrintTo(const CostlyCase& c, std::ostream* os) { *os << c.name; }

metafile::PlayLimits With(const std::function<void(metafile::PlayLimits&)>& change) {
  metafile::PlayLimits limits;
  change(limits);
  return limits;
}

class CostlyPicture : public ::testing::TestWithParam<CostlyCase> {};

}  // namespace

TEST_P(CostlyPicture, StopsOnItsBudgetKeepingWhatItDrew) {
  const CostlyCase& c = GetParam();
  const Played played = Play(c.build(), c.limits);
  EXPECT_EQ(played.result, metafile::PlayResult::Partial);
  EXPECT_TRUE(IsBlue(played.image.pixel(25, 50)));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CostlyPicture,
    ::testing::Values(
        // Each narrowing builds a new region from the moved one, paid for by its rectangles.
        CostlyCase{"ClipOfManyRectanglesNarrowedInEverySavedState",
                   [] { return SavedClipMovedOver(2000, 4096, true).Placeable(0, 0, 100, 100, 96); },
                   With([](metafile::PlayLimits& l) {
                     l.regionRects = 20000;
                     l.millis = 60000;
                   })},
        // One polygon of more points than a record may have: passed over.
        CostlyCase{"PolygonOfMorePointsThanARecordMayHave",
                   [] { return BlueLeftHalfEmf().Raw(3, ZigzagPolygon(70000)).Bytes(); },
                   {}},
        // Polygons each within a record's bound, more points than a picture may have together.
        CostlyCase{"PolygonsOfMorePointsThanAPictureMayHave",
                   [] {
                     WmfBuilder b = BlueLeftHalf();
                     QByteArray p;
                     const int n = 16000;
                     Put16(p, n);
                     for (int k = 0; k < n; ++k) {
                       Put16(p, 50 + (k % 50));
                       Put16(p, k % 2 ? 0 : 100);
                     }
                     for (int i = 0; i < 4; ++i) b.Raw(0x0324, p);
                     return b.Placeable(0, 0, 100, 100, 96);
                   },
                   With([](metafile::PlayLimits& l) { l.pointsPerPicture = 40000; })},
        // Polygons whose many edges each run across many rows: filling them costs more than their pixels.
        CostlyCase{"PolygonsWhoseEdgesRunLongerThanAPictureMayFill",
                   [] {
                     EmfBuilder e = BlueLeftHalfEmf();
                     for (int i = 0; i < 4; ++i) e.Raw(3, ZigzagPolygon(2000));
                     return e.Bytes();
                   },
                   With([](metafile::PlayLimits& l) { l.edgeLength = 2000 * 120 * 3; })},
        // A polygon of few points whose edges run far outside the picture: the painter walks them all.
        CostlyCase{"PolygonWhoseEdgesRunFarOutsideThePicture",
                   [] {
                     EmfBuilder e = BlueLeftHalfEmf();
                     QByteArray p;
                     for (int v : {0, 0, 100, 100}) Put32(p, v);
                     Put32(p, 1000);
                     for (int k = 0; k < 1000; ++k) {
                       Put32(p, k % 2 ? -30000 : 30000);
                       Put32(p, (k * 7919) % 60000 - 30000);
                     }
                     return e.Raw(3, p).Bytes();
                   },
                   {}},
        // Many bitmaps: their pixels are paid for as they are decoded.
        CostlyCase{"BitmapsOfMorePixelsThanAPictureMayDraw",
                   [] {
                     EmfBuilder e = BlueLeftHalfEmf();
                     const QByteArray dib = Dib24(32, 32, std::vector<QColor>(32 * 32, Qt::red));
                     for (int i = 0; i < 10; ++i) {
                       QByteArray p;
                       for (int v : {0, 0, 100, 100, 50, 0, 0, 0, 32, 32}) Put32(p, v);  // bounds, dest, src
                       Put32(p, 80);                                                     // offBmiSrc
                       Put32(p, 40);                                                     // cbBmiSrc
                       Put32(p, 120);                                                    // offBitsSrc
                       Put32(p, dib.size() - 40);
                       Put32(p, 0);           // usage
                       Put32(p, 0x00CC0020);  // SRCCOPY
                       Put32(p, 50);          // dest extents
                       Put32(p, 100);
                       p += dib;
                       e.Raw(81, p);
                     }
                     return e.Bytes();
                   },
                   With([](metafile::PlayLimits& l) { l.bitmapPixels = 3 * 32 * 32; })},
        // Region fills of many rectangles each.
        CostlyCase{"RegionFillsOfMoreRectanglesThanAPictureMayFill",
                   [] {
                     WmfBuilder b = BlueLeftHalf();
                     b.Region(0, 100, Spans(2000));  // 2
                     for (int i = 0; i < 20; ++i) b.Rec(0x0228, {2, 1});
                     return b.Placeable(0, 0, 100, 100, 96);
                   },
                   With([](metafile::PlayLimits& l) { l.regionRects = 10000; })}),
    [](const ::testing::TestParamInfo<CostlyCase>& info) { return std::string(info.param.name); });

// Saved states share the clip they were saved with, and moving it copies nothing: thousands of
// states over a clip of thousands of rectangles fit in a few megabytes.
TEST(MetafileBudget, SavedStatesShareTheirClipAndMovingItCopiesNothing) {
  const QByteArray wmf = SavedClipMovedOver(8000, 4096, false).Placeable(0, 0, 100, 100, 96);
  const Played played = Play(wmf, With([](metafile::PlayLimits& l) { l.heldBytes = 8 * 1024 * 1024; }));
  EXPECT_EQ(played.result, metafile::PlayResult::Whole);
  EXPECT_TRUE(IsBlue(played.image.pixel(25, 50)));
  // The clip moved 4096 units right and down: the last rectangle is clipped away, also where a
  // rectangle of the clip first stood.
  EXPECT_FALSE(IsBlue(played.image.pixel(73, 50)));
}

// A picture drawn in part says so once, by its file's name, for itself and its copies.
TEST(MetafileBudget, APictureDrawnInPartSaysSoOnce) {
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("busy.emf"));
  {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(BlueLeftHalfEmf().Raw(3, ZigzagPolygon(70000)).Bytes());  // more points than a record may have
  }
  QStringList told;
  const PictureTroubleSink before = SetPictureTroubleSink([&told](const QString& m) { told << m; });
  TPicture picture;
  ASSERT_EQ(picture.LoadFromFile(path), QString());
  const TPicture copy(picture);
  QImage image(100, 100, QImage::Format_RGB32);
  {
    QPainter painter(&image);
    picture.Graphic()->Draw(painter, QRectF(0, 0, 100, 100));
    picture.Graphic()->Draw(painter, QRectF(0, 0, 100, 100));
    copy.Graphic()->Draw(painter, QRectF(0, 0, 100, 100));
  }
  SetPictureTroubleSink(before);
  EXPECT_EQ(told, QStringList{QStringLiteral("The picture busy.emf is too complex to draw whole.")});
  EXPECT_TRUE(IsBlue(image.pixel(25, 50)));

  // A picture that plays whole says nothing.
  told.clear();
  SetPictureTroubleSink([&told](const QString& m) { told << m; });
  const auto meta = TMetafile::FromData(BlueLeftHalf().Placeable(0, 0, 100, 100, 96));
  ASSERT_TRUE(meta);
  {
    QPainter painter(&image);
    meta->Draw(painter, QRectF(0, 0, 100, 100));
  }
  SetPictureTroubleSink(before);
  EXPECT_TRUE(told.isEmpty());
}

// A font's escapement of the most negative 32-bit value turns the text without overflow.
TEST(MetafileBudget, AnEscapementOfTheMostNegativeValueIsPlayed) {
  EmfBuilder e;
  QByteArray font;
  Put32(font, 1);  // index
  for (const std::int64_t v : std::initializer_list<std::int64_t>{-20, 0, INT32_MIN, INT32_MIN, 400}) Put32(font, v);
  font += QByteArray(8 + 64, '\0');
  e.Raw(82, font).Select(1);
  QByteArray text;
  for (int v : {0, 0, 100, 100, 1, 0, 0, 10, 50, 1, 76, 0, 0, 0, 0, 0, 0}) Put32(text, v);
  text += QByteArray("A\0\0\0", 4);
  e.Raw(84, text);
  EXPECT_EQ(Play(e.Bytes()).result, metafile::PlayResult::Whole);
}
