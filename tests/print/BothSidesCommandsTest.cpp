// SPDX-License-Identifier: GPL-3.0-or-later
// Print Cards with "Both sides": the back read from its file behind the
// fronts on the sheet's second side, the flip and the back nudge kept in the
// preferences, and a stack turned by hand printed as two jobs with the
// question between them.

#include "PrintFixture.h"
#include "core/Kvfiler.h"
#include "platform/base/IniFile.h"
#include "print/PrintCommands.h"
#include "print/Printlbl.h"
#include "print/Selectsl.h"
#include "print/SidesGroup.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QSpinBox>
#include <QTemporaryDir>

namespace {

class BothSidesCommandsTest : public PrintFixture {
 protected:
  void SetUp() override {
    PrintFixture::SetUp();
    AddShape(0, 0, 336, 192);
    // The back: one rectangle in the card's right half.
    TComponent backOwner;
    auto* back = new TKvBusinessCardPanel(&backOwner);
    back->SetBounds(0, 0, 336, 192);
    auto* s = new TBCShapes(&backOwner);
    s->Loaded();
    back->PlaceNewObject(s, {168, 0, 336, 192});
    backFile = dir.filePath(QStringLiteral("back.orv"));
    ASSERT_TRUE(back->SaveToFile(backFile).ok);
    TPrintContext context;
    context.panel = panel;
    context.layout = &layout;
    context.backgroundFile = &background;
    context.showBottomMarginWarning = &showWarning;
    context.preferencesFile = dir.filePath(QStringLiteral("ORV.INI"));
    context.sides = [this] { return TCardSidesSource{backFile, false}; };
    commands = std::make_unique<TPrintCommands>(context);
    commands->SetPrintTarget(&report);
    ui->onModal = [this](QDialog& d) {
      if (auto* select = dynamic_cast<TSelectSpecificLabels*>(&d)) {
        EXPECT_TRUE(select->Sides->BothSidesCheck->isEnabled());
        select->Sides->BothSidesCheck->setChecked(true);
        select->Sides->FlipBox->setCurrentIndex(flipIndex);
        select->Sides->BackDownEdit->setValue(2);
        select->SelectnoneClick();
        select->FormMouseDown(select->Rectangle(0).Left + 2, select->Rectangle(0).Top + 2);
        select->OKbuttonClick();
        return select->result();
      }
      if (auto* status = dynamic_cast<TLabelPrinter*>(&d)) {
        status->FormActivate();
        QCoreApplication::processEvents();
        lastPages = Pages(report);
        pagesPerRun.push_back(static_cast<int>(lastPages.size()));
        report.Clear();
        return status->result();
      }
      return kModalCancel;
    };
  }

  QTemporaryDir dir;
  QString backFile, background;
  bool showWarning = false;
  TSheetLayout layout;
  TRecordingReport report;
  std::unique_ptr<TPrintCommands> commands;
  int flipIndex = 0;
  std::vector<int> pagesPerRun;
  std::vector<std::vector<ReportOp>> lastPages;
};

TEST_F(BothSidesCommandsTest, TheBackFollowsItsFrontMirroredAndNudged) {
  commands->mnuPrintClick();
  ASSERT_EQ(pagesPerRun, std::vector<int>{2});
  // Position 1's back: its rectangle, 1.75 in into the back card, behind the card at 8.5 - 0.75 - 3.5 inches.
  const auto corners = Corners(lastPages[1]);
  ASSERT_EQ(corners.size(), 1u);
  EXPECT_NEAR(corners[0].first, 4.25 + 1.75, 0.005);
  EXPECT_NEAR(corners[0].second, 0.5 + 2 / 32.0, 0.005);
  EXPECT_TRUE(commands->BothSides());
  EXPECT_EQ(report.Duplex(), rdSimplex) << "the run's duplex is put back afterwards";
  const TIniFile ini(dir.filePath(QStringLiteral("ORV.INI")));
  EXPECT_EQ(back_side::ReadBackNudges(ini), (TBackNudges{2, 0}));
  EXPECT_EQ(back_side::ReadDuplexFlip(ini), TDuplexFlip::LongEdge);
}

TEST_F(BothSidesCommandsTest, AStackTurnedByHandIsTwoJobsWithTheQuestionBetween) {
  flipIndex = 2;
  ui->yesNoAnswers.push_back(true);
  commands->mnuPrintClick();
  EXPECT_EQ(pagesPerRun, (std::vector<int>{1, 1}));
  ASSERT_EQ(ui->questions.size(), 1);
  EXPECT_TRUE(ui->questions[0].contains(TPrintCommands::TurnStackQuestion()));
  EXPECT_EQ(report.documentsBegun, 2);
  // No at the question: the backs are not printed.
  pagesPerRun.clear();
  ui->yesNoAnswers.push_back(false);
  commands->mnuPrintClick();
  EXPECT_EQ(pagesPerRun, std::vector<int>{1});
}

}  // namespace
