// SPDX-License-Identifier: GPL-3.0-or-later
#include "print/PrintPreferences.h"

#include "platform/base/IniFile.h"

#include <cmath>

namespace {

const QString kLayout = QStringLiteral("Layout");
const QString kPrinter = QStringLiteral("Printer");
// Longer than any card stock: a value beyond it is taken for garbage.
constexpr float kMaxLength = 20.0f;

float ReadLength(const TIniFile& ini, const QString& key, float defaultInches, bool card) {
  const int thousandths = ini.ReadInteger(kLayout, key, static_cast<int>(std::lrint(defaultInches * 1000.0)));
  const float inches = static_cast<float>(thousandths * 0.001);
  const bool ok = card ? inches > 0.0f && inches <= kMaxLength : inches >= 0.0f && inches <= kMaxLength;
  return ok ? inches : defaultInches;
}

}  // namespace

TSheetLayout ReadSheetLayout(const TIniFile& ini) {
  const TSheetLayout d;
  TSheetLayout l;
  l.Height = ReadLength(ini, QStringLiteral("Height"), d.Height, true);
  l.Width = ReadLength(ini, QStringLiteral("Width"), d.Width, true);
  l.Across = ini.ReadInteger(kLayout, QStringLiteral("Across"), d.Across);
  l.Down = ini.ReadInteger(kLayout, QStringLiteral("Down"), d.Down);
  if (l.Across < 1 || l.Across > kLayoutMaxAcross) l.Across = d.Across;
  if (l.Down < 1 || l.Down > kLayoutMaxDown) l.Down = d.Down;
  l.TopMargin = ReadLength(ini, QStringLiteral("TopMargin"), d.TopMargin, false);
  l.LeftMargin = ReadLength(ini, QStringLiteral("LeftMargin"), d.LeftMargin, false);
  l.HPitch = ReadLength(ini, QStringLiteral("HPitch"), d.HPitch, false);
  l.VPitch = ReadLength(ini, QStringLiteral("VPitch"), d.VPitch, false);
  l.PredefLayout = ini.ReadInteger(kLayout, QStringLiteral("PredefLayout"), d.PredefLayout);
  l.Papersize = ini.ReadInteger(kLayout, QStringLiteral("Papersize"), d.Papersize);
  l.UseMM = ini.ReadBool(kLayout, QStringLiteral("UseMM"), d.UseMM);
  l.PaperWidth = ReadLength(ini, QStringLiteral("PaperWidth"), d.PaperWidth, true);
  l.PaperHeight = ReadLength(ini, QStringLiteral("PaperHeight"), d.PaperHeight, true);
  l.StockName = ini.ReadString(kLayout, QStringLiteral("Stock"), QString()).left(200);
  return l;
}

TPrintNudges ReadPrintNudges(const TIniFile& ini) {
  TPrintNudges n;
  n.TopMarginNudge = ini.ReadInteger(kPrinter, QStringLiteral("TopMarginNudge"), 0);
  n.LeftMarginNudge = ini.ReadInteger(kPrinter, QStringLiteral("LeftMarginNudge"), 0);
  n.VerticalSpacing = ini.ReadInteger(kPrinter, QStringLiteral("VerticalSpacing"), 0);
  n.HorizontalSpacing = ini.ReadInteger(kPrinter, QStringLiteral("HorizontalSpacing"), 0);
  return n;
}

TPersonalInfo ReadPersonalInfo(const TIniFile& ini) {
  TPersonalInfo info;
  for (std::size_t i = 0; i < 10; ++i)
    info[i] = ini.ReadString(QStringLiteral("Personal"), PersonalFieldKey(i), QString());
  return info;
}
