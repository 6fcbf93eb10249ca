// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The Windows metafile player: the 22-byte placeable header (when there is
// one), the metafile header, then 16-bit records, each checked against the
// bytes that are left before it is read.

#include "platform/graphics/metafile/Metafile.h"
#include "platform/graphics/metafile/PlayBudget.h"

#include <QByteArrayView>
#include <QRect>

namespace metafile {

class WmfPlayer {
 public:
  static constexpr std::uint32_t kPlaceableKey = 0x9AC6CDD7;
  static constexpr int kPlaceableSize = 22;
  // Where the metafile header's object count lies, from the header's start.
  static constexpr qsizetype kHeaderNumberOfObjects = 10;

  explicit WmfPlayer(QByteArrayView data);
  bool Valid() const { return valid_; }
  const QString& Reason() const { return reason_; }
  bool Placeable() const { return placeable_; }
  // The picture's frame in logical units: the placeable bounding box, or the window the records set.
  QRect Frame() const { return frame_; }
  // Logical units per inch.
  int UnitsPerInch() const { return unitsPerInch_; }
  QSize NaturalSize() const;
  QSizeF NaturalSizeF() const;
  // Plays the records into the target; false when the budget stopped the picture before its end.
  bool Play(QPainter& painter, const QRectF& target, PlayBudget& budget) const;

 private:
  QByteArrayView data_;
  bool valid_ = false;
  bool placeable_ = false;
  QString reason_;
  QRect frame_;
  int unitsPerInch_ = 1440;
  qsizetype firstRecord_ = 0;
  std::uint32_t objectCount_ = 0;
};

}  // namespace metafile
