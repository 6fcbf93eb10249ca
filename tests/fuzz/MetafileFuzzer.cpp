// SPDX-License-Identifier: GPL-3.0-or-later
// Feeds arbitrary bytes to the metafile player. The header is read; a
// metafile it accepts is played onto an 800 x 600 image (a card on screen at
// a large zoom) and, the last byte choosing, through a painter already turned
// and clipped as a card's object would be. Any picture may draw nothing or
// stop on its budget; none may crash, read out of bounds, allocate without
// bound or run long (run with -timeout and -rss_limit_mb to see those).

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
  // A picture stopped by its budget is no finding; what it would tell is not wanted here.
  SetPictureTroubleSink([](const QString&) {});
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
  static QImage image(800, 600, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::white);
  QPainter painter(&image);
  if (size > 0 && (data[size - 1] & 1)) {
    painter.setClipRect(40, 40, 720, 520);
    painter.translate(400, 300);
    painter.rotate(30);
    painter.translate(-400, -300);
  }
  meta->Draw(painter, QRectF(20, 20, 760, 560));
  return 0;
}
