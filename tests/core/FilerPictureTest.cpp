// SPDX-License-Identifier: GPL-3.0-or-later
// The data blocks of pictures and bitmaps, alone and as published properties
// of an object written and read through the card-file filer.

#include "CoreFixture.h"
#include "FilerTestSupport.h"
#include "PictureBuilder.h"
#include "core/Kvfiler.h"
#include "core/Kvpicblock.h"
#include "core/Kvstream.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

using namespace filer_test;

namespace {

// The data block a reference card stores for a property, from its description.
QByteArray StoredBlock(const char* card, const char* prop) {
  QFile f(testing_support::Fixture(QStringLiteral("cards/%1.json").arg(QLatin1String(card))));
  if (!f.open(QIODevice::ReadOnly)) return {};
  const QJsonObject d = QJsonDocument::fromJson(f.readAll()).object();
  for (const QJsonValue& o : d.value(QLatin1String("objects")).toArray())
    for (const QJsonValue& s : o.toObject().value(QLatin1String("stream")).toArray())
      if (s.toObject().value(QLatin1String("prop")).toString() == QLatin1String(prop))
        return QByteArray::fromHex(
            s.toObject().value(QLatin1String("value")).toObject().value(QLatin1String("hex")).toString().toLatin1());
  return {};
}

// A shape carrying a picture and a bitmap, published as Picture and Image.
class TPictureHolder : public TBCShapes {
 public:
  using TBCShapes::TBCShapes;
  // The description is built once, on the first call, and points to that of TBCShapes for the
  // inherited properties, so just the two new ones are added here.
  static const TClassInfo& StaticClass() {
    static const TClassInfo info = [] {
      TClassInfo c{QStringLiteral("TPictureHolder"), &TBCShapes::StaticClass(), {}, {}};
      // The accessor returns a reference, so reading fills the object's own picture in place
      // instead of assigning a new one.
      c.properties.push_back(
          Prop::Picture<TPictureHolder>("Picture", [](TPictureHolder& o) -> TPicture& { return o.picture; }));
      c.properties.push_back(
          Prop::Bitmap<TPictureHolder>("Image", [](TPictureHolder& o) -> TBitmap& { return o.image; }));
      // Lets the reader create an object knowing nothing but the class name found in the stream.
      c.create = [](TComponent* owner) -> TComponent* { return new TPictureHolder(owner); };
      return c;
    }();
    return info;
  }
  // Without this override the object would describe itself as a TBCShapes, and its picture and
  // bitmap would be missed when it is written.
  const TClassInfo& ClassInfo() const override { return StaticClass(); }
  TPicture picture;
  TBitmap image;
};

}  // namespace

TEST(FilerPicture, APictureBlockOfAReferenceCardReadsAndWritesBackUnchanged) {
  const QByteArray block = StoredBlock("09-image-bitmap", "Picture.Data");
  // 102 bytes are 1 for the length of the class name, 7 for "TBitmap", 4 for the size of the image
  // data and 90 for the data.
  ASSERT_EQ(block.size(), 102);
  TPicture picture;
  ReadPictureDataBlock(picture, block);
  ASSERT_TRUE(picture.HasGraphic());
  EXPECT_EQ(picture.Graphic()->ClassName(), QStringLiteral("TBitmap"));
  EXPECT_EQ(picture.Graphic()->Width(), 4);
  EXPECT_EQ(picture.Graphic()->Height(), 3);
  EXPECT_EQ(PictureDataBlock(picture).toHex(), block.toHex());
  const TGraphicSummary s = SummarizeDataBlock(block);
  EXPECT_EQ(s.className, QStringLiteral("TBitmap"));
  EXPECT_EQ(QSize(s.width, s.height), QSize(4, 3));
}

TEST(FilerPicture, ABitmapBlockOfAReferenceCardReadsAndWritesBackUnchanged) {
  const QByteArray block = StoredBlock("11-super-shape-full", "Image.Data");
  // A bitmap property stores no class name: 4 bytes of size are followed by 246 of image data.
  ASSERT_EQ(block.size(), 250);
  TBitmap bitmap;
  ReadBitmapDataBlock(bitmap, block);
  EXPECT_EQ(QSize(bitmap.Width(), bitmap.Height()), QSize(8, 8));
  EXPECT_EQ(BitmapDataBlock(bitmap).toHex(), block.toHex());
  // The summary copes with both layouts and reports a TBitmap even where the block does not name
  // one.
  EXPECT_EQ(SummarizeDataBlock(block).className, QStringLiteral("TBitmap"));
}

TEST(FilerPicture, EmptyPicturesHaveNoBlockAndUnknownGraphicsAreKeptAsTheirBytes) {
  TPicture picture;
  EXPECT_TRUE(PictureDataBlock(picture).isEmpty());
  EXPECT_TRUE(BitmapDataBlock(TBitmap()).isEmpty());
  ReadPictureDataBlock(picture, StoredBlock("09-image-bitmap", "Picture.Data"));
  ASSERT_TRUE(picture.HasGraphic());
  // A class this program cannot draw replaces the old picture, has no size,
  // and goes back into the card file as it came, copies included.
  const QByteArray tiff = S("TTiffImage") + QByteArray("II*\0", 4);
  ReadPictureDataBlock(picture, tiff);
  ASSERT_NE(picture.Graphic(), nullptr);
  EXPECT_EQ(picture.Graphic()->ClassName(), QStringLiteral("TTiffImage"));
  EXPECT_EQ(picture.Graphic()->Width(), 0);
  EXPECT_EQ(PictureDataBlock(picture).toHex(), tiff.toHex());
  EXPECT_EQ(PictureDataBlock(TPicture(picture)).toHex(), tiff.toHex());
  EXPECT_EQ(SummarizeDataBlock(tiff).className, QStringLiteral("TTiffImage"));
  // A class name with nothing after it is kept too.
  ReadPictureDataBlock(picture, S("TGIFImage"));
  EXPECT_EQ(PictureDataBlock(picture).toHex(), S("TGIFImage").toHex());
}

TEST(FilerPicture, DamagedBlocksThrowInsteadOfReadingPastTheEnd) {
  const QByteArray good = StoredBlock("09-image-bitmap", "Picture.Data");
  // The 12 bytes skipped in the second case are the name and size header, so 40 bytes follow a
  // stated size of 90. In the last case the length byte says 32 but 4 characters follow.
  const QByteArray cases[] = {
      QByteArray(),                                           // nothing at all
      S("TBitmap") + Int32(90) + good.mid(12, 40),            // BMP shorter than its length
      S("TBitmap") + Int32(-1),                               // negative length
      S("TBitmap") + Int32(8) + QByteArray("BMnonsense", 8),  // not a bitmap
      QByteArray("\x20TBit", 5),                              // class name longer than the block
  };
  for (const QByteArray& block : cases) {
    TPicture picture;
    EXPECT_THROW(ReadPictureDataBlock(picture, block), EStreamError) << block.toHex().toStdString();
  }
  TBitmap bitmap;
  EXPECT_THROW(ReadBitmapDataBlock(bitmap, Int32(1000) + QByteArray("BM")), EStreamError);
}

// The blocks of the two other graphic classes: an icon fills the rest of its
// block; a metafile's length counts its own four bytes.
QByteArray IconBlock() { return S("TIcon") + bmp_test::MakeIcon({{QSize(16, 16), qRgb(200, 30, 30)}}); }
QByteArray MetafileBlock() {
  QFile f(testing_support::Fixture(QStringLiteral("metafiles/01-wmf-placeable-clipart-beef.wmf")));
  const QByteArray wmf = f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
  return S("TMetafile") + Int32(static_cast<qint32>(wmf.size() + 4)) + wmf;
}

TEST(FilerPicture, IconAndMetafileBlocksReadAndWriteBackUnchanged) {
  TPicture picture;
  ReadPictureDataBlock(picture, IconBlock());
  ASSERT_TRUE(picture.HasGraphic());
  EXPECT_EQ(picture.Graphic()->ClassName(), QStringLiteral("TIcon"));
  EXPECT_EQ(QSize(picture.Graphic()->Width(), picture.Graphic()->Height()), QSize(16, 16));
  EXPECT_EQ(PictureDataBlock(picture).toHex(), IconBlock().toHex());
  EXPECT_EQ(SummarizeDataBlock(IconBlock()).className, QStringLiteral("TIcon"));

  const QByteArray metafile = MetafileBlock();
  ASSERT_GT(metafile.size(), 1000);
  ReadPictureDataBlock(picture, metafile);
  ASSERT_TRUE(picture.HasGraphic());
  EXPECT_EQ(picture.Graphic()->ClassName(), QStringLiteral("TMetafile"));
  EXPECT_EQ(PictureDataBlock(picture).toHex(), metafile.toHex());
  EXPECT_EQ(PictureDataBlock(TPicture(picture)).toHex(), metafile.toHex());
  EXPECT_EQ(SummarizeDataBlock(metafile).className, QStringLiteral("TMetafile"));
}

TEST(FilerPicture, DamagedIconAndMetafileBlocksThrow) {
  const QByteArray icon = IconBlock();
  const QByteArray metafile = MetafileBlock();
  const struct {
    QByteArray block;
    const char* message;
  } cases[] = {
      {icon.left(icon.size() - 100), "Icon image is not valid"},                // the image cut short
      {S("TIcon") + QByteArray("\0\0\1\0\0\0", 6), "Icon image is not valid"},  // no images
      {metafile.left(metafile.size() - 1), "Metafile is not valid"},            // shorter than its length
      {S("TMetafile") + Int32(2), "Metafile is not valid"},                     // a length below its own size
      {S("TMetafile") + Int32(-8), "Metafile is not valid"},
  };
  for (const auto& c : cases) {
    TPicture picture;
    try {
      ReadPictureDataBlock(picture, c.block);
      ADD_FAILURE() << "read " << c.block.left(24).toHex().toStdString();
    } catch (const EStreamError& e) {
      EXPECT_TRUE(e.message.contains(QLatin1String(c.message))) << e.message.toStdString();
    }
  }
}

class FilerPictureObjectTest : public CoreFixture {};

TEST_F(FilerPictureObjectTest, PicturePropertiesAreWrittenAsDataBlocksAndReadBack) {
  // The reader finds classes by name in the registry, so this must come before the stream is read.
  ClassRegistry::Register(TPictureHolder::StaticClass());
  auto* holder = new TPictureHolder(&owner);
  // Loaded is called by hand because this object is made in code and not by the reader.
  holder->Loaded();
  panel->PlaceNewObject(holder, {5, 5, 40, 40});
  // With both graphics still empty, neither property may appear in the stream.
  const QByteArray stream0 = TKvLabelObjectFiler::WriteObjects({holder});
  EXPECT_EQ(stream0.indexOf("Picture.Data"), -1);
  EXPECT_EQ(stream0.indexOf("Image.Data"), -1);

  const QByteArray pictureBlock = StoredBlock("09-image-bitmap", "Picture.Data");
  const QByteArray imageBlock = StoredBlock("11-super-shape-full", "Image.Data");
  ReadPictureDataBlock(holder->picture, pictureBlock);
  ReadBitmapDataBlock(holder->image, imageBlock);
  const QByteArray stream = TKvLabelObjectFiler::WriteObjects({holder});
  // The 13 bytes skipped are the name's length byte and the 12 characters of "Picture.Data". What
  // follows is the data tag, a 4-byte size and the block itself, hence 5 more than the block.
  EXPECT_EQ(stream.mid(stream.indexOf(S("Picture.Data")) + 13, 5 + pictureBlock.size()),
            B({0x0A}) + Int32(static_cast<qint32>(pictureBlock.size())) + pictureBlock);
  // "Image.Data" has 10 characters, so 11 bytes are skipped here.
  EXPECT_EQ(stream.mid(stream.indexOf(S("Image.Data")) + 11, 5 + imageBlock.size()),
            B({0x0A}) + Int32(static_cast<qint32>(imageBlock.size())) + imageBlock);

  const TFilerResult r = TKvLabelObjectFiler::ReadObjects(&owner, *panel, stream);
  ASSERT_TRUE(r.ok) << r.message.toStdString();
  auto* copy = dynamic_cast<TPictureHolder*>(r.objects.at(0));
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->picture.Graphic()->Width(), 4);
  EXPECT_EQ(copy->image.Width(), 8);

  // A damaged block fails the read with the picture's message.
  QByteArray damaged = stream;
  // Spoils the signature at the start of the image data and leaves all the sizes right, so the
  // failure comes from decoding the image and not from running out of bytes.
  damaged[stream.indexOf("BM")] = 'X';
  const TFilerResult bad = TKvLabelObjectFiler::ReadObjects(&owner, *panel, damaged);
  EXPECT_FALSE(bad.ok);
  EXPECT_TRUE(bad.message.contains(QLatin1String("Bitmap image is not valid"))) << bad.message.toStdString();
}
