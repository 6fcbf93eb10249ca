// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Rectangle and ellipse shapes, with rounded and square variants, drawn with
// an owned pen and brush on screen and in inches on paper.

#include "core/Kvgraphc.h"

#include <array>

enum TShapeType { stRectangle, stSquare, stRoundRect, stRoundSquare, stEllipse, stCircle };
extern const TEnumType kShapeTypeType;

class TKvLabelShapes : public TKvGraphicControl {
 public:
  explicit TKvLabelShapes(TComponent* owner);

  static const TClassInfo& StaticClass();
  const TClassInfo& ClassInfo() const override { return StaticClass(); }

  bool Transparent() const { return transparent_; }
  void SetTransparent(bool transparent);
  TShapeType Shape() const { return shape_; }
  void SetShape(TShapeType shape);
  int RoundPerc() const { return roundPerc_; }
  void SetRoundPerc(int percent);
  TPen& Pen() { return pen_; }
  TBrush& Brush() { return brush_; }
  const TPen& Pen() const { return pen_; }
  const TBrush& Brush() const { return brush_; }
  void SetPen(const TPen& pen) { pen_.Assign(pen); }
  void SetBrush(const TBrush& brush) { brush_.Assign(brush); }

  TMenuItem* TransparentMenuItem() const { return transparentItem_; }

  void Loaded() override;
  void UpdatePopupMenu() override;
  void Paint(TCanvas& canvas) override;
  void PrintTo(TBaseReport& report, double xOffset, double yOffset) override;

 protected:
  // The pen width drawn on screen at the current zoom.
  int ScreenPenWidth() const;

 private:
  bool transparent_ = false;
  TShapeType shape_ = stRectangle;
  TPen pen_;
  TBrush brush_;
  int roundPerc_ = 25;
  TMenuItem* transparentItem_ = nullptr;
  std::array<TMenuItem*, 10> thicknessItems_{};
};
