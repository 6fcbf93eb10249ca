// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/base/SharedBytes.h"

QByteArray SharedSlice(const QByteArray& whole, qsizetype pos, qsizetype n) {
  Q_ASSERT(pos >= 0 && n >= 0 && pos <= whole.size() - n);
  if (pos == 0 && n == whole.size()) return whole;
  // A copy of the array takes a reference to its buffer; its begin and size are then narrowed to the
  // range, the way the array itself narrows them when bytes are taken off its front or back.
  QByteArray range = whole;
  QByteArray::DataPointer& d = range.data_ptr();
  if (!d.isMutable()) return whole.mid(pos, n);
  d.setBegin(d.data() + pos);
  d.size = n;
  return range;
}

bool SharesBuffer(const QByteArray& part, const QByteArray& whole) {
  // Copies, since only a modifiable array hands out its buffer; copying one only takes a reference.
  QByteArray p = part;
  QByteArray w = whole;
  return p.data_ptr().isSharedWith(w.data_ptr()) && part.constData() >= whole.constData() &&
         part.constData() + part.size() <= whole.constData() + whole.size();
}
