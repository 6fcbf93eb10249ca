// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The name Save As proposes for a card that has no file yet.

#include <QString>

// "BC" + four digits + ".ORV": the first such name not present in folder
// (compared without regard to case), trying 0001 ... 9999 and then 0000.
// When every one is taken, previous is returned unchanged.
QString ProposeCardFileName(const QString& folder, const QString& previous);
