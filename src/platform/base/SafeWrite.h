// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The one way the program replaces a file: card, companion, clipboard and
// preferences files, and the PDF and PNG files of orvanel-batch. The bytes go
// to a temporary file beside the target, written without a buffer so that a
// full disk or a file-size limit shows at the write itself, are flushed to the
// disk, and only then renamed over the old file. When anything fails the old
// file stays as it was and the temporary file is removed.

#include <QByteArray>
#include <QString>
#include <vector>

// True when the file now holds exactly bytes. Else false with the system's
// reason in error ("No space left on device", "File too large" ...).
bool WriteFileAtomically(const QString& fileName, const QByteArray& bytes, QString& error);
// The same for bytes in pieces, written one after the other as if joined.
bool WriteFileAtomically(const QString& fileName, const std::vector<QByteArray>& pieces, QString& error);

// The program's message for a file that could not be written: "Cannot write"
// and the path, the reason on a second line.
QString CannotWriteMessage(const QString& fileName, const QString& reason);
