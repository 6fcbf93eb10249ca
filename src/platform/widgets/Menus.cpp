// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/widgets/Menus.h"

#include "platform/widgets/Interaction.h"

#include <QMenu>
#include <algorithm>

TMenuItem::TMenuItem(QString caption, std::function<void()> onClick)
    : OnClick(std::move(onClick)), caption_(std::move(caption)) {}

TMenuItem* TMenuItem::Add(std::unique_ptr<TMenuItem> item) {
  item->parent_ = this;
  items_.push_back(std::move(item));
  return items_.back().get();
}

TMenuItem* TMenuItem::Add(QString caption, std::function<void()> onClick) {
  return Add(std::make_unique<TMenuItem>(std::move(caption), std::move(onClick)));
}

TMenuItem* TMenuItem::Insert(int index, std::unique_ptr<TMenuItem> item) {
  item->parent_ = this;
  const auto at = items_.begin() + std::clamp<std::ptrdiff_t>(index, 0, static_cast<std::ptrdiff_t>(items_.size()));
  return items_.insert(at, std::move(item))->get();
}

TMenuItem* TMenuItem::Find(const QString& caption) const {
  const QString wanted = QString(caption).remove(QLatin1Char('&'));
  for (const auto& item : items_)
    if (QString(item->caption_).remove(QLatin1Char('&')) == wanted) return item.get();
  return nullptr;
}

void TMenuItem::Click() {
  if (!enabled_ || !OnClick) return;
  const TMenuItem* root = this;
  while (root->parent_) root = root->parent_;
  // Copies: the handler may free the menu and this item with it (an object deleting itself).
  const std::function<void()> click = OnClick;
  const auto around = root->AroundClick;
  if (around)
    around(*this, click);
  else
    click();
}

const TMenuItem& TMenuItem::FirstLevelItem() const {
  const TMenuItem* item = this;
  while (item->parent_ && item->parent_->parent_) item = item->parent_;
  return *item;
}

TPopupMenu::TPopupMenu(TComponent* owner) : TComponent(owner) {}

const TClassInfo& TPopupMenu::StaticClass() {
  static const TClassInfo info{QStringLiteral("TPopupMenu"), &TComponent::StaticClass(), {}, {}};
  return info;
}

void TPopupMenu::Popup(QPoint screenPos) {
  if (OnPopup) OnPopup();
  UI().PopupMenu(*this, screenPos);
}

void FillQMenu(QMenu& menu, TMenuItem& items) {
  for (int i = 0; i < items.Count(); ++i) {
    TMenuItem* item = items.Items(i);
    if (!item->Visible()) continue;
    if (item->IsSeparator()) {
      menu.addSeparator();
      continue;
    }
    if (item->Count() > 0 || item->OnOpen) {
      QMenu* sub = menu.addMenu(item->Caption());
      sub->setEnabled(item->Enabled());
      QObject::connect(sub, &QMenu::aboutToShow, sub, [sub, item] {
        if (item->OnOpen) item->OnOpen();
        sub->clear();
        FillQMenu(*sub, *item);
      });
      FillQMenu(*sub, *item);
      continue;
    }
    QAction* action = menu.addAction(item->Caption());
    action->setCheckable(item->Checked());
    action->setChecked(item->Checked());
    action->setEnabled(item->Enabled());
    QObject::connect(action, &QAction::triggered, &menu, [item] { item->Click(); });
  }
}
