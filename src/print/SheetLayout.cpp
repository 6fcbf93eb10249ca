// SPDX-License-Identifier: GPL-3.0-or-later
#include "print/SheetLayout.h"

#include "platform/graphics/Report.h"

#include <cmath>

const std::array<TPaperChoice, 8> kPaperChoices = {{
    {kPaperLetter, "Letter (8.5 x 11\")"},
    {kPaperA4, "A4 (210 x 297mm)"},
    {kPaperLegal, "Legal (8.5 x 14\")"},
    {kPaperA5, "A5 (148 x 210mm)"},
    {kPaperA3, "A3 (297 x 420mm)"},
    {kPaperB5, "B5 (176 x 250mm)"},
    {kPaperJisB5, "JIS B5 (182 x 257mm)"},
    {kPaperCustom, "Custom size"},
}};

int PaperChoiceIndex(int papersize) {
  for (std::size_t i = 0; i < kPaperChoices.size(); ++i)
    if (kPaperChoices[i].code == papersize) return static_cast<int>(i);
  return -1;
}

void SelectLayoutPaper(TBaseReport& report, const TSheetLayout& layout) {
  if (layout.Papersize == kPaperCustom)
    report.SelectCustomPaper(QSizeF(layout.PaperWidth, layout.PaperHeight));
  else
    report.SelectPaper(layout.Papersize);
}

// Columns are height, width, top margin, left margin and paper code. The margins centre the cards:
// 5 x 2.0 + 2 x 0.5 makes 11 inches. PredefLayout refers to entries by number, so a changed order
// would give stored numbers another meaning.
const std::array<TPredefinedLayout, 14> kPredefinedLayouts = {{
    {"Avery Business Card 5371 (Letter Size Paper)", 2.0f, 3.5f, 0.5f, 0.75f, 1},
    {"Avery Business Card 5372 (Letter Size Paper)", 2.0f, 3.5f, 0.5f, 0.75f, 1},
    {"Avery Business Card 5376 - Ivory (Letter Size Paper)", 2.0f, 3.5f, 0.5f, 0.75f, 1},
    {"Avery Business Card 5377 - Gray (Letter Size Paper)", 2.0f, 3.5f, 0.5f, 0.75f, 1},
    {"Avery Business Card 5911 (Letter Size Paper)", 2.0f, 3.5f, 0.5f, 0.75f, 1},
    {"Avery Business Card 8371 Ink Jet (Letter Size Paper)", 2.0f, 3.5f, 0.5f, 0.75f, 1},
    {"Avery Business Card 8372 Ink Jet (Letter Size Paper)", 2.0f, 3.5f, 0.5f, 0.75f, 1},
    {"Avery Business Card 8376 Ink Jet - Ivory (Letter Size Paper)", 2.0f, 3.5f, 0.5f, 0.75f, 1},
    {"Avery Business Card 8377 Ink Jet - Gray (Letter Size Paper)", 2.0f, 3.5f, 0.5f, 0.75f, 1},
    {"Avery Business Card L7413 (A4 Size Paper)", 2.0f, 3.543f, 0.846f, 0.591f, 9},
    {"Avery Business Card L7414 (A4 Size Paper)", 2.047f, 3.543f, 0.728f, 0.591f, 9},
    {"Avery Business Card L7415 (A4 Size Paper)", 2.047f, 3.543f, 0.728f, 0.591f, 9},
    {"Avery Business Card L7417 (A4 Size Paper)", 2.126f, 3.543f, 0.531f, 0.591f, 9},
    {"Avery Business Card L7419 (A4)", 2.126f, 3.543f, 0.531f, 0.591f, 9},
}};

// Sets all 300 entries, whatever layout is in use.
TSelectedPositions AllPositionsSelected() {
  TSelectedPositions all;
  all.fill(true);
  return all;
}

// PredefLayout and UseMM are left as they were; recording the chosen index is up to the caller.
void ApplyPredefinedLayout(TSheetLayout& layout, int index) {
  if (index < 0 || index >= static_cast<int>(kPredefinedLayouts.size())) return;
  const TPredefinedLayout& p = kPredefinedLayouts[static_cast<std::size_t>(index)];
  layout.Height = p.height;
  layout.Width = p.width;
  layout.Across = 2;
  layout.Down = 5;
  layout.TopMargin = p.topMargin;
  layout.LeftMargin = p.leftMargin;
  layout.HPitch = p.width;
  layout.VPitch = p.height;
  layout.Papersize = p.papersize;
}

QSizeF DrawnSheetInches(int papersize) {
  if (papersize == kPaperLetter) return QSizeF(8.5f, 11.0f);
  if (papersize == kPaperA4 || !KnownPaperCode(papersize)) return QSizeF(8.268f, 11.69f);
  return PaperSizeInches(papersize);
}

QSizeF DrawnSheetInches(const TSheetLayout& layout) {
  if (layout.Papersize == kPaperCustom) return QSizeF(layout.PaperWidth, layout.PaperHeight);
  return DrawnSheetInches(layout.Papersize);
}

QSizeF PaperInches(int papersize) {
  if (papersize == kPaperLetter) return QSizeF(8.5, 11.0);
  if (papersize == kPaperA4) return QSizeF(8.268, 11.693);
  if (KnownPaperCode(papersize)) {
    // To three decimals of an inch, rounded up, as the figures the layout messages offer.
    const QSizeF s = PaperSizeInches(papersize);
    return QSizeF(std::ceil(s.width() * 1000.0 - 1e-6) / 1000.0, std::ceil(s.height() * 1000.0 - 1e-6) / 1000.0);
  }
  return QSizeF(8.5, 11.693);
}

QSizeF PaperInches(const TSheetLayout& layout) {
  if (layout.Papersize == kPaperCustom) return QSizeF(layout.PaperWidth, layout.PaperHeight);
  return PaperInches(layout.Papersize);
}

QString LengthLimitText(double inches) {
  QString number = QString::number(inches, 'f', 3);
  while (number.endsWith(QLatin1Char('0'))) number.chop(1);
  if (number.endsWith(QLatin1Char('.'))) number.chop(1);
  // Whole millimetres that still fit, so that the figure offered is accepted when typed.
  const int mm = static_cast<int>(std::floor(inches * 25.4 + 1e-6));
  return QStringLiteral("%1 inches (or %2mm)").arg(number).arg(mm);
}

QString LayoutProblem(const TSheetLayout& l) {
  const QSizeF paper = PaperInches(l);
  // Written so that a value that is no number at all (NaN) fails as well.
  const auto tooLong = [](float inches, double bound) { return !(static_cast<double>(inches) <= bound + 1e-6); };
  const auto atMost = [](const char* name, double bound) {
    return QLatin1String(name) + QStringLiteral(" must be at most ") + LengthLimitText(bound);
  };
  if (l.Height < 0.3f) return QStringLiteral("Card Height must be at least .3 inches (or 7mm)");
  if (l.Width < 0.5f) return QStringLiteral("Card Width must be at least .5 inch (or 13mm)");
  if (tooLong(l.Height, paper.height())) return atMost("Card Height", paper.height());
  if (tooLong(l.Width, paper.width())) return atMost("Card Width", paper.width());
  if (l.Across >= 2 && l.HPitch < l.Width) return QStringLiteral("Horizontal Pitch must be at least = Card Width");
  if (l.Down >= 2 && l.VPitch < l.Height) return QStringLiteral("Vertical Pitch must be at least = Card Height");
  if (tooLong(l.HPitch, paper.width())) return atMost("Horizontal Pitch", paper.width());
  if (tooLong(l.VPitch, paper.height())) return atMost("Vertical Pitch", paper.height());
  if (tooLong(l.LeftMargin, paper.width())) return atMost("Left Margin", paper.width());
  if (tooLong(l.TopMargin, paper.height())) return atMost("Top Margin", paper.height());
  return {};
}
