// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The data blocks card files hold for pictures ("Picture.Data": the graphic's
// class name, then its data) and for bitmaps ("Image.Data": a length and a BMP
// file), and property-table entries that use them.

#include "platform/base/Properties.h"
#include "platform/graphics/Picture.h"

#include <QByteArray>
#include <QString>

// A picture's block; empty when it holds no graphic.
QByteArray PictureDataBlock(const TPicture& picture);
// Reads a picture's block. A graphic class this program does not read is
// kept as the block's bytes (a TUnknownGraphic, drawn as nothing), so that
// PictureDataBlock writes the same block back: a card never loses a picture
// it was opened with. Throws EStreamError when the block is damaged.
void ReadPictureDataBlock(TPicture& picture, const QByteArray& block);

// A bitmap's block; empty for an empty bitmap.
QByteArray BitmapDataBlock(const TBitmap& bitmap);
// Throws EStreamError when the block is damaged.
void ReadBitmapDataBlock(TBitmap& bitmap, const QByteArray& block);

// What a block holds, for reports: the graphic's class and size in pixels.
struct TGraphicSummary {
  QString className;
  int width = 0;
  int height = 0;
};
// From a picture's block, or else a bitmap's block; empty className when neither.
TGraphicSummary SummarizeDataBlock(const QByteArray& block);

namespace Prop {

// A published picture, written as Name + ".Data".
template <class T>
PropInfo Picture(const QString& name, TPicture& (*access)(T&)) {
  PropInfo p;
  p.name = name;
  p.kind = PropKind::Data;
  p.get = [access](const TPersistent& o) -> PropValue {
    return PictureDataBlock(access(const_cast<T&>(static_cast<const T&>(o))));
  };
  p.set = [access](TPersistent& o, const PropValue& v) {
    ReadPictureDataBlock(access(static_cast<T&>(o)), std::get<QByteArray>(v));
  };
  return p;
}

// A published bitmap, written as Name + ".Data".
template <class T>
PropInfo Bitmap(const QString& name, TBitmap& (*access)(T&)) {
  PropInfo p;
  p.name = name;
  p.kind = PropKind::Data;
  p.get = [access](const TPersistent& o) -> PropValue {
    return BitmapDataBlock(access(const_cast<T&>(static_cast<const T&>(o))));
  };
  p.set = [access](TPersistent& o, const PropValue& v) {
    ReadBitmapDataBlock(access(static_cast<T&>(o)), std::get<QByteArray>(v));
  };
  return p;
}

}  // namespace Prop
