// SPDX-License-Identifier: GPL-3.0-or-later
// Files dropped on the program: a card file on the window opens it, a
// picture on the card becomes a clip-art image there, a picture on the
// background art dialog joins the program's background folder.

#include "MainFixture.h"
#include "app/Loadbg.h"
#include "platform/base/ProgramDir.h"
#include "shapes/Kvimage.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QListWidget>
#include <QMimeData>
#include <QUrl>

namespace {

class DropTest : public MainFixture {
 protected:
  // Drags a file over a point of a widget and drops it there, as the window system does; returns whether the
  // widget took the drop.
  static bool DropOn(QWidget* widget, QPoint at, const QString& file) {
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(file)});
    QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(widget, &enter);
    if (!enter.isAccepted()) return false;
    QDragMoveEvent move(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(widget, &move);
    if (!move.isAccepted()) return false;
    QDropEvent drop(QPointF(at), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(widget, &drop);
    return drop.isAccepted();
  }
  // A 30 x 20 red bitmap.
  QString Bitmap(const QString& name) {
    QImage image(30, 20, QImage::Format_RGB32);
    image.fill(Qt::red);
    const QString path = home.Path(name);
    EXPECT_TRUE(image.save(path, "BMP"));
    return path;
  }
  QPoint OnCard(QPoint card) { return Panel().Host()->mapTo(window.get(), card); }
};

TEST_F(DropTest, ACardFileDroppedOnTheWindowOpensAfterTheQuestion) {
  const QString card = MakeCard(QStringLiteral("dropped.orv"));
  Start();
  Draw(psEllipse, {150, 20}, {200, 80});
  ASSERT_TRUE(window->ChangesMade());
  ui->yesNoCancelAnswers.push_back(TYesNoCancel::No);
  EXPECT_TRUE(DropOn(window.get(), QPoint(5, 100), card));
  ASSERT_EQ(ui->questions.size(), 1);
  EXPECT_TRUE(ui->questions[0].contains(QStringLiteral("Save changes?")));
  EXPECT_EQ(window->CardFileName(), QFileInfo(card).absoluteFilePath());
  EXPECT_EQ(Panel().Objects().size(), 1u);
  // Cancelled at the question, the card on screen stays.
  Draw(psEllipse, {150, 20}, {200, 80});
  ui->yesNoCancelAnswers.push_back(TYesNoCancel::Cancel);
  DropOn(window.get(), QPoint(5, 100), MakeCard(QStringLiteral("other.orv")));
  EXPECT_EQ(window->CardFileName(), QFileInfo(card).absoluteFilePath());
  EXPECT_EQ(Panel().Objects().size(), 2u);
}

TEST_F(DropTest, APictureDroppedOnTheCardBecomesAnImageWhereItFell) {
  Start();
  const QString picture = Bitmap(QStringLiteral("logo.bmp"));
  ASSERT_TRUE(DropOn(window.get(), OnCard({40, 30}), picture));
  ASSERT_EQ(Panel().Objects().size(), 1u);
  auto* image = dynamic_cast<TKvImage*>(Panel().Objects().back());
  ASSERT_NE(image, nullptr);
  EXPECT_EQ(QRect(image->Left(), image->Top(), image->Width(), image->Height()), QRect(40, 30, 30, 20));
  EXPECT_TRUE(image->Picture().HasGraphic());
  EXPECT_EQ(Panel().Handle().Selection(), std::vector<TKvGraphicControl*>{image});
  EXPECT_TRUE(window->ChangesMade());
  // With the view at 200 % the drop point is read back into card pixels.
  window->SetViewZoom(2.0);
  ASSERT_TRUE(DropOn(window.get(), OnCard({200, 100}), picture));
  EXPECT_EQ(Panel().Objects().back()->Left(), 100);
  EXPECT_EQ(Panel().Objects().back()->Top(), 50);
  // A picture off the card, or a file that is no picture, is not taken.
  EXPECT_FALSE(DropOn(window.get(), QPoint(2, window->height() - 2), picture));
  WriteText(home.Path(QStringLiteral("notes.txt")), "x");
  EXPECT_FALSE(DropOn(window.get(), OnCard({10, 10}), home.Path(QStringLiteral("notes.txt"))));
  EXPECT_EQ(Panel().Objects().size(), 2u);
  // A file named as a picture that is none: the message, and nothing on the card.
  WriteText(home.Path(QStringLiteral("broken.bmp")), "not a bitmap");
  DropOn(window.get(), OnCard({10, 10}), home.Path(QStringLiteral("broken.bmp")));
  EXPECT_EQ(ui->errors, QStringList{QStringLiteral("Error loading file!")});
  EXPECT_EQ(Panel().Objects().size(), 2u);
}

TEST_F(DropTest, APictureDroppedOnTheBackgroundDialogJoinsTheBackgroundFolder) {
  Start();
  const QString picture = Bitmap(QStringLiteral("sky.bmp"));
  TLoadBackGround dialog(window.get());
  ASSERT_TRUE(DropOn(&dialog, QPoint(100, 100), picture));
  const QString folder = ProgramPath(QStringLiteral("BG"));
  EXPECT_TRUE(QFileInfo::exists(QDir(folder).filePath(QStringLiteral("sky.bmp"))));
  EXPECT_EQ(QFileInfo(dialog.SelectedFile()), QFileInfo(QDir(folder).filePath(QStringLiteral("sky.bmp"))));
  // The same name again: kept apart, not written over.
  ASSERT_TRUE(dialog.AddToArtFolder(picture));
  EXPECT_EQ(QFileInfo(dialog.SelectedFile()).fileName(), QStringLiteral("sky (2).bmp"));
  // Only what the dialog lists is taken: an SVG drawing is, a text file is not.
  WriteText(home.Path(QStringLiteral("logo.svg")),
            ReadText(testing_support::Fixture(QStringLiteral("pictures/logo.svg"))));
  ASSERT_TRUE(DropOn(&dialog, QPoint(100, 100), home.Path(QStringLiteral("logo.svg"))));
  EXPECT_EQ(QFileInfo(dialog.SelectedFile()).fileName(), QStringLiteral("logo.svg"));
  WriteText(home.Path(QStringLiteral("notes.txt")), "x");
  EXPECT_FALSE(DropOn(&dialog, QPoint(100, 100), home.Path(QStringLiteral("notes.txt"))));
}

}  // namespace
