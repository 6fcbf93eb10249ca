// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The card text: the single-line 3D text whose text can be filled from the
// user's personal information, from a submenu at the top of its context menu
// or from the drop-down list of its text dialog. Choosing a field copies its
// current value; the object keeps no link to the field.

#include "text/Kvplabel.h"

#include <QStringList>
#include <array>

class TKvBusinessCardPanel;

// The captions of the ten personal-information entries, up to and including the tab.
extern const std::array<const char*, 10> kPersonalInfoPrefixes;

// The most characters of a personal value the Personal Information menu shows.
constexpr int kPersonalInfoMenuChars = 40;
// A personal value as its menu entry shows it: cut short with an ellipsis
// when longer, on one line, ampersands doubled.
QString PersonalInfoMenuValue(const QString& value);

class TKvBusinessCardLabel : public TKvPLabel {
 public:
  explicit TKvBusinessCardLabel(TComponent* owner);

  static const TClassInfo& StaticClass();
  const TClassInfo& ClassInfo() const override { return StaticClass(); }

  void Loaded() override;
  void UpdatePopupMenu() override;

  // The card text dialog: the text, with the non-empty personal values to choose from.
  void EditCardText();
  // A submenu entry's click: the text after the caption's first tab (at most 255 characters) becomes the caption.
  void PickPersonalInfo(const TMenuItem& item);

  TMenuItem* PersonalInfoMenu() const { return personalInfoMenu_; }
  // The ten values of the card panel this object lies on (all empty elsewhere).
  std::array<QString, 10> PersonalValues() const;

 private:
  TKvBusinessCardPanel* CardPanel() const;
  void FillPersonalInfoMenu();

  TMenuItem* personalInfoMenu_ = nullptr;
};
