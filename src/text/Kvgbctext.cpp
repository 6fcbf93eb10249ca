// SPDX-License-Identifier: GPL-3.0-or-later
#include "text/Kvgbctext.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

TGetBCLabelText::TGetBCLabelText(QWidget* parent)
    // An outer size of 342 x 191 with a sizeable frame and a caption leaves this client area.
    : TModalDialog(parent, QStringLiteral("Text"), QSize(334, 164), true) {
  setObjectName(QStringLiteral("GetBCLabelText"));
  Label1 = new QLabel(QStringLiteral("Enter Text"), this);
  Label1->setObjectName(QStringLiteral("Label1"));
  Label1->move(7, 10);
  LabelText = new QLineEdit(this);
  LabelText->setObjectName(QStringLiteral("LabelText"));
  LabelText->setGeometry(6, 26, 321, 21);
  SetWhatsThis(*LabelText, QStringLiteral("Enter the text you wish displayed here"));
  Label2 = new QLabel(QStringLiteral("or select personal information"), this);
  Label2->setObjectName(QStringLiteral("Label2"));
  Label2->move(8, 58);
  PersonalInfoCombo = new QComboBox(this);
  PersonalInfoCombo->setObjectName(QStringLiteral("PersonalInfoCombo"));
  PersonalInfoCombo->setEditable(false);
  PersonalInfoCombo->setGeometry(7, 74, 204, 22);
  KeepDropDownNarrow(*PersonalInfoCombo);
  connect(PersonalInfoCombo, &QComboBox::activated, this, &TGetBCLabelText::PersonalInfoChosen);
  AddBottomBar(kHelpContext, 213, 289);
  LabelText->setFocus();
  CenterOverMainWindow(*this);
}

void TGetBCLabelText::SetPersonalValues(const QStringList& values) {
  PersonalInfoCombo->clear();
  PersonalInfoCombo->addItems(values);
  // Adding items to an empty combo box makes Qt select the first one, so the selection is removed
  // afterwards; otherwise a value would look chosen while the edit holds another text.
  PersonalInfoCombo->setCurrentIndex(-1);
  PersonalInfoCombo->setEnabled(!values.isEmpty());
}

// Replaces the whole text of the edit, whatever was typed before.
void TGetBCLabelText::PersonalInfoChosen(int index) {
  if (index < 0) return;
  LabelText->setText(PersonalInfoCombo->itemText(index));
}
