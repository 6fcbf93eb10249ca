// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A block of text lines on the card: the lines as typed, or word-wrapped to
// the object's width, each aligned left, right or centred. No 3D effects, no
// rotation, no background: the text is drawn over what lies beneath it.

#include "core/Kvgraphc.h"
#include "text/Kvpbasel.h"

#include <QStringList>

class TKvMultiLineBaseLabel : public TKvGraphicControl {
 public:
  explicit TKvMultiLineBaseLabel(TComponent* owner);

  static const TClassInfo& StaticClass();
  const TClassInfo& ClassInfo() const override { return StaticClass(); }

  QStringList Items() const { return items_; }
  // Copies the lines; repaints, and does not wrap them again.
  void SetItems(QStringList items);
  bool AutoSize() const { return autoSize_; }
  void SetAutoSize(bool autoSize) { autoSize_ = autoSize; }
  TAlignment Alignment() const { return alignment_; }
  void SetAlignment(TAlignment alignment);
  bool WordWrap() const { return wordWrap_; }
  void SetWordWrap(bool wordWrap);
  // The visual lines of the last wrap; meaningful only while WordWrap is on.
  const QStringList& WrappedLines() const { return wrappedLines_; }
  // The lines painted and printed: the wrapped ones while WordWrap is on, else Items.
  const QStringList& SourceLines() const { return wordWrap_ ? wrappedLines_ : items_; }

  // Whether the font was set for this object rather than copied from the panel's default font.
  bool OwnFont() const { return ownFont_; }
  void SetOwnFont(bool own) { ownFont_ = own; }

  // The font as drawn at the current zoom: the size scaled by ScaleFactor, truncated.
  TFont ScaledFont() const;
  // Rebuilds WrappedLines from Items at the current width and scaled font; nothing unless WordWrap is on.
  virtual void Rewrap();
  // Sizes the object to its lines: the width only grows, the height is exact (0 without lines).
  void FitToText();
  // FitToText; the text reaches as far as its widest line.
  int FitToNewText() override;
  // "Font": the font dialog on the object's font, then a rewrap.
  void ChooseFont();

  void Loaded() override;
  void Paint(TCanvas& canvas) override;
  // Wraps again at the new width first, so that resizing a wrapped block re-flows it at once.
  void BoundsChanged() override;
  // The zoom changes the font as well as the width: wraps again with both.
  void SetScaleFactor(float newFactor) override;
  void UpdatePopupMenu() override;
  void AssignFont(const TFont& font) override;
  void PrintTo(TBaseReport& report, double xOffset, double yOffset) override;
  // The lines, as painted at the current zoom, below the last one that fits the object's height.
  int HiddenTextLines() const override;
  QString Describe() const override;

  TMenuItem* AlignmentMenuItem() const { return alignmentItem_; }

 private:
  TMenuItem* alignmentItem_ = nullptr;
  TMenuItem* leftItem_ = nullptr;
  TMenuItem* rightItem_ = nullptr;
  TMenuItem* centerItem_ = nullptr;
  TAlignment alignment_ = taLeftJustify;
  bool autoSize_ = false;
  bool wordWrap_ = false;
  bool ownFont_ = false;
  QStringList items_;
  QStringList wrappedLines_;
};
