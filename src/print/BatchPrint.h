// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The print command of orvanel-batch: a card read onto a panel is printed
// through the same pipeline as the program's Print command, without a
// window, into a PDF file:
//
//   print CARD.orv OUT.pdf|--printer NAME [--sheets N] [--positions LIST] [--outline-test] [--stock NAME]
//         [--people LIST.csv|LIST.vcf [--per-person N] [--new-sheet-per-person]] [--back BACK.orv [--flip long|short]]
//
// or, with --printer, through a printer queue as the program prints.
// --stock NAME prints on a stock's layout ("Avery 8371"); a printer with a
// measured calibration in the preferences is printed with it.
// The sheet layout and the nudges come from the preferences file, the
// background picture from the card's companion file. LIST holds position
// numbers counted from 1 (row by row, as "Card N" counts them), separated by
// commas, and ranges such as 3-6; all positions are printed without it.
// With --back, every sheet is followed by its second side, the back card
// drawn behind each front as the sheet turns over around its long edge
// (the default) or its short edge, moved by the back-side nudge.
// With --people, the card is printed once (or N times) for each person of the
// list, filling the positions in order, and the sheets follow from the list.

#include "print/BackSide.h"

#include <QString>
#include <QStringList>

class TKvBasePanel;
class TReportPrinter;

struct TBatchPrintOptions {
  QString output;   // the PDF file, or
  QString printer;  // the printer queue
  int sheets = 1;
  QString positions;  // empty: every position
  bool outlineTest = false;
  QString people;  // a CSV or vCard list; empty: the card as it is
  int perPerson = 1;
  bool newSheetPerPerson = false;
  QString stock;  // print on this stock's layout instead of the preferences' layout
  QString back;   // the back side's card file; empty: fronts only
  TDuplexFlip flip = TDuplexFlip::LongEdge;
};

// Reads the arguments after the card file name; false for arguments it does not understand.
bool ParseBatchPrintOptions(const QStringList& args, TBatchPrintOptions& options);

// Prints the panel's card. Returns the exit status: 0 done, 2 a back card that cannot be read, 1 a layout,
// position list or people list that cannot be printed or a file that cannot
// be written, with the reason in error. Warnings of a run that was printed
// (a person's field that was cut) are in error too.
int BatchPrint(TKvBasePanel& panel, const QString& cardFile, const TBatchPrintOptions& options,
               const QString& preferencesFile, QString& error);

// Prints the panel's card through the queue options.printer names, on the
// given printer form. Returns 0 when the queue took the job (warning says so
// when the queue is paused and holds it), 3 when there is no such queue or
// it did not take the job, and 1 as BatchPrint; the reason is in error.
int BatchPrintToPrinter(TKvBasePanel& panel, const QString& cardFile, const TBatchPrintOptions& options,
                        const QString& preferencesFile, TReportPrinter& printer, QString& error, QString& warning);

// The preferences file the program itself uses, for a caller that changed
// ORVANEL_HOME for its own purposes: callersHome is the value the process
// was started with (empty when it was not set).
QString ProgramPreferencesFile(const QString& callersHome);
