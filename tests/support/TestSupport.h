// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Helpers for driving widgets with real mouse and key events, a clock the
// test moves by hand, a scripted interaction service, and fixture paths.

#include "platform/widgets/Interaction.h"

#include <QByteArray>
#include <QPoint>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class QProcess;
class QWidget;
class TMenuItem;
class TWinControl;
class TPopupMenu;

namespace testing_support {

// A parameterised test's name from its case's own label: the label's words
// run together, each begun with a capital, everything but letters and digits
// left out ("byte-order mark and CRLF" gives "ByteOrderMarkAndCRLF") except
// between two numbers ("3.0" gives "3_0"), so the name is the same on every
// run and says which case it is.
std::string CaseName(std::string_view label);

// Sends press, move and release events with explicit buttons and modifiers.
void Press(QWidget* w, QPoint p, Qt::MouseButton button = Qt::LeftButton, Qt::KeyboardModifiers mods = {});
void Move(QWidget* w, QPoint p, Qt::MouseButtons buttons = Qt::LeftButton, Qt::KeyboardModifiers mods = {});
void Release(QWidget* w, QPoint p, Qt::MouseButton button = Qt::LeftButton, Qt::KeyboardModifiers mods = {});
void DoubleClick(QWidget* w, QPoint p, Qt::MouseButton button = Qt::LeftButton);
void KeyDown(QWidget* w, int qtKey, Qt::KeyboardModifiers mods = {});
void KeyUp(QWidget* w, int qtKey, Qt::KeyboardModifiers mods = {});
// The same, sent to a windowed control's host widget.
void Press(TWinControl* c, QPoint p, Qt::MouseButton button = Qt::LeftButton, Qt::KeyboardModifiers mods = {});
void Move(TWinControl* c, QPoint p, Qt::MouseButtons buttons = Qt::LeftButton, Qt::KeyboardModifiers mods = {});
void Release(TWinControl* c, QPoint p, Qt::MouseButton button = Qt::LeftButton, Qt::KeyboardModifiers mods = {});
void DoubleClick(TWinControl* c, QPoint p, Qt::MouseButton button = Qt::LeftButton);
void KeyDown(TWinControl* c, int qtKey, Qt::KeyboardModifiers mods = {});
void KeyUp(TWinControl* c, int qtKey, Qt::KeyboardModifiers mods = {});

// A clock the test advances; installed for the lifetime of the object.
class ManualClock {
 public:
  explicit ManualClock(std::uint32_t start = 1000);
  ~ManualClock();
  void Advance(std::uint32_t ms) { now_ += ms; }
  std::uint32_t Now() const { return now_; }

 private:
  std::uint32_t now_;
};

// Holds the Shift key down (as the keyboard reports it) while it lives.
class ShiftHeld {
 public:
  explicit ShiftHeld(bool down = true);
  ~ShiftHeld();
};

// An interaction service that records what was asked and answers from scripts.
class ScriptedUI : public UserInteraction {
 public:
  QStringList informations;
  QStringList questions;
  int beeps = 0;
  std::deque<bool> yesNoAnswers;                // default No when empty
  std::deque<TYesNoCancel> yesNoCancelAnswers;  // default No when empty
  std::deque<int> choices;                      // index of the answer; default the last (cancel) when empty
  std::vector<int> choiceDefaults;              // the answer Enter would have given, for each choice asked
  std::deque<std::optional<TColor>> colors;     // nullopt: cancelled; empty: cancelled
  std::function<int(QDialog&)> onModal;         // default: reject (2)
  TPopupMenu* poppedMenu = nullptr;
  QPoint popupPos;
  int popups = 0;
  QStringList errors;
  // The file dialogs' answers, in turn (empty string or none left: cancelled), and the options each was shown with.
  std::deque<QString> openFileNames;
  std::deque<QString> saveFileNames;
  std::vector<FileDialogOptions> fileDialogs;
  std::function<bool(TFont&)> onChooseFont;  // default: cancelled

  void ShowInformation(const QString& text) override { informations << text; }
  void ShowError(const QString& text) override { errors << text; }
  bool ChooseFont(TFont& font) override { return onChooseFont ? onChooseFont(font) : false; }
  QString OpenFileName(const FileDialogOptions& options) override;
  QString SaveFileName(const FileDialogOptions& options) override;
  bool AskYesNo(const QString& text, const QString& caption) override;
  TYesNoCancel AskYesNoCancel(const QString& text, const QString& caption) override;
  int AskChoice(const QString& text, const QString& caption, const QStringList& answers, int defaultAnswer) override;
  void Beep() override { ++beeps; }
  bool ChooseColor(TColor& color) override;
  int ShowModal(QDialog& dialog) override;
  void PopupMenu(TPopupMenu& menu, QPoint screenPos) override;
};

// Installs a ScriptedUI for the lifetime of the object.
class ScopedUI {
 public:
  ScopedUI();
  ~ScopedUI();
  ScriptedUI& operator*() { return *ui_; }
  ScriptedUI* operator->() { return ui_; }

 private:
  ScriptedUI* ui_;
  std::unique_ptr<UserInteraction> previous_;
};

// A disk that takes only so many bytes per file while the object lives:
// writes past the limit fail for every user, root included (a file size
// limit, with its signal ignored).
class FileSizeLimit {
 public:
  explicit FileSizeLimit(std::uint64_t bytes);
  ~FileSizeLimit();
  FileSizeLimit(const FileSizeLimit&) = delete;
  FileSizeLimit& operator=(const FileSizeLimit&) = delete;
  bool Applied() const { return applied_; }

 private:
  std::uint64_t oldLimit_ = 0;
  void (*oldHandler_)(int) = nullptr;
  bool applied_ = false;
};

// A path under the repository's reference files in tests/fixtures/ ("cards/01-empty-card.orv").
QString Fixture(const QString& relative);

// Captions of a menu's direct entries, in order.
QStringList Captions(const TMenuItem& item);

// A full disk without root or mounts: runs body in a forked child process
// whose files cannot grow beyond limit bytes, with SIGXFSZ ignored, so that a
// write past the limit fails (EFBIG) as a write to a full disk does. The
// limit stays in the child. Returns what body returned, or -1 when the
// child did not end normally.
int RunWithFileSizeLimit(long limit, const std::function<int()>& body);

// The same limit for a program started by process (set in the child before exec).
void LimitFileSize(QProcess& process, long limit);

// A whole file's bytes, empty when it cannot be read.
QByteArray ReadText(const QString& path);
// Writes bytes as a file's whole content, making its folder when missing.
void WriteText(const QString& path, const QByteArray& text);

}  // namespace testing_support
