// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The straight line of a card: along the top or left edge of its rectangle,
// or along one of its diagonals, drawn with an owned pen.

#include "core/Kvgraphc.h"

#include <array>

enum TLineStyle { stHorizontal, stVertical, stAngleSlopingUp, stAngleSlopingDown };
extern const TEnumType kLineStyleType;

class TKvLineShape : public TKvGraphicControl {
 public:
  explicit TKvLineShape(TComponent* owner);

  static const TClassInfo& StaticClass();
  const TClassInfo& ClassInfo() const override { return StaticClass(); }

  TLineStyle LineStyle() const { return lineStyle_; }
  void SetLineStyle(TLineStyle style);
  TPen& Pen() { return pen_; }
  const TPen& Pen() const { return pen_; }
  void SetPen(const TPen& pen) { pen_.Assign(pen); }

  // The pen width drawn at the current zoom.
  int ScreenPenWidth() const;
  // The end points drawn on screen, in object pixels (the end point itself is not drawn).
  std::array<QPoint, 2> ScreenLine() const;

  void Loaded() override;
  void UpdatePopupMenu() override;
  void Paint(TCanvas& canvas) override;
  void PrintTo(TBaseReport& report, double xOffset, double yOffset) override;
  // A horizontal line spans the card's width, a vertical one its height; a diagonal keeps its bounds.
  void StretchToEdges();
  // "Color": the colour dialog on the pen colour.
  void ChooseLineColor();

  TMenuItem* StyleMenuItem(TLineStyle style) const { return styleItems_[style]; }
  TMenuItem* ThicknessMenuItem(int width) const { return thicknessItems_[static_cast<std::size_t>(width - 1)]; }

 private:
  TLineStyle lineStyle_ = stHorizontal;
  TPen pen_;
  std::array<TMenuItem*, 4> styleItems_{};
  std::array<TMenuItem*, 10> thicknessItems_{};
};
