// SPDX-License-Identifier: GPL-3.0-or-later
// orvanel-batch: the commands and what they share. Each command is a file of
// its own (DumpCommand.cpp, RenderCommand.cpp, ...) and a line in the table
// of BatchCommands.cpp; BatchMain.cpp reads the command line and runs one.
#pragma once

#include "core/Kvfiler.h"
#include "platform/base/Component.h"

#include <QSizeF>
#include <QString>
#include <QStringList>
#include <memory>
#include <span>

class QImage;
class TKvBusinessCardPanel;

namespace batch {

// A command: runs on the whole command line (args[1] is the command's name,
// args[2] its first argument) and returns the program's exit status.
struct TBatchCommand {
  const char* name;
  int (*run)(const QStringList& args);
  int fewestArguments = 1;  // after the command's name
};

// Every command, in the order the usage lists them.
std::span<const TBatchCommand> Commands();

int DumpCommand(const QStringList& args);
int ResaveCommand(const QStringList& args);
int RenderCommand(const QStringList& args);
int PrintCommand(const QStringList& args);
int ExportCommand(const QStringList& args);
int PictureCommand(const QStringList& args);
int StocksCommand(const QStringList& args);

// Exit statuses.
constexpr int kDone = 0;
constexpr int kWrongArguments = 1;  // also a file that cannot be written
constexpr int kCannotRead = 2;      // a card or picture
constexpr int kPrinterRefused = 3;

// A line on standard error.
void Err(const QString& text);
// The usage on standard error; returns kWrongArguments.
int Usage();
// The usage and what each command does, on standard output.
void Help();

// ORVANEL_HOME as the process was started, before main gave the run a
// private program folder: the sheet layout and printer nudges come from there.
QString CallersHome();
void SetCallersHome(const QString& home);

// A card read onto a card panel of the given size in inches, as the program
// opens one. The panel belongs to owner; the objects read are on the panel.
struct TBatchCard {
  TComponent owner;
  TKvBusinessCardPanel* panel = nullptr;
  TFilerResult read;
};

// The card's objects registered, a panel made and the card read onto it;
// null, with the program's message on standard error, when the card cannot
// be read (a missing file cannot be read either).
std::unique_ptr<TBatchCard> OpenCard(const QString& path, QSizeF inches = QSizeF(3.5, 2.0));

// Gives the card's panel the personal information of the program folder's
// preferences, so that barcodes fill their placeholders as in the program.
void FillCodesFromPersonalInfo(TBatchCard& card);
// What may keep each printed barcode from scanning, on standard error, the
// code named as the card stores it: "warning: Special3: …".
void WarnOfCodesThatMayNotScan(const TBatchCard& card);

// Writes a picture as a PNG file, through a temporary file: a failed write
// leaves no partial picture. Returns kDone or kWrongArguments.
int WritePng(const QImage& image, const QString& path);

}  // namespace batch
