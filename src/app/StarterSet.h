// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The starter set a new user finds: clip art (phone, envelope, globe, map
// pin, rules, corner ornaments), textures and two background arts, drawn
// for the program and kept among its resources. They are copied into the
// program folder's "clipart", "bmbrush" and "bg" folders once; files the
// user already has there are left alone, and files the user deletes later
// do not come back.

#include <QString>

// Copies the set unless the preferences file says it was copied before; returns how many files were copied.
int InstallStarterSet();

// The folder the starter clip art lies in: ProgramDir + "clipart".
QString ClipArtFolder();
