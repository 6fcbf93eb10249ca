// SPDX-License-Identifier: GPL-3.0-or-later
// The INI file: names without regard to case, verbatim values, integer
// encodings, file order, and files that are missing or garbage.

#include "AppFixture.h"
#include "TestSupport.h"
#include "platform/base/IniFile.h"

#include <gtest/gtest.h>

#include <QFileInfo>
#include <QStringEncoder>

namespace {

// Runs TIniFile against a real file on disk. Some tests lay down raw text with WriteText and read
// it through ini, others write through ini and then compare the bytes or read the value back.
// GoogleTest builds a new fixture for each test, so no entries carry over from one to the next.
// The members depend on each other in declaration order: home gives the folder, file the path in
// it, and ini is built from file. The integer parser is tested apart, from a table of texts, and
// the last test looks up the file name in a folder of its own.
class IniFileTest : public ::testing::Test {
 protected:
  ScopedProgramFolder home;
  QString file = home.Path(QStringLiteral("test.ini"));
  TIniFile ini{file};
};

TEST_F(IniFileTest, SectionsAndKeysMatchWithoutRegardToCase) {
  WriteText(file, "[Printer]\nTopMarginNudge=4\n");
  EXPECT_EQ(ini.ReadInteger(QStringLiteral("PRINTER"), QStringLiteral("topmarginnudge"), 0), 4);
  ini.WriteInteger(QStringLiteral("printer"), QStringLiteral("TOPMARGINNUDGE"), 7);
  // The entry is replaced where it stands, keeping its spelling; no second one appears.
  EXPECT_EQ(ReadText(file), QByteArray("[Printer]\nTopMarginNudge=7\n"));
}

TEST_F(IniFileTest, StringsAreReadAndWrittenAsTheyAre) {
  // The value mixes what a parser might trim, cut or unquote: a double space, a semicolon, an
  // equals sign, quotes and a non-ASCII letter. Only the first equals sign on the line may
  // separate key from value.
  ini.WriteString(QStringLiteral("Personal"), QStringLiteral("Name"), QStringLiteral("Anna  Müller; Ltd. = \"A&B\""));
  EXPECT_EQ(ini.ReadString(QStringLiteral("Personal"), QStringLiteral("Name"), QString()),
            QStringLiteral("Anna  Müller; Ltd. = \"A&B\""));
  // An entry with an empty value still counts as present, so the read gives an empty string and
  // not the default. Email was not written at all and does get the default.
  ini.WriteString(QStringLiteral("Personal"), QStringLiteral("Fax"), QString());
  EXPECT_EQ(ini.ReadString(QStringLiteral("Personal"), QStringLiteral("Fax"), QStringLiteral("default")), QString());
  EXPECT_EQ(ini.ReadString(QStringLiteral("Personal"), QStringLiteral("Email"), QStringLiteral("default")),
            QStringLiteral("default"));
}

TEST_F(IniFileTest, ALineBreakInAValueCannotStartANewEntry) {
  // Written unchanged, this value would put a [Layout] header and a Width entry on lines of their
  // own.
  ini.WriteString(QStringLiteral("Personal"), QStringLiteral("Name"), QStringLiteral("Anna\n[Layout]\nWidth=1"));
  EXPECT_FALSE(ini.SectionExists(QStringLiteral("Layout")));
  EXPECT_EQ(ini.ReadSection(QStringLiteral("Personal")), QStringList{QStringLiteral("Name")});
}

struct IntegerCase {
  const char* label;
  const char* text;
  // nullopt means that the whole text is refused; a valid start such as the 12 in "12abc" does not
  // count.
  std::optional<int> value;
};

class IniIntegerTest : public ::testing::TestWithParam<IntegerCase> {};

TEST_P(IniIntegerTest, ParsesDecimalAndHexOrNothing) {
  EXPECT_EQ(ParseIniInteger(QString::fromLatin1(GetParam().text)), GetParam().value) << GetParam().text;
}

INSTANTIATE_TEST_SUITE_P(
    Texts, IniIntegerTest,
    ::testing::Values(IntegerCase{"Decimal", "3", 3}, IntegerCase{"Negative", "-12", -12}, IntegerCase{"Plus", "+7", 7},
                      IntegerCase{"Spaces", " 42 ", 42}, IntegerCase{"Hex", "0x3", 3},
                      IntegerCase{"HexCapitalX", "0X1f", 31}, IntegerCase{"HexAllOnes", "0xFFFFFFFF", -1},
                      IntegerCase{"HexPast32Bits", "0x123456789", std::nullopt},
                      IntegerCase{"HexNoDigits", "0x", std::nullopt}, IntegerCase{"HexBadDigit", "0xG", std::nullopt},
                      IntegerCase{"Empty", "", std::nullopt}, IntegerCase{"TrailingLetters", "12abc", std::nullopt},
                      IntegerCase{"Fraction", "1.5", std::nullopt}, IntegerCase{"SignOnly", "-", std::nullopt},
                      IntegerCase{"Largest", "2147483647", 2147483647},
                      IntegerCase{"PastLargest", "2147483648", std::nullopt},
                      IntegerCase{"Smallest", "-2147483648", -2147483647 - 1}),
    [](const auto& info) { return std::string(info.param.label); });

TEST_F(IniFileTest, IntegersAndBooleansFallBackToTheDefault) {
  // Down and Underline are present but unreadable, and must act like missing entries. For Bold and
  // Italic the default passed is the opposite of the expected result, so falling back by mistake
  // would show. Bold=2 checks that a nonzero number other than 1 is true.
  WriteText(file, "[Layout]\nAcross=0x3\nDown=five\n[Default Font]\nBold=2\nItalic=0\nUnderline=x\n");
  EXPECT_EQ(ini.ReadInteger(QStringLiteral("Layout"), QStringLiteral("Across"), 2), 3);
  EXPECT_EQ(ini.ReadInteger(QStringLiteral("Layout"), QStringLiteral("Down"), 5), 5);
  EXPECT_EQ(ini.ReadInteger(QStringLiteral("Layout"), QStringLiteral("Missing"), -9), -9);
  EXPECT_TRUE(ini.ReadBool(QStringLiteral("Default Font"), QStringLiteral("Bold"), false));
  EXPECT_FALSE(ini.ReadBool(QStringLiteral("Default Font"), QStringLiteral("Italic"), true));
  EXPECT_TRUE(ini.ReadBool(QStringLiteral("Default Font"), QStringLiteral("Underline"), true));
  // The stored 2 becomes 1: writing a boolean normalises it.
  ini.WriteBool(QStringLiteral("Default Font"), QStringLiteral("Bold"), true);
  EXPECT_EQ(ini.ReadString(QStringLiteral("Default Font"), QStringLiteral("Bold"), QString()), QStringLiteral("1"));
}

TEST_F(IniFileTest, AMissingOrGarbledFileReadsAsEmpty) {
  EXPECT_EQ(ini.ReadInteger(QStringLiteral("Printer"), QStringLiteral("TopMarginNudge"), 11), 11);
  EXPECT_TRUE(ini.ReadSectionValues(QStringLiteral("MRU")).isEmpty());
  QByteArray garbage;
  // 37 is odd, so the sequence 11, 48, 85 and so on meets every byte value once in 256 steps, and
  // 16 times in 4096. That includes zero bytes, line breaks and brackets.
  for (int i = 0; i < 4096; ++i) garbage.append(static_cast<char>((i * 37 + 11) % 256));
  WriteText(file, garbage);
  EXPECT_EQ(ini.ReadInteger(QStringLiteral("Printer"), QStringLiteral("TopMarginNudge"), 11), 11);
  // Writing over garbage leaves a readable file.
  ini.WriteInteger(QStringLiteral("Printer"), QStringLiteral("TopMarginNudge"), 3);
  EXPECT_EQ(ini.ReadInteger(QStringLiteral("Printer"), QStringLiteral("TopMarginNudge"), 11), 3);
}

TEST_F(IniFileTest, AnOverlargeFileIsNotReadNorWrittenOver) {
  QByteArray big("[Printer]\nTopMarginNudge=5\n");
  big.append(QByteArray(TIniFile::kMaxFileSize, ';'));
  WriteText(file, big);
  EXPECT_EQ(ini.ReadInteger(QStringLiteral("Printer"), QStringLiteral("TopMarginNudge"), 0), 0);
  // What could not be read whole is kept: a write would keep only its own entry.
  EXPECT_FALSE(ini.WriteInteger(QStringLiteral("TMainScreen_Placement"), QStringLiteral("Left"), 10));
  EXPECT_FALSE(ini.EraseSection(QStringLiteral("Printer")));
  EXPECT_EQ(ReadText(file), big);
}

TEST_F(IniFileTest, ANulByteHidesNothingAndCommentsStay) {
  WriteText(file, QByteArray("; my settings\n[Printer]\nTopMarginNudge=5\n\0\0[Layout]\nAcross=3\n; the end\n", 72));
  EXPECT_EQ(ini.ReadInteger(QStringLiteral("Layout"), QStringLiteral("Across"), 0), 3);
  EXPECT_TRUE(ini.WriteInteger(QStringLiteral("Layout"), QStringLiteral("Down"), 4));
  const QByteArray after = ReadText(file);
  EXPECT_TRUE(after.startsWith("; my settings\n")) << after.toStdString();
  EXPECT_FALSE(after.contains('\0'));
  EXPECT_TRUE(after.contains("; the end\n")) << after.toStdString();
  EXPECT_EQ(ini.ReadInteger(QStringLiteral("Printer"), QStringLiteral("TopMarginNudge"), 0), 5);
  EXPECT_EQ(ini.ReadInteger(QStringLiteral("Layout"), QStringLiteral("Across"), 0), 3);
}

// A file saved by an editor in UTF-16 or UTF-32 with a byte-order mark keeps its first section
// (and its accented letters) when a write turns it into UTF-8.
TEST_F(IniFileTest, AWideTextFileWithAByteOrderMarkKeepsItsFirstSection) {
  const QString text = QStringLiteral("[Printer]\nTopMarginNudge=5\n[Personal]\nName=Zo\u00EB\n");
  for (const auto encoding :
       {QStringConverter::Utf16LE, QStringConverter::Utf16BE, QStringConverter::Utf32LE, QStringConverter::Utf32BE}) {
    SCOPED_TRACE(QStringConverter::nameForEncoding(encoding));
    QStringEncoder encoder(encoding, QStringEncoder::Flag::WriteBom);
    WriteText(file, encoder.encode(text));
    EXPECT_EQ(ini.ReadInteger(QStringLiteral("Printer"), QStringLiteral("TopMarginNudge"), 0), 5);
    EXPECT_TRUE(ini.WriteInteger(QStringLiteral("Layout"), QStringLiteral("Across"), 3));
    EXPECT_EQ(ini.ReadInteger(QStringLiteral("Printer"), QStringLiteral("TopMarginNudge"), 0), 5);
    EXPECT_EQ(ini.ReadString(QStringLiteral("Personal"), QStringLiteral("Name"), QString()),
              QStringLiteral("Zo\u00EB"));
    EXPECT_TRUE(ReadText(file).startsWith("[Printer]")) << ReadText(file).toStdString();
  }
}

// A section line without its closing bracket used to swallow the lines after
// it into a section name that every write stored differently.
TEST_F(IniFileTest, ASectionLineLeftOpenNamesNothingAndWritesSettle) {
  WriteText(file, "[Printer]\r\nTopMarginNudge=2\r\n[laCompany=Example\r\nTitle=Sales]\r\n[Layout]\r\nAcross=3\r\n");
  EXPECT_EQ(ini.ReadInteger(QStringLiteral("Printer"), QStringLiteral("TopMarginNudge"), 0), 2);
  EXPECT_EQ(ini.ReadInteger(QStringLiteral("Layout"), QStringLiteral("Across"), 0), 3);
  EXPECT_TRUE(ini.WriteInteger(QStringLiteral("Layout"), QStringLiteral("Down"), 4));
  const QByteArray once = ReadText(file);
  EXPECT_TRUE(once.contains("[laCompany=Example")) << "the line is kept as it was, as a comment";
  EXPECT_TRUE(ini.WriteInteger(QStringLiteral("Layout"), QStringLiteral("Down"), 4));
  EXPECT_EQ(ReadText(file), once);
  EXPECT_EQ(ini.ReadInteger(QStringLiteral("Printer"), QStringLiteral("TopMarginNudge"), 0), 2);
  EXPECT_EQ(ini.ReadInteger(QStringLiteral("Layout"), QStringLiteral("Down"), 0), 4);
}

// Keys are found again under the names a section lists, whatever line ends
// and stray byte-order marks the file holds.
TEST_F(IniFileTest, EveryListedKeyIsFoundUnderItsName) {
  WriteText(file, "[Printer]\rTopMarginNudge=2\r\n\xEF\xBB\xBFLeftMarginNudge=3\n");
  const QStringList keys = ini.ReadSection(QStringLiteral("Printer"));
  EXPECT_EQ(keys, (QStringList{QStringLiteral("TopMarginNudge"), QStringLiteral("LeftMarginNudge")}));
  for (const QString& key : keys) EXPECT_TRUE(ini.ValueExists(QStringLiteral("Printer"), key)) << key.toStdString();
  EXPECT_EQ(ini.ReadInteger(QStringLiteral("Printer"), QStringLiteral("LeftMarginNudge"), 0), 3);
}

TEST_F(IniFileTest, AWriteOnAFullDiskFailsAndKeepsTheFile) {
  const QByteArray before("[Personal]\nName=Anna\n");
  WriteText(file, before);
  const int status = testing_support::RunWithFileSizeLimit(before.size(), [this] {
    return ini.WriteString(QStringLiteral("Personal"), QStringLiteral("Company"), QStringLiteral("Anna's shop")) ? 1
                                                                                                                 : 0;
  });
  EXPECT_EQ(status, 0);
  EXPECT_EQ(ReadText(file), before);
}

TEST_F(IniFileTest, SectionValuesComeInFileOrderAndEraseRemovesTheSection) {
  // The keys stand out of order, so sorting them by name would put F0 first and fail.
  WriteText(file, "[MRU]\nF1=/b.orv\nF0=/a.orv\nF2=/c.orv\n[Other]\nK=v\n");
  EXPECT_EQ(ini.ReadSection(QStringLiteral("mru")),
            (QStringList{QStringLiteral("F1"), QStringLiteral("F0"), QStringLiteral("F2")}));
  EXPECT_EQ(ini.ReadSectionValues(QStringLiteral("MRU")),
            (QStringList{QStringLiteral("/b.orv"), QStringLiteral("/a.orv"), QStringLiteral("/c.orv")}));
  ini.EraseSection(QStringLiteral("MRU"));
  EXPECT_FALSE(ini.SectionExists(QStringLiteral("MRU")));
  EXPECT_EQ(ini.ReadString(QStringLiteral("Other"), QStringLiteral("K"), QString()), QStringLiteral("v"));
}

TEST_F(IniFileTest, EveryCallSeesTheFileAsItIsNow) {
  // The first write gives ini a chance to remember Across=2. After the file is replaced behind its
  // back, the read must give 4, and writing Down must keep that 4 and not bring the 2 back.
  ini.WriteInteger(QStringLiteral("Layout"), QStringLiteral("Across"), 2);
  WriteText(file, "[Layout]\nAcross=4\n");
  EXPECT_EQ(ini.ReadInteger(QStringLiteral("Layout"), QStringLiteral("Across"), 0), 4);
  ini.WriteInteger(QStringLiteral("Layout"), QStringLiteral("Down"), 6);
  EXPECT_EQ(ReadText(file), QByteArray("[Layout]\nAcross=4\nDown=6\n"));
}

TEST_F(IniFileTest, WritingLeavesNoTemporaryFileBehind) {
  for (int i = 0; i < 3; ++i) ini.WriteInteger(QStringLiteral("Printer"), QStringLiteral("K%1").arg(i), i);
  // Hidden files are listed too, so a leftover whose name starts with a dot would also be noticed.
  EXPECT_EQ(QDir(home.Path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("test.ini")});
}

TEST_F(IniFileTest, AWriteThatCannotFinishLeavesTheOldFileAsItWas) {
  WriteText(file, "[Layout]\nAcross=4\n");
  {
    // The old file's 18 bytes plus the new entry do not fit in 24.
    testing_support::FileSizeLimit limit(24);
    ASSERT_TRUE(limit.Applied());
    ini.WriteString(QStringLiteral("Personal"), QStringLiteral("Name"), QStringLiteral("Anna Example"));
  }
  EXPECT_EQ(ReadText(file), QByteArray("[Layout]\nAcross=4\n"));
  EXPECT_EQ(QDir(home.Path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("test.ini")});
}

TEST_F(IniFileTest, AFileInACodePageIsReadAsLatin1) {
  // The byte E9 followed by a line break is not valid UTF-8; in Latin-1 it is é.
  WriteText(file, "[Personal]\nName=Ren\xe9\n");
  EXPECT_EQ(ini.ReadString(QStringLiteral("Personal"), QStringLiteral("Name"), QString()), QStringLiteral("René"));
}

TEST(IniFileName, IsFoundWithoutRegardToCase) {
  ScopedProgramFolder home;
  // The folder holds no INI file yet, so the default spelling comes back. Once orv.ini exists, the
  // next call must return the name as it is on disk, which matters where file names are
  // case-sensitive.
  EXPECT_EQ(QFileInfo(IniFileName()).fileName(), QStringLiteral("ORV.INI"));
  WriteText(home.Path(QStringLiteral("orv.ini")), "[Printer]\nTopMarginNudge=2\n");
  EXPECT_EQ(QFileInfo(IniFileName()).fileName(), QStringLiteral("orv.ini"));
  EXPECT_EQ(TIniFile(IniFileName()).ReadInteger(QStringLiteral("Printer"), QStringLiteral("TopMarginNudge"), 0), 2);
}

}  // namespace
