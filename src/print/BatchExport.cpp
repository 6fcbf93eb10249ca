// SPDX-License-Identifier: GPL-3.0-or-later
#include "print/BatchExport.h"

#include "core/Companion.h"
#include "platform/base/IniFile.h"
#include "print/BackCard.h"
#include "print/CardExport.h"
#include "print/PrePrintCheck.h"
#include "print/PrintPreferences.h"
#include "print/PrintShopExport.h"

#include <QDir>
#include <QFileInfo>

namespace {

TPrePrintLimits PrePrintLimits(const TPrintShopOptions& shop) {
  TPrePrintLimits limits;
  limits.width = shop.width;
  limits.height = shop.height;
  return limits;
}

}  // namespace

int BatchExport(TKvBasePanel& panel, const QString& cardFile, const QStringList& args, const QString& preferencesFile,
                QString& error, QStringList& warnings) {
  const QString usage = QStringLiteral(
      "usage: orvanel-batch export CARD.orv OUT.(pdf|png|svg) [--dpi D] [--transparent]\n"
      "       orvanel-batch export CARD.orv OUT.pdf [--bleed 3mm|0.125in] [--crop-marks] [--pdfx]"
      " [--back BACK.orv]");
  if (args.isEmpty() || args[0].startsWith(QLatin1String("--"))) {
    error = usage;
    return 1;
  }
  TExportOptions options;
  options.fileName = args[0];
  TPrintShopOptions shop;
  bool printShop = false;
  QString back;
  for (qsizetype i = 1; i < args.size(); ++i) {
    bool ok = true;
    if (args[i] == QLatin1String("--bleed") && i + 1 < args.size()) {
      ok = print_shop::ParseBleed(args[++i], shop.bleed);
      printShop = true;
    } else if (args[i] == QLatin1String("--crop-marks")) {
      shop.cropMarks = printShop = true;
    } else if (args[i] == QLatin1String("--pdfx")) {
      shop.pdfx = printShop = true;
    } else if (args[i] == QLatin1String("--back") && i + 1 < args.size()) {
      back = args[++i];
      ok = !back.isEmpty();
      printShop = true;
    } else if (args[i] == QLatin1String("--transparent"))
      options.transparent = true;
    else if (args[i] == QLatin1String("--dpi") && i + 1 < args.size())
      options.dpi = args[++i].toInt(&ok);
    else
      ok = false;
    if (!ok) {
      error = usage;
      return 1;
    }
  }
  if (!card_export::FormatFor(options.fileName)) {
    error = usage;
    return 1;
  }
  // The print-shop kind is a PDF of its own; the picture options do not belong to it.
  if (printShop && (card_export::FormatFor(options.fileName) != TExportFormat::Pdf || options.transparent ||
                    args.contains(QStringLiteral("--dpi")))) {
    error = usage;
    return 1;
  }
  const TSheetLayout layout = ReadSheetLayout(TIniFile(preferencesFile));
  options.width = static_cast<double>(layout.Width);
  options.height = static_cast<double>(layout.Height);
  // The companion file may name the picture relative to the card's folder.
  QString background = ReadCompanionFile(cardFile);
  if (!background.isEmpty() && QFileInfo(background).isRelative())
    background = QFileInfo(cardFile).absoluteDir().filePath(background);
  options.backgroundFile = background;
  if (!printShop) {
    error = card_export::Export(panel, options);
    return error.isEmpty() ? 0 : 1;
  }
  shop.fileName = options.fileName;
  shop.width = options.width;
  shop.height = options.height;
  shop.backgroundFile = background;
  TBackCard backCard;
  if (!back.isEmpty()) {
    if (!backCard.Load(panel, back, error)) return 2;
    shop.back = &backCard.Panel();
    shop.backBackgroundFile = CompanionBackgroundFile(back);
  }
  // What may print badly is said, and the file is made all the same.
  for (const TPrePrintFinding& finding : pre_print::Check(panel, background, PrePrintLimits(shop)))
    warnings << finding.text;
  if (shop.back)
    for (const TPrePrintFinding& finding : pre_print::Check(*shop.back, shop.backBackgroundFile, PrePrintLimits(shop)))
      warnings << QStringLiteral("Back: ") + finding.text;
  error = print_shop::Export(panel, shop);
  return error.isEmpty() ? 0 : 1;
}
