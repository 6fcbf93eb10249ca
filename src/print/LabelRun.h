// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// One run of the print pipeline: every selected card position of the sheet
// layout receives the card's background picture and all of its design
// objects, sheet after sheet, on whatever report form the run draws into (a
// printer, a PDF file, the preview stream). The status window drives it on
// screen; the batch tool and the benchmark drive it without a window.

#include "print/BackSide.h"
#include "print/Calibration.h"
#include "print/PrintNudges.h"
#include "print/SheetLayout.h"

#include <QByteArray>
#include <QString>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class TBaseReport;
class TGraphic;
class TKvBasePanel;

enum TBackgroundKind { bkNone, bkMetafile, bkBitmap };

// The standard card the background picture is stretched over, whatever the layout's card size.
constexpr double kBackgroundWidth = 3.5;
constexpr double kBackgroundHeight = 2.0;

class TLabelRun {
 public:
  explicit TLabelRun(TKvBasePanel& panel);
  ~TLabelRun();

  // What to print.
  int PageCount = 1;
  TSelectedPositions SelectedPositions = AllPositionsSelected();
  bool PrintFlag = true;  // true: printer, false: preview
  bool OutlineTestPage = false;
  // Whether the sheets differ from each other (a run for a list of people): a printer is then never asked
  // for copies of one sheet.
  bool SheetsDiffer = false;
  QString BackgroundFile;
  // The layout in inches, nudges included.
  double CardHeight = 2.0, CardWidth = 3.5;
  int Across = 2, Down = 5;
  double TopMargin = 0.5, LeftMargin = 0.75, HPitch = 3.5, VPitch = 2.0;
  // The layout's margins and pitches without the nudges: the backs are placed from these.
  double NominalTopMargin = 0.5, NominalLeftMargin = 0.75, NominalHPitch = 3.5, NominalVPitch = 2.0;
  // Set by the Stop button of a preview: the loop ends after the current card.
  bool StopFlag = false;

  // Both sides: the run of the back card (its panel and background picture), drawn behind every front on
  // the sheet's second side; null prints the fronts alone. The sides follow each other sheet by sheet, or
  // a run makes one side alone for a stack the user turns over by hand.
  enum TSides { sdBoth, sdFronts, sdBacks };
  TLabelRun* BackRun = nullptr;
  TSides Sides = sdBoth;
  TDuplexFlip Flip = TDuplexFlip::LongEdge;
  TBackNudges BackNudges;

  // The layout's values as double precision, each nudge added in 1/32 inch.
  void SetLayout(const TSheetLayout& layout, const TPrintNudges& nudges);
  // The same for a printer: its measured calibration when it has one (the
  // nudges are then left out), else the nudges.
  void SetLayout(const TSheetLayout& layout, const TPrintNudges& nudges,
                 const std::optional<TPrinterCalibration>& calibration);
  // The printer's measured calibration, applied to every card's place.
  std::optional<TPrinterCalibration> Calibration;
  // Where the card of a row and column is drawn, in inches from the sheet's corner.
  QPointF CardPlace(int row, int column) const;

  // Shows the lower status line ("Card " and the position number).
  std::function<void(const QString&)> OnCardStatus;
  // Called before each selected position is drawn, with the sheet (from 0) and the position's place among
  // the sheet's selected positions (from 0); false leaves the position empty. A run for a list of people
  // puts each person's values on the card here.
  std::function<bool(int sheet, int slot)> OnBeforeCard;
  // With OnBeforeCard: what the card of a position is, as far as telling cards apart goes (cards
  // with the same key draw the same: a list of people names the person). Without it the form that
  // prints compares what the cards draw.
  std::function<QByteArray(int sheet, int slot)> CardKey;
  // Called before the back of a card is drawn, with the sheet and slot its front had.
  std::function<void(int sheet, int slot)> OnBeforeBackCard;
  // Called when the sheet loop ends, however it ends.
  std::function<void()> OnAfterCards;
  // Lets pending window messages run; by default the application's event processing.
  std::function<void()> ProcessMessages;

  // Prepares a report for this run: portrait, the job title, OnBeforePrint and
  // OnPrint bound to this run, its other events cleared.
  void Bind(TBaseReport& report);

  void BeforePrintLabels(TBaseReport& report);
  void PrintLabels(TBaseReport& report);
  // Loads the background picture once for the run.
  void LoadBackGround();
  void PrintBackGround(TBaseReport& report, double x, double y);
  // One card with its top-left corner at (x, y) inches: the background picture, then every object.
  // The print run and the export of a single card both draw through here.
  void PrintCard(TBaseReport& report, double x, double y);
  TBackgroundKind BackgroundKind() const { return backgroundKind_; }
  // The panel whose card this run draws.
  TKvBasePanel& Panel() { return panel_; }

 private:
  void Pump();
  // One position: the outline test rectangle, the preview's card or the printed card.
  void DrawCard(TBaseReport& report, double x, double y, const QByteArray& key);
  // The backs of the cards printed on one sheet, on its second side.
  struct Placed {
    int row, column, slot;
  };
  void PrintBacks(TBaseReport& report, int sheet, const std::vector<Placed>& placed);

  TKvBasePanel& panel_;
  TBackgroundKind backgroundKind_ = bkNone;
  // One graphic object for the whole run, so that a PDF holds the picture once.
  std::shared_ptr<const TGraphic> bitmap_;
  std::shared_ptr<const TGraphic> metafile_;
};
