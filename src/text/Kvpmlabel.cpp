// SPDX-License-Identifier: GPL-3.0-or-later
#include "text/Kvpmlabel.h"

#include "platform/widgets/Interaction.h"
#include "platform/widgets/Menus.h"
#include "text/Kvmlted.h"

TKvMultiLineLabel::TKvMultiLineLabel(TComponent* owner) : TKvMultiLineBaseLabel(owner) {}

const TClassInfo& TKvMultiLineLabel::StaticClass() {
  static const TClassInfo info = [] {
    TClassInfo c{QStringLiteral("TKvMultiLineLabel"), &TKvMultiLineBaseLabel::StaticClass(), {}, {}};
    c.create = [](TComponent* owner) -> TComponent* { return new TKvMultiLineLabel(owner); };
    return c;
  }();
  return info;
}

void TKvMultiLineLabel::Loaded() {
  TKvMultiLineBaseLabel::Loaded();
  TPopupMenu* menu = PopupMenu();
  if (!menu) return;
  TMenuItem& items = menu->Items();
  items.Add(QStringLiteral("-"));
  items.Add(QStringLiteral("Text"), [this] { EditText(); });
  wordWrapItem_ = items.Add(QStringLiteral("Word Wrap"));
  wordWrapItem_->SetChecked(WordWrap());
  wordWrapItem_->OnClick = [this] {
    SetWordWrap(!WordWrap());
    wordWrapItem_->SetChecked(WordWrap());
  };
}

bool TKvMultiLineLabel::EditText() {
  TMultiLineTextEditor editor(UserInteraction::MainWindow());
  editor.SetMemoFont(Font());
  editor.SetLines(Items());
  if (UI().ShowModal(editor) != 1) return false;
  SetItems(editor.Lines());
  Invalidate();
  Rewrap();
  NotifyChanged();
  return true;
}
