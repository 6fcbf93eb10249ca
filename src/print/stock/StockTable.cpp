// SPDX-License-Identifier: GPL-3.0-or-later
// The program's own table of business-card stocks. Sizes and positions are
// facts of each maker's sheet; every row gives its figures in the unit the
// maker states them in and says where they were checked:
//   G: the gLabels 3.4.1 template data (Debian's glabels-data), the file named;
//   P: the program's predefined layouts of the layout dialog.
#include "platform/graphics/Report.h"
#include "print/stock/Stock.h"

#include <array>

namespace {

enum Unit { kIn, kMm, kPt };

struct Row {
  const char* brand;
  const char* part;
  const char* aliases;  // separated by commas
  const char* description;
  int paper;
  Unit unit;
  double width, height;
  int across, down;
  double left, top, hpitch, vpitch;
  const char* checked;
};

// clang-format off
constexpr std::array<Row, 21> kRows = {{
    {"Avery", "5371",
     "5372,5376,5377,5871,5872,5873,5876,5877,5878,5911,6235,8271,8371,8372,8374,8376,8377,8379,8471,8476,8571,"
     "8871,8872,8873,8876,8877,8878,8879,25371,26550,26551,27870,27871,27876,27881,27882,28371,28876,28877",
     "Business Cards", kPaperLetter, kIn, 3.5, 2, 2, 5, 0.75, 0.5, 3.5, 2, "G avery-us-templates.xml; P"},
    {"Avery", "8373", "3612,5881,8869,28373", "Business Cards", kPaperLetter, kIn, 3.5, 2, 2, 4, 0.5, 0.75, 4, 2.5,
     "G avery-us-templates.xml"},
    {"Avery", "L7413", "", "Business Cards", kPaperA4, kIn, 3.543, 2, 2, 5, 0.591, 0.846, 3.543, 2, "P"},
    {"Avery", "L7414", "7414", "Business Cards", kPaperA4, kPt, 255.1, 147.4, 2, 5, 42.51, 52.44, 255.1, 147.4,
     "G avery-iso-templates.xml; P"},
    {"Avery", "L7415", "", "Business Cards", kPaperA4, kIn, 3.543, 2.047, 2, 5, 0.591, 0.728, 3.543, 2.047, "P"},
    {"Avery", "L7417", "", "Business Cards", kPaperA4, kIn, 3.543, 2.126, 2, 5, 0.591, 0.531, 3.543, 2.126, "P"},
    {"Avery", "L7419", "", "Business Cards", kPaperA4, kIn, 3.543, 2.126, 2, 5, 0.591, 0.531, 3.543, 2.126, "P"},
    {"Avery", "J8414", "8414", "Business Cards", kPaperA4, kPt, 246.6, 144, 2, 5, 42, 57.89, 264, 144,
     "G avery-iso-templates.xml"},
    {"Avery", "C32015", "32015", "Business Cards", kPaperA4, kMm, 85, 54, 2, 4, 17, 31.5, 91, 60,
     "G avery-iso-templates.xml"},
    {"Avery", "C32011-10", "", "Business Cards", kPaperA4, kMm, 85, 54, 2, 5, 15, 13.5, 95, 54,
     "G avery-iso-templates.xml"},
    {"Zweckform", "32010", "", "Business Cards", kPaperA4, kMm, 85, 54, 2, 5, 14.11, 14.11, 94.9, 54,
     "G zweckform-iso-templates.xml (its row pitch, 0.02 mm short of the card, taken as the card's height)"},
    {"Zweckform", "32015", "", "Business Cards", kPaperA4, kMm, 85, 54, 2, 4, 17, 31.5, 91, 60,
     "G zweckform-iso-templates.xml"},
    {"Decadry", "OCC-3342", "OCB-3327,SCW-2090,DAW-327", "Business Cards", kPaperA4, kPt, 240.945, 153.071, 2, 5,
     42.5197, 38.2677, 269.291, 153.071, "G decadry-iso-templates.xml"},
    {"Sigel", "LP 795", "", "Business Cards", kPaperA4, kMm, 85, 55, 2, 5, 14, 10.5, 95, 55,
     "G misc-iso-templates.xml"},
    {"Sigel", "LP 800", "LP 801,LP 802", "Business Cards", kPaperA4, kMm, 85, 55, 2, 5, 15, 10, 95, 55,
     "G misc-iso-templates.xml"},
    {"Sigel", "DP 830", "DP 930", "Business Cards", kPaperA4, kPt, 240.9, 155.9, 2, 5, 40, 31, 269, 156,
     "G misc-iso-templates.xml"},
    {"Hama", "50400", "50401,50405,50410,50415", "Business Cards", kPaperA4, kMm, 85, 55, 2, 5, 13.5, 10.5, 95, 55,
     "G hama-iso-templates.xml"},
    {"Hama", "50402", "50403", "Business Cards", kPaperA4, kMm, 81, 50.8, 2, 5, 16, 14.5, 97, 54.8,
     "G hama-iso-templates.xml"},
    {"Ednet", "BC", "", "Business Cards", kPaperA4, kPt, 253, 145, 2, 5, 40, 59, 253, 145,
     "G misc-iso-templates.xml"},
    {"Geha", "P70", "P71,P72,P73", "Business Cards", kPaperA4, kMm, 85, 54, 2, 5, 15, 13.5, 95, 54,
     "G geha-iso-templates.xml"},
    {"Dataline", "57126", "", "Business Cards", kPaperA4, kMm, 90, 50.8, 2, 5, 15, 21.5, 90, 50.8,
     "G dataline-iso-templates.xml"},
}};
// clang-format on

float Inches(double value, Unit unit) {
  switch (unit) {
    case kMm: return static_cast<float>(value / kMillimetresPerInch);
    case kPt: return static_cast<float>(value / 72.0);
    case kIn: break;
  }
  return static_cast<float>(value);
}

}  // namespace

std::vector<TStock> BuiltInStocks() {
  std::vector<TStock> stocks;
  stocks.reserve(kRows.size());
  for (const Row& r : kRows) {
    TStock s;
    s.brand = QLatin1String(r.brand);
    s.part = QLatin1String(r.part);
    s.aliases = QString::fromLatin1(r.aliases).split(QLatin1Char(','), Qt::SkipEmptyParts);
    s.description = QLatin1String(r.description);
    TSheetLayout& l = s.layout;
    l.Width = Inches(r.width, r.unit);
    l.Height = Inches(r.height, r.unit);
    l.Across = r.across;
    l.Down = r.down;
    l.LeftMargin = Inches(r.left, r.unit);
    l.TopMargin = Inches(r.top, r.unit);
    l.HPitch = Inches(r.hpitch, r.unit);
    l.VPitch = Inches(r.vpitch, r.unit);
    l.Papersize = r.paper;
    l.PredefLayout = -1;
    l.StockName = s.Name();
    s.source = TStockSource::BuiltIn;
    s.origin = QLatin1String(r.checked);
    stocks.push_back(std::move(s));
  }
  return stocks;
}
