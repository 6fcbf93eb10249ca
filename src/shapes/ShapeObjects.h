// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Makes the line, the clip-art image and the super shape known to the card
// panel: their classes for card files, Clone and paste, and their tools.

void RegisterShapeObjects();
