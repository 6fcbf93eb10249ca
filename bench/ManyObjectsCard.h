// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The card of many objects the benchmarks print: count small shapes and texts
// (one text in four objects) spread over a 3.5 x 2 in card. Shared by the
// many-objects benchmark and the tool that writes the card for a side-by-side
// run with a peer program (bench/peer-glabels.sh).

#include <QString>

class TComponent;
class TKvBusinessCardPanel;

// A card panel of 336 x 192 pixels (3.5 x 2 in at 96 pixels per inch) without its outline, owned by owner.
TKvBusinessCardPanel* MakeBenchPanel(TComponent& owner);

// Writes the card of count objects to file; false when it could not be written.
bool WriteManyObjectsCard(const QString& file, int count);
