// SPDX-License-Identifier: GPL-3.0-or-later
// orvanel-batch picture IN OUT.png [--width W]: a bitmap or metafile drawn
// onto white.
#include "batch/BatchCommands.h"

#include "platform/graphics/Picture.h"

#include <QImage>
#include <QPainter>
#include <algorithm>
#include <cmath>

namespace batch {
namespace {

// The largest picture the command draws, on either side.
constexpr int kMaxPictureSide = 16384;

}  // namespace

int PictureCommand(const QStringList& args) {
  if (args.size() != 4 && args.size() != 6) return Usage();
  int width = 0;
  if (args.size() == 6) {
    bool ok = false;
    width = args[5].toInt(&ok);
    if (args[4] != QLatin1String("--width") || !ok || width < 1 || width > kMaxPictureSide) return Usage();
  }
  TPicture picture;
  if (!picture.LoadFromFile(args[2]).isEmpty() || !picture.HasGraphic()) {
    Err(QStringLiteral("Error loading file!"));
    return kCannotRead;
  }
  const TGraphic& graphic = *picture.Graphic();
  // A metafile's aspect is its box's or frame's, before rounding to pixels.
  QSizeF natural(std::max(1, graphic.Width()), std::max(1, graphic.Height()));
  if (const auto* meta = dynamic_cast<const TMetafile*>(&graphic);
      meta && meta->SizeF().width() > 0 && meta->SizeF().height() > 0)
    natural = meta->SizeF();
  int height;
  if (width == 0) {
    width = std::clamp(graphic.Width(), 1, kMaxPictureSide);
    height = std::clamp(graphic.Height(), 1, kMaxPictureSide);
  } else {
    height = static_cast<int>(
        std::clamp<long long>(std::llround(width * natural.height() / natural.width()), 1, kMaxPictureSide));
  }
  QImage image(width, height, QImage::Format_RGB32);
  image.fill(Qt::white);
  image.setDotsPerMeterX(3780);
  image.setDotsPerMeterY(3780);
  {
    QPainter painter(&image);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
    graphic.Draw(painter, QRectF(0, 0, width, height));
  }
  return WritePng(image, args[3]);
}

}  // namespace batch
