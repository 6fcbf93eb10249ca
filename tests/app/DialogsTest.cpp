// SPDX-License-Identifier: GPL-3.0-or-later
// The Personal Information and background art dialogs.

#include "AppFixture.h"
#include "TestSupport.h"
#include "app/Loadbg.h"
#include "app/Persinfo.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

namespace {

// The next control that Tab moves to.
QWidget* NextTabStop(QWidget& from) {
  // Qt's focus chain is a ring, so the walk ends on returning to its start; null means there is no
  // other tab stop. Visibility is not looked at, which lets it work on a dialog that was never
  // shown.
  for (QWidget* w = from.nextInFocusChain(); w && w != &from; w = w->nextInFocusChain())
    if (w->focusPolicy() & Qt::TabFocus) return w;
  return nullptr;
}

TEST(PersonalInformationDialog, HasTenEditsInTheOrderOfTheFields) {
  TPersonalInformation dialog(nullptr);
  const char* names[] = {"pPersonalName",     "pPersonalCompany",  "pPersonalTitle",  "pPersonalAddress1",
                         "pPersonalAddress2", "pPersonalAddress3", "pPersonalPhone1", "pPersonalPhone2",
                         "pPersonalEmail",    "pPersonalFax"};
  for (std::size_t i = 0; i < 10; ++i) {
    EXPECT_EQ(dialog.Edit(i).objectName(), QLatin1String(names[i]));
    EXPECT_EQ(dialog.Edit(i).maxLength(), 32767) << "no length limit of our own";
    if (i > 0) {
      EXPECT_EQ(NextTabStop(dialog.Edit(i - 1)), &dialog.Edit(i)) << i;
    }
  }
  QStringList labels;
  for (QLabel* label : dialog.findChildren<QLabel*>()) labels << label->text();
  for (const char* label :
       {"Name", "Company", "Title", "Address 1", "Address 2", "Address 3", "Phone 1", "Phone 2", "E-mail", "Fax"})
    EXPECT_TRUE(labels.contains(QLatin1String(label))) << label;
  EXPECT_EQ(dialog.Bar()->HelpContext(), 2102);
  TPersonalInfo info;
  for (std::size_t i = 0; i < 10; ++i) info[i] = QStringLiteral("value %1").arg(i);
  dialog.SetInfo(info);
  EXPECT_EQ(dialog.Info(), info);
}

TEST(PersonalInformationDialog, OkAndCancelCloseWithTheirResults) {
  TPersonalInformation dialog(nullptr);
  dialog.Bar()->OkButton()->click();
  EXPECT_EQ(dialog.result(), kModalOk);
  // The same dialog is closed twice; the second click must replace the stored Ok result.
  dialog.Bar()->CancelButton()->click();
  EXPECT_EQ(dialog.result(), kModalCancel);
}

class BackgroundDialogTest : public ::testing::Test {
 protected:
  void SetUp() override { QDir().mkpath(home.Path(QStringLiteral("bg"))); }

  // Writes a plain red bitmap below the program folder, creating missing parent folders, and
  // returns its full path. The format is named explicitly, so the file's extension plays no part
  // in how it is written.
  QString Picture(const QString& relative, QSize size = QSize(50, 40)) {
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::red);
    const QString path = home.Path(relative);
    QDir().mkpath(QFileInfo(path).absolutePath());
    EXPECT_TRUE(image.save(path, "BMP"));
    return path;
  }

  QStringList Listed(const TLoadBackGround& dialog) {
    QStringList out;
    for (int i = 0; i < dialog.FileListBox1().count(); ++i) out << dialog.FileListBox1().item(i)->text();
    return out;
  }

  ScopedProgramFolder home;
  testing_support::ScopedUI ui;
};

// Files are picked by extension whatever its case, and listed by name rather than in the order
// they were created. The metafile holds plain text, so being listed does not depend on readable
// content.
TEST_F(BackgroundDialogTest, ListsTheBitmapsAndMetafilesOfTheBackgroundFolder) {
  Picture(QStringLiteral("bg/b.bmp"));
  Picture(QStringLiteral("bg/A.BMP"));
  WriteText(home.Path(QStringLiteral("bg/logo.Wmf")), "not really");
  WriteText(home.Path(QStringLiteral("bg/readme.txt")), "text");
  TLoadBackGround dialog(nullptr);
  EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Load  Business Card Background Art (BMP/WMF)"));
  EXPECT_EQ(QDir(dialog.Folder()), QDir(home.Path(QStringLiteral("bg"))));
  EXPECT_EQ(Listed(dialog), (QStringList{"A.BMP", "b.bmp", "logo.Wmf"}));
  EXPECT_TRUE(dialog.SelectedFile().isEmpty());
  EXPECT_EQ(dialog.Bar()->HelpContext(), 2101);
  EXPECT_EQ(dialog.NoneButton().text(), QStringLiteral("None"));
}

TEST_F(BackgroundDialogTest, OkWithoutASelectionOnlyBeeps) {
  TLoadBackGround dialog(nullptr);
  dialog.Bar()->OkButton()->click();
  // The folder is still empty here, so nothing can be selected; a result of 0 means the dialog has
  // not been closed by Ok.
  EXPECT_EQ(ui->beeps, 1);
  EXPECT_EQ(dialog.result(), 0);
  Picture(QStringLiteral("bg/a.bmp"));
  // The bitmap was written after the dialog was built, so the folder is set again, to the same
  // path, to have it read anew before selecting.
  dialog.SetFolder(home.Path(QStringLiteral("bg")));
  ASSERT_TRUE(dialog.SelectFile(QStringLiteral("a.bmp")));
  dialog.Bar()->OkButton()->click();
  EXPECT_EQ(dialog.result(), kModalOk);
  // The count is still 1, so the successful Ok did not beep.
  EXPECT_EQ(ui->beeps, 1);
}

TEST_F(BackgroundDialogTest, NoneAndCancelCloseWithTheirOwnResults) {
  TLoadBackGround dialog(nullptr);
  dialog.NoneButton().click();
  // None has a result of its own, which lets a caller tell "no picture" from Cancel.
  EXPECT_EQ(dialog.result(), TLoadBackGround::kModalNone);
  dialog.Bar()->CancelButton()->click();
  EXPECT_EQ(dialog.result(), kModalCancel);
}

TEST_F(BackgroundDialogTest, ThePreviewShowsThePictureAtItsNaturalSize) {
  Picture(QStringLiteral("bg/small.bmp"), QSize(50, 40));
  Picture(QStringLiteral("bg/large.bmp"), QSize(400, 300));
  TLoadBackGround dialog(nullptr);
  ASSERT_TRUE(dialog.SelectFile(QStringLiteral("small.bmp")));
  // A picture smaller than the preview area is not enlarged.
  EXPECT_EQ(dialog.PreviewImage().pixmap().size(), QSize(50, 40));
  ASSERT_TRUE(dialog.SelectFile(QStringLiteral("large.bmp")));
  // Not scaled down: the part beyond the preview area is cut off.
  EXPECT_EQ(dialog.PreviewImage().pixmap().size(), QSize(233, 217));
  // The point (10, 10) lies well inside the cut, so red there shows that the cropped pixmap
  // carries the picture's content and is not just a blank of the right size.
  EXPECT_EQ(dialog.PreviewImage().pixmap().toImage().pixelColor(10, 10), QColor(Qt::red));
}

TEST_F(BackgroundDialogTest, AMetafileIsPlayedIntoThePreviewAtItsNaturalSize) {
  const QString path = home.Path(QStringLiteral("bg/beef.wmf"));
  QDir().mkpath(QFileInfo(path).absolutePath());
  ASSERT_TRUE(
      QFile::copy(testing_support::Fixture(QStringLiteral("metafiles/01-wmf-placeable-clipart-beef.wmf")), path));
  TLoadBackGround dialog(nullptr);
  ASSERT_TRUE(dialog.SelectFile(QStringLiteral("beef.wmf")));
  EXPECT_TRUE(ui->errors.isEmpty());
  // 268 x 209 at 96 pixels per inch, cut to the preview's width.
  const QImage preview = dialog.PreviewImage().pixmap().toImage();
  EXPECT_EQ(preview.size(), QSize(233, 209));
  int inked = 0;
  for (int y = 0; y < preview.height(); y += 3)
    for (int x = 0; x < preview.width(); x += 3) inked += qGray(preview.pixel(x, y)) < 240;
  EXPECT_GT(inked, 78 * 70 / 2);
}

TEST_F(BackgroundDialogTest, AClickOnAFileShowsItInThePreview) {
  Picture(QStringLiteral("bg/small.bmp"), QSize(30, 20));
  TLoadBackGround dialog(nullptr);
  // The window is shown first because the click is aimed at an on-screen item rectangle.
  dialog.show();
  QListWidget& files = dialog.FileListBox1();
  // Item views take mouse events on their viewport, and visualItemRect is in viewport coordinates.
  // Row 0 is the only file in the folder.
  QTest::mouseClick(files.viewport(), Qt::LeftButton, {}, files.visualItemRect(files.item(0)).center());
  EXPECT_EQ(dialog.PreviewImage().pixmap().size(), QSize(30, 20));
  EXPECT_EQ(QFileInfo(dialog.SelectedFile()).fileName(), QStringLiteral("small.bmp"));
}

TEST_F(BackgroundDialogTest, AnUnreadablePictureIsReportedAndCanStillBeChosen) {
  Picture(QStringLiteral("bg/good.bmp"));
  WriteText(home.Path(QStringLiteral("bg/broken.bmp")), "BM this is not a bitmap");
  TLoadBackGround dialog(nullptr);
  // A good picture is loaded first, so the null pixmap further down proves that the old preview
  // was cleared rather than never set.
  ASSERT_TRUE(dialog.SelectFile(QStringLiteral("good.bmp")));
  ASSERT_FALSE(dialog.PreviewImage().pixmap().isNull());
  // SelectFile still returns true: the file is selected even though its picture cannot be loaded.
  ASSERT_TRUE(dialog.SelectFile(QStringLiteral("broken.bmp")));
  EXPECT_EQ(ui->errors, QStringList{QStringLiteral("Error loading file!")});
  EXPECT_TRUE(dialog.PreviewImage().pixmap().isNull());
  dialog.Bar()->OkButton()->click();
  EXPECT_EQ(dialog.result(), kModalOk);
  EXPECT_EQ(QFileInfo(dialog.SelectedFile()).fileName(), QStringLiteral("broken.bmp"));
}

// A name that leads to a device is not listed, so it is never read without end.
TEST_F(BackgroundDialogTest, APictureNameLeadingToADeviceIsNotListed) {
  Picture(QStringLiteral("bg/good.bmp"));
  ASSERT_TRUE(QFile::link(QStringLiteral("/dev/zero"), home.Path(QStringLiteral("bg/zero.bmp"))));
  TLoadBackGround dialog(nullptr);
  EXPECT_TRUE(dialog.SelectFile(QStringLiteral("good.bmp")));
  EXPECT_FALSE(dialog.SelectFile(QStringLiteral("zero.bmp")));
  EXPECT_TRUE(ui->errors.isEmpty());
}

TEST_F(BackgroundDialogTest, PreselectsTheCardsPictureWhereverItLies) {
  // This folder lies beside "bg", so the dialog has to leave its starting folder to show the file.
  const QString elsewhere = Picture(QStringLiteral("pictures/logo.bmp"));
  TLoadBackGround dialog(nullptr);
  dialog.Preselect(elsewhere);
  EXPECT_EQ(QDir(dialog.Folder()), QDir(home.Path(QStringLiteral("pictures"))));
  // Compared as QFileInfo, so two spellings of the same path still match.
  EXPECT_EQ(QFileInfo(dialog.SelectedFile()), QFileInfo(elsewhere));
}

TEST_F(BackgroundDialogTest, APictureMovedAwayIsFoundByNameInTheBackgroundFolder) {
  Picture(QStringLiteral("bg/Logo.bmp"));
  TLoadBackGround dialog(nullptr);
  // The "gone" folder never exists, so only the file name can lead to the picture, and "logo.bmp"
  // must match "Logo.bmp" regardless of case.
  dialog.Preselect(home.Path(QStringLiteral("gone/logo.bmp")));
  EXPECT_EQ(QFileInfo(dialog.SelectedFile()).fileName(), QStringLiteral("Logo.bmp"));
  // A path written on another system, with backslashes, is found the same way.
  TLoadBackGround other(nullptr);
  other.Preselect(QStringLiteral("C:\\CARDS\\BG\\LOGO.BMP"));
  EXPECT_EQ(QFileInfo(other.SelectedFile()).fileName(), QStringLiteral("Logo.bmp"));
  TLoadBackGround none(nullptr);
  // With no file of that name in either place, nothing is selected.
  none.Preselect(home.Path(QStringLiteral("gone/missing.bmp")));
  EXPECT_TRUE(none.SelectedFile().isEmpty());
}

TEST_F(BackgroundDialogTest, TheFolderListLeadsUpAndDown) {
  Picture(QStringLiteral("bg/sub/deep.bmp"));
  TLoadBackGround dialog(nullptr);
  QListWidget& folders = dialog.DirectoryListBox1();
  QListWidgetItem* sub = nullptr;
  // Entries are compared trimmed, so leading blanks in the list do not hinder the match.
  for (int i = 0; i < folders.count(); ++i)
    if (folders.item(i)->text().trimmed() == QLatin1String("sub")) sub = folders.item(i);
  ASSERT_NE(sub, nullptr);
  // Emitting the signal directly takes the place of a double click or Enter, so the dialog need
  // not be shown.
  emit folders.itemActivated(sub);
  EXPECT_EQ(QDir(dialog.Folder()), QDir(home.Path(QStringLiteral("bg/sub"))));
  // The list now holds just the files of the folder entered.
  EXPECT_EQ(Listed(dialog), QStringList{QStringLiteral("deep.bmp")});
  // The entry above the current folder goes back up.
  emit folders.itemActivated(folders.item(folders.currentRow() - 1));
  EXPECT_EQ(QDir(dialog.Folder()), QDir(home.Path(QStringLiteral("bg"))));
}

// Backslashes count as separators on every platform, the case of the name is kept, and a name
// without any separator comes back whole.
TEST(StoredFileName, TakesTheLastPartOfEitherKindOfPath) {
  EXPECT_EQ(StoredFileName(QStringLiteral("/a/b/c.bmp")), QStringLiteral("c.bmp"));
  EXPECT_EQ(StoredFileName(QStringLiteral("C:\\ORV\\BG\\x.WMF")), QStringLiteral("x.WMF"));
  EXPECT_EQ(StoredFileName(QStringLiteral("plain.bmp")), QStringLiteral("plain.bmp"));
}

}  // namespace
