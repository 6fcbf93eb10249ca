// SPDX-License-Identifier: GPL-3.0-or-later
// Start-up: the command line, busy cursor, single-instance guard, title, main
// window, event loop.
//
//   orvanel [CARD.orv]     opens CARD.orv, or the most recent card
//   orvanel --help | --version

#include "app/Main.h"
#include "objects/ObjectLibraries.h"
#include "platform/base/ProgramDir.h"
#include "platform/graphics/Picture.h"
#include "platform/report/PdfFile.h"
#include "platform/widgets/Guard.h"
#include "platform/widgets/Interaction.h"
#include "platform/widgets/SingleInstance.h"

#include <QApplication>
#include <QFileInfo>
#include <QTimer>
#include <csignal>
#include <cstdio>
#include <cstring>

namespace {

constexpr char kUsage[] = "usage: orvanel [CARD.orv]\n       orvanel --help | --version\n";

constexpr char kHelp[] =
    "\nOrvanel designs business cards and prints them on sheets of card stock.\n"
    "  CARD.orv    open this card file; without one the most recent card opens again.\n"
    "              When Orvanel already runs with the same program folder, the card\n"
    "              opens in that window instead.\n"
    "  --help      show this text\n"
    "  --version   show the version\n"
    "The program folder (preferences ORV.INI, the folders saved, bg and bmbrush) is\n"
    "the program's own folder when it is writable, else the per-user data folder;\n"
    "the environment variable ORVANEL_HOME names another one.\n"
    "Qt's own options (such as -platform) are understood as well.\n";

// --help and --version are answered before the application starts, so that they need no display.
bool AnswersAtOnce(int argc, char** argv, int& status) {
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--") == 0) break;
    if (std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0) {
      std::fputs(kUsage, stdout);
      std::fputs(kHelp, stdout);
      status = 0;
      return true;
    }
    if (std::strcmp(argv[i], "--version") == 0) {
      std::fputs("orvanel " ORVANEL_VERSION "\n", stdout);
      status = 0;
      return true;
    }
  }
  return false;
}

// Qt's own command-line options, which the application takes out of the
// arguments itself: those that take a value, and those that stand alone.
// Either may be written with one dash or two, and a value after "=".
constexpr const char* kQtOptionsWithValue[] = {"platform",
                                               "platformpluginpath",
                                               "platformtheme",
                                               "plugin",
                                               "qwindowgeometry",
                                               "qwindowicon",
                                               "qwindowtitle",
                                               "session",
                                               "display",
                                               "geometry",
                                               "style",
                                               "stylesheet",
                                               "name",
                                               "title",
                                               "visual",
                                               "font",
                                               "fn",
                                               "bg",
                                               "background",
                                               "fg",
                                               "foreground",
                                               "btn",
                                               "button",
                                               "qmljsdebugger",
                                               "ncols",
                                               "cmap"};
constexpr const char* kQtFlags[] = {"reverse", "widgetcount", "nograb", "dograb", "sync", "testability"};

// An option that neither Orvanel nor Qt knows, looked for before the
// application starts: without a display Qt would end the program with an
// abort before the usage could be shown. Empty when there is none.
QString UnknownOption(int argc, char** argv) {
  for (int i = 1; i < argc; ++i) {
    const char* arg = argv[i];
    if (std::strcmp(arg, "--") == 0) break;
    if (arg[0] != '-' || arg[1] == '\0') continue;
    const char* name = arg[1] == '-' ? arg + 2 : arg + 1;
    const char* equals = std::strchr(name, '=');
    const std::size_t length = equals ? static_cast<std::size_t>(equals - name) : std::strlen(name);
    const auto is = [&](const char* known) {
      return std::strlen(known) == length && std::strncmp(name, known, length) == 0;
    };
    bool known = false;
    for (const char* option : kQtOptionsWithValue)
      if (is(option)) {
        known = true;
        if (!equals) ++i;  // its value
      }
    for (const char* flag : kQtFlags) known = known || is(flag);
    if (!known) return QString::fromLocal8Bit(arg);
  }
  return {};
}

// The card file the arguments name (empty for none); false with a reason for arguments that make no sense.
bool CardArgument(const QStringList& args, QString& card, QString& problem) {
  bool optionsEnd = false;
  for (qsizetype i = 1; i < args.size(); ++i) {
    const QString& arg = args[i];
    if (!optionsEnd && arg == QLatin1String("--")) {
      optionsEnd = true;
    } else if (!optionsEnd && arg.startsWith(QLatin1Char('-')) && arg.size() > 1) {
      problem = QStringLiteral("unknown option ") + arg;
      return false;
    } else if (!card.isEmpty()) {
      problem = QStringLiteral("one card file at a time");
      return false;
    } else {
      card = arg;
    }
  }
  return true;
}

// Every event goes through here: memory that runs out in a command that is
// not guarded on its own (a card's menu, a key, a dialog) still ends only
// that command.
class TOrvanelApplication : public QApplication {
 public:
  using QApplication::QApplication;
  bool notify(QObject* receiver, QEvent* event) override {
    bool handled = false;
    if (!RunGuarded([&] { handled = QApplication::notify(receiver, event); })) return true;
    return handled;
  }
};

}  // namespace

int main(int argc, char** argv) {
  int status = 0;
  if (AnswersAtOnce(argc, argv, status)) return status;
  if (const QString unknown = UnknownOption(argc, argv); !unknown.isEmpty()) {
    std::fprintf(stderr, "orvanel: unknown option %s\n%s", unknown.toLocal8Bit().constData(), kUsage);
    return 1;
  }
#ifdef SIGXFSZ
  // A file-size limit fails the save that crosses it, which says so and keeps the old file, instead of
  // ending the program with the user's work.
  ::signal(SIGXFSZ, SIG_IGN);
#endif
  TOrvanelApplication app(argc, argv);
  // The title only: a display name would be appended to every window caption.
  // Set before the program folder is first asked for, which may be named after it.
  QApplication::setApplicationName(QStringLiteral("Orvanel"));
  QApplication::setApplicationVersion(QStringLiteral(ORVANEL_VERSION));
  // Docks and task bars find the menu entry, its name and icon, by this name.
  QGuiApplication::setDesktopFileName(QStringLiteral("org.orvanel.Orvanel"));
  QString card, problem;
  if (!CardArgument(QApplication::arguments(), card, problem)) {
    std::fprintf(stderr, "orvanel: %s\n%s", problem.toLocal8Bit().constData(), kUsage);
    return 1;
  }
  // The running copy has another current folder: it gets the full path.
  if (!card.isEmpty()) card = QFileInfo(card).absoluteFilePath();

  SetBusyCursor();
  // One copy per program folder: a second start hands its card to the running window and ends.
  TSingleInstance instance(
      TSingleInstance::InstanceName(QFileInfo(QCoreApplication::applicationFilePath()).fileName(), ProgramDir()));
  if (!instance.Claim(card)) return 0;
  RemoveLeftoverJobFiles(ProgramDir());
  RegisterAllObjectLibraries();
  // A picture drawn in part is told once the painting that found it is over.
  SetPictureTroubleSink(
      [](const QString& message) { QTimer::singleShot(0, [message] { UI().ShowInformation(message); }); });
  TMainScreen window;
  instance.onActivateRequest = [&window] { BringWindowToFront(window); };
  instance.onOpenRequest = [&window](const QString& path) {
    BringWindowToFront(window);
    window.HandOverCard(path);
  };
  if (!card.isEmpty()) window.SetStartupCard(card);
  RunGuarded([&window] { window.FormActivate(); });
  SetNormalCursor();
  return app.exec();
}
