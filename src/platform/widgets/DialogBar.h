// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What every dialog of the program shares: the modal results 1 (Ok) and 2
// (Cancel, Escape or closing the window), the dialog font, centring over the
// main window, the bottom bar with "Ok", "Cancel", "Help" and a what's-this
// button, and a "What's this?" entry in the context menu of each control.

#include <QDialog>
#include <QFont>
#include <QIcon>
#include <QPalette>
#include <QString>

class QComboBox;
class QMenu;
class QPushButton;
class QToolButton;

constexpr int kModalOk = 1;
constexpr int kModalCancel = 2;

// The what's-this texts of the bar's three buttons.
struct TDialogBarTexts {
  QString ok, cancel, help;
  // "Click to accept and return to the previous screen" and its siblings.
  static TDialogBarTexts Standard();
};

// The bar across the bottom of a dialog. "Ok" is the default button and
// accepts, "Cancel" rejects, "Help" opens the dialog's help topic and the
// what's-this button lets the user click a control to read its text.
class TDialogBar : public QWidget {
 public:
  static constexpr int kHeight = 49;

  TDialogBar(QDialog& dialog, int helpContext, int helpLeft, int whatsThisLeft,
             const TDialogBarTexts& texts = TDialogBarTexts::Standard());

  QPushButton* OkButton() const { return ok_; }
  QPushButton* CancelButton() const { return cancel_; }
  QPushButton* HelpButton() const { return help_; }
  QToolButton* WhatsThisButton() const { return whatsThis_; }
  int HelpContext() const { return helpContext_; }

 private:
  QPushButton* ok_;
  QPushButton* cancel_;
  QPushButton* help_;
  QToolButton* whatsThis_;
  int helpContext_;
};

// A modal dialog with the program's frame: no title-bar buttons, the dialog
// font, a client area of the given size (fixed unless sizeable) and, once
// added, the bottom bar kept across the full width.
class TModalDialog : public QDialog {
 public:
  TModalDialog(QWidget* parent, const QString& caption, QSize clientSize, bool sizeable);

  // Ok closes the dialog once every guarded number field takes what it shows.
  void accept() override;
  void reject() override { done(kModalCancel); }

  TDialogBar* Bar() const { return bar_; }

 protected:
  TDialogBar* AddBottomBar(int helpContext, int helpLeft, int whatsThisLeft,
                           const TDialogBarTexts& texts = TDialogBarTexts::Standard());
  void resizeEvent(QResizeEvent* event) override;
  // Before the dialog first shows, every what's-this text that leads nowhere
  // gets the line that opens the dialog's help topic.
  void showEvent(QShowEvent* event) override;

 private:
  TDialogBar* bar_ = nullptr;
};

// The what's-this button's question mark, drawn in the palette's button text
// so that it shows on light and dark themes, sharp at one and two device
// pixels per pixel.
QIcon WhatsThisIcon(const QPalette& palette);

// Arial with a character height of 11 pixels.
QFont DialogFont();
// Moves a window so that it lies centred over the main window (when there is one):
// left = main left + (main width - window width) div 2, top likewise.
void CenterOverMainWindow(QWidget& window);
// A drop-down whose open list is never wider than a third of the screen:
// longer entries are cut with "..." and show whole as their tool tip.
void KeepDropDownNarrow(QComboBox& box);
// Gives a control its what's-this text and a "What's this?" entry in its context menu.
void SetWhatsThis(QWidget& control, const QString& text);
// The context menu such a control shows: the usual editing entries for edits,
// then "What's this?". The caller owns it.
QMenu* CreateWhatsThisMenu(QWidget& control);
