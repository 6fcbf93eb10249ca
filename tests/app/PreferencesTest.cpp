// SPDX-License-Identifier: GPL-3.0-or-later
// The preferences file: defaults, value encodings, the order keys are written in.

#include "AppFixture.h"
#include "app/Preferences.h"
#include "platform/base/IniFile.h"

#include <gtest/gtest.h>

#include <limits>
#include <optional>

namespace {

// Runs preferences through the INI file in both directions. Some tests put raw text in the file
// and read it into a TPreferences, others write a TPreferences and inspect the resulting text, and
// some do both to prove the round trip. Lengths are inches in memory but whole thousandths in the
// file, and a value that cannot be used falls back to its default. The members build on each
// other, folder, then path, then INI object, so their order of declaration matters.
class PreferencesTest : public ::testing::Test {
 protected:
  ScopedProgramFolder home;
  QString file = home.Path(QStringLiteral("ORV.INI"));
  TIniFile ini{file};
};

TEST_F(PreferencesTest, NoFileGivesTheDefaults) {
  const TPreferences p = ReadPreferences(ini);
  EXPECT_EQ(p.Layout.Across, 2);
  EXPECT_EQ(p.Layout.Down, 5);
  EXPECT_FLOAT_EQ(p.Layout.Width, 3.5f);
  EXPECT_FLOAT_EQ(p.Layout.Height, 2.0f);
  EXPECT_FLOAT_EQ(p.Layout.LeftMargin, 0.75f);
  EXPECT_FLOAT_EQ(p.Layout.TopMargin, 0.5f);
  EXPECT_FLOAT_EQ(p.Layout.HPitch, 3.5f);
  EXPECT_FLOAT_EQ(p.Layout.VPitch, 2.0f);
  EXPECT_EQ(p.Layout.Papersize, 1);
  EXPECT_EQ(p.Layout.PredefLayout, 0);
  EXPECT_FALSE(p.Layout.UseMM);
  EXPECT_EQ(p.Font.Name, QStringLiteral("Arial"));
  EXPECT_EQ(p.Font.Size, 10);
  EXPECT_FALSE(p.Font.Bold || p.Font.Italic || p.Font.Underline);
  EXPECT_EQ(p.Nudges, TPrintNudges{});
  EXPECT_TRUE(p.ShowBottomMarginWarning);
  // The ten personal entries have no default text.
  for (std::size_t i = 0; i < 10; ++i) EXPECT_TRUE(p.Personal[i].isEmpty());
  EXPECT_FALSE(QFile::exists(file)) << "reading must not create the file";
}

TEST(PreferenceLengths, AreWholeThousandthsRoundedHalfToEven) {
  EXPECT_EQ(InchesToThousandths(3.543f), 3543);
  EXPECT_EQ(InchesToThousandths(2.047f), 2047);
  EXPECT_EQ(InchesToThousandths(0.591f), 591);
  // This and the next value are exact in binary, so they are true halves: 62.5 goes down to the
  // even 62, 187.5 up to the even 188. Rounding halves upwards would give 63 for the first.
  EXPECT_EQ(InchesToThousandths(0.0625f), 62);   // 62.5 exactly
  EXPECT_EQ(InchesToThousandths(0.1875f), 188);  // 187.5 exactly
  EXPECT_EQ(InchesToThousandths(-0.5f), -500);
  // Compared exactly, since 3543 has to give back the very float that 3.543f denotes.
  EXPECT_EQ(ThousandthsToInches(3543), 3.543f);
}

TEST_F(PreferencesTest, ALayoutWidthOf3543ThousandthsSurvivesTheRoundTrip) {
  TPreferences p;
  p.Layout.Width = 3.543f;
  WritePreferences(ini, p);
  // Read as a string to pin the stored form: digits without a decimal separator.
  EXPECT_EQ(ini.ReadString(QStringLiteral("Layout"), QStringLiteral("Width"), QString()), QStringLiteral("3543"));
  EXPECT_EQ(ReadPreferences(ini).Layout.Width, 3.543f);
}

TEST_F(PreferencesTest, HexNumbersAndNonZeroBooleansAreRead) {
  WriteText(file, "[Layout]\nAcross=0x3\n[Default Font]\nBold=2\n");
  TPreferences p = ReadPreferences(ini);
  EXPECT_EQ(p.Layout.Across, 3);
  EXPECT_TRUE(p.Font.Bold);
  // Writing normalises what was read: Bold=2 becomes 1 and the hexadecimal 0x3 becomes a decimal
  // 3.
  WritePreferences(ini, p);
  EXPECT_EQ(ini.ReadString(QStringLiteral("Default Font"), QStringLiteral("Bold"), QString()), QStringLiteral("1"));
  EXPECT_EQ(ini.ReadString(QStringLiteral("Layout"), QStringLiteral("Across"), QString()), QStringLiteral("3"));
}

TEST_F(PreferencesTest, EveryKeyIsWrittenInItsOrder) {
  TPreferences p;
  // Index 0 is stored under the key Name and index 9 under Fax, the first and last keys of the
  // [Personal] section.
  p.Personal[0] = QStringLiteral("Anna");
  p.Personal[9] = QStringLiteral("555-0101");
  p.Nudges.TopMarginNudge = -2;
  p.Font = {QStringLiteral("Times New Roman"), 12, true, true, false};
  WritePreferences(ini, p);
  // The whole file, byte for byte: empty values still get their key, two blank lines separate the
  // sections, and the last section ends with a single line break. Reordering the writes breaks
  // this comparison.
  const QByteArray expected =
      "[Printer]\nTopMarginNudge=-2\nLeftMarginNudge=0\nVerticalSpacing=0\nHorizontalSpacing=0\n"
      "ShowBottomMarginWarning=1\n\n\n"
      "[Personal]\nName=Anna\nCompany=\nTitle=\nAddress1=\nAddress2=\nAddress3=\nPhone1=\nPhone2=\nEmail=\n"
      "Fax=555-0101\n\n\n"
      "[Default Font]\nName=Times New Roman\nSize=12\nBold=1\nItalic=1\nUnderline=0\n\n\n"
      "[Layout]\nHeight=2000\nWidth=3500\nTopMargin=500\nLeftMargin=750\nHPitch=3500\nVPitch=2000\n"
      "PredefLayout=0\nPapersize=1\nAcross=2\nDown=5\nUseMM=0\n";
  EXPECT_EQ(ReadText(file), expected);
  EXPECT_EQ(ReadPreferences(ini), p);
}

TEST_F(PreferencesTest, WritingKeepsTheOtherSections) {
  WriteText(file, "[MRU]\nF0=/cards/a.orv\n[TMainScreen_Placement]\nLeft=10\n");
  // The preferences share their file with the recent files and window placements, so writing must
  // replace its own keys and leave the foreign sections in place.
  WritePreferences(ini, TPreferences{});
  EXPECT_EQ(ini.ReadString(QStringLiteral("MRU"), QStringLiteral("F0"), QString()), QStringLiteral("/cards/a.orv"));
  EXPECT_EQ(ini.ReadInteger(QStringLiteral("TMainScreen_Placement"), QStringLiteral("Left"), 0), 10);
}

TEST_F(PreferencesTest, NamesInAnyCaseAreFound) {
  // Section and key names are given in lower and upper case to show that the lookup ignores case
  // for both.
  WriteText(file, "[printer]\ntopmarginnudge=4\nSHOWBOTTOMMARGINWARNING=0\n[default font]\nname=Courier New\n");
  const TPreferences p = ReadPreferences(ini);
  EXPECT_EQ(p.Nudges.TopMarginNudge, 4);
  EXPECT_FALSE(p.ShowBottomMarginWarning);
  EXPECT_EQ(p.Font.Name, QStringLiteral("Courier New"));
}

TEST_F(PreferencesTest, UnreadableOrImpossibleNumbersGiveTheDefaults) {
  // Covers several kinds of bad input: text, a negative length, a count of zero, a count that is
  // too large, a font size of zero and a fraction where a whole number belongs.
  WriteText(file,
            "[Layout]\nWidth=wide\nHeight=-2000\nAcross=0\nDown=1000\nTopMargin=0x1F4\n"
            "[Default Font]\nSize=0\n[Printer]\nLeftMarginNudge=1.5\n");
  const TPreferences p = ReadPreferences(ini);
  EXPECT_FLOAT_EQ(p.Layout.Width, 3.5f);
  EXPECT_FLOAT_EQ(p.Layout.Height, 2.0f);
  EXPECT_EQ(p.Layout.Across, 2);
  EXPECT_EQ(p.Layout.Down, 5);
  EXPECT_FLOAT_EQ(p.Layout.TopMargin, 0.5f);  // 0x1F4 = 500
  EXPECT_EQ(p.Font.Size, 10);
  // 1.5 is rejected as a whole and not cut to 1, which leaves the default of 0.
  EXPECT_EQ(p.Nudges.LeftMarginNudge, 0);
}

}  // namespace

namespace {

// Layout lengths no count of thousandths stands for are never written as another number.
TEST_F(PreferencesTest, TheWriterNeverStoresALengthItDidNotMean) {
  TPreferences stored;
  stored.Layout.Width = 3.543f;
  WritePreferences(ini, stored);
  const float unrepresentable[] = {99999999.0f / 25.4f /* 99 999 999 mm */, 3.0e6f, -3.0e6f,
                                   std::numeric_limits<float>::infinity(), std::numeric_limits<float>::quiet_NaN()};
  for (float width : unrepresentable) {
    TPreferences p = stored;
    p.Layout.Width = width;
    p.Layout.HPitch = width;
    p.Layout.Across = 3;
    p.Personal[0] = QStringLiteral("Jane");
    WritePreferences(ini, p);
    EXPECT_EQ(ini.ReadString(QStringLiteral("Layout"), QStringLiteral("Width"), QString()), QStringLiteral("3543"))
        << width;
    EXPECT_EQ(ini.ReadString(QStringLiteral("Layout"), QStringLiteral("HPitch"), QString()), QStringLiteral("3500"))
        << width;
    EXPECT_EQ(ReadPreferences(ini).Layout.Across, 2) << "the stored layout stays whole";
    EXPECT_EQ(ReadPreferences(ini).Personal[0], QStringLiteral("Jane")) << "the other sections are written";
  }
  // The largest length that fits is written as it is.
  TPreferences p = stored;
  p.Layout.Width = 2000000.0f;
  WritePreferences(ini, p);
  EXPECT_EQ(ini.ReadString(QStringLiteral("Layout"), QStringLiteral("Width"), QString()), QStringLiteral("2000000000"));
  EXPECT_FALSE(StoredThousandths(2147484.0f).has_value());
  EXPECT_EQ(StoredThousandths(-2147483.0f), std::optional<int>(-2147483000));
}

}  // namespace
