// SPDX-License-Identifier: GPL-3.0-or-later
// The CSV reader of a list of people: a header row names the columns, each
// further row is a person. Rows are handled one at a time as they are split,
// and only as many fields as the header has are kept, so that the memory a
// list takes follows what it holds rather than how many separators it has.

#include "print/PeopleList.h"
#include "print/PeopleListReading.h"

#include <algorithm>
#include <functional>

namespace people_list {

namespace {

struct CsvRecord {
  int line = 0;  // where the record starts
  QStringList fields;
  qsizetype count = 0;  // fields seen, kept or not
};

// The separator of the header line: a semicolon when it has more of them than commas outside quotes.
QChar DetectSeparator(const QString& text) {
  int commas = 0, semicolons = 0;
  bool quoted = false;
  for (const QChar c : text) {
    if (c == u'"') quoted = !quoted;
    if (quoted) continue;
    if (c == u'\n') {
      if (commas + semicolons > 0) break;
      continue;
    }
    if (c == u',') ++commas;
    if (c == u';') ++semicolons;
  }
  return semicolons > commas ? QChar(u';') : QChar(u',');
}

// Splits CSV text into records and hands each to take as it ends; quoted fields may hold separators, quotes
// ("") and line breaks. Carriage returns outside quotes are dropped, so CRLF and LF files read alike. A record
// keeps at most keep() fields; take returns false to stop with the error it set.
bool SplitCsv(const QString& text, QChar separator, const std::function<qsizetype()>& keep,
              const std::function<bool(CsvRecord&)>& take, QString& error) {
  CsvRecord record{1, {}, 0};
  QString field;
  bool quoted = false, wasQuoted = false;
  int line = 1, quoteLine = 0;
  const auto endField = [&] {
    if (record.count++ < keep()) record.fields.append(field);
    field.clear();
    wasQuoted = false;
  };
  for (qsizetype i = 0; i < text.size(); ++i) {
    const QChar c = text[i];
    if (quoted) {
      if (c == u'"' && i + 1 < text.size() && text[i + 1] == u'"') {
        field.append(u'"');
        ++i;
      } else if (c == u'"') {
        quoted = false;
      } else if (c != u'\r') {
        if (c == u'\n') ++line;
        field.append(c);
      }
    } else if (c == u'"' && field.isEmpty() && !wasQuoted) {
      quoted = wasQuoted = true;
      quoteLine = line;
    } else if (c == separator) {
      endField();
    } else if (c == u'\n') {
      endField();
      if (!take(record)) return false;
      record = CsvRecord{++line, {}, 0};
    } else if (c != u'\r') {
      field.append(c);
    }
  }
  if (quoted) {
    error = LineError(quoteLine, QStringLiteral("a quoted field is not closed."));
    return false;
  }
  if (!field.isEmpty() || record.count > 0 || wasQuoted) {
    endField();
    if (!take(record)) return false;
  }
  return true;
}

bool IsBlank(const CsvRecord& r) {
  return std::all_of(r.fields.cbegin(), r.fields.cend(), [](const QString& f) { return f.trimmed().isEmpty(); });
}

// What a column gives besides its own value: a personal field, a part of the second address line, or the web
// address that takes the third line when nothing else does.
enum class Part { kNone, kField, kCity, kRegion, kPostcode, kWeb };

struct Column {
  Part part = Part::kNone;
  int field = -1;   // for kField
  int column = -1;  // its place among the list's other columns, or -1
};

Column ColumnFor(const QString& heading) {
  const int f = FieldForHeading(heading);
  if (f >= 0) return {Part::kField, f, -1};
  const QString folded = Folded(heading);
  const auto is = [&folded](std::initializer_list<const char*> names) {
    return std::any_of(names.begin(), names.end(), [&folded](const char* n) { return folded == QLatin1String(n); });
  };
  if (is({"city", "town", "locality"})) return {Part::kCity, -1, -1};
  if (is({"state", "region", "county", "province"})) return {Part::kRegion, -1, -1};
  if (is({"postcode", "zip", "zipcode", "postalcode"})) return {Part::kPostcode, -1, -1};
  if (is({"web", "website", "url", "homepage", "webpage"})) return {Part::kWeb, -1, -1};
  return {};
}

// The columns of a header row, or false with the reason.
bool ReadHeader(const CsvRecord& header, TPeopleList& list, std::vector<Column>& columns, QString& error) {
  if (header.count > kMaxColumns) {
    error = LineError(header.line, QStringLiteral("the list has more than %1 columns.").arg(kMaxColumns));
    return false;
  }
  bool anyField = false;
  for (const QString& heading : header.fields) {
    Column c = ColumnFor(heading);
    if (c.part == Part::kField) list.hasField[static_cast<std::size_t>(c.field)] = true;
    if (c.part == Part::kCity || c.part == Part::kRegion || c.part == Part::kPostcode) list.hasField[kAddress2] = true;
    if (c.part == Part::kWeb) list.hasField[kAddress3] = true;
    anyField = anyField || c.part != Part::kNone;
    // A heading without a letter or digit cannot be named in braces: it is no column.
    if (c.part != Part::kField && !Folded(heading).isEmpty()) {
      c.column = static_cast<int>(list.columns.size());
      list.columns.push_back({heading.trimmed(), c.part != Part::kNone});
    }
    columns.push_back(c);
  }
  if (!anyField) {
    error = LineError(header.line, QStringLiteral("no column is named after a personal field (such as \"Name\", "
                                                  "\"Company\" or \"Phone 1\")."));
    return false;
  }
  return true;
}

void AddPerson(const CsvRecord& r, const std::vector<Column>& columns, TPeopleList& list) {
  TPersonalInfo person;
  QStringList others(static_cast<qsizetype>(list.columns.size()));
  QString city, region, postcode, web;
  const qsizetype n = std::min<qsizetype>(r.fields.size(), static_cast<qsizetype>(columns.size()));
  for (qsizetype i = 0; i < n; ++i) {
    const Column& c = columns[static_cast<std::size_t>(i)];
    const QString value = r.fields[i].trimmed();
    if (c.column >= 0) others[c.column] = value;
    QString* into = nullptr;
    switch (c.part) {
      case Part::kField: into = &person[static_cast<std::size_t>(c.field)]; break;
      case Part::kCity: into = &city; break;
      case Part::kRegion: into = &region; break;
      case Part::kPostcode: into = &postcode; break;
      case Part::kWeb: into = &web; break;
      case Part::kNone: break;
    }
    // Of two columns for one field, the first that has a value counts.
    if (into && into->isEmpty()) *into = value;
  }
  // "Springfield, IL 62701" from its parts, where no column gives the whole line.
  if (person[kAddress2].isEmpty())
    person[kAddress2] =
        JoinNonEmpty({city, JoinNonEmpty({region, postcode}, QStringLiteral(" "))}, QStringLiteral(", "));
  if (person[kAddress3].isEmpty()) person[kAddress3] = web;
  CutLongFields(person, r.line, list.people.size() + 1, list.warnings);
  list.people.push_back(std::move(person));
  list.columnValues.push_back(std::move(others));
}

}  // namespace

TPeopleListResult ReadCsv(const QByteArray& bytes) {
  if (const QString problem = EncodingProblem(bytes); !problem.isEmpty()) return Failure(problem);
  const QString text = DecodeText(bytes);
  TPeopleList list;
  std::vector<Column> columns;
  bool headed = false;
  QString error;
  // Until the header is read, one field more than the limit tells a header that is too wide.
  const auto keep = [&]() -> qsizetype {
    return headed ? static_cast<qsizetype>(columns.size()) : static_cast<qsizetype>(kMaxColumns) + 1;
  };
  const auto take = [&](CsvRecord& r) {
    if (IsBlank(r) && (headed || r.count <= kMaxColumns)) return true;
    if (!headed) {
      headed = true;
      return ReadHeader(r, list, columns, error);
    }
    if (list.people.size() >= static_cast<std::size_t>(kMaxPeople)) {
      error = TooManyPeople();
      return false;
    }
    AddPerson(r, columns, list);
    return true;
  };
  if (!SplitCsv(text, DetectSeparator(text), keep, take, error)) return Failure(error);
  return Finish(std::move(list));
}

}  // namespace people_list
