// SPDX-License-Identifier: GPL-3.0-or-later
// orvanel-batch: messages, the usage, reading a card onto a panel and
// writing a PNG file, for every command.
#include "batch/BatchCommands.h"

#include "core/Companion.h"
#include "core/Kvbcpanel.h"
#include "objects/ObjectLibraries.h"
#include "platform/base/SafeWrite.h"
#include "platform/graphics/Screen.h"

#include <QBuffer>
#include <QFileInfo>
#include <QImage>
#include <QTextStream>
#include <cmath>
#include <cstdio>

namespace batch {
namespace {

const char kUsage[] =
    "usage: orvanel-batch dump CARD.orv\n"
    "       orvanel-batch resave CARD.orv OUT.orv\n"
    "       orvanel-batch render CARD.orv OUT.png [--zoom Z] [--card WIDTHxHEIGHT]\n"
    "       orvanel-batch print CARD.orv OUT.pdf [--sheets N] [--positions LIST] [--outline-test] [--stock NAME]\n"
    "                     [--people LIST.csv|LIST.vcf [--per-person N] [--new-sheet-per-person]]\n"
    "                     [--back BACK.orv [--flip long|short]]\n"
    "       orvanel-batch print CARD.orv --printer NAME [the same options as to a file]\n"
    "       orvanel-batch export CARD.orv OUT.(pdf|png|svg) [--dpi D] [--transparent]\n"
    "       orvanel-batch export CARD.orv OUT.pdf [--bleed 3mm|0.125in] [--crop-marks] [--pdfx] [--back BACK.orv]\n"
    "       orvanel-batch picture IN OUT.png [--width W]\n"
    "       orvanel-batch stocks [TEXT] [--all] [--templates FOLDER]\n"
    "       orvanel-batch --help | --version\n";

QString callersHome;

}  // namespace

void Err(const QString& text) {
  std::fputs(text.toLocal8Bit().constData(), stderr);
  std::fputc('\n', stderr);
}

int Usage() {
  Err(QString::fromLatin1(kUsage) + QStringLiteral("(--card: the card size in inches, 3.5x2 unless given;\n"
                                                   " --positions: card positions from 1, such as 1,4 or 2-5)"));
  return kWrongArguments;
}

void Help() {
  QTextStream(stdout) << QString::fromLatin1(kUsage)
                      << QStringLiteral(
                             "\nReads Orvanel card files without a window.\n"
                             "  dump     the card's objects and their properties as JSON\n"
                             "  resave   read the card and write it again\n"
                             "  render   the card as the design surface shows it, as a PNG picture\n"
                             "           --zoom Z: 0.1 to 8, 1 unless given; --card: the card size in inches\n"
                             "  print    sheets of cards as the Print command makes them, as a PDF file\n"
                             "           --sheets N: pages; --positions LIST: positions from 1, such as 1,4 or 2-5;\n"
                             "           --outline-test: only the card outlines\n"
                             "           --people LIST: a card for each person of a CSV or vCard list;\n"
                             "           --per-person N: cards for each person; --new-sheet-per-person\n"
                             "           --printer NAME: through a printer queue instead of a PDF file, with the\n"
                             "           printer's calibration when it has one\n"
                             "           --stock NAME: on a card stock's layout, such as \"Avery 8371\"\n"
                             "           --back BACK.orv: the back card on each sheet's second side;\n"
                             "           --flip long|short: the edge the sheet turns over around, long unless given\n"
                             "  export   one card at its own size, as a PDF, PNG or SVG file\n"
                             "           --dpi D: PNG dots per inch, 300 unless given; --transparent: no white\n"
                             "           print-shop PDF: --bleed L (3mm, 0.125in) past the trim; --crop-marks;\n"
                             "           --pdfx: PDF/X-4 markers; --back BACK.orv: the back on page 2.\n"
                             "           The pre-print check's findings are written as warnings.\n"
                             "  picture  a BMP, WMF, EMF, PNG, JPEG, GIF or SVG file drawn onto white, as a PNG\n"
                             "           picture\n"
                             "           --width W: pixels wide, the height following the picture's aspect;\n"
                             "           its natural size at 96 pixels per inch unless given\n"
                             "  stocks   the card stocks whose brand, part number, description or size hold TEXT:\n"
                             "           brand, part, card size, cards per sheet and paper, one a line;\n"
                             "           --all: label stocks too; --templates FOLDER: gLabels templates there\n"
                             "The sheet layout and printer nudges come from ORV.INI in the program folder\n"
                             "(ORVANEL_HOME); a background picture is found beside the card.\n"
                             "Exit status: 0 done, 1 wrong arguments or a file that cannot be written,\n"
                             "2 a card or picture that cannot be read, 3 a printer that did not take the job.\n");
}

QString CallersHome() { return callersHome; }

void SetCallersHome(const QString& home) { callersHome = home; }

std::unique_ptr<TBatchCard> OpenCard(const QString& path, QSizeF inches) {
  RegisterAllObjectLibraries();
  auto card = std::make_unique<TBatchCard>();
  auto* panel = new TKvBusinessCardPanel(&card->owner);
  card->panel = panel;
  const int ppi = Screen::PixelsPerInch();
  panel->SetBounds(0, 0, static_cast<int>(std::lround(inches.width() * ppi)),
                   static_cast<int>(std::lround(inches.height() * ppi)));
  panel->SetShape(lsRectangle);
  panel->SetDrawOutline(false);
  panel->SetShowGrid(false);
  if (QFileInfo(path).isFile()) card->read = panel->LoadFromFile(path);
  if (!QFileInfo(path).isFile() || !card->read) {
    Err(QFileInfo(path).isFile() ? CardOpenFailureMessage(path, card->read.reason) : CardNotFoundMessage(path));
    return nullptr;
  }
  return card;
}

int WritePng(const QImage& image, const QString& path) {
  QByteArray png;
  QBuffer buffer(&png);
  QString reason;
  if (!buffer.open(QIODevice::WriteOnly) || !image.save(&buffer, "PNG")) {
    Err(CannotWriteMessage(path, QStringLiteral("The picture could not be encoded")));
    return kWrongArguments;
  }
  if (!WriteFileAtomically(path, png, reason)) {
    Err(CannotWriteMessage(path, reason));
    return kWrongArguments;
  }
  return kDone;
}

}  // namespace batch
