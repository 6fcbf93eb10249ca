// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The warning before a print whose last two cards the printer may cut off,
// because it cannot print as close to the bottom edge as the cards need.

#include "platform/widgets/DialogBar.h"

class QCheckBox;
class QLabel;
class QPushButton;
class QToolButton;

class TWarnBottomMargin : public TModalDialog {
 public:
  static constexpr int kHelpContext = 2105;

  // bottomMargin: the printer's unprintable bottom margin; cutOff: how much of the cards it loses; room: what
  // the paper leaves below the bottom cards (0.5 inch on the stocks of Letter paper), all in inches.
  TWarnBottomMargin(double bottomMargin, double cutOff, QWidget* parent = nullptr, double room = 0.5);

  void OKButtonClick() { done(kModalOk); }
  void CancelbuttonClick() { done(kModalCancel); }
  void accept() override { OKButtonClick(); }

  // The four texts, top to bottom.
  QLabel* Lines[4];
  QCheckBox* DontShowCheck;
  QPushButton* OKButton;
  QPushButton* Cancelbutton;
  QPushButton* Helpbutton;
  QToolButton* WhatsThisButton;
};
