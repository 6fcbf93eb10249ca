#include "Preferences.h"

#include "IniFile.h"

#include <cmath>

namespace {

const QString kPrinter = QStringLiteral("Printer");
const QString kPersonal = QStringLiteral("Personal");
const QString kFont = QStringLiteral("Default Font");
const QString kLayout = QStringLiteral("Layout");

float ReadLength(const TIniFile& ini, const QString& key, float defaultInches) {
  return ThousandthsToInches(ini.ReadInteger(kLayout, key, InchesToThousandths(defaultInches)));
}

void WriteLength(const TIniFile& ini, const QString& key, float inches) {
  ini.WriteInteger(kLayout, key, InchesToThousandths(inches));
}

// Numbers that read well but cannot be meant: a card the design surface could
// not even allocate, a sheet without cards, a font too large to draw. They
// count as garbled and give the default, as text that is not a number does.
void Sanitize(TPreferences& p, const TPreferences& d) {
  const auto cardLength = [](float inches) { return inches > 0.0f && inches <= kMaxCardInches; };
  if (!cardLength(p.Layout.Height)) p.Layout.Height = d.Layout.Height;
  if (!cardLength(p.Layout.Width)) p.Layout.Width = d.Layout.Width;
  if (p.Layout.Across < 1 || p.Layout.Across > kLayoutMaxAcross) p.Layout.Across = d.Layout.Across;
  if (p.Layout.Down < 1 || p.Layout.Down > kLayoutMaxDown) p.Layout.Down = d.Layout.Down;
  if (p.Font.Size < 1 || p.Font.Size > kMaxFontPoints) p.Font.Size = d.Font.Size;
}

}  // namespace

const char* const kPersonalKeys[10] = {"Name",     "Company", "Title",  "Address1", "Address2",
                                       "Address3", "Phone1",  "Phone2", "Email",    "Fax"};

int InchesToThousandths(float inches) {
  // To nearest, halves to even (the default rounding mode).
  const double value = std::nearbyint(static_cast<double>(inches) * 1000.0);
  if (!(value > -2147483648.0 && value < 2147483647.0)) return 0;
  return static_cast<int>(value);
}

float ThousandthsToInches(int thousandths) { return static_cast<float>(thousandths * 0.001); }

TPreferences ReadPreferences(const TIniFile& ini) {
  TPreferences p;
  const TPreferences d;
  p.Nudges.TopMarginNudge = ini.ReadInteger(kPrinter, QStringLiteral("TopMarginNudge"), d.Nudges.TopMarginNudge);
  p.Nudges.LeftMarginNudge = ini.ReadInteger(kPrinter, QStringLiteral("LeftMarginNudge"), d.Nudges.LeftMarginNudge);
  p.Nudges.VerticalSpacing = ini.ReadInteger(kPrinter, QStringLiteral("VerticalSpacing"), d.Nudges.VerticalSpacing);
  p.Nudges.HorizontalSpacing =
      ini.ReadInteger(kPrinter, QStringLiteral("HorizontalSpacing"), d.Nudges.HorizontalSpacing);
  p.ShowBottomMarginWarning =
      ini.ReadBool(kPrinter, QStringLiteral("ShowBottomMarginWarning"), d.ShowBottomMarginWarning);

  for (std::size_t i = 0; i < 10; ++i)
    p.Personal[i] = ini.ReadString(kPersonal, QLatin1String(kPersonalKeys[i]), QString());

  TSheetLayout& l = p.Layout;
  l.Height = ReadLength(ini, QStringLiteral("Height"), d.Layout.Height);
  l.Width = ReadLength(ini, QStringLiteral("Width"), d.Layout.Width);
  l.Across = ini.ReadInteger(kLayout, QStringLiteral("Across"), d.Layout.Across);
  l.Down = ini.ReadInteger(kLayout, QStringLiteral("Down"), d.Layout.Down);
  l.TopMargin = ReadLength(ini, QStringLiteral("TopMargin"), d.Layout.TopMargin);
  l.LeftMargin = ReadLength(ini, QStringLiteral("LeftMargin"), d.Layout.LeftMargin);
  l.HPitch = ReadLength(ini, QStringLiteral("HPitch"), d.Layout.HPitch);
  l.VPitch = ReadLength(ini, QStringLiteral("VPitch"), d.Layout.VPitch);
  l.PredefLayout = ini.ReadInteger(kLayout, QStringLiteral("PredefLayout"), d.Layout.PredefLayout);
  l.Papersize = ini.ReadInteger(kLayout, QStringLiteral("Papersize"), d.Layout.Papersize);
  l.UseMM = ini.ReadBool(kLayout, QStringLiteral("UseMM"), d.Layout.UseMM);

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
  for (std::size_t i = 0; i < 10; ++i) ini.WriteString(kPersonal, QLatin1String(kPersonalKeys[i]), p.Personal[i]);
  ini.WriteBool(kPrinter, QStringLiteral("ShowBottomMarginWarning"), p.ShowBottomMarginWarning);

  ini.WriteString(kFont, QStringLiteral("Name"), p.Font.Name);
  ini.WriteInteger(kFont, QStringLiteral("Size"), p.Font.Size);
  ini.WriteBool(kFont, QStringLiteral("Bold"), p.Font.Bold);
  ini.WriteBool(kFont, QStringLiteral("Italic"), p.Font.Italic);
  ini.WriteBool(kFont, QStringLiteral("Underline"), p.Font.Underline);

  const TSheetLayout& l = p.Layout;
  WriteLength(ini, QStringLiteral("Height"), l.Height);
  WriteLength(ini, QStringLiteral("Width"), l.Width);
  WriteLength(ini, QStringLiteral("TopMargin"), l.TopMargin);
  WriteLength(ini, QStringLiteral("LeftMargin"), l.LeftMargin);
  WriteLength(ini, QStringLiteral("HPitch"), l.HPitch);
  WriteLength(ini, QStringLiteral("VPitch"), l.VPitch);
  ini.WriteInteger(kLayout, QStringLiteral("PredefLayout"), l.PredefLayout);
  ini.WriteInteger(kLayout, QStringLiteral("Papersize"), l.Papersize);
  ini.WriteInteger(kLayout, QStringLiteral("Across"), l.Across);
  ini.WriteInteger(kLayout, QStringLiteral("Down"), l.Down);
  ini.WriteBool(kLayout, QStringLiteral("UseMM"), l.UseMM);
}
