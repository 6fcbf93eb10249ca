// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A drop-down list of the 18 named colours, each drawn with a swatch of its
// colour. It offers the chosen colour as SelectedColor; the list accepts no
// typing.

#include "platform/graphics/Color.h"

#include <QComboBox>
#include <array>
#include <functional>

class QPainter;

struct TNamedColor {
  const char* name;
  TColor color;
};

// Black ... White; "Light Gray" and "Dark Gray" repeat the values of "Silver" and "Gray".
extern const std::array<TNamedColor, 18> kColorDropEntries;

class TColorDrop : public QComboBox {
 public:
  explicit TColorDrop(QWidget* parent = nullptr);

  TColor SelectedColor() const { return selectedColor_; }
  // Selects the first entry of that colour; a colour that is not listed changes nothing.
  void SetSelectedColor(TColor color);

  // The height of a list item and of the selection field: the font's character height + 4.
  int ItemHeight() const { return itemHeight_; }
  // Draws entry `index` in the rectangle, as the list and the selection field show it.
  void DrawItem(QPainter& painter, const QRect& rect, int index, bool selected) const;

  // Runs after the user picked an entry (not when SelectedColor is set by code).
  std::function<void()> OnChange;

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  void UpdateItemHeight();
  void Picked(int index);

  TColor selectedColor_ = clBlack;
  int itemHeight_ = 0;
};
