// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/Kvgraphc.h"

#include "core/Kvbasepnl.h"
#include "core/Kvfiler.h"
#include "core/Kvhandle.h"
#include "platform/widgets/Menus.h"
#include "platform/widgets/WinControl.h"

#include <algorithm>
#include <cfenv>
#include <cmath>

// nearbyintl follows the current floating-point rounding mode, so halves go to even just while
// that mode is the default: 22.5 gives 22 and 37.5 gives 38.
int RoundHalfEven(long double value) { return static_cast<int>(std::nearbyintl(value)); }

QString ActionNameOf(const TMenuItem& item) { return item.FirstLevelItem().Caption().remove(QLatin1Char('&')); }

TKvGraphicControl::TKvGraphicControl(TComponent* owner) : TControl(owner) {
  // FontChanged is virtual, so a derived class's version runs once the object is fully
  // constructed.
  font_.OnChange = [this] { FontChanged(); };
}

TKvGraphicControl::~TKvGraphicControl() = default;

const TClassInfo& TKvGraphicControl::StaticClass() {
  static const TClassInfo info = [] {
    TClassInfo c{QStringLiteral("TKvGraphicControl"), &TControl::StaticClass(), {}, {}};
    PropInfo name = Prop::String<TComponent>(QStringLiteral("Name"), &TComponent::Name, &TComponent::SetName);
    name.stored = [](const TPersistent&) { return false; };
    c.properties.push_back(name);
    c.properties.push_back(Prop::Integer<TComponent>(QStringLiteral("Tag"), &TComponent::Tag, &TComponent::SetTag, 0));
    c.properties.push_back(Prop::Integer<TKvGraphicControl>(QStringLiteral("Left"), &TKvGraphicControl::StoredLeft,
                                                            &TKvGraphicControl::ReadLeft));
    c.properties.push_back(Prop::Integer<TKvGraphicControl>(QStringLiteral("Top"), &TKvGraphicControl::StoredTop,
                                                            &TKvGraphicControl::ReadTop));
    c.properties.push_back(Prop::Integer<TKvGraphicControl>(QStringLiteral("Width"), &TKvGraphicControl::StoredWidth,
                                                            &TKvGraphicControl::ReadWidth));
    c.properties.push_back(Prop::Integer<TKvGraphicControl>(QStringLiteral("Height"), &TKvGraphicControl::StoredHeight,
                                                            &TKvGraphicControl::ReadHeight));
    PropInfo cursor =
        Prop::Make<TControl, int>(QStringLiteral("Cursor"), PropKind::Cursor, &TControl::Cursor, &TControl::SetCursor);
    cursor.defaultValue = 0;
    c.properties.push_back(cursor);
    c.properties.push_back(Prop::String<TControl>(QStringLiteral("Hint"), &TControl::Hint, &TControl::SetHint));
    c.properties.push_back(Prop::Boolean<TKvGraphicControl>(QStringLiteral("Locked"), &TKvGraphicControl::Locked,
                                                            &TKvGraphicControl::SetLocked));
    c.properties.push_back(Prop::Boolean<TKvGraphicControl>(
        QStringLiteral("Unselectable"), &TKvGraphicControl::Unselectable, &TKvGraphicControl::SetUnselectable));
    return c;
  }();
  return info;
}

int TKvGraphicControl::ClampCoordinate(std::int64_t value) {
  return static_cast<int>(std::clamp<std::int64_t>(value, -kMaxCoordinate, kMaxCoordinate));
}

int TKvGraphicControl::ReadBound(int index, int value) {
  const int clamped = ClampCoordinate(value);
  auto& stored = storedBounds_[static_cast<std::size_t>(index)];
  if (clamped != value)
    stored = value;
  else
    stored.reset();
  return clamped;
}

int TKvGraphicControl::StoredBound(int index, int current) const {
  if (TBoundsAt100::Active() && scaleFactor_ != 1.0f) {
    const float r = 1.0f / scaleFactor_;
    current = RoundHalfEven(current * static_cast<long double>(r));
  }
  const auto& stored = storedBounds_[static_cast<std::size_t>(index)];
  return stored && ClampCoordinate(*stored) == current ? *stored : current;
}

TKvBasePanel* TKvGraphicControl::Panel() const { return dynamic_cast<TKvBasePanel*>(Parent()); }

// Each value is multiplied by new/old and rounded once: from 1.0 to 1.5, Left 15 becomes 22 and
// Width 25 becomes 38. Rounding loses detail, so 5 halved to 2 comes back as 4. The current factor
// is the divisor and must not be zero.
void TKvGraphicControl::SetScaleFactor(float newFactor) {
  if (newFactor == scaleFactor_) return;
  const float r = newFactor / scaleFactor_;
  const long double lr = r;
  SetBounds(RoundHalfEven(Left() * lr), RoundHalfEven(Top() * lr), RoundHalfEven(Width() * lr),
            RoundHalfEven(Height() * lr));
  scaleFactor_ = newFactor;
}

void TKvGraphicControl::SetLocked(bool locked) {
  if (locked == locked_) return;
  locked_ = locked;
  if (IsLoadingOrReading()) return;
  if (lockedMenuItem_) lockedMenuItem_->SetChecked(locked);
  // The grips show the lock at once (hollow, with a padlock).
  Invalidate();
  NotifyChanged();
}

void TKvGraphicControl::SetUnselectable(bool unselectable) {
  if (unselectable == unselectable_) return;
  unselectable_ = unselectable;
  if (IsLoadingOrReading()) return;
  NotifyChanged();
  if (unselectable_)
    if (TKvBasePanel* panel = Panel()) panel->Handle().Deselect(this);
}

void TKvGraphicControl::Loaded() {
  TControl::Loaded();
  if (HasState(csDesigning)) return;
  // The object owns its menu, so the menu goes when the object does.
  if (!PopupMenu()) SetPopupMenu(new TPopupMenu(this));
  TPopupMenu* menu = PopupMenu();
  menu->Items().Clear();
  // Whatever an entry does (a dialog, a command on the whole selection) is one action.
  menu->Items().AroundClick = [this](TMenuItem& item, const std::function<void()>& click) {
    TKvBasePanel* panel = Panel();
    if (!panel) return click();
    // The panel, not this object: the entry may delete the object.
    const TPanelAction action(*panel, ActionNameOf(item));
    click();
  };
  BuildBaseMenu(*menu);
}

void TKvGraphicControl::BuildBaseMenu(TPopupMenu& menu) {
  TMenuItem& items = menu.Items();
  items.Add(QStringLiteral("Bring To Front"), [this] {
    NotifyChanged();
    BringToFront();
  });
  items.Add(QStringLiteral("Send To Back"), [this] {
    NotifyChanged();
    SendToBack();
    if (TKvBasePanel* panel = Panel()) panel->Handle().DeselectAll();
  });
  items.Add(QStringLiteral("Cut"), [this] {
    if (TKvBasePanel* panel = Panel()) {
      NotifyChanged();
      panel->ObjectCommand(this, ckCut);
    }
  });
  items.Add(QStringLiteral("Copy"), [this] {
    if (TKvBasePanel* panel = Panel()) panel->ObjectCommand(this, ckCopy);
  });
  items.Add(QStringLiteral("Delete"), [this] {
    if (TKvBasePanel* panel = Panel()) {
      NotifyChanged();
      panel->ObjectCommand(this, ckDelete);
    }
  });
  items.Add(QStringLiteral("Clone"), [this] { CloneObject(); });
  items.Add(QStringLiteral("-"));
  lockedMenuItem_ = items.Add(QStringLiteral("Locked"));
  lockedMenuItem_->SetChecked(locked_);
  lockedMenuItem_->OnClick = [this] {
    locked_ = !locked_;
    lockedMenuItem_->SetChecked(locked_);
    Invalidate();
    NotifyChanged();
  };
  items.Add(QStringLiteral("Unselectable"), [this] {
    SetUnselectable(true);
    NotifyChanged();
    if (unselectable_)
      if (TKvBasePanel* panel = Panel()) panel->Handle().Deselect(this);
  });
  items.Add(QStringLiteral("-"));
  items.Add(QStringLiteral("Center Vertically"), [this] { CenterVertically(); });
  items.Add(QStringLiteral("Center Horizontally"), [this] { CenterHorizontally(); });
}

void TKvGraphicControl::Paint(TCanvas&) { DrawSelectionMarks(); }

void TKvGraphicControl::BoundsSet() {
  if (!IsLoadingOrReading()) BoundsChanged();
}

void TKvGraphicControl::BoundsChanged() {
  const TRect current = BoundsRect();
  // While no bounds have been recorded, the current ones become the baseline and the next test
  // returns, so this call reports nothing.
  if (lastBounds_ == TRect{}) lastBounds_ = current;
  if (current == lastBounds_) return;
  NotifyChanged();
  lastBounds_ = current;
  if (TKvBasePanel* panel = Panel()) panel->PostRefitHandle();
}

void TKvGraphicControl::DrawSelectionMarks() {
  TKvBasePanel* panel = Panel();
  if (!panel || panel->Handle().IndexOfSelected(this) < 0) return;
  TCanvas& canvas = panel->Canvas();
  const TKvHandle& handle = panel->Handle();
  const bool single = handle.SelectedCount() == 1;
  canvas.Brush().SetStyle(bsSolid);
  canvas.Brush().SetColor(single ? handle.Color() : handle.SecondaryColor());
  // A locked object's grips are hollow, and a padlock stands at its top-left corner.
  const auto grip = [&canvas, this](const TRect& g) {
    if (Locked())
      canvas.FrameRect(g);
    else
      canvas.FillRect(g);
  };
  const TRect r{Left() - 2, Top() - 2, Left() + Width() + 2, Top() + Height() + 2};
  if (Locked())
    DrawPadlock(canvas, r.Left, r.Top);
  else
    grip({r.Left, r.Top, r.Left + 5, r.Top + 5});
  grip({r.Right - 5, r.Top, r.Right, r.Top + 5});
  grip({r.Right - 5, r.Bottom - 5, r.Right, r.Bottom});
  grip({r.Left, r.Bottom - 5, r.Left + 5, r.Bottom});
  if (!single) return;
  const int hw = static_cast<int>((r.Right - r.Left) * 0.5);
  const int hh = static_cast<int>((r.Bottom - r.Top) * 0.5);
  grip({r.Left + hw - 2, r.Top, r.Left + hw + 3, r.Top + 5});
  grip({r.Left + hw - 2, r.Bottom - 5, r.Left + hw + 3, r.Bottom});
  grip({r.Left, r.Top + hh - 2, r.Left + 5, r.Top + hh + 3});
  grip({r.Right - 5, r.Top + hh - 2, r.Right, r.Top + hh + 3});
}

void TKvGraphicControl::DrawPadlock(TCanvas& canvas, int left, int top) {
  // A 7 x 9 padlock in the brush's colour over the top-left grip: a shackle
  // of two posts and a bar above a solid body with a keyhole.
  canvas.FillRect({left + 1, top - 3, left + 6, top - 2});  // the shackle's bar
  canvas.FillRect({left + 1, top - 3, left + 2, top + 2});  // its posts
  canvas.FillRect({left + 5, top - 3, left + 6, top + 2});
  canvas.FillRect({left, top + 1, left + 7, top + 6});  // the body
  canvas.SetPixel(left + 3, top + 3, clWhite);          // the keyhole
}

void TKvGraphicControl::NotifyChanged() {
  TKvBasePanel* panel = Panel();
  if (panel && !panel->Printing()) panel->ObjectChanged();
}

void TKvGraphicControl::FontChanged() {
  NotifyChanged();
  Invalidate();
}

void TKvGraphicControl::MouseLeave() {
  TKvBasePanel* panel = Panel();
  Screen::SetCursor(!panel || panel->Pointing() ? crDefault : crDrag);
}

// DuplicateObject returns no pointer, so the copy is searched for from the end of the parent's
// list, where a new control is expected: the first other object of this run-time class or a
// descendant. If the original was selected, it is deselected before the copy is selected, so that
// the handle is not stretched over both.
void TKvGraphicControl::CloneObject() {
  TKvBasePanel* panel = Panel();
  if (!Parent()) return;
  if (!DuplicateObject(*this, Owner(), *Parent())) return;
  ProcessMessages();
  TKvGraphicControl* copy = nullptr;
  for (int i = Parent()->ControlCount() - 1; i >= 0; --i) {
    auto* candidate = dynamic_cast<TKvGraphicControl*>(Parent()->Controls(i));
    if (candidate && candidate != this && candidate->InheritsFrom(ClassInfo())) {
      copy = candidate;
      break;
    }
  }
  if (!copy) return;
  copy->SetBounds(Left(), Top() + 25, Width(), Height());
  copy->BringToFront();
  if (panel) {
    if (panel->Handle().IndexOfSelected(this) >= 0) {
      panel->Handle().Deselect(this);
      panel->Handle().Select(copy);
    }
    panel->HookAllObjects();
  }
  NotifyChanged();
}

// Both halves are integer divisions: panel height 300 and object height 101 give 150 - 50 = 100.
// Pending messages run before the repaint, so a posted handle refit can take effect first.
void TKvGraphicControl::CenterVertically() {
  TKvBasePanel* panel = Panel();
  if (!panel) return;
  SetTop(panel->Height() / 2 - Height() / 2);
  NotifyChanged();
  ProcessMessages();
  panel->Repaint();
}

void TKvGraphicControl::CenterHorizontally() {
  TKvBasePanel* panel = Panel();
  if (!panel) return;
  SetLeft(panel->Width() / 2 - Width() / 2);
  NotifyChanged();
  ProcessMessages();
  panel->Repaint();
}
