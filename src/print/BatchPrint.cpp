// SPDX-License-Identifier: GPL-3.0-or-later
#include "print/BatchPrint.h"

#include "core/Companion.h"
#include "core/Kvbasepnl.h"
#include "platform/IniFile.h"
#include "platform/ReportPrinter.h"
#include "print/LabelRun.h"
#include "print/PrintPreferences.h"

#include <QDir>
#include <QFileInfo>

namespace {

// "1,4,7-9": position numbers from 1 to count. False for anything else or an empty selection.
bool ParsePositions(const QString& list, int count, TSelectedPositions& selected) {
  selected.fill(false);
  bool any = false;
  for (const QString& part : list.split(QLatin1Char(','))) {
    const QStringList ends = part.trimmed().split(QLatin1Char('-'));
    if (ends.size() > 2) return false;
    bool okFirst = false, okLast = true;
    const int first = ends[0].toInt(&okFirst);
    const int last = ends.size() == 2 ? ends[1].toInt(&okLast) : first;
    if (!okFirst || !okLast || first < 1 || last > count || first > last) return false;
    for (int p = first; p <= last; ++p) selected[static_cast<std::size_t>(p - 1)] = true;
    any = true;
  }
  return any;
}

}  // namespace

bool ParseBatchPrintOptions(const QStringList& args, TBatchPrintOptions& options) {
  if (args.isEmpty() || args[0].startsWith(QLatin1String("--"))) return false;
  options.output = args[0];
  for (qsizetype i = 1; i < args.size(); ++i) {
    if (args[i] == QLatin1String("--outline-test")) {
      options.outlineTest = true;
    } else if (args[i] == QLatin1String("--sheets") && i + 1 < args.size()) {
      bool ok = false;
      options.sheets = args[++i].toInt(&ok);
      if (!ok || options.sheets < 1 || options.sheets > 999) return false;
    } else if (args[i] == QLatin1String("--positions") && i + 1 < args.size()) {
      options.positions = args[++i];
      if (options.positions.isEmpty()) return false;
    } else {
      return false;
    }
  }
  return true;
}

int BatchPrint(TKvBasePanel& panel, const QString& cardFile, const TBatchPrintOptions& options,
               const QString& preferencesFile, QString& error) {
  const TIniFile ini(preferencesFile);
  const TSheetLayout layout = ReadSheetLayout(ini);
  const QString problem = LayoutProblem(layout);
  if (!problem.isEmpty()) {
    error = QStringLiteral("The sheet layout in %1 cannot be printed: %2").arg(preferencesFile, problem);
    return 1;
  }
  TLabelRun run(panel);
  run.SetLayout(layout, ReadPrintNudges(ini));
  run.PageCount = options.sheets;
  run.OutlineTestPage = options.outlineTest;
  const int positions = layout.Across * layout.Down;
  if (!options.positions.isEmpty() && !ParsePositions(options.positions, positions, run.SelectedPositions)) {
    error = QStringLiteral("--positions takes numbers from 1 to %1, such as 1,4 or 2-5").arg(positions);
    return 1;
  }
  run.BackgroundFile = CompanionBackgroundFile(cardFile);
  run.ProcessMessages = [] {};

  TReportPrinter printer;
  printer.SetOutputFileName(options.output);
  printer.SelectPaper(layout.Papersize);
  panel.SetPreviewMode(false);
  const float zoom = panel.ScaleFactor();
  panel.SetScaleFactor(1.0f);
  run.LoadBackGround();
  run.Bind(printer);
  const bool printed = printer.Execute();
  panel.SetScaleFactor(zoom);
  if (!printed) {
    error = QStringLiteral("Cannot write %1").arg(options.output);
    return 1;
  }
  return 0;
}

QString ProgramPreferencesFile(const QString& callersHome) {
  const QByteArray current = qgetenv("ORVANEL_HOME");
  if (callersHome.isEmpty())
    qunsetenv("ORVANEL_HOME");
  else
    qputenv("ORVANEL_HOME", callersHome.toLocal8Bit());
  const QString file = IniFileName();
  if (current.isEmpty())
    qunsetenv("ORVANEL_HOME");
  else
    qputenv("ORVANEL_HOME", current);
  return file;
}
