// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The program's folder: where the preferences, the clipboard file and the
// working folders live.

#include <QString>

// ORVANEL_HOME when it is set; the executable's folder when a file named
// "portable" lies beside the executable; otherwise "Orvanel" in the user's
// data folder ($XDG_DATA_HOME, by default ~/.local/share), where preferences
// left in the executable's folder by an older installation are moved once.
// Ends with the separator.
QString ProgramDir();

// The choice ProgramDir makes, from its inputs: the value of ORVANEL_HOME,
// the executable's folder and the user's data folder. Without a separator at
// the end.
QString ChooseProgramDir(const QString& orvanelHome, const QString& executableDir, const QString& dataHome);

// Moves "ORV.INI" from the executable's folder into the program folder when
// the program folder has none yet, so that an installation that kept its
// preferences beside the executable keeps them. When the old file cannot be
// removed it is copied; either way the program folder then has its own and
// nothing happens again. True when a file was moved or copied.
bool MoveOldPreferences(const QString& executableDir, const QString& programDir);

// A path inside the program folder. An existing entry whose name differs
// only in case is used as it is, since names are spelled both ways and
// Linux names are case-sensitive.
QString ProgramPath(const QString& name);

// The same case-insensitive lookup inside any folder.
QString ResolveCaseInsensitive(const QString& folder, const QString& name);
