// SPDX-License-Identifier: GPL-3.0-or-later
// Colours: 00BBGGRR values, system colours through the palette, and the
// identifiers card files store.

#include "platform/graphics/Color.h"

#include "QtPrinters.h"

#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QPalette>

namespace {

TEST(Colors, RgbValuesConvertToAndFromQtColours) {
  // Red goes in the lowest byte: 0x12, 0x34, 0x56 becomes 0x563412. Three different channels make
  // a swap of red and blue visible.
  EXPECT_EQ(RGBColor(0x12, 0x34, 0x56), 0x563412);
  EXPECT_EQ(ToQColor(clRed), QColor(255, 0, 0));
  EXPECT_EQ(ToQColor(clNavy), QColor(0, 0, 128));
  EXPECT_EQ(ToQColor(RGBColor(1, 2, 3)), QColor(1, 2, 3));
  EXPECT_EQ(FromQColor(QColor(1, 2, 3)), RGBColor(1, 2, 3));
  for (TColor c : {clBlack, clWhite, clOlive, RGBColor(0xFE, 0x01, 0x80), 0x00808081}) {
    EXPECT_EQ(FromQColor(ToQColor(c)), c);
    // A plain colour with a zero high byte must pass through unchanged.
    EXPECT_EQ(ColorToRGB(c), static_cast<std::uint32_t>(c));
  }
  EXPECT_EQ(FromQColor(QColor(10, 20, 30, 40)), RGBColor(10, 20, 30)) << "alpha is dropped";
}

TEST(Colors, SpecialValuesResolve) {
  // Masking clNone, 0x1FFFFFFF, to its low 24 bits would give white, so black shows that it is
  // handled before any masking.
  EXPECT_EQ(ColorToRGB(clNone), 0x000000u);
  EXPECT_EQ(ColorToRGB(clDefault), 0xFFFFFFu);
  // The high byte of a plain colour selects a palette entry kind on Windows; only the RGB counts here.
  EXPECT_EQ(ColorToRGB(0x02123456), 0x123456u);
}

TEST(Colors, SystemColoursComeFromTheApplicationPalette) {
  // The expected values are read from the running application's palette, so the test holds under
  // any theme. Comparing rgb() leaves out alpha and the way a QColor stores its components.
  const QPalette palette = QGuiApplication::palette();
  EXPECT_EQ(ToQColor(clBtnFace).rgb(), palette.color(QPalette::Button).rgb());
  EXPECT_EQ(ToQColor(clWindow).rgb(), palette.color(QPalette::Base).rgb());
  EXPECT_EQ(ToQColor(clWindowText).rgb(), palette.color(QPalette::Text).rgb());
  EXPECT_EQ(ToQColor(clHighlight).rgb(), palette.color(QPalette::Highlight).rgb());
  EXPECT_EQ(ToQColor(clInfoBk).rgb(), palette.color(QPalette::ToolTipBase).rgb());
  // The system colour's own value has its top bit set; the resolved one must have a clear high
  // byte.
  EXPECT_EQ(ColorToRGB(clBtnFace) >> 24, 0u);
}

// One identifier and its value; the identifier also names the test case.
struct NamedCase {
  const char* ident;
  TColor value;
};

// The Windows values of the named colours.
const NamedCase kNamed[] = {
    {"clBlack", 0x000000},  {"clMaroon", 0x000080},  {"clGreen", 0x008000}, {"clOlive", 0x008080},
    {"clNavy", 0x800000},   {"clPurple", 0x800080},  {"clTeal", 0x808000},  {"clGray", 0x808080},
    {"clSilver", 0xC0C0C0}, {"clRed", 0x0000FF},     {"clLime", 0x00FF00},  {"clYellow", 0x00FFFF},
    {"clBlue", 0xFF0000},   {"clFuchsia", 0xFF00FF}, {"clAqua", 0xFFFF00},  {"clWhite", 0xFFFFFF},
    {"clNone", 0x1FFFFFFF},
};

class NamedColors : public ::testing::TestWithParam<NamedCase> {};

// Lookup must work in both directions, and the upper-case form must find the same value although
// ColorToIdent returns the mixed-case spelling.
TEST_P(NamedColors, IdentifierAndValueMapBothWays) {
  const QString ident = QString::fromLatin1(GetParam().ident);
  EXPECT_EQ(ColorToIdent(GetParam().value), ident);
  EXPECT_EQ(IdentToColor(ident), GetParam().value);
  EXPECT_EQ(IdentToColor(ident.toUpper()), GetParam().value) << "identifiers match without regard to case";
}

INSTANTIATE_TEST_SUITE_P(Named, NamedColors, ::testing::ValuesIn(kNamed),
                         [](const auto& info) { return std::string(info.param.ident); });

// A system colour is 0x80000000 plus its index, so the order of the names matters. clBtnFace, for
// example, is entry 15 and must map to 0x8000000F.
TEST(SystemColors, TheTwentyFiveSystemColoursInIndexOrder) {
  const char* names[] = {
      "clScrollBar",    "clBackground",     "clActiveCaption", "clInactiveCaption", "clMenu",
      "clWindow",       "clWindowFrame",    "clMenuText",      "clWindowText",      "clCaptionText",
      "clActiveBorder", "clInactiveBorder", "clAppWorkSpace",  "clHighlight",       "clHighlightText",
      "clBtnFace",      "clBtnShadow",      "clGrayText",      "clBtnText",         "clInactiveCaptionText",
      "clBtnHighlight", "cl3DDkShadow",     "cl3DLight",       "clInfoText",        "clInfoBk"};
  for (int i = 0; i < 25; ++i) {
    // The sum is formed in unsigned arithmetic because 0x80000000 does not fit a signed 32-bit
    // integer.
    const TColor value = static_cast<TColor>(0x80000000u + static_cast<unsigned>(i));
    EXPECT_EQ(ColorToIdent(value), QString::fromLatin1(names[i])) << i;
    EXPECT_EQ(IdentToColor(QString::fromLatin1(names[i])), value) << names[i];
  }
  // Ties the constants themselves to both ends of the range: index 0 and index 24, which is 0x18.
  EXPECT_EQ(clScrollBar, static_cast<TColor>(0x80000000u));
  EXPECT_EQ(clInfoBk, static_cast<TColor>(0x80000018u));
}

TEST(Colors, ValuesAndNamesWithoutAnIdentifier) {
  // One more than clGray, 0x808080: only an exact value has an identifier, not a near one.
  EXPECT_EQ(ColorToIdent(0x00808081), std::nullopt);
  // Index 25, the first after clInfoBk.
  EXPECT_EQ(ColorToIdent(static_cast<TColor>(0x80000019u)), std::nullopt);
  // An unknown spelling and a null string both give nullopt, so callers can tell failure from
  // black, whose value is 0.
  EXPECT_EQ(IdentToColor(QStringLiteral("clGrey")), std::nullopt);
  EXPECT_EQ(IdentToColor(QString()), std::nullopt);
}

}  // namespace
