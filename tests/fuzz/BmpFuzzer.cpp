// SPDX-License-Identifier: GPL-3.0-or-later
// Feeds arbitrary bytes to the BMP decoder, as a whole BMP file and as a
// packed DIB the way metafiles hold one, whole and decoded to a smaller size. A decode either gives an image
// within the size bounds, in one of the two formats, or fails with a reason;
// it never reads past the bytes given (the bytes are the fuzzer's own buffer,
// exactly as long as the input, so a read past them is reported).

#include "platform/graphics/BmpDecoder.h"

#include <QByteArrayView>
#include <QImage>
#include <QString>
#include <algorithm>
#include <cstdint>
#include <cstdlib>

namespace {

void Check(bool condition) {
  if (!condition) std::abort();
}

void CheckResult(const QImage& image, const QString& reason) {
  if (image.isNull()) {
    Check(!reason.isEmpty());
    return;
  }
  Check(image.width() >= 1 && image.height() >= 1);
  Check(image.width() <= bmp::kMaxDimension && image.height() <= bmp::kMaxDimension);
  Check(qint64{image.width()} * image.height() <= bmp::kMaxPixels);
  Check(image.format() == QImage::Format_RGB32 || image.format() == QImage::Format_ARGB32);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const QByteArrayView bytes(data, static_cast<qsizetype>(size));
  QString reason;
  CheckResult(bmp::DecodeFile(bytes, &reason), reason);

  // The same bytes as a packed DIB, and past a file header as one.
  for (const QByteArrayView dib : {bytes, bytes.size() > 14 ? bytes.sliced(14) : QByteArrayView()}) {
    const qsizetype at = bmp::PackedDibBitsOffset(dib);
    Check(at == -1 || (at >= 12 && at <= dib.size()));
    if (at < 0) continue;
    reason.clear();
    const QImage whole = bmp::DecodeDib(dib.first(at), dib.sliced(at), &reason);
    CheckResult(whole, reason);
    // A size taken from the input's last bytes: the result is never larger than it or than the bitmap.
    const QSize wanted(1 + static_cast<std::uint8_t>(bytes.back()) % 64,
                       1 + static_cast<std::uint8_t>(bytes[bytes.size() / 2]) % 64);
    reason.clear();
    const QImage reduced = bmp::DecodeDibReduced(dib.first(at), dib.sliced(at), wanted, &reason);
    CheckResult(reduced, reason);
    Check(reduced.isNull() == whole.isNull());
    if (!reduced.isNull())
      Check(reduced.width() <= std::max(wanted.width(), 1) && reduced.width() <= whole.width() &&
            reduced.height() <= std::max(wanted.height(), 1) && reduced.height() <= whole.height());
  }
  return 0;
}
