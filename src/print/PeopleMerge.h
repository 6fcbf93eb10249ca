// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// One card design printed for a list of people. A text of the card stands for
// a personal field when it is exactly that field's current value (which is
// how cards are made: the value is picked from the text's Personal
// Information menu, and no link is kept in the card file), or where it holds
// a placeholder in braces naming a field or any column of the list,
// "{Name}", "Tel. {Phone 1}", "{Department}". Those texts show each person's
// values in turn, growing to hold them as the Personal Information menu
// makes them grow; a value that would still leave the card is set in a
// smaller font, down to kSmallestFontSize, and only then cut at the card's
// edge. A field the list has no column for keeps the card's own value.
// Everything else is the same on every card, and the card is given back as
// it was, texts, fonts and bounds.

#include "core/Kvbcpanel.h"
#include "print/PeopleList.h"

#include <QString>
#include <QStringList>
#include <vector>

class TKvBasePanel;
class TKvGraphicControl;
class TLabelRun;

// A text that could not show a person's value whole even in the smallest font: it was cut at the card's edge.
struct TTextCut {
  int person = 0;  // from 0
  QString text;    // what the text says on the card, quoted: "\"{Name}\""
  QString value;   // what it would have shown
  bool operator==(const TTextCut&) const = default;
};

class TPeopleMerge {
 public:
  static constexpr int kSmallestFontSize = 6;

  // current: the personal information the card's texts were made from.
  TPeopleMerge(TKvBasePanel& panel, const TPersonalInfo& current);
  ~TPeopleMerge();
  TPeopleMerge(const TPeopleMerge&) = delete;
  TPeopleMerge& operator=(const TPeopleMerge&) = delete;

  // The list the texts take their values from; the merge keeps a reference to it.
  void SetList(const TPeopleList& list);

  // One line for each text that takes values, saying what it says on the card, what it stands for and where
  // it lies: "\"{Name}\" → Name, top left".
  QStringList Describe() const;
  // The fields the card's texts stand for that the list has no column for: "Company: the card's own value".
  QStringList KeptFields() const;
  // Placeholders that name neither a field nor a column of the list; they print as written.
  QStringList UnknownPlaceholders() const;
  // The list's columns that no field and no text takes, by heading.
  QStringList UnusedColumns() const;
  bool Empty() const { return texts_.empty(); }

  // Fills the matched texts with the values of the list's person-th person (from 0), fitting each to the card.
  void Apply(std::size_t person);
  // Every text as it was, with its font and bounds.
  void Restore();

  // The cuts of every Apply since the list was set, each person's once.
  const std::vector<TTextCut>& Cuts() const { return cuts_; }
  // Fills the card for every person of the list in turn, without printing, and gives back the cuts; the card
  // is restored afterwards.
  std::vector<TTextCut> FindCuts();
  // "Person 3 (Ann Archer): \"{Name}\" is cut at the card's edge even at 6 pt."
  QString CutMessage(const TTextCut& cut) const;

 private:
  // A piece of a line: literal text, a personal field, a column of the list, or the whole contact
  // ({vCard}: index 0, {MeCard}: 1).
  struct Piece {
    enum Kind { kText, kField, kColumn, kContact } kind = kText;
    QString text;  // kText: the text; otherwise the placeholder as written
    int index = -1;
  };
  struct Text {
    TKvGraphicControl* object = nullptr;
    QString property;  // "Caption", or "Items" for a multi-line text
    QStringList original;
    QString where;  // "top left"
    // Per line: the field that is the whole line, or -1; and the line's pieces.
    std::vector<int> wholeField;
    std::vector<std::vector<Piece>> pieces;
    // Taken when the first person is applied, at the zoom the run draws at.
    int left = 0, top = 0, width = 0, height = 0, fontHeight = 0;
    // What the text shows since the last person was applied; a person with the same value changes nothing.
    QStringList shown;
    bool shownWhole = true;
  };

  void Compile();
  QString Fill(const Text& text, qsizetype line, std::size_t person) const;
  QString Value(int field, std::size_t person) const;
  // The person's vCard (kind 0) or MECARD (kind 1).
  QString Contact(int kind, std::size_t person) const;
  void Set(const Text& text, const QStringList& lines);
  // Grows the text to its value and shrinks its font until it fits the card; false when it still does not.
  bool Fit(const Text& text);
  static QString Quoted(const Text& text);

  TKvBasePanel& panel_;
  TPersonalInfo current_;
  const TPeopleList* list_ = nullptr;
  std::vector<Text> texts_;
  std::vector<TTextCut> cuts_;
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

// Makes a print run (layout and positions already set) print one card after another for the people of the
// merge's list: its sheet count from the plan, whatever count it had, each card filled by merge with its
// person's values before it is drawn, and the card restored when the run's sheets are done. The run's sheets
// differ, so they are never printed as copies of one.
// The run keeps a reference to merge.
TPeoplePlan PreparePeopleRun(TLabelRun& run, TPeopleMerge& merge, std::size_t people, int perPerson,
                             bool newSheetPerPerson);
