// SPDX-License-Identifier: GPL-3.0-or-later
#include "TestSupport.h"

#include "platform/base/Clock.h"
#include "platform/graphics/Screen.h"
#include "platform/widgets/Menus.h"
#include "platform/widgets/WinControl.h"

#include <sys/resource.h>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QProcess>
#include <QWidget>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <csignal>

namespace testing_support {

std::string CaseName(std::string_view label) {
  std::string name;
  bool wordStart = true;
  for (const char c : label) {
    const bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
    const bool digit = c >= '0' && c <= '9';
    if (!letter && !digit) {
      wordStart = true;
      continue;
    }
    // Numbers stay apart: "3.0" gives "3_0", not 30.
    if (wordStart && digit && !name.empty() && name.back() >= '0' && name.back() <= '9') name += '_';
    name += wordStart && c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
    wordStart = false;
  }
  return name;
}

namespace {
void SendMouse(QWidget* w, QEvent::Type type, QPoint p, Qt::MouseButton button, Qt::MouseButtons buttons,
               Qt::KeyboardModifiers mods) {
  QMouseEvent event(type, QPointF(p), QPointF(w->mapToGlobal(p)), button, buttons, mods);
  QApplication::sendEvent(w, &event);
}
}  // namespace

void Press(QWidget* w, QPoint p, Qt::MouseButton button, Qt::KeyboardModifiers mods) {
  SendMouse(w, QEvent::MouseButtonPress, p, button, button, mods);
}

void Move(QWidget* w, QPoint p, Qt::MouseButtons buttons, Qt::KeyboardModifiers mods) {
  // A move has no button of its own, so Qt expects NoButton here and the held ones in the buttons
  // set.
  SendMouse(w, QEvent::MouseMove, p, Qt::NoButton, buttons, mods);
}

void Release(QWidget* w, QPoint p, Qt::MouseButton button, Qt::KeyboardModifiers mods) {
  // The released button is already missing from the buttons still held.
  SendMouse(w, QEvent::MouseButtonRelease, p, button, Qt::NoButton, mods);
}

void DoubleClick(QWidget* w, QPoint p, Qt::MouseButton button) {
  Press(w, p, button);
  Release(w, p, button);
  // Qt sends the double-click event in place of the second press, so the full order is press,
  // release, double-click, release.
  SendMouse(w, QEvent::MouseButtonDblClick, p, button, button, {});
  Release(w, p, button);
}

void KeyDown(QWidget* w, int qtKey, Qt::KeyboardModifiers mods) {
  QKeyEvent event(QEvent::KeyPress, qtKey, mods);
  QApplication::sendEvent(w, &event);
}

void KeyUp(QWidget* w, int qtKey, Qt::KeyboardModifiers mods) {
  QKeyEvent event(QEvent::KeyRelease, qtKey, mods);
  QApplication::sendEvent(w, &event);
}

void Press(TWinControl* c, QPoint p, Qt::MouseButton button, Qt::KeyboardModifiers mods) {
  Press(c->Host(), p, button, mods);
}
void Move(TWinControl* c, QPoint p, Qt::MouseButtons buttons, Qt::KeyboardModifiers mods) {
  Move(c->Host(), p, buttons, mods);
}
void Release(TWinControl* c, QPoint p, Qt::MouseButton button, Qt::KeyboardModifiers mods) {
  Release(c->Host(), p, button, mods);
}
void DoubleClick(TWinControl* c, QPoint p, Qt::MouseButton button) { DoubleClick(c->Host(), p, button); }
void KeyDown(TWinControl* c, int qtKey, Qt::KeyboardModifiers mods) { KeyDown(c->Host(), qtKey, mods); }
void KeyUp(TWinControl* c, int qtKey, Qt::KeyboardModifiers mods) { KeyUp(c->Host(), qtKey, mods); }

ManualClock::ManualClock(std::uint32_t start) : now_(start) {
  // The source reads this object's counter through its address, so the destructor has to take the
  // source out again.
  Clock::SetSource([this] { return now_; });
}
ManualClock::~ManualClock() { Clock::SetSource({}); }

ShiftHeld::ShiftHeld(bool down) {
  Screen::SetShiftSource([down] { return down; });
}
// Tests never read the real keyboard: events they sent earlier would leak into it.
ShiftHeld::~ShiftHeld() {
  Screen::SetShiftSource([] { return false; });
}

bool ScriptedUI::AskYesNo(const QString& text, const QString& caption) {
  questions << caption + QStringLiteral(": ") + text;
  if (yesNoAnswers.empty()) return false;
  const bool answer = yesNoAnswers.front();
  yesNoAnswers.pop_front();
  return answer;
}

TYesNoCancel ScriptedUI::AskYesNoCancel(const QString& text, const QString& caption) {
  questions << caption + QStringLiteral(": ") + text;
  if (yesNoCancelAnswers.empty()) return TYesNoCancel::No;
  const TYesNoCancel answer = yesNoCancelAnswers.front();
  yesNoCancelAnswers.pop_front();
  return answer;
}

int ScriptedUI::AskChoice(const QString& text, const QString& caption, const QStringList& answers, int defaultAnswer) {
  choiceDefaults.push_back(defaultAnswer);
  questions << caption + QStringLiteral(": ") + text + QStringLiteral(" [") + answers.join(QStringLiteral(" | ")) +
                   QStringLiteral("]");
  if (choices.empty()) return static_cast<int>(answers.size()) - 1;
  const int answer = choices.front();
  choices.pop_front();
  return answer;
}

bool ScriptedUI::ChooseColor(TColor& color) {
  if (colors.empty()) return false;
  const auto answer = colors.front();
  colors.pop_front();
  // A scripted cancel is used up like any other answer but leaves the caller's colour untouched.
  if (!answer) return false;
  color = *answer;
  return true;
}

namespace {
QString NextAnswer(std::deque<QString>& answers) {
  if (answers.empty()) return {};
  QString answer = answers.front();
  answers.pop_front();
  return answer;
}
}  // namespace

QString ScriptedUI::OpenFileName(const FileDialogOptions& options) {
  fileDialogs.push_back(options);
  return NextAnswer(openFileNames);
}

QString ScriptedUI::SaveFileName(const FileDialogOptions& options) {
  fileDialogs.push_back(options);
  return NextAnswer(saveFileNames);
}

int ScriptedUI::ShowModal(QDialog& dialog) { return onModal ? onModal(dialog) : 2; }

void ScriptedUI::PopupMenu(TPopupMenu& menu, QPoint screenPos) {
  poppedMenu = &menu;
  popupPos = screenPos;
  ++popups;
}

ScopedUI::ScopedUI() {
  auto ui = std::make_unique<ScriptedUI>();
  // The plain pointer is kept because ownership moves to SetUI, which hands back the service to
  // restore later.
  ui_ = ui.get();
  previous_ = SetUI(std::move(ui));
}
ScopedUI::~ScopedUI() { SetUI(std::move(previous_)); }

FileSizeLimit::FileSizeLimit(std::uint64_t bytes) {
  oldHandler_ = std::signal(SIGXFSZ, SIG_IGN);
  rlimit limit{};
  if (getrlimit(RLIMIT_FSIZE, &limit) != 0) return;
  oldLimit_ = limit.rlim_cur;
  limit.rlim_cur = bytes;
  applied_ = setrlimit(RLIMIT_FSIZE, &limit) == 0;
}

FileSizeLimit::~FileSizeLimit() {
  if (applied_) {
    rlimit limit{};
    getrlimit(RLIMIT_FSIZE, &limit);
    limit.rlim_cur = oldLimit_;
    setrlimit(RLIMIT_FSIZE, &limit);
  }
  std::signal(SIGXFSZ, oldHandler_);
}

QString Fixture(const QString& relative) {
  return QDir(QStringLiteral(ORVANEL_SOURCE_DIR)).absoluteFilePath(QStringLiteral("tests/fixtures/") + relative);
}

QStringList Captions(const TMenuItem& item) {
  QStringList out;
  for (int i = 0; i < item.Count(); ++i) out << item.Items(i)->Caption();
  return out;
}

namespace {

void ApplyFileSizeLimit(long limit) {
  std::signal(SIGXFSZ, SIG_IGN);
  const rlimit r{static_cast<rlim_t>(limit), static_cast<rlim_t>(limit)};
  setrlimit(RLIMIT_FSIZE, &r);
}

}  // namespace

int RunWithFileSizeLimit(long limit, const std::function<int()>& body) {
  const pid_t child = fork();
  if (child == 0) {
    ApplyFileSizeLimit(limit);
    _exit(body());
  }
  if (child < 0) return -1;
  int status = 0;
  if (waitpid(child, &status, 0) != child || !WIFEXITED(status)) return -1;
  return WEXITSTATUS(status);
}

void LimitFileSize(QProcess& process, long limit) {
  process.setChildProcessModifier([limit] { ApplyFileSizeLimit(limit); });
}

QByteArray ReadText(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return {};
  return file.readAll();
}

void WriteText(const QString& path, const QByteArray& text) {
  QDir().mkpath(QFileInfo(path).absolutePath());
  QFile file(path);
  file.open(QIODevice::WriteOnly | QIODevice::Truncate);
  file.write(text);
}

}  // namespace testing_support
