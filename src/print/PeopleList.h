// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A list of people for printing one card design with different personal
// details: a CSV file (comma or semicolon separated, a header row naming the
// fields) or a vCard file (versions 2.1, 3.0 and 4.0, one card or many).
// Each person gives the ten personal-information fields the list has
// columns for; every other column (vCard: every other property) is kept by
// its heading, so that a card text can name it in braces.

#include "core/Kvbcpanel.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <array>
#include <vector>

// A column of the list that is not one of the ten personal fields as such.
struct TListColumn {
  QString heading;  // as the file writes it ("Department", "X-EXTENSION")
  // Whether the column goes into a personal field too (City and ZIP into Address 2), so that it is used
  // even when no card text names it.
  bool feedsField = false;
};

struct TPeopleList {
  std::vector<TPersonalInfo> people;
  // The fields the list has a column for; a card keeps its own value for the others.
  std::array<bool, 10> hasField{};
  // The other columns, and each person's values in them (one list per person, one value per column).
  std::vector<TListColumn> columns;
  std::vector<QStringList> columnValues;
  // Things the reader changed, such as a field cut to its longest length: "Line 4: …".
  QStringList warnings;

  // The column a heading names, ignoring case, blanks and punctuation (and the "X-" of a vCard extension),
  // or -1.
  int ColumnFor(const QString& heading) const;
  // A list of these people, every field given and no other column (for callers that build one in code).
  static TPeopleList Of(std::vector<TPersonalInfo> people);
};

struct TPeopleListResult {
  bool ok = false;
  // Why the list could not be read, naming the line where it applies: "Line 7: a quoted field is not closed."
  QString error;
  TPeopleList list;
};

namespace people_list {

// The longest field a card text takes; longer values are cut with a warning.
constexpr int kMaxFieldLength = 255;
// The largest list file read.
constexpr qint64 kMaxFileSize = 16 * 1024 * 1024;
// The most columns a CSV list may have, and the most people a list may hold (a thousand sheets).
constexpr int kMaxColumns = 1000;
constexpr int kMaxPeople = 100000;

// Reads a list file; the kind comes from the content (a vCard starts with BEGIN:VCARD), not only the extension.
// Only a regular file is read, without blocking on it.
TPeopleListResult ReadFile(const QString& path);
// In CsvList.cpp and VCardList.cpp.
TPeopleListResult ReadCsv(const QByteArray& bytes);
TPeopleListResult ReadVCards(const QByteArray& bytes);

// The text of a file that is UTF-8 (with or without a byte-order mark), UTF-16 with a byte-order mark, else
// Windows-1252.
QString DecodeText(const QByteArray& bytes);
// The name of a text encoding the lists cannot be read in ("UTF-32", "UTF-16 (big-endian) without a byte-order
// mark"), or empty.
QString UnreadableEncoding(const QByteArray& bytes);
// The field a column heading names, or -1: the dialog's labels and the preferences keys ("Phone 1",
// "phone1", "E-mail") and the headings people use ("Full Name", "Job Title", "Organisation", "Mobile", "Street",
// "Country", …), ignoring case, blanks and punctuation.
int FieldForHeading(const QString& heading);
// Lower-case letters and digits only, so "Phone 1", "phone1" and "PHONE-1" compare equal.
QString Folded(const QString& text);

}  // namespace people_list
