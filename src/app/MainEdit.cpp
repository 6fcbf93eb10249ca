// SPDX-License-Identifier: GPL-3.0-or-later
// The main window's Edit and Help commands: default font, personal
// information, background art, help and the About box.

#include "app/Main.h"

#include "app/About.h"
#include "app/Loadbg.h"
#include "app/Persinfo.h"
#include "platform/widgets/Help.h"
#include "platform/widgets/Interaction.h"
#include "platform/widgets/WindowPlacement.h"

#include <QAction>
#include <QFileInfo>

void TMainScreen::mnuDefaultFontClick() {
  TFont font;
  font.Assign(panel_->Font());
  if (UI().ChooseFont(font)) panel_->Font().Assign(font);
  SetDefaultFontCaption();
  SavePreferences();
}

void TMainScreen::PersonalInformation1Click() {
  TPersonalInformation dialog(this);
  LoadPreferences();
  dialog.SetInfo(personal_);
  CenterForm(dialog);
  if (UI().ShowModal(dialog) != kModalOk) return;
  personal_ = dialog.Info();
  SavePreferences();
  SetPanelPersonalInfo();
}

void TMainScreen::mnuSetorChangeBackgroundArtClick() {
  TLoadBackGround dialog(this);
  dialog.Preselect(backgroundFile_);
  const TPanelAction action(*panel_, QStringLiteral("Background Art"));
  const int result = UI().ShowModal(dialog);
  if (result == kModalOk) {
    backgroundFile_ = dialog.SelectedFile();
    // The panel decides whether the picture can be read; an unreadable one leaves no background.
    panel_->LoadBackground(backgroundFile_);
    panel_->Repaint();
    SetChangesMade(true);
  } else if (result == TLoadBackGround::kModalNone) {
    backgroundFile_.clear();
    panel_->ClearBackground();
    panel_->Repaint();
    SetChangesMade(true);
  }
}

void TMainScreen::RestoreBackground(const QString& file) {
  backgroundFile_ = file;
  // As opening a card does: a picture moved away meanwhile leaves the card without one.
  if (file.isEmpty() || !QFileInfo(file).isFile())
    panel_->ClearBackground();
  else
    panel_->LoadBackground(file);
  panel_->Repaint();
}

void TMainScreen::mnuUndoClick() {
  const bool loading = loading_;
  loading_ = true;
  const bool undone = history_->Undo();
  loading_ = loading;
  if (undone) SetChangesMade(!history_->AtSavedState());
}

void TMainScreen::mnuRedoClick() {
  const bool loading = loading_;
  loading_ = true;
  const bool redone = history_->Redo();
  loading_ = loading;
  if (redone) SetChangesMade(!history_->AtSavedState());
}

void TMainScreen::UpdateUndoEntries() {
  if (QAction* undo = MenuEntry(QStringLiteral("mnuUndo"))) {
    undo->setEnabled(history_->CanUndo());
    undo->setText(history_->CanUndo() ? QStringLiteral("&Undo ") + history_->UndoName() : QStringLiteral("&Undo"));
  }
  if (QAction* redo = MenuEntry(QStringLiteral("mnuRedo"))) {
    redo->setEnabled(history_->CanRedo());
    redo->setText(history_->CanRedo() ? QStringLiteral("&Redo ") + history_->RedoName() : QStringLiteral("&Redo"));
  }
}

void TMainScreen::Contents1Click() { ShowHelpContents(); }

void TMainScreen::HelpbuttonClick() { ShowHelpContext(kHelpContext); }

void TMainScreen::About1Click() {
  TAboutBox box(this);
  CenterForm(box);
  UI().ShowModal(box);
}
