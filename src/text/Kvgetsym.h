// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The symbol picker: the 224 characters of codes 32 to 255 of a font in a
// multi-column list, in code order, and a button for the font they are chosen
// from. The font chosen for the symbol itself (with its size and colour)
// travels in SelectedChar's font; the list keeps its own size.

#include "platform/graphics/Graphics.h"
#include "platform/widgets/DialogBar.h"

class QComboBox;
class QFrame;
class QLabel;
class QListWidget;
class QPushButton;

// How many columns the list shows for a list font of this many points.
int SymbolColumnsForSize(int points);
// The font button's caption: name, ", ", size, "pt ", then "Bold " and "Italic " as the style has them.
QString SymbolFontCaption(const TFont& font);

class TGetSymbol : public TModalDialog {
 public:
  static constexpr int kHelpContext = 40005;
  static constexpr int kFirstCode = 32;
  static constexpr int kItemCount = 224;

  explicit TGetSymbol(QWidget* parent = nullptr);

  // The font being chosen (SelectedChar's font).
  TFont& SelectedFont() { return selectedFont_; }
  // The list's font: the font the characters are shown in.
  TFont& ListFont() { return listFont_; }
  // Redraws the list in the list font and refreshes the columns and the font button.
  void Activate();
  // The "Font" button: the font dialog on SelectedChar's font.
  void FontbuttonClick();
  // The symbol set list: one of the symbol fonts by name, whether or not it is installed here.
  void SymbolSetChosen(int index);
  // The selected item's index (-1 for none).
  int SelectedIndex() const;
  void SetSelectedIndex(int index);

  QFrame* TopPanel;
  QLabel* Label1;
  QPushButton* Fontbutton;
  QLabel* SelectedChar;
  QComboBox* SymbolSetCombo;
  QListWidget* SymbolList;

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void FillList();
  void RefreshCaption();

  TFont selectedFont_;
  TFont listFont_;
  int columns_ = 8;
};
