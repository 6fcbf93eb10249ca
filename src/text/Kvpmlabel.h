// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The multi-line text the card panel creates: the block of lines with the
// "Text" command (the multi-line editor) and the "Word Wrap" toggle.

#include "text/Kvpmbasel.h"

class TKvMultiLineLabel : public TKvMultiLineBaseLabel {
 public:
  explicit TKvMultiLineLabel(TComponent* owner);

  static const TClassInfo& StaticClass();
  const TClassInfo& ClassInfo() const override { return StaticClass(); }

  void Loaded() override;
  // The multi-line editor on the lines; true when it closed with Ok.
  bool EditText();

  TMenuItem* WordWrapMenuItem() const { return wordWrapItem_; }

 private:
  TMenuItem* wordWrapItem_ = nullptr;
};
