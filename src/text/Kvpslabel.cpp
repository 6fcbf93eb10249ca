// SPDX-License-Identifier: GPL-3.0-or-later
#include "text/Kvpslabel.h"

#include "core/Kvbasepnl.h"
#include "platform/graphics/CodePage.h"
#include "platform/widgets/Interaction.h"
#include "platform/widgets/Menus.h"
#include "text/Kvgetsym.h"
#include "text/Kvplabel.h"

#include <algorithm>

TKvSymbolLabel::TKvSymbolLabel(TComponent* owner) : TKvBaseLabel(owner) {
  Font().SetName(QStringLiteral("WingDings"));
  Font().SetSize(24);
  SetCaption(QStringLiteral("["));
  // The symbol's font is always its own: the panel's default font never applies to it.
  SetOwnFont(true);
}

const TClassInfo& TKvSymbolLabel::StaticClass() {
  static const TClassInfo info = [] {
    TClassInfo c{QStringLiteral("TKvSymbolLabel"), &TKvBaseLabel::StaticClass(), {}, {}};
    c.create = [](TComponent* owner) -> TComponent* { return new TKvSymbolLabel(owner); };
    return c;
  }();
  return info;
}

void TKvSymbolLabel::Loaded() {
  TKvBaseLabel::Loaded();
  TPopupMenu* menu = PopupMenu();
  if (!menu) return;
  TMenuItem& items = menu->Items();
  for (int i = items.Count() - 1; i >= 0; --i) {
    const TMenuItem* item = items.Items(i);
    const QString caption = item->Caption();
    if (item->Tag() == TKvPLabel::kTextItemTag || caption == QLatin1String("Font") ||
        caption == QLatin1String("Alignment") || caption == QLatin1String("Angle"))
      items.Delete(i);
  }
  items.Add(QStringLiteral("-"));
  items.Add(QStringLiteral("Symbol Selector"), [this] { ChooseSymbol(); });
}

void TKvSymbolLabel::UpdatePopupMenu() {
  // The alignment entries the text's handler would check are gone from this menu, so the text's
  // handler is skipped on purpose.
  TKvGraphicControl::UpdatePopupMenu();  // NOLINT(bugprone-parent-virtual-call)
}

void TKvSymbolLabel::BoundsChanged() {
  TKvBaseLabel::BoundsChanged();
  if (IsLoadingOrReading()) return;
  TKvBasePanel* panel = Panel();
  if (!panel) return;
  const TFont font = ScaledFont();
  // Never below the one pixel the text's own rule keeps, or the two rules would undo each other without end.
  const int w = std::max(1, static_cast<int>(font.TextWidth(Caption()) * 1.1));
  const int h = std::max(1, static_cast<int>(font.Metrics().tmHeight * 1.1));
  if (w != Width()) SetWidth(w);
  if (h != Height()) SetHeight(h);
  panel->PostRefitHandle();
}

void TKvSymbolLabel::SetScaleFactor(float newFactor) {
  const float before = ScaleFactor();
  TKvBaseLabel::SetScaleFactor(newFactor);
  if (ScaleFactor() != before) BoundsChanged();
}

int TKvSymbolLabel::SymbolIndexOf(const QString& caption) {
  if (caption.isEmpty()) return -1;
  const auto code = Cp1252::EncodeChar(caption.at(0).unicode());
  if (!code || *code < TGetSymbol::kFirstCode) return -1;
  return *code - TGetSymbol::kFirstCode;
}

bool TKvSymbolLabel::ChooseSymbol() {
  TGetSymbol dialog(UserInteraction::MainWindow());
  dialog.SelectedFont().Assign(Font());
  dialog.ListFont().SetName(Font().Name());
  dialog.ListFont().SetStyle(Font().Style());
  dialog.Activate();
  dialog.SetSelectedIndex(SymbolIndexOf(Caption()));
  if (UI().ShowModal(dialog) != 1) return false;
  Font().Assign(dialog.SelectedFont());
  MarkLayoutDirty();
  const int index = dialog.SelectedIndex();
  if (index >= 0) SetCaption(QString(Cp1252::DecodeByte(static_cast<unsigned char>(index + TGetSymbol::kFirstCode))));
  BoundsChanged();
  Invalidate();
  return true;
}
