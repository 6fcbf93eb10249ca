// SPDX-License-Identifier: GPL-3.0-or-later
// A card's large pictures are held once: read, a picture keeps its bytes in the
// buffer the card was read into, and written, the card hands that buffer on
// instead of building copies; the bytes written stay those that were read.

#include "CoreFixture.h"
#include "FilerTestSupport.h"
#include "core/CardHistory.h"
#include "core/Kvfiler.h"
#include "core/Kvpicblock.h"
#include "core/Kvstream.h"
#include "objects/ObjectLibraries.h"
#include "platform/base/SharedBytes.h"
#include "shapes/Kvimage.h"

#include <QImage>
#include <QTemporaryDir>
#include <algorithm>

using namespace filer_test;

namespace {

// A BMP file of a few megabytes, far above the size from which blocks are shared.
QByteArray LargeBmp() {
  QImage image(1200, 900, QImage::Format_RGB32);
  image.fill(qRgb(30, 120, 200));
  return TBitmap(image).Data();
}

QByteArray BitmapPictureBlock(const QByteArray& bmp) {
  return S("TBitmap") + Int32(static_cast<qint32>(bmp.size())) + bmp;
}

// A card of one image object whose picture is the given block.
QByteArray ImageCard(const QByteArray& pictureBlock) {
  return Card(Record("TKvImage", "Image1",
                     BaseProps(10, 10, 100, 80) + S("Picture.Data") + B({0x0A}) +
                         Int32(static_cast<qint32>(pictureBlock.size())) + pictureBlock));
}

QByteArray Joined(const std::vector<QByteArray>& pieces) {
  QByteArray out;
  for (const QByteArray& p : pieces) out += p;
  return out;
}

class FilerSharingTest : public CoreFixture {
 protected:
  void SetUp() override {
    CoreFixture::SetUp();
    RegisterAllObjectLibraries();
  }

  // The picture of the only object read from bytes; the object keeps the name it was stored with.
  const TPicture* ReadImage(const QByteArray& bytes) {
    read = TKvLabelObjectFiler::ReadObjects(&owner, *panel, bytes);
    if (!read.ok || read.objects.size() != 1) return nullptr;
    read.objects.front()->SetName(read.storedNames.front());
    auto* image = dynamic_cast<TKvImage*>(read.objects.front());
    return image ? &image->Picture() : nullptr;
  }

  TFilerResult read;
};

}  // namespace

TEST(StreamSharing, LargeReadsShareTheStreamsBufferAndSmallOnesAreCopies) {
  const QByteArray payload(3 * kSharedBytesSize, 'x');
  const QByteArray stream =
      B({0x0A}) + Int32(static_cast<qint32>(payload.size())) + payload + B({0x0A}) + Int32(3) + QByteArray("abc");
  TStreamReader r(stream);
  ASSERT_EQ(r.ReadTag(), vaBinary);
  const QByteArray large = r.ReadBinaryPayload();
  ASSERT_EQ(r.ReadTag(), vaBinary);
  const QByteArray small = r.ReadBinaryPayload();
  EXPECT_EQ(large, payload);
  EXPECT_EQ(small, QByteArray("abc"));
  EXPECT_TRUE(SharesBuffer(large, stream));
  EXPECT_EQ(large.constData(), stream.constData() + 5);
  EXPECT_FALSE(SharesBuffer(small, stream));
}

TEST(StreamSharing, AWriterKeepsLargeBlocksAsPiecesOfTheirOwn) {
  const QByteArray payload(2 * kSharedBytesSize, 'y');
  TStreamWriter w;
  w.WriteShortString(QStringLiteral("Before"));
  w.WriteBinary(payload);
  w.WriteBinary(QByteArray("small"));
  w.WriteShortString(QStringLiteral("After"));
  const std::vector<QByteArray> pieces = w.Pieces();
  ASSERT_EQ(pieces.size(), 3u);
  EXPECT_EQ(pieces[1].constData(), payload.constData());
  const QByteArray expected = S("Before") + B({0x0A}) + Int32(static_cast<qint32>(payload.size())) + payload +
                              B({0x0A}) + Int32(5) + QByteArray("small") + S("After");
  EXPECT_EQ(Joined(pieces), expected);
  EXPECT_EQ(w.Bytes(), expected);
}

TEST_F(FilerSharingTest, ALargePictureKeepsItsBytesInTheBufferTheCardWasReadInto) {
  const QByteArray bmp = LargeBmp();
  ASSERT_GT(bmp.size(), 1024 * 1024);
  const QByteArray card = ImageCard(BitmapPictureBlock(bmp));
  const TPicture* picture = ReadImage(card);
  ASSERT_NE(picture, nullptr) << read.message.toStdString();
  ASSERT_TRUE(picture->HasGraphic());
  EXPECT_EQ(picture->Graphic()->Width(), 1200);
  const QByteArray data = picture->Graphic()->Data();
  EXPECT_EQ(data, bmp);
  EXPECT_TRUE(SharesBuffer(data, card));
  EXPECT_TRUE(SharesBuffer(picture->StoredBlock(), card));
  EXPECT_EQ(picture->StoredBlock(), BitmapPictureBlock(bmp));

  // Written back, the card is the same bytes, the picture a piece that is still the read buffer.
  const auto objects = panel->Objects();
  const std::vector<QByteArray> pieces = TKvLabelObjectFiler::WriteObjectsInPieces({objects.begin(), objects.end()});
  EXPECT_EQ(Joined(pieces), card);
  const auto shared = std::count_if(pieces.begin(), pieces.end(), [&](const QByteArray& p) {
    return p.size() >= bmp.size() && SharesBuffer(p, card);
  });
  EXPECT_EQ(shared, 1);
}

TEST_F(FilerSharingTest, ACardOfALargePictureSavesToTheBytesItWasReadFrom) {
  const QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QByteArray card = ImageCard(BitmapPictureBlock(LargeBmp()));
  const QString in = dir.filePath(QStringLiteral("in.orv")), out = dir.filePath(QStringLiteral("out.orv"));
  {
    QFile f(in);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    ASSERT_EQ(f.write(card), card.size());
  }
  const TFilerResult loaded = panel->LoadFromFile(in);
  ASSERT_TRUE(loaded.ok) << loaded.message.toStdString();
  for (std::size_t i = 0; i < loaded.objects.size(); ++i) loaded.objects[i]->SetName(loaded.storedNames[i]);
  ASSERT_TRUE(panel->SaveToFile(out).ok);
  QFile f(out);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  EXPECT_EQ(f.readAll(), card);
}

TEST_F(FilerSharingTest, APictureChangedAfterReadingIsWrittenFromItsNewGraphic) {
  const QByteArray card = ImageCard(BitmapPictureBlock(LargeBmp()));
  auto* picture = const_cast<TPicture*>(ReadImage(card));
  ASSERT_NE(picture, nullptr) << read.message.toStdString();
  QImage small(2, 2, QImage::Format_RGB32);
  small.fill(Qt::red);
  picture->SetGraphic(std::make_unique<TBitmap>(small));
  EXPECT_TRUE(picture->StoredBlock().isEmpty());
  const QByteArray block = PictureDataBlock(*picture);
  EXPECT_EQ(block, BitmapPictureBlock(TBitmap(small).Data()));
  TPicture again;
  ReadPictureDataBlock(again, block);
  ASSERT_TRUE(again.HasGraphic());
  EXPECT_EQ(again.Graphic()->Width(), 2);
}

TEST_F(FilerSharingTest, ABlockThatWritingWouldSpellOtherwiseIsWrittenAsTheProgramWritesIt) {
  // A bitmap block whose length leaves bytes over: the bitmap reads, and is written with those bytes left out.
  const QByteArray bmp = LargeBmp();
  const QByteArray block = BitmapPictureBlock(bmp) + QByteArray(8, '\0');
  TPicture picture;
  ReadPictureDataBlock(picture, block);
  ASSERT_TRUE(picture.HasGraphic());
  EXPECT_TRUE(picture.StoredBlock().isEmpty());
  EXPECT_EQ(PictureDataBlock(picture), BitmapPictureBlock(bmp));
  // A copy of a picture read as it is written keeps sharing the block.
  TPicture shared;
  ReadPictureDataBlock(shared, BitmapPictureBlock(bmp));
  const TPicture copy(shared);
  EXPECT_TRUE(SharesBuffer(copy.StoredBlock(), shared.StoredBlock()));
  EXPECT_EQ(PictureDataBlock(copy), BitmapPictureBlock(bmp));
}

TEST_F(FilerSharingTest, TheUndoHistoryOfACardWithALargePictureHoldsThePictureOnce) {
  TCardHistory history(*panel);
  const QByteArray bmp = LargeBmp();
  const TPicture* picture = ReadImage(ImageCard(BitmapPictureBlock(bmp)));
  ASSERT_NE(picture, nullptr) << read.message.toStdString();
  TKvGraphicControl* image = read.objects.front();
  for (int step = 1; step <= 4; ++step) {
    const TPanelAction move(*panel, QStringLiteral("Nudge"));
    image->SetLeft(image->Left() + 1);
  }
  ASSERT_EQ(history.Steps().Count(), 4u);
  // Every state's picture piece is the picture's own block, however often the object moved.
  const auto& after = history.Steps().Step(3).after;
  EXPECT_TRUE(std::any_of(after.card.begin(), after.card.end(),
                          [&](const QByteArray& p) { return SharesBuffer(p, picture->StoredBlock()); }));
  EXPECT_LT(history.Steps().ByteSize(), static_cast<std::size_t>(bmp.size()) + 64 * 1024);
  // And the steps still undo.
  ASSERT_TRUE(history.Undo());
  ASSERT_EQ(panel->Objects().size(), 1u);
  EXPECT_EQ(panel->Objects()[0]->Left(), 13);
}
