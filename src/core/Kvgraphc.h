// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The common base of every object placed on a card: geometry at the panel's
// zoom, the Locked and Unselectable flags, the common context menu, the
// selection grips, change notification, and drawing on paper.

#include "platform/graphics/Graphics.h"
#include "platform/widgets/Control.h"

#include <array>
#include <cstdint>
#include <optional>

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
  // Sizes a text object to the text it was just given, as choosing a personal value does: it grows to hold the
  // text and never shrinks. Returns how far from the object's left edge the text reaches, in pixels at the
  // current zoom, so that a caller can tell whether it stays on the card; other objects keep their size and
  // return their width.
  virtual int FitToNewText() { return Width(); }
  // How many lines of its text the object has no room for within its
  // bounds, which neither the screen nor the paper shows (0: all fit).
  virtual int HiddenTextLines() const { return 0; }
  // A short description of the object for lists: its kind and the start of its text.
  virtual QString Describe() const { return ClassName(); }

  void DrawSelectionMarks();
  // The mark of a locked selection at a grip's top-left corner, in the canvas brush's colour.
  static void DrawPadlock(TCanvas& canvas, int left, int top);
  void NotifyChanged();

  void CloneObject();
  void CenterVertically();
  void CenterHorizontally();

  TFont& Font() { return font_; }
  const TFont& Font() const { return font_; }

  // The farthest an object's edge or size may lie from 0 in design pixels
  // (about 680 inches at 96 pixels per inch, far beyond any sheet): sums and
  // zoom products of such values stay far inside int, and drawing what lies
  // off the card stays cheap. A card that stores more is clamped to
  // this when read, and the value it stored is written back unchanged as
  // long as the object keeps the clamped bounds.
  static constexpr int kMaxCoordinate = 1 << 16;
  static int ClampCoordinate(std::int64_t value);

  // The bounds properties as the card file holds them (see kMaxCoordinate).
  int StoredLeft() const { return StoredBound(0, Left()); }
  int StoredTop() const { return StoredBound(1, Top()); }
  int StoredWidth() const { return StoredBound(2, Width()); }
  int StoredHeight() const { return StoredBound(3, Height()); }
  // While one lives, the bounds properties above read as at 100 %, as a
  // card file holds them, whatever each object's zoom: a card can be written
  // at 100 % without rescaling the objects on screen (which would round them
  // twice). The values are the ones rescaling to 1.0 would give.
  class TBoundsAt100 {
   public:
    TBoundsAt100() { ++depth_; }
    ~TBoundsAt100() { --depth_; }
    TBoundsAt100(const TBoundsAt100&) = delete;
    TBoundsAt100& operator=(const TBoundsAt100&) = delete;
    static bool Active() { return depth_ > 0; }

   private:
    static inline int depth_ = 0;
  };
  void ReadLeft(int value) { SetLeft(ReadBound(0, value)); }
  void ReadTop(int value) { SetTop(ReadBound(1, value)); }
  void ReadWidth(int value) { SetWidth(ReadBound(2, value)); }
  void ReadHeight(int value) { SetHeight(ReadBound(3, value)); }

 protected:
  void BoundsSet() override;
  void MouseLeave() override;
  // The font object changed (any of its properties).
  virtual void FontChanged();

 private:
  void BuildBaseMenu(TPopupMenu& menu);

  int StoredBound(int index, int current) const;
  int ReadBound(int index, int value);

  // Bounds a card stored beyond kMaxCoordinate, by Left, Top, Width, Height.
  std::array<std::optional<int>, 4> storedBounds_;
  TMenuItem* lockedMenuItem_ = nullptr;
  float scaleFactor_ = 1.0f;
  TRect lastBounds_;
  bool locked_ = false;
  bool unselectable_ = false;
  TFont font_;
};

// The name an action started from a menu entry takes: the caption of the
// menu's first-level entry it lies under ("Line Thickness" for "3 Point").
QString ActionNameOf(const TMenuItem& item);

// Round to nearest with halves to even, on the extended product, as the
// zoom arithmetic requires.
int RoundHalfEven(long double value);
