// SPDX-License-Identifier: GPL-3.0-or-later
// The main window's file commands: Save As and its name proposal, Save,
// CheckSaveNeeded, Open, recent files, reopening at start-up, Delete, Cancel, Exit.

#include "MainFixture.h"
#include "core/Companion.h"
#include "platform/IniFile.h"

#include <QAction>
#include <QFile>
#include <QMenu>

namespace {

class MainFileTest : public MainFixture {
 protected:
  QString SaveCardAs(const QString& name) {
    ui->saveFileNames.push_back(Saved(name));
    window->mnuSaveAsClick();
    return Saved(name);
  }
};

TEST_F(MainFileTest, SaveAsProposesTheFirstFreeCardNameInTheSavedFolder) {
  Start();
  ui->saveFileNames.push_back(QString());  // cancelled
  window->mnuSaveAsClick();
  ASSERT_EQ(ui->fileDialogs.size(), 1u);
  const FileDialogOptions& first = ui->fileDialogs[0];
  EXPECT_EQ(first.fileName, QStringLiteral("BC0001.ORV"));
  EXPECT_EQ(QDir(first.folder), QDir(home.Path(QStringLiteral("saved"))));
  EXPECT_EQ(first.filter, QStringLiteral("ORV File|*.ORV"));
  EXPECT_EQ(first.defaultExtension, QStringLiteral("ORV"));
  EXPECT_TRUE(first.promptOverwrite);
  WriteText(Saved(QStringLiteral("bc0001.orv")), "x");  // taken whatever its case
  window->mnuSaveAsClick();
  EXPECT_EQ(ui->fileDialogs[1].fileName, QStringLiteral("BC0002.ORV"));
}

TEST_F(MainFileTest, SaveAsWritesTheCardAndNamesTheWindowAfterIt) {
  Start();
  Draw(psRectangle, {20, 20}, {120, 80});
  const QString path = SaveCardAs(QStringLiteral("BC0001.ORV"));
  EXPECT_TRUE(QFile::exists(path));
  EXPECT_EQ(window->CardFileName(), path);
  EXPECT_FALSE(window->ChangesMade());
  EXPECT_TRUE(window->Savebutton().isHidden());
  EXPECT_EQ(window->windowTitle(), QStringLiteral("Orvanel - BC0001.ORV"));
  EXPECT_TRUE(window->MenuEntry(QStringLiteral("mnuSave"))->isEnabled());
  EXPECT_EQ(window->RecentFiles().Files(), QStringList{path});
  EXPECT_EQ(TIniFile(IniFileName()).ReadString(QStringLiteral("MRU"), QStringLiteral("F0"), QString()), path);
  // A card with a file proposes its own name next time.
  Draw(psEllipse, {150, 20}, {200, 80});
  EXPECT_EQ(window->Savebutton().text(), QStringLiteral("Save"));
  ui->saveFileNames.push_back(QString());
  window->mnuSaveAsClick();
  EXPECT_EQ(ui->fileDialogs.back().fileName, QStringLiteral("BC0001.ORV"));
  EXPECT_TRUE(window->ChangesMade());
}

TEST_F(MainFileTest, SaveWithoutAFileNameOnlyBeeps) {
  Start();
  Draw(psRectangle, {20, 20}, {120, 80});
  window->mnuSaveClick();
  EXPECT_EQ(ui->beeps, 1);
  EXPECT_TRUE(window->ChangesMade());
  EXPECT_TRUE(QDir(home.Path(QStringLiteral("saved"))).isEmpty());
}

TEST_F(MainFileTest, SaveRewritesTheCardAndDropsStrayObjects) {
  Start();
  Draw(psRectangle, {20, 20}, {120, 80});
  const QString path = SaveCardAs(QStringLiteral("card.orv"));
  Draw(psEllipse, {150, 20}, {200, 80});
  Panel().Objects().front()->SetLeft(Panel().Width() + 20);  // off the card
  window->mnuSaveClick();
  EXPECT_FALSE(window->ChangesMade());
  EXPECT_EQ(Panel().Objects().size(), 1u);
  window->New1Click();
  window->OpenBCFile(path);
  EXPECT_EQ(Panel().Objects().size(), 1u);
}

TEST_F(MainFileTest, YesToSaveChangesThenCancellingSaveAsDiscardsTheChanges) {
  Start();
  Draw(psRectangle, {20, 20}, {120, 80});
  ui->yesNoAnswers.push_back(true);
  ui->saveFileNames.push_back(QString());  // the Save As dialog is cancelled
  window->New1Click();
  EXPECT_EQ(ui->questions, QStringList{QStringLiteral("Save: Save changes?")});
  EXPECT_TRUE(Panel().Objects().empty());
  EXPECT_FALSE(window->ChangesMade());
  EXPECT_TRUE(window->CardFileName().isEmpty());
  EXPECT_TRUE(QDir(home.Path(QStringLiteral("saved"))).isEmpty());
}

TEST_F(MainFileTest, YesToSaveChangesSavesACardThatHasAFile) {
  Start();
  Draw(psRectangle, {20, 20}, {120, 80});
  const QString path = SaveCardAs(QStringLiteral("card.orv"));
  Draw(psEllipse, {150, 20}, {200, 80});
  ui->yesNoAnswers.push_back(true);
  window->New1Click();
  window->OpenBCFile(path);
  EXPECT_EQ(Panel().Objects().size(), 2u);
}

TEST_F(MainFileTest, NoToSaveChangesGoesOnWithoutSaving) {
  Start();
  Draw(psRectangle, {20, 20}, {120, 80});
  const QString path = SaveCardAs(QStringLiteral("card.orv"));
  Draw(psEllipse, {150, 20}, {200, 80});
  ui->yesNoAnswers.push_back(false);
  window->New1Click();
  EXPECT_TRUE(Panel().Objects().empty());
  window->OpenBCFile(path);
  EXPECT_EQ(Panel().Objects().size(), 1u);
}

TEST_F(MainFileTest, AFailedSaveStopsTheCommandThatAsked) {
  Start();
  Draw(psRectangle, {20, 20}, {120, 80});
  // A folder where the card file should be: it cannot be written.
  const QString path = Saved(QStringLiteral("blocked.orv"));
  QDir().mkpath(path);
  ui->saveFileNames.push_back(path);
  window->mnuSaveAsClick();
  ASSERT_EQ(ui->informations.size(), 1);
  EXPECT_TRUE(window->ChangesMade());
  EXPECT_TRUE(window->RecentFiles().IsEmpty());
  ui->yesNoAnswers.push_back(true);
  window->New1Click();
  EXPECT_EQ(Panel().Objects().size(), 1u) << "the unsaved card must not be thrown away";
  EXPECT_TRUE(window->ChangesMade());
}

TEST_F(MainFileTest, OpenLoadsACardAndItsBackground) {
  const QString path = MakeCard(QStringLiteral("smith.orv"));
  const QString picture = home.Path(QStringLiteral("bg/sky.bmp"));
  QDir().mkpath(home.Path(QStringLiteral("bg")));
  QImage image(20, 10, QImage::Format_RGB32);
  image.fill(Qt::blue);
  ASSERT_TRUE(image.save(picture, "BMP"));
  WriteCompanionFile(path, picture);
  Start();
  ui->openFileNames.push_back(path);
  window->Open1Click();
  ASSERT_FALSE(ui->fileDialogs.empty());
  EXPECT_EQ(ui->fileDialogs[0].title, QStringLiteral("Open Business Card"));
  EXPECT_EQ(ui->fileDialogs[0].filter, QStringLiteral("ORV File|*.orv"));
  EXPECT_TRUE(ui->fileDialogs[0].mustExist);
  EXPECT_EQ(Panel().Objects().size(), 1u);
  EXPECT_EQ(window->CardFileName(), path);
  EXPECT_EQ(window->BackgroundFile(), picture);
  EXPECT_TRUE(Panel().ColorPicture().HasGraphic());
  EXPECT_FALSE(window->ChangesMade());
  EXPECT_FALSE(window->Loading());
  EXPECT_EQ(window->windowTitle(), QStringLiteral("Orvanel - smith.orv"));
}

TEST_F(MainFileTest, OpenRefusesAFileThatIsNotACard) {
  Start();
  const QString other = Saved(QStringLiteral("notes.txt"));
  WriteText(other, "hello");
  ui->openFileNames.push_back(other);
  window->Open1Click();
  EXPECT_EQ(ui->informations, QStringList{QStringLiteral("Must be a ORV (Orvanel) file")});
  EXPECT_TRUE(window->CardFileName().isEmpty());
}

TEST_F(MainFileTest, ACorruptCardLeavesAnEmptyCardWithoutAName) {
  Start();
  const QString good = MakeCard(QStringLiteral("good.orv"));
  window->OpenBCFile(good);
  const QString bad = Saved(QStringLiteral("bad.orv"));
  WriteText(bad, "\x01TPF0\x05Junk!");
  window->OpenBCFile(bad);
  EXPECT_EQ(ui->informations, QStringList{QStringLiteral("Unable to open ") + bad +
                                          QStringLiteral(". Possibly corrupted, posibly not a ORV file")});
  EXPECT_TRUE(Panel().Objects().empty());
  EXPECT_TRUE(window->BackgroundFile().isEmpty());
  EXPECT_FALSE(window->ChangesMade());
  EXPECT_TRUE(Panel().Host()->isVisible());
  // Save now must not empty the card that was open before.
  EXPECT_TRUE(window->CardFileName().isEmpty());
  window->mnuSaveClick();
  window->OpenBCFile(good);
  EXPECT_EQ(Panel().Objects().size(), 1u);
}

TEST_F(MainFileTest, RecentFilesMoveToTheFrontAndKeepFiveAtMost) {
  QStringList cards;
  for (int i = 0; i < 6; ++i) cards << MakeCard(QStringLiteral("c%1.orv").arg(i));
  Start();
  for (const QString& card : cards) window->OpenBCFile(card);
  EXPECT_EQ(window->RecentFiles().Files(), (QStringList{cards[5], cards[4], cards[3], cards[2], cards[1]}));
  window->OpenBCFile(cards[3]);
  EXPECT_EQ(window->RecentFiles().Files(), (QStringList{cards[3], cards[5], cards[4], cards[2], cards[1]}));
  const QList<QAction*> entries = window->RecentFileEntries();
  ASSERT_EQ(entries.size(), 5);
  EXPECT_EQ(entries[0]->text(), QStringLiteral("&1 ") + cards[3]);
  EXPECT_EQ(entries[4]->text(), QStringLiteral("&5 ") + cards[1]);
  // After a separator at the end of the File menu.
  const QList<QAction*> all = window->FileMenu().actions();
  EXPECT_TRUE(all[all.indexOf(entries[0]) - 1]->isSeparator());
  EXPECT_EQ(all.back(), entries[4]);
  const QStringList stored = TIniFile(IniFileName()).ReadSectionValues(QStringLiteral("MRU"));
  EXPECT_EQ(stored, window->RecentFiles().Files());
}

TEST_F(MainFileTest, ARecentFileReopensAndAVanishedOneIsReported) {
  const QString a = MakeCard(QStringLiteral("a.orv"));
  const QString b = MakeCard(QStringLiteral("b.orv"));
  Start();
  window->OpenBCFile(a);
  window->OpenBCFile(b);
  window->RecentFileEntries()[1]->trigger();
  QCoreApplication::processEvents();
  EXPECT_EQ(window->CardFileName(), a);
  EXPECT_EQ(window->RecentFiles().Files(), (QStringList{a, b}));
  QFile::remove(b);
  window->RecentFileEntries()[1]->trigger();
  QCoreApplication::processEvents();
  EXPECT_EQ(ui->informations, QStringList{b + QStringLiteral(" no longer exists")});
  EXPECT_EQ(window->RecentFiles().Files(), QStringList{a});
  EXPECT_EQ(window->RecentFileEntries().size(), 1);
  // The list in the file is only rewritten by opening or saving under a new name.
  EXPECT_EQ(TIniFile(IniFileName()).ReadSectionValues(QStringLiteral("MRU")), (QStringList{a, b}));
}

TEST_F(MainFileTest, StartUpReopensTheMostRecentCard) {
  const QString path = MakeCard(QStringLiteral("last.orv"));
  Start();
  window->OpenBCFile(path);
  window.reset();
  Start();
  EXPECT_EQ(window->CardFileName(), path);
  EXPECT_EQ(Panel().Objects().size(), 1u);
  EXPECT_FALSE(window->ChangesMade());
  EXPECT_EQ(window->windowTitle(), QStringLiteral("Orvanel - last.orv"));
}

TEST_F(MainFileTest, StartUpSkipsAVanishedRecentCardSilently) {
  TIniFile(home.Path(QStringLiteral("ORV.INI")))
      .WriteString(QStringLiteral("MRU"), QStringLiteral("F0"), Saved(QStringLiteral("gone.orv")));
  Start();
  EXPECT_TRUE(ui->informations.isEmpty());
  EXPECT_TRUE(Panel().Objects().empty());
  EXPECT_TRUE(window->CardFileName().isEmpty());
  EXPECT_EQ(window->windowTitle(), QStringLiteral("Orvanel"));
  EXPECT_EQ(window->RecentFileEntries().size(), 1);
}

TEST_F(MainFileTest, StartUpMakesTheWorkingFolders) {
  Start();
  for (const char* folder : {"saved", "bg", "bmbrush"})
    EXPECT_TRUE(QFileInfo(home.Path(QLatin1String(folder))).isDir()) << folder;
}

TEST_F(MainFileTest, DeleteRemovesTheCardFileAndItsCompanionAfterAsking) {
  const QString path = MakeCard(QStringLiteral("old.orv"));
  WriteCompanionFile(path, QStringLiteral("/pictures/x.bmp"));
  Start();
  Draw(psRectangle, {20, 20}, {120, 80});
  ui->openFileNames = {path, path};
  ui->yesNoAnswers = {false, true};
  window->Delete1Click();
  EXPECT_TRUE(QFile::exists(path));
  window->Delete1Click();
  EXPECT_EQ(ui->fileDialogs[1].title, QStringLiteral("Delete Business Card"));
  EXPECT_EQ(ui->questions.last(), QStringLiteral("CONFIRM: Delete ") + path + QStringLiteral("?"));
  EXPECT_FALSE(QFile::exists(path));
  EXPECT_TRUE(ExistingCompanionFile(path).isEmpty());
  // The card on the screen is not touched.
  EXPECT_EQ(Panel().Objects().size(), 1u);
  EXPECT_TRUE(window->ChangesMade());
}

TEST_F(MainFileTest, DeleteRefusesAFileThatIsNotACard) {
  Start();
  const QString other = Saved(QStringLiteral("notes.txt"));
  WriteText(other, "hello");
  ui->openFileNames.push_back(other);
  window->Delete1Click();
  EXPECT_EQ(ui->informations, QStringList{QStringLiteral("Must be a ORV (Orvanel) file")});
  EXPECT_TRUE(ui->questions.isEmpty());
  EXPECT_TRUE(QFile::exists(other));
}

TEST_F(MainFileTest, CancelThrowsTheChangesAwayAndShowsTheSavedCard) {
  Start();
  Draw(psRectangle, {20, 20}, {120, 80});
  SaveCardAs(QStringLiteral("card.orv"));
  Draw(psEllipse, {150, 20}, {200, 80});
  ui->yesNoAnswers = {false, true};
  window->Cancelbutton().click();
  EXPECT_EQ(ui->questions.last(), QStringLiteral("CANCEL: Cancel all changes?"));
  EXPECT_EQ(Panel().Objects().size(), 2u);
  window->Cancelbutton().click();
  EXPECT_EQ(Panel().Objects().size(), 1u);
  EXPECT_FALSE(window->ChangesMade());
  EXPECT_TRUE(window->Cancelbutton().isHidden());
}

TEST_F(MainFileTest, ExitAsksAboutChangesButClosingTheWindowDoesNot) {
  Start();
  Draw(psRectangle, {20, 20}, {120, 80});
  window->close();
  EXPECT_TRUE(ui->questions.isEmpty());
  window->show();
  ui->yesNoAnswers.push_back(false);
  window->Exit1Click();
  EXPECT_EQ(ui->questions, QStringList{QStringLiteral("Save: Save changes?")});
  EXPECT_FALSE(window->isVisible());
  // Closing saves the placement.
  EXPECT_TRUE(TIniFile(IniFileName()).SectionExists(QStringLiteral("TMainScreen_Placement")));
}

TEST_F(MainFileTest, TheSaveButtonSavesAsForANewCard) {
  Start();
  Draw(psRectangle, {20, 20}, {120, 80});
  ui->saveFileNames.push_back(Saved(QStringLiteral("BC0001.ORV")));
  window->Savebutton().click();
  EXPECT_TRUE(QFile::exists(Saved(QStringLiteral("BC0001.ORV"))));
  Draw(psEllipse, {150, 20}, {200, 80});
  window->Savebutton().click();
  EXPECT_EQ(ui->fileDialogs.size(), 1u) << "a card with a file is saved without a dialog";
  EXPECT_FALSE(window->ChangesMade());
}

}  // namespace
