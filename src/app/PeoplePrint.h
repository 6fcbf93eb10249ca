// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The "Print for a List of People..." command: one card design printed (or
// previewed) for every person of a CSV or vCard list, one person per card
// position. The dialog chooses the list, shows how many people it holds,
// which of the card's texts show which of the list's values and what will not
// print as the list has it (a field the list lacks, a column or placeholder
// that matches nothing, a value cut at the card's edge), and takes the cards
// per person and whether each person starts a new sheet. The list and the
// settings are remembered in the preferences file for the next time.

#include "core/Kvbcpanel.h"
#include "platform/widgets/DialogBar.h"
#include "print/PeopleList.h"

class QCheckBox;
class QLabel;
class QListWidget;
class QPushButton;
class QSpinBox;
class TPeopleMerge;
class TPrintCommands;

class TPeoplePrint : public TModalDialog {
 public:
  static constexpr int kHelpContext = 2111;
  // The dialog's result for its Preview button (Ok prints).
  static constexpr int kModalPreview = 3;
  // Where the last list and its settings are remembered.
  static inline const QString kSection = QStringLiteral("People List");

  // merge: the card's texts that take values; the dialog ties it to the list it reads.
  TPeoplePrint(TPeopleMerge& merge, const QString& folder, QWidget* parent);

  QPushButton* ListButton;
  QLabel* ListLabel;
  QSpinBox* PerPersonEdit;
  QCheckBox* NewSheetCheck;
  QListWidget* MatchList;
  // What will not print as the list has it.
  QListWidget* NoticeList;
  QPushButton* PreviewButton;

  // Chooses a list through the open dialog and reads it; a list that cannot be read is reported and the
  // previous one is kept.
  void ListButtonClick();
  // Reads the list at path; false, keeping the previous list, when it cannot be read (the reason in error).
  bool LoadList(const QString& path, QString& error);
  // Ok and Preview need a list: without one they beep and the dialog stays open.
  void OKButtonClick();
  void PreviewButtonClick();

  // The last list and settings from the preferences file, and back (the file is the preferences file's name).
  void RestoreSettings(const QString& iniFile);
  void SaveSettings(const QString& iniFile) const;

  const TPeopleList& People() const { return list_; }
  bool HasList() const { return !list_.people.empty(); }
  const QString& ListFile() const { return listFile_; }

 private:
  void ShowMatches();

  TPeopleMerge& merge_;
  QString folder_;
  QString listFile_;
  TPeopleList list_;
};

// Runs the whole command on the card panel through the print commands: the dialog, then printing, or the
// preview and from there printing or the dialog again with its list and settings. The card, its texts and the
// personal information are as they were afterwards.
void PeoplePrintCommand(TKvBusinessCardPanel& panel, TPrintCommands& print, const QString& folder, QWidget* parent);
