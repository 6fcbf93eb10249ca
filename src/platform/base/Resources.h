// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The program's compiled-in resources (cursors, icons, help pages).

// Makes sure the resources are registered. They live in a static library, so
// nothing pulls them into a program unless their initialiser is named; every
// user of ":/" paths calls this first. Cheap after the first call.
void EnsureResources();
