// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The printing settings in the preferences file: section "Layout" (lengths
// in whole thousandths of an inch), the four nudges of section "Printer", and
// the personal information of section "Personal" that card texts show.
// A missing file or key, or a value beyond what the layout dialog allows,
// gives the default.

#include "core/Kvbcpanel.h"
#include "print/PrintNudges.h"
#include "print/SheetLayout.h"

class TIniFile;

TSheetLayout ReadSheetLayout(const TIniFile& ini);
TPrintNudges ReadPrintNudges(const TIniFile& ini);
TPersonalInfo ReadPersonalInfo(const TIniFile& ini);
