// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Makes the barcode object known to the card panel: its class for card files,
// Clone and paste, and its tool, which opens the properties dialog on the new code.

void RegisterCodeObjects();
