// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The enhanced metafile player: the header record, then 32-bit records, each
// checked against the bytes that are left before it is read. EMF+ records
// ride in comments and are passed over: the EMF records beside them draw the
// whole picture.

#include "platform/graphics/metafile/Metafile.h"
#include "platform/graphics/metafile/PlayBudget.h"

#include <QByteArrayView>
#include <QRect>

namespace metafile {

class EmfPlayer {
 public:
  static constexpr std::uint32_t kSignature = 0x464D4520;  // " EMF"

  explicit EmfPlayer(QByteArrayView data);
  bool Valid() const { return valid_; }
  const QString& Reason() const { return reason_; }
  // The picture's frame in hundredths of a millimetre.
  QRectF Frame() const { return frame_; }
  QSize NaturalSize() const;
  QSizeF NaturalSizeF() const;
  // Plays the records into the target; false when the budget stopped the picture before its end.
  bool Play(QPainter& painter, const QRectF& target, PlayBudget& budget) const;

 private:
  QByteArrayView data_;
  bool valid_ = false;
  QString reason_;
  QRectF frame_;
  QRectF bounds_;
  QSizeF pixelsPerMm_{96 / 25.4, 96 / 25.4};
  std::uint32_t handles_ = 0;
};

}  // namespace metafile
