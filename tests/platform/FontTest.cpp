// SPDX-License-Identifier: GPL-3.0-or-later
// TFont: point sizes and pixel heights, the font each name resolves to, and
// Windows-style text metrics taken from the font file's own tables.

#include "platform/graphics/Graphics.h"
#include "platform/graphics/Screen.h"

#include "QtPrinters.h"

#include <gtest/gtest.h>

#include <QFontInfo>
#include <QFontMetrics>
#include <QRawFont>
#include <QtEndian>
#include <algorithm>
#include <cmath>

namespace {

// A point size and the height it must produce at 96 pixels per inch.
struct SizeCase {
  int points;
  int height;
};

class FontSizes : public ::testing::TestWithParam<SizeCase> {};

// The height is -(points * 96 / 72), rounded: 10 points is 13.33 pixels and gives -13. Reading the
// size back works from the rounded height, 13 * 72 / 96 = 9.75, which must round to 10 again.
TEST_P(FontSizes, HeightIsMinusSizeTimesPixelsPerInchOver72Rounded) {
  // The expected heights hold only at this resolution, so another one ends the test here.
  ASSERT_EQ(Screen::PixelsPerInch(), 96);
  TFont font;
  font.SetSize(GetParam().points);
  EXPECT_EQ(font.Height(), GetParam().height);
  EXPECT_EQ(font.Size(), GetParam().points);
}

// 8 pt is 10.67 px, 11 pt 14.67 px, 7 pt 9.33 px.
INSTANTIATE_TEST_SUITE_P(Points, FontSizes,
                         ::testing::Values(SizeCase{10, -13}, SizeCase{8, -11}, SizeCase{9, -12}, SizeCase{11, -15},
                                           SizeCase{12, -16}, SizeCase{7, -9}, SizeCase{1, -1}, SizeCase{36, -48}),
                         [](const auto& info) { return std::to_string(info.param.points) + "pt"; });

// The size is -height * 72 / 96, so its sign is opposite to the height's. A height of -14 falls
// exactly on a half, 10.5, and tells rounding to 11 apart from truncation to 10.
TEST(FontSizes, SizeIsDerivedFromHeightRoundingHalvesAwayFromZero) {
  TFont font;
  font.SetHeight(-14);  // 10.5 pt
  EXPECT_EQ(font.Size(), 11);
  font.SetHeight(-11);  // 8.25 pt
  EXPECT_EQ(font.Size(), 8);
  font.SetHeight(16);  // a cell height gives a negative size
  EXPECT_EQ(font.Size(), -12);
}

struct FamilyCase {
  const char* name;
  const char* resolved;
};

class FontFamilies : public ::testing::TestWithParam<FamilyCase> {};

// QFontInfo and QRawFont both report the font that was matched, not the one requested, so a
// substituted face shows up here.
TEST_P(FontFamilies, WindowsNamesResolveToTheLiberationFonts) {
  TFont font;
  font.SetName(QString::fromLatin1(GetParam().name));
  EXPECT_EQ(QFontInfo(font.ToQFont()).family(), QString::fromLatin1(GetParam().resolved));
  EXPECT_EQ(QRawFont::fromFont(font.ToQFont()).familyName(), QString::fromLatin1(GetParam().resolved));
}

INSTANTIATE_TEST_SUITE_P(Names, FontFamilies,
                         ::testing::Values(FamilyCase{"Arial", "Liberation Sans"},
                                           FamilyCase{"Times New Roman", "Liberation Serif"},
                                           FamilyCase{"Courier New", "Liberation Mono"}),
                         [](const auto& info) {
                           // GoogleTest allows no spaces in a parameter name, so "Times New Roman"
                           // becomes TimesNewRoman.
                           return QString::fromLatin1(info.param.name).remove(' ').toStdString();
                         });

// Windows' rules from the tables of the face the font resolves to: the
// cell from OS/2 usWinAscent and usWinDescent, the external leading from the
// hhea line gap less what the Windows cell already adds over hhea's.
struct Expected {
  int ascent, descent, externalLeading;
};

// Computes the expected metrics from the raw font tables, independently of TFont::Metrics. ppem is
// the em size in pixels, so callers pass the negated font height.
Expected FromTables(const QFont& qfont, int ppem) {
  const QRawFont raw = QRawFont::fromFont(qfont);
  const QByteArray head = raw.fontTable("head"), hhea = raw.fontTable("hhea"), os2 = raw.fontTable("OS/2");
  // The last field read starts at byte 76 and takes two bytes, hence 78. This is an EXPECT because
  // GoogleTest's ASSERT macros need a function returning void.
  EXPECT_GE(os2.size(), 78);
  // Font tables are big-endian, so each field is converted; this one is the number of units per
  // em, the divisor for the scaling below.
  const double upem = qFromBigEndian<quint16>(head.constData() + 18);
  const int winAscent = qFromBigEndian<quint16>(os2.constData() + 74);
  const int winDescent = qFromBigEndian<quint16>(os2.constData() + 76);
  const int ascender = qFromBigEndian<qint16>(hhea.constData() + 4);
  // Signed, because hhea gives the descender as a negative number below the baseline; ascender -
  // descender below therefore adds the two extents.
  const int descender = qFromBigEndian<qint16>(hhea.constData() + 6);
  const int lineGap = qFromBigEndian<qint16>(hhea.constData() + 8);
  const int gap = lineGap - ((winAscent + winDescent) - (ascender - descender));
  // Scales font units to pixels and rounds to nearest: 1854 units at 13 pixels per em of 2048 is
  // 11.77, so 12.
  auto px = [&](int units) { return static_cast<int>(std::floor(units * ppem / upem + 0.5)); };
  // The gap turns negative when the Windows cell exceeds the hhea cell by more than the line gap;
  // external leading then stays at 0.
  return {px(winAscent), px(winDescent), std::max(0, px(gap))};
}

TEST(FontMetrics, Arial10PointAt96PixelsPerInch) {
  TFont font;
  font.SetName(QStringLiteral("Arial"));
  font.SetSize(10);
  ASSERT_EQ(font.Height(), -13);
  const QFont qfont = font.ToQFont();
  EXPECT_EQ(qfont.pixelSize(), 13);
  const TTextMetric tm = font.Metrics();
  // The checks against the tables show that the rule is followed; the literal numbers after them
  // also pin the font, so another face with consistent tables would still be noticed.
  const Expected e = FromTables(qfont, 13);
  EXPECT_EQ(tm.tmAscent, e.ascent);
  EXPECT_EQ(tm.tmDescent, e.descent);
  EXPECT_EQ(tm.tmExternalLeading, e.externalLeading);
  // Liberation Sans, metric-compatible with Arial: 1854 and 434 of 2048 units, line gap 67.
  EXPECT_EQ(tm.tmAscent, 12);
  // 434 * 13 / 2048 is 2.75, which rounds to 3. With the ascent of 12 the cell is 15 high, 2 more
  // than the em of 13, and that excess is the internal leading.
  EXPECT_EQ(tm.tmDescent, 3);
  EXPECT_EQ(tm.tmHeight, 15);
  EXPECT_EQ(tm.tmInternalLeading, 2);
  EXPECT_EQ(tm.tmExternalLeading, 0);
  // Arial's recorded average width, 904 of 2048 units.
  EXPECT_EQ(tm.tmAveCharWidth, 6);
  // The unhinted advances of O r v a n e l at 13 pixels per em add up to 45.5.
  const QRawFont raw = QRawFont::fromFont(qfont);
  // QRawFont looks up glyphs and advances one by one without shaping the text, which gives a
  // reference width obtained outside TFont.
  const auto glyphs = raw.glyphIndexesForString(QStringLiteral("Orvanel"));
  double advance = 0;
  for (const QPointF& a : raw.advancesForGlyphIndexes(glyphs)) advance += a.x();
  EXPECT_NEAR(font.TextWidth(QStringLiteral("Orvanel")), advance, 0.5);
  EXPECT_EQ(font.TextWidth(QStringLiteral("Orvanel")), 45);
}

// The height must be negative, an em height, because the test negates it to get the pixels per em.
struct MetricCase {
  const char* name;
  int height;
  TFontStyles style;
};

class FontMetricsFromTables : public ::testing::TestWithParam<MetricCase> {};

TEST_P(FontMetricsFromTables, CellIsAscentPlusDescentAndInternalLeadingIsWhatExceedsTheEm) {
  const MetricCase& c = GetParam();
  TFont font;
  font.SetName(QString::fromLatin1(c.name));
  font.SetHeight(c.height);
  font.SetStyle(c.style);
  const TTextMetric tm = font.Metrics();
  // The tables come from the font as resolved with its style, so bold and italic cases are checked
  // against their own face.
  const Expected e = FromTables(font.ToQFont(), -c.height);
  EXPECT_EQ(tm.tmAscent, e.ascent);
  EXPECT_EQ(tm.tmDescent, e.descent);
  EXPECT_EQ(tm.tmExternalLeading, e.externalLeading);
  EXPECT_EQ(tm.tmHeight, tm.tmAscent + tm.tmDescent);
  // The height is negative, so adding it subtracts the em: 15 + (-13) = 2.
  EXPECT_EQ(tm.tmInternalLeading, tm.tmHeight + c.height);
}

INSTANTIATE_TEST_SUITE_P(Fonts, FontMetricsFromTables,
                         ::testing::Values(MetricCase{"Arial", -13, 0}, MetricCase{"Arial", -16, 0},
                                           MetricCase{"Arial", -27, FontStyleBit(fsBold)},
                                           MetricCase{"Arial", -20, FontStyleBit(fsItalic)},
                                           MetricCase{"Times New Roman", -16, 0}, MetricCase{"Courier New", -13, 0}),
                         [](const auto& info) {
                           // The height is negated because a minus sign is not allowed in a test
                           // name; bold Arial at -27 becomes Arial27pxStyled.
                           return QString::fromLatin1(info.param.name).remove(' ').toStdString() +
                                  std::to_string(-info.param.height) + "px" + (info.param.style ? "Styled" : "");
                         });

TEST(FontMetrics, AverageWidthsOfTheWindowsFontsAtThirteenPixels) {
  // Times New Roman records 821 units and Courier New 1229 (of 2048).
  TFont font;
  // Set once for both faces, so the height must survive the change of name.
  font.SetHeight(-13);
  font.SetName(QStringLiteral("Times New Roman"));
  // 821 * 13 / 2048 is 5.21, so 5; for Courier New 1229 units give 7.80, so 8.
  EXPECT_EQ(font.Metrics().tmAveCharWidth, 5);
  font.SetName(QStringLiteral("Courier New"));
  EXPECT_EQ(font.Metrics().tmAveCharWidth, 8);
}

// A positive height names the whole cell, so a smaller em has to be found whose rounded ascent and
// descent add up to it. For 15 that is 13, with 12 + 3.
TEST(FontMetrics, PositiveHeightIsTheCellHeight) {
  TFont font;
  font.SetName(QStringLiteral("Arial"));
  font.SetHeight(15);
  EXPECT_EQ(font.ToQFont().pixelSize(), 13);
  EXPECT_EQ(font.Metrics().tmHeight, 15);
  // By the same rounding an em of 20 gives 18 + 4 = 22 and an em of 21 gives 19 + 4 = 23, so only
  // the latter fills the requested cell.
  font.SetHeight(23);
  EXPECT_EQ(font.Metrics().tmHeight, 23);
}

// Widths are remembered by font and text: measuring again after the font
// changes in any of its parts gives the new font's width, as a fresh font does.
TEST(FontMetrics, RememberedWidthsFollowTheFont) {
  const QString text = QStringLiteral("Remembered Width");
  TFont font;
  font.SetName(QStringLiteral("Arial"));
  font.SetHeight(-13);
  const int arial = font.TextWidth(text);
  const auto fresh = [&](const QString& name, int height, TFontStyles style) {
    TFont f;
    f.SetName(name);
    f.SetHeight(height);
    f.SetStyle(style);
    return QFontMetrics(f.ToQFont()).horizontalAdvance(text);
  };
  EXPECT_EQ(arial, fresh(QStringLiteral("Arial"), -13, 0));
  font.SetHeight(-26);
  EXPECT_EQ(font.TextWidth(text), fresh(QStringLiteral("Arial"), -26, 0));
  EXPECT_GT(font.TextWidth(text), arial);
  font.SetStyle(FontStyleBit(fsBold));
  EXPECT_EQ(font.TextWidth(text), fresh(QStringLiteral("Arial"), -26, FontStyleBit(fsBold)));
  font.SetName(QStringLiteral("Courier New"));
  EXPECT_EQ(font.TextWidth(text), fresh(QStringLiteral("Courier New"), -26, FontStyleBit(fsBold)));
  font.SetName(QStringLiteral("Arial"));
  font.SetStyle(0);
  font.SetHeight(-13);
  EXPECT_EQ(font.TextWidth(text), arial);
  EXPECT_LT(font.TextWidth(QStringLiteral("Remembered")), arial);
}

// A caption is measured with one blank and then with the blanks it grows by:
// the second width comes from the first, and must be what measuring the whole
// text afresh gives, in every face, size and script.
TEST(FontMetrics, WidthsWithTrailingBlanksAreTheWidthsOfTheWholeText) {
  const QString texts[] = {QStringLiteral("Person 17 Example"),
                           QStringLiteral("Tel. +1 555 0042 · person@example.com"),
                           QStringLiteral("ffi fl Wavy AVA To."),
                           QStringLiteral("Zoë Ångström-Øster"),
                           QStringLiteral("x"),
                           QStringLiteral("שלום עולם"),
                           QStringLiteral("مرحبا بالعالم"),
                           QStringLiteral("e\u0301 combining")};
  const struct {
    const char* name;
    int height;
    TFontStyles style;
  } fonts[] = {{"Arial", -13, 0},
               {"Arial", -19, FontStyleBit(fsBold)},
               {"Times New Roman", -47, FontStyleBit(fsItalic)},
               {"Courier New", -11, 0},
               {"Arial", 23, 0}};
  for (const auto& f : fonts) {
    TFont font;
    font.SetName(QString::fromLatin1(f.name));
    font.SetHeight(f.height);
    font.SetStyle(f.style);
    const QFontMetrics fresh(font.ToQFont());
    for (const QString& text : texts) {
      for (const QString& blanks : {QStringLiteral(" "), QStringLiteral("     "), QStringLiteral("  ")}) {
        const QString measured = text + blanks;
        EXPECT_EQ(font.TextWidth(measured), fresh.horizontalAdvance(measured))
            << f.name << " " << f.height << ": \"" << measured.toStdString() << "\"";
      }
    }
  }
}

}  // namespace
