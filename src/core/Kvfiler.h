#pragma once
// Writes and reads card files: the tagged object stream that stores a card's
// design objects. The same encoding serves the clipboard file and cloning.

#include <QByteArray>
#include <QString>
#include <vector>

class TComponent;
class TWinControl;
class TKvBasePanel;
class TKvHandle;
class TKvGraphicControl;

// Writes one object into an in-memory stream and reads it back onto parent
// with the given owner, as "Clone" does. False when the copy could not be made.
bool DuplicateObject(TKvGraphicControl& object, TComponent* owner, TWinControl& parent);
