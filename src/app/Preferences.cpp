// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/Preferences.h"

#include "platform/base/IniFile.h"
#include "platform/graphics/Report.h"
#include "print/PrintPreferences.h"

#include <cmath>
#include <utility>

namespace {

const QString kPrinter = QStringLiteral("Printer");
const QString kPersonal = QStringLiteral("Personal");
const QString kFont = QStringLiteral("Default Font");
const QString kLayout = QStringLiteral("Layout");

// A font size that reads well but cannot be meant counts as garbled and gives
// the default, as text that is not a number does (the layout reader does the
// same for lengths and counts).
void Sanitize(TPreferences& p, const TPreferences& d) {
  // Both limits are allowed: 1 and 1000 are kept, while 0 and 1001 give the default 10.
  if (p.Font.Size < 1 || p.Font.Size > kMaxFontPoints) p.Font.Size = d.Font.Size;
}

}  // namespace

std::optional<int> StoredThousandths(float inches) {
  // To nearest, halves to even (the default rounding mode).
  const double value = std::nearbyint(static_cast<double>(inches) * 1000.0);
  // Also false for NaN; infinities and overflows have no integer to stand for them.
  if (!(value >= -2147483648.0 && value <= 2147483647.0)) return std::nullopt;
  return static_cast<int>(value);
}

int InchesToThousandths(float inches) { return StoredThousandths(inches).value_or(0); }

// The product is formed in double and narrowed only once, so 750 gives 0.75.
float ThousandthsToInches(int thousandths) { return static_cast<float>(thousandths * 0.001); }

TPreferences ReadPreferences(const TIniFile& ini) {
  TPreferences p;
  const TPreferences d;
  // The printing library reads its own settings, so the two never disagree.
  p.Nudges = ReadPrintNudges(ini);
  p.ShowBottomMarginWarning =
      ini.ReadBool(kPrinter, QStringLiteral("ShowBottomMarginWarning"), d.ShowBottomMarginWarning);

  p.Personal = ReadPersonalInfo(ini);

  p.Layout = ReadSheetLayout(ini);

  p.Font.Name = ini.ReadString(kFont, QStringLiteral("Name"), d.Font.Name);
  p.Font.Size = ini.ReadInteger(kFont, QStringLiteral("Size"), d.Font.Size);
  p.Font.Bold = ini.ReadBool(kFont, QStringLiteral("Bold"), d.Font.Bold);
  p.Font.Italic = ini.ReadBool(kFont, QStringLiteral("Italic"), d.Font.Italic);
  p.Font.Underline = ini.ReadBool(kFont, QStringLiteral("Underline"), d.Font.Underline);
  Sanitize(p, d);
  return p;
}

void WritePreferences(const TIniFile& ini, const TPreferences& p) {
  ini.WriteInteger(kPrinter, QStringLiteral("TopMarginNudge"), p.Nudges.TopMarginNudge);
  ini.WriteInteger(kPrinter, QStringLiteral("LeftMarginNudge"), p.Nudges.LeftMarginNudge);
  ini.WriteInteger(kPrinter, QStringLiteral("VerticalSpacing"), p.Nudges.VerticalSpacing);
  ini.WriteInteger(kPrinter, QStringLiteral("HorizontalSpacing"), p.Nudges.HorizontalSpacing);
  for (std::size_t i = 0; i < 10; ++i) ini.WriteString(kPersonal, PersonalFieldKey(i), p.Personal[i]);
  ini.WriteBool(kPrinter, QStringLiteral("ShowBottomMarginWarning"), p.ShowBottomMarginWarning);

  ini.WriteString(kFont, QStringLiteral("Name"), p.Font.Name);
  ini.WriteInteger(kFont, QStringLiteral("Size"), p.Font.Size);
  ini.WriteBool(kFont, QStringLiteral("Bold"), p.Font.Bold);
  ini.WriteBool(kFont, QStringLiteral("Italic"), p.Font.Italic);
  ini.WriteBool(kFont, QStringLiteral("Underline"), p.Font.Underline);

  // A length that no whole number of thousandths stands for is never written
  // as some other number (an overflow once became Width=0): the stored layout
  // is then kept whole rather than mixed with the new one.
  const TSheetLayout& l = p.Layout;
  const std::pair<const char*, float> lengths[] = {{"Height", l.Height},       {"Width", l.Width},
                                                   {"TopMargin", l.TopMargin}, {"LeftMargin", l.LeftMargin},
                                                   {"HPitch", l.HPitch},       {"VPitch", l.VPitch}};
  for (const auto& [key, inches] : lengths)
    if (!StoredThousandths(inches)) return;
  for (const auto& [key, inches] : lengths) ini.WriteInteger(kLayout, QLatin1String(key), *StoredThousandths(inches));
  ini.WriteInteger(kLayout, QStringLiteral("PredefLayout"), l.PredefLayout);
  ini.WriteInteger(kLayout, QStringLiteral("Papersize"), l.Papersize);
  ini.WriteInteger(kLayout, QStringLiteral("Across"), l.Across);
  ini.WriteInteger(kLayout, QStringLiteral("Down"), l.Down);
  ini.WriteBool(kLayout, QStringLiteral("UseMM"), l.UseMM);
  // The paper of a custom size and the stock's name are written only where
  // they say something, so that a layout of the fourteen writes the keys it
  // always wrote (a custom size left from before is read only for a custom paper).
  const auto paperWidth = StoredThousandths(l.PaperWidth), paperHeight = StoredThousandths(l.PaperHeight);
  if (l.Papersize == kPaperCustom && paperWidth && paperHeight) {
    ini.WriteInteger(kLayout, QStringLiteral("PaperWidth"), *paperWidth);
    ini.WriteInteger(kLayout, QStringLiteral("PaperHeight"), *paperHeight);
  }
  if (!l.StockName.isEmpty() || ini.ValueExists(kLayout, QStringLiteral("Stock")))
    ini.WriteString(kLayout, QStringLiteral("Stock"), l.StockName);
}
