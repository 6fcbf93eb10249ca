// SPDX-License-Identifier: GPL-3.0-or-later
// Printing one card for a list of people: which texts stand for which
// fields, where each person's cards land, how many sheets a run takes, and
// the card given back as it was.

#include "PrintFixture.h"
#include "print/BatchPrint.h"
#include "print/LabelRun.h"
#include "print/PeopleMerge.h"
#include "text/Kvbclabel.h"
#include "text/TextObjects.h"

namespace {

TPersonalInfo Person(const char* name, const char* phone = "") {
  TPersonalInfo p;
  p[0] = QString::fromUtf8(name);
  p[6] = QString::fromUtf8(phone);
  return p;
}

class PeopleMergeTest : public PrintFixture {
 protected:
  void SetUp() override {
    PrintFixture::SetUp();
    RegisterTextObjects();
    current = Person("Ada Example", "555 0100");
    panel->PersonalInfo() = current;
    name = AddText(10, 10, 200, 30, QStringLiteral("Ada Example"));
    phone = AddText(10, 50, 200, 30, QStringLiteral("Tel. {Phone 1} / {phone1}"));
    fixed = AddText(10, 90, 200, 30, QStringLiteral("Example Ltd {Shoe size}"));
  }

  TKvBusinessCardLabel* AddText(int left, int top, int width, int height, const QString& caption) {
    auto* label = new TKvBusinessCardLabel(&owner);
    label->SetParent(panel);
    label->Loaded();
    label->SetCaption(caption);
    panel->PlaceNewObject(label, {left, top, left + width, top + height});
    return label;
  }

  // The texts drawn on each page, in drawing order, with the left edge of the card they belong to.
  static std::vector<QStringList> TextsByPage(const TRecordingReport& report) {
    std::vector<QStringList> out;
    for (const auto& page : Pages(report)) {
      out.emplace_back();
      for (const ReportOp* op : OfKind(page, ReportOp::TextOut)) out.back().append(op->text);
    }
    return out;
  }

  TPersonalInfo current;
  TKvBusinessCardLabel* name = nullptr;
  TKvBusinessCardLabel* phone = nullptr;
  TKvBusinessCardLabel* fixed = nullptr;
};

TEST_F(PeopleMergeTest, TextsThatAreAFieldsValueOrNameItStandForIt) {
  TPeopleMerge merge(*panel, current);
  // What the texts say on the card, what they stand for and where they lie; never the objects' names.
  EXPECT_EQ(merge.Describe().join(QLatin1Char('\n')).toStdString(),
            "\"Ada Example\" → Name, top left\n"
            "\"Tel. {Phone 1} / {phone1}\" → Phone 1, middle left\n"
            "\"Example Ltd {Shoe size}\" → the column Shoe size, middle left");
  const TPeopleList list = TPeopleList::Of({Person("Bo Test", "555 0199"), Person("", "")});
  merge.SetList(list);
  merge.Apply(0);
  EXPECT_EQ(name->Caption(), QStringLiteral("Bo Test"));
  EXPECT_EQ(phone->Caption(), QStringLiteral("Tel. 555 0199 / 555 0199"));
  EXPECT_EQ(fixed->Caption(), QStringLiteral("Example Ltd {Shoe size}")) << "an unknown placeholder stays";
  EXPECT_EQ(merge.UnknownPlaceholders(), QStringList{QStringLiteral("{Shoe size}")});
  EXPECT_EQ(merge.Describe().value(2),
            QStringLiteral("\"Example Ltd {Shoe size}\" → nothing the list has, middle left"))
      << "the list has no such column";
  merge.Apply(1);
  EXPECT_EQ(name->Caption(), QString()) << "an empty value of a column the list has is empty on the card";
}

TEST_F(PeopleMergeTest, ThreePeopleFillTheFirstThreePositions) {
  const std::vector<TPersonalInfo> people = {Person("Ann One"), Person("Ben Two"), Person("Cy Three")};
  TLabelRun run(*panel);
  run.SetLayout(TSheetLayout(), TPrintNudges());
  run.ProcessMessages = [] {};
  TRecordingReport report;
  {
    TPeopleMerge merge(*panel, current);
    const TPeopleList list = TPeopleList::Of(people);
    merge.SetList(list);
    const TPeoplePlan plan = PreparePeopleRun(run, merge, people.size(), 1, false);
    EXPECT_EQ(plan.Sheets(), 1);
    run.Bind(report);
    ASSERT_TRUE(report.Execute());
  }
  const auto pages = Pages(report);
  ASSERT_EQ(pages.size(), 1u);
  // The name text's left edge lies at the left edge of its card position: 0.75 in, then 4.25 in, then 0.75 in.
  std::vector<std::pair<QString, std::pair<double, double>>> names;
  for (const ReportOp* op : OfKind(pages[0], ReportOp::TextOut))
    if (op->text.contains(QLatin1Char(' ')) && !op->text.startsWith(QLatin1String("Tel")) &&
        !op->text.startsWith(QLatin1String("Example")))
      names.push_back({op->text, {op->args[0], op->args[1]}});
  // Each text is drawn with its 3D copies; the face is among them. Keep one per name.
  std::vector<QString> order;
  std::vector<std::pair<double, double>> at;
  for (const auto& [text, xy] : names) {
    if (!order.empty() && order.back() == text) continue;
    order.push_back(text);
    at.push_back(xy);
  }
  ASSERT_EQ(order,
            (std::vector<QString>{QStringLiteral("Ann One"), QStringLiteral("Ben Two"), QStringLiteral("Cy Three")}));
  EXPECT_LT(at[0].first, 1.0);
  EXPECT_GT(at[1].first, 4.25);
  EXPECT_LT(at[2].first, 1.0);
  EXPECT_LT(at[0].second, 1.0);
  EXPECT_LT(at[1].second, 1.0);
  EXPECT_GT(at[2].second, 2.5) << "the third person starts the second row";
  // Positions 4 to 10 stay empty: the sheet holds three cards' texts.
  TLabelRun single(*panel);
  single.ProcessMessages = [] {};
  single.SelectedPositions.fill(false);
  single.SelectedPositions[0] = true;
  TRecordingReport one;
  single.Bind(one);
  ASSERT_TRUE(one.Execute());
  EXPECT_EQ(OfKind(pages[0], ReportOp::TextOut).size(), 3 * OfKind(Pages(one)[0], ReportOp::TextOut).size());

  EXPECT_EQ(name->Caption(), QStringLiteral("Ada Example")) << "the card is as it was";
  EXPECT_EQ(phone->Caption(), QStringLiteral("Tel. {Phone 1} / {phone1}"));
  EXPECT_EQ(panel->PersonalInfo(), current);
}

TEST_F(PeopleMergeTest, SheetsForCardsPerPersonAndANewSheetForEachPerson) {
  struct Case {
    int people, perPerson;
    bool newSheet;
    int slotCount;
    int sheets;
    std::vector<int> firstSheetPeople;  // the person at each slot of sheet 0
    std::vector<int> lastSheetPeople;
  } cases[] = {
      {3, 1, false, 10, 1, {0, 1, 2, -1, -1, -1, -1, -1, -1, -1}, {0, 1, 2, -1, -1, -1, -1, -1, -1, -1}},
      {3, 2, false, 10, 1, {0, 0, 1, 1, 2, 2, -1, -1, -1, -1}, {0, 0, 1, 1, 2, 2, -1, -1, -1, -1}},
      {8, 2, false, 10, 2, {0, 0, 1, 1, 2, 2, 3, 3, 4, 4}, {5, 5, 6, 6, 7, 7, -1, -1, -1, -1}},
      {3, 2, true, 10, 3, {0, 0, -1, -1, -1, -1, -1, -1, -1, -1}, {2, 2, -1, -1, -1, -1, -1, -1, -1, -1}},
      {2, 12, true, 10, 4, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, {1, 1, -1, -1, -1, -1, -1, -1, -1, -1}},
      {5, 1, false, 2, 3, {0, 1}, {4, -1}},
  };
  for (const Case& c : cases) {
    const TPeoplePlan plan{c.people, c.perPerson, c.newSheet, c.slotCount};
    ASSERT_EQ(plan.Sheets(), c.sheets) << c.people << " people, " << c.perPerson << " each";
    for (int s = 0; s < c.slotCount; ++s) {
      EXPECT_EQ(plan.PersonAt(0, s), c.firstSheetPeople[static_cast<std::size_t>(s)]) << "slot " << s;
      EXPECT_EQ(plan.PersonAt(c.sheets - 1, s), c.lastSheetPeople[static_cast<std::size_t>(s)]) << "slot " << s;
    }
    EXPECT_EQ(plan.PersonAt(c.sheets, 0), -1);
  }

  // The run prints the sheets the plan asks for, on the selected positions only.
  TLabelRun run(*panel);
  run.SetLayout(TSheetLayout(), TPrintNudges());
  run.ProcessMessages = [] {};
  run.SelectedPositions.fill(false);
  run.SelectedPositions[1] = run.SelectedPositions[4] = true;
  const std::vector<TPersonalInfo> people = {Person("Ann One"), Person("Ben Two"), Person("Cy Three")};
  TRecordingReport report;
  TPeopleMerge merge(*panel, current);
  const TPeopleList list = TPeopleList::Of(people);
  merge.SetList(list);
  PreparePeopleRun(run, merge, people.size(), 2, true);
  run.Bind(report);
  ASSERT_TRUE(report.Execute());
  const std::vector<QStringList> texts = TextsByPage(report);
  ASSERT_EQ(texts.size(), 3u);
  for (std::size_t page = 0; page < 3; ++page)
    EXPECT_TRUE(texts[page].contains(people[page][0])) << "sheet " << page << " is person " << page << "'s";
}

}  // namespace

namespace {

TEST(PeopleBatchOptionsTest, ListOptionsGoWithAList) {
  struct Case {
    QStringList args;
    bool ok;
  } cases[] = {
      {{QStringLiteral("o.pdf"), QStringLiteral("--people"), QStringLiteral("team.csv")}, true},
      {{QStringLiteral("o.pdf"), QStringLiteral("--people"), QStringLiteral("t.vcf"), QStringLiteral("--per-person"),
        QStringLiteral("2"), QStringLiteral("--new-sheet-per-person")},
       true},
      {{QStringLiteral("o.pdf"), QStringLiteral("--per-person"), QStringLiteral("2")}, false},
      {{QStringLiteral("o.pdf"), QStringLiteral("--new-sheet-per-person")}, false},
      {{QStringLiteral("o.pdf"), QStringLiteral("--people"), QStringLiteral("t.csv"), QStringLiteral("--per-person"),
        QStringLiteral("0")},
       false},
      {{QStringLiteral("o.pdf"), QStringLiteral("--people"), QStringLiteral("t.csv"), QStringLiteral("--outline-test")},
       false},
      {{QStringLiteral("o.pdf"), QStringLiteral("--people")}, false},
  };
  for (const Case& c : cases) {
    TBatchPrintOptions o;
    EXPECT_EQ(ParseBatchPrintOptions(c.args, o), c.ok) << c.args.join(QLatin1Char(' ')).toStdString();
  }
}

}  // namespace
