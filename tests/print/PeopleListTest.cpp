// SPDX-License-Identifier: GPL-3.0-or-later
// Reading lists of people from CSV and vCard files into the ten personal fields.

#include "TestSupport.h"
#include "print/PeopleList.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <sys/stat.h>
#include <cctype>

namespace {

enum : std::size_t { Name, Company, Title, Address1, Address2, Address3, Phone1, Phone2, Email, Fax };

struct Expected {
  std::size_t field;
  const char* value;  // UTF-8
};

struct ListCase {
  const char* label;
  QByteArray bytes;
  std::size_t people;
  std::size_t person;  // which person the values below belong to
  std::vector<Expected> values;
};

void PrintTo(const ListCase& c, std::ostream* os) { *os << c.label; }

// Text as UTF-16 bytes, little- or big-endian, with or without a byte-order mark.
QByteArray Utf16(const char16_t* text, bool bigEndian, bool mark) {
  QByteArray out = mark ? QByteArray(bigEndian ? "\xFE\xFF" : "\xFF\xFE", 2) : QByteArray();
  for (const char16_t* p = text; *p; ++p) {
    const char hi = static_cast<char>(*p >> 8), lo = static_cast<char>(*p & 0xFF);
    out.append(bigEndian ? hi : lo);
    out.append(bigEndian ? lo : hi);
  }
  return out;
}

// A case's label as a test name.
std::string NameOf(const ::testing::TestParamInfo<ListCase>& info) {
  return testing_support::CaseName(info.param.label);
}

void ExpectValues(const TPeopleListResult& r, const ListCase& c) {
  ASSERT_TRUE(r.ok) << r.error.toStdString();
  ASSERT_EQ(r.list.people.size(), c.people);
  const TPersonalInfo& p = r.list.people.at(c.person);
  for (std::size_t f = 0; f < 10; ++f) {
    QString want;
    for (const Expected& e : c.values)
      if (e.field == f) want = QString::fromUtf8(e.value);
    EXPECT_EQ(p[f], want) << "field " << PersonalFieldLabel(f).toStdString();
  }
}

class CsvShapes : public ::testing::TestWithParam<ListCase> {};

TEST_P(CsvShapes, GiveTheFieldsTheirHeadingsName) { ExpectValues(people_list::ReadCsv(GetParam().bytes), GetParam()); }

INSTANTIATE_TEST_SUITE_P(
    People, CsvShapes,
    ::testing::Values(
        ListCase{"comma",
                 "Name,Title,Phone 1\nAda Example,Engineer,555 0100\nBo Test,Clerk,555 0101\n",
                 2,
                 1,
                 {{Name, "Bo Test"}, {Title, "Clerk"}, {Phone1, "555 0101"}}},
        ListCase{"semicolon, with commas inside values",
                 "Name;Address 2\nAda;Springfield, IL 62701\n",
                 1,
                 0,
                 {{Name, "Ada"}, {Address2, "Springfield, IL 62701"}}},
        ListCase{"quotes with separators, doubled quotes and a line break",
                 "Name,Company\n\"Example, Ada\",\"The \"\"Best\"\"\nCompany\"\nBo,B\n",
                 2,
                 0,
                 {{Name, "Example, Ada"}, {Company, "The \"Best\"\nCompany"}}},
        ListCase{"byte-order mark and CRLF",
                 "\xEF\xBB\xBFName,E-mail\r\nAda,ada@example.com\r\n",
                 1,
                 0,
                 {{Name, "Ada"}, {Email, "ada@example.com"}}},
        ListCase{"Windows-1252 when not UTF-8",
                 "Name,Address 1\nJos\xE9 M\xFCller,Stra\xDF"
                 "e 5 \x80\n",
                 1,
                 0,
                 {{Name, "José Müller"}, {Address1, "Straße 5 €"}}},
        ListCase{"headings as the preferences keys, any case, unknown columns ignored",
                 "NAME,phone2,Shoe size,email,FAX\nAda,555 2,42,a@b.c,555 9\n",
                 1,
                 0,
                 {{Name, "Ada"}, {Phone2, "555 2"}, {Email, "a@b.c"}, {Fax, "555 9"}}},
        ListCase{"missing and extra columns, blank lines",
                 "\nName,Title,Company\n\nAda\n\nBo,Boss,Co,extra,more\n",
                 2,
                 0,
                 {{Name, "Ada"}}},
        ListCase{"no line break after the last record", "Name,Title\nAda,Eng", 1, 0, {{Name, "Ada"}, {Title, "Eng"}}},
        ListCase{"the headings people use for the address, phones and web",
                 "Full Name,Organisation,Role,Street,City,State,ZIP,Website,Telephone,Cell,Mail\n"
                 "Ada,Co,Boss,1 Main St,Springfield,IL,62701,example.com,555 1,555 2,a@b.c\n",
                 1,
                 0,
                 {{Name, "Ada"},
                  {Company, "Co"},
                  {Title, "Boss"},
                  {Address1, "1 Main St"},
                  {Address2, "Springfield, IL 62701"},
                  {Address3, "example.com"},
                  {Phone1, "555 1"},
                  {Phone2, "555 2"},
                  {Email, "a@b.c"}}},
        ListCase{"UTF-16 with a byte-order mark",
                 Utf16(u"Name,Title\nJos\u00e9,Eng\n", false, true),
                 1,
                 0,
                 {{Name, "José"}, {Title, "Eng"}}}),
    NameOf);

class VCardShapes : public ::testing::TestWithParam<ListCase> {};

TEST_P(VCardShapes, GiveTheFieldsTheirPropertiesName) {
  ExpectValues(people_list::ReadVCards(GetParam().bytes), GetParam());
}

INSTANTIATE_TEST_SUITE_P(
    People, VCardShapes,
    ::testing::Values(
        ListCase{"3.0 with the usual properties",
                 "BEGIN:VCARD\r\nVERSION:3.0\r\nFN:Ada Example\r\nN:Example;Ada;;;\r\nORG:Example Ltd;Design\r\n"
                 "TITLE:Engineer\r\nADR;TYPE=WORK:;Suite 4;1 Main Street;Springfield;IL;62701;USA\r\n"
                 "TEL;TYPE=WORK,VOICE:555 0100\r\nTEL;TYPE=FAX:555 0199\r\nTEL;TYPE=CELL:555 0150\r\n"
                 "EMAIL;TYPE=INTERNET:ada@example.com\r\nURL:https://example.com\r\nEND:VCARD\r\n",
                 1,
                 0,
                 {{Name, "Ada Example"},
                  {Company, "Example Ltd, Design"},
                  {Title, "Engineer"},
                  {Address1, "1 Main Street, Suite 4"},
                  {Address2, "Springfield, IL 62701"},
                  {Address3, "USA"},
                  {Phone1, "555 0100"},
                  {Phone2, "555 0150"},
                  {Email, "ada@example.com"},
                  {Fax, "555 0199"}}},
        ListCase{"folded lines and escapes",
                 "BEGIN:VCARD\nVERSION:3.0\nFN:Ada\n  Example\nTITLE:Head\\, Design\nEND:VCARD\n",
                 1,
                 0,
                 {{Name, "Ada Example"}, {Title, "Head, Design"}}},
        ListCase{"2.1 quoted-printable with a soft line break and bare types",
                 "BEGIN:VCARD\r\nVERSION:2.1\r\nN;ENCODING=QUOTED-PRINTABLE;CHARSET=UTF-8:M=C3=BCller;Jos=C3=A9\r\n"
                 "ADR;WORK;ENCODING=QUOTED-PRINTABLE;CHARSET=UTF-8:;;Stra=C3=9Fe 5=\r\n"
                 " Hof;Berlin;;10115;\r\nTEL;WORK;FAX:030 1\r\nTEL;PREF;CELL:0170 2\r\nTEL;HOME:030 3\r\nEND:VCARD\r\n",
                 1,
                 0,
                 {{Name, "José Müller"},
                  {Address1, "Straße 5 Hof"},
                  {Address2, "Berlin, 10115"},
                  {Phone1, "0170 2"},
                  {Phone2, "030 3"},
                  {Fax, "030 1"}}},
        ListCase{"N without FN",
                 "BEGIN:VCARD\nVERSION:4.0\nN:Example;Ada;Q.;Dr.;PhD\nEND:VCARD\n",
                 1,
                 0,
                 {{Name, "Dr. Ada Q. Example PhD"}}},
        ListCase{"UTF-16 big-endian with a byte-order mark",
                 Utf16(u"BEGIN:VCARD\nVERSION:3.0\nFN:Ada\nEND:VCARD\n", true, true),
                 1,
                 0,
                 {{Name, "Ada"}}},
        ListCase{"4.0 tel: and mailto: values, several cards",
                 "BEGIN:VCARD\nVERSION:4.0\nFN:A\nEND:VCARD\nBEGIN:VCARD\nVERSION:4.0\nFN:Bo\n"
                 "TEL;VALUE=uri;TYPE=\"voice,work\":tel:+1-555-0100\nEMAIL:mailto:bo@example.com\nEND:VCARD\n",
                 2,
                 1,
                 {{Name, "Bo"}, {Phone1, "+1-555-0100"}, {Email, "bo@example.com"}}}),
    NameOf);

TEST(PeopleListErrors, NameTheLineAndTheReason) {
  struct Bad {
    QByteArray bytes;
    bool vcard;
    const char* error;
  };
  const Bad cases[] = {
      {"Name,Title\nAda,\"open\nstill open\n", false, "Line 2: a quoted field is not closed."},
      {"Name,Title\n\n\n", false, "The list holds no people."},
      {"", false, "The list holds no people."},
      {"Shoe,Hat\n42,7\n", false,
       "Line 1: no column is named after a personal field (such as \"Name\", \"Company\" or \"Phone 1\")."},
      {"BEGIN:VCARD\nVERSION:5.0\nFN:Ada\nEND:VCARD\n", true,
       "Line 2: vCard version 5.0 cannot be read (versions 2.1, 3.0 and 4.0 can)."},
      {"BEGIN:VCARD\nVERSION:3.0\nFN:Ada\n", true, "Line 1: this vCard has no END:VCARD."},
      {"not a card at all\n", true, "The list holds no people."},
      {Utf16(u"BEGIN:VCARD\nVERSION:3.0\nFN:Ada\nEND:VCARD\n", false, false), true,
       "The list is written in UTF-16 (little-endian) without a byte-order mark, which cannot be read; save it as "
       "UTF-8."},
      {Utf16(u"Name\nAda\n", true, false), false,
       "The list is written in UTF-16 (big-endian) without a byte-order mark, which cannot be read; save it as "
       "UTF-8."},
      {QByteArray("\xFF\xFE\0\0N\0\0\0\n\0\0\0A\0\0\0\n\0\0\0", 20), false,
       "The list is written in UTF-32, which cannot be read; save it as UTF-8."},
      {QByteArray(2000, ',') + "\nAda\n", false, "Line 1: the list has more than 1000 columns."},
  };
  for (const Bad& c : cases) {
    const TPeopleListResult r = c.vcard ? people_list::ReadVCards(c.bytes) : people_list::ReadCsv(c.bytes);
    EXPECT_FALSE(r.ok) << c.error;
    EXPECT_EQ(r.error.toStdString(), c.error);
    EXPECT_TRUE(r.list.people.empty());
  }
}

TEST(PeopleListErrors, AFieldLongerThanACardTextTakesIsCutWithAWarning) {
  const QByteArray longName(300, 'x');
  const TPeopleListResult r = people_list::ReadCsv("Name,Title\nAda,Eng\n" + longName + ",Boss\n");
  ASSERT_TRUE(r.ok);
  EXPECT_EQ(r.list.people.at(1)[Name].size(), people_list::kMaxFieldLength);
  EXPECT_EQ(r.list.people.at(0)[Name], QStringLiteral("Ada"));
  ASSERT_EQ(r.list.warnings.size(), 1);
  EXPECT_EQ(r.list.warnings.front().toStdString(),
            "Line 3: the Name of person 2 is longer than 255 characters and was cut.");
}

TEST(PeopleListFile, TheKindComesFromTheContentAndAMissingFileIsNamed) {
  QTemporaryDir dir;
  const QString vcf = dir.filePath(QStringLiteral("team.txt"));
  QFile f(vcf);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write("BEGIN:VCARD\nVERSION:3.0\nFN:Ada\nEND:VCARD\n");
  f.close();
  const TPeopleListResult r = people_list::ReadFile(vcf);
  ASSERT_TRUE(r.ok) << r.error.toStdString();
  EXPECT_EQ(r.list.people.at(0)[Name], QStringLiteral("Ada"));

  const QString missing = dir.filePath(QStringLiteral("nobody.csv"));
  const TPeopleListResult m = people_list::ReadFile(missing);
  EXPECT_FALSE(m.ok);
  EXPECT_EQ(m.error, QStringLiteral("The list %1 does not exist.").arg(missing));
  EXPECT_FALSE(people_list::ReadFile(dir.path()).ok);
}

TEST(PeopleListFile, OnlyARegularFileIsReadAndAWideHeaderIsRefusedWithoutHoldingIt) {
  QTemporaryDir dir;
  // A FIFO with no writer would block an ordinary open for good.
  const QString fifo = dir.filePath(QStringLiteral("team.csv"));
  ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
  const TPeopleListResult f = people_list::ReadFile(fifo);
  EXPECT_FALSE(f.ok);
  EXPECT_EQ(f.error, QStringLiteral("%1 is not a regular file.").arg(fifo));

  // The largest list there may be: a header of 16 MiB of commas.
  const QString wide = dir.filePath(QStringLiteral("wide.csv"));
  QFile w(wide);
  ASSERT_TRUE(w.open(QIODevice::WriteOnly));
  w.write(QByteArray(people_list::kMaxFileSize - 8, ','));
  w.write("\nAda\n");
  w.close();
  const TPeopleListResult r = people_list::ReadFile(wide);
  EXPECT_FALSE(r.ok);
  EXPECT_EQ(r.error, QStringLiteral("Line 1: the list has more than 1000 columns."));
}

}  // namespace
