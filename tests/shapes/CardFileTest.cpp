// SPDX-License-Identifier: GPL-3.0-or-later
// A card holding every new kind of object, written and read back: the same
// bytes again, the same picture on screen and the same report operations.

#include "ShapesFixture.h"
#include "core/Kvfiler.h"
#include "platform/graphics/RecordingReport.h"
#include "platform/graphics/Report.h"
#include "shapes/Kvimage.h"
#include "shapes/Kvlines.h"
#include "shapes/Kvsshape.h"

class ShapeCardFileTest : public ShapesFixture {
 protected:
  void Build() {
    auto* gradient = Draw<TSuperShape>(psSuperShape, 5, 5, 100, 60);
    gradient->SetBackColor(clRed);
    gradient->SetGradientToColor(clBlue);
    gradient->SetSurfaceType(stGradientFill);
    gradient->SetShadowOrient(soLowerRight);
    gradient->SetShadowColor(clGray);
    auto* star = Draw<TSuperShape>(psSuperShape, 115, 5, 90, 80);
    star->SetShape(kvstStar);
    star->SetSurfaceType(stBrushImage);
    QImage tile(7, 5, QImage::Format_RGB32);
    for (int y = 0; y < 5; ++y)
      for (int x = 0; x < 7; ++x) tile.setPixelColor(x, y, (x + y) % 3 ? QColor(250, 200, 40) : QColor(120, 0, 0));
    const TBitmap texture(tile);
    star->SetImage(&texture);
    star->SetOutlineWidth(2);
    auto* solid = Draw<TSuperShape>(psSuperShape, 215, 5, 110, 60);
    solid->SetShape(kvstRoundRect);
    solid->SetSurfaceType(stBrushPattern);
    solid->SetBackColor(clAqua);
    solid->SetOutlineStyle(psDot);
    auto* line = Draw<TKvLineShape>(psLine, 5, 150, 200, 20);
    line->SetLineStyle(stHorizontal);
    line->Pen().SetWidth(3);
    line->Pen().SetColor(clGreen);
    auto* image = Draw<TKvImage>(psImage, 230, 75, 60, 40);
    TPicture picture;
    QImage photo(30, 20, QImage::Format_RGB32);
    photo.fill(QColor(10, 90, 200));
    picture.SetGraphic(std::make_unique<TBitmap>(photo));
    image->SetPicture(&picture);
    Draw<TKvImage>(psImage, 5, 100, 40, 30);
  }
  std::vector<const TKvGraphicControl*> Written() const {
    std::vector<const TKvGraphicControl*> out;
    for (const TKvGraphicControl* o : panel->Objects()) out.push_back(o);
    return out;
  }
};

TEST_F(ShapeCardFileTest, ACardOfEveryKindReadsBackToTheSameBytesPictureAndPrint) {
  Build();
  const QByteArray bytes = TKvLabelObjectFiler::WriteObjects(Written());
  const QImage before = Painted();
  TRecordingReport printedBefore(600);
  panel->PrintObjects(printedBefore, 0.5, 0.25);

  panel->ClearObjects();
  const TFilerResult r = TKvLabelObjectFiler::ReadObjects(&owner, *panel, bytes);
  ASSERT_TRUE(r.ok) << r.message.toStdString();
  ASSERT_EQ(r.objects.size(), 6u);
  for (std::size_t i = 0; i < r.objects.size(); ++i) r.objects[i]->SetName(r.storedNames[i]);
  EXPECT_EQ(TKvLabelObjectFiler::WriteObjects(Written()), bytes);
  EXPECT_EQ(Painted(), before);
  TRecordingReport printedAfter(600);
  panel->PrintObjects(printedAfter, 0.5, 0.25);
  EXPECT_EQ(printedAfter.Log(), printedBefore.Log());
}

TEST_F(ShapeCardFileTest, AnImageHoldingAnEmptyBitmapResavesByteForByte) {
  // The reference image card with its picture block replaced by the one other
  // programs write for an empty bitmap: the class name and a length of 0.
  QFile f(testing_support::Fixture(QStringLiteral("cards/09-image-bitmap.orv")));
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  const QByteArray reference = f.readAll();
  const QByteArray name = QByteArray("\x0CPicture.Data\x0A", 14);
  const qsizetype at = reference.indexOf(name);
  ASSERT_GT(at, 0);
  const qsizetype blockAt = at + name.size() + 4;
  const qsizetype oldLength = static_cast<unsigned char>(reference[blockAt - 4]);
  const QByteArray emptyBitmap = QByteArray("\x07TBitmap", 8) + QByteArray(4, '\0');
  const QByteArray card = reference.left(blockAt - 4) + QByteArray(1, static_cast<char>(emptyBitmap.size())) +
                          QByteArray(3, '\0') + emptyBitmap + reference.mid(blockAt + oldLength);

  const TFilerResult r = TKvLabelObjectFiler::ReadObjects(&owner, *panel, card);
  ASSERT_TRUE(r.ok) << r.message.toStdString();
  ASSERT_EQ(r.objects.size(), 1u);
  auto* image = dynamic_cast<TKvImage*>(r.objects[0]);
  ASSERT_NE(image, nullptr);
  ASSERT_NE(image->Picture().Graphic(), nullptr);
  EXPECT_EQ(image->Picture().Graphic()->ClassName(), QStringLiteral("TBitmap"));
  EXPECT_EQ(image->Picture().Graphic()->Width(), 0) << "an empty bitmap has no size";
  r.objects[0]->SetName(r.storedNames[0]);
  EXPECT_EQ(TKvLabelObjectFiler::WriteObjects(Written()).toHex(' '), card.toHex(' '));
  // It prints nothing, like an image without a picture.
  TRecordingReport printed(600);
  panel->PrintObjects(printed, 0.5, 0.25);
  for (const ReportOp& op : printed.Ops()) EXPECT_NE(op.kind, ReportOp::StretchDraw);
}
