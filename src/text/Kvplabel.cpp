// SPDX-License-Identifier: GPL-3.0-or-later
#include "text/Kvplabel.h"

#include "platform/widgets/Interaction.h"
#include "platform/widgets/Menus.h"
#include "text/Kvgettext.h"

#include <QLineEdit>

TKvPLabel::TKvPLabel(TComponent* owner) : TKvBaseLabel(owner) {}

const TClassInfo& TKvPLabel::StaticClass() {
  static const TClassInfo info = [] {
    TClassInfo c{QStringLiteral("TKvPLabel"), &TKvBaseLabel::StaticClass(), {}, {}};
    c.create = [](TComponent* owner) -> TComponent* { return new TKvPLabel(owner); };
    return c;
  }();
  return info;
}

void TKvPLabel::Loaded() {
  TKvBaseLabel::Loaded();
  TPopupMenu* menu = PopupMenu();
  // Without a popup menu the rotation item pointers stay null.
  if (!menu) return;
  TMenuItem& items = menu->Items();
  items.Add(QStringLiteral("-"));
  items.Add(QStringLiteral("Text"), [this] { EditText(); })->SetTag(kTextItemTag);
  items.Add(QStringLiteral("-"));
  rotationItem_ = items.Add(QStringLiteral("Rotation"));
  noRotationItem_ = rotationItem_->Add(QStringLiteral("No Rotation"), [this] { Rotate(0); });
  rotate90Item_ = rotationItem_->Add(QStringLiteral("90 Degrees"), [this] { Rotate(90); });
  rotate180Item_ = rotationItem_->Add(QStringLiteral("180 Degrees"), [this] { Rotate(180); });
  rotate270Item_ = rotationItem_->Add(QStringLiteral("270 Degrees"), [this] { Rotate(270); });
}

void TKvPLabel::Rotate(int angle) {
  // A half turn swaps nothing and so raises no bounds change: report the turn itself.
  const int before = Angle();
  SetAngle(angle);
  // Choosing the angle already in force reports nothing.
  if (Angle() != before) NotifyChanged();
}

TMenuItem* TKvPLabel::TextMenuItem() const {
  TPopupMenu* menu = PopupMenu();
  if (!menu) return nullptr;
  // Searches the top level by tag, so entries added before or after do not matter.
  for (int i = 0; i < menu->Items().Count(); ++i)
    if (menu->Items().Items(i)->Tag() == kTextItemTag) return menu->Items().Items(i);
  return nullptr;
}

void TKvPLabel::ChooseFont() {
  TKvBaseLabel::ChooseFont();
  GrowToFitText();
}

void TKvPLabel::EditText() {
  TGetLabelText dialog(UserInteraction::MainWindow());
  dialog.LabelText->setText(Caption());
  // Any result but 1 leaves the caption untouched.
  if (UI().ShowModal(dialog) != 1) return;
  SetCaption(dialog.LabelText->text());
  GrowToFitText();
  Invalidate();
}
