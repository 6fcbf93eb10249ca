// SPDX-License-Identifier: GPL-3.0-or-later
// Feeds arbitrary bytes to the picture loader's readers of today's formats:
// the class is chosen from the content as a picture file's is, and a PNG,
// JPEG, GIF or SVG it accepts is drawn onto a small image. A picture may be
// refused or draw nothing; none may crash, read out of bounds, be larger
// than the bounds, or allocate without bound.

#include "platform/graphics/BmpDecoder.h"
#include "platform/graphics/Picture.h"

#include <QByteArray>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <cstdint>
#include <cstdlib>

// Font and image plug-in caches live as long as the process; those are not the readers' leaks.
extern "C" const char* __lsan_default_suppressions() {
  return "leak:libfontconfig\nleak:libfreetype\nleak:libharfbuzz\nleak:libQt6Gui\nleak:libQt6Core\n";
}

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  // Never destroyed, as the image plug-ins it loads outlive any exit handler.
  new QGuiApplication(*argc, *argv);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
  const QString kind = GraphicClassOfContent(bytes);
  // Only today's formats: bitmaps, icons and metafiles have fuzz targets of their own.
  static const QStringList kToday = {QStringLiteral("TPngImage"), QStringLiteral("TJPEGImage"),
                                     QStringLiteral("TGIFImage"), QStringLiteral("TSVGGraphic")};
  if (!kToday.contains(kind)) return 0;
  const auto graphic = GraphicFromClassData(kind, bytes);
  if (!graphic || graphic->ClassName() != kind) std::abort();
  if (graphic->Empty()) return 0;
  if (graphic->Width() < 1 || graphic->Height() < 1) std::abort();
  if (kind != QLatin1String("TSVGGraphic") &&
      (graphic->Width() > bmp::kMaxDimension || qint64{graphic->Width()} * graphic->Height() > bmp::kMaxPixels))
    std::abort();
  if (graphic->Data() != bytes) std::abort();
  QImage image(48, 32, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::white);
  QPainter painter(&image);
  graphic->Draw(painter, QRectF(2, 2, 44, 28));
  return 0;
}
