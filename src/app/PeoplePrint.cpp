// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/PeoplePrint.h"

#include "print/BackCard.h"

#include "platform/widgets/Interaction.h"
#include "platform/widgets/WhatsThisHelp.h"
#include "print/LabelRun.h"
#include "print/PeopleMerge.h"
#include "print/PrintCommands.h"

#include <QCheckBox>
#include <QFileInfo>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <QToolButton>

namespace {

constexpr int kWidth = 420;
constexpr int kHeight = 276 + TDialogBar::kHeight;

}  // namespace

TPeoplePrint::TPeoplePrint(const QStringList& matches, const QString& folder, QWidget* parent)
    : TModalDialog(parent, QStringLiteral("Print for a List of People"), QSize(kWidth, kHeight), false),
      folder_(folder) {
  setObjectName(QStringLiteral("PeoplePrint"));
  ListButton = new QPushButton(QStringLiteral("&List..."), this);
  ListButton->setObjectName(QStringLiteral("ListButton"));
  ListButton->setGeometry(12, 12, 90, 25);
  SetControlHelp(*ListButton,
                 QStringLiteral("Chooses the list of people: a CSV file whose first row names the fields (Name, "
                                "Company, Title, Address 1, Phone 1, E-mail, ...) or a vCard file."),
                 kHelpContext);
  ListLabel = new QLabel(QStringLiteral("No list chosen"), this);
  ListLabel->setObjectName(QStringLiteral("ListLabel"));
  ListLabel->setGeometry(112, 16, kWidth - 124, 18);
  WarningLabel = new QLabel(this);
  WarningLabel->setObjectName(QStringLiteral("WarningLabel"));
  WarningLabel->setGeometry(12, 42, kWidth - 24, 32);
  WarningLabel->setWordWrap(true);

  auto* perLabel = new QLabel(QStringLiteral("&Cards per person"), this);
  perLabel->setGeometry(12, 83, 120, 16);
  PerPersonEdit = new QSpinBox(this);
  PerPersonEdit->setObjectName(QStringLiteral("PerPersonEdit"));
  PerPersonEdit->setGeometry(140, 80, 60, 22);
  PerPersonEdit->setRange(1, 99);
  PerPersonEdit->setValue(1);
  perLabel->setBuddy(PerPersonEdit);
  SetControlHelp(*PerPersonEdit, QStringLiteral("How many cards each person gets."), kHelpContext);
  NewSheetCheck = new QCheckBox(QStringLiteral("Each person starts a &new sheet"), this);
  NewSheetCheck->setObjectName(QStringLiteral("NewSheetCheck"));
  NewSheetCheck->setGeometry(12, 110, kWidth - 24, 20);
  SetControlHelp(*NewSheetCheck,
                 QStringLiteral("Tick to give every person sheets of their own; otherwise the next person's cards "
                                "follow on the same sheet."),
                 kHelpContext);

  auto* matchLabel = new QLabel(QStringLiteral("Texts that show each person's details:"), this);
  matchLabel->setGeometry(12, 140, kWidth - 24, 16);
  MatchList = new QListWidget(this);
  MatchList->setObjectName(QStringLiteral("MatchList"));
  MatchList->setGeometry(12, 160, kWidth - 24, 106);
  if (matches.isEmpty())
    MatchList->addItem(
        QStringLiteral("None: every card would be the same. Type a field's name in braces into a "
                       "text, such as {Name} or {Phone 1}, or pick a value from a card text's "
                       "Personal Information menu."));
  else
    MatchList->addItems(matches);
  MatchList->setWordWrap(true);
  SetControlHelp(*MatchList,
                 QStringLiteral("The card's texts that take each person's values: a text that is exactly one of "
                                "your personal details, or that names a field in braces."),
                 kHelpContext);

  TDialogBarTexts texts = TDialogBarTexts::Standard();
  TDialogBar* bar = AddBottomBar(kHelpContext, 260, kWidth - 40, texts);
  bar->OkButton()->setText(QStringLiteral("&Print"));
  PreviewButton = new QPushButton(QStringLiteral("Pre&view"), bar);
  PreviewButton->setObjectName(QStringLiteral("PreviewButton"));
  PreviewButton->setGeometry(bar->CancelButton()->geometry().translated(bar->CancelButton()->width() + 8, 0));
  SetControlHelp(*bar->OkButton(), QStringLiteral("Prints the cards of every person on the list."), kHelpContext);
  SetControlHelp(*PreviewButton, QStringLiteral("Shows the sheets before printing them."), kHelpContext);
  SetControlHelp(*bar->CancelButton(), QStringLiteral("Closes the dialog without printing."), kHelpContext);
  SetControlHelp(*bar->HelpButton(), QStringLiteral("Opens the help page of this dialog."), kHelpContext);
  SetControlHelp(*bar->WhatsThisButton(),
                 QStringLiteral("What's this? Click this button, then click any control to read what it does."),
                 kHelpContext);
  disconnect(bar->OkButton(), nullptr, nullptr, nullptr);
  connect(bar->OkButton(), &QPushButton::clicked, this, &TPeoplePrint::OKButtonClick);
  connect(PreviewButton, &QPushButton::clicked, this, &TPeoplePrint::PreviewButtonClick);
  connect(ListButton, &QPushButton::clicked, this, &TPeoplePrint::ListButtonClick);
  CenterOverMainWindow(*this);
}

void TPeoplePrint::ListButtonClick() {
  FileDialogOptions options;
  options.title = QStringLiteral("Choose a List of People");
  options.folder = folder_;
  options.filter = QStringLiteral("Lists of people (CSV, vCard)|*.csv;*.CSV;*.vcf;*.VCF|All files|*");
  options.mustExist = true;
  const QString path = UI().OpenFileName(options);
  if (path.isEmpty()) return;
  const TPeopleListResult read = people_list::ReadFile(path);
  if (!read.ok) {
    UI().ShowInformation(QStringLiteral("The list %1 cannot be used.\n%2").arg(QFileInfo(path).fileName(), read.error));
    return;
  }
  list_ = read.list;
  folder_ = QFileInfo(path).absolutePath();
  const auto count = list_.people.size();
  ListLabel->setText(QStringLiteral("%1: %2 %3")
                         .arg(QFileInfo(path).fileName())
                         .arg(count)
                         .arg(count == 1 ? QStringLiteral("person") : QStringLiteral("people")));
  WarningLabel->setText(list_.warnings.join(QLatin1Char('\n')));
}

void TPeoplePrint::OKButtonClick() {
  if (!HasList()) {
    UI().Beep();
    return;
  }
  done(kModalOk);
}

void TPeoplePrint::PreviewButtonClick() {
  if (!HasList()) {
    UI().Beep();
    return;
  }
  done(kModalPreview);
}

void PeoplePrintCommand(TKvBusinessCardPanel& panel, TPrintCommands& print, const QString& folder, QWidget* parent) {
  TPeopleMerge merge(panel, panel.PersonalInfo());
  TPeoplePrint dialog(merge.Describe(), folder, parent);
  const int result = UI().ShowModal(dialog);
  if (result != kModalOk && result != TPeoplePrint::kModalPreview) return;
  const std::vector<TPersonalInfo> people = dialog.People().people;
  const int perPerson = dialog.PerPersonEdit->value();
  const bool newSheet = dialog.NewSheetCheck->isChecked();
  std::unique_ptr<TPeopleMerge> backMerge;
  const auto prepare = [&](TLabelRun& run) {
    const TPeoplePlan plan = PreparePeopleRun(run, merge, people, perPerson, newSheet);
    // A card printed on both sides has each back filled for the person of its front.
    if (run.BackRun) {
      backMerge = std::make_unique<TPeopleMerge>(run.BackRun->Panel(), panel.PersonalInfo());
      PrepareBackPeople(run, *backMerge, people, plan);
    }
  };
  if (result == kModalOk)
    print.mnuPrintClickPrepared(prepare);
  else
    print.mnuPreviewClickPrepared(prepare);
  merge.Restore();
}
