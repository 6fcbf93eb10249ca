// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A list of people for printing one card design with different personal
// details: a CSV file (comma or semicolon separated, a header row naming the
// fields) or a vCard file (versions 2.1, 3.0 and 4.0, one card or many).
// Each person gives the ten personal-information fields; unknown columns and
// properties are ignored, a missing field is empty.

#include "core/Kvbcpanel.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <vector>

struct TPeopleList {
  std::vector<TPersonalInfo> people;
  // Things the reader changed, such as a field cut to its longest length: "Line 4: …".
  QStringList warnings;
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

// Reads a list file; the kind comes from the content (a vCard starts with BEGIN:VCARD), not only the extension.
TPeopleListResult ReadFile(const QString& path);
TPeopleListResult ReadCsv(const QByteArray& bytes);
TPeopleListResult ReadVCards(const QByteArray& bytes);

// The text of a file that is UTF-8 (with or without a byte-order mark), else Windows-1252.
QString DecodeText(const QByteArray& bytes);
// The field a column heading names (the dialog's labels or the preferences keys, ignoring case, blanks and
// hyphens: "Phone 1", "phone1", "E-mail", "Email"), or -1.
int FieldForHeading(const QString& heading);

}  // namespace people_list
