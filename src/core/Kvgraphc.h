// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The common base of every object placed on a card: geometry at the panel's
// zoom, the Locked and Unselectable flags, the common context menu, the
// selection grips, change notification, and drawing on paper.

#include "platform/Control.h"
#include "platform/Graphics.h"

class TKvBasePanel;
class TBaseReport;
class TMenuItem;
class TPopupMenu;

class TKvGraphicControl : public TControl {
 public:
  explicit TKvGraphicControl(TComponent* owner);
  ~TKvGraphicControl() override;

  static const TClassInfo& StaticClass();
  const TClassInfo& ClassInfo() const override { return StaticClass(); }

  // The design panel this object lies on, or null when its parent is something else.
  TKvBasePanel* Panel() const;

  float ScaleFactor() const { return scaleFactor_; }
  // Rescales the bounds from the current zoom to NewFactor in one step.
  virtual void SetScaleFactor(float newFactor);
  // Sets the zoom the current bounds are expressed in, without rescaling.
  void AssumeScaleFactor(float factor) { scaleFactor_ = factor; }

  bool Locked() const { return locked_; }
  void SetLocked(bool locked);
  bool Unselectable() const { return unselectable_; }
  void SetUnselectable(bool unselectable);
  TMenuItem* LockedMenuItem() const { return lockedMenuItem_; }

  // Builds the context menu (and ends the loading state).
  void Loaded() override;
  void Paint(TCanvas& canvas) override;
  // Runs after the bounds changed: reports a change and posts a refit of the selection handle.
  virtual void BoundsChanged();
  virtual void UpdatePopupMenu() {}
  // Takes over a font chosen for the whole selection; only text objects use it.
  virtual void AssignFont(const TFont& font) {}
  // Draws the object on a report page; (xOffset, yOffset) is the card's top-left corner in inches.
  virtual void PrintTo(TBaseReport& report, double xOffset, double yOffset) {}

  void DrawSelectionMarks();
  // The mark of a locked selection at a grip's top-left corner, in the canvas brush's colour.
  static void DrawPadlock(TCanvas& canvas, int left, int top);
  void NotifyChanged();

  void CloneObject();
  void CenterVertically();
  void CenterHorizontally();

  TFont& Font() { return font_; }
  const TFont& Font() const { return font_; }

 protected:
  void BoundsSet() override;
  void MouseLeave() override;
  // The font object changed (any of its properties).
  virtual void FontChanged();

 private:
  void BuildBaseMenu(TPopupMenu& menu);

  TMenuItem* lockedMenuItem_ = nullptr;
  float scaleFactor_ = 1.0f;
  TRect lastBounds_;
  bool locked_ = false;
  bool unselectable_ = false;
  TFont font_;
};

// Round to nearest with halves to even, on the extended product, as the
// zoom arithmetic requires.
int RoundHalfEven(long double value);
