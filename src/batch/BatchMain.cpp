// SPDX-License-Identifier: GPL-3.0-or-later
// orvanel-batch: card files without a window.
//
//   orvanel-batch dump CARD.orv                  the objects and their properties as JSON
//   orvanel-batch resave CARD.orv OUT.orv        read and write again
//   orvanel-batch render CARD.orv OUT.png [--zoom Z] [--card WxH]
//                                                the card as the design surface shows it
//   orvanel-batch print CARD.orv OUT.pdf [--sheets N] [--positions LIST] [--outline-test]
//                                                sheets of cards as the Print command makes them
//                                                (--back BACK.orv [--flip long|short]: both sides)
//   orvanel-batch export CARD.orv OUT.(pdf|png|svg) [--dpi D] [--transparent]
//                                                one card at its own size, as it prints
//   orvanel-batch export CARD.orv OUT.pdf [--bleed L] [--crop-marks] [--pdfx] [--back BACK.orv]
//                                                the print-shop PDF
//   orvanel-batch picture IN OUT.png [--width W]
//                                                a bitmap or metafile drawn onto white
//
//   orvanel-batch print CARD.orv --printer NAME [...]
//                                                the same sheets through a printer queue
//
// Exit status: 0 done, 1 wrong arguments or a file that cannot be written,
// 2 a card or picture that cannot be read (the message is the one the program shows),
// 3 a printer that did not take the job.
//
// This file reads the program's own options and runs one command; each
// command is a file of its own beside it, listed in BatchCommands.cpp.

#include "batch/BatchCommands.h"
#include "platform/graphics/Picture.h"

#include <signal.h>
#include <unistd.h>
#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <QTextStream>
#include <cerrno>
#include <limits>
#include <memory>
#include <new>

namespace batch {
namespace {

// Options of the program, then one command by its name.
int Run(const QStringList& args) {
  if (args.size() >= 2) {
    if (args[1] == QLatin1String("--help") || args[1] == QLatin1String("-h")) {
      Help();
      return kDone;
    }
    if (args[1] == QLatin1String("--version")) {
      QTextStream(stdout) << QStringLiteral("orvanel-batch " ORVANEL_VERSION "\n");
      return kDone;
    }
    if (args[1].startsWith(QLatin1Char('-'))) {
      Err(QStringLiteral("orvanel-batch: unknown option ") + args[1]);
      return Usage();
    }
  }
  if (args.size() < 2) return Usage();
  for (const TBatchCommand& command : Commands())
    if (args[1] == QLatin1String(command.name))
      return args.size() < 2 + command.fewestArguments ? Usage() : command.run(args);
  return Usage();
}

const QString kPrivateFolderPrefix = QStringLiteral("orvanel-batch-");

// Private folders of runs that were killed before they could remove theirs:
// "orvanel-batch-PID-XXXXXX" in the temporary folder, PID no longer running.
void RemoveFoldersOfDeadRuns() {
  const QDir temp(QDir::tempPath());
  const QFileInfoList entries =
      temp.entryInfoList({kPrivateFolderPrefix + QLatin1Char('*')}, QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden);
  for (const QFileInfo& entry : entries) {
    if (entry.isSymLink() || entry.ownerId() != ::getuid()) continue;
    const QStringList parts = entry.fileName().mid(kPrivateFolderPrefix.size()).split(QLatin1Char('-'));
    if (parts.size() != 2) continue;
    bool ok = false;
    const long long pid = parts[0].toLongLong(&ok);
    if (!ok || pid <= 0 || pid > std::numeric_limits<pid_t>::max()) continue;
    // Running, or not this user's to judge.
    if (::kill(static_cast<pid_t>(pid), 0) == 0 || errno != ESRCH) continue;
    QDir(entry.filePath()).removeRecursively();
  }
}

}  // namespace
}  // namespace batch

int main(int argc, char** argv) {
  bool platformGiven = !qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM");
  for (int i = 1; i < argc; ++i)
    if (qstrcmp(argv[i], "-platform") == 0) platformGiven = true;
  if (!platformGiven) qputenv("QT_QPA_PLATFORM", "offscreen");
#ifdef SIGXFSZ
  // A file-size limit fails the write that crosses it, which says so, instead of ending the run unannounced.
  ::signal(SIGXFSZ, SIG_IGN);
#endif
  // Cards are laid out at 96 pixels per inch, the program's design resolution.
  if (qEnvironmentVariableIsEmpty("QT_FONT_DPI")) qputenv("QT_FONT_DPI", "96");
  // A private program folder: the panel deletes its clipboard file when it goes,
  // which must not be the clipboard of a running copy of the program.
  batch::SetCallersHome(qEnvironmentVariable("ORVANEL_HOME"));
  batch::RemoveFoldersOfDeadRuns();
  QTemporaryDir home(QDir::tempPath() + QLatin1Char('/') + batch::kPrivateFolderPrefix +
                     QString::number(QCoreApplication::applicationPid()) + QStringLiteral("-XXXXXX"));
  if (home.isValid()) qputenv("ORVANEL_HOME", home.path().toLocal8Bit());
  // Reading, rewriting and rendering a card make no widget, so they need only
  // the graphical application; printing goes through the printer kit, which
  // gets the full one.
  const bool printing = argc > 1 && qstrcmp(argv[1], "print") == 0;
  std::unique_ptr<QGuiApplication> app;
  if (printing)
    app = std::make_unique<QApplication>(argc, argv);
  else
    app = std::make_unique<QGuiApplication>(argc, argv);
  // A picture drawn in part says so on the error output; the command goes on with what was drawn.
  SetPictureTroubleSink([](const QString& message) { batch::Err(message); });
  try {
    return batch::Run(QCoreApplication::arguments());
  } catch (const std::bad_alloc&) {
    batch::Err(QStringLiteral("There is not enough memory to finish this command."));
    return 1;
  }
}
