// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The export command of orvanel-batch: one card as a PDF, PNG or SVG file at
// the card size of the sheet layout in the preferences file, with the
// background picture the card's companion file names:
//
//   export CARD.orv OUT.(pdf|png|svg) [--dpi D] [--transparent]
//   export CARD.orv OUT.pdf [--bleed 3mm|0.125in] [--crop-marks] [--pdfx] [--back BACK.orv]
//
// The second form is the print-shop PDF: the card with bleed, crop marks,
// page boxes and optional PDF/X-4 markers, its back on page 2; what the
// pre-print check finds is handed back as warnings, and the file is made.

#include <QString>
#include <QStringList>

class TKvBasePanel;

// Exports the panel's card; args are the arguments after the card file name.
// Returns the exit status: 0 done, 1 wrong arguments or a file that cannot be
// written, 2 a back card that cannot be read, with the reason in error.
int BatchExport(TKvBasePanel& panel, const QString& cardFile, const QStringList& args, const QString& preferencesFile,
                QString& error, QStringList& warnings);
