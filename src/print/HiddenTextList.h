// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Before a run goes to paper: the list of what would print cut off unseen
// (text with no room in its object), each with a "Go to" that selects the
// object on the design surface. The list takes any entries, so that other
// runs can show what they would cut with the same window.

#include <QDialog>
#include <QString>
#include <vector>

class QLabel;
class QListWidget;
class QPushButton;
class TKvBasePanel;
class TKvGraphicControl;

struct THiddenTextEntry {
  TKvGraphicControl* object = nullptr;  // selected by "Go to"; none: the entry cannot be gone to
  QString text;                         // the line the list shows
};

// The card's objects whose text does not all fit them, in painting order.
std::vector<THiddenTextEntry> FindHiddenText(const TKvBasePanel& panel);

class THiddenTextList : public QDialog {
 public:
  // "Go to" closes the window with this result, after selecting the object.
  static constexpr int kGoTo = 3;

  THiddenTextList(TKvBasePanel& panel, std::vector<THiddenTextEntry> entries, QWidget* parent = nullptr);

  QLabel* Caption;
  QListWidget* List;
  QPushButton* GoToButton;
  QPushButton* PrintButton;
  QPushButton* CancelButton;

  // Selects the chosen entry's object on the panel and closes the window with kGoTo.
  void GoTo();

 private:
  TKvBasePanel& panel_;
  std::vector<THiddenTextEntry> entries_;
};

// Shows the list when the card has hidden text; true when the run may go on
// (nothing hidden, or the user chose to print anyway).
bool ConfirmHiddenText(TKvBasePanel& panel);
