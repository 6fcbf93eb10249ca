// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Printing both sides of a card: where the back of each card lands on the
// sheet's second side, the back-side nudge that corrects a duplex unit's shift
// of that side, and the duplex test page that measures it.
//
// The sheet is turned over either around its long edge (the top edge stays at
// the top, left and right swap) or around its short edge (left and right stay,
// top and bottom swap). "Manual" means the user turns the printed stack over by
// hand, around its long edge, and feeds it again top edge first.

#include "print/PrintNudges.h"

#include <QPointF>
#include <QSizeF>
#include <QString>

class TBaseReport;
class TIniFile;

enum class TDuplexFlip { LongEdge, ShortEdge, Manual };

// The shift of every back on the second side, in 1/32 inch: down and right as the second side is looked at.
struct TBackNudges {
  int TopNudge = 0;
  int LeftNudge = 0;
  bool operator==(const TBackNudges&) const = default;
};

namespace back_side {

// The top-left corner of the back of the card whose front has its top-left corner at front and the size card,
// on a sheet of the size sheet (portrait, inches), turned over as flip says, the back nudge added.
QPointF BackCorner(QPointF front, QSizeF card, QSizeF sheet, TDuplexFlip flip, const TBackNudges& nudges);

// "long", "short", "manual" and back; false for anything else.
bool ParseFlip(const QString& text, TDuplexFlip& flip);
QString FlipName(TDuplexFlip flip);

// The back nudges and the last flip chosen, section "Printer" of the preferences file.
TBackNudges ReadBackNudges(const TIniFile& ini);
void WriteBackNudges(const TIniFile& ini, const TBackNudges& nudges);
TDuplexFlip ReadDuplexFlip(const TIniFile& ini);
void WriteDuplexFlip(const TIniFile& ini, TDuplexFlip flip);

// The duplex test page: a numbered grid every half inch on the first side and the same grid, turned over as
// flip says with the back nudge applied, on the second. Held against the light, the offset of the second
// side shows in 1/32 inch on the fine scales at the sheet's middle.
void PrintDuplexTestPage(TBaseReport& report, TDuplexFlip flip, const TBackNudges& nudges);

}  // namespace back_side
