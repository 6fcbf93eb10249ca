// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The single-line text dialog of the "Text" command: one edit holding the
// text; the caller reads it back on Ok, whatever it holds.

#include "platform/widgets/DialogBar.h"

class QLabel;
class QLineEdit;

class TGetLabelText : public TModalDialog {
 public:
  static constexpr int kHelpContext = 40004;

  explicit TGetLabelText(QWidget* parent = nullptr);

  QLabel* Label1;
  QLineEdit* LabelText;
};
