// SPDX-License-Identifier: GPL-3.0-or-later
// The main window's file commands: Save As and its name proposal, Save,
// CheckSaveNeeded, Open, recent files, reopening at start-up, Delete, Cancel, Exit.

#include "MainFixture.h"
#include "core/Companion.h"
#include "platform/base/IniFile.h"

#include <QAction>
#include <QFile>
#include <QMenu>
#include <functional>

namespace {

// Plays whole file sessions against the main window: cards are drawn, saved, reopened, deleted and
// thrown away, with the results checked on the panel, on disk and in the INI file. Answers to
// dialogs are queued in ui before the command that will ask for them, and are used up in order; an
// empty file name stands for a cancelled file dialog. ui also records the dialogs, questions,
// messages and beeps, so tests can check what was not asked as well. To see what a file really
// holds, tests often clear the card with New1Click and then open the file again.
class MainFileTest : public MainFixture {
 protected:
  // Queues the name first, because mnuSaveAsClick takes it while it runs. The path is returned
  // whether or not the save worked, so callers check the outcome themselves.
  QString SaveCardAs(const QString& name) {
    ui->saveFileNames.push_back(Saved(name));
    window->mnuSaveAsClick();
    return Saved(name);
  }
};

TEST_F(MainFileTest, SaveAsProposesTheFirstFreeCardNameInTheSavedFolder) {
  Start();
  // The dialog is recorded even though it is cancelled, which lets the test see the proposed name
  // without saving anything.
  ui->saveFileNames.push_back(QString());  // cancelled
  window->mnuSaveAsClick();
  ASSERT_EQ(ui->fileDialogs.size(), 1u);
  // This refers into the list of recorded dialogs, so it is used up before the next command adds
  // to that list.
  const FileDialogOptions& first = ui->fileDialogs[0];
  EXPECT_EQ(first.fileName, QStringLiteral("BC0001.ORV"));
  EXPECT_EQ(QDir(first.folder), QDir(home.Path(QStringLiteral("saved"))));
  EXPECT_EQ(first.filter, QStringLiteral("ORV File|*.ORV"));
  EXPECT_EQ(first.defaultExtension, QStringLiteral("ORV"));
  EXPECT_TRUE(first.promptOverwrite);
  WriteText(Saved(QStringLiteral("bc0001.orv")), "x");  // taken whatever its case
  // No name is queued this time, which also counts as cancelling. The proposal must step past
  // bc0001.orv to number 2 although the case differs.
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
  // isHidden asks about the button's own state, so the check does not depend on the window being
  // on screen.
  EXPECT_TRUE(window->Savebutton().isHidden());
  EXPECT_EQ(window->windowTitle(), QStringLiteral("Orvanel - BC0001.ORV"));
  EXPECT_TRUE(window->MenuEntry(QStringLiteral("mnuSave"))->isEnabled());
  EXPECT_EQ(window->RecentFiles().Files(), QStringList{path});
  // The list is stored as part of saving, with the newest card under F0, and does not wait for the
  // window to close.
  EXPECT_EQ(TIniFile(IniFileName()).ReadString(QStringLiteral("MRU"), QStringLiteral("F0"), QString()), path);
  // A card with a file proposes its own name next time.
  Draw(psEllipse, {150, 20}, {200, 80});
  EXPECT_EQ(window->Savebutton().text(), QStringLiteral("Save"));
  ui->saveFileNames.push_back(QString());
  window->mnuSaveAsClick();
  // The proposal is the card's own name and not BC0002.ORV, the next free one. Cancelling leaves
  // the ellipse unsaved, so the card still counts as changed.
  EXPECT_EQ(ui->fileDialogs.back().fileName, QStringLiteral("BC0001.ORV"));
  EXPECT_TRUE(window->ChangesMade());
}

TEST_F(MainFileTest, SaveWithoutAFileNameOnlyBeeps) {
  Start();
  Draw(psRectangle, {20, 20}, {120, 80});
  // The Save command does not turn into Save As for a card without a name, unlike the Save button,
  // which does.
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
  ui->choices.push_back(0);                                  // "Remove them"
  window->mnuSaveClick();
  EXPECT_FALSE(window->ChangesMade());
  EXPECT_EQ(Panel().Objects().size(), 1u);
  window->New1Click();
  window->OpenBCFile(path);
  EXPECT_EQ(Panel().Objects().size(), 1u);
}

TEST_F(MainFileTest, YesToSaveChangesThenCancellingSaveAsStopsTheCommand) {
  Start();
  Draw(psRectangle, {20, 20}, {120, 80});
  ui->yesNoCancelAnswers.push_back(TYesNoCancel::Yes);
  ui->saveFileNames.push_back(QString());  // the Save As dialog is cancelled
  window->New1Click();
  EXPECT_EQ(ui->questions, QStringList{QStringLiteral("Save: Save changes?")});
  EXPECT_EQ(Panel().Objects().size(), 1u) << "cancelling the save dialog keeps the work";
  EXPECT_TRUE(window->ChangesMade());
  EXPECT_TRUE(window->CardFileName().isEmpty());
  EXPECT_TRUE(QDir(home.Path(QStringLiteral("saved"))).isEmpty());
  // Yes and a name saves the card, and then the command goes on.
  ui->yesNoCancelAnswers.push_back(TYesNoCancel::Yes);
  ui->saveFileNames.push_back(Saved(QStringLiteral("kept.orv")));
  window->New1Click();
  EXPECT_TRUE(Panel().Objects().empty());
  EXPECT_TRUE(QFile::exists(Saved(QStringLiteral("kept.orv"))));
}

TEST_F(MainFileTest, YesToSaveChangesSavesACardThatHasAFile) {
  Start();
  Draw(psRectangle, {20, 20}, {120, 80});
  const QString path = SaveCardAs(QStringLiteral("card.orv"));
  Draw(psEllipse, {150, 20}, {200, 80});
  ui->yesNoCancelAnswers.push_back(TYesNoCancel::Yes);
  window->New1Click();
  window->OpenBCFile(path);
  EXPECT_EQ(Panel().Objects().size(), 2u);
}

TEST_F(MainFileTest, NoToSaveChangesGoesOnWithoutSaving) {
  Start();
  Draw(psRectangle, {20, 20}, {120, 80});
  const QString path = SaveCardAs(QStringLiteral("card.orv"));
  Draw(psEllipse, {150, 20}, {200, 80});
  ui->yesNoCancelAnswers.push_back(TYesNoCancel::No);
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
  ui->yesNoCancelAnswers.push_back(TYesNoCancel::Yes);
  ui->saveFileNames.push_back(path);
  window->New1Click();
  EXPECT_EQ(Panel().Objects().size(), 1u) << "the unsaved card must not be thrown away";
  EXPECT_TRUE(window->ChangesMade());
}

// A card saved over its old file on a full disk: the old file stays whole, the
// user reads why, and the card stays marked changed.
TEST_F(MainFileTest, ASaveOnAFullDiskKeepsTheOldFileAndSaysWhy) {
  const QString path = MakeCard(QStringLiteral("full.orv"));
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  const QByteArray old = f.readAll();
  f.close();
  Start();
  window->OpenBCFile(path);
  Draw(psEllipse, {150, 20}, {250, 120});
  ASSERT_TRUE(window->ChangesMade());
  // 0 all well; 1 the save passed for done; 2 the message lacks the reason.
  const int status = testing_support::RunWithFileSizeLimit(old.size(), [this, &path] {
    window->mnuSaveClick();
    if (!window->ChangesMade() || ui->informations.size() != 1) return 1;
    return ui->informations[0] == QStringLiteral("Cannot write ") + path + QStringLiteral("\nFile too large") ? 0 : 2;
  });
  EXPECT_EQ(status, 0);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  EXPECT_EQ(f.readAll(), old);
}

TEST_F(MainFileTest, OpenLoadsACardAndItsBackground) {
  // Card, picture and companion file are made before Start. MakeCard uses a panel of its own and
  // needs no window.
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
  // Loading fills the panel and sets the background, but neither may count as a change by the
  // user.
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
  // Comparing the whole list also shows that there was just this one message.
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
  // Six cards are one more than the list keeps, so cards[0], the first one opened, drops out.
  for (int i = 0; i < 6; ++i) cards << MakeCard(QStringLiteral("c%1.orv").arg(i));
  Start();
  for (const QString& card : cards) window->OpenBCFile(card);
  EXPECT_EQ(window->RecentFiles().Files(), (QStringList{cards[5], cards[4], cards[3], cards[2], cards[1]}));
  // Opening a card already in the list moves it and adds nothing: 5, 4, 3, 2, 1 becomes 3, 5, 4,
  // 2, 1, and no other card is pushed out.
  window->OpenBCFile(cards[3]);
  EXPECT_EQ(window->RecentFiles().Files(), (QStringList{cards[3], cards[5], cards[4], cards[2], cards[1]}));
  const QList<QAction*> entries = window->RecentFileEntries();
  ASSERT_EQ(entries.size(), 5);
  // Captions count from 1, with the digit as the shortcut key, whereas the keys in the INI file
  // count from F0.
  EXPECT_EQ(entries[0]->text(), QStringLiteral("&1 ") + cards[3]);
  EXPECT_EQ(entries[4]->text(), QStringLiteral("&5 ") + cards[1]);
  // After a separator at the end of the File menu.
  const QList<QAction*> all = window->FileMenu().actions();
  EXPECT_TRUE(all[all.indexOf(entries[0]) - 1]->isSeparator());
  EXPECT_EQ(all.back(), entries[4]);
  // The values come back in file order, so this also proves that the section is written in the
  // order of the list.
  const QStringList stored = TIniFile(IniFileName()).ReadSectionValues(QStringLiteral("MRU"));
  EXPECT_EQ(stored, window->RecentFiles().Files());
}

TEST_F(MainFileTest, ARecentFileReopensAndAVanishedOneIsReported) {
  const QString a = MakeCard(QStringLiteral("a.orv"));
  const QString b = MakeCard(QStringLiteral("b.orv"));
  Start();
  window->OpenBCFile(a);
  window->OpenBCFile(b);
  // The list is b, a at this point, so entry 1 is a.
  window->RecentFileEntries()[1]->trigger();
  // Pending events run before the checks, so that work the menu entry leaves to the event loop is
  // finished.
  QCoreApplication::processEvents();
  EXPECT_EQ(window->CardFileName(), a);
  EXPECT_EQ(window->RecentFiles().Files(), (QStringList{a, b}));
  QFile::remove(b);
  // Reopening a moved b to entry 1, the file just removed. Choosing it reports the loss and takes
  // it off the list, while the open card's entry stays.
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
  // The first window is destroyed before the second starts, so the card can only be found again
  // through the INI file.
  window.reset();
  Start();
  EXPECT_EQ(window->CardFileName(), path);
  EXPECT_EQ(Panel().Objects().size(), 1u);
  EXPECT_FALSE(window->ChangesMade());
  EXPECT_EQ(window->windowTitle(), QStringLiteral("Orvanel - last.orv"));
}

// A card that stopped the program while it was reopened at start (its mark is still in the
// preferences) is reopened only when the user says so; a start that went well leaves no mark.
TEST_F(MainFileTest, ACardThatStoppedTheProgramAtStartIsReopenedOnlyWhenAsked) {
  const QString path = MakeCard(QStringLiteral("heavy.orv"));
  const TIniFile ini(home.Path(QStringLiteral("ORV.INI")));
  ini.WriteString(QStringLiteral("MRU"), QStringLiteral("F0"), path);
  Start();
  EXPECT_EQ(window->CardFileName(), path);
  EXPECT_TRUE(ui->questions.isEmpty());
  EXPECT_FALSE(ini.SectionExists(QStringLiteral("Startup")));
  window.reset();

  const QString question = QStringLiteral(
      "Orvanel: The program stopped while it opened the card heavy.orv at its last start.\nOpen it again?");
  for (const bool answer : {false, true}) {
    SCOPED_TRACE(answer);
    ini.WriteString(QStringLiteral("Startup"), QStringLiteral("Opening"), path);
    ui->questions.clear();
    ui->yesNoAnswers = {answer};
    Start();
    EXPECT_EQ(ui->questions, QStringList{question});
    EXPECT_EQ(window->CardFileName(), answer ? path : QString());
    EXPECT_EQ(Panel().Objects().size(), answer ? 1u : 0u);
    EXPECT_EQ(window->RecentFiles().Files(), QStringList{path});
    EXPECT_FALSE(ini.SectionExists(QStringLiteral("Startup")));
    window.reset();
  }

  // The mark of another card asks nothing.
  ini.WriteString(QStringLiteral("Startup"), QStringLiteral("Opening"), Saved(QStringLiteral("other.orv")));
  ui->questions.clear();
  Start();
  EXPECT_TRUE(ui->questions.isEmpty());
  EXPECT_EQ(window->CardFileName(), path);
}

// The reopened path is the list's own first entry, which opening moves to the front again.
TEST_F(MainFileTest, StartUpWithTwoRecentCardsReopensTheFirstAndKeepsBoth) {
  const QString a = MakeCard(QStringLiteral("a.orv"));
  const QString b = MakeCard(QStringLiteral("b.orv"));
  WriteText(Saved(QStringLiteral("b.ORB")), "/no/such/picture.bmp\r\n");
  const TIniFile ini(home.Path(QStringLiteral("ORV.INI")));
  ini.WriteString(QStringLiteral("MRU"), QStringLiteral("F0"), a);
  ini.WriteString(QStringLiteral("MRU"), QStringLiteral("F1"), b);
  Start();
  EXPECT_EQ(window->CardFileName(), a);
  EXPECT_EQ(window->windowTitle(), QStringLiteral("Orvanel - a.orv"));
  // The companion file is looked up for the card that was opened, not for the entry that moved up.
  EXPECT_TRUE(window->BackgroundFile().isEmpty());
  EXPECT_EQ(window->RecentFiles().Files(), (QStringList{a, b}));
  EXPECT_EQ(ini.ReadSectionValues(QStringLiteral("MRU")), (QStringList{a, b}));
}

TEST_F(MainFileTest, StartUpNamesAVanishedRecentCardOnceAndDropsIt) {
  const QString kept = MakeCard(QStringLiteral("kept.orv"));
  const QString gone = Saved(QStringLiteral("gone.orv"));
  const TIniFile ini(home.Path(QStringLiteral("ORV.INI")));
  ini.WriteString(QStringLiteral("MRU"), QStringLiteral("F0"), gone);
  ini.WriteString(QStringLiteral("MRU"), QStringLiteral("F1"), kept);
  Start();
  EXPECT_EQ(ui->informations, QStringList{gone + QStringLiteral(" no longer exists")});
  EXPECT_TRUE(Panel().Objects().empty());
  EXPECT_TRUE(window->CardFileName().isEmpty());
  EXPECT_EQ(window->windowTitle(), QStringLiteral("Orvanel"));
  EXPECT_EQ(window->RecentFiles().Files(), QStringList{kept});
  EXPECT_EQ(window->RecentFileEntries().size(), 1);
  EXPECT_EQ(ini.ReadSectionValues(QStringLiteral("MRU")), QStringList{kept});
  // The next start says nothing and opens what is left.
  window.reset();
  ui->informations.clear();
  Start();
  EXPECT_TRUE(ui->informations.isEmpty());
  EXPECT_EQ(window->CardFileName(), kept);
}

TEST_F(MainFileTest, StartUpMakesTheWorkingFolders) {
  Start();
  // The test made none of these folders itself, so Start must have done so.
  for (const char* folder : {"saved", "bg", "bmbrush"})
    EXPECT_TRUE(QFileInfo(home.Path(QLatin1String(folder))).isDir()) << folder;
}

TEST_F(MainFileTest, DeleteRemovesTheCardFileAndItsCompanionAfterAsking) {
  const QString path = MakeCard(QStringLiteral("old.orv"));
  WriteCompanionFile(path, QStringLiteral("/pictures/x.bmp"));
  Start();
  Draw(psRectangle, {20, 20}, {120, 80});
  // Two rounds are queued: the first Delete picks the card and is answered No, the second picks it
  // again and is answered Yes.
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
  // The drawing was never saved and has nothing to do with the deleted file, so it must still
  // count as changed.
  EXPECT_TRUE(window->ChangesMade());
}

TEST_F(MainFileTest, DeleteRefusesAFileThatIsNotACard) {
  Start();
  const QString other = Saved(QStringLiteral("notes.txt"));
  WriteText(other, "hello");
  ui->openFileNames.push_back(other);
  window->Delete1Click();
  EXPECT_EQ(ui->informations, QStringList{QStringLiteral("Must be a ORV (Orvanel) file")});
  // The refusal comes before the confirmation, so the user is not asked about a file that would
  // not be deleted anyway.
  EXPECT_TRUE(ui->questions.isEmpty());
  EXPECT_TRUE(QFile::exists(other));
}

TEST_F(MainFileTest, CancelThrowsTheChangesAwayAndShowsTheSavedCard) {
  Start();
  Draw(psRectangle, {20, 20}, {120, 80});
  SaveCardAs(QStringLiteral("card.orv"));
  Draw(psEllipse, {150, 20}, {200, 80});
  // No keeps both objects. Yes goes back to the saved file, which holds only the rectangle, so the
  // count falls from two to one.
  ui->yesNoAnswers = {false, true};
  window->Cancelbutton().click();
  EXPECT_EQ(ui->questions.last(), QStringLiteral("CANCEL: Cancel all changes?"));
  EXPECT_EQ(Panel().Objects().size(), 2u);
  window->Cancelbutton().click();
  EXPECT_EQ(Panel().Objects().size(), 1u);
  EXPECT_FALSE(window->ChangesMade());
  EXPECT_TRUE(window->Cancelbutton().isHidden());
}

TEST_F(MainFileTest, ClosingTheWindowAsksAboutChangesAsExitDoes) {
  Start();
  window->show();
  window->close();
  EXPECT_TRUE(ui->questions.isEmpty()) << "nothing to save, nothing to ask";
  window->show();
  Draw(psRectangle, {20, 20}, {120, 80});
  // The close box: Cancel keeps the window and the card.
  ui->yesNoCancelAnswers.push_back(TYesNoCancel::Cancel);
  EXPECT_FALSE(window->close());
  EXPECT_EQ(ui->questions, QStringList{QStringLiteral("Save: Save changes?")});
  EXPECT_TRUE(window->isVisible());
  EXPECT_EQ(Panel().Objects().size(), 1u);
  EXPECT_TRUE(window->ChangesMade());
  // Exit asks once, and No closes without saving.
  ui->yesNoCancelAnswers.push_back(TYesNoCancel::No);
  window->Exit1Click();
  EXPECT_EQ(ui->questions.size(), 2);
  EXPECT_FALSE(window->isVisible());
  EXPECT_TRUE(QDir(home.Path(QStringLiteral("saved"))).isEmpty());
  // Closing saves the placement.
  EXPECT_TRUE(TIniFile(IniFileName()).SectionExists(QStringLiteral("TMainScreen_Placement")));
}

// Cancel (and Escape, which answers Cancel) stops every command that asks, and changes nothing.
TEST_F(MainFileTest, CancelToSaveChangesStopsEveryCommandThatAsks) {
  const QString other = MakeCard(QStringLiteral("other.orv"));
  Start();
  window->OpenBCFile(other);
  window->New1Click();
  window->show();
  Draw(psRectangle, {20, 20}, {120, 80});
  Draw(psEllipse, {150, 20}, {200, 80});
  struct Case {
    const char* name;
    std::function<void()> command;
  };
  const std::vector<Case> cases = {
      {"New", [this] { window->New1Click(); }},
      {"Open",
       [this, other] {
         ui->openFileNames.push_back(other);
         window->Open1Click();
       }},
      {"recent file", [this] { window->RecentFileEntries()[0]->trigger(); }},
      {"Exit", [this] { window->Exit1Click(); }},
      {"close box", [this] { window->close(); }},
  };
  for (const Case& c : cases) {
    ui->yesNoCancelAnswers.push_back(TYesNoCancel::Cancel);
    const qsizetype asked = ui->questions.size();
    c.command();
    QCoreApplication::processEvents();
    EXPECT_EQ(ui->questions.size(), asked + 1) << c.name;
    EXPECT_EQ(Panel().Objects().size(), 2u) << c.name;
    EXPECT_TRUE(window->ChangesMade()) << c.name;
    EXPECT_TRUE(window->CardFileName().isEmpty()) << c.name;
    EXPECT_TRUE(window->isVisible()) << c.name;
    EXPECT_EQ(window->RecentFiles().Files(), QStringList{other}) << c.name;
  }
  EXPECT_TRUE(ui->fileDialogs.empty()) << "Open stops before its dialog";
}

TEST_F(MainFileTest, TheSaveButtonSavesAsForANewCard) {
  Start();
  Draw(psRectangle, {20, 20}, {120, 80});
  // One name is queued for two clicks. The first click needs it because the card is new; the
  // second must save to the same file and open no dialog.
  ui->saveFileNames.push_back(Saved(QStringLiteral("BC0001.ORV")));
  window->Savebutton().click();
  EXPECT_TRUE(QFile::exists(Saved(QStringLiteral("BC0001.ORV"))));
  Draw(psEllipse, {150, 20}, {200, 80});
  window->Savebutton().click();
  EXPECT_EQ(ui->fileDialogs.size(), 1u) << "a card with a file is saved without a dialog";
  EXPECT_FALSE(window->ChangesMade());
}

}  // namespace

namespace {

class OffCardTest : public MainFileTest {
 protected:
  // A card saved with two texts-sized rectangles, then a narrower layout leaves them beyond the edges.
  void PrepareCard() {
    Start();
    Draw(psRectangle, {20, 20}, {120, 80});
    Draw(psRectangle, {200, 20}, {300, 80});
    Draw(psEllipse, {40, 100}, {90, 150});
    SaveCardAs(QStringLiteral("card.orv"));
    std::vector<TKvGraphicControl*> objects = Panel().Objects();
    ASSERT_EQ(objects.size(), 3u);
    objects[1]->SetLeft(Panel().Width() + 30);  // beyond the right edge
    objects[2]->SetTop(Panel().Height() - 5);   // beyond the bottom edge, by less than its height
    objects[0]->SetBounds(50, 50, 0, 30);       // no width: nobody can see it
    kept_ = objects[0];
  }
  std::size_t ObjectsInFile() {
    TComponent owner;
    TKvBusinessCardPanel panel(&owner);
    panel.SetBounds(0, 0, 336, 192);
    EXPECT_TRUE(panel.LoadFromFile(Saved(QStringLiteral("card.orv"))).ok);
    return panel.Objects().size();
  }
  TKvGraphicControl* kept_ = nullptr;
};

}  // namespace

TEST_F(OffCardTest, SaveAsksBeforeDroppingObjectsOffTheCard) {
  PrepareCard();
  window->mnuSaveClick();  // no answer scripted: Escape, which is Cancel
  ASSERT_EQ(ui->questions.size(), 1);
  EXPECT_EQ(ui->questions[0], QStringLiteral("Save: 2 objects lie outside the card and will not be saved. "
                                             "[Remove them | Move them onto the card | Cancel]"));
  EXPECT_EQ(ui->choiceDefaults, std::vector<int>{1}) << "Enter moves them onto the card: nothing is lost";
  EXPECT_EQ(Panel().Objects().size(), 3u) << "Cancel stops the save and removes nothing";
  EXPECT_TRUE(window->ChangesMade());
  EXPECT_EQ(ObjectsInFile(), 3u);

  ui->choices.push_back(0);  // Remove them
  window->mnuSaveClick();
  EXPECT_TRUE(Panel().Objects().empty()) << "the off-card objects and the zero-width one are gone";
  EXPECT_FALSE(window->ChangesMade());
  EXPECT_EQ(ObjectsInFile(), 0u);
}

TEST_F(OffCardTest, MovingThemOntoTheCardKeepsThemInTheFile) {
  PrepareCard();
  ui->choices.push_back(1);  // Move them onto the card
  ui->saveFileNames.push_back(Saved(QStringLiteral("card.orv")));
  window->mnuSaveAsClick();
  ASSERT_EQ(Panel().Objects().size(), 2u) << "only the zero-width object goes, quietly";
  for (TKvGraphicControl* o : Panel().Objects()) {
    EXPECT_LE(o->Left() + std::min(o->Width(), 10), Panel().Width());
    EXPECT_LE(o->Top() + std::min(o->Height(), 10), Panel().Height());
    EXPECT_GE(o->Left(), 0);
    EXPECT_GE(o->Top(), 0);
    EXPECT_LE(o->Left() + o->Width(), Panel().Width()) << "a card-sized object lies wholly on the card";
    EXPECT_LE(o->Top() + o->Height(), Panel().Height());
  }
  EXPECT_EQ(ObjectsInFile(), 2u);
  EXPECT_FALSE(window->ChangesMade());
}

TEST_F(OffCardTest, ZeroSizeObjectsAloneGoWithoutAQuestion) {
  Start();
  Draw(psRectangle, {20, 20}, {120, 80});
  SaveCardAs(QStringLiteral("card.orv"));
  Panel().Objects().front()->SetBounds(400, 400, 30, 0);  // off the card, but without height
  window->mnuSaveClick();
  EXPECT_TRUE(ui->questions.isEmpty());
  EXPECT_TRUE(Panel().Objects().empty());
  EXPECT_EQ(ObjectsInFile(), 0u);
}
