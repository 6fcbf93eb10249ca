// SPDX-License-Identifier: GPL-3.0-or-later
// The main window's Edit and Help commands: default font, personal
// information, background art, help and the About box.

#include "app/Main.h"

#include "app/About.h"
#include "app/Loadbg.h"
#include "app/Persinfo.h"
#include "platform/Help.h"
#include "platform/Interaction.h"
#include "platform/WindowPlacement.h"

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

void TMainScreen::Contents1Click() { ShowHelpContents(); }

void TMainScreen::HelpbuttonClick() { ShowHelpContext(kHelpContext); }

void TMainScreen::About1Click() {
  TAboutBox box(this);
  CenterForm(box);
  UI().ShowModal(box);
}
