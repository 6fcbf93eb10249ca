// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The "Sides" group of the Print Cards dialog: "Both sides" when the card has
// a back, how the sheet turns over (long edge, short edge, or a stack turned
// by hand), and the back-side nudge in 1/32 inch that moves every back on the
// sheet's second side.

#include "print/BackSide.h"

#include <QGroupBox>

class QCheckBox;
class QComboBox;
class QSpinBox;

class TPrintSidesGroup : public QGroupBox {
 public:
  TPrintSidesGroup(bool hasBack, bool bothSides, TDuplexFlip flip, const TBackNudges& nudges, QWidget* parent);

  bool BothSides() const;
  TDuplexFlip Flip() const;
  TBackNudges Nudges() const;

  QCheckBox* BothSidesCheck;
  QComboBox* FlipBox;
  QSpinBox* BackDownEdit;
  QSpinBox* BackRightEdit;

 private:
  void Enable();
};
