// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Windows metafiles (placeable and plain WMF, EMF) read and played by our own
// players onto any QPainter: a screen, an image, a PDF or a printer.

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

// Limits that keep a hostile file from running long: records played, and milliseconds.
inline constexpr int kMaxRecords = 2'000'000;
inline constexpr int kMaxPlayMillis = 2000;

// The format the bytes begin with, judged by content alone.
Format Detect(QByteArrayView data);
// The header of a metafile; nothing (and a reason) when the bytes are none this program can play.
std::optional<Header> ReadHeader(QByteArrayView data, QString* reason = nullptr);
// Plays the metafile stretched into the target rectangle (in the painter's coordinates).
// False when the header cannot be read; a damaged record stops the picture where it is.
bool Play(QPainter& painter, QByteArrayView data, const QRectF& target, QString* reason = nullptr);

}  // namespace metafile
