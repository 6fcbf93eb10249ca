// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Reading files that come from outside: only regular files (after following
// links), never a FIFO, socket or device, which could block the program for
// good or never end, and never more than a limit, so a huge file cannot
// exhaust the memory.

#include <QByteArray>
#include <QString>

// The largest picture file read: the same limit as for card files.
inline constexpr qint64 kMaxPictureFileSize = 64 * 1024 * 1024;

// Reads the whole file into out. False with the reason in error when the
// file is missing, not a regular file, larger than maxSize or unreadable.
bool ReadRegularFile(const QString& path, qint64 maxSize, QByteArray& out, QString& error);

// A picture file: ReadRegularFile with kMaxPictureFileSize.
bool ReadPictureFile(const QString& path, QByteArray& out, QString& error);
