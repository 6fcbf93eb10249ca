// SPDX-License-Identifier: GPL-3.0-or-later
#include "print/BatchPrint.h"

#include "core/Companion.h"
#include "core/Kvbasepnl.h"
#include "platform/base/IniFile.h"
#include "platform/base/SafeWrite.h"
#include "platform/report/ReportPrinter.h"
#include "print/BackCard.h"
#include "print/LabelRun.h"
#include "print/PeopleList.h"
#include "print/PeopleMerge.h"
#include "print/PrintPreferences.h"
#include "print/stock/StockLibrary.h"

#include <QDir>
#include <QFileInfo>
#include <memory>

namespace {

// "1,4,7-9": position numbers from 1 to count. False for anything else or an empty selection.
bool ParsePositions(const QString& list, int count, TSelectedPositions& selected) {
  // Positions start from 1 and the array from 0. With a count of 10, "1,4,7-9" sets the entries 0,
  // 3, 6, 7 and 8; overlaps do no harm. On failure the array may be partly filled, so the caller
  // must not use it.
  selected.fill(false);
  bool any = false;
  for (const QString& part : list.split(QLatin1Char(','))) {
    const QStringList ends = part.trimmed().split(QLatin1Char('-'));
    if (ends.size() > 2) return false;
    // okLast starts true because a single number has no second end to parse.
    bool okFirst = false, okLast = true;
    const int first = ends[0].toInt(&okFirst);
    const int last = ends.size() == 2 ? ends[1].toInt(&okLast) : first;
    // An empty part, as in "1,,2", fails the number parse and is refused here, as are 0 and a
    // range running backwards.
    if (!okFirst || !okLast || first < 1 || last > count || first > last) return false;
    for (int p = first; p <= last; ++p) selected[static_cast<std::size_t>(p - 1)] = true;
    any = true;
  }
  return any;
}

}  // namespace

bool ParseBatchPrintOptions(const QStringList& args, TBatchPrintOptions& options) {
  if (args.isEmpty()) return false;
  qsizetype i = 0;
  bool flipGiven = false;
  if (!args[0].startsWith(QLatin1String("--"))) options.output = args[i++];
  for (; i < args.size(); ++i) {
    if (args[i] == QLatin1String("--printer") && i + 1 < args.size()) {
      options.printer = args[++i];
      if (options.printer.isEmpty()) return false;
    } else if (args[i] == QLatin1String("--outline-test")) {
      options.outlineTest = true;
    } else if (args[i] == QLatin1String("--sheets") && i + 1 < args.size()) {
      bool ok = false;
      options.sheets = args[++i].toInt(&ok);
      if (!ok || options.sheets < 1 || options.sheets > 999) return false;
    } else if (args[i] == QLatin1String("--people") && i + 1 < args.size()) {
      options.people = args[++i];
      if (options.people.isEmpty()) return false;
    } else if (args[i] == QLatin1String("--per-person") && i + 1 < args.size()) {
      bool ok = false;
      options.perPerson = args[++i].toInt(&ok);
      if (!ok || options.perPerson < 1 || options.perPerson > 999) return false;
    } else if (args[i] == QLatin1String("--stock") && i + 1 < args.size()) {
      options.stock = args[++i].trimmed();
      if (options.stock.isEmpty()) return false;
    } else if (args[i] == QLatin1String("--new-sheet-per-person")) {
      options.newSheetPerPerson = true;
    } else if (args[i] == QLatin1String("--back") && i + 1 < args.size()) {
      options.back = args[++i];
      if (options.back.isEmpty()) return false;
    } else if (args[i] == QLatin1String("--flip") && i + 1 < args.size()) {
      // A printer turns the sheet itself; the stack turned by hand belongs to the program's dialog.
      flipGiven = true;
      if (!back_side::ParseFlip(args[++i], options.flip) || options.flip == TDuplexFlip::Manual) return false;
    } else if (args[i] == QLatin1String("--positions") && i + 1 < args.size()) {
      options.positions = args[++i];
      if (options.positions.isEmpty()) return false;
    } else {
      return false;
    }
  }
  // A PDF file or a printer, never both.
  if (options.output.isEmpty() == options.printer.isEmpty()) return false;
  // The flip belongs to a back side.
  if (flipGiven && options.back.isEmpty()) return false;
  // Cards per person and a sheet per person belong to a list of people; the outline test page has no cards.
  if (options.people.isEmpty()) return options.perPerson == 1 && !options.newSheetPerPerson;
  return !options.outlineTest;
}

namespace {

// Reads the layout, the nudges and the background for a run; 1 with the
// reason in error when the layout or the position list cannot be printed.
int SetUpRun(TLabelRun& run, TSheetLayout& layout, const QString& cardFile, const TBatchPrintOptions& options,
             const QString& preferencesFile, QString& error) {
  const TIniFile ini(preferencesFile);
  layout = ReadSheetLayout(ini);
  if (!options.stock.isEmpty()) {
    const TLoadedStocks stocks = LoadProgramStocks(preferencesFile);
    const TStock* stock = stocks.library.Find(options.stock);
    if (!stock) {
      error = QStringLiteral("There is no stock named %1. The closest are: %2")
                  .arg(options.stock, stocks.library.Closest(options.stock).join(QStringLiteral(", ")));
      return 1;
    }
    layout = stock->layout;
  }
  const QString problem = LayoutProblem(layout);
  if (!problem.isEmpty()) {
    error = QStringLiteral("The sheet layout in %1 cannot be printed: %2").arg(preferencesFile, problem);
    return 1;
  }
  run.SetLayout(layout, ReadPrintNudges(ini),
                options.printer.isEmpty() ? std::nullopt : ReadCalibration(ini, options.printer));
  run.PageCount = options.sheets;
  run.OutlineTestPage = options.outlineTest;
  const int positions = layout.Across * layout.Down;
  if (!options.positions.isEmpty() && !ParsePositions(options.positions, positions, run.SelectedPositions)) {
    error = QStringLiteral("--positions takes numbers from 1 to %1, such as 1,4 or 2-5").arg(positions);
    return 1;
  }
  run.BackgroundFile = CompanionBackgroundFile(cardFile);
  run.ProcessMessages = [] {};
  return 0;
}

// A run for a list of people: the list read, and the run set to print each person's cards. Warnings (a field
// that was cut, a field the list lacks, a column or placeholder that matches nothing) go to warning; 1 with the
// reason in error when the list cannot be read.
struct PeopleRun {
  TPeopleListResult people;
  std::unique_ptr<TPeopleMerge> merge;
  std::unique_ptr<TPeopleMerge> backMerge;

  int SetUp(TKvBasePanel& panel, TLabelRun& run, const TBatchPrintOptions& options, const QString& preferencesFile,
            QString& error, QString& warning, TBackCard* back = nullptr) {
    if (options.people.isEmpty()) return 0;
    people = people_list::ReadFile(options.people);
    if (!people.ok) {
      error = QStringLiteral("Cannot print for %1: %2").arg(options.people, people.error);
      return 1;
    }
    merge = std::make_unique<TPeopleMerge>(panel, ReadPersonalInfo(TIniFile(preferencesFile)));
    merge->SetList(people.list);
    const TPeoplePlan plan =
        PreparePeopleRun(run, *merge, people.list.people.size(), options.perPerson, options.newSheetPerPerson);
    if (back) {
      backMerge = std::make_unique<TPeopleMerge>(back->Panel(), ReadPersonalInfo(TIniFile(preferencesFile)));
      backMerge->SetList(people.list);
      PrepareBackPeople(run, *backMerge, plan);
    }
    QStringList lines = people.list.warnings;
    lines += merge->KeptFields();
    for (const QString& column : merge->UnusedColumns())
      lines.append(QStringLiteral("The column %1 matches no field and no text of the card.").arg(column));
    for (const QString& placeholder : merge->UnknownPlaceholders())
      lines.append(
          QStringLiteral("%1 names no field and no column of the list; it prints as written.").arg(placeholder));
    warning = lines.join(QLatin1Char('\n'));
    return 0;
  }

  // The texts the run had to cut, added to warning.
  void AddCuts(QString& warning) const {
    if (!merge) return;
    QStringList lines;
    for (const TTextCut& cut : merge->Cuts()) lines.append(merge->CutMessage(cut));
    if (lines.isEmpty()) return;
    if (!warning.isEmpty()) warning += QLatin1Char('\n');
    warning += lines.join(QLatin1Char('\n'));
  }
};

// The back side of a run, read from options.back: 2 with the message in error when it cannot be read.
int SetUpBack(TKvBasePanel& panel, TLabelRun& run, TBackCard& back, const TBatchPrintOptions& options,
              const QString& preferencesFile, QString& error) {
  if (options.back.isEmpty()) return 0;
  if (!back.Load(panel, options.back, error)) return 2;
  AttachBack(run, back.Run(), options.flip, back_side::ReadBackNudges(TIniFile(preferencesFile)));
  return 0;
}

// Runs the sheets on the printer form at 100 %, as the Print command does; false when the run failed.
bool RunSheets(TKvBasePanel& panel, TLabelRun& run, const TSheetLayout& layout, TReportPrinter& printer) {
  SelectLayoutPaper(printer, layout);
  panel.SetPreviewMode(false);
  const float zoom = panel.ScaleFactor();
  panel.SetScaleFactor(1.0f);
  run.LoadBackGround();
  run.Bind(printer);
  const bool printed = printer.Execute();
  panel.SetScaleFactor(zoom);
  return printed;
}

}  // namespace

int BatchPrint(TKvBasePanel& panel, const QString& cardFile, const TBatchPrintOptions& options,
               const QString& preferencesFile, QString& error) {
  TLabelRun run(panel);
  TSheetLayout layout;
  if (const int status = SetUpRun(run, layout, cardFile, options, preferencesFile, error)) return status;
  TBackCard back;
  if (const int status = SetUpBack(panel, run, back, options, preferencesFile, error)) return status;
  PeopleRun people;
  if (const int status =
          people.SetUp(panel, run, options, preferencesFile, error, error, options.back.isEmpty() ? nullptr : &back))
    return status;
  TReportPrinter printer;
  printer.SetOutputFileName(options.output);
  const bool printed = RunSheets(panel, run, layout, printer);
  people.AddCuts(error);
  if (!printed) {
    const QString& reason = printer.LastError();
    error = CannotWriteMessage(options.output,
                               reason.isEmpty() ? QStringLiteral("The sheets could not be printed") : reason);
    return 1;
  }
  return 0;
}

int BatchPrintToPrinter(TKvBasePanel& panel, const QString& cardFile, const TBatchPrintOptions& options,
                        const QString& preferencesFile, TReportPrinter& printer, QString& error, QString& warning) {
  TLabelRun run(panel);
  TSheetLayout layout;
  if (const int status = SetUpRun(run, layout, cardFile, options, preferencesFile, error)) return status;
  TBackCard back;
  if (const int status = SetUpBack(panel, run, back, options, preferencesFile, error)) return status;
  PeopleRun people;
  if (const int status =
          people.SetUp(panel, run, options, preferencesFile, error, warning, options.back.isEmpty() ? nullptr : &back))
    return status;
  if (!printer.SelectPrinter(options.printer)) {
    error = QStringLiteral("There is no printer named %1.").arg(options.printer);
    return 3;
  }
  const bool printed = RunSheets(panel, run, layout, printer);
  people.AddCuts(warning);
  if (!printed) {
    error = QStringLiteral("The printer did not take the document.");
    if (!printer.DeviceFailureReason().isEmpty()) error += QStringLiteral(" (%1)").arg(printer.DeviceFailureReason());
    return 3;
  }
  // Added to what the people list may have warned of.
  QString said;
  if (printer.DeviceHeld())
    said = QStringLiteral("The printer is paused; the cards will print when it is resumed.");
  else if (printer.DeviceUnanswered())
    said = SentNotAnsweredMessage(options.printer, printer.DeviceUnansweredReason());
  if (!said.isEmpty()) warning += (warning.isEmpty() ? QString() : QStringLiteral("\n")) + said;
  return 0;
}

QString ProgramPreferencesFile(const QString& callersHome) {
  // The environment belongs to the whole process, so other threads must not use it until the old
  // value is back. A variable that was set but empty ends up unset.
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
