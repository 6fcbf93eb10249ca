// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The selection handle: an invisible windowed control laid over the selected
// objects. It keeps the selection, moves the selection or resizes a single
// object by its grips with exclusive-or drag feedback and grid snapping, and
// moves or resizes by one pixel per arrow key.

#include "platform/widgets/Control.h"

#include <cstdint>
#include <vector>

class TKvBasePanel;
class TKvGraphicControl;
class TPopupMenu;

// Bounds as position and size.
struct TBounds {
  int Left = 0, Top = 0, Width = 0, Height = 0;
  bool IsZero() const { return Left == 0 && Top == 0 && Width == 0 && Height == 0; }
  bool operator==(const TBounds&) const = default;
};

enum TGripMode : std::uint8_t {
  gmMove,
  gmTopLeft,
  gmTopRight,
  gmBottomLeft,
  gmBottomRight,
  gmTop,
  gmLeft,
  gmBottom,
  gmRight
};

class TKvHandle : public TControl {
 public:
  explicit TKvHandle(TKvBasePanel* panel);

  static const TClassInfo& StaticClass();
  const TClassInfo& ClassInfo() const override { return StaticClass(); }
  bool IsWindowed() const override { return true; }

  // Selection.
  void Select(TKvGraphicControl* object);
  void Deselect(TKvGraphicControl* object);
  void DeselectAll();
  void FitToSelection();
  int IndexOfSelected(const TKvGraphicControl* object) const;
  int SelectedCount() const { return static_cast<int>(selection_.size()); }
  TKvGraphicControl* SelectedAt(int index) const;
  const std::vector<TKvGraphicControl*>& Selection() const { return selection_; }
  void BringSelectionToFront();
  void SendSelectionToBack();

  TColor Color() const { return color_; }
  void SetColor(TColor color);
  TColor SecondaryColor() const { return secondaryColor_; }
  void SetSecondaryColor(TColor color);
  int GridX() const { return gridX_; }
  int GridY() const { return gridY_; }
  void SetGridX(int value);
  void SetGridY(int value);
  bool SnapToGrid() const { return gridX_ > 1 || gridY_ > 1; }
  void SetSnapToGrid(bool snap);

  TPopupMenu* BackgroundMenu() const { return backgroundMenu_; }
  void SetBackgroundMenu(TPopupMenu* menu) { backgroundMenu_ = menu; }

  // Moving the handle moves or resizes every unlocked selected object by the same amount.
  void SetBounds(int left, int top, int width, int height) override;
  // Where a drag to (x, y) (handle coordinates) puts the handle, by the grip mode and the grid.
  TBounds ComputeDragBounds(int x, int y) const;
  void DrawFeedback(int x, int y, bool show);

  TGripMode GripMode() const { return gripMode_; }
  bool Dragging() const { return dragging_; }
  // Every selected object is locked: a drag moves nothing.
  bool SelectionLocked() const;
  bool KeyMoving() const { return keyMoving_; }
  const TRect& KeyRect() const { return keyRect_; }
  const TBounds& FeedbackRect() const { return feedbackRect_; }
  std::uint32_t MouseDownTick() const { return mouseDownTick_; }
  bool DoubleClicked() const { return doubleClicked_; }
  // A double click on a selected object cancels a drag at the next move, as one on the handle does.
  void MarkDoubleClicked() { doubleClicked_ = true; }

  void Paint(TCanvas& canvas) override;
  void MouseDown(TMouseButton button, TShiftState shift, int x, int y) override;
  void MouseMove(TShiftState shift, int x, int y) override;
  void MouseUp(TMouseButton button, TShiftState shift, int x, int y) override;
  void DblClick() override;
  void MouseLeave() override;
  void KeyDown(int& key, TShiftState shift) override;
  void KeyUp(int& key, TShiftState shift) override;

 private:
  // Sets the handle's own bounds without touching the objects.
  void Place(int left, int top, int width, int height) { TControl::SetBounds(left, top, width, height); }
  void ForwardMouse(bool release, TMouseButton button, int x, int y);
  bool InSelectedFrame(QPoint panelPoint, TKvGraphicControl** found = nullptr) const;
  QPoint Clamp(int x, int y) const;
  TKvBasePanel* Panel() const { return panel_; }

  TKvBasePanel* panel_;
  TPopupMenu* backgroundMenu_ = nullptr;
  std::uint32_t mouseDownTick_ = 0;
  QPoint dragOrigin_;
  TGripMode gripMode_ = gmMove;
  bool dragging_ = false;
  bool keyMoving_ = false;
  TRect keyRect_;
  TBounds feedbackRect_;
  TColor color_ = clBlack;
  TColor secondaryColor_ = 0x808080;
  int gridX_ = 1, gridY_ = 1;
  int storedGridX_ = 8, storedGridY_ = 8;
  std::vector<TKvGraphicControl*> selection_;
  bool doubleClicked_ = false;
};
