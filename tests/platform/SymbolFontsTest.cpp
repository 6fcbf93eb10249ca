// SPDX-License-Identifier: GPL-3.0-or-later
// Windows symbol fonts on a desktop without them: each code is drawn as the
// Unicode pictogram standing for it, on screen and on the report page alike,
// while the text keeps its code.

#include "platform/graphics/Graphics.h"
#include "platform/graphics/QtCanvas.h"
#include "platform/graphics/SymbolFonts.h"
#include "platform/report/ReportExecutor.h"

#include <gtest/gtest.h>
#include <QImage>
#include <QPainter>
#include <QRawFont>

namespace {

QString Char(char32_t u) { return QString::fromUcs4(&u, 1); }

TFont FontNamed(const QString& name, int height = -40) {
  TFont f;
  f.SetName(name);
  f.SetHeight(height);
  f.SetColor(clBlack);
  return f;
}

// The text drawn in the font on a white image through the screen canvas.
QImage OnScreen(const TFont& font, const QString& text) {
  QImage image(80, 60, QImage::Format_RGB32);
  image.fill(Qt::white);
  QtCanvas canvas(&image);
  canvas.Font().Assign(font);
  canvas.Brush().SetStyle(bsClear);
  canvas.TextOut(4, 4, text);
  return image;
}

// The same through the report executor that the preview, the PDF and the printer use.
QImage OnPage(const TFont& font, const QString& text) {
  QImage image(80, 60, QImage::Format_RGB32);
  image.fill(Qt::white);
  QPainter painter(&image);
  TReportExecutor executor(painter, 96, 96, 96, 96);
  ReportOp op;
  op.kind = ReportOp::TextOut;
  op.args = {4 / 96.0, 4 / 96.0};
  op.text = text;
  op.font.name = font.Name();
  op.font.size = 30;  // 40 pixels at 96 dpi
  op.font.color = clBlack;
  op.brush.style = bsClear;
  executor.Paint(op);
  return image;
}

bool SymbolFontMissing(const char* name) { return !FontFamilyInstalled(QString::fromLatin1(name)); }

}  // namespace

TEST(SymbolFonts, NamesAreMatchedWithoutRegardToCase) {
  const std::pair<const char*, TSymbolCharset> cases[] = {
      {"Wingdings", TSymbolCharset::Wingdings},
      {"WingDings", TSymbolCharset::Wingdings},
      {"wingdings 2", TSymbolCharset::Wingdings2},
      {"Wingdings 3", TSymbolCharset::Wingdings3},
      {"WEBDINGS", TSymbolCharset::Webdings},
      {"Symbol", TSymbolCharset::Symbol},
      {"Arial", TSymbolCharset::None},
      {"Symbola", TSymbolCharset::None},
      {"Wingdings 4", TSymbolCharset::None},
      {"", TSymbolCharset::None},
  };
  for (const auto& [name, charset] : cases) EXPECT_EQ(SymbolCharsetOf(QString::fromLatin1(name)), charset) << name;
  TFont font;
  font.SetName(QStringLiteral("WingDings"));
  EXPECT_EQ(font.SymbolCharset(), TSymbolCharset::Wingdings);
  TFont copy;
  copy.Assign(font);
  EXPECT_EQ(copy.SymbolCharset(), TSymbolCharset::Wingdings);
  font.SetName(QStringLiteral("Arial"));
  EXPECT_EQ(font.SymbolCharset(), TSymbolCharset::None);
}

TEST(SymbolFonts, CodesMapToThePublishedCharacters) {
  struct Case {
    TSymbolCharset charset;
    unsigned code;
    char32_t unicode;
  };
  const Case cases[] = {
      {TSymbolCharset::Wingdings, '(', 0x1F57F},  // black touchtone telephone
      {TSymbolCharset::Wingdings, '*', 0x1F582},  // back of envelope
      {TSymbolCharset::Wingdings, '[', 0x262F},   // yin yang
      {TSymbolCharset::Wingdings, 0xFC, 0x2714},  // heavy check mark
      {TSymbolCharset::Wingdings, 0xFF, 0},       // no counterpart
      {TSymbolCharset::Wingdings, 0x1F, 0},       // below the table
      {TSymbolCharset::Wingdings2, 'P', 0x2713},  // check mark
      {TSymbolCharset::Wingdings3, 'p', 0x25B2},  // black up-pointing triangle
      {TSymbolCharset::Webdings, 0xFF, 0x1F54A},  // dove of peace
      {TSymbolCharset::Symbol, 'a', 0x03B1},      // alpha
      {TSymbolCharset::Symbol, 0xA5, 0x221E},     // infinity
      {TSymbolCharset::Symbol, 0x80, 0},          // undefined
      {TSymbolCharset::None, 'a', 0},
  };
  for (const Case& c : cases)
    EXPECT_EQ(SymbolCodeToUnicode(c.charset, c.code), c.unicode) << static_cast<int>(c.charset) << " " << c.code;
}

TEST(SymbolFonts, TheStandInFontDrawsNearlyEveryMappedCharacter) {
  QFont font(SymbolStandInFamily());
  font.setPixelSize(40);
  const QRawFont raw = QRawFont::fromFont(font);
  ASSERT_TRUE(raw.isValid());
  ASSERT_EQ(raw.familyName(), SymbolStandInFamily()) << "the Symbola font is not installed";
  for (TSymbolCharset charset : {TSymbolCharset::Wingdings, TSymbolCharset::Wingdings2, TSymbolCharset::Wingdings3,
                                 TSymbolCharset::Webdings, TSymbolCharset::Symbol}) {
    int mapped = 0, drawn = 0;
    for (unsigned code = 0x21; code <= 0xFF; ++code) {
      const char32_t u = SymbolCodeToUnicode(charset, code);
      if (!u) continue;
      ++mapped;
      if (raw.supportsCharacter(u)) ++drawn;
    }
    EXPECT_GT(mapped, 150) << static_cast<int>(charset);
    EXPECT_GE(drawn * 10, mapped * 8) << static_cast<int>(charset) << ": " << drawn << " of " << mapped;
  }
  for (char c : {'(', '*', '['})
    EXPECT_TRUE(raw.supportsCharacter(SymbolCodeToUnicode(TSymbolCharset::Wingdings, static_cast<unsigned>(c)))) << c;
}

TEST(SymbolFonts, AMissingSymbolFontDrawsThePictogramsAndKeepsTheCodes) {
  if (!SymbolFontMissing("Wingdings")) GTEST_SKIP() << "Wingdings is installed and draws its own codes";
  const TFont wingdings = FontNamed(QStringLiteral("Wingdings"));
  EXPECT_EQ(wingdings.DrawnText(QStringLiteral("(*[")), Char(0x1F57F) + Char(0x1F582) + Char(0x262F));
  // A code with no counterpart is an empty cell, never the letter of its code.
  EXPECT_EQ(wingdings.DrawnText(QStringLiteral("\u00FF")), QStringLiteral(" "));
  // Codes come from Windows-1252: the euro sign is code 0x80, a circled digit zero in Wingdings.
  EXPECT_EQ(wingdings.DrawnText(QStringLiteral("\u20AC")), Char(0x24EA));
  EXPECT_EQ(wingdings.ToQFont().family(), SymbolStandInFamily());
  // Other fonts draw their text as it is.
  EXPECT_EQ(FontNamed(QStringLiteral("Arial")).DrawnText(QStringLiteral("(*[")), QStringLiteral("(*["));
  // Measuring goes through the same characters.
  TFont standIn = FontNamed(SymbolStandInFamily());
  EXPECT_EQ(wingdings.TextWidth(QStringLiteral("(")), standIn.TextWidth(Char(0x1F57F)));
}

TEST(SymbolFonts, ScreenAndPageDrawTheTelephoneEnvelopeAndYinYang) {
  if (!SymbolFontMissing("Wingdings")) GTEST_SKIP() << "Wingdings is installed and draws its own codes";
  const TFont wingdings = FontNamed(QStringLiteral("Wingdings"));
  const TFont standIn = FontNamed(SymbolStandInFamily());
  const TFont letters = FontNamed(QStringLiteral("Arial"));
  for (const auto& [code, unicode] :
       {std::pair{QStringLiteral("("), 0x1F57Fu}, {QStringLiteral("*"), 0x1F582u}, {QStringLiteral("["), 0x262Fu}}) {
    const QImage screen = OnScreen(wingdings, code);
    EXPECT_EQ(screen, OnScreen(standIn, Char(unicode))) << code.toStdString();
    EXPECT_NE(screen, OnScreen(letters, code)) << code.toStdString();
    const QImage page = OnPage(wingdings, code);
    EXPECT_EQ(page, OnPage(standIn, Char(unicode))) << code.toStdString();
    EXPECT_NE(page, OnPage(letters, code)) << code.toStdString();
  }
}
