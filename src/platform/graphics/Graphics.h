// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Fonts, pens and brushes with the properties and defaults of the Windows
// class library they stand in for. Each reports its changes to its owner
// through OnChange, and publishes its properties for the card file.

#include "platform/base/Component.h"
#include "platform/graphics/Color.h"
#include "platform/graphics/SymbolFonts.h"

#include <QFont>
#include <QImage>
#include <functional>
#include <memory>

enum TPenStyle { psSolid, psDash, psDot, psDashDot, psDashDotDot, psClear, psInsideFrame };
enum TPenMode {
  pmBlack,
  pmWhite,
  pmNop,
  pmNot,
  pmCopy,
  pmNotCopy,
  pmMergePenNot,
  pmMaskPenNot,
  pmMergeNotPen,
  pmMaskNotPen,
  pmMerge,
  pmNotMerge,
  pmMask,
  pmNotMask,
  pmXor,
  pmNotXor
};
enum TBrushStyle { bsSolid, bsClear, bsHorizontal, bsVertical, bsFDiagonal, bsBDiagonal, bsCross, bsDiagCross };
enum TFontPitch { fpDefault, fpVariable, fpFixed };
enum TFontStyle { fsBold, fsItalic, fsUnderline, fsStrikeOut };
using TFontStyles = unsigned;  // bit (1 << TFontStyle)

constexpr TFontStyles FontStyleBit(TFontStyle s) { return 1u << s; }

extern const TEnumType kPenStyleType;
extern const TEnumType kPenModeType;
extern const TEnumType kBrushStyleType;
extern const TEnumType kFontPitchType;
extern const TEnumType kFontStyleType;

// The base of the graphics objects: a change notification to the owner.
class TGraphicsObject : public TPersistent {
 public:
  std::function<void()> OnChange;

 protected:
  void Changed() {
    if (OnChange) OnChange();
  }
};

// Windows-style text metrics of a font, in pixels.
struct TTextMetric {
  int tmHeight = 0;  // ascent + descent
  int tmAscent = 0;
  int tmDescent = 0;
  int tmInternalLeading = 0;  // tmHeight - em height
  int tmExternalLeading = 0;  // the font's recommended line gap
  int tmAveCharWidth = 0;
  int tmMaxCharWidth = 0;
};

class TFont : public TGraphicsObject {
 public:
  // The largest character height drawn, in pixels (a height of about 40 inches
  // at 96 pixels per inch); a larger stored Height is drawn at this size.
  static constexpr int kMaxFontPixels = 4096;

  TFont();
  static const TClassInfo& StaticClass();
  const TClassInfo& ClassInfo() const override { return StaticClass(); }

  void Assign(const TFont& other);
  bool operator==(const TFont& other) const;

  QString Name() const { return name_; }
  void SetName(QString name);
  // Character height in logical pixels: negative for an em height (point sizes), positive for a cell height.
  int Height() const { return height_; }
  void SetHeight(int height);
  int Size() const;  // points, derived from Height at the screen's pixels per inch
  void SetSize(int points);
  TColor Color() const { return color_; }
  void SetColor(TColor color);
  TFontStyles Style() const { return style_; }
  void SetStyle(TFontStyles style);
  TFontPitch Pitch() const { return pitch_; }
  void SetPitch(TFontPitch pitch);
  bool HasStyle(TFontStyle s) const { return (style_ & FontStyleBit(s)) != 0; }

  // The Qt font for drawing at this font's pixel height; family names resolve
  // through fontconfig (Arial to Liberation Sans and so on).
  QFont ToQFont() const;
  TTextMetric Metrics() const;
  int TextWidth(const QString& text) const;
  // The characters that draw a text in this font here: a symbol font's codes
  // become the Unicode pictograms when the font is not installed.
  QString DrawnText(const QString& text) const;
  TSymbolCharset SymbolCharset() const { return charset_; }

 private:
  QString name_ = QStringLiteral("Arial");
  int height_ = -13;
  TColor color_ = clWindowText;
  TFontStyles style_ = 0;
  TFontPitch pitch_ = fpDefault;
  TSymbolCharset charset_ = TSymbolCharset::None;
};

class TPen : public TGraphicsObject {
 public:
  static const TClassInfo& StaticClass();
  const TClassInfo& ClassInfo() const override { return StaticClass(); }

  void Assign(const TPen& other);
  TColor Color() const { return color_; }
  void SetColor(TColor color);
  int Width() const { return width_; }
  void SetWidth(int width);
  TPenStyle Style() const { return style_; }
  void SetStyle(TPenStyle style);
  TPenMode Mode() const { return mode_; }
  void SetMode(TPenMode mode);

 private:
  TColor color_ = clBlack;
  int width_ = 1;
  TPenStyle style_ = psSolid;
  TPenMode mode_ = pmCopy;
};

class TBrush : public TGraphicsObject {
 public:
  static const TClassInfo& StaticClass();
  const TClassInfo& ClassInfo() const override { return StaticClass(); }

  void Assign(const TBrush& other);
  TColor Color() const { return color_; }
  void SetColor(TColor color);
  TBrushStyle Style() const { return style_; }
  void SetStyle(TBrushStyle style);
  // A pattern bitmap replaces colour and style when set (pattern brushes).
  const QImage& Bitmap() const { return bitmap_; }
  void SetBitmap(const QImage& bitmap);

 private:
  TColor color_ = clWhite;
  TBrushStyle style_ = bsSolid;
  QImage bitmap_;
};
