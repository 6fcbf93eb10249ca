// SPDX-License-Identifier: GPL-3.0-or-later
// The main window's file commands: New, Open, Delete, Save, Save As, the
// Save and Cancel buttons, the recent files, Exit, and the card file with its
// background companion file.

#include "app/Main.h"

#include "app/CardName.h"
#include "app/CardSides.h"
#include "core/Companion.h"
#include "core/Kvfiler.h"
#include "platform/base/IniFile.h"
#include "platform/widgets/Interaction.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTimer>

namespace {

const QString kCardFilter = QStringLiteral("ORV File|*.orv");
const QString kNotACard = QStringLiteral("Must be a ORV (Orvanel) file");

bool HasCardExtension(const QString& path) {
  return QLatin1Char('.') + QFileInfo(path).suffix().toUpper() == QLatin1String(".ORV");
}

QString CardFolder() {
  QString folder = TMainScreen::SavedFolder();
  if (!folder.endsWith(QLatin1Char('/'))) folder += QLatin1Char('/');
  return folder;
}

// An existing card file picked in the open dialog of the "saved" folder; empty
// when cancelled or when the file is not a card (the user is told).
QString ChooseCardFile(const QString& title) {
  FileDialogOptions options;
  options.title = title;
  options.folder = CardFolder();
  options.filter = kCardFilter;
  options.mustExist = true;
  const QString path = UI().OpenFileName(options);
  if (path.isEmpty()) return {};
  if (!HasCardExtension(path)) {
    UI().ShowInformation(kNotACard);
    return {};
  }
  return path;
}

}  // namespace

bool TMainScreen::SaveBCFile(const QString& path) {
  const TFilerResult written = panel_->SaveToFile(path);
  if (!written) {
    UI().ShowInformation(written.message);
    return false;
  }
  // The front names its back; a back keeps whatever its own companion file names.
  const TFilerResult companion = ShowingBack() ? WriteCompanionFile(path, backgroundFile_)
                                               : WriteCompanionFile(path, backgroundFile_, BackFileName());
  if (!companion) {
    UI().ShowInformation(companion.message);
    return false;
  }
  if (ShowingBack() && QFileInfo(path) != QFileInfo(BackFileName())) {
    // The back saved under another name: the front names that file from now on.
    const TFilerResult front =
        WriteCompanionFile(sides_->frontFile, ReadCompanionFile(sides_->frontFile), QFileInfo(path).absoluteFilePath());
    if (!front) {
      UI().ShowInformation(front.message);
      return false;
    }
    sides_->backFile = QFileInfo(path).absoluteFilePath();
  }
  return true;
}

// By value on purpose: callers pass entries of the recent list, which opening reorders.
void TMainScreen::OpenBCFile(QString path) {  // NOLINT(performance-unnecessary-value-param)
  loading_ = true;
  panel_->ClearObjects();
  panel_->Handle().SetLeft(panel_->Width() + 1);
  backgroundFile_.clear();
  panel_->ClearBackground();
  panel_->Hide();
  const TFilerResult read = panel_->LoadFromFile(path);
  panel_->Show();
  if (read) {
    cardFileName_ = path;
    // The other side of the card on screen is no card of its own for the recent files.
    if (!switchingSide_) {
      recentFiles_.Add(path);
      recentFiles_.Save(TIniFile(IniFileName()));
      RebuildRecentFileEntries();
    }
    const QString background = CompanionBackgroundFile(path);
    if (!background.isEmpty()) {
      backgroundFile_ = background;
      // A picture moved away is no error: the card simply has no background.
      if (QFileInfo(background).isFile()) panel_->LoadBackground(background);
    }
    panel_->Repaint();
  } else {
    panel_->ClearObjects();
    // The card on screen is empty now; it must not keep the name of a file it
    // did not come from, or the next Save would overwrite that file with nothing.
    cardFileName_.clear();
    UI().ShowInformation(QFileInfo(path).isFile() ? CardOpenFailureMessage(path, read.reason)
                                                  : CardNotFoundMessage(path));
  }
  SetChangesMade(false);
  history_->Clear();
  if (!switchingSide_) ResetSides(cardFileName_);
  ProcessMessages();
  loading_ = false;
  Setbuttons();
  panel_->Repaint();
}

bool TMainScreen::CheckSaveNeeded() {
  if (!changesMade_) return true;
  switch (UI().AskYesNoCancel(QStringLiteral("Save changes?"), QStringLiteral("Save"))) {
    case TYesNoCancel::No: return true;
    case TYesNoCancel::Cancel: return false;
    case TYesNoCancel::Yes: break;
  }
  if (cardFileName_.isEmpty()) {
    // Cancelling the save dialog (or the off-card question) after Yes stops the
    // command as Cancel would: the changes stay on screen, unsaved.
    mnuSaveAsClick();
    return !changesMade_;
  }
  if (!SaveBCFile(cardFileName_)) return false;
  changesMade_ = false;
  history_->MarkSaved();
  return true;
}

void TMainScreen::ClearCard() {
  panel_->ClearObjects();
  backgroundFile_.clear();
  panel_->ClearBackground();
  panel_->Repaint();
}

void TMainScreen::New1Click() {
  if (!CheckSaveNeeded()) return;
  loading_ = true;
  ClearCard();
  cardFileName_.clear();
  SetChangesMade(false);
  history_->Clear();
  ResetSides(QString());
  loading_ = false;
  Setbuttons();
}

void TMainScreen::Open1Click() {
  if (!CheckSaveNeeded()) return;
  const QString path = ChooseCardFile(QStringLiteral("Open Business Card"));
  if (!path.isEmpty()) OpenBCFile(path);
}

void TMainScreen::OpenCardFromOutside(const QString& path) {
  const QString full = QFileInfo(path).absoluteFilePath();
  if (!HasCardExtension(full)) {
    UI().ShowInformation(kNotACard);
    return;
  }
  // Opening a missing file would read nothing and give an empty card that bears its name.
  if (!QFileInfo(full).isFile()) {
    UI().ShowInformation(CardNotFoundMessage(full));
    return;
  }
  if (!CheckSaveNeeded()) return;
  OpenBCFile(full);
}

void TMainScreen::HandOverCard(const QString& path) {
  handedOver_.append(path);
  if (!handOverTimer_->isActive()) handOverTimer_->start(0);
}

void TMainScreen::OpenHandedOverCard() {
  if (handedOver_.isEmpty()) return;
  // Not in the middle of a dialog, a print run or the window's own start-up: try again shortly.
  if (QApplication::activeModalWidget() || loading_ || !activated_) {
    handOverTimer_->start(200);
    return;
  }
  OpenCardFromOutside(handedOver_.takeFirst());
  if (!handedOver_.isEmpty() && !handOverTimer_->isActive()) handOverTimer_->start(0);
}

void TMainScreen::Delete1Click() {
  const QString path = ChooseCardFile(QStringLiteral("Delete Business Card"));
  if (path.isEmpty()) return;
  if (!UI().AskYesNo(QStringLiteral("Delete ") + path + QStringLiteral("?"), QStringLiteral("CONFIRM"))) return;
  const TOpenSide side = OpenSideOf(path);
  QFile::remove(path);
  const QString companion = ExistingCompanionFile(path);
  if (!companion.isEmpty()) QFile::remove(companion);
  ForgetDeletedSide(side);
}

bool TMainScreen::ResolveOffCardObjects() {
  const std::vector<TKvGraphicControl*> off = panel_->OffCardObjects();
  if (!off.empty()) {
    const int n = static_cast<int>(off.size());
    const QString text = n == 1 ? QStringLiteral("1 object lies outside the card and will not be saved.")
                                : QStringLiteral("%1 objects lie outside the card and will not be saved.").arg(n);
    const int answer = UI().AskChoice(
        text, QStringLiteral("Save"),
        {QStringLiteral("Remove them"), QStringLiteral("Move them onto the card"), QStringLiteral("Cancel")},
        1);  // Enter keeps everything
    if (answer == 1) {
      const TPanelAction action(*panel_, QStringLiteral("Move Onto Card"));
      panel_->MoveOntoCard(off);
    } else if (answer != 0) {
      return false;
    }
  }
  // What is left is only what nobody can see: objects without width or height.
  const TPanelAction action(*panel_, QStringLiteral("Remove Off-Card Objects"));
  panel_->RemoveStrayObjects();
  return true;
}

void TMainScreen::mnuSaveClick() {
  if (cardFileName_.isEmpty()) {
    UI().Beep();
    return;
  }
  if (!ResolveOffCardObjects()) return;
  if (!SaveBCFile(cardFileName_)) return;
  SetChangesMade(false);
  history_->MarkSaved();
}

void TMainScreen::mnuSaveAsClick() {
  if (!ResolveOffCardObjects()) {
    Setbuttons();
    return;
  }
  const QString folder = CardFolder();
  if (cardFileName_.isEmpty())
    saveDialogFileName_ = ProposeCardFileName(folder, saveDialogFileName_);
  else
    saveDialogFileName_ = QFileInfo(cardFileName_).fileName();
  FileDialogOptions options;
  options.folder = folder;
  options.fileName = saveDialogFileName_;
  options.filter = QStringLiteral("ORV File|*.ORV");
  options.defaultExtension = QStringLiteral("ORV");
  options.promptOverwrite = true;
  const QString path = UI().SaveFileName(options);
  if (!path.isEmpty()) {
    saveDialogFileName_ = path;
    cardFileName_ = path;
    if (SaveBCFile(path)) {
      SetChangesMade(false);
      history_->MarkSaved();
      recentFiles_.Add(path);
      recentFiles_.Save(TIniFile(IniFileName()));
      RebuildRecentFileEntries();
    }
  }
  Setbuttons();
}

void TMainScreen::SavebuttonClick() {
  if (cardFileName_.isEmpty())
    mnuSaveAsClick();
  else
    mnuSaveClick();
}

void TMainScreen::CancelbuttonClick() {
  if (!UI().AskYesNo(QStringLiteral("Cancel all changes?"), QStringLiteral("CANCEL"))) return;
  loading_ = true;
  ClearCard();
  loading_ = false;
  if (!cardFileName_.isEmpty()) OpenBCFile(cardFileName_);
  SetChangesMade(false);
  history_->Clear();
  panel_->Repaint();
}

bool TMainScreen::MRUFileClick(const QString& path) {
  if (!CheckSaveNeeded()) return false;
  if (QFileInfo(path).isFile())
    OpenBCFile(path);
  else
    UI().ShowInformation(path + QStringLiteral(" no longer exists"));
  return true;
}

// Closing asks about unsaved changes (closeEvent), however the window is closed.
void TMainScreen::Exit1Click() { close(); }
