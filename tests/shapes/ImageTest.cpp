// SPDX-License-Identifier: GPL-3.0-or-later
// The clip-art image: how it shows with and without a picture, Stretch and
// AutoSize, loading through the browser, failures, and printing.

#include "PictureBuilder.h"
#include "ShapesFixture.h"
#include "core/Kvfiler.h"
#include "core/Kvpicblock.h"
#include "platform/graphics/RecordingReport.h"
#include "platform/graphics/Report.h"
#include "platform/widgets/Menus.h"
#include "shapes/Kvimage.h"
#include "shapes/Kvimageb.h"

#include <QCheckBox>
#include <QListWidget>

class ImageTest : public ShapesFixture {
 protected:
  TKvImage* Add(int left, int top, int width, int height) {
    auto* image = Draw<TKvImage>(psImage, left, top, width, height);
    image->SetBounds(left, top, width, height);
    return image;
  }
  // A 40 x 30 bitmap: red with a blue last column and bottom row.
  QString Bitmap40x30() {
    return WriteBitmap(QStringLiteral("clip.bmp"), 40, 30,
                       [](int x, int y) { return x == 39 || y == 29 ? QColor(0, 0, 255) : QColor(255, 0, 0); });
  }
  // Loads a file through the object's browser, the way a user picks it.
  bool LoadThroughBrowser(TKvImage& image, const QString& path, std::optional<bool> stretch = {},
                          std::optional<bool> autoSize = {}) {
    ui->onModal = [&](QDialog& dialog) {
      auto& browser = dynamic_cast<TKvImageBrowser&>(dialog);
      if (!path.isEmpty()) browser.SelectFile(path);
      if (stretch) browser.StretchCheck->setChecked(*stretch);
      if (autoSize) browser.AutoSizeCheck->setChecked(*autoSize);
      return kModalOk;
    };
    return image.LoadImageFromDisk();
  }
};

TEST_F(ImageTest, ANewImageIsAWhiteBoxWithABlackFrame) {
  TKvImage fresh(nullptr);
  EXPECT_EQ(fresh.Width(), 105);
  EXPECT_EQ(fresh.Height(), 105);
  EXPECT_TRUE(fresh.Stretch());
  EXPECT_FALSE(fresh.AutoSize());
  TKvImage* image = Draw<TKvImage>(psImage, 10, 10, 105, 105);
  const QImage painted = Painted();
  EXPECT_EQ(At(painted, 10, 10), clBlack);
  EXPECT_EQ(At(painted, 114, 114), clBlack);
  EXPECT_EQ(At(painted, 60, 60), clWhite);
  EXPECT_EQ(At(painted, 11, 60), clWhite);
  EXPECT_EQ(At(painted, 10, 60), clBlack);
  EXPECT_FALSE(image->Opaque());
}

TEST_F(ImageTest, AutoSizeAndStretchExcludeEachOther) {
  TKvImage image(nullptr);
  image.SetAutoSize(true);
  EXPECT_FALSE(image.Stretch());
  image.SetStretch(true);
  EXPECT_FALSE(image.AutoSize());
  image.SetStretch(false);
  EXPECT_FALSE(image.AutoSize());
  EXPECT_FALSE(image.Stretch());
}

TEST_F(ImageTest, ABitmapWithAndWithoutAutoSize) {
  TKvImage* sized = Add(10, 10, 105, 105);
  ASSERT_TRUE(LoadThroughBrowser(*sized, Bitmap40x30(), false, true));
  EXPECT_EQ(Bounds(*sized), QRect(10, 10, 40, 30));
  EXPECT_TRUE(sized->Opaque()) << "a bitmap of the object's own size";

  TKvImage* plain = Add(150, 10, 105, 105);
  ASSERT_TRUE(LoadThroughBrowser(*plain, Bitmap40x30(), false, false));
  EXPECT_EQ(Bounds(*plain), QRect(150, 10, 105, 105));
  EXPECT_FALSE(plain->Opaque());
  QImage painted = Painted();
  // At 100 % the bitmap shows at its own size in the corner.
  EXPECT_EQ(At(painted, 150, 10), clRed);
  EXPECT_EQ(At(painted, 189, 10), clBlue);
  EXPECT_EQ(At(painted, 190, 10), clWhite);
  EXPECT_EQ(At(painted, 150, 39), clBlue);
  EXPECT_EQ(At(painted, 150, 40), clWhite);

  // At 110 % it is stretched over the whole object.
  panel->SetScaleFactor(1.1f);
  painted = Painted();
  const int right = plain->Left() + plain->Width() - 1, bottom = plain->Top() + plain->Height() - 1;
  EXPECT_EQ(At(painted, right, plain->Top() + 5), clBlue);
  EXPECT_EQ(At(painted, right - 8, bottom - 8), clRed);
  EXPECT_EQ(At(painted, plain->Left() + 60, plain->Top() + 60), clRed);
  panel->SetScaleFactor(1.0f);

  // In print the picture always fills the object's rectangle.
  TRecordingReport report(600);
  plain->PrintTo(report, 0.5, 0.25);
  ASSERT_EQ(report.Ops().size(), 1u);
  const ReportOp& op = report.Ops()[0];
  EXPECT_EQ(op.kind, ReportOp::StretchDraw);
  EXPECT_NEAR(op.args[0], 0.5 + 150 / 96.0, 1e-9);
  EXPECT_NEAR(op.args[3], 0.25 + 115 / 96.0, 1e-9);
  // Every card printed shares one copy of the picture.
  const TGraphic* first = op.graphic.get();
  ASSERT_NE(first, nullptr);
  plain->PrintTo(report, 1.5, 0.25);
  EXPECT_EQ(report.Ops()[1].graphic.get(), first);
}

TEST_F(ImageTest, ABrokenFileLeavesAnEmptyPicture) {
  TKvImage* image = Add(10, 10, 60, 60);
  ASSERT_TRUE(LoadThroughBrowser(*image, Bitmap40x30()));
  ASSERT_TRUE(image->Picture().HasGraphic());
  const QString broken = WriteFile(QStringLiteral("broken.bmp"), QByteArray("BM this is no bitmap at all"));
  ui->errors.clear();
  // The browser's preview already complains when the file is chosen; then the object does.
  EXPECT_FALSE(LoadThroughBrowser(*image, broken));
  EXPECT_FALSE(ui->errors.isEmpty());
  for (const QString& e : ui->errors) EXPECT_EQ(e, QStringLiteral("Error loading file!"));
  EXPECT_FALSE(image->Picture().HasGraphic());
  TRecordingReport report(600);
  image->PrintTo(report, 0, 0);
  EXPECT_TRUE(report.Ops().empty()) << "an empty picture prints nothing";
}

TEST_F(ImageTest, OkWithNoFileSelectedChangesNothing) {
  TKvImage* image = Add(10, 10, 60, 60);
  ASSERT_TRUE(LoadThroughBrowser(*image, Bitmap40x30()));
  const TGraphic* before = image->Picture().Graphic();
  EXPECT_FALSE(LoadThroughBrowser(*image, QString(), false, true));
  EXPECT_EQ(image->Picture().Graphic(), before);
  EXPECT_TRUE(image->Stretch()) << "the boxes count only with a file";
  EXPECT_EQ(Bounds(*image), QRect(10, 10, 60, 60));
}

TEST_F(ImageTest, TheBrowserKeepsTheCurrentFolderAndItsBoxesExcludeEachOther) {
  const QString before = QDir::currentPath();
  TKvImageBrowser browser;
  EXPECT_EQ(browser.windowTitle(), QStringLiteral("Load Image File (BMP/WMF)"));
  EXPECT_EQ(browser.Bar()->HelpContext(), 40003);
  EXPECT_EQ(browser.Folder(), QDir(before).absolutePath());
  browser.AutoSizeCheck->setChecked(true);
  browser.StretchCheck->setChecked(true);
  EXPECT_FALSE(browser.AutoSizeCheck->isChecked());
  browser.AutoSizeCheck->setChecked(true);
  EXPECT_FALSE(browser.StretchCheck->isChecked());
  EXPECT_EQ(browser.StretchCheck->toolTip(), QStringLiteral("Stretch image to max display size"));
  EXPECT_EQ(browser.AutoSizeCheck->toolTip(), QStringLiteral("AutoSize TImage"));
  // Only pictures are listed, whatever the case of their names.
  WriteBitmap(QStringLiteral("A.BMP"), 2, 2, [](int, int) { return QColor(Qt::red); });
  WriteFile(QStringLiteral("b.wmf"), QByteArray(40, '\0'));
  WriteFile(QStringLiteral("c.txt"), QByteArray("x"));
  browser.SetFolder(files.path());
  QStringList listed;
  for (int i = 0; i < browser.FileList->count(); ++i) listed << browser.FileList->item(i)->text();
  EXPECT_EQ(listed, QStringList({QStringLiteral("A.BMP"), QStringLiteral("b.wmf")}));
  EXPECT_TRUE(browser.SelectedFileName().isEmpty()) << "a new folder has no file selected";
  // Activating a file (a double click, or Enter) takes it as Ok does.
  browser.SelectFile(QDir(files.path()).filePath(QStringLiteral("A.BMP")));
  emit browser.FileList->itemActivated(browser.FileList->currentItem());
  EXPECT_EQ(browser.result(), kModalOk);
  EXPECT_EQ(browser.SelectedFileName(), QDir(files.path()).filePath(QStringLiteral("A.BMP")));
  EXPECT_EQ(QDir::currentPath(), before);
}

TEST_F(ImageTest, TheContextMenuTogglesStretchAndAutoSize) {
  TKvImage* image = Add(10, 10, 60, 60);
  TPopupMenu& menu = *image->PopupMenu();
  const QStringList captions = testing_support::Captions(menu.Items());
  EXPECT_EQ(captions.mid(captions.size() - 5),
            QStringList({QStringLiteral("-"), QStringLiteral("Load Image From Disk"), QStringLiteral("-"),
                         QStringLiteral("Stretch to Fit"), QStringLiteral("AutoSize")}));
  menu.OnPopup();
  EXPECT_TRUE(image->StretchMenuItem()->Checked());
  EXPECT_FALSE(image->AutoSizeMenuItem()->Checked());
  image->AutoSizeMenuItem()->Click();
  menu.OnPopup();
  EXPECT_FALSE(image->StretchMenuItem()->Checked());
  EXPECT_TRUE(image->AutoSizeMenuItem()->Checked());
}

TEST_F(ImageTest, AnIconShowsAndPrintsNothingAndAnUnknownPictureStaysOnTheCard) {
  // The browser lists bitmaps and metafiles; the file's content makes it an icon.
  TKvImage* icon = Add(10, 10, 60, 60);
  const QString ico = WriteFile(QStringLiteral("sign.bmp"), bmp_test::MakeIcon({{QSize(16, 16), qRgb(0, 128, 0)}}));
  ASSERT_TRUE(LoadThroughBrowser(*icon, ico, false, true));
  EXPECT_EQ(Bounds(*icon), QRect(10, 10, 16, 16));
  EXPECT_FALSE(icon->Opaque()) << "only a bitmap of the object's size is opaque";
  QImage painted = Painted();
  EXPECT_EQ(At(painted, 17, 17), clGreen);
  TRecordingReport report(600);
  icon->PrintTo(report, 0, 0);
  EXPECT_TRUE(report.Ops().empty()) << "an icon prints nothing";

  // A picture of a class this program cannot draw shows as an empty image
  // and goes back into the card file as it came.
  TKvImage* unknown = Add(100, 10, 50, 40);
  QByteArray block(1, static_cast<char>(10));
  block += QByteArray("TTiffImage\x49\x49\x2A\x00 some bytes", 25);
  ReadPictureDataBlock(unknown->Picture(), block);
  EXPECT_EQ(Bounds(*unknown), QRect(100, 10, 50, 40));
  painted = Painted();
  EXPECT_EQ(At(painted, 100, 30), clBlack);
  EXPECT_EQ(At(painted, 120, 30), clWhite);

  auto written = [this] {
    std::vector<const TKvGraphicControl*> out;
    for (const TKvGraphicControl* o : panel->Objects()) out.push_back(o);
    return out;
  };
  const QByteArray bytes = TKvLabelObjectFiler::WriteObjects(written());
  EXPECT_NE(bytes.indexOf(block), -1);
  panel->ClearObjects();
  const TFilerResult r = TKvLabelObjectFiler::ReadObjects(&owner, *panel, bytes);
  ASSERT_TRUE(r.ok) << r.message.toStdString();
  for (std::size_t i = 0; i < r.objects.size(); ++i) r.objects[i]->SetName(r.storedNames[i]);
  EXPECT_EQ(TKvLabelObjectFiler::WriteObjects(written()).toHex(' '), bytes.toHex(' '));
  EXPECT_EQ(Painted(), painted);
}

TEST_F(ImageTest, AnAutoSizedBitmapAtAnotherZoomFillsItsScaledObject) {
  TKvImage* sized = Add(10, 10, 105, 105);
  ASSERT_TRUE(LoadThroughBrowser(*sized, Bitmap40x30(), false, true));
  panel->SetScaleFactor(1.1f);
  const QImage painted = Painted();
  // Painting at 110 % does not size the object back to the picture: it keeps its scaled size.
  EXPECT_EQ(Bounds(*sized), QRect(11, 11, 44, 33));
  const int right = sized->Left() + sized->Width() - 1, bottom = sized->Top() + sized->Height() - 1;
  EXPECT_EQ(At(painted, right, sized->Top() + 5), clBlue);
  EXPECT_EQ(At(painted, sized->Left() + 5, bottom), clBlue);
  EXPECT_EQ(At(painted, right - 2, bottom - 2), clRed);
  EXPECT_EQ(At(painted, right + 1, sized->Top() + 5), clWhite);
  panel->SetScaleFactor(1.0f);
  Painted();
  EXPECT_EQ(Bounds(*sized), QRect(10, 10, 40, 30));
}

namespace {

TEST_F(ImageTest, TheBrowserOpensWhereItWasLastUsedAndShowsWholeNames) {
  TKvImage* image = Add(10, 10, 60, 60);
  const QString art = QDir(files.path()).filePath(QStringLiteral("art"));
  QDir().mkpath(art);
  const QString name = QStringLiteral("phone-handset-outline.wmf");
  WriteFile(QStringLiteral("art/") + name, QByteArray(40, '\0'));
  QString opened;
  int shown = 0;
  ui->onModal = [&](QDialog& dialog) {
    auto& browser = dynamic_cast<TKvImageBrowser&>(dialog);
    opened = browser.Folder();
    if (shown++ == 0) browser.SetFolder(art);
    return kModalCancel;
  };
  image->LoadImageFromDisk();
  EXPECT_EQ(opened, QDir::currentPath()) << "the first time: the current folder";
  image->LoadImageFromDisk();
  EXPECT_EQ(opened, art);
  // A folder that has gone since: the current folder again.
  QDir(art).removeRecursively();
  image->LoadImageFromDisk();
  EXPECT_EQ(opened, QDir::currentPath());

  QDir().mkpath(art);
  WriteFile(QStringLiteral("art/") + name, QByteArray(40, '\0'));
  TKvImageBrowser browser;
  browser.SetFolder(art);
  ASSERT_EQ(browser.FileList->count(), 1);
  QListWidgetItem* item = browser.FileList->item(0);
  EXPECT_EQ(item->toolTip(), name);
  browser.show();
  const int textWidth = browser.FileList->fontMetrics().horizontalAdvance(name);
  EXPECT_LE(textWidth + 8, browser.FileList->viewport()->width()) << "the name fits the list";
}

}  // namespace
