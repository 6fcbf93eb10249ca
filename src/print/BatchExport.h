// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The export command of orvanel-batch: one card as a PDF, PNG or SVG file at
// the card size of the sheet layout in the preferences file, with the
// background picture the card's companion file names:
//
//   export CARD.orv OUT.(pdf|png|svg) [--dpi D] [--transparent]

#include <QString>
#include <QStringList>

class TKvBasePanel;

// Exports the panel's card; args are the arguments after the card file name.
// Returns the exit status: 0 done, 1 wrong arguments or a file that cannot be
// written, with the reason in error.
int BatchExport(TKvBasePanel& panel, const QString& cardFile, const QStringList& args, const QString& preferencesFile,
                QString& error);
