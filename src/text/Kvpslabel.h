// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// One character of a symbol font (a telephone, an envelope) on the card. It
// paints, prints and takes 3D effects, background colour and transparency as
// the single-line text does, but its size always follows its character, and
// its font and character are chosen only in the symbol picker.

#include "text/Kvpbasel.h"

class TKvSymbolLabel : public TKvBaseLabel {
 public:
  explicit TKvSymbolLabel(TComponent* owner);

  static const TClassInfo& StaticClass();
  const TClassInfo& ClassInfo() const override { return StaticClass(); }

  void Loaded() override;
  // Snaps the size back to 110 % of the character's extent (not while the object is read).
  void BoundsChanged() override;
  // The new zoom's bounds are snapped with the new zoom's font.
  void SetScaleFactor(float newFactor) override;
  // A font chosen for a selection leaves symbols as they are.
  void AssignFont(const TFont&) override {}
  void UpdatePopupMenu() override;
  // The symbol picker on the object's font and character; true when it closed with Ok.
  bool ChooseSymbol();
  // The picker's item of a caption: its first character's code less 32, or -1.
  static int SymbolIndexOf(const QString& caption);
};
