// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The "Text 3D Effects" dialog: directions, depths and colours of a text's
// shadow and highlight, and its face colour, previewed at once on a sample
// text. Nothing reaches the edited object before Ok.

#include "platform/widgets/DialogBar.h"

#include <memory>

class QComboBox;
class QGroupBox;
class TColorDrop;
class TKvBaseLabel;
class TKvPLabel;
class TWinControl;

class TKvFont3DEffects : public TModalDialog {
 public:
  static constexpr int kHelpContext = 40008;

  explicit TKvFont3DEffects(QWidget* parent = nullptr);
  ~TKvFont3DEffects() override;

  // The object to edit: the sample and the lists take over its font and effects.
  void SetLabel(TKvBaseLabel* label);
  TKvBaseLabel* Label() const { return label_; }

  // Writes the sample's font and effects into the object, then closes with Ok.
  void accept() override;

  QComboBox* ShadowDirection;
  TColorDrop* ShadowColorCombo;
  QComboBox* ShadowDepth;
  QComboBox* HighlightDirection;
  TColorDrop* HighLightColorCombo;
  QComboBox* HighLightDepth;
  TColorDrop* FontColorCombo;
  // The sample's panel; the dialog owns it, its widget sits in the preview frame.
  std::unique_ptr<TWinControl> Preview;
  TKvPLabel* Sample;

 private:
  TKvBaseLabel* label_ = nullptr;
};
