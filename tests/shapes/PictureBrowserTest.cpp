// SPDX-License-Identifier: GPL-3.0-or-later
// The clip-art and texture browsers list every picture kind the loader reads,
// by extension in any case and by content for files of other names; the
// texture browser turns a drawing into a tile.

#include "ShapesFixture.h"
#include "shapes/Kvbimageb.h"
#include "shapes/Kvimageb.h"
#include "shapes/TileView.h"

#include <QListWidget>

namespace {

QByteArray PictureFixture(const char* name) {
  return testing_support::ReadText(testing_support::Fixture(QLatin1String(name)));
}

QStringList Listed(const QListWidget& list) {
  QStringList names;
  for (int i = 0; i < list.count(); ++i) names << list.item(i)->text();
  return names;
}

class PictureBrowserTest : public ShapesFixture {
 protected:
  void SetUp() override {
    ShapesFixture::SetUp();
    WriteFile(QStringLiteral("a-logo.PNG"), PictureFixture("pictures/logo-alpha.png"));
    WriteFile(QStringLiteral("b-photo.jpg"), PictureFixture("pictures/photo-exif6.jpg"));
    WriteFile(QStringLiteral("c-photo.jpeg"), PictureFixture("pictures/photo-exif6.jpg"));
    WriteFile(QStringLiteral("d-art.gif"), PictureFixture("pictures/art.gif"));
    WriteFile(QStringLiteral("e-logo.svg"), PictureFixture("pictures/logo.svg"));
    WriteFile(QStringLiteral("f-card.emf"), PictureFixture("metafiles/07-emf-libreoffice-cardart.emf"));
    WriteFile(QStringLiteral("g-clip.WMF"), PictureFixture("metafiles/01-wmf-placeable-clipart-beef.wmf"));
    WriteFile(QStringLiteral("h-logo-without-extension"), PictureFixture("pictures/logo.svg"));
    WriteFile(QStringLiteral("i-notes.txt"), "not a picture");
    WriteFile(QStringLiteral("j-empty.dat"), QByteArray());
  }
  const QStringList expected = {QStringLiteral("a-logo.PNG"),   QStringLiteral("b-photo.jpg"),
                                QStringLiteral("c-photo.jpeg"), QStringLiteral("d-art.gif"),
                                QStringLiteral("e-logo.svg"),   QStringLiteral("f-card.emf"),
                                QStringLiteral("g-clip.WMF"),   QStringLiteral("h-logo-without-extension")};
};

TEST_F(PictureBrowserTest, BothBrowsersListEveryPictureKind) {
  TKvImageBrowser clipArt(nullptr);
  clipArt.SetFolder(files.path());
  EXPECT_EQ(Listed(*clipArt.FileList), expected);
  TKvBrushImageBrowser textures(nullptr);
  textures.SetFolder(files.path());
  EXPECT_EQ(Listed(*textures.FileList), expected);
}

TEST_F(PictureBrowserTest, TheTextureBrowserTilesADrawingAndAPhoto) {
  TKvBrushImageBrowser textures(nullptr);
  textures.SelectFile(QDir(files.path()).filePath(QStringLiteral("e-logo.svg")));
  EXPECT_TRUE(ui->errors.isEmpty());
  ASSERT_EQ(textures.TilePreview->Image().size(), QSize(96, 48));
  EXPECT_EQ(textures.TilePreview->Image().pixel(10, 24), qRgb(0, 160, 0));
  textures.SelectFile(QDir(files.path()).filePath(QStringLiteral("b-photo.jpg")));
  EXPECT_EQ(textures.TilePreview->Image().size(), QSize(4, 8)) << "turned as its EXIF orientation says";
}

}  // namespace
