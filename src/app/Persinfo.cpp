// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/Persinfo.h"

#include "platform/widgets/WhatsThisHelp.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

namespace {

struct Field {
  const char* label;
  const char* edit;
  const char* help;
};

// Reordering rows here would show stored details under the wrong labels, as TPersonalInfo is read
// by position.
constexpr Field kFields[10] = {
    {"Name", "pPersonalName", "Your name as it should stand on a card."},
    {"Company", "pPersonalCompany", "The name of your company or organisation."},
    {"Title", "pPersonalTitle", "Your position or job title."},
    {"Address 1", "pPersonalAddress1", "The first line of your address, such as the street."},
    {"Address 2", "pPersonalAddress2", "The second line of your address, such as the town and postcode."},
    {"Address 3", "pPersonalAddress3", "A third address line, such as the country."},
    {"Phone 1", "pPersonalPhone1", "Your main telephone number."},
    {"Phone 2", "pPersonalPhone2", "A second telephone number, such as a mobile."},
    {"E-mail", "pPersonalEmail", "Your e-mail address."},
    {"Fax", "pPersonalFax", "Your fax number."},
};

constexpr int kRow = 26;
constexpr int kTop = 12;
constexpr int kEditLeft = 84;
constexpr int kEditWidth = 262;
// 84 + 262 + 14 gives a width of 360, leaving 14 pixels to the right of the edits.
constexpr int kWidth = kEditLeft + kEditWidth + 14;
// Ten rows of 26 plus 12 above and 8 below take 280 pixels; the button bar's height comes on top.
constexpr int kHeight = kTop + 10 * kRow + 8 + TDialogBar::kHeight;

}  // namespace

TPersonalInformation::TPersonalInformation(QWidget* parent)
    : TModalDialog(parent, QStringLiteral("Personal Information"), QSize(kWidth, kHeight), false) {
  setObjectName(QStringLiteral("PersonalInformation"));
  const QString more =
      QStringLiteral("\nCard text objects offer it in their Personal Information menu, so you type it only once.");
  QWidget* previous = nullptr;
  for (std::size_t i = 0; i < 10; ++i) {
    // Row 0 starts at 12 and row 9 at 12 + 9 * 26 = 246.
    const int y = kTop + static_cast<int>(i) * kRow;
    auto* label = new QLabel(QLatin1String(kFields[i].label), this);
    label->setGeometry(12, y + 3, kEditLeft - 16, 16);
    auto* edit = new QLineEdit(this);
    edit->setObjectName(QLatin1String(kFields[i].edit));
    edit->setGeometry(kEditLeft, y, kEditWidth, 21);
    label->setBuddy(edit);
    SetControlHelp(*edit, QString::fromLatin1(kFields[i].help) + more, kHelpContext);
    // Links each edit to the one before, so Tab follows the table order.
    if (previous) setTabOrder(previous, edit);
    previous = edit;
    edits_[i] = edit;
  }
  TDialogBar* bar = AddBottomBar(kHelpContext, 176, kWidth - 40);
  SetControlHelp(*bar->OkButton(), QStringLiteral("Keeps the details and closes the dialog."), kHelpContext);
  SetControlHelp(*bar->CancelButton(), QStringLiteral("Closes the dialog and leaves the details as they were."),
                 kHelpContext);
  SetControlHelp(*bar->HelpButton(), QStringLiteral("Opens the help page of this dialog."), kHelpContext);
  SetControlHelp(*bar->WhatsThisButton(),
                 QStringLiteral("What's this? Click this button, then click any control to read what it does."),
                 kHelpContext);
  // The dialog is not visible yet; Qt remembers this edit and gives it the focus once the window
  // becomes active.
  edits_[0]->setFocus();
}

void TPersonalInformation::SetInfo(const TPersonalInfo& info) {
  for (std::size_t i = 0; i < 10; ++i) edits_[i]->setText(info[i]);
}

// Returns the texts as typed, without trimming or checking; an empty line gives an empty string.
TPersonalInfo TPersonalInformation::Info() const {
  TPersonalInfo info;
  for (std::size_t i = 0; i < 10; ++i) info[i] = edits_[i]->text();
  return info;
}
