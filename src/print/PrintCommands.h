// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The main window's print commands: Print (card positions, bottom-margin
// warning, then the run), Preview (the run, then the preview window), Print
// Outline Test Page, Printer Setup and Printer Fine Tuning. The main window
// owns one of these and hands it what the commands read and change: the card
// panel, the sheet layout, the background picture, the bottom-margin warning
// switch and how to save the preferences. The nudges are the program-wide
// PrintNudges().

#include "print/BackSide.h"
#include "print/Calibration.h"
#include "print/SheetLayout.h"

#include <QString>
#include <functional>
#include <memory>
#include <optional>

class TBaseReport;
class TKvBasePanel;
class TLabelRun;
class TReportPrinter;
class QWidget;

// The other side of the card on screen: its card file (empty when the card has one side) and whether the
// panel shows the back (the other file is then the front).
struct TCardSidesSource {
  QString otherFile;
  bool panelIsBack = false;
};

struct TPrintContext {
  TKvBasePanel* panel = nullptr;
  const TSheetLayout* layout = nullptr;
  const QString* backgroundFile = nullptr;
  bool* showBottomMarginWarning = nullptr;
  std::function<void()> savePreferences;
  // The preview window's placement in the preferences file.
  std::function<void(QWidget&)> saveWindowPlacement;
  std::function<void(QWidget&)> restoreWindowPlacement;
  // The preferences file that remembers the printer chosen in Printer Setup
  // (section "Printer", key "Name"); empty: nothing is remembered.
  QString preferencesFile;
  // Where the card's other side is; unset: the card has one side.
  std::function<TCardSidesSource()> sides;
};

class TPrintCommands {
 public:
  explicit TPrintCommands(TPrintContext context);
  ~TPrintCommands();

  // The report component for printer choice and dialogs; its Copies carry the
  // number of sheets from the card position dialog to the run.
  TReportPrinter& ReportPrinter1() { return *reportPrinter1_; }
  // Where a print run draws: ReportPrinter1, unless another report is set
  // (a recording report in tests); null goes back to ReportPrinter1.
  void SetPrintTarget(TBaseReport* target) { printTarget_ = target; }
  TBaseReport& PrintTarget();

  // Which card positions are printed; all at start, kept while the program runs.
  TSelectedPositions& SelectedPositions() { return selectedPositions_; }
  void SelectAllLabels() { selectedPositions_ = AllPositionsSelected(); }
  bool PrintMode() const { return printMode_; }
  bool OutlineTestPage() const { return outlineTestPage_; }

  void mnuPrintClick();
  void mnuPreviewClick();
  void PrintOutlineTestPage1Click();
  // The printer setup dialog; the printer chosen is remembered on Ok.
  void PrinterSetup1Click();
  // Chooses the printer the preferences remember, when the print system
  // knows it; otherwise the default printer stays.
  void RestoreRememberedPrinter();
  // The fine-tuning dialog; the preferences are saved when it closes with Ok.
  void PrinterFineTuning1Click();
  // A numbered grid on both sides of a sheet, to measure the back-side nudge; after the print dialog.
  void DuplexTestPage1Click();

  // "Both sides" as last chosen in the card position dialog, with the flip and the back nudge.
  bool BothSides() const { return bothSides_; }
  void SetBothSides(bool both) { bothSides_ = both; }
  TDuplexFlip Flip() const;
  TBackNudges BackNudges() const;
  // The question between the fronts and the backs of a stack turned by hand.
  static QString TurnStackQuestion();
  // "Calibrate Printer...": the calibration dialog for the current printer.
  void CalibratePrinter1Click();
  // The current printer's measured calibration, if it has one.
  std::optional<TPrinterCalibration> PrinterCalibration() const;

  // The next Print or Preview run is set up further by prepare (after its layout, positions and sheets),
  // as a run for a list of people does; the command runs, and the run goes back to the plain card. Such a
  // run decides its own number of sheets, so the card position dialog asks for none, and its preview has a
  // Print button: mnuPreviewClickPrepared is true when the preview was closed with it.
  void mnuPrintClickPrepared(const std::function<void(TLabelRun&)>& prepare);
  bool mnuPreviewClickPrepared(const std::function<void(TLabelRun&)>& prepare);

  // The card position dialog: true when it closed with Ok, and then the selection is taken over.
  bool DoPageSetup();
  // The status window runs the print or preview; a preview that was not aborted is then shown.
  void DoPrint();

  // The text of the question before a print overwrites an existing file.
  static QString OverwriteQuestion(const QString& file);

 private:
  // Writes the printer chosen to the preferences.
  void RememberPrinter();
  // A run to a file that exists asks first, unless the print dialog that
  // chose the file asked already. False: the user said no.
  bool MayOverwrite();

  TPrintContext context_;
  std::unique_ptr<TReportPrinter> reportPrinter1_;
  TBaseReport* printTarget_ = nullptr;
  TSelectedPositions selectedPositions_ = AllPositionsSelected();
  bool printMode_ = true;
  bool outlineTestPage_ = false;
  std::function<void(TLabelRun&)> prepareRun_;
  int previewResult_ = 0;
  bool bothSides_ = false;
  TDuplexFlip flip_ = TDuplexFlip::LongEdge;
  TBackNudges backNudges_;
  bool sidesRead_ = false;
  void ReadSides();

  // One run through the status window, then the preview of a preview run; false when it was aborted.
  bool RunPass(TKvBasePanel& front, TLabelRun* back, int sides, int sheets, const QString& frontBackground);
};
