// SPDX-License-Identifier: GPL-3.0-or-later
// One small built picture for each record feature whose fields are easy to
// misread: each is checked against what the record must draw.

#include "MetafileBuilder.h"
#include "platform/graphics/metafile/Metafile.h"

#include <gtest/gtest.h>

#include <QPainter>

using namespace metafile_test;

namespace {

QImage Render(const QByteArray& data, QSize size = {100, 100}) {
  QImage image(size, QImage::Format_RGB32);
  image.fill(Qt::white);
  QPainter painter(&image);
  EXPECT_EQ(metafile::Play(painter, data, QRectF(QPointF(0, 0), QSizeF(size))), metafile::PlayResult::Whole);
  return image;
}

// Pixels darker than near-white in the rectangle.
int Ink(const QImage& image, const QRect& area) {
  int inked = 0;
  for (int y = area.top(); y <= area.bottom(); ++y)
    for (int x = area.left(); x <= area.right(); ++x) inked += qGray(image.pixel(x, y)) < 200;
  return inked;
}

bool IsBlue(QRgb c) { return qBlue(c) > 200 && qRed(c) < 60 && qGreen(c) < 60; }

}  // namespace

// The string of a WMF TextOut is padded to a whole word; the position follows the padding.
TEST(MetafileRecord, WmfTextOutOfOddLengthFindsItsPositionAfterThePadding) {
  for (const QByteArray& text : {QByteArray("Abc"), QByteArray("Abcd")}) {
    SCOPED_TRACE(text.toStdString());
    QByteArray params;
    Put16(params, static_cast<int>(text.size()));
    params += text;
    if (text.size() % 2) params.append('\0');
    Put16(params, 60);  // y
    Put16(params, 55);  // x
    WmfBuilder b;
    b.Raw(0x0521, params);
    const QImage image = Render(b.Placeable(0, 0, 100, 100, 96));
    EXPECT_GT(Ink(image, QRect(55, 60, 45, 30)), 10);
    EXPECT_EQ(Ink(image, QRect(0, 0, 50, 100)), 0);
    EXPECT_EQ(Ink(image, QRect(0, 0, 100, 55)), 0);
  }
}

// A pie from the right-hand point to the top one: counter-clockwise it is the upper right
// quarter, clockwise (SetArcDirection 2) the other three.
TEST(MetafileRecord, EmfSetArcDirectionTurnsThePieTheOtherWay) {
  for (const int direction : {0, 1, 2}) {
    SCOPED_TRACE(direction);
    EmfBuilder e;
    e.NullPen().SolidBrush(1, Rgb(0, 0, 255)).Select(1);
    if (direction != 0) e.Rec(57, {direction});
    e.Rec(47, {10, 10, 90, 90, 90, 50, 50, 10});
    const QImage image = Render(e.Bytes());
    EXPECT_TRUE(IsBlue(image.pixel(70, 30)) == (direction != 2));
    EXPECT_TRUE(IsBlue(image.pixel(30, 70)) == (direction == 2));
    EXPECT_TRUE(IsBlue(image.pixel(30, 30)) == (direction == 2));
  }
}

// AngleArc draws a line to the arc's start and the arc, leaves the figure open and the current
// position at the arc's end, where the next LineTo starts.
TEST(MetafileRecord, EmfAngleArcThenLineToStartsAtTheArcsEnd) {
  EmfBuilder e;
  e.Rec(27, {10, 50});  // MoveToEx
  QByteArray arc;
  for (int v : {50, 50, 20}) Put32(arc, v);
  PutFloat(arc, 0);
  PutFloat(arc, 90);
  e.Raw(41, arc);      // from (70, 50) up to (50, 30)
  e.Rec(54, {50, 5});  // LineTo straight up from the arc's end
  const QImage image = Render(e.Bytes());
  EXPECT_GT(Ink(image, QRect(20, 49, 30, 3)), 10);  // the line to the arc's start
  EXPECT_GT(Ink(image, QRect(62, 34, 6, 6)), 0);    // the arc
  EXPECT_GT(Ink(image, QRect(49, 8, 3, 18)), 10);   // the LineTo from (50, 30)
  EXPECT_EQ(Ink(image, QRect(26, 36, 8, 6)), 0);    // no closing line from (50, 30) back to (10, 50)
  EXPECT_EQ(Ink(image, QRect(12, 5, 30, 40)), 0);   // nor a LineTo from where the figure began
}

// The object table's size is the header's NumberOfObjects, whatever MaxRecord holds.
TEST(MetafileRecord, WmfObjectTableSizeIsNumberOfObjectsNotMaxRecord) {
  WmfBuilder b;
  b.NullPen();                       // 0
  b.SolidBrush(Rgb(255, 255, 255));  // 1
  b.SolidBrush(Rgb(0, 0, 255));      // 2
  b.Select(0).Select(2).Rectangle(0, 0, 100, 100);
  // A comment of 65 538 words: MaxRecord's low word is 2.
  b.Raw(0x0626, QByteArray((65538 - 3) * 2, '\0'));
  const QByteArray wmf = b.Placeable(0, 0, 100, 100, 96, 4);
  ASSERT_EQ(static_cast<std::uint8_t>(wmf[22 + 12]), 2);
  ASSERT_EQ(static_cast<std::uint8_t>(wmf[22 + 14]), 1);
  const QImage image = Render(wmf);
  EXPECT_TRUE(IsBlue(image.pixel(50, 50)));
}

// A region's scans are counted by ScanCount; MaxScan is the longest scan's length only.
TEST(MetafileRecord, WmfRegionScansAreCountedByScanCount) {
  for (const int maxScan : {0, 1, 2, 9}) {
    SCOPED_TRACE(maxScan);
    WmfBuilder b;
    b.Region(20, 80, {{10, 40}, {60, 90}}, maxScan);  // 0
    b.SolidBrush(Rgb(0, 0, 255));                     // 1
    b.Rec(0x0228, {0, 1});                            // FillRegion
    const QImage image = Render(b.Placeable(0, 0, 100, 100, 96));
    EXPECT_TRUE(IsBlue(image.pixel(25, 50)));
    EXPECT_TRUE(IsBlue(image.pixel(75, 50)));
    EXPECT_FALSE(IsBlue(image.pixel(50, 50)));
    EXPECT_FALSE(IsBlue(image.pixel(25, 10)));
  }
}
