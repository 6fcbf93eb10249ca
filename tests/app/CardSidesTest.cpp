// SPDX-License-Identifier: GPL-3.0-or-later
// The two sides of a card in the main window: choosing a back, switching
// sides with each side's own undo steps, the caption, the back named in the
// companion file; the print-shop export's pre-print check with Go to.

#include "MainFixture.h"
#include "app/CardGuides.h"
#include "app/CardSides.h"
#include "app/ExportCard.h"
#include "core/Companion.h"
#include "print/PrePrintDialog.h"

#include <QDoubleSpinBox>
#include <QListWidget>
#include <QToolButton>

namespace {

class CardSidesTest : public MainFixture {
 protected:
  // A saved front with one rectangle on screen, and a new back chosen through "Back Side...".
  void FrontWithNewBack() {
    Start();
    front = MakeCard(QStringLiteral("front.orv"));
    window->OpenBCFile(front);
    back = Saved(QStringLiteral("front back.orv"));
    ui->onModal = [](QDialog& d) {
      EXPECT_NE(dynamic_cast<TBackSideDialog*>(&d), nullptr);
      return static_cast<int>(TBackSideDialog::bcChoose);
    };
    ui->saveFileNames.push_back(back);
    window->BackSide1Click();
    ui->onModal = nullptr;
  }

  QString front, back;
};

TEST_F(CardSidesTest, AChosenBackIsMadeNamedInTheCompanionFileAndShownByTheSwitch) {
  FrontWithNewBack();
  EXPECT_EQ(window->BackFileName(), back);
  EXPECT_TRUE(QFileInfo::exists(back)) << "a new back is an empty card";
  EXPECT_TRUE(window->ChangesMade());
  EXPECT_TRUE(window->BackButton().isEnabled());
  EXPECT_TRUE(window->windowTitle().endsWith(QStringLiteral("front.orv (Front)")))
      << window->windowTitle().toStdString();
  window->mnuSaveClick();
  EXPECT_EQ(CompanionBackFile(front), back);
  EXPECT_EQ(ReadCompanionFile(front), QString()) << "no background: the first line stays empty";

  // Opened again, the card knows its back; removing it leaves a companion file with nothing to name.
  window->OpenBCFile(front);
  EXPECT_EQ(window->BackFileName(), back);
  ui->onModal = [](QDialog&) { return static_cast<int>(TBackSideDialog::bcRemove); };
  window->BackSide1Click();
  EXPECT_TRUE(window->BackFileName().isEmpty());
  EXPECT_FALSE(window->BackButton().isEnabled());
  window->mnuSaveClick();
  EXPECT_TRUE(CompanionBackFile(front).isEmpty());
  EXPECT_TRUE(QFileInfo::exists(back)) << "the back's own file stays";
}

TEST_F(CardSidesTest, EachSideKeepsItsOwnObjectsAndUndoSteps) {
  FrontWithNewBack();
  window->mnuSaveClick();
  ASSERT_EQ(Panel().Objects().size(), 1u);
  Draw(psRectangle, {100, 100}, {150, 140});
  ASSERT_TRUE(window->History().CanUndo());
  ui->yesNoCancelAnswers.push_back(TYesNoCancel::Yes);
  ASSERT_TRUE(window->ShowSide(true));
  EXPECT_TRUE(window->ShowingBack());
  EXPECT_TRUE(window->BackButton().isChecked());
  EXPECT_TRUE(window->windowTitle().contains(QStringLiteral("front back.orv (Back of front.orv)")))
      << window->windowTitle().toStdString();
  EXPECT_TRUE(Panel().Objects().empty());
  EXPECT_FALSE(window->History().CanUndo()) << "the back has no steps of its own yet";
  Draw(psEllipse, {20, 20}, {80, 60});
  ASSERT_EQ(Panel().Objects().size(), 1u);
  // Back to the front: the back is saved on Yes, the front comes back with its two objects and its step.
  ui->yesNoCancelAnswers.push_back(TYesNoCancel::Yes);
  ASSERT_TRUE(window->FrontButton().isEnabled());
  window->FrontButton().click();
  EXPECT_FALSE(window->ShowingBack());
  EXPECT_EQ(Panel().Objects().size(), 2u);
  ASSERT_TRUE(window->History().CanUndo());
  EXPECT_TRUE(window->History().Undo());
  EXPECT_EQ(Panel().Objects().size(), 1u);
  // And the back keeps its ellipse and its step.
  ui->yesNoCancelAnswers.push_back(TYesNoCancel::No);
  ASSERT_TRUE(window->ShowSide(true));
  EXPECT_EQ(Panel().Objects().size(), 1u);
  EXPECT_TRUE(window->History().CanUndo());
}

TEST_F(CardSidesTest, AnUnsavedCardCannotShowABackAndCancelKeepsTheSide) {
  Start();
  window->SetBackFile(MakeCard(QStringLiteral("b.orv")));
  EXPECT_FALSE(window->ShowSide(true));
  ASSERT_EQ(ui->informations.size(), 1);
  EXPECT_TRUE(ui->informations[0].startsWith(QStringLiteral("Save the card first")));
  const QString front = MakeCard(QStringLiteral("f.orv"));
  window->OpenBCFile(front);
  window->SetBackFile(MakeCard(QStringLiteral("b.orv")));
  ui->yesNoCancelAnswers.push_back(TYesNoCancel::Cancel);
  EXPECT_FALSE(window->ShowSide(true));
  EXPECT_FALSE(window->ShowingBack());
  EXPECT_TRUE(window->ChangesMade());
}

// Delete removes a side's file from under the open card: the card must not go on naming a file that is gone.
TEST_F(CardSidesTest, DeletingTheBackFromEitherSideLeavesAFrontThatNamesNoBack) {
  for (const bool fromBack : {false, true}) {
    SCOPED_TRACE(fromBack ? "back on screen" : "front on screen");
    FrontWithNewBack();
    window->mnuSaveClick();
    ASSERT_EQ(CompanionBackFile(front), back);
    if (fromBack) {
      ASSERT_TRUE(window->ShowSide(true));
      Draw(psEllipse, {20, 20}, {80, 60});  // unsaved work on the back goes with its file, unasked
    }
    const qsizetype asked = ui->questions.size();
    ui->openFileNames = {back};
    ui->yesNoAnswers = {true};
    window->Delete1Click();
    EXPECT_EQ(ui->questions.size(), asked + 1) << "only the confirmation is asked";
    EXPECT_FALSE(QFileInfo::exists(back));
    EXPECT_FALSE(window->ShowingBack());
    EXPECT_EQ(window->CardFileName(), front);
    EXPECT_EQ(Panel().Objects().size(), 1u) << "the front's rectangle is on screen";
    EXPECT_TRUE(window->BackFileName().isEmpty());
    EXPECT_FALSE(window->BackButton().isEnabled());
    EXPECT_TRUE(CompanionBackFile(front).isEmpty()) << "the front's companion file no longer names the back";
    EXPECT_FALSE(window->windowTitle().contains(QStringLiteral("(Front)")));
    window.reset();
  }
}

TEST_F(CardSidesTest, DeletingTheFrontWhileItsBackIsShownLeavesTheBackAsACardOfItsOwn) {
  FrontWithNewBack();
  window->mnuSaveClick();
  ASSERT_TRUE(window->ShowSide(true));
  ui->openFileNames = {front};
  ui->yesNoAnswers = {true};
  window->Delete1Click();
  EXPECT_FALSE(QFileInfo::exists(front));
  EXPECT_EQ(window->CardFileName(), back);
  EXPECT_FALSE(window->ShowingBack());
  EXPECT_TRUE(window->BackFileName().isEmpty());
  EXPECT_FALSE(window->FrontButton().isEnabled());
  EXPECT_TRUE(window->windowTitle().endsWith(QStringLiteral("front back.orv"))) << window->windowTitle().toStdString();
}

TEST_F(CardSidesTest, GuidesStandTheBleedOutsideAndTheSafeAreaInsideTheCard) {
  Start();
  window->MenuEntry(QStringLiteral("ShowBleedAndSafeArea1"))->trigger();
  ASSERT_TRUE(window->Guides().isVisible());
  const QRect card = Panel().Host()->geometry();
  const double mm = 96 / 25.4 * static_cast<double>(Panel().ScaleFactor());
  EXPECT_NEAR(window->Guides().BleedRect().left(), card.left() - 3 * mm, 0.01);
  EXPECT_NEAR(window->Guides().SafeRect().right(), card.left() + card.width() - 3 * mm, 0.01);
  window->MenuEntry(QStringLiteral("ShowBleedAndSafeArea1"))->trigger();
  EXPECT_FALSE(window->Guides().isVisible());
}

TEST_F(CardSidesTest, ThePrePrintCheckListsTheCardAndGoToSelectsTheObject) {
  Start();
  window->SetBackFile(QString());
  Draw(psRectangle, {4, 60}, {100, 120});  // across the safe area, short of the trim
  TKvGraphicControl* near = Panel().Objects().back();
  int shown = 0;
  ui->onModal = [&](QDialog& d) {
    if (auto* exportDialog = dynamic_cast<TExportCard*>(&d)) {
      exportDialog->FormatBox->setCurrentIndex(3);
      EXPECT_TRUE(exportDialog->BleedEdit->isEnabled());
      return kModalOk;
    }
    auto& check = dynamic_cast<TPrePrintCheckDialog&>(d);
    ++shown;
    EXPECT_EQ(check.FindingList->count(), 1);
    EXPECT_TRUE(check.FindingList->item(0)->text().contains(QStringLiteral("safe area")));
    check.GoToClick();
    return check.result();
  };
  ui->saveFileNames.push_back(Saved(QStringLiteral("shop.pdf")));
  Panel().Handle().DeselectAll();
  EXPECT_FALSE(window->MenuEntry(QStringLiteral("Export1")) == nullptr);
  window->Export1Click();
  EXPECT_EQ(shown, 1);
  EXPECT_FALSE(QFileInfo::exists(Saved(QStringLiteral("shop.pdf")))) << "Go to stops the export";
  ASSERT_EQ(Panel().Handle().SelectedCount(), 1);
  EXPECT_EQ(Panel().Handle().SelectedAt(0), near);
}

}  // namespace
