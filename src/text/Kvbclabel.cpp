// SPDX-License-Identifier: GPL-3.0-or-later
#include "text/Kvbclabel.h"

#include "core/Kvbcpanel.h"
#include "platform/widgets/Interaction.h"
#include "platform/widgets/Menus.h"
#include "text/Kvgbctext.h"

#include <QLineEdit>

const std::array<const char*, 10> kPersonalInfoPrefixes{
    "Name\t",      "Company\t", "Title\t",   "Address 1\t", "Address 2\t",
    "Address 3\t", "Phone 1\t", "Phone 2\t", "EMail\t",     "Fax\t",
};

QString PersonalInfoMenuValue(const QString& value) {
  // A long value (a 300-character address) would widen the menu past the
  // screen: it is cut short, with an ellipsis; picking the entry takes it whole.
  QString shown =
      value.size() > kPersonalInfoMenuChars ? value.left(kPersonalInfoMenuChars - 1).trimmed() + QChar(0x2026) : value;
  // One line per entry.
  shown.replace(QLatin1Char('\n'), QLatin1Char(' ')).remove(QLatin1Char('\r'));
  // The value is the user's own text: an ampersand in it is shown, not taken as a mnemonic.
  return shown.replace(QLatin1Char('&'), QStringLiteral("&&"));
}

TKvBusinessCardLabel::TKvBusinessCardLabel(TComponent* owner) : TKvPLabel(owner) {}

const TClassInfo& TKvBusinessCardLabel::StaticClass() {
  static const TClassInfo info = [] {
    TClassInfo c{QStringLiteral("TKvBusinessCardLabel"), &TKvPLabel::StaticClass(), {}, {}};
    c.create = [](TComponent* owner) -> TComponent* { return new TKvBusinessCardLabel(owner); };
    return c;
  }();
  return info;
}

// Null when the parent is missing or is another kind of panel; the submenu is then left out and
// the values are empty.
TKvBusinessCardPanel* TKvBusinessCardLabel::CardPanel() const { return dynamic_cast<TKvBusinessCardPanel*>(Parent()); }

std::array<QString, 10> TKvBusinessCardLabel::PersonalValues() const {
  if (const TKvBusinessCardPanel* panel = CardPanel()) return panel->PersonalInfo().fields;
  return {};
}

void TKvBusinessCardLabel::Loaded() {
  TKvPLabel::Loaded();
  TPopupMenu* menu = PopupMenu();
  if (!menu) return;
  TMenuItem& items = menu->Items();
  personalInfoMenu_ = nullptr;
  if (CardPanel()) {
    personalInfoMenu_ = items.Insert(0, std::make_unique<TMenuItem>(QStringLiteral("Personal Information")));
    items.Insert(1, std::make_unique<TMenuItem>(QStringLiteral("-")));
    FillPersonalInfoMenu();
  }
  // Replaces the click handler the text entry had, so the command opens the dialog that also
  // offers the personal values.
  if (TMenuItem* text = TextMenuItem()) text->OnClick = [this] { EditCardText(); };
  RefreshTransparentCheck();
}

void TKvBusinessCardLabel::UpdatePopupMenu() {
  // The base object's handler, not the text's: the alignment entries carry no check marks here.
  TKvGraphicControl::UpdatePopupMenu();  // NOLINT(bugprone-parent-virtual-call)
  FillPersonalInfoMenu();
}

void TKvBusinessCardLabel::FillPersonalInfoMenu() {
  if (!personalInfoMenu_) return;
  personalInfoMenu_->Clear();
  const std::array<QString, 10> values = PersonalValues();
  for (std::size_t i = 0; i < values.size(); ++i) {
    TMenuItem* item =
        personalInfoMenu_->Add(QString::fromLatin1(kPersonalInfoPrefixes[i]) + PersonalInfoMenuValue(values[i]));
    item->SetTag(static_cast<int>(i));
    item->OnClick = [this, item] { PickPersonalInfo(*item); };
  }
}

// The tag leads back to the panel's value, so neither the tab nor the doubled ampersands of the
// menu text reach the caption. A tag outside 0 to 9, a negative one included, gives an empty
// caption.
void TKvBusinessCardLabel::PickPersonalInfo(const TMenuItem& item) {
  const std::array<QString, 10> values = PersonalValues();
  const auto index = static_cast<std::size_t>(item.Tag());
  SetCaption(index < values.size() ? values[index].left(255) : QString());
  GrowToFitText();
  NotifyChanged();
  Invalidate();
}

void TKvBusinessCardLabel::EditCardText() {
  TGetBCLabelText dialog(UserInteraction::MainWindow());
  QStringList values;
  // Leaving out empty values shifts the list positions away from the field numbers; that does no
  // harm, because the dialog hands back text and not a position.
  for (const QString& value : PersonalValues())
    if (!value.isEmpty()) values << value;
  dialog.SetPersonalValues(values);
  dialog.LabelText->setText(Caption());
  if (UI().ShowModal(dialog) != 1) return;
  SetCaption(dialog.LabelText->text());
  GrowToFitText();
  Invalidate();
}
