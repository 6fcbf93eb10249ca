// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Makes the text objects known to the card panel: their classes for reading
// card files, and the text, symbol and multi-line text tools.

void RegisterTextObjects();
