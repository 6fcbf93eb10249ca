// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The one way the program replaces a file: card, companion, clipboard and
// preferences files, and the PDF and PNG files of orvanel-batch. The bytes go
// to a temporary file beside the target, written without a buffer so that a
// full disk or a file-size limit shows at the write itself, are flushed to the
// disk, and only then renamed over the old file. When anything fails the old
// file stays as it was and the temporary file is removed.

#include <QByteArray>
#include <QIODevice>
#include <QString>
#include <vector>

class QSaveFile;

// True when the file now holds exactly bytes. Else false with the system's
// reason in error ("No space left on device", "File too large" ...).
bool WriteFileAtomically(const QString& fileName, const QByteArray& bytes, QString& error);
// The same for bytes in pieces, written one after the other as if joined.
bool WriteFileAtomically(const QString& fileName, const std::vector<QByteArray>& pieces, QString& error);

// For a file written as it is made: opens the temporary file beside the
// target, unbuffered; false with the reason when it cannot.
bool OpenSafely(QSaveFile& file, QString& error);
// Writes all of size bytes to the device; false with the reason when it cannot.
bool WriteAll(QIODevice& device, const char* data, qint64 size, QString& error);
// Flushes what was written to the disk and renames it over the target; the
// temporary file is removed when that fails.
bool CommitSafely(QSaveFile& file, QString& error);

// Passes what is written to it on to another device, whole, in blocks, and
// remembers the first write that failed, for writers that do not look at
// what a write returns (Qt's PDF engine). Every write after a failure fails
// too. What is left of the last block goes with Flush.
class TCheckedWrites : public QIODevice {
 public:
  explicit TCheckedWrites(QIODevice& to);
  // Passes the rest on; false when this or an earlier write failed.
  bool Flush();
  bool Failed() const { return !reason_.isEmpty(); }
  // Why the first write failed; empty while none did.
  const QString& Reason() const { return reason_; }

 protected:
  qint64 readData(char* data, qint64 size) override;
  qint64 writeData(const char* data, qint64 size) override;

 private:
  QIODevice& to_;
  QByteArray block_;
  QString reason_;
};

// The program's message for a file that could not be written: "Cannot write"
// and the path, the reason on a second line.
QString CannotWriteMessage(const QString& fileName, const QString& reason);
