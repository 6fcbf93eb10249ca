// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The printing settings in the preferences file: section "Layout" (lengths
// in whole thousandths of an inch) and the four nudges of section "Printer".
// A missing file or key, or a value beyond what the layout dialog allows,
// gives the default.

#include "print/PrintNudges.h"
#include "print/SheetLayout.h"

class TIniFile;

TSheetLayout ReadSheetLayout(const TIniFile& ini);
TPrintNudges ReadPrintNudges(const TIniFile& ini);
