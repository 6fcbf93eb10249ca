// SPDX-License-Identifier: GPL-3.0-or-later
// The "Print for a List of People" command end to end: the list chosen in its
// dialog, the cards printed for each person through the print commands, and
// the card as it was afterwards.

#include "AppFixture.h"
#include "TestSupport.h"
#include "app/PeoplePrint.h"
#include "platform/graphics/RecordingReport.h"
#include "print/PrintCommands.h"
#include "print/Printlbl.h"
#include "print/Selectsl.h"
#include "text/Kvbclabel.h"
#include "text/TextObjects.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QLabel>
#include <QListWidget>
#include <QSpinBox>

namespace {

class PeoplePrintTest : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterTextObjects();
    panel = new TKvBusinessCardPanel(&owner);
    panel->SetBounds(0, 0, 336, 192);
    panel->PersonalInfo()[0] = QStringLiteral("Ada Example");
    name = AddText(10, 10, QStringLiteral("Ada Example"));
    phone = AddText(10, 60, QStringLiteral("Tel. {Phone 1}"));
    TPrintContext context;
    context.panel = panel;
    context.layout = &layout;
    context.backgroundFile = &background;
    context.showBottomMarginWarning = &showWarning;
    commands = std::make_unique<TPrintCommands>(context);
    commands->SetPrintTarget(&report);
    WriteText(folder.Path(QStringLiteral("team.csv")),
              "Name,Phone 1\nAnn One,555 01\nBen Two,555 02\nCy Three,555 03\n");
  }

  TKvBusinessCardLabel* AddText(int left, int top, const QString& caption) {
    auto* label = new TKvBusinessCardLabel(&owner);
    label->SetParent(panel);
    label->Loaded();
    label->SetCaption(caption);
    panel->PlaceNewObject(label, {left, top, left + 250, top + 30});
    return label;
  }

  // Answers the windows in turn: the people dialog (list chosen, then cardsPerPerson and Print), the card
  // positions, the status window.
  int Answer(QDialog& d) {
    if (auto* people = dynamic_cast<TPeoplePrint*>(&d)) {
      matches = people->MatchList->count();
      people->OKButtonClick();  // no list yet: a beep, the dialog stays
      ui->openFileNames.push_back(folder.Path(QStringLiteral("team.csv")));
      people->ListButtonClick();
      listLabel = people->ListLabel->text();
      people->PerPersonEdit->setValue(perPerson);
      people->OKButtonClick();
      return people->result();
    }
    if (auto* select = dynamic_cast<TSelectSpecificLabels*>(&d)) {
      select->OKbuttonClick();
      return select->result();
    }
    if (auto* status = dynamic_cast<TLabelPrinter*>(&d)) {
      status->FormActivate();
      QCoreApplication::processEvents();
      return status->result();
    }
    return kModalCancel;
  }

  QStringList Texts() const {
    QStringList out;
    for (const ReportOp& op : report.Ops())
      if (op.kind == ReportOp::TextOut && !out.contains(op.text)) out.append(op.text);
    return out;
  }

  TComponent owner;
  TKvBusinessCardPanel* panel = nullptr;
  TKvBusinessCardLabel* name = nullptr;
  TKvBusinessCardLabel* phone = nullptr;
  TSheetLayout layout;
  QString background;
  bool showWarning = false;
  TRecordingReport report;
  std::unique_ptr<TPrintCommands> commands;
  testing_support::ScopedUI ui;
  ScopedProgramFolder folder;
  int matches = 0;
  int perPerson = 1;
  QString listLabel;
};

TEST_F(PeoplePrintTest, EachPersonsCardsArePrintedAndTheCardStaysAsItWas) {
  perPerson = 2;
  ui->onModal = [this](QDialog& d) { return Answer(d); };
  PeoplePrintCommand(*panel, *commands, folder.Path(), nullptr);
  EXPECT_EQ(matches, 2) << "the name text and the phone placeholder";
  EXPECT_EQ(listLabel, QStringLiteral("team.csv: 3 people"));
  EXPECT_EQ(ui->beeps, 1) << "Print without a list";
  const QStringList texts = Texts();
  for (const char* t : {"Ann One", "Ben Two", "Cy Three", "Tel. 555 01", "Tel. 555 03"})
    EXPECT_TRUE(texts.contains(QLatin1String(t))) << t;
  EXPECT_FALSE(texts.contains(QStringLiteral("Ada Example")));
  EXPECT_EQ(report.documentsBegun, 1);
  EXPECT_EQ(name->Caption(), QStringLiteral("Ada Example"));
  EXPECT_EQ(phone->Caption(), QStringLiteral("Tel. {Phone 1}"));
}

TEST_F(PeoplePrintTest, AListThatCannotBeReadIsNamedAndNothingPrints) {
  WriteText(folder.Path(QStringLiteral("bad.csv")), "Name\n\"Ann\n");
  ui->onModal = [this](QDialog& d) {
    auto* people = dynamic_cast<TPeoplePrint*>(&d);
    if (!people) return kModalCancel;
    ui->openFileNames.push_back(folder.Path(QStringLiteral("bad.csv")));
    people->ListButtonClick();
    EXPECT_FALSE(people->HasList());
    return kModalCancel;
  };
  PeoplePrintCommand(*panel, *commands, folder.Path(), nullptr);
  ASSERT_EQ(ui->informations.size(), 1);
  EXPECT_EQ(ui->informations[0],
            QStringLiteral("The list bad.csv cannot be used.\nLine 2: a quoted field is not closed."));
  EXPECT_EQ(report.documentsBegun, 0);
}

}  // namespace
