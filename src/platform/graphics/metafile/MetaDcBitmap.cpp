// SPDX-License-Identifier: GPL-3.0-or-later
// The device context's bitmap operations: blits with their raster operations,
// the mask-then-picture pair that makes a bitmap transparent, region fills and
// gradients.
#include "platform/graphics/metafile/MetaDc.h"

#include <QPaintEngine>
#include <QPainter>
#include <algorithm>
#include <cmath>

namespace metafile {

void MetaDc::PatBlt(const QRectF& r, std::uint32_t rop) {
  if (!Afford(1, r, true)) return;
  Flush();
  ApplyClip();
  ToPainter();
  painter_.setTransform(toPainter_);
  painter_.setPen(Qt::NoPen);
  const bool raster = painter_.paintEngine() && painter_.paintEngine()->type() == QPaintEngine::Raster;
  painter_.setCompositionMode(QPainter::CompositionMode_SourceOver);
  const QRectF rect = r.normalized();
  switch (rop) {
    case kPatCopy: painter_.fillRect(rect, MakeBrush(s_.brush)); break;
    case kBlackness: painter_.fillRect(rect, Qt::black); break;
    case kWhiteness: painter_.fillRect(rect, Qt::white); break;
    case kDstInvert:
      if (raster) {
        painter_.setCompositionMode(QPainter::RasterOp_NotDestination);
        painter_.fillRect(rect, Qt::black);
      }
      break;
    case kPatInvert:
      if (raster) {
        painter_.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
        painter_.fillRect(rect, MakeBrush(s_.brush));
      }
      break;
    default: break;
  }
}

void MetaDc::DrawMasked(const QRectF& dest, const QImage& image, const QRectF& source, const QImage* mask) {
  QImage picture = image;
  QRectF from = source;
  if (mask) {
    // The mask's white marks the picture's pixels; its black lets what lies beneath show.
    const QImage m = mask->copy(source.toAlignedRect())
                         .scaled(source.toAlignedRect().size())
                         .convertToFormat(QImage::Format_Grayscale8);
    picture = image.copy(source.toAlignedRect()).convertToFormat(QImage::Format_ARGB32);
    from = QRectF(0, 0, picture.width(), picture.height());
    for (int y = 0; y < picture.height() && y < m.height(); ++y) {
      auto* row = reinterpret_cast<QRgb*>(picture.scanLine(y));
      const uchar* mrow = m.constScanLine(y);
      for (int x = 0; x < picture.width() && x < m.width(); ++x)
        row[x] = qRgba(qRed(row[x]), qGreen(row[x]), qBlue(row[x]), mrow[x]);
    }
  }
  const QTransform placed = QTransform(dest.width(), 0, 0, dest.height(), dest.x(), dest.y()) * toPainter_;
  // A file (PDF) keeps every pixel it is given: a bitmap far larger than the room it is drawn in
  // goes in at the pixels that room needs, not whole (bitmaps the players decoded at that size
  // already are). A screen or image samples it as it draws.
  const bool raster = painter_.paintEngine() && painter_.paintEngine()->type() == QPaintEngine::Raster;
  const QSizeF wanted = BitmapPixelsFor(placed.mapRect(QRectF(0, 0, 1, 1)));
  const QSize fits(static_cast<int>(std::ceil(std::min(wanted.width(), 32767.0))),
                   static_cast<int>(std::ceil(std::min(wanted.height(), 32767.0))));
  if (!raster && fits.width() > 0 && fits.height() > 0 &&
      from.width() * from.height() > 4.0 * fits.width() * fits.height()) {
    const QRect part = from.toAlignedRect();
    picture = (part == picture.rect() ? picture : picture.copy(part))
                  .scaled(fits, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    from = QRectF(0, 0, picture.width(), picture.height());
  }
  painter_.setTransform(placed);
  painter_.drawImage(QRectF(0, 0, 1, 1), picture, from);
}

// The pixels a bitmap needs where it covers `room` (output pixels) to look as sharp as the output
// can show it. A screen or image shows its own pixels. A file such as a PDF keeps every pixel it is
// given: twice the room's pixels, and never more than a printer can put down (600 to the inch of
// the printed size, the device's pixels being as fine as its coordinates need, not its ink).
QSizeF MetaDc::BitmapPixelsFor(const QRectF& room) const {
  const bool raster = painter_.paintEngine() && painter_.paintEngine()->type() == QPaintEngine::Raster;
  if (raster) return room.size();
  constexpr double kFinestPerInch = 600;
  double kx = 2, ky = 2;
  if (const QPaintDevice* device = painter_.device()) {
    if (device->logicalDpiX() > 0) kx = std::min(kx, kFinestPerInch / device->logicalDpiX());
    if (device->logicalDpiY() > 0) ky = std::min(ky, kFinestPerInch / device->logicalDpiY());
  }
  return {room.width() * kx, room.height() * ky};
}

QSize MetaDc::BitmapDrawnSize(const QRectF& dest, const QRectF& source, QSize bitmap) {
  if (bitmap.isEmpty() || source.width() == 0 || source.height() == 0) return bitmap;
  const QTransform placed = QTransform(dest.width(), 0, 0, dest.height(), dest.x(), dest.y()) * ToPainter();
  const QSizeF wanted = BitmapPixelsFor(placed.mapRect(QRectF(0, 0, 1, 1)));
  // The whole bitmap at the scale its drawn part lands at.
  const double w = wanted.width() * bitmap.width() / std::abs(source.width());
  const double h = wanted.height() * bitmap.height() / std::abs(source.height());
  if (!std::isfinite(w) || !std::isfinite(h)) return bitmap;
  const QSize drawn(static_cast<int>(std::clamp(std::ceil(w), 1.0, static_cast<double>(bitmap.width()))),
                    static_cast<int>(std::clamp(std::ceil(h), 1.0, static_cast<double>(bitmap.height()))));
  // A bitmap up to four times the pixels it needs is kept whole, and drawn as it always was.
  if (qint64{bitmap.width()} * bitmap.height() <= 4 * qint64{drawn.width()} * drawn.height()) return bitmap;
  return drawn;
}

void MetaDc::StretchBlt(const QRectF& dest, const QImage& image, const QRectF& source, std::uint32_t rop) {
  if (image.isNull() || dest.width() == 0 || dest.height() == 0) return;
  QRectF src = source.intersected(QRectF(0, 0, image.width(), image.height()));
  if (src.isEmpty() || !AffordBitmap(dest)) return;
  if (rop == kSrcPaint) {
    Flush();
    pendingMask_ = PendingMask{dest, image, src, LogicalToDevice()};
    return;
  }
  if (rop == kSrcAnd && pendingMask_ && pendingMask_->dest == dest && pendingMask_->transform == LogicalToDevice()) {
    PendingMask mask = std::move(*pendingMask_);
    pendingMask_.reset();
    ApplyClip();
    ToPainter();
    painter_.setCompositionMode(QPainter::CompositionMode_SourceOver);
    // Bring the mask to the picture's own size so the two line up pixel for pixel.
    QImage scaledMask = mask.image.copy(mask.source.toAlignedRect())
                            .scaled(src.toAlignedRect().size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    QImage fullMask(image.size(), QImage::Format_Grayscale8);
    fullMask.fill(0);
    {
      QPainter p(&fullMask);
      p.drawImage(src.toAlignedRect().topLeft(), scaledMask.convertToFormat(QImage::Format_Grayscale8));
    }
    DrawMasked(dest, image, src, &fullMask);
    return;
  }
  Flush();
  ApplyClip();
  ToPainter();
  const bool raster = painter_.paintEngine() && painter_.paintEngine()->type() == QPaintEngine::Raster;
  QImage picture = image;
  QPainter::CompositionMode mode = QPainter::CompositionMode_SourceOver;
  switch (rop) {
    case kSrcCopy: break;
    case kNotSrcCopy:
      picture = image.convertToFormat(QImage::Format_RGB32);
      picture.invertPixels();
      break;
    case kSrcAnd: mode = raster ? QPainter::RasterOp_SourceAndDestination : QPainter::CompositionMode_Multiply; break;
    case kSrcInvert:
      if (!raster) return;
      mode = QPainter::RasterOp_SourceXorDestination;
      break;
    case kMergeCopy: break;
    case kWhiteness:
    case kBlackness:
    case kPatCopy:
    case kDstInvert:
    case kPatInvert: PatBlt(dest, rop); return;
    default:
      // Other operations draw the picture as it is rather than not at all.
      break;
  }
  painter_.setCompositionMode(mode);
  DrawMasked(dest, picture, src, nullptr);
  painter_.setCompositionMode(QPainter::CompositionMode_SourceOver);
}

void MetaDc::BlendBlt(const QRectF& dest, const QImage& image, const QRectF& source, double opacity) {
  if (image.isNull() || dest.width() == 0 || dest.height() == 0 || !(opacity > 0)) return;
  const QRectF src = source.intersected(QRectF(0, 0, image.width(), image.height()));
  if (src.isEmpty() || !AffordBitmap(dest)) return;
  Flush();
  ApplyClip();
  ToPainter();
  painter_.setCompositionMode(QPainter::CompositionMode_SourceOver);
  painter_.setOpacity(std::min(1.0, opacity));
  DrawMasked(dest, image, src, nullptr);
  painter_.setOpacity(1);
}

void MetaDc::Flush() {
  if (!pendingMask_) return;
  PendingMask mask = std::move(*pendingMask_);
  pendingMask_.reset();
  const bool raster = painter_.paintEngine() && painter_.paintEngine()->type() == QPaintEngine::Raster;
  if (!raster) return;
  ApplyClip();
  ToPainter();
  painter_.setCompositionMode(QPainter::RasterOp_SourceOrDestination);
  const QTransform t = mask.transform * deviceToPainter_ * painterBase_;
  painter_.setTransform(QTransform(mask.dest.width(), 0, 0, mask.dest.height(), mask.dest.x(), mask.dest.y()) * t);
  painter_.drawImage(QRectF(0, 0, 1, 1), mask.image, mask.source);
  painter_.setCompositionMode(QPainter::CompositionMode_SourceOver);
}

void MetaDc::FillRegion(const QPainterPath& deviceRegion, const LogBrush& brush) {
  if (!AffordDeviceRegion(deviceRegion)) return;
  Flush();
  ApplyClip();
  ToPainter();
  painter_.setCompositionMode(QPainter::CompositionMode_SourceOver);
  painter_.setTransform(deviceToPainter_ * painterBase_);
  painter_.fillPath(deviceRegion, MakeBrush(brush));
}

void MetaDc::FrameRegion(const QPainterPath& deviceRegion, const LogBrush& brush, double w, double h) {
  if (!AffordDeviceRegion(deviceRegion)) return;
  Flush();
  ApplyClip();
  ToPainter();
  painter_.setCompositionMode(QPainter::CompositionMode_SourceOver);
  painter_.setTransform(deviceToPainter_ * painterBase_);
  QPen pen(MakeBrush(brush), std::clamp((std::abs(w) + std::abs(h)) / 2, 1.0, 32767.0));
  painter_.strokePath(deviceRegion, pen);
}

void MetaDc::GradientRect(const QRectF& r, QColor from, QColor to, bool vertical) {
  if (!Afford(2, r, true) || !Begin()) return;
  const QRectF rect = r.normalized();
  QLinearGradient g(rect.topLeft(), vertical ? rect.bottomLeft() : rect.topRight());
  g.setColorAt(0, from);
  g.setColorAt(1, to);
  painter_.fillRect(rect, g);
}

void MetaDc::GradientTriangle(const QPolygonF& triangle, QColor c0, QColor c1, QColor c2) {
  if (triangle.size() != 3 || !Afford(3, triangle.boundingRect(), true) || !Begin()) return;
  const QColor mean((c0.red() + c1.red() + c2.red()) / 3, (c0.green() + c1.green() + c2.green()) / 3,
                    (c0.blue() + c1.blue() + c2.blue()) / 3);
  painter_.setPen(Qt::NoPen);
  painter_.setBrush(mean);
  painter_.drawPolygon(triangle);
}

}  // namespace metafile
