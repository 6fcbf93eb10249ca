// SPDX-License-Identifier: GPL-3.0-or-later
// Feeds arbitrary bytes to the readers of a list of people, as a CSV file
// and as a vCard file. A list that is read holds people, no value longer than
// a card text takes and one value a person for each of its other columns; a
// list that is not read says why and holds nobody.

#include "print/PeopleList.h"

#include <QByteArray>
#include <cstdint>
#include <cstdlib>

namespace {

void Check(bool condition) {
  if (!condition) std::abort();
}

void CheckList(const TPeopleListResult& r) {
  if (!r.ok) {
    Check(!r.error.isEmpty());
    Check(r.list.people.empty());
    return;
  }
  const TPeopleList& list = r.list;
  Check(!list.people.empty());
  Check(list.people.size() <= static_cast<std::size_t>(people_list::kMaxPeople));
  Check(list.columns.size() <= static_cast<std::size_t>(people_list::kMaxColumns));
  Check(list.columnValues.size() == list.people.size());
  for (const QStringList& values : list.columnValues)
    Check(values.size() == static_cast<qsizetype>(list.columns.size()));
  for (const TPersonalInfo& person : list.people)
    for (std::size_t f = 0; f < 10; ++f) Check(person[f].size() <= people_list::kMaxFieldLength);
  for (const TListColumn& column : list.columns) Check(list.ColumnFor(column.heading) >= 0);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
  CheckList(people_list::ReadCsv(bytes));
  CheckList(people_list::ReadVCards(bytes));
  return 0;
}
