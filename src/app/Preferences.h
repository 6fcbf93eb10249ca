// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The program's lasting settings as the preferences file holds them:
// printer nudges, the bottom-margin warning switch, the personal
// information, the default text font and the sheet layout. Reading never
// fails: a missing file, section or key, or a value that is not a number,
// gives the default.

#include "core/Kvbcpanel.h"
#include "print/PrintNudges.h"
#include "print/SheetLayout.h"

#include <QString>
#include <optional>

class TIniFile;

// The font new text objects take.
struct TDefaultFont {
  QString Name = QStringLiteral("Arial");
  int Size = 10;  // points
  bool Bold = false;
  bool Italic = false;
  bool Underline = false;
  bool operator==(const TDefaultFont&) const = default;
};

struct TPreferences {
  TPrintNudges Nudges;
  bool ShowBottomMarginWarning = true;
  TPersonalInfo Personal;
  TDefaultFont Font;
  TSheetLayout Layout;
  bool operator==(const TPreferences&) const = default;
};

// The largest font size taken from the file; a larger one is garbage.
constexpr int kMaxFontPoints = 1000;

// Layout lengths are stored as whole thousandths of an inch. Empty for a
// length no 32-bit count of thousandths stands for (too long, infinite, NaN).
std::optional<int> StoredThousandths(float inches);
// The same, 0 for those.
int InchesToThousandths(float inches);
float ThousandthsToInches(int thousandths);

TPreferences ReadPreferences(const TIniFile& ini);
// Writes every key, in this order: the four nudges, the ten personal
// strings, the bottom-margin warning, the default font, the layout.
void WritePreferences(const TIniFile& ini, const TPreferences& prefs);
