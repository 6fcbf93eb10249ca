// SPDX-License-Identifier: GPL-3.0-or-later
// The stock library: the program's own table, the template file reader with
// its limits, the user's saved stocks, finding a stock by what is typed, and
// the templates installed on this machine.

#include "TestSupport.h"
#include "platform/graphics/Report.h"
#include "print/stock/GlabelsTemplates.h"
#include "print/stock/StockLibrary.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>
#include <iostream>

namespace {

using testing_support::ReadText;
using testing_support::WriteText;

TStockLibrary BuiltIn() {
  TStockLibrary library;
  library.Add(BuiltInStocks());
  return library;
}

TEST(StockTableTest, EveryBuiltInStockIsAPrintableBusinessCardSheetThatFitsItsPaper) {
  const std::vector<TStock> stocks = BuiltInStocks();
  ASSERT_FALSE(stocks.empty());
  for (const TStock& s : stocks) {
    SCOPED_TRACE(s.Name().toStdString());
    EXPECT_TRUE(s.businessCard);
    EXPECT_FALSE(s.origin.isEmpty());
    EXPECT_EQ(LayoutProblem(s.layout).toStdString(), "");
    const QSizeF paper = PaperSizeInches(s.layout.Papersize);
    EXPECT_LE(s.layout.LeftMargin + (s.layout.Across - 1) * s.layout.HPitch + s.layout.Width, paper.width() + 0.01);
    EXPECT_LE(s.layout.TopMargin + (s.layout.Down - 1) * s.layout.VPitch + s.layout.Height, paper.height() + 0.01);
    EXPECT_EQ(s.layout.StockName, s.Name());
  }
}

TEST(StockTableTest, TheTableAgreesWithThePredefinedLayouts) {
  const TStockLibrary library = BuiltIn();
  for (std::size_t i = 0; i < kPredefinedLayouts.size(); ++i) {
    // "Avery Business Card L7414 (A4 Size Paper)": the part number is the fourth word.
    const QString part = QString::fromLatin1(kPredefinedLayouts[i].text).section(QLatin1Char(' '), 3, 3);
    const TStock* s = library.Find(QStringLiteral("Avery ") + part);
    ASSERT_NE(s, nullptr) << part.toStdString();
    TSheetLayout entry;
    ApplyPredefinedLayout(entry, static_cast<int>(i));
    EXPECT_NEAR(s->layout.Width, entry.Width, 0.001) << part.toStdString();
    EXPECT_NEAR(s->layout.Height, entry.Height, 0.001) << part.toStdString();
    EXPECT_NEAR(s->layout.LeftMargin, entry.LeftMargin, 0.001) << part.toStdString();
    EXPECT_NEAR(s->layout.TopMargin, entry.TopMargin, 0.001) << part.toStdString();
    EXPECT_EQ(s->layout.Papersize, entry.Papersize) << part.toStdString();
  }
}

TEST(StockSearchTest, FindsSheetsByPartNumberAliasBrandDescriptionAndSize) {
  const TStockLibrary library = BuiltIn();
  const auto names = [&](const QString& text, int paper = 0, int cards = 0) {
    QStringList out;
    for (const int i : library.Search({text, paper, cards, false}))
      out << library.Stocks()[static_cast<std::size_t>(i)].Name();
    return out;
  };
  EXPECT_EQ(names(QStringLiteral("8371")), QStringList{QStringLiteral("Avery 5371")});
  EXPECT_EQ(names(QStringLiteral("28371")), QStringList{QStringLiteral("Avery 5371")});
  EXPECT_TRUE(names(QStringLiteral("sigel")).contains(QStringLiteral("Sigel LP 800")));
  EXPECT_TRUE(names(QStringLiteral("lp801")).contains(QStringLiteral("Sigel LP 800")));
  EXPECT_TRUE(names(QStringLiteral("85 x 54 mm")).contains(QStringLiteral("Geha P70")));
  EXPECT_FALSE(names(QStringLiteral("85 x 54 mm")).contains(QStringLiteral("Avery 5371")));
  EXPECT_EQ(names(QStringLiteral("avery 8373")), QStringList{QStringLiteral("Avery 8373")});
  EXPECT_TRUE(names(QStringLiteral("no such stock")).isEmpty());
  for (const QString& n : names(QString(), kPaperLetter))
    EXPECT_EQ(library.Find(n)->layout.Papersize, kPaperLetter) << n.toStdString();
  const QStringList eight = names(QString(), 0, 8);
  EXPECT_TRUE(eight.contains(QStringLiteral("Avery 8373")));
  for (const QString& n : eight) EXPECT_EQ(library.Find(n)->CardsPerSheet(), 8) << n.toStdString();
}

TEST(StockSearchTest, FindsAStockByNameInAnySpellingAndOffersTheClosestOtherwise) {
  const TStockLibrary library = BuiltIn();
  for (const char* name : {"Avery 8371", "avery8371", "AVERY 5371", "Avery 28 371", "sigel lp-801"})
    ASSERT_NE(library.Find(QLatin1String(name)), nullptr) << name;
  EXPECT_EQ(library.Find(QStringLiteral("Avery 8371"))->part, QStringLiteral("5371"));
  EXPECT_EQ(library.Find(QStringLiteral("sigel lp-801"))->part, QStringLiteral("LP 800"));
  EXPECT_EQ(library.Find(QStringLiteral("Avery 8317")), nullptr);
  EXPECT_EQ(library.Find(QString()), nullptr);
  const QStringList closest = library.Closest(QStringLiteral("Avery 8317"));
  EXPECT_EQ(closest.size(), 3);
  EXPECT_TRUE(closest.contains(QStringLiteral("Avery 8377"))) << closest.join(", ").toStdString();
}

TEST(StockSearchTest, ASheetFoundTwiceIsListedOnceWithEveryPartNumber) {
  TStockLibrary library = BuiltIn();
  const std::size_t before = library.Stocks().size();
  std::vector<TStock> again = BuiltInStocks();
  again.resize(1);
  again[0].aliases = {QStringLiteral("99999"), QStringLiteral("8371")};
  library.Add(std::move(again));
  EXPECT_EQ(library.Stocks().size(), before);
  EXPECT_NE(library.Find(QStringLiteral("Avery 99999")), nullptr);
  EXPECT_EQ(library.Find(QStringLiteral("Avery 5371"))->aliases.count(QStringLiteral("8371")), 1);
}

// ------------------------------------------------------------- template files

QByteArray Templates(const QByteArray& body) {
  return "<?xml version=\"1.0\"?>\n<Glabels-templates xmlns=\"http://glabels.org/xmlns/3.0/\">\n" + body +
         "</Glabels-templates>\n";
}

const QByteArray kCards =
    "<Template brand=\"Acme\" part=\"100\" size=\"A4\" _description=\"Business Cards\">\n"
    "  <Meta category=\"business-card\"/>\n"
    "  <Label-rectangle id=\"0\" width=\"85mm\" height=\"54mm\" round=\"0\">\n"
    "    <Markup-margin size=\"5\"/>\n"
    "    <Layout nx=\"2\" ny=\"5\" x0=\"15mm\" y0=\"13.5mm\" dx=\"95mm\" dy=\"54mm\"/>\n"
    "  </Label-rectangle>\n"
    "</Template>\n"
    "<Template brand=\"Acme\" part=\"101\" equiv=\"100\"/>\n";

TEST(TemplateReaderTest, OffersEvenGridsOfRectanglesAndCountsTheRest) {
  struct Case {
    const char* name;
    QByteArray body;
    int offered, skipped;
  } cases[] = {
      {"cards with an equivalent", kCards, 2, 0},
      {"two grids",
       "<Template brand=\"A\" part=\"1\" size=\"A4\"><Label-rectangle width=\"1in\" height=\"1in\">"
       "<Layout nx=\"2\" ny=\"2\" x0=\"1in\" y0=\"1in\" dx=\"1in\" dy=\"1in\"/>"
       "<Layout nx=\"1\" ny=\"1\" x0=\"5in\" y0=\"5in\" dx=\"1in\" dy=\"1in\"/></Label-rectangle></Template>",
       0, 1},
      {"round labels",
       "<Template brand=\"A\" part=\"1\" size=\"A4\"><Label-round radius=\"1in\">"
       "<Layout nx=\"2\" ny=\"2\" x0=\"1in\" y0=\"1in\" dx=\"2in\" dy=\"2in\"/></Label-round></Template>",
       0, 1},
      {"an equivalent of a skipped template",
       "<Template brand=\"A\" part=\"1\" size=\"A4\"><Label-cd radius=\"1in\" hole=\"0.2in\"/></Template>"
       "<Template brand=\"A\" part=\"2\" equiv=\"1\"/>",
       0, 2},
      {"more across than the layout holds",
       "<Template brand=\"A\" part=\"1\" size=\"A4\"><Label-rectangle width=\"0.5in\" height=\"0.5in\">"
       "<Layout nx=\"11\" ny=\"1\" x0=\"0.1in\" y0=\"1in\" dx=\"0.7in\" dy=\"1in\"/></Label-rectangle></Template>",
       0, 1},
      {"a card too small for the layout",
       "<Template brand=\"A\" part=\"1\" size=\"A4\"><Label-rectangle width=\"0.4in\" height=\"0.5in\">"
       "<Layout nx=\"1\" ny=\"1\" x0=\"1in\" y0=\"1in\" dx=\"1in\" dy=\"1in\"/></Label-rectangle></Template>",
       0, 1},
      {"cards past the paper's edge",
       "<Template brand=\"A\" part=\"1\" size=\"US-Letter\"><Label-rectangle width=\"4in\" height=\"2in\">"
       "<Layout nx=\"2\" ny=\"1\" x0=\"1in\" y0=\"1in\" dx=\"4in\" dy=\"2in\"/></Label-rectangle></Template>",
       0, 1},
      {"a paper of no known size",
       "<Template brand=\"A\" part=\"1\" size=\"US-Executive\"><Label-rectangle "
       "width=\"1in\" height=\"1in\"><Layout nx=\"1\" ny=\"1\" x0=\"1in\" y0=\"1in\" "
       "dx=\"1in\" dy=\"1in\"/></Label-rectangle></Template>",
       0, 1},
      {"a length in an unknown unit",
       "<Template brand=\"A\" part=\"1\" size=\"A4\"><Label-rectangle width=\"1ft\" "
       "height=\"1in\"><Layout nx=\"1\" ny=\"1\" x0=\"1in\" y0=\"1in\" dx=\"1in\" "
       "dy=\"1in\"/></Label-rectangle></Template>",
       0, 1},
  };
  for (const Case& c : cases) {
    const TTemplateReadResult r = ReadTemplates(Templates(c.body), QStringLiteral("t.xml"), TStockSource::Glabels);
    EXPECT_EQ(r.offered, c.offered) << c.name;
    EXPECT_EQ(r.skipped, c.skipped) << c.name;
    EXPECT_TRUE(r.errors.isEmpty()) << c.name;
  }
}

TEST(TemplateReaderTest, ReadsLengthsInEveryUnitAndTheGridIntoTheLayout) {
  const TTemplateReadResult r = ReadTemplates(Templates(kCards), QStringLiteral("t.xml"), TStockSource::Glabels);
  ASSERT_EQ(r.stocks.size(), 1u);
  const TStock& s = r.stocks[0];
  EXPECT_EQ(s.Name(), QStringLiteral("Acme 100"));
  EXPECT_EQ(s.aliases, QStringList{QStringLiteral("101")});
  EXPECT_TRUE(s.businessCard);
  EXPECT_EQ(s.origin, QStringLiteral("t.xml"));
  EXPECT_NEAR(s.layout.Width, 85 / 25.4, 1e-5);
  EXPECT_NEAR(s.layout.TopMargin, 13.5 / 25.4, 1e-5);
  EXPECT_NEAR(s.layout.HPitch, 95 / 25.4, 1e-5);
  EXPECT_EQ(s.layout.Across, 2);
  EXPECT_EQ(s.layout.Down, 5);
  EXPECT_EQ(s.layout.Papersize, kPaperA4);
  struct Length {
    const char* text;
    double inches;
    bool ok;
  } lengths[] = {{"3.5in", 3.5, true}, {"72", 1.0, true},     {"36pt", 0.5, true}, {"2.54cm", 1.0, true},
                 {"6pc", 1.0, true},   {"25.4mm", 1.0, true}, {".5in", 0.5, true}, {"1ft", 0, false},
                 {"-1in", 0, false},   {"", 0, false},        {"1e9", 0, false}};
  for (const Length& l : lengths) {
    double inches = 0;
    EXPECT_EQ(ParseTemplateLength(QLatin1String(l.text), inches), l.ok) << l.text;
    if (l.ok) {
      EXPECT_NEAR(inches, l.inches, 1e-9) << l.text;
    }
  }
}

TEST(TemplateReaderTest, APaperOfItsOwnSizeIsACustomPaperUnlessItIsAKnownOne) {
  const QByteArray body =
      "<Template brand=\"A\" part=\"1\" size=\"Other\" width=\"100mm\" height=\"150mm\"><Label-rectangle "
      "width=\"80mm\" height=\"50mm\"><Layout nx=\"1\" ny=\"2\" x0=\"10mm\" y0=\"10mm\" dx=\"80mm\" dy=\"60mm\"/>"
      "</Label-rectangle></Template>"
      "<Template brand=\"A\" part=\"2\" size=\"Other\" width=\"148mm\" height=\"210mm\"><Label-rectangle "
      "width=\"80mm\" height=\"50mm\"><Layout nx=\"1\" ny=\"2\" x0=\"10mm\" y0=\"10mm\" dx=\"80mm\" dy=\"60mm\"/>"
      "</Label-rectangle></Template>";
  const TTemplateReadResult r = ReadTemplates(Templates(body), QStringLiteral("t.xml"), TStockSource::Glabels);
  ASSERT_EQ(r.stocks.size(), 2u);
  EXPECT_EQ(r.stocks[0].layout.Papersize, kPaperCustom);
  EXPECT_NEAR(r.stocks[0].layout.PaperWidth, 100 / 25.4, 1e-5);
  EXPECT_NEAR(r.stocks[0].layout.PaperHeight, 150 / 25.4, 1e-5);
  EXPECT_EQ(r.stocks[1].layout.Papersize, kPaperA5);
  EXPECT_FALSE(r.stocks[0].businessCard);
}

TEST(TemplateReaderTest, ABadFileIsReportedByNameAndLineAndWhatWasReadIsKept) {
  struct Case {
    const char* name;
    QByteArray bytes;
    TTemplateLimits limits;
    int line;
    int stocks;
  } cases[] = {
      {"not well formed",
       Templates(kCards + "<Template brand=\"A\" part=\"2\" size=\"A4\">\n<Meta>\n</Template>\n"),
       {},
       13,
       1},
      {"too many elements", Templates(kCards + QByteArray("<Meta/>\n").repeated(50)), {1 << 20, 40, 16}, 0, 1},
      {"nested too deeply",
       Templates(QByteArray("<a>").repeated(20) + QByteArray("</a>").repeated(20)),
       {1 << 20, 1000, 16},
       3,
       0},
      {"too large", Templates(kCards), {100, 1000, 16}, 1, 0},
  };
  for (const Case& c : cases) {
    const TTemplateReadResult r =
        ReadTemplates(c.bytes, QStringLiteral("bad-templates.xml"), TStockSource::Glabels, c.limits);
    ASSERT_EQ(r.errors.size(), 1) << c.name;
    EXPECT_TRUE(r.errors[0].startsWith(QStringLiteral("bad-templates.xml line "))) << r.errors[0].toStdString();
    if (c.line) {
      EXPECT_TRUE(r.errors[0].startsWith(QStringLiteral("bad-templates.xml line %1:").arg(c.line)))
          << r.errors[0].toStdString();
    }
    EXPECT_EQ(static_cast<int>(r.stocks.size()), c.stocks) << c.name;
  }
}

TEST(TemplateReaderTest, AFolderWithABadFileKeepsTheOtherFiles) {
  QTemporaryDir dir;
  WriteText(dir.filePath(QStringLiteral("a-templates.xml")), Templates(kCards));
  WriteText(dir.filePath(QStringLiteral("b-templates.xml")), "<Glabels-templates><Template");
  WriteText(dir.filePath(QStringLiteral("notes.xml")), "not a template file");
  const TTemplateReadResult r = ReadTemplateFolder(dir.path());
  EXPECT_EQ(r.files, 2);
  EXPECT_EQ(r.stocks.size(), 1u);
  ASSERT_EQ(r.errors.size(), 1);
  EXPECT_TRUE(r.errors[0].startsWith(QStringLiteral("b-templates.xml line 1:"))) << r.errors[0].toStdString();
}

// The templates this machine has installed: every file is read without a
// fault, and the figures say how many sheets the library takes over.
TEST(InstalledTemplatesTest, EveryInstalledTemplateFileIsReadWithoutAFault) {
  const QString folder = InstalledTemplateFolder();
  if (folder.isEmpty()) GTEST_SKIP() << "the gLabels templates (Debian's glabels-data) are not installed";
  const TTemplateReadResult r = ReadTemplateFolder(folder);
  EXPECT_EQ(r.errors, QStringList());
  EXPECT_GT(r.files, 0);
  EXPECT_GT(r.offered, 0);
  std::cout << r.files << " template files: " << r.offered << " templates offered, " << r.skipped << " skipped\n";
  RecordProperty("offered", r.offered);
  RecordProperty("skipped", r.skipped);
  for (const TStock& s : r.stocks) {
    EXPECT_EQ(LayoutProblem(s.layout).toStdString(), "") << s.Name().toStdString();
    EXPECT_EQ(s.source, TStockSource::Glabels);
  }
  TStockLibrary library;
  library.Add(BuiltInStocks());
  library.Add(r.stocks);
  const TStock* avery = library.Find(QStringLiteral("Avery 8371"));
  ASSERT_NE(avery, nullptr);
  EXPECT_EQ(avery->part, QStringLiteral("5371"));
}

// ------------------------------------------------------------- the user's stocks

TEST(UserStocksTest, ASavedLayoutIsListedWithTheOthersAndASecondSaveUnderItsNameReplacesIt) {
  QTemporaryDir dir;
  const QString file = dir.filePath(QStringLiteral("stocks.xml"));
  TSheetLayout layout;
  layout.Width = 3.25f;
  layout.Papersize = kPaperCustom;
  layout.PaperWidth = 8.0f;
  layout.PaperHeight = 10.5f;
  QString error;
  ASSERT_TRUE(SaveUserStock(file, QStringLiteral("Shop  cards"), layout, error)) << error.toStdString();
  layout.Width = 3.0f;
  ASSERT_TRUE(SaveUserStock(file, QStringLiteral("shop cards"), layout, error)) << error.toStdString();
  ASSERT_TRUE(SaveUserStock(file, QStringLiteral("Other"), TSheetLayout(), error)) << error.toStdString();
  const TLoadedStocks loaded = LoadStocks(QString(), QString(), file);
  EXPECT_TRUE(loaded.templates.errors.isEmpty()) << loaded.templates.errors.join('\n').toStdString();
  const TStock* s = loaded.library.Find(UserStockBrand() + QStringLiteral(" shop cards"));
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->source, TStockSource::User);
  EXPECT_NEAR(s->layout.Width, 3.0, 1e-4);
  EXPECT_EQ(s->layout.Papersize, kPaperCustom);
  EXPECT_NEAR(s->layout.PaperHeight, 10.5, 1e-4);
  int mine = 0;
  for (const TStock& o : loaded.library.Stocks()) mine += o.source == TStockSource::User;
  EXPECT_EQ(mine, 2);
}

TEST(UserStocksTest, AFileThatCannotBeReadWholeIsNotWrittenOver) {
  QTemporaryDir dir;
  const QString file = dir.filePath(QStringLiteral("stocks.xml"));
  WriteText(file, "<Glabels-templates><Template brand=\"My stock\"");
  QString error;
  EXPECT_FALSE(SaveUserStock(file, QStringLiteral("New"), TSheetLayout(), error));
  EXPECT_TRUE(error.contains(QStringLiteral("stocks.xml line"))) << error.toStdString();
  EXPECT_EQ(ReadText(file), QByteArray("<Glabels-templates><Template brand=\"My stock\""));
}

}  // namespace
