// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Pictures: one graphic, a bitmap, a metafile or an icon, loaded from a file
// or from the bytes of a card file's data block.

#include "platform/base/Component.h"

#include <QByteArray>
#include <QImage>
#include <QRectF>
#include <QSize>
#include <QString>
#include <functional>
#include <memory>

class QPainter;

class TGraphic {
 public:
  virtual ~TGraphic() = default;
  // "TBitmap", "TMetafile", "TIcon", "TPngImage", "TJPEGImage", "TGIFImage" or
  // "TSVGGraphic": the name card files store before the data.
  virtual QString ClassName() const = 0;
  virtual bool Empty() const = 0;
  virtual int Width() const = 0;
  virtual int Height() const = 0;
  virtual void Draw(QPainter& painter, const QRectF& target) const = 0;
  virtual std::unique_ptr<TGraphic> Clone() const = 0;
  // The graphic's own file bytes (a BMP file, a metafile, an ICO file).
  virtual QByteArray Data() const = 0;
};

class TBitmap : public TGraphic {
 public:
  TBitmap() = default;
  explicit TBitmap(QImage image) : image_(std::move(image)) {}
  // Reads a BMP file from bytes with the program's own decoder. Empty bytes
  // give an empty bitmap; bytes that are not a BMP it can read give nullptr,
  // with the decoder's reason in reason when given.
  static std::unique_ptr<TBitmap> FromData(const QByteArray& data, QString* reason = nullptr);

  QString ClassName() const override { return QStringLiteral("TBitmap"); }
  bool Empty() const override { return image_.isNull(); }
  int Width() const override { return image_.width(); }
  int Height() const override { return image_.height(); }
  void Draw(QPainter& painter, const QRectF& target) const override;
  std::unique_ptr<TGraphic> Clone() const override { return std::make_unique<TBitmap>(*this); }
  // The bytes it was read from when unchanged, otherwise a new BMP file.
  QByteArray Data() const override;

  const QImage& Image() const { return image_; }
  void SetImage(QImage image) {
    image_ = std::move(image);
    original_.clear();
  }

 private:
  QImage image_;
  QByteArray original_;
};

// A Windows metafile (placeable or plain WMF, or EMF) kept as its bytes and
// played by our own player whenever it is drawn, so that it stays sharp at
// every zoom and on paper.
//
// A picture too costly to draw whole is drawn in part, and that is told once
// (for the picture and all its copies) through the picture trouble sink.
class TMetafile : public TGraphic {
 public:
  TMetafile() = default;
  // Reads the metafile's header; nothing when the bytes are no metafile this program can play.
  static std::unique_ptr<TMetafile> FromData(const QByteArray& data, QString* reason = nullptr);

  QString ClassName() const override { return QStringLiteral("TMetafile"); }
  bool Empty() const override { return data_.isEmpty(); }
  // The natural size in pixels at 96 pixels per inch: the placeable header's box, or the EMF frame.
  int Width() const override { return size_.width(); }
  int Height() const override { return size_.height(); }
  void Draw(QPainter& painter, const QRectF& target) const override;
  std::unique_ptr<TGraphic> Clone() const override { return std::make_unique<TMetafile>(*this); }
  QByteArray Data() const override { return data_; }
  bool Enhanced() const { return enhanced_; }
  // The natural size unrounded, for drawing at the picture's exact aspect.
  QSizeF SizeF() const { return sizeF_; }
  // The name the picture is told by: the file it was loaded from, when it was.
  const QString& Name() const { return name_; }
  void SetName(const QString& name) { name_ = name; }
  // "The picture NAME is too complex to draw whole." ("in the card" standing for a picture without a name).
  QString TooComplexMessage() const;

 private:
  QString name_;
  // Whether the picture (or a copy of it) has been told to be too complex; shared by the copies.
  std::shared_ptr<bool> toldTooComplex_ = std::make_shared<bool>(false);
  QByteArray data_;
  QSize size_;
  QSizeF sizeF_;
  bool enhanced_ = false;
};

// An icon: the bytes of an ICO file, kept as they are, drawn as the largest
// image the file holds (the first of those of equal size).
class TIcon : public TGraphic {
 public:
  TIcon() = default;
  // Reads an ICO file; nullptr when the bytes are not one, with the reason in reason when given.
  static std::unique_ptr<TIcon> FromData(const QByteArray& data, QString* reason = nullptr);

  QString ClassName() const override { return QStringLiteral("TIcon"); }
  bool Empty() const override { return image_.isNull(); }
  int Width() const override { return image_.width(); }
  int Height() const override { return image_.height(); }
  void Draw(QPainter& painter, const QRectF& target) const override;
  std::unique_ptr<TGraphic> Clone() const override { return std::make_unique<TIcon>(*this); }
  QByteArray Data() const override { return data_; }

  const QImage& Image() const { return image_; }

 private:
  QByteArray data_;
  QImage image_;
};

// A graphic of a class this program cannot read (a class a newer or other
// program wrote, or one whose reader is not built in). It keeps the bytes its
// card-file block held after the class name, so that saving the card writes
// the block back unchanged; it has no size and draws nothing.
class TUnknownGraphic : public TGraphic {
 public:
  TUnknownGraphic(QString className, QByteArray block) : className_(std::move(className)), block_(std::move(block)) {}

  QString ClassName() const override { return className_; }
  bool Empty() const override { return false; }
  int Width() const override { return 0; }
  int Height() const override { return 0; }
  void Draw(QPainter&, const QRectF&) const override {}
  std::unique_ptr<TGraphic> Clone() const override { return std::make_unique<TUnknownGraphic>(*this); }
  // The block's bytes after the class name, exactly as read.
  QByteArray Data() const override { return block_; }

 private:
  QString className_;
  QByteArray block_;
};

// The graphic of a class the card files name, from that graphic's own bytes
// (a BMP file for "TBitmap", a metafile for "TMetafile", an ICO file for "TIcon",
// a PNG, JPEG, GIF or SVG file for "TPngImage", "TJPEGImage", "TGIFImage", "TSVGGraphic"). nullptr when the class
// is not one this program reads. For a class it reads, bytes it cannot read
// give an empty graphic (as do empty bytes, which some blocks legitimately hold).
std::unique_ptr<TGraphic> GraphicFromClassData(const QString& className, const QByteArray& data);

// The graphic class a picture file's content is: "TBitmap" for a BMP file,
// "TIcon" for an ICO file, "TMetafile" for a placeable, standard or enhanced
// metafile, "TPngImage", "TJPEGImage", "TGIFImage" or "TSVGGraphic" for
// today's formats; empty for anything else.
QString GraphicClassOfContent(const QByteArray& data);

// Where a picture's trouble while drawing goes: a message, told once for each picture. The window
// shows it when the drawing is over; the batch program writes it to its error output. Without a
// sink it goes to the debug log. Returns the sink it replaces.
using PictureTroubleSink = std::function<void(const QString& message)>;
PictureTroubleSink SetPictureTroubleSink(PictureTroubleSink sink);

class TPicture : public TPersistent {
 public:
  TPicture() = default;
  TPicture(const TPicture& other) { Assign(other); }
  static const TClassInfo& StaticClass();
  const TClassInfo& ClassInfo() const override { return StaticClass(); }

  void Assign(const TPicture& other);
  const TGraphic* Graphic() const { return graphic_.get(); }
  void SetGraphic(std::unique_ptr<TGraphic> graphic);
  bool HasGraphic() const { return graphic_ && !graphic_->Empty(); }
  void Clear() { SetGraphic(nullptr); }
  // Loads a picture file, choosing the kind from its content. Returns an error text, empty on success.
  QString LoadFromFile(const QString& path);

  // The bytes a card file stored the graphic as, kept by whoever read them while the graphic is
  // the one read from them (a new graphic drops them), so that the card is written back from the
  // very bytes it was read from rather than from a copy built anew. Empty when there are none.
  const QByteArray& StoredBlock() const { return storedBlock_; }
  void SetStoredBlock(QByteArray block) { storedBlock_ = std::move(block); }

  std::function<void()> OnChange;

 private:
  std::unique_ptr<TGraphic> graphic_;
  QByteArray storedBlock_;
};
