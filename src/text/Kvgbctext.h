// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The card text dialog: the text in an edit, with a drop-down list of the
// user's personal information whose choice is copied into the edit, where it
// may still be changed before Ok.

#include "platform/widgets/DialogBar.h"

#include <QStringList>

class QComboBox;
class QLabel;
class QLineEdit;

class TGetBCLabelText : public TModalDialog {
 public:
  static constexpr int kHelpContext = 40004;

  explicit TGetBCLabelText(QWidget* parent = nullptr);

  // Fills the drop-down list with the values, none selected; it is disabled when there are none.
  void SetPersonalValues(const QStringList& values);

  QLabel* Label1;
  QLineEdit* LabelText;
  QLabel* Label2;
  QComboBox* PersonalInfoCombo;

 private:
  void PersonalInfoChosen(int index);
};
