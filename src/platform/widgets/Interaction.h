// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The one place the program talks to the user modally: message boxes, the
// common dialogs, modal dialogs and popup menus. Tests install their own
// service to script the answers and record the questions.

#include "platform/graphics/Color.h"

#include <QPoint>
#include <QString>
#include <QStringList>
#include <memory>

class QDialog;
class QWidget;
class TFont;
class TPopupMenu;

// The answers of a question with Yes, No and Cancel.
enum class TYesNoCancel { Yes, No, Cancel };

struct FileDialogOptions {
  QString title;
  QString folder;
  QString fileName;
  QString filter;            // "ORV File|*.ORV" style: description|patterns pairs
  QString defaultExtension;  // without the dot
  bool mustExist = false;
  bool promptOverwrite = false;
};

class UserInteraction {
 public:
  virtual ~UserInteraction() = default;
  // A message box captioned "Information".
  virtual void ShowInformation(const QString& text);
  // A message box with an error icon and an OK button.
  virtual void ShowError(const QString& text);
  virtual bool AskYesNo(const QString& text, const QString& caption);
  // Yes, No and Cancel buttons; Escape and the close box answer Cancel.
  virtual TYesNoCancel AskYesNoCancel(const QString& text, const QString& caption);
  // A question with buttons of its own captions, in order; returns the index
  // of the one chosen. Escape and the close box choose the last one, which
  // must be the answer that changes nothing; Enter chooses defaultAnswer.
  virtual int AskChoice(const QString& text, const QString& caption, const QStringList& answers, int defaultAnswer);
  virtual void Beep();
  virtual bool ChooseColor(TColor& color);
  virtual bool ChooseFont(TFont& font);
  // Empty when cancelled.
  virtual QString OpenFileName(const FileDialogOptions& options);
  virtual QString SaveFileName(const FileDialogOptions& options);
  // Runs a dialog modally and returns its result code.
  virtual int ShowModal(QDialog& dialog);
  virtual void PopupMenu(TPopupMenu& menu, QPoint screenPos);

  // The window dialogs centre over and message boxes belong to.
  static QWidget* MainWindow();
  static void SetMainWindow(QWidget* window);
};

// The current service; the default one shows real dialogs.
UserInteraction& UI();
// Installs a service (tests); null restores the default. Returns the previous one.
std::unique_ptr<UserInteraction> SetUI(std::unique_ptr<UserInteraction> service);

// Converts "Desc|*.a;*.b|Desc2|*.c" into Qt's "Desc (*.a *.b);;Desc2 (*.c)".
QString ToQtFilter(const QString& filter);
