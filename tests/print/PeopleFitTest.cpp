// SPDX-License-Identifier: GPL-3.0-or-later
// A team's cards as they print: every value whole (grown, then set smaller,
// and only cut when even the smallest font leaves the card), every person on
// a sheet of their own place and never a sheet repeated as printer copies,
// and the card as it was afterwards, texts, fonts and bounds.

#include "PrintFixture.h"
#include "platform/report/ReportPrinter.h"
#include "print/LabelRun.h"
#include "print/PeopleMerge.h"
#include "text/Kvbclabel.h"
#include "text/Kvpmlabel.h"
#include "text/TextObjects.h"

#include <QImage>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

namespace {

// 34 and 40 characters.
const QString kLongName = QStringLiteral("Maximiliane Archer-Wolfenstein Jr.");
const QString kLongEmail = QStringLiteral("maximiliane.archer@wolfenstein-group.com");

class PeopleFitTest : public PrintFixture {
 protected:
  void SetUp() override {
    PrintFixture::SetUp();
    RegisterTextObjects();
    name = AddText(12, 12, QStringLiteral("{Name}"));
    email = AddText(12, 120, QStringLiteral("{E-mail}"));
    for (int i = 0; i < 25; ++i) {
      TPersonalInfo p;
      p[0] = i == 0 ? kLongName : QStringLiteral("Person %1").arg(i + 1);
      p[8] = i == 0 ? kLongEmail : QStringLiteral("p%1@example.com").arg(i + 1);
      people.push_back(p);
    }
  }

  TKvBusinessCardLabel* AddText(int left, int top, const QString& caption) {
    auto* label = new TKvBusinessCardLabel(&owner);
    label->SetParent(panel);
    label->Loaded();
    label->SetCaption(caption);
    label->Font().SetName(QStringLiteral("Arial"));
    label->Font().SetSize(12);
    panel->PlaceNewObject(label, {left, top, left + 60, top + 24});
    return label;
  }

  struct Snapshot {
    QString caption;
    int height, left, top, width, boundsHeight;
    bool operator==(const Snapshot&) const = default;
  };
  static Snapshot Take(const TKvBusinessCardLabel& t) {
    return {t.Caption(), t.Font().Height(), t.Left(), t.Top(), t.Width(), t.Height()};
  }

  TKvBusinessCardLabel* name = nullptr;
  TKvBusinessCardLabel* email = nullptr;
  std::vector<TPersonalInfo> people;
};

TEST_F(PeopleFitTest, ALongValueGrowsItsTextThenShrinksItsFontAndOnlyThenIsCut) {
  const Snapshot nameBefore = Take(*name), emailBefore = Take(*email);
  const QString tooLong =
      QStringLiteral("Maximiliane Archer-Wolfenstein of the House of Very Long Names Indeed, Keeper of the Seals");
  people[1][0] = tooLong;
  const TPeopleList list = TPeopleList::Of(people);
  TPeopleMerge merge(*panel, TPersonalInfo());
  merge.SetList(list);

  merge.Apply(0);
  EXPECT_EQ(name->Caption(), kLongName);
  EXPECT_EQ(name->Font().Size(), 12) << "a name that fits keeps its font";
  EXPECT_GE(name->Width(), name->Font().TextWidth(kLongName)) << "the text grew to hold the whole name";
  EXPECT_LE(name->Left() + name->Width(), panel->Width()) << "and stays on the card";
  EXPECT_GE(email->Width(), email->Font().TextWidth(kLongEmail));
  EXPECT_TRUE(merge.Cuts().empty());

  merge.Apply(1);
  EXPECT_EQ(name->Font().Size(), TPeopleMerge::kSmallestFontSize) << "too long at any size: the smallest font";
  ASSERT_EQ(merge.Cuts().size(), 1u);
  EXPECT_EQ(merge.Cuts()[0], (TTextCut{1, QStringLiteral("\"{Name}\""), tooLong}));
  EXPECT_EQ(merge.CutMessage(merge.Cuts()[0]),
            QStringLiteral("Person 2 (%1): \"{Name}\" is cut at the card's edge even at 6 pt.").arg(tooLong));
  EXPECT_EQ(name->Left() + name->Width(), panel->Width()) << "cut at the card's edge";

  // A value that fits at a smaller size is set smaller, not cut.
  people[2][0] = tooLong.left(50);
  const TPeopleList second = TPeopleList::Of(people);
  merge.SetList(second);
  merge.Apply(2);
  EXPECT_LT(name->Font().Size(), 12);
  EXPECT_GT(name->Font().Size(), TPeopleMerge::kSmallestFontSize);
  EXPECT_LE(name->Left() + name->Font().TextWidth(people[2][0]), panel->Width());
  EXPECT_TRUE(merge.Cuts().empty());
  merge.Apply(3);
  EXPECT_EQ(name->Font().Size(), 12) << "the next person starts from the card's own font";

  merge.Restore();
  EXPECT_EQ(Take(*name), nameBefore) << "text, font and bounds as they were";
  EXPECT_EQ(Take(*email), emailBefore);
  EXPECT_EQ(merge.FindCuts().size(), 1u) << "the dry run finds the cut of person 2";
  EXPECT_EQ(Take(*name), nameBefore);
}

TEST_F(PeopleFitTest, AMultiLineTextTakesEachLinesValueAndComesBackWhole) {
  auto* block = new TKvMultiLineLabel(&owner);
  block->Loaded();
  panel->PlaceNewObject(block, {200, 150, 260, 180});
  block->SetItems({QStringLiteral("{Name}"), QStringLiteral("Mail: {E-mail}")});
  const QStringList itemsBefore = block->Items();
  const QRect boundsBefore(block->Left(), block->Top(), block->Width(), block->Height());
  const TPeopleList list = TPeopleList::Of(people);
  TPeopleMerge merge(*panel, TPersonalInfo());
  merge.SetList(list);
  merge.Apply(1);
  EXPECT_EQ(block->Items(), QStringList({QStringLiteral("Person 2"), QStringLiteral("Mail: p2@example.com")}));
  EXPECT_GE(block->Width(), block->ScaledFont().TextWidth(QStringLiteral("Mail: p2@example.com")));
  merge.Restore();
  EXPECT_EQ(block->Items(), itemsBefore);
  EXPECT_EQ(QRect(block->Left(), block->Top(), block->Width(), block->Height()), boundsBefore);
}

TEST_F(PeopleFitTest, ARunRestoresTheBoundsItGrewAtAnyZoom) {
  // The card is shown at 150 %; the run draws at 100 % and the card comes back at 150 % as it was.
  panel->SetScaleFactor(1.5f);
  const Snapshot nameBefore = Take(*name), emailBefore = Take(*email);
  const TPeopleList list = TPeopleList::Of(people);
  TPeopleMerge merge(*panel, TPersonalInfo());
  merge.SetList(list);
  TLabelRun run(*panel);
  run.ProcessMessages = [] {};
  PreparePeopleRun(run, merge, people.size(), 1, false);
  TRecordingReport report;
  run.Bind(report);
  panel->SetScaleFactor(1.0f);
  ASSERT_TRUE(report.Execute());
  panel->SetScaleFactor(1.5f);
  EXPECT_EQ(Take(*name), nameBefore);
  EXPECT_EQ(Take(*email), emailBefore);
}

TEST_F(PeopleFitTest, TwentyFivePeopleAreThreeDifferentSheetsNeverCopies) {
  struct Case {
    const char* what;
    bool fields;  // whether the card has texts that take values
  } cases[] = {{"a card with fields", true}, {"a card without fields", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    if (!c.fields) {
      name->SetCaption(QStringLiteral("Our Team"));
      email->SetCaption(QStringLiteral("www.example.com"));
    }
    const TPeopleList list = TPeopleList::Of(people);
    TPeopleMerge merge(*panel, TPersonalInfo());
    merge.SetList(list);
    EXPECT_EQ(merge.Empty(), !c.fields);
    TLabelRun run(*panel);
    run.ProcessMessages = [] {};
    run.PageCount = 50;  // what "Number of pages" said last; the list decides
    TRecordingReport report;
    report.SetMaxDriverCopies(999);  // a driver that would repeat one sheet
    PreparePeopleRun(run, merge, people.size(), 1, false);
    run.Bind(report);
    ASSERT_TRUE(report.Execute());
    EXPECT_EQ(report.copiesAtBegin, 1);
    const auto pages = Pages(report);
    ASSERT_EQ(pages.size(), 3u);
    // Cards per sheet: two texts a card.
    std::vector<std::size_t> cards;
    for (const auto& page : pages) cards.push_back(OfKind(page, ReportOp::TextOut).size() / 2);
    EXPECT_EQ(cards, (std::vector<std::size_t>{10, 10, 5}));
    if (c.fields) {
      QStringList last;
      for (const ReportOp* op : OfKind(pages[2], ReportOp::TextOut)) last.append(op->text);
      EXPECT_TRUE(last.contains(QStringLiteral("Person 21")));
      EXPECT_TRUE(last.contains(QStringLiteral("Person 25")));
      EXPECT_FALSE(last.contains(QStringLiteral("Person 11")));
    }
  }
}

// The sheets printed to a PDF file and rasterised: the ink of each text reaches across its value's whole width.
TEST_F(PeopleFitTest, TheInkOfEveryValueCoversItsWholeWidthOnPaper) {
  ASSERT_FALSE(QStandardPaths::findExecutable(QStringLiteral("pdftoppm")).isEmpty())
      << "pdftoppm is missing: install poppler-utils (scripts/packages.sh lists it)";
  constexpr int kDpi = 150;
  const TPeopleList list = TPeopleList::Of(people);
  TPeopleMerge merge(*panel, TPersonalInfo());
  merge.SetList(list);
  TLabelRun run(*panel);
  run.ProcessMessages = [] {};
  run.SetLayout(TSheetLayout(), TPrintNudges());
  PreparePeopleRun(run, merge, people.size(), 1, false);
  QTemporaryDir dir;
  const QString pdf = dir.filePath(QStringLiteral("team.pdf"));
  TReportPrinter printer;
  printer.SetOutputFileName(pdf);
  run.Bind(printer);
  ASSERT_TRUE(printer.Execute());
  const QString base = dir.filePath(QStringLiteral("team"));
  ASSERT_EQ(QProcess::execute(QStringLiteral("pdftoppm"),
                              {QStringLiteral("-r"), QString::number(kDpi), QStringLiteral("-gray"),
                               QStringLiteral("-png"), QStringLiteral("-f"), QStringLiteral("1"), QStringLiteral("-l"),
                               QStringLiteral("1"), QStringLiteral("-singlefile"), pdf, base}),
            0);
  const QImage sheet(base + QStringLiteral(".png"));
  ASSERT_FALSE(sheet.isNull());
  const double ppi = Screen::PixelsPerInch();
  // The first card: 0.75 in from the left and 0.5 in from the top of the default layout; only its own column.
  const double cardLeft = run.LeftMargin, cardTop = run.TopMargin;
  const auto expectWhole = [&](const TKvBusinessCardLabel& text, const QString& value) {
    TFont font;
    font.Assign(text.Font());
    const double left = cardLeft + 12 / ppi;
    const double wanted = left + font.TextWidth(value) / ppi;
    const double top = cardTop + text.Top() / ppi;
    double reached = 0;
    // Only the first card's column: the card to its right begins HPitch further on.
    for (int y = static_cast<int>(top * kDpi); y < static_cast<int>((top + text.Height() / ppi) * kDpi); ++y)
      for (int x = static_cast<int>(left * kDpi); x < static_cast<int>((cardLeft + run.HPitch) * kDpi); ++x)
        if (qGray(sheet.pixel(x, y)) < 128) reached = std::max(reached, (x + 1.0) / kDpi);
    EXPECT_GT(reached, wanted - 0.06) << value.toStdString() << " ends at " << reached << " in, not " << wanted;
    EXPECT_LE(reached, cardLeft + run.CardWidth) << "on the card";
  };
  expectWhole(*name, kLongName);
  expectWhole(*email, kLongEmail);
}

}  // namespace
