// SPDX-License-Identifier: GPL-3.0-or-later
// The main window's Edit and Help commands: default font, personal
// information, background art, help pages, the About box.

#include "MainFixture.h"
#include "app/Loadbg.h"
#include "app/Persinfo.h"
#include "platform/base/IniFile.h"
#include "platform/base/ProgramDir.h"
#include "platform/widgets/Help.h"

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMimeData>
#include <QPushButton>
#include <QTextBrowser>

namespace {

// Runs commands of the main window and checks what they leave in the menu captions, on the card
// panel and in the INI file. The scripted ui answers the dialogs: a handler in onChooseFont or
// onModal has to be set before the command, since it runs while the command waits for its dialog.
// Destroying the window and calling Start again plays a restart, where only what was stored on
// disk can come back. Help pages are also checked without a window, straight from the resources.
class MainEditTest : public MainFixture {
 protected:
  QString MakePicture(const QString& name, QSize size = QSize(40, 30)) {
    // QImage::save does not create missing folders, and this may run before Start.
    QDir().mkpath(home.Path(QStringLiteral("bg")));
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::darkCyan);
    const QString path = home.Path(QStringLiteral("bg/") + name);
    // EXPECT and not ASSERT, because a fatal assertion returns without a value and cannot be used
    // in a function that returns one.
    EXPECT_TRUE(image.save(path, "BMP"));
    return path;
  }
};

TEST_F(MainEditTest, TheDefaultFontCaptionNamesSizeAndStyles) {
  Start();
  ui->onChooseFont = [](TFont& font) {
    font.SetName(QStringLiteral("Times New Roman"));
    font.SetSize(12);
    // The style is a set of bits, so bold and italic are joined with an or; underline stays out
    // and is checked as false below.
    font.SetStyle(FontStyleBit(fsBold) | FontStyleBit(fsItalic));
    return true;
  };
  window->mnuDefaultFontClick();
  // The space after "pt" is part of the caption even when no styles follow, hence "12 pt , bold"
  // here and "10 pt " for the plain default.
  EXPECT_EQ(window->MenuEntry(QStringLiteral("mnuDefaultFont"))->text(),
            QStringLiteral("Default Font: Times New Roman, 12 pt , bold, italic"));
  EXPECT_EQ(Panel().Font().Name(), QStringLiteral("Times New Roman"));
  const TIniFile ini(IniFileName());
  EXPECT_EQ(ini.ReadString(QStringLiteral("Default Font"), QStringLiteral("Name"), QString()),
            QStringLiteral("Times New Roman"));
  EXPECT_EQ(ini.ReadInteger(QStringLiteral("Default Font"), QStringLiteral("Size"), 0), 12);
  EXPECT_TRUE(ini.ReadBool(QStringLiteral("Default Font"), QStringLiteral("Italic"), false));
  // The default passed is true, so a false result proves that the cleared style was written and
  // not just left out.
  EXPECT_FALSE(ini.ReadBool(QStringLiteral("Default Font"), QStringLiteral("Underline"), true));
  // It is kept for the next start, and new text takes it.
  window.reset();
  Start();
  EXPECT_EQ(window->MenuEntry(QStringLiteral("mnuDefaultFont"))->text(),
            QStringLiteral("Default Font: Times New Roman, 12 pt , bold, italic"));
  EXPECT_EQ(Panel().Font().Size(), 12);
  EXPECT_TRUE(Panel().Font().HasStyle(fsBold));
}

TEST_F(MainEditTest, CancellingTheFontDialogStillSavesThePreferences) {
  Start();
  // No onChooseFont handler is set, which counts as cancelling. The font in use, Arial at 10
  // points, is written to the file all the same.
  window->mnuDefaultFontClick();
  EXPECT_EQ(window->MenuEntry(QStringLiteral("mnuDefaultFont"))->text(), QStringLiteral("Default Font: Arial, 10 pt "));
  EXPECT_EQ(TIniFile(IniFileName()).ReadString(QStringLiteral("Default Font"), QStringLiteral("Name"), QString()),
            QStringLiteral("Arial"));
  EXPECT_FALSE(window->ChangesMade());
}

TEST_F(MainEditTest, PersonalInformationIsKeptAndHandedToTheCard) {
  Start();
  ui->onModal = [](QDialog& dialog) {
    // A cast to a reference throws if the command opened some other dialog, so the test cannot
    // pass on the wrong one.
    auto& info = dynamic_cast<TPersonalInformation&>(dialog);
    EXPECT_EQ(info.windowTitle(), QStringLiteral("Personal Information"));
    // Edit and PersonalInfo share their indexes: 0 is stored under the key Name and 8 under Email.
    info.Edit(0).setText(QStringLiteral("Anna Smith"));
    info.Edit(8).setText(QStringLiteral("anna@example.org"));
    return kModalOk;
  };
  window->PersonalInformation1Click();
  EXPECT_EQ(Panel().PersonalInfo()[0], QStringLiteral("Anna Smith"));
  EXPECT_EQ(Panel().PersonalInfo()[8], QStringLiteral("anna@example.org"));
  EXPECT_EQ(TIniFile(IniFileName()).ReadString(QStringLiteral("Personal"), QStringLiteral("Email"), QString()),
            QStringLiteral("anna@example.org"));
  EXPECT_FALSE(window->ChangesMade()) << "personal information belongs to the program, not the card";
  window.reset();
  Start();
  // The window and the panel are both checked, since the card must receive the strings at start-up
  // and not only after the dialog.
  EXPECT_EQ(window->PersonalInfo()[0], QStringLiteral("Anna Smith"));
  EXPECT_EQ(Panel().PersonalInfo()[0], QStringLiteral("Anna Smith"));
}

TEST_F(MainEditTest, CancellingPersonalInformationLeavesTheStoredStrings) {
  // Written before Start, so that the window already holds Bob when the dialog opens.
  TIniFile(home.Path(QStringLiteral("ORV.INI")))
      .WriteString(QStringLiteral("Personal"), QStringLiteral("Name"), QStringLiteral("Bob"));
  Start();
  QString shown;
  ui->onModal = [&shown](QDialog& dialog) {
    auto& info = dynamic_cast<TPersonalInformation&>(dialog);
    // Read before the field is overwritten, as shown must record what the dialog started with. The
    // changed text must then reach neither the panel nor the file.
    shown = info.Edit(0).text();
    info.Edit(0).setText(QStringLiteral("Changed"));
    return kModalCancel;
  };
  window->PersonalInformation1Click();
  EXPECT_EQ(shown, QStringLiteral("Bob"));
  EXPECT_EQ(Panel().PersonalInfo()[0], QStringLiteral("Bob"));
  EXPECT_EQ(TIniFile(IniFileName()).ReadString(QStringLiteral("Personal"), QStringLiteral("Name"), QString()),
            QStringLiteral("Bob"));
}

TEST_F(MainEditTest, ThePersonalInformationDialogStartsFromTheFile) {
  Start();
  // Someone else wrote the file meanwhile; the dialog shows what it holds now.
  TIniFile(IniFileName()).WriteString(QStringLiteral("Personal"), QStringLiteral("Title"), QStringLiteral("Editor"));
  QString shown;
  ui->onModal = [&shown](QDialog& dialog) {
    // Title was written only after the window had started, so index 2 can show it only if the
    // command reads the file again.
    shown = dynamic_cast<TPersonalInformation&>(dialog).Edit(2).text();
    return kModalCancel;
  };
  window->PersonalInformation1Click();
  EXPECT_EQ(shown, QStringLiteral("Editor"));
}

TEST_F(MainEditTest, ChoosingABackgroundLoadsItAndMarksTheCardChanged) {
  // The picture has to be on disk before the dialog is asked to select it.
  const QString picture = MakePicture(QStringLiteral("sky.bmp"));
  Start();
  ui->onModal = [](QDialog& dialog) {
    auto& bg = dynamic_cast<TLoadBackGround&>(dialog);
    // The file is called sky.bmp; selecting it as SKY.BMP checks that case is ignored.
    EXPECT_TRUE(bg.SelectFile(QStringLiteral("SKY.BMP")));
    return kModalOk;
  };
  window->mnuSetorChangeBackgroundArtClick();
  // Comparing QFileInfo objects and not strings lets two spellings of one path count as equal.
  EXPECT_EQ(QFileInfo(window->BackgroundFile()), QFileInfo(picture));
  EXPECT_TRUE(Panel().ColorPicture().HasGraphic());
  EXPECT_TRUE(window->ChangesMade());
  // Saved with the card in its companion file, and back when the card is opened.
  ui->saveFileNames.push_back(Saved(QStringLiteral("card.orv")));
  window->mnuSaveAsClick();
  window->New1Click();
  // The new card must have lost the picture, or the check after reopening would prove nothing.
  EXPECT_FALSE(Panel().ColorPicture().HasGraphic());
  window->OpenBCFile(Saved(QStringLiteral("card.orv")));
  EXPECT_TRUE(Panel().ColorPicture().HasGraphic());
}

TEST_F(MainEditTest, NoneRemovesTheBackgroundAndMarksEvenABareCardChanged) {
  Start();
  // kModalNone is an answer of its own beside OK and Cancel. This card had no background to
  // remove, yet the command marks it changed.
  ui->onModal = [](QDialog& dialog) { return TLoadBackGround::kModalNone; };
  window->mnuSetorChangeBackgroundArtClick();
  EXPECT_TRUE(window->ChangesMade());
  EXPECT_TRUE(window->BackgroundFile().isEmpty());
  EXPECT_FALSE(Panel().ColorPicture().HasGraphic());
}

TEST_F(MainEditTest, CancellingTheBackgroundDialogChangesNothing) {
  Start();
  // With no onModal handler the dialog counts as cancelled.
  window->SetBackgroundArtButton().click();  // the tool-bar button runs the same command
  EXPECT_FALSE(window->ChangesMade());
}

TEST_F(MainEditTest, TheHelpButtonAndContentsOpenOurOwnPages) {
  Start();
  window->Helpbutton().click();
  // ASSERT, because the next lines dereference the pointer.
  ASSERT_NE(HelpBrowser(), nullptr);
  EXPECT_EQ(HelpBrowser()->source(), QUrl(QStringLiteral("qrc:/help/2016.html")));
  EXPECT_TRUE(HelpBrowser()->toPlainText().contains(QStringLiteral("The main window")));
  window->MenuEntry(QStringLiteral("Contents1"))->trigger();
  EXPECT_EQ(HelpBrowser()->source(), HelpContentsUrl());
  HelpBrowser()->close();
}

TEST(HelpPages, EveryTopicHasAPageOfItsOwn) {
  for (int topic : {2016, 3101, 2020, 2103, 2105, 2101, 2102, 2039, 40001, 40003, 40004, 40005, 40008, 40011, 40012}) {
    EXPECT_NE(HelpPageUrl(topic), HelpContentsUrl()) << topic;
    QFile page(QStringLiteral(":/help/%1.html").arg(topic));
    ASSERT_TRUE(page.open(QIODevice::ReadOnly)) << topic;
    EXPECT_TRUE(page.readAll().contains("<h1>")) << topic;
  }
}

TEST_F(MainEditTest, TheAboutBoxShowsTheVersion) {
  Start();
  QStringList texts;
  QString title;
  // Title and labels are copied while the dialog is open, since it need not exist after
  // About1Click returns. The click comes before result() is read, so the handler returns whatever
  // the button set.
  ui->onModal = [&](QDialog& dialog) {
    title = dialog.windowTitle();
    for (QLabel* label : dialog.findChildren<QLabel*>()) texts << label->text();
    dialog.findChild<QPushButton*>()->click();
    return dialog.result();
  };
  window->About1Click();
  EXPECT_EQ(title, QStringLiteral("About Orvanel"));
  EXPECT_TRUE(texts.contains(QStringLiteral("Version 2.2b")));
  EXPECT_TRUE(texts.contains(QStringLiteral("32-bit version for Windows 95")));
}

// Copy and Cut also put the selection on the system clipboard as a picture at 100 %, for other programs.
TEST_F(MainEditTest, CopyAndCutPutAPictureOfTheSelectionOnTheSystemClipboard) {
  Start();
  Draw(psRectangle, {20, 20}, {80, 60});
  Draw(psEllipse, {150, 100}, {200, 150});
  std::vector<TKvGraphicControl*> objects = Panel().Objects();
  ASSERT_EQ(objects.size(), 2u);
  const QRect rectangle(objects[0]->Left(), objects[0]->Top(), objects[0]->Width(), objects[0]->Height());
  const QRect ellipse(objects[1]->Left(), objects[1]->Top(), objects[1]->Width(), objects[1]->Height());
  window->ZoomSpinnerUpClick();
  window->ZoomSpinnerUpClick();  // 120 %: the picture is still drawn at 100 %
  struct Case {
    const char* name;
    int key;
    std::vector<TKvGraphicControl*> selected;
    QSize size;
  } cases[] = {
      {"copy of one", Qt::Key_C, {objects[0]}, rectangle.size()},
      {"cut of both", Qt::Key_X, {objects[0], objects[1]}, rectangle.united(ellipse).size()},
  };
  for (const Case& c : cases) {
    QGuiApplication::clipboard()->clear();
    for (TKvGraphicControl* o : c.selected) Panel().Handle().Select(o);
    testing_support::KeyDown(&Panel(), c.key, Qt::ControlModifier);
    const QImage picture = QGuiApplication::clipboard()->image();
    ASSERT_FALSE(picture.isNull()) << c.name;
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    ASSERT_TRUE(data && data->hasFormat(QStringLiteral("image/png"))) << c.name;
    EXPECT_EQ(QImage::fromData(data->data(QStringLiteral("image/png")), "PNG").convertToFormat(picture.format()),
              picture)
        << c.name;
    EXPECT_EQ(picture.size(), c.size) << c.name;
    // The rectangle's black frame at its top-left corner, white inside it.
    EXPECT_EQ(picture.pixelColor(0, 0), QColor(Qt::black)) << c.name;
    EXPECT_EQ(picture.pixelColor(rectangle.width() / 2, rectangle.height() / 2), QColor(Qt::white)) << c.name;
    EXPECT_TRUE(QFile::exists(ProgramPath(QStringLiteral("Clipbrd.tmp")))) << "the program's own clipboard as well";
    Panel().Handle().DeselectAll();
  }
  EXPECT_TRUE(Panel().Objects().empty()) << "cut removed both";
  // Pasting inside the program still comes from its own clipboard file.
  clock.Advance(2000);
  testing_support::KeyDown(&Panel(), Qt::Key_V, Qt::ControlModifier);
  EXPECT_EQ(Panel().Objects().size(), 2u);
}

}  // namespace
