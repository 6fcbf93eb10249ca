// SPDX-License-Identifier: GPL-3.0-or-later
// The "Print for a List of People" command end to end: the list chosen in its
// dialog, the cards printed for each person through the print commands, and
// the card as it was afterwards.

#include "AppFixture.h"
#include "TestSupport.h"
#include "app/PeoplePrint.h"
#include "platform/base/IniFile.h"
#include "platform/graphics/RecordingReport.h"
#include "print/Prevue.h"
#include "print/PrintCommands.h"
#include "print/Printlbl.h"
#include "print/Selectsl.h"
#include "text/Kvbclabel.h"
#include "text/TextObjects.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QCoreApplication>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <QToolButton>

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

TEST_F(PeoplePrintTest, ThePreviewTurnsPagesPrintsAndGivesBackTheDialogWithItsListAndSettings) {
  QByteArray csv = "Name,Phone 1\n";
  for (int i = 1; i <= 25; ++i) csv += "Person " + QByteArray::number(i) + ",555 " + QByteArray::number(i) + "\n";
  WriteText(folder.Path(QStringLiteral("team25.csv")), csv);
  int peopleShown = 0, previews = 0;
  QStringList captions;
  bool pagesAsked = true;
  ui->onModal = [&](QDialog& d) -> int {
    if (auto* people = dynamic_cast<TPeoplePrint*>(&d)) {
      if (++peopleShown == 1) {
        ui->openFileNames.push_back(folder.Path(QStringLiteral("team25.csv")));
        people->ListButtonClick();
        people->NewSheetCheck->setChecked(false);
        people->PerPersonEdit->setValue(1);
      } else {
        // Back from the preview: the same list and settings.
        EXPECT_TRUE(people->HasList());
        EXPECT_EQ(people->ListLabel->text(), QStringLiteral("team25.csv: 25 people"));
      }
      people->PreviewButtonClick();
      return people->result();
    }
    if (auto* preview = dynamic_cast<TPreviewForm*>(&d)) {
      ++previews;
      preview->FormActivate();
      EXPECT_TRUE(preview->PrintButton->isVisibleTo(preview));
      captions << preview->windowTitle();
      preview->NextPageButton->click();
      captions << preview->windowTitle();
      QKeyEvent down(QEvent::KeyPress, Qt::Key_PageDown, Qt::NoModifier);
      QCoreApplication::sendEvent(preview, &down);
      captions << preview->windowTitle();
      EXPECT_FALSE(preview->NextPageButton->isEnabled()) << "the last sheet";
      QKeyEvent up(QEvent::KeyPress, Qt::Key_PageUp, Qt::NoModifier);
      QCoreApplication::sendEvent(preview, &up);
      captions << preview->windowTitle();
      if (previews == 1)
        preview->CloseButtonClick();
      else
        preview->PrintButtonClick();
      return preview->result();
    }
    if (auto* select = dynamic_cast<TSelectSpecificLabels*>(&d)) {
      pagesAsked = select->pages->isVisibleTo(select);
      select->pages->setValue(1);
      select->OKbuttonClick();
      return select->result();
    }
    return Answer(d);
  };
  PeoplePrintCommand(*panel, *commands, folder.Path(), nullptr);
  EXPECT_EQ(peopleShown, 2);
  EXPECT_EQ(previews, 2);
  ASSERT_GE(captions.size(), 4);
  EXPECT_EQ(captions.mid(0, 4),
            QStringList({QStringLiteral("Preview Page 1 of 3"), QStringLiteral("Preview Page 2 of 3"),
                         QStringLiteral("Preview Page 3 of 3"), QStringLiteral("Preview Page 2 of 3")}));
  EXPECT_FALSE(pagesAsked) << "the list decides the sheets: no page count is asked for";
  // Printed from the preview: three different sheets, never copies of one.
  EXPECT_EQ(report.documentsBegun, 1);
  EXPECT_EQ(report.copiesAtBegin, 1);
  int pages = 1;
  for (const ReportOp& op : report.Ops()) pages += op.kind == ReportOp::NewPage;
  EXPECT_EQ(pages, 3);
  const QStringList texts = Texts();
  EXPECT_TRUE(texts.contains(QStringLiteral("Person 25")));
  EXPECT_EQ(name->Caption(), QStringLiteral("Ada Example"));

  // The list and the settings are remembered for the next time.
  const TIniFile ini(IniFileName());
  EXPECT_EQ(ini.ReadString(TPeoplePrint::kSection, QStringLiteral("File"), QString()),
            QFileInfo(folder.Path(QStringLiteral("team25.csv"))).absoluteFilePath());
  ini.WriteInteger(TPeoplePrint::kSection, QStringLiteral("CardsPerPerson"), 2);
  bool restored = false;
  ui->onModal = [&](QDialog& d) {
    if (auto* people = dynamic_cast<TPeoplePrint*>(&d)) {
      restored = people->HasList() && people->PerPersonEdit->value() == 2;
      return kModalCancel;
    }
    return kModalCancel;
  };
  PeoplePrintCommand(*panel, *commands, folder.Path(), nullptr);
  EXPECT_TRUE(restored);
}

}  // namespace
