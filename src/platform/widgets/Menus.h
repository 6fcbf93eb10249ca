// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Menus as plain objects: captions, tags, check marks, sub-items and click
// handlers, readable and clickable without a window. A popup menu is shown
// through QMenu when it pops up (by way of the interaction service).

#include "platform/base/Component.h"

#include <QPoint>
#include <QString>
#include <functional>
#include <memory>
#include <vector>

class QMenu;

class TMenuItem {
 public:
  explicit TMenuItem(QString caption = {}, std::function<void()> onClick = {});

  QString Caption() const { return caption_; }
  void SetCaption(QString caption) { caption_ = std::move(caption); }
  bool IsSeparator() const { return caption_ == QLatin1String("-"); }
  int Tag() const { return tag_; }
  void SetTag(int tag) { tag_ = tag; }
  bool Checked() const { return checked_; }
  void SetChecked(bool checked) { checked_ = checked; }
  bool Enabled() const { return enabled_; }
  void SetEnabled(bool enabled) { enabled_ = enabled; }
  bool Visible() const { return visible_; }
  void SetVisible(bool visible) { visible_ = visible; }

  int Count() const { return static_cast<int>(items_.size()); }
  TMenuItem* Items(int index) const { return items_.at(static_cast<std::size_t>(index)).get(); }
  TMenuItem* Add(std::unique_ptr<TMenuItem> item);
  TMenuItem* Add(QString caption, std::function<void()> onClick = {});
  // Puts the item at the given position (clamped to the ends).
  TMenuItem* Insert(int index, std::unique_ptr<TMenuItem> item);
  void Clear() { items_.clear(); }
  // Removes and frees the sub-item at the index.
  void Delete(int index) { items_.erase(items_.begin() + index); }
  // The first direct sub-item with this caption (ampersands ignored), or null.
  TMenuItem* Find(const QString& caption) const;
  TMenuItem* Parent() const { return parent_; }

  // Runs the item's click handler, as choosing it in a menu does.
  void Click();
  std::function<void()> OnClick;
  // Set on a menu's top item: runs around the click of every item below it,
  // at any depth, given the item chosen and its click to run (a caller can
  // thus treat whatever a menu entry does as one action).
  std::function<void(TMenuItem& item, const std::function<void()>& click)> AroundClick;
  // The entry of the menu's first level this item lies under (itself when it is on that level).
  const TMenuItem& FirstLevelItem() const;
  // Runs when the item's submenu is about to open.
  std::function<void()> OnOpen;

 private:
  QString caption_;
  int tag_ = 0;
  bool checked_ = false;
  bool enabled_ = true;
  bool visible_ = true;
  TMenuItem* parent_ = nullptr;
  std::vector<std::unique_ptr<TMenuItem>> items_;
};

class TPopupMenu : public TComponent {
 public:
  explicit TPopupMenu(TComponent* owner);
  static const TClassInfo& StaticClass();
  const TClassInfo& ClassInfo() const override { return StaticClass(); }

  TMenuItem& Items() { return items_; }
  const TMenuItem& Items() const { return items_; }
  // Runs the on-open handler, then shows the menu at a screen position.
  void Popup(QPoint screenPos);
  std::function<void()> OnPopup;

 private:
  TMenuItem items_;
};

// Builds a QMenu mirroring the items; choosing an entry runs its Click.
void FillQMenu(QMenu& menu, TMenuItem& items);
