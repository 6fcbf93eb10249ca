// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Byte ranges that share the buffer they lie in. A card file is read into one
// buffer; the pictures it holds keep their bytes as ranges of that buffer
// instead of copies, so a file of large pictures is held in memory once.

#include <QByteArray>

// The n bytes of whole from pos, as an array that holds a reference to
// whole's buffer rather than a copy of the bytes: the buffer lives as long as
// either does, and writing to the range detaches it as any shared array.
// Unlike other arrays, a range need not be followed by a terminating zero.
// Bytes that have no buffer of their own (QByteArray::fromRawData) are copied.
// pos and n must lie within whole.
QByteArray SharedSlice(const QByteArray& whole, qsizetype pos, qsizetype n);

// Whether part's bytes are bytes of whole, held in whole's buffer rather than
// copied (a range SharedSlice made of whole, or whole itself).
bool SharesBuffer(const QByteArray& part, const QByteArray& whole);
