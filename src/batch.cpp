// SPDX-License-Identifier: GPL-3.0-or-later
// orvanel-batch: card files without a window.
//
//   orvanel-batch dump CARD.orv                  the objects and their properties as JSON
//   orvanel-batch resave CARD.orv OUT.orv        read and write again
//   orvanel-batch render CARD.orv OUT.png [--zoom Z] [--card WxH]
//                                                the card as the design surface shows it
//   orvanel-batch print CARD.orv OUT.pdf [--sheets N] [--positions LIST] [--outline-test]
//                                                sheets of cards as the Print command makes them
//   orvanel-batch export CARD.orv OUT.(pdf|png|svg) [--dpi D] [--transparent]
//                                                one card at its own size, as it prints
//   orvanel-batch picture IN OUT.png [--width W]
//                                                a bitmap or metafile drawn onto white
//
//   orvanel-batch print CARD.orv --printer NAME [...]
//                                                the same sheets through a printer queue
//
// Exit status: 0 done, 1 wrong arguments or a file that cannot be written,
// 2 a card or picture that cannot be read (the message is the one the program shows),
// 3 a printer that did not take the job.

#include "core/Companion.h"
#include "core/Kvbcpanel.h"
#include "core/Kvfiler.h"
#include "core/Kvgraphc.h"
#include "core/Kvpicblock.h"
#include "platform/base/SafeWrite.h"
#include "platform/graphics/Picture.h"
#include "platform/graphics/Screen.h"
#include "platform/report/ReportPrinter.h"
#include "print/BatchExport.h"
#include "print/BatchPrint.h"

#include "objects/ObjectLibraries.h"

#include <signal.h>
#include <unistd.h>
#include <QApplication>
#include <QBuffer>
#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <QTextStream>
#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <limits>
#include <memory>
#include <new>

namespace {

void Err(const QString& text) {
  std::fputs(text.toLocal8Bit().constData(), stderr);
  std::fputc('\n', stderr);
}

const char kUsage[] =
    "usage: orvanel-batch dump CARD.orv\n"
    "       orvanel-batch resave CARD.orv OUT.orv\n"
    "       orvanel-batch render CARD.orv OUT.png [--zoom Z] [--card WIDTHxHEIGHT]\n"
    "       orvanel-batch print CARD.orv OUT.pdf [--sheets N] [--positions LIST] [--outline-test]\n"
    "                     [--people LIST.csv|LIST.vcf [--per-person N] [--new-sheet-per-person]]\n"
    "                     [--back BACK.orv [--flip long|short]]\n"
    "       orvanel-batch print CARD.orv --printer NAME [--sheets N] [--positions LIST] [--outline-test]\n"
    "       orvanel-batch export CARD.orv OUT.(pdf|png|svg) [--dpi D] [--transparent]\n"
    "       orvanel-batch export CARD.orv OUT.pdf [--bleed 3mm|0.125in] [--crop-marks] [--pdfx] [--back BACK.orv]\n"
    "       orvanel-batch picture IN OUT.png [--width W]\n"
    "       orvanel-batch --help | --version\n";

int Usage() {
  Err(QString::fromLatin1(kUsage) + QStringLiteral("(--card: the card size in inches, 3.5x2 unless given;\n"
                                                   " --positions: card positions from 1, such as 1,4 or 2-5)"));
  return 1;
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
                             "           --printer NAME: through a printer queue instead of a PDF file\n"
                             "           --back BACK.orv: the back card on each sheet's second side;\n"
                             "           --flip long|short: the edge the sheet turns over around, long unless given\n"
                             "  export   one card at its own size, as a PDF, PNG or SVG file\n"
                             "           --dpi D: PNG dots per inch, 300 unless given; --transparent: no white\n"
                             "           print-shop PDF: --bleed L (3mm, 0.125in) past the trim; --crop-marks;\n"
                             "           --pdfx: PDF/X-4 markers; --back BACK.orv: the back on page 2.\n"
                             "           The pre-print check's findings are written as warnings.\n"
                             "  picture  a BMP, WMF or EMF file drawn onto white, as a PNG picture\n"
                             "           --width W: pixels wide, the height following the picture's aspect;\n"
                             "           its natural size at 96 pixels per inch unless given\n"
                             "The sheet layout and printer nudges come from ORV.INI in the program folder\n"
                             "(ORVANEL_HOME); a background picture is found beside the card.\n"
                             "Exit status: 0 done, 1 wrong arguments or a file that cannot be written,\n"
                             "2 a card or picture that cannot be read, 3 a printer that did not take the job.\n");
}

QString JsonString(const QString& s) {
  QString out = QStringLiteral("\"");
  for (const QChar c : s) {
    switch (c.unicode()) {
      case '"': out += QStringLiteral("\\\""); break;
      case '\\': out += QStringLiteral("\\\\"); break;
      case '\n': out += QStringLiteral("\\n"); break;
      case '\r': out += QStringLiteral("\\r"); break;
      case '\t': out += QStringLiteral("\\t"); break;
      default:
        if (c.unicode() < 0x20)
          out += QStringLiteral("\\u%1").arg(c.unicode(), 4, 16, QLatin1Char('0'));
        else
          out += c;
    }
  }
  return out + QLatin1Char('"');
}

QString JsonStrings(const QStringList& list) {
  QStringList parts;
  for (const QString& s : list) parts << JsonString(s);
  return QLatin1Char('[') + parts.join(QStringLiteral(", ")) + QLatin1Char(']');
}

QString JsonValue(const TPropertyVisit& v) {
  const PropInfo& p = *v.prop;
  switch (p.kind) {
    case PropKind::Integer:
    case PropKind::Cursor: return QString::number(std::get<std::int64_t>(v.value));
    case PropKind::Color:
      // As the 32-bit 00BBGGRR value, so that system colours read as 0x800000nn.
      return QString::number(static_cast<std::uint32_t>(std::get<std::int64_t>(v.value)));
    case PropKind::Boolean: return std::get<bool>(v.value) ? QStringLiteral("true") : QStringLiteral("false");
    case PropKind::String: return JsonString(std::get<QString>(v.value));
    case PropKind::Enumeration: {
      const auto i = std::get<std::int64_t>(v.value);
      if (p.type && i >= 0 && i < static_cast<std::int64_t>(p.type->identifiers.size()))
        return JsonString(p.type->identifiers[static_cast<std::size_t>(i)]);
      return QString::number(i);
    }
    case PropKind::Set: {
      QStringList members;
      const auto bits = std::get<std::int64_t>(v.value);
      for (std::size_t i = 0; p.type && i < p.type->identifiers.size() && i < 64; ++i)
        if (bits & (std::int64_t{1} << i)) members << p.type->identifiers[i];
      return JsonStrings(members);
    }
    case PropKind::StringList: return JsonStrings(std::get<QStringList>(v.value));
    case PropKind::Data: {
      const QByteArray block = std::get<QByteArray>(v.value);
      if (block.isEmpty()) return QStringLiteral("null");
      const TGraphicSummary s = SummarizeDataBlock(block);
      return QStringLiteral("{\"graphic\": %1, \"width\": %2, \"height\": %3, \"sha256\": \"%4\"}")
          .arg(JsonString(s.className))
          .arg(s.width)
          .arg(s.height)
          .arg(QString::fromLatin1(QCryptographicHash::hash(block, QCryptographicHash::Sha256).toHex()));
    }
    case PropKind::Nested: break;
  }
  return QStringLiteral("null");
}

QString Dump(const TFilerResult& read) {
  QString out = QStringLiteral("[");
  for (std::size_t i = 0; i < read.objects.size(); ++i) {
    const TKvGraphicControl& o = *read.objects[i];
    out += i ? QStringLiteral(",\n  {") : QStringLiteral("\n  {");
    out += QStringLiteral("\"class\": %1, \"name\": %2, \"properties\": {")
               .arg(JsonString(o.ClassName()), JsonString(read.storedNames[i]));
    QStringList props;
    ForEachProperty(o, o.ClassInfo(), [&](const TPropertyVisit& v) {
      // The object's own name is the record's, given above as stored.
      if (v.fileName == QLatin1String("Name")) return;
      props << QStringLiteral("\n    %1: %2").arg(JsonString(v.fileName), JsonValue(v));
    });
    out += props.join(QLatin1Char(',')) + (props.isEmpty() ? QStringLiteral("}}") : QStringLiteral("\n  }}"));
  }
  return out + (read.objects.empty() ? QStringLiteral("]\n") : QStringLiteral("\n]\n"));
}

struct Options {
  double zoom = 1.0;
  double cardWidth = 3.5, cardHeight = 2.0;
};

bool ParseOptions(const QStringList& args, qsizetype from, Options& options) {
  for (qsizetype i = from; i < args.size(); ++i) {
    if (i + 1 >= args.size()) return false;
    bool ok = false;
    if (args[i] == QLatin1String("--zoom")) {
      options.zoom = args[++i].toDouble(&ok);
      if (!ok || !(options.zoom >= 0.1 && options.zoom <= 8.0)) return false;
    } else if (args[i] == QLatin1String("--card")) {
      const QStringList wh = args[++i].split(QLatin1Char('x'));
      if (wh.size() != 2) return false;
      bool okW = false, okH = false;
      options.cardWidth = wh[0].toDouble(&okW);
      options.cardHeight = wh[1].toDouble(&okH);
      if (!okW || !okH || !(options.cardWidth > 0 && options.cardWidth <= 20) ||
          !(options.cardHeight > 0 && options.cardHeight <= 20))
        return false;
    } else {
      return false;
    }
  }
  return true;
}

// Reads a card onto the panel as the program opens one; a missing file cannot be read either.
bool ReadCard(TKvBusinessCardPanel& panel, const QString& path, TFilerResult& result) {
  if (QFileInfo(path).isFile()) result = panel.LoadFromFile(path);
  if (!QFileInfo(path).isFile() || !result) {
    Err(CardOpenFailureMessage(path, result.reason));
    return false;
  }
  return true;
}

// Writes a picture as a PNG file, through a temporary file: a failed write leaves no partial picture.
int WritePng(const QImage& image, const QString& path) {
  QByteArray png;
  QBuffer buffer(&png);
  QString reason;
  if (!buffer.open(QIODevice::WriteOnly) || !image.save(&buffer, "PNG")) {
    Err(CannotWriteMessage(path, QStringLiteral("The picture could not be encoded")));
    return 1;
  }
  if (!WriteFileAtomically(path, png, reason)) {
    Err(CannotWriteMessage(path, reason));
    return 1;
  }
  return 0;
}

// The largest picture the command draws, on either side.
constexpr int kMaxPictureSide = 16384;

// picture IN OUT.png [--width W]: a bitmap or metafile drawn onto white.
int DrawPicture(const QStringList& args) {
  if (args.size() != 4 && args.size() != 6) return Usage();
  int width = 0;
  if (args.size() == 6) {
    bool ok = false;
    width = args[5].toInt(&ok);
    if (args[4] != QLatin1String("--width") || !ok || width < 1 || width > kMaxPictureSide) return Usage();
  }
  TPicture picture;
  if (!picture.LoadFromFile(args[2]).isEmpty() || !picture.HasGraphic()) {
    Err(QStringLiteral("Error loading file!"));
    return 2;
  }
  const TGraphic& graphic = *picture.Graphic();
  // A metafile's aspect is its box's or frame's, before rounding to pixels.
  QSizeF natural(std::max(1, graphic.Width()), std::max(1, graphic.Height()));
  if (const auto* meta = dynamic_cast<const TMetafile*>(&graphic);
      meta && meta->SizeF().width() > 0 && meta->SizeF().height() > 0)
    natural = meta->SizeF();
  int height;
  if (width == 0) {
    width = std::clamp(graphic.Width(), 1, kMaxPictureSide);
    height = std::clamp(graphic.Height(), 1, kMaxPictureSide);
  } else {
    height = static_cast<int>(
        std::clamp<long long>(std::llround(width * natural.height() / natural.width()), 1, kMaxPictureSide));
  }
  QImage image(width, height, QImage::Format_RGB32);
  image.fill(Qt::white);
  image.setDotsPerMeterX(3780);
  image.setDotsPerMeterY(3780);
  {
    QPainter painter(&image);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
    graphic.Draw(painter, QRectF(0, 0, width, height));
  }
  return WritePng(image, args[3]);
}

// ORVANEL_HOME as the process was started, before main gave the run a private program folder.
QString callersHome;

// print --printer: through a real printer queue. Exit status 0 when the
// queue took the job (with a warning when it holds it, paused), 3 when it
// did not, with the reason on standard error.
int PrintToPrinter(TKvBasePanel& panel, const QString& card, const TBatchPrintOptions& options) {
  TReportPrinter printer;
  QString error, warning;
  const int status =
      BatchPrintToPrinter(panel, card, options, ProgramPreferencesFile(callersHome), printer, error, warning);
  if (!warning.isEmpty()) Err(QStringLiteral("warning: ") + warning);
  if (status != 0) Err(error);
  return status;
}

int Run(const QStringList& args) {
  if (args.size() >= 2) {
    if (args[1] == QLatin1String("--help") || args[1] == QLatin1String("-h")) {
      Help();
      return 0;
    }
    if (args[1] == QLatin1String("--version")) {
      QTextStream(stdout) << QStringLiteral("orvanel-batch " ORVANEL_VERSION "\n");
      return 0;
    }
    if (args[1].startsWith(QLatin1Char('-'))) {
      Err(QStringLiteral("orvanel-batch: unknown option ") + args[1]);
      return Usage();
    }
  }
  if (args.size() < 3) return Usage();
  if (args[1] == QLatin1String("picture")) return DrawPicture(args);
  const QString& command = args[1];
  const QString& card = args[2];
  Options options;
  TBatchPrintOptions printOptions;
  if (command == QLatin1String("print") && !ParseBatchPrintOptions(args.mid(3), printOptions)) return Usage();
  if (command == QLatin1String("dump") && args.size() != 3) return Usage();
  if (command == QLatin1String("resave") && args.size() != 4) return Usage();
  if (command == QLatin1String("render") && (args.size() < 4 || !ParseOptions(args, 4, options))) return Usage();
  if (command == QLatin1String("export") && args.size() < 4) return Usage();
  if (command != QLatin1String("dump") && command != QLatin1String("resave") && command != QLatin1String("render") &&
      command != QLatin1String("print") && command != QLatin1String("export"))
    return Usage();

  RegisterAllObjectLibraries();
  TComponent owner;
  auto* panel = new TKvBusinessCardPanel(&owner);
  const int ppi = Screen::PixelsPerInch();
  panel->SetBounds(0, 0, static_cast<int>(std::lround(options.cardWidth * ppi)),
                   static_cast<int>(std::lround(options.cardHeight * ppi)));
  panel->SetShape(lsRectangle);
  panel->SetDrawOutline(false);
  panel->SetShowGrid(false);

  TFilerResult read;
  if (!ReadCard(*panel, card, read)) return 2;

  if (command == QLatin1String("dump")) {
    QTextStream(stdout) << Dump(read);
    return 0;
  }
  if (command == QLatin1String("print") && !printOptions.printer.isEmpty())
    return PrintToPrinter(*panel, card, printOptions);
  if (command == QLatin1String("print")) {
    QString error;
    const int status = BatchPrint(*panel, card, printOptions, ProgramPreferencesFile(callersHome), error);
    if (!error.isEmpty()) Err(error);
    return status;
  }
  if (command == QLatin1String("export")) {
    QString error;
    QStringList warnings;
    const int status = BatchExport(*panel, card, args.mid(3), ProgramPreferencesFile(callersHome), error, warnings);
    for (const QString& warning : warnings) Err(QStringLiteral("warning: ") + warning);
    if (status != 0) Err(error);
    return status;
  }
  if (command == QLatin1String("resave")) {
    // The objects keep the names they were stored with, so that a card resaves to its own bytes.
    for (std::size_t i = 0; i < read.objects.size(); ++i) read.objects[i]->SetName(read.storedNames[i]);
    const TFilerResult written = panel->SaveToFile(args[3]);
    if (!written) {
      Err(written.message);
      return 1;
    }
    return 0;
  }

  const QString background = CompanionBackgroundFile(card);
  if (!background.isEmpty() && QFileInfo::exists(background)) {
    const QString error = panel->LoadBackground(background);
    if (!error.isEmpty()) Err(error);
  }
  panel->Handle().DeselectAll();
  panel->SetScaleFactor(static_cast<float>(options.zoom));
  panel->PaintNow();
  QImage image = panel->Surface().copy(0, 0, panel->Width(), panel->Height());
  // 96 pixels per inch.
  image.setDotsPerMeterX(3780);
  image.setDotsPerMeterY(3780);
  return WritePng(image, args[3]);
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

int main(int argc, char** argv) {
  bool platformGiven = !qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM");
  for (int i = 1; i < argc; ++i)
    if (qstrcmp(argv[i], "-platform") == 0) platformGiven = true;
  if (!platformGiven) qputenv("QT_QPA_PLATFORM", "offscreen");
  // Cards are laid out at 96 pixels per inch, the program's design resolution.
  if (qEnvironmentVariableIsEmpty("QT_FONT_DPI")) qputenv("QT_FONT_DPI", "96");
  // A private program folder: the panel deletes its clipboard file when it goes,
  // which must not be the clipboard of a running copy of the program.
  callersHome = qEnvironmentVariable("ORVANEL_HOME");
  RemoveFoldersOfDeadRuns();
  QTemporaryDir home(QDir::tempPath() + QLatin1Char('/') + kPrivateFolderPrefix +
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
  try {
    return Run(QCoreApplication::arguments());
  } catch (const std::bad_alloc&) {
    Err(QStringLiteral("There is not enough memory to finish this command."));
    return 1;
  }
}
