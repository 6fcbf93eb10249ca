// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// One card design printed for a list of people. A text of the card stands for
// a personal field when it is exactly that field's current value (which is
// how cards are made: the value is picked from the text's Personal
// Information menu, and no link is kept in the card file), or where it holds
// a placeholder naming the field in braces, "{Name}" or "Tel. {Phone 1}".
// Those texts show each person's values in turn; everything else is the same
// on every card, and the card is given back as it was.

#include "core/Kvbcpanel.h"

#include <QString>
#include <QStringList>
#include <vector>

class TKvBasePanel;
class TKvGraphicControl;
class TLabelRun;

class TPeopleMerge {
 public:
  // current: the personal information the card's texts were made from.
  TPeopleMerge(TKvBasePanel& panel, const TPersonalInfo& current);
  ~TPeopleMerge();
  TPeopleMerge(const TPeopleMerge&) = delete;
  TPeopleMerge& operator=(const TPeopleMerge&) = delete;

  // "Special1: Name", "Special4: Phone 1 (in "Tel. {Phone 1}")", one line for each text that was matched.
  QStringList Describe() const;
  bool Empty() const { return texts_.empty(); }

  // Fills the matched texts with one person's values.
  void Apply(const TPersonalInfo& person);
  // Every text as it was, with its bounds.
  void Restore();

 private:
  struct Text {
    TKvGraphicControl* object;
    QString property;  // "Caption", or "Items" for a multi-line text
    QStringList original;
    int left, top, width, height;
    // Per line: the field that is the whole line, or -1 when the line holds placeholders (or neither).
    std::vector<int> wholeField;
  };

  static QString Fill(const QString& line, const TPersonalInfo& person);
  void Set(const Text& text, const QStringList& lines);

  std::vector<Text> texts_;
  bool applied_ = false;
};

// Which person a card position gets in a run for a list of people: positions are filled in order, each
// person taking perPerson cards, and with newSheetPerPerson each person starting on a fresh sheet.
struct TPeoplePlan {
  int people = 0;
  int perPerson = 1;
  bool newSheetPerPerson = false;
  int slotsPerSheet = 1;  // the selected card positions of one sheet

  int Sheets() const;
  // The person (from 0) for the slot-th selected position of a sheet (from 0), or -1 for none.
  int PersonAt(int sheet, int slot) const;
};

// Makes a print run (layout and positions already set) print one card after another for the people:
// its sheet count from the plan, each card filled by merge with its person's values before it is drawn,
// and the card restored when the run's sheets are done.
// The run keeps references to merge and people.
TPeoplePlan PreparePeopleRun(TLabelRun& run, TPeopleMerge& merge, const std::vector<TPersonalInfo>& people,
                             int perPerson, bool newSheetPerPerson);
