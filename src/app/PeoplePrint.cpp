// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/PeoplePrint.h"

#include "platform/base/IniFile.h"
#include "platform/widgets/Interaction.h"
#include "platform/widgets/NumberField.h"
#include "platform/widgets/WhatsThisHelp.h"
#include "print/BackCard.h"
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

constexpr int kWidth = 460;
constexpr int kHeight = 372 + TDialogBar::kHeight;

const QString kFileKey = QStringLiteral("File");
const QString kPerPersonKey = QStringLiteral("CardsPerPerson");
const QString kNewSheetKey = QStringLiteral("NewSheetPerPerson");

}  // namespace

TPeoplePrint::TPeoplePrint(TPeopleMerge& merge, const QString& folder, QWidget* parent)
    : TModalDialog(parent, QStringLiteral("Print for a List of People"), QSize(kWidth, kHeight), false),
      merge_(merge),
      folder_(folder) {
  setObjectName(QStringLiteral("PeoplePrint"));
  ListButton = new QPushButton(QStringLiteral("&List..."), this);
  ListButton->setObjectName(QStringLiteral("ListButton"));
  ListButton->setGeometry(12, 12, 90, 25);
  SetControlHelp(*ListButton,
                 QStringLiteral("Chooses the list of people: a CSV file whose first row names the columns (Name, "
                                "Company, Job Title, Street, Phone, E-mail, any other) or a vCard file."),
                 kHelpContext);
  ListLabel = new QLabel(QStringLiteral("No list chosen"), this);
  ListLabel->setObjectName(QStringLiteral("ListLabel"));
  ListLabel->setGeometry(112, 16, kWidth - 124, 18);

  auto* perLabel = new QLabel(QStringLiteral("&Cards per person"), this);
  perLabel->setGeometry(12, 51, 120, 16);
  PerPersonEdit = new QSpinBox(this);
  PerPersonEdit->setObjectName(QStringLiteral("PerPersonEdit"));
  PerPersonEdit->setGeometry(140, 48, 60, 22);
  PerPersonEdit->setRange(1, 99);
  PerPersonEdit->setValue(1);
  perLabel->setBuddy(PerPersonEdit);
  RefuseUnreadableNumber(*PerPersonEdit, QStringLiteral("Cards per person"));
  SetControlHelp(*PerPersonEdit, QStringLiteral("How many cards each person gets."), kHelpContext);
  NewSheetCheck = new QCheckBox(QStringLiteral("Each person starts a &new sheet"), this);
  NewSheetCheck->setObjectName(QStringLiteral("NewSheetCheck"));
  NewSheetCheck->setGeometry(12, 78, kWidth - 24, 20);
  SetControlHelp(*NewSheetCheck,
                 QStringLiteral("Tick to give every person sheets of their own; otherwise the next person's cards "
                                "follow on the same sheet."),
                 kHelpContext);

  auto* matchLabel = new QLabel(QStringLiteral("Texts that show each person's details:"), this);
  matchLabel->setGeometry(12, 108, kWidth - 24, 16);
  MatchList = new QListWidget(this);
  MatchList->setObjectName(QStringLiteral("MatchList"));
  MatchList->setGeometry(12, 128, kWidth - 24, 110);
  MatchList->setWordWrap(true);
  SetControlHelp(*MatchList,
                 QStringLiteral("The card's texts that take each person's values, as they read on the card: a text "
                                "that is exactly one of your personal details, or that names a field or a column of "
                                "the list in braces, such as {Name} or {Department}. A field the list has no column "
                                "for keeps the card's own value."),
                 kHelpContext);
  auto* noticeLabel = new QLabel(QStringLiteral("What will not print as the list has it:"), this);
  noticeLabel->setGeometry(12, 246, kWidth - 24, 16);
  NoticeList = new QListWidget(this);
  NoticeList->setObjectName(QStringLiteral("NoticeList"));
  NoticeList->setGeometry(12, 266, kWidth - 24, 96);
  NoticeList->setWordWrap(true);
  SetControlHelp(*NoticeList,
                 QStringLiteral("Values cut short, columns that no text shows and placeholders that name nothing in "
                                "the list. A value too wide for the card is first set in a smaller font, down to "
                                "6 points, and only then cut at the card's edge."),
                 kHelpContext);

  TDialogBarTexts texts = TDialogBarTexts::Standard();
  TDialogBar* bar = AddBottomBar(kHelpContext, 260, kWidth - 40, texts);
  bar->OkButton()->setText(QStringLiteral("&Print"));
  PreviewButton = new QPushButton(QStringLiteral("Pre&view"), bar);
  PreviewButton->setObjectName(QStringLiteral("PreviewButton"));
  PreviewButton->setGeometry(bar->CancelButton()->geometry().translated(bar->CancelButton()->width() + 8, 0));
  SetControlHelp(*bar->OkButton(), QStringLiteral("Prints the cards of every person on the list."), kHelpContext);
  SetControlHelp(*PreviewButton,
                 QStringLiteral("Shows the sheets before printing them; closing the preview comes back here."),
                 kHelpContext);
  SetControlHelp(*bar->CancelButton(), QStringLiteral("Closes the dialog without printing."), kHelpContext);
  SetControlHelp(*bar->HelpButton(), QStringLiteral("Opens the help page of this dialog."), kHelpContext);
  SetControlHelp(*bar->WhatsThisButton(),
                 QStringLiteral("What's this? Click this button, then click any control to read what it does."),
                 kHelpContext);
  disconnect(bar->OkButton(), nullptr, nullptr, nullptr);
  connect(bar->OkButton(), &QPushButton::clicked, this, &TPeoplePrint::OKButtonClick);
  connect(PreviewButton, &QPushButton::clicked, this, &TPeoplePrint::PreviewButtonClick);
  connect(ListButton, &QPushButton::clicked, this, &TPeoplePrint::ListButtonClick);
  ShowMatches();
  CenterOverMainWindow(*this);
}

void TPeoplePrint::ShowMatches() {
  MatchList->clear();
  NoticeList->clear();
  const QStringList matches = merge_.Describe();
  if (matches.isEmpty())
    MatchList->addItem(
        QStringLiteral("None: every card would be the same. Type a field's or a column's name in braces into a "
                       "text, such as {Name}, {Phone 1} or {Department}, or pick a value from a card text's "
                       "Personal Information menu."));
  MatchList->addItems(matches);
  if (!HasList()) return;
  MatchList->addItems(merge_.KeptFields());
  QStringList notices = list_.warnings;
  for (const TTextCut& cut : merge_.FindCuts()) notices.append(merge_.CutMessage(cut));
  for (const QString& column : merge_.UnusedColumns())
    notices.append(QStringLiteral("The column %1 matches no field and no text of the card.").arg(column));
  for (const QString& placeholder : merge_.UnknownPlaceholders())
    notices.append(
        QStringLiteral("%1 names no field and no column of the list; it prints as written.").arg(placeholder));
  NoticeList->addItems(notices);
}

bool TPeoplePrint::LoadList(const QString& path, QString& error) {
  TPeopleListResult read = people_list::ReadFile(path);
  if (!read.ok) {
    error = read.error;
    return false;
  }
  list_ = std::move(read.list);
  merge_.SetList(list_);
  listFile_ = QFileInfo(path).absoluteFilePath();
  folder_ = QFileInfo(path).absolutePath();
  const auto count = list_.people.size();
  ListLabel->setText(QStringLiteral("%1: %2 %3")
                         .arg(QFileInfo(path).fileName())
                         .arg(count)
                         .arg(count == 1 ? QStringLiteral("person") : QStringLiteral("people")));
  ShowMatches();
  return true;
}

void TPeoplePrint::ListButtonClick() {
  FileDialogOptions options;
  options.title = QStringLiteral("Choose a List of People");
  options.folder = folder_;
  options.filter = QStringLiteral("Lists of people (CSV, vCard)|*.csv;*.CSV;*.vcf;*.VCF|All files|*");
  options.mustExist = true;
  const QString path = UI().OpenFileName(options);
  if (path.isEmpty()) return;
  QString error;
  if (!LoadList(path, error))
    UI().ShowInformation(QStringLiteral("The list %1 cannot be used.\n%2").arg(QFileInfo(path).fileName(), error));
}

void TPeoplePrint::OKButtonClick() {
  if (!HasList()) {
    UI().Beep();
    return;
  }
  if (TakeNumberFields(*this)) done(kModalOk);
}

void TPeoplePrint::PreviewButtonClick() {
  if (!HasList()) {
    UI().Beep();
    return;
  }
  if (TakeNumberFields(*this)) done(kModalPreview);
}

void TPeoplePrint::RestoreSettings(const QString& iniFile) {
  const TIniFile ini(iniFile);
  PerPersonEdit->setValue(ini.ReadInteger(kSection, kPerPersonKey, 1));
  NewSheetCheck->setChecked(ini.ReadBool(kSection, kNewSheetKey, false));
  const QString file = ini.ReadString(kSection, kFileKey, QString());
  if (file.isEmpty()) return;
  folder_ = QFileInfo(file).absolutePath();
  QString error;
  // A list that is gone or changed beyond reading is simply not chosen; the folder is still where to look.
  if (!LoadList(file, error))
    ListLabel->setText(QStringLiteral("No list chosen (%1 cannot be read)").arg(QFileInfo(file).fileName()));
}

void TPeoplePrint::SaveSettings(const QString& iniFile) const {
  const TIniFile ini(iniFile);
  ini.WriteString(kSection, kFileKey, listFile_);
  ini.WriteInteger(kSection, kPerPersonKey, PerPersonEdit->value());
  ini.WriteBool(kSection, kNewSheetKey, NewSheetCheck->isChecked());
}

void PeoplePrintCommand(TKvBusinessCardPanel& panel, TPrintCommands& print, const QString& folder, QWidget* parent) {
  TPeopleMerge merge(panel, panel.PersonalInfo());
  TPeoplePrint dialog(merge, folder, parent);
  const QString iniFile = IniFileName();
  dialog.RestoreSettings(iniFile);
  for (;;) {
    const int result = UI().ShowModal(dialog);
    if (result != kModalOk && result != TPeoplePrint::kModalPreview) return;
    dialog.SaveSettings(iniFile);
    const std::size_t people = dialog.People().people.size();
    const int perPerson = dialog.PerPersonEdit->value();
    const bool newSheet = dialog.NewSheetCheck->isChecked();
    std::unique_ptr<TPeopleMerge> backMerge;
    const auto prepare = [&](TLabelRun& run) {
      const TPeoplePlan plan = PreparePeopleRun(run, merge, people, perPerson, newSheet);
      // A card printed on both sides has each back filled for the person of its front.
      if (run.BackRun) {
        backMerge = std::make_unique<TPeopleMerge>(run.BackRun->Panel(), panel.PersonalInfo());
        backMerge->SetList(dialog.People());
        PrepareBackPeople(run, *backMerge, plan);
      }
    };
    bool printNow = result == kModalOk;
    if (!printNow) printNow = print.mnuPreviewClickPrepared(prepare);
    merge.Restore();
    if (!printNow) continue;  // back from the preview: the dialog again, with its list and settings
    print.mnuPrintClickPrepared(prepare);
    merge.Restore();
    return;
  }
}
