// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the CSV and the vCard readers of a list of people share: how they
// fail, how they name a line, and how a finished list is checked.

#include "print/PeopleList.h"

namespace people_list {

enum Field : int { kName, kCompany, kTitle, kAddress1, kAddress2, kAddress3, kPhone1, kPhone2, kEmail, kFax };

TPeopleListResult Failure(const QString& error);
QString LineError(int line, const QString& reason);
// Cuts over-long values to what a card text holds, saying so.
void CutLongFields(TPersonalInfo& person, int line, std::size_t number, QStringList& warnings);
// The message for a list that holds more people than a run takes.
QString TooManyPeople();
// Joins the parts that are not blank, each trimmed.
QString JoinNonEmpty(const QStringList& parts, const QString& glue);
// Why bytes in a text encoding the readers cannot take cannot be read, or empty.
QString EncodingProblem(const QByteArray& bytes);
// A finished list, or "The list holds no people."
TPeopleListResult Finish(TPeopleList list);

}  // namespace people_list
