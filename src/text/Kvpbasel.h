// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// One line of text with two optional "3D" copies behind it: a shadow and a
// highlight, each displaced a few pixels in its own direction and painted in
// its own colour. The text turns by quarter turns, aligns inside the object
// when unturned, and is painted over a background colour or transparently.
// The object computes where each copy goes and how large it must be.

#include "core/Kvgraphc.h"

#include <QPoint>

enum THighlightDirection { hdNone, hdright, hdLeft, hdUpRight, hdUpLeft, hdUp };
enum TShadowDirection { sdNone, sdRight, sdLeft, sdDownRight, sdDownLeft, sdDown };
enum TAlignment { taLeftJustify, taRightJustify, taCenter };

extern const TEnumType kHighlightDirectionType;
extern const TEnumType kShadowDirectionType;
extern const TEnumType kAlignmentType;

// The displacement of a copy in text space (x along the text, y downwards).
QPoint HighlightOffsetFor(THighlightDirection direction, int depth);
QPoint ShadowOffsetFor(TShadowDirection direction, int depth);

class TKvBaseLabel : public TKvGraphicControl {
 public:
  explicit TKvBaseLabel(TComponent* owner);

  static const TClassInfo& StaticClass();
  const TClassInfo& ClassInfo() const override { return StaticClass(); }

  TAlignment Alignment() const { return alignment_; }
  void SetAlignment(TAlignment alignment);
  int DepthHighlight() const { return depthHighlight_; }
  void SetDepthHighlight(int depth);
  int DepthShadow() const { return depthShadow_; }
  void SetDepthShadow(int depth);
  THighlightDirection DirectionHighlight() const { return directionHighlight_; }
  void SetDirectionHighlight(THighlightDirection direction);
  TShadowDirection DirectionShadow() const { return directionShadow_; }
  void SetDirectionShadow(TShadowDirection direction);
  TColor ColorHighlight() const { return colorHighlight_; }
  void SetColorHighlight(TColor color);
  TColor ColorShadow() const { return colorShadow_; }
  void SetColorShadow(TColor color);
  int Angle() const { return angle_; }
  // Only 0, 90, 180 and 270 are taken; a turn between upright and sideways swaps width and height.
  void SetAngle(int angle);
  QString Caption() const { return caption_; }
  void SetCaption(QString caption);
  bool Transparent() const { return transparent_; }
  void SetTransparent(bool transparent);
  TColor BackColor() const { return backColor_; }
  void SetBackColor(TColor color);

  // Whether the font was set for this object (by the user or from a card file)
  // rather than copied from the design panel's default font. Only an own font
  // is written to a card file; any other follows the panel's font when read.
  bool OwnFont() const { return ownFont_; }
  void SetOwnFont(bool own) { ownFont_ = own; }

  // The last layout, in object pixels.
  QPoint TextMargin() const { return textMargin_; }
  QPoint FaceOrigin() const { return faceOrigin_; }
  QPoint ShadowOrigin() const { return shadowOrigin_; }
  QPoint HighlightOrigin() const { return highlightOrigin_; }
  QPoint ShadowOffset() const { return shadowOffset_; }
  QPoint HighlightOffset() const { return highlightOffset_; }
  TRect FaceRect() const { return faceRect_; }
  TRect ShadowRect() const { return shadowRect_; }
  TRect HighlightRect() const { return highlightRect_; }
  bool LayoutDirty() const { return layoutDirty_; }
  void MarkLayoutDirty() { layoutDirty_ = true; }

  // Places the three copies and enforces the size rules; does nothing unless the layout is dirty.
  void ComputeLayout();
  // Widens and heightens an unturned object so that its text fits; never shrinks it.
  void GrowToFitText();
  int FitToNewText() override;
  // The font as drawn at the current zoom: the size scaled by ScaleFactor, truncated.
  TFont ScaledFont() const;

  void Loaded() override;
  void Paint(TCanvas& canvas) override;
  void BoundsChanged() override;
  void UpdatePopupMenu() override;
  void AssignFont(const TFont& font) override;
  void PrintTo(TBaseReport& report, double xOffset, double yOffset) override;
  virtual void ChooseFont();
  // "3D Effects": the effects dialog on this object; true when it closed with Ok.
  bool Edit3DEffects();

  TMenuItem* AlignmentMenuItem() const { return alignmentItem_; }
  TMenuItem* RotationMenuItem() const { return rotationItem_; }
  TMenuItem* TransparentMenuItem() const { return transparentItem_; }

 protected:
  // Reads the panel's font when the object's own was never set.
  void TakePanelFontUnlessOwn();
  void RefreshTransparentCheck();

  TMenuItem* rotationItem_ = nullptr;
  TMenuItem* noRotationItem_ = nullptr;
  TMenuItem* rotate90Item_ = nullptr;
  TMenuItem* rotate180Item_ = nullptr;
  TMenuItem* rotate270Item_ = nullptr;

 private:
  QPoint textMargin_;
  QPoint faceOrigin_;
  QPoint shadowOrigin_;
  QPoint highlightOrigin_;
  QPoint shadowOffset_;
  QPoint highlightOffset_;
  int depthHighlight_ = 0;
  int depthShadow_ = 0;
  THighlightDirection directionHighlight_ = hdUpLeft;
  TShadowDirection directionShadow_ = sdDownRight;
  TColor colorHighlight_ = clAqua;
  TColor colorShadow_ = clGray;
  int angle_ = 0;
  TAlignment alignment_ = taLeftJustify;
  TMenuItem* alignmentItem_ = nullptr;
  TMenuItem* leftItem_ = nullptr;
  TMenuItem* rightItem_ = nullptr;
  TMenuItem* centerItem_ = nullptr;
  TMenuItem* effectsItem_ = nullptr;
  TMenuItem* backColorItem_ = nullptr;
  TMenuItem* transparentItem_ = nullptr;
  TRect shadowRect_;
  TRect highlightRect_;
  TRect faceRect_;
  bool layoutDirty_ = true;
  int layoutTextWidth_ = 0;  // the text's width as the last layout measured it
  bool transparent_ = true;
  TColor backColor_ = clWhite;
  QString caption_;
  bool ownFont_ = false;
};
