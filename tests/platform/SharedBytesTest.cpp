// SPDX-License-Identifier: GPL-3.0-or-later
// Ranges of a byte array that share its buffer: the same bytes, no copy, a
// buffer that lives as long as any range of it, and writes that detach.

#include "platform/base/SharedBytes.h"

#include <gtest/gtest.h>

namespace {

QByteArray Numbered(qsizetype size) {
  QByteArray bytes(size, Qt::Uninitialized);
  for (qsizetype i = 0; i < size; ++i) bytes[i] = static_cast<char>(i * 7 + 3);
  return bytes;
}

TEST(SharedSlice, ARangeHoldsTheSameBytesInTheSameBuffer) {
  const QByteArray whole = Numbered(100000);
  const struct {
    qsizetype pos, n;
  } cases[] = {{0, 100000}, {0, 10}, {5, 99995}, {40000, 20000}, {99999, 1}, {100000, 0}, {300, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.pos << " + " << c.n);
    const QByteArray range = SharedSlice(whole, c.pos, c.n);
    EXPECT_EQ(range.size(), c.n);
    EXPECT_EQ(range, whole.mid(c.pos, c.n));
    if (c.n > 0) {
      EXPECT_EQ(range.constData(), whole.constData() + c.pos);
      EXPECT_TRUE(SharesBuffer(range, whole));
    }
  }
  // A range of a range lies in the same buffer.
  const QByteArray outer = SharedSlice(whole, 1000, 50000);
  const QByteArray inner = SharedSlice(outer, 10, 100);
  EXPECT_EQ(inner.constData(), whole.constData() + 1010);
  EXPECT_TRUE(SharesBuffer(inner, whole));
  EXPECT_TRUE(SharesBuffer(inner, outer));
  EXPECT_FALSE(SharesBuffer(outer, inner));
}

TEST(SharedSlice, TheBufferOutlivesTheArrayItCameFromAndWritesDetach) {
  QByteArray range;
  const QByteArray expected = Numbered(5000).mid(1000, 2000);
  {
    const QByteArray whole = Numbered(5000);
    range = SharedSlice(whole, 1000, 2000);
  }
  EXPECT_EQ(range, expected);
  // Now the only holder of the buffer: growing it neither loses bytes nor reaches past its end.
  range.append("tail");
  EXPECT_EQ(range, expected + "tail");

  const QByteArray whole = Numbered(5000);
  QByteArray written = SharedSlice(whole, 10, 20);
  written[0] = 'x';
  EXPECT_EQ(whole, Numbered(5000));
  EXPECT_FALSE(SharesBuffer(written, whole));
  EXPECT_EQ(written, "x" + Numbered(5000).mid(11, 19));
}

TEST(SharedSlice, BytesWithNoBufferOfTheirOwnAreCopied) {
  static const char raw[] = "raw bytes that belong to nobody";
  const QByteArray whole = QByteArray::fromRawData(raw, sizeof raw - 1);
  const QByteArray range = SharedSlice(whole, 4, 5);
  EXPECT_EQ(range, QByteArray("bytes"));
  EXPECT_NE(range.constData(), raw + 4);
  EXPECT_FALSE(SharesBuffer(range, whole));
  // Arrays with buffers of their own but equal bytes share nothing.
  const QByteArray a = Numbered(100), b = Numbered(100);
  EXPECT_FALSE(SharesBuffer(a, b));
  EXPECT_TRUE(SharesBuffer(a, a));
}

}  // namespace
