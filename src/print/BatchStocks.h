// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The stocks command of orvanel-batch: the stocks of the library that match
// a text, one a line (brand, part, card size, cards per sheet, paper):
//
//   stocks [TEXT] [--all] [--templates FOLDER]
//
// --all lists label and other card stocks as well as business cards;
// --templates reads gLabels template files from FOLDER besides the
// installed ones. A summary of the template files read goes to the error
// stream: how many templates were offered and skipped, and each bad file.

#include <QString>
#include <QStringList>

class QTextStream;

// Returns the exit status: 0 done (also when nothing matches), 1 wrong arguments.
int BatchStocks(const QStringList& args, const QString& preferencesFile, QTextStream& out, QString& summary);
