// SPDX-License-Identifier: GPL-3.0-or-later
// Feeds arbitrary bytes to the metafile player. The header is read; a
// metafile it accepts is played onto a small image and, the last byte
// choosing, through a painter already turned and clipped as a card's object
// would be. Any picture may draw nothing; none may crash, read out of bounds,
// allocate without bound or run long.

#include "platform/graphics/Picture.h"
#include "platform/graphics/metafile/Metafile.h"

#include <QByteArray>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <cstdint>
#include <cstdlib>

// Font lookups keep caches for the life of the process; those are not the player's leaks.
extern "C" const char* __lsan_default_suppressions() {
  return "leak:libfontconfig\nleak:libfreetype\nleak:libharfbuzz\nleak:libQt6Gui\n";
}

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  qputenv("QT_FONT_DPI", "96");
  // Never destroyed: fonts made while playing outlive any exit handler that would run it.
  new QGuiApplication(*argc, *argv);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
  const auto header = metafile::ReadHeader(bytes);
  const auto meta = TMetafile::FromData(bytes);
  // The picture and the header agree on what can be played.
  if (header.has_value() != (meta != nullptr)) std::abort();
  if (!meta) return 0;
  if (meta->Width() < 1 || meta->Height() < 1) std::abort();
  QImage image(48, 32, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::white);
  QPainter painter(&image);
  if (size > 0 && (data[size - 1] & 1)) {
    painter.setClipRect(4, 4, 40, 24);
    painter.translate(24, 16);
    painter.rotate(30);
    painter.translate(-24, -16);
  }
  meta->Draw(painter, QRectF(2, 2, 44, 28));
  return 0;
}
