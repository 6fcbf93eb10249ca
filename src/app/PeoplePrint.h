// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The "Print for a List of People..." command: one card design printed (or
// previewed) for every person of a CSV or vCard list, one person per card
// position. The dialog chooses the list, shows how many people it holds and
// which of the card's texts stand for which fields, and takes the cards per
// person and whether each person starts a new sheet.

#include "core/Kvbcpanel.h"
#include "platform/widgets/DialogBar.h"
#include "print/PeopleList.h"

class QCheckBox;
class QLabel;
class QListWidget;
class QPushButton;
class QSpinBox;
class TPrintCommands;

class TPeoplePrint : public TModalDialog {
 public:
  static constexpr int kHelpContext = 2111;
  // The dialog's result for its Preview button (Ok prints).
  static constexpr int kModalPreview = 3;

  // matches: the card's texts that stand for fields, as the merge describes them.
  TPeoplePrint(const QStringList& matches, const QString& folder, QWidget* parent);

  QPushButton* ListButton;
  QLabel* ListLabel;
  QLabel* WarningLabel;
  QSpinBox* PerPersonEdit;
  QCheckBox* NewSheetCheck;
  QListWidget* MatchList;
  QPushButton* PreviewButton;

  // Chooses a list through the open dialog and reads it; a list that cannot be read is reported and the
  // previous one is kept.
  void ListButtonClick();
  // Ok and Preview need a list: without one they beep and the dialog stays open.
  void OKButtonClick();
  void PreviewButtonClick();

  const TPeopleList& People() const { return list_; }
  bool HasList() const { return !list_.people.empty(); }

 private:
  QString folder_;
  TPeopleList list_;
};

// Runs the whole command on the card panel through the print commands. The card, its texts and the
// personal information are as they were afterwards.
void PeoplePrintCommand(TKvBusinessCardPanel& panel, TPrintCommands& print, const QString& folder, QWidget* parent);
