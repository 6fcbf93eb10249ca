// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The two sides of the card in the main window. The back is a card file of
// its own, named in the front's companion file. One design surface shows one
// side at a time; the side not on screen is on disk, and keeps its undo steps
// in memory while the other is edited.

#include "platform/base/UndoHistory.h"
#include "platform/widgets/DialogBar.h"

#include <QString>

class QLabel;
class QPushButton;

struct TCardSides {
  // The back's card file; empty: the card has one side.
  QString backFile;
  bool onBack = false;
  // While the back is on screen: the front's card file.
  QString frontFile;
  // The undo steps of the side not on screen, kept when that side was left at its saved state.
  TUndoHistory otherSteps;
  bool otherStepsKept = false;
};

// "Back Side": what the card's back is, and the buttons that choose, show or remove it.
class TBackSideDialog : public TModalDialog {
 public:
  static constexpr int kHelpContext = 2140;
  enum TChoice { bcChoose = 10, bcSwitch = 11, bcRemove = 12 };

  TBackSideDialog(const QString& backFile, bool onBack, QWidget* parent);

  QLabel* BackLabel;
  QPushButton* ChooseButton;
  QPushButton* SwitchButton;
  QPushButton* RemoveButton;
};
