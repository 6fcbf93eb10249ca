// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Windows metafiles (placeable and plain WMF, EMF) read and played by our own
// players onto any QPainter: a screen, an image, a PDF or a printer.

#include "platform/graphics/metafile/PlayBudget.h"

#include <QByteArrayView>
#include <QRectF>
#include <QSize>
#include <QString>
#include <optional>

class QPainter;

namespace metafile {

enum class Format { None, Wmf, PlaceableWmf, Emf };

struct Header {
  Format format = Format::None;
  // The picture's own size in pixels at 96 pixels per inch.
  QSize naturalSize;
  // The same, unrounded: its aspect is the picture's own.
  QSizeF naturalSizeF;
};

// The largest natural size reported, on either side, in pixels: a bitmap's largest side.
inline constexpr double kMaxNaturalSide = 32767;

// Records played at most; the other limits of a picture are its budget's (PlayLimits).
inline constexpr int kMaxRecords = 2'000'000;

enum class PlayResult {
  NotPlayed,  // the header cannot be read
  Whole,      // every record was played
  Partial,    // the picture's budget stopped it (or passed over a record) before its end
};

// The format the bytes begin with, judged by content alone.
Format Detect(QByteArrayView data);
// The header of a metafile; nothing (and a reason) when the bytes are none this program can play.
std::optional<Header> ReadHeader(QByteArrayView data, QString* reason = nullptr);
// Plays the metafile stretched into the target rectangle (in the painter's coordinates), within
// the limits given. A damaged record stops the picture where it is (and it counts as played whole:
// what it holds is drawn); a picture that costs more than its limits allow is drawn in part.
PlayResult Play(QPainter& painter, QByteArrayView data, const QRectF& target, QString* reason = nullptr,
                const PlayLimits& limits = PlayLimits());

}  // namespace metafile
