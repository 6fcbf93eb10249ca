// SPDX-License-Identifier: GPL-3.0-or-later
#include "print/SidesGroup.h"

#include "platform/widgets/DialogBar.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QSpinBox>

TPrintSidesGroup::TPrintSidesGroup(bool hasBack, bool bothSides, TDuplexFlip flip, const TBackNudges& nudges,
                                   QWidget* parent)
    : QGroupBox(QStringLiteral("Sides"), parent) {
  setObjectName(QStringLiteral("SidesGroup"));
  BothSidesCheck = new QCheckBox(QStringLiteral("&Both sides"), this);
  BothSidesCheck->setObjectName(QStringLiteral("BothSidesCheck"));
  BothSidesCheck->setGeometry(8, 20, 90, 20);
  BothSidesCheck->setEnabled(hasBack);
  BothSidesCheck->setChecked(hasBack && bothSides);
  SetWhatsThis(*BothSidesCheck, hasBack ? QStringLiteral("Tick to print the card's back behind every front")
                                        : QStringLiteral("The card has no back side: choose one with File, Back Side"));
  FlipBox = new QComboBox(this);
  FlipBox->setObjectName(QStringLiteral("FlipBox"));
  FlipBox->addItems({QStringLiteral("Long edge"), QStringLiteral("Short edge"), QStringLiteral("Manual")});
  FlipBox->setGeometry(100, 18, 96, 22);
  FlipBox->setCurrentIndex(static_cast<int>(flip));
  SetWhatsThis(*FlipBox, QStringLiteral("How the sheet turns over: around its long edge or its short edge in a "
                                        "printer that prints both sides, or Manual: the fronts print, then you "
                                        "turn the stack over around its long edge and feed it again top edge "
                                        "first for the backs"));
  auto* label = new QLabel(QStringLiteral("Back nudge (1/32\"): down"), this);
  label->setGeometry(8, 50, 130, 20);
  BackDownEdit = new QSpinBox(this);
  BackDownEdit->setObjectName(QStringLiteral("BackDownEdit"));
  BackDownEdit->setRange(kMinNudge, kMaxNudge);
  BackDownEdit->setValue(nudges.TopNudge);
  BackDownEdit->setGeometry(140, 48, 56, 22);
  auto* right = new QLabel(QStringLiteral("right"), this);
  right->setGeometry(100, 78, 38, 20);
  BackRightEdit = new QSpinBox(this);
  BackRightEdit->setObjectName(QStringLiteral("BackRightEdit"));
  BackRightEdit->setRange(kMinNudge, kMaxNudge);
  BackRightEdit->setValue(nudges.LeftNudge);
  BackRightEdit->setGeometry(140, 76, 56, 22);
  for (QSpinBox* edit : {BackDownEdit, BackRightEdit})
    SetWhatsThis(*edit, QStringLiteral("Moves every back on the sheet's second side, in 1/32 inch, as that side "
                                       "is looked at: print the Duplex Test Page to measure it"));
  connect(BothSidesCheck, &QCheckBox::toggled, this, &TPrintSidesGroup::Enable);
  Enable();
}

void TPrintSidesGroup::Enable() {
  const bool on = BothSidesCheck->isChecked();
  FlipBox->setEnabled(on);
  BackDownEdit->setEnabled(on);
  BackRightEdit->setEnabled(on);
}

bool TPrintSidesGroup::BothSides() const { return BothSidesCheck->isEnabled() && BothSidesCheck->isChecked(); }

TDuplexFlip TPrintSidesGroup::Flip() const { return static_cast<TDuplexFlip>(std::max(0, FlipBox->currentIndex())); }

TBackNudges TPrintSidesGroup::Nudges() const { return {BackDownEdit->value(), BackRightEdit->value()}; }
