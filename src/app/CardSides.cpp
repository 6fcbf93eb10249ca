// SPDX-License-Identifier: GPL-3.0-or-later
// The main window's two sides of a card: the "Back Side" command and its
// dialog, the Front/Back switch over the design surface, the side in the
// caption, the bleed and safe-area guides and the duplex test page.

#include "app/CardSides.h"

#include "app/CardGuides.h"
#include "app/Main.h"
#include "core/Companion.h"
#include "core/Kvfiler.h"
#include "platform/base/Component.h"
#include "platform/base/IniFile.h"
#include "platform/graphics/Screen.h"
#include "platform/widgets/Interaction.h"
#include "platform/widgets/WhatsThisHelp.h"
#include "print/PrintCommands.h"

#include <QAction>
#include <QBoxLayout>
#include <QButtonGroup>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>

TBackSideDialog::TBackSideDialog(const QString& backFile, bool onBack, QWidget* parent)
    : TModalDialog(parent, QStringLiteral("Back Side"), QSize(360, 128), false) {
  setObjectName(QStringLiteral("BackSideDialog"));
  BackLabel = new QLabel(backFile.isEmpty() ? QStringLiteral("The card has no back side.")
                                            : QStringLiteral("Back side: ") + QDir::toNativeSeparators(backFile),
                         this);
  BackLabel->setObjectName(QStringLiteral("BackLabel"));
  BackLabel->setGeometry(12, 10, 336, 36);
  BackLabel->setWordWrap(true);
  ChooseButton = new QPushButton(QStringLiteral("&Choose..."), this);
  ChooseButton->setObjectName(QStringLiteral("ChooseButton"));
  ChooseButton->setGeometry(12, 56, 104, 26);
  ChooseButton->setEnabled(!onBack);
  SetControlHelp(*ChooseButton,
                 QStringLiteral("Names a card file as the back of this card; a name that does not exist yet "
                                "makes an empty back."),
                 kHelpContext);
  SwitchButton = new QPushButton(onBack ? QStringLiteral("Edit &Front") : QStringLiteral("&Edit Back"), this);
  SwitchButton->setObjectName(QStringLiteral("SwitchButton"));
  SwitchButton->setGeometry(124, 56, 104, 26);
  SwitchButton->setEnabled(!backFile.isEmpty());
  SetControlHelp(*SwitchButton, QStringLiteral("Puts the other side of the card on the design surface."), kHelpContext);
  RemoveButton = new QPushButton(QStringLiteral("&Remove"), this);
  RemoveButton->setObjectName(QStringLiteral("RemoveButton"));
  RemoveButton->setGeometry(236, 56, 112, 26);
  RemoveButton->setEnabled(!backFile.isEmpty() && !onBack);
  SetControlHelp(*RemoveButton,
                 QStringLiteral("The card has no back side any more; the back's own card file stays on disk."),
                 kHelpContext);
  auto* close = new QPushButton(QStringLiteral("Close"), this);
  close->setObjectName(QStringLiteral("CloseButton"));
  close->setGeometry(268, 94, 80, 26);
  connect(close, &QPushButton::clicked, this, [this] { done(kModalCancel); });
  connect(ChooseButton, &QPushButton::clicked, this, [this] { done(bcChoose); });
  connect(SwitchButton, &QPushButton::clicked, this, [this] { done(bcSwitch); });
  connect(RemoveButton, &QPushButton::clicked, this, [this] { done(bcRemove); });
  CenterOverMainWindow(*this);
}

// ---------------------------------------------------------------- the main window's side

const QString& TMainScreen::BackFileName() const { return sides_->backFile; }

bool TMainScreen::ShowingBack() const { return sides_->onBack; }

void TMainScreen::ResetSides(const QString& cardFile) {
  *sides_ = TCardSides();
  if (!cardFile.isEmpty()) sides_->backFile = CompanionBackFile(cardFile);
  UpdateSideSwitch();
}

void TMainScreen::SetBackFile(const QString& file) {
  if (sides_->onBack || file == sides_->backFile) return;
  sides_->backFile = file;
  sides_->otherSteps = TUndoHistory();
  sides_->otherStepsKept = false;
  SetChangesMade(true);
  UpdateSideSwitch();
  Setbuttons();
}

TMainScreen::TOpenSide TMainScreen::OpenSideOf(const QString& path) const {
  const TCardSides& s = *sides_;
  if (s.backFile.isEmpty()) return TOpenSide::None;
  const QFileInfo file(path);
  if (file == QFileInfo(s.backFile)) return TOpenSide::Back;
  const QString front = s.onBack ? s.frontFile : cardFileName_;
  if (!front.isEmpty() && file == QFileInfo(front)) return TOpenSide::Front;
  return TOpenSide::None;
}

void TMainScreen::ForgetDeletedSide(TOpenSide side) {
  TCardSides& s = *sides_;
  if (side == TOpenSide::Back) {
    if (s.onBack) {
      // What was on screen of the back went with its file: nothing to save, the front comes back.
      SetChangesMade(false);
      if (!ShowSide(false)) return;
    }
    s.backFile.clear();
    s.otherSteps = TUndoHistory();
    s.otherStepsKept = false;
    // The front on disk must not go on naming a file that is gone.
    if (!cardFileName_.isEmpty() && !CompanionBackFile(cardFileName_).isEmpty()) {
      const TFilerResult written = WriteCompanionFile(cardFileName_, ReadCompanionFile(cardFileName_), QString());
      if (!written) UI().ShowInformation(written.message);
    }
  } else if (side == TOpenSide::Front && s.onBack) {
    // The back on screen has no front any more: it is a card of its own, with whatever back it names itself.
    ResetSides(cardFileName_);
  } else {
    return;
  }
  UpdateSideSwitch();
  Setbuttons();
}

QString TMainScreen::SideCaption() const {
  if (sides_->backFile.isEmpty()) return {};
  if (!sides_->onBack) return QStringLiteral(" (Front)");
  return QStringLiteral(" (Back of %1)").arg(QFileInfo(sides_->frontFile).fileName());
}

bool TMainScreen::ShowSide(bool back) {
  TCardSides& s = *sides_;
  if (back == s.onBack) return true;
  if (back && s.backFile.isEmpty()) return false;
  if (back && cardFileName_.isEmpty()) {
    UI().ShowInformation(QStringLiteral("Save the card first: its back side is named beside it."));
    return false;
  }
  if (!CheckSaveNeeded()) return false;
  // The steps of the side that goes stay valid only if its file is what they end at.
  const bool keep = !changesMade_ && history_->AtSavedState();
  TUndoHistory leaving;
  history_->SwapSteps(leaving);
  const QString target = back ? s.backFile : s.frontFile;
  const QString leavingFile = cardFileName_;
  switchingSide_ = true;
  OpenBCFile(target);
  if (cardFileName_ != target) {
    // The other side cannot be read (the message was shown): the side that was on screen comes back.
    OpenBCFile(leavingFile);
    history_->SwapSteps(leaving);
    switchingSide_ = false;
    UpdateSideSwitch();
    return false;
  }
  switchingSide_ = false;
  if (back) s.frontFile = leavingFile;
  s.onBack = back;
  if (s.otherStepsKept) history_->SwapSteps(s.otherSteps);
  s.otherSteps = keep ? std::move(leaving) : TUndoHistory();
  s.otherStepsKept = keep;
  UpdateSideSwitch();
  Setbuttons();
  return true;
}

void TMainScreen::BackSide1Click() {
  TBackSideDialog dialog(sides_->backFile, sides_->onBack, this);
  const int choice = UI().ShowModal(dialog);
  if (choice == TBackSideDialog::bcSwitch) {
    ShowSide(!sides_->onBack);
  } else if (choice == TBackSideDialog::bcRemove) {
    SetBackFile(QString());
  } else if (choice == TBackSideDialog::bcChoose) {
    FileDialogOptions options;
    options.title = QStringLiteral("Back Side");
    options.folder = cardFileName_.isEmpty() ? SavedFolder() : QFileInfo(cardFileName_).absolutePath();
    options.fileName = cardFileName_.isEmpty()
                           ? QStringLiteral("Back.orv")
                           : QFileInfo(cardFileName_).completeBaseName() + QStringLiteral(" back.orv");
    options.filter = QStringLiteral("ORV File|*.orv");
    options.defaultExtension = QStringLiteral("orv");
    QString file = UI().SaveFileName(options);
    if (file.isEmpty()) return;
    file = QFileInfo(file).absoluteFilePath();
    if (!cardFileName_.isEmpty() && QFileInfo(file) == QFileInfo(cardFileName_)) {
      UI().ShowInformation(QStringLiteral("A card cannot be its own back side."));
      return;
    }
    if (!QFileInfo::exists(file)) {
      // A new back: an empty card of the same size.
      TComponent owner;
      auto* empty = new TKvBusinessCardPanel(&owner);
      empty->SetBounds(0, 0, panel_->Width(), panel_->Height());
      const TFilerResult written = empty->SaveToFile(file);
      if (!written) {
        UI().ShowInformation(written.message);
        return;
      }
    }
    SetBackFile(file);
  }
}

void TMainScreen::BuildSideSwitch(QWidget* bar) {
  auto* group = new QButtonGroup(this);
  group->setExclusive(true);
  auto* row = qobject_cast<QBoxLayout*>(bar->layout());
  for (const bool back : {false, true}) {
    auto* button = new QToolButton(bar);
    button->setObjectName(back ? QStringLiteral("BackButton") : QStringLiteral("FrontButton"));
    button->setText(back ? QStringLiteral("Back") : QStringLiteral("Front"));
    button->setCheckable(true);
    button->setAutoRaise(true);
    button->setToolTip(back ? QStringLiteral("Edit the back of the card")
                            : QStringLiteral("Edit the front of the card"));
    SetControlHelp(*button,
                   QStringLiteral("Front and Back: which side of the card is on the design surface. A card gets a "
                                  "back with File, Back Side."),
                   kHelpContext);
    group->addButton(button);
    if (row) row->addWidget(button);
    connect(button, &QToolButton::clicked, this, [this, back] {
      ShowSide(back);
      UpdateSideSwitch();
    });
    (back ? backButton_ : frontButton_) = button;
  }
  UpdateSideSwitch();
}

void TMainScreen::UpdateSideSwitch() {
  if (!frontButton_ || !sides_) return;
  const bool hasBack = !sides_->backFile.isEmpty();
  frontButton_->setEnabled(hasBack);
  backButton_->setEnabled(hasBack);
  frontButton_->setChecked(!sides_->onBack);
  backButton_->setChecked(sides_->onBack);
}

void TMainScreen::PlaceGuides() {
  if (!guides_) return;
  const QRect card = panel_->Host()->geometry();
  // Pixels per inch as the card is shown, whatever zooms or magnifies it.
  const double width = static_cast<double>(layout_.Width);
  guides_->SetCard(
      card, width > 0 ? card.width() / width : Screen::PixelsPerInch() * static_cast<double>(panel_->ScaleFactor()));
  guides_->raise();
}

void TMainScreen::ReadGuidePreferences() {
  // The safe area in tenths of a millimetre, as the Export dialog keeps it.
  guides_->SetSafeMarginMm(
      TIniFile(IniFileName()).ReadInteger(QStringLiteral("Guides"), QStringLiteral("SafeAreaTenthsMm"), 30) / 10.0);
}

void TMainScreen::ShowBleedAndSafeArea1Click() {
  QAction* entry = MenuEntry(QStringLiteral("ShowBleedAndSafeArea1"));
  const bool show = entry ? entry->isChecked() : !guides_->isVisible();
  ReadGuidePreferences();
  PlaceGuides();
  guides_->setVisible(show);
}

void TMainScreen::DuplexTestPage1Click() { print_->DuplexTestPage1Click(); }
