// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The companion file beside a card file: a first line naming the card's
// background picture and, for a card with a back side, a second line
// "Back=<file>" naming the back's card file (only its name when it lies
// beside the card). Readers that know only the first line are unharmed.
// Also the message shown for a card that cannot be read.

#include <QString>

struct TFilerResult;

// The card file's name with its extension (from the last "." of the file
// name on) replaced by ".ORB": "Smith.Jones.orv" gives "Smith.Jones.ORB".
QString CompanionFileName(const QString& cardFileName);

// The companion file that exists for a card file, found without regard to the
// case of its extension; empty when there is none.
QString ExistingCompanionFile(const QString& cardFileName);

// The background picture path the companion file names (its first line), or
// empty when there is no companion file or it is empty.
QString ReadCompanionFile(const QString& cardFileName);

// The background picture of a card as a path to open: what the companion file
// names, a relative name taken from the card's folder (not the current one).
// Empty when the card has no companion file or it names nothing.
QString CompanionBackgroundFile(const QString& cardFileName);

// Writes the companion file with the line backgroundFile, keeping the back
// side an existing companion file names; with nothing to name, deletes an
// existing companion file instead.
TFilerResult WriteCompanionFile(const QString& cardFileName, const QString& backgroundFile);
// The same with the back side's card file (empty: none), written as the name
// alone when it lies in the card's folder.
TFilerResult WriteCompanionFile(const QString& cardFileName, const QString& backgroundFile, const QString& backFile);

// The back side's card file the companion file names, as a path to open (a
// bare name taken from the card's folder); empty when there is none.
QString CompanionBackFile(const QString& cardFileName);

// "Unable to open " + path + ". Possibly corrupted, posibly not a ORV file",
// and the reason on a second line when there is one (TFilerResult::reason).
QString CardOpenFailureMessage(const QString& path, const QString& reason = QString());
// "Unable to open " + path + ": file not found", for a card file that is not there.
QString CardNotFoundMessage(const QString& path);
