// SPDX-License-Identifier: GPL-3.0-or-later
// What a card shows of a list's columns, the same for a CSV and a vCard list:
// a field the list has no column for keeps the card's own value, headings
// are matched as people write them, any column can be named in braces, and
// what matches nothing is named.

#include "PrintFixture.h"
#include "print/PeopleMerge.h"
#include "text/Kvbclabel.h"
#include "text/TextObjects.h"

namespace {

struct ColumnsCase {
  const char* label;
  QByteArray bytes;
  bool vcard;
  // What the card's texts show for the first person.
  const char* name;
  const char* title;
  const char* company;
  const char* department;
  const char* phone;
  QStringList kept;           // KeptFields
  QStringList unused;         // UnusedColumns
  bool hasDepartment = true;  // whether the list has the Department column
};

void PrintTo(const ColumnsCase& c, std::ostream* os) { *os << c.label; }

class PeopleColumns : public PrintFixture, public ::testing::WithParamInterface<ColumnsCase> {
 protected:
  void SetUp() override {
    PrintFixture::SetUp();
    RegisterTextObjects();
    TPersonalInfo own;
    own[0] = QStringLiteral("Ada Example");
    own[1] = QStringLiteral("Example Ltd");
    own[6] = QStringLiteral("555 0100");
    panel->PersonalInfo() = own;
    // A name picked from the Personal Information menu, a company typed in braces, the phone picked, a
    // column of the list and a name that is nothing.
    for (const char* caption :
         {"Ada Example", "{Job Title}", "{Organisation}", "Dept. {Department}", "555 0100", "{Shoe size}"})
      texts.push_back(AddText(QString::fromUtf8(caption)));
  }

  TKvBusinessCardLabel* AddText(const QString& caption) {
    auto* label = new TKvBusinessCardLabel(&owner);
    label->SetParent(panel);
    label->Loaded();
    label->SetCaption(caption);
    const int top = 4 + 28 * static_cast<int>(texts.size());
    panel->PlaceNewObject(label, {8, top, 200, top + 24});
    return label;
  }

  std::vector<TKvBusinessCardLabel*> texts;
};

TEST_P(PeopleColumns, KeepTheCardsValueNameWhatMatchesNothingAndFillAnyHeading) {
  const ColumnsCase& c = GetParam();
  const TPeopleListResult read = c.vcard ? people_list::ReadVCards(c.bytes) : people_list::ReadCsv(c.bytes);
  ASSERT_TRUE(read.ok) << read.error.toStdString();
  TPeopleMerge merge(*panel, panel->PersonalInfo());
  merge.SetList(read.list);
  merge.Apply(0);
  EXPECT_EQ(texts[0]->Caption().toStdString(), c.name);
  EXPECT_EQ(texts[1]->Caption().toStdString(), c.title);
  EXPECT_EQ(texts[2]->Caption().toStdString(), c.company);
  EXPECT_EQ(texts[3]->Caption().toStdString(), c.department);
  EXPECT_EQ(texts[4]->Caption().toStdString(), c.phone);
  EXPECT_EQ(texts[5]->Caption(), QStringLiteral("{Shoe size}")) << "an unknown placeholder prints as written";
  EXPECT_EQ(merge.KeptFields(), c.kept);
  EXPECT_EQ(merge.UnusedColumns(), c.unused);
  QStringList unknown{QStringLiteral("{Shoe size}")};
  if (!c.hasDepartment) unknown.prepend(QStringLiteral("{Department}"));
  EXPECT_EQ(merge.UnknownPlaceholders(), unknown);
  merge.Restore();
  EXPECT_EQ(texts[2]->Caption(), QStringLiteral("{Organisation}"));
}

INSTANTIATE_TEST_SUITE_P(
    People, PeopleColumns,
    ::testing::Values(
        ColumnsCase{"CsvHeadingsAsPeopleWriteThem",
                    "FULL NAME; job title ;Mobile;Department;Hat\nAnn Archer;Managing Director;0170 1;Sales;Fedora\n",
                    false,
                    "Ann Archer",
                    "Managing Director",
                    "Example Ltd",
                    "Dept. Sales",
                    "555 0100",
                    {QStringLiteral("Company: the card's own value"), QStringLiteral("Phone 1: the card's own value")},
                    {QStringLiteral("Hat")}},
        ColumnsCase{"CsvWithEveryFieldTheCardShows",
                    "Name,Position,Organization,Work Phone,department\nBo Test,Clerk,Test plc,555 0199,Post\n",
                    false,
                    "Bo Test",
                    "Clerk",
                    "Test plc",
                    "Dept. Post",
                    "555 0199",
                    {},
                    {}},
        ColumnsCase{"CsvWithoutTheColumnATextNames",
                    "Name,Company\nCy Three,\n",
                    false,
                    "Cy Three",
                    "",
                    "",
                    "Dept. {Department}",
                    "555 0100",
                    {QStringLiteral("Title: the card's own value"), QStringLiteral("Phone 1: the card's own value")},
                    {},
                    false},
        ColumnsCase{"VCardWithAnExtensionAndNoOrganisation",
                    "BEGIN:VCARD\r\nVERSION:3.0\r\nFN:Di Four\r\nTITLE:Buyer\r\nTEL:555 0444\r\n"
                    "X-DEPARTMENT:Purchasing\r\nNOTE:Met at the fair\r\nEND:VCARD\r\n",
                    true,
                    "Di Four",
                    "Buyer",
                    "Example Ltd",
                    "Dept. Purchasing",
                    "555 0444",
                    {QStringLiteral("Company: the card's own value")},
                    {QStringLiteral("NOTE")}},
        ColumnsCase{"VCardWithEveryField",
                    "BEGIN:VCARD\nVERSION:4.0\nFN:Ed Five\nORG:Five & Co\nTITLE:Owner\nTEL:555 0555\nEND:VCARD\n",
                    true,
                    "Ed Five",
                    "Owner",
                    "Five & Co",
                    "Dept. {Department}",
                    "555 0555",
                    {},
                    {},
                    false}),
    [](const ::testing::TestParamInfo<ColumnsCase>& info) { return std::string(info.param.label); });

}  // namespace
