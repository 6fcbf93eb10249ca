// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The program's folder: where the preferences, the clipboard file and the
// working folders live.

#include <QString>

// The folder of the executable when it is writable, otherwise the per-user
// data folder; ORVANEL_HOME overrides both. Ends with the separator.
QString ProgramDir();

// A path inside the program folder. An existing entry whose name differs
// only in case is used as it is, since names are spelled both ways and
// Linux names are case-sensitive.
QString ProgramPath(const QString& name);

// The same case-insensitive lookup inside any folder.
QString ResolveCaseInsensitive(const QString& folder, const QString& name);
