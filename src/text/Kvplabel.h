// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The concrete single-line 3D text: the base text with the "Text" and
// "Rotation" commands, growing to fit its text after a font change.

#include "text/Kvpbasel.h"

class TKvPLabel : public TKvBaseLabel {
 public:
  explicit TKvPLabel(TComponent* owner);

  static const TClassInfo& StaticClass();
  const TClassInfo& ClassInfo() const override { return StaticClass(); }

  // The menu's "Text" entry carries this tag, so that subclasses can find it.
  static constexpr int kTextItemTag = 1000;

  void Loaded() override;
  void ChooseFont() override;
  // The single-line text dialog on the caption.
  virtual void EditText();
  void Edit() { EditText(); }

  TMenuItem* TextMenuItem() const;

 private:
  void Rotate(int angle);
};
