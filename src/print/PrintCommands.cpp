// SPDX-License-Identifier: GPL-3.0-or-later
#include "print/PrintCommands.h"

#include "core/Kvbasepnl.h"
#include "platform/report/ReportPrinter.h"
#include "platform/report/ReportStream.h"
#include "platform/widgets/DialogBar.h"
#include "platform/widgets/Interaction.h"
#include "print/BackCard.h"
#include "print/Calibrate.h"
#include "print/HiddenTextList.h"
#include "print/Prevue.h"
#include "print/PrintNudges.h"
#include "print/Printft.h"
#include "print/Printlbl.h"
#include "print/Selectsl.h"
#include "print/SidesGroup.h"
#include "print/Warnbot.h"

#include "platform/base/IniFile.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QSpinBox>
#include <cmath>

TPrintCommands::TPrintCommands(TPrintContext context)
    : context_(std::move(context)), reportPrinter1_(std::make_unique<TReportPrinter>()) {
  reportPrinter1_->SetOrientation(poPortrait);
  reportPrinter1_->SetStatusFormat(QStringLiteral("Printing page %p"));
}

TPrintCommands::~TPrintCommands() = default;

TBaseReport& TPrintCommands::PrintTarget() {
  return printTarget_ ? *printTarget_ : static_cast<TBaseReport&>(*reportPrinter1_);
}

void TPrintCommands::mnuPrintClick() {
  printMode_ = true;
  SelectLayoutPaper(*reportPrinter1_, *context_.layout);
  context_.panel->SetPreviewMode(false);
  outlineTestPage_ = false;
  // Text that has no room in its object would go to paper cut off: the user sees the list first.
  if (!ConfirmHiddenText(*context_.panel)) return;
  if (!DoPageSetup()) return;
  reportPrinter1_->RefreshDeviceData();
  QCoreApplication::processEvents();
  const double b = PrintTarget().BottomWaste();
  const TSheetLayout& l = *context_.layout;
  // What the bottom row of cards leaves of the paper below it, and whether the row prints whole.
  const double below = PaperInches(l).height() -
                       (static_cast<double>(l.TopMargin) + (l.Down - 1) * static_cast<double>(l.VPitch) + l.Height);
  bool bottomCards = l.Across >= 1 && l.Down >= 1;
  for (int c = 0; c < l.Across; ++c)
    bottomCards =
        bottomCards && selectedPositions_[static_cast<std::size_t>(l.Down - 1) * static_cast<std::size_t>(l.Across) +
                                          static_cast<std::size_t>(c)];
  const double room = std::max(0.0, std::round(below * 1000.0) / 1000.0);
  if (b > room && bottomCards && *context_.showBottomMarginWarning) {
    TWarnBottomMargin warning(b, b - room, UserInteraction::MainWindow(), room);
    const int result = UI().ShowModal(warning);
    if (warning.DontShowCheck->isChecked()) {
      *context_.showBottomMarginWarning = false;
      if (context_.savePreferences) context_.savePreferences();
    }
    if (result != kModalCancel) DoPrint();
  } else {
    DoPrint();
  }
}

void TPrintCommands::mnuPreviewClick() {
  printMode_ = false;
  SelectLayoutPaper(*reportPrinter1_, *context_.layout);
  context_.panel->SetPreviewMode(true);
  outlineTestPage_ = false;
  DoPrint();
}

namespace {

// Sets a command's run preparation for as long as it lives.
struct PreparedRun {
  std::function<void(TLabelRun&)>& slot;
  PreparedRun(std::function<void(TLabelRun&)>& s, const std::function<void(TLabelRun&)>& prepare) : slot(s) {
    slot = prepare;
  }
  ~PreparedRun() { slot = nullptr; }
  PreparedRun(const PreparedRun&) = delete;
  PreparedRun& operator=(const PreparedRun&) = delete;
};

}  // namespace

void TPrintCommands::mnuPrintClickPrepared(const std::function<void(TLabelRun&)>& prepare) {
  const PreparedRun prepared(prepareRun_, prepare);
  mnuPrintClick();
}

bool TPrintCommands::mnuPreviewClickPrepared(const std::function<void(TLabelRun&)>& prepare) {
  const PreparedRun prepared(prepareRun_, prepare);
  previewResult_ = 0;
  mnuPreviewClick();
  return previewResult_ == TPreviewForm::kModalPrint;
}

void TPrintCommands::PrintOutlineTestPage1Click() {
  printMode_ = true;
  outlineTestPage_ = true;
  if (reportPrinter1_->PrintDialog()) DoPrint();
}

void TPrintCommands::PrinterSetup1Click() {
  if (reportPrinter1_->PrinterSetupDialog()) RememberPrinter();
}

namespace {
const QString kPrinterSection = QStringLiteral("Printer");
const QString kPrinterKey = QStringLiteral("Name");
}  // namespace

void TPrintCommands::RememberPrinter() {
  const QString queue = reportPrinter1_->QueueName();
  // A file is chosen for one run only; the card printer is what stays.
  if (context_.preferencesFile.isEmpty() || queue.isEmpty()) return;
  TIniFile(context_.preferencesFile).WriteString(kPrinterSection, kPrinterKey, queue);
}

void TPrintCommands::RestoreRememberedPrinter() {
  if (context_.preferencesFile.isEmpty()) return;
  const QString queue = TIniFile(context_.preferencesFile).ReadString(kPrinterSection, kPrinterKey, QString());
  if (!queue.isEmpty()) reportPrinter1_->SelectPrinter(queue);
}

QString TPrintCommands::OverwriteQuestion(const QString& file) {
  return QStringLiteral("The file %1 already exists. Replace it with the printed sheets?")
      .arg(QDir::toNativeSeparators(file));
}

bool TPrintCommands::MayOverwrite() {
  const QString file = reportPrinter1_->OutputFileName();
  if (!printMode_ || printTarget_ || file.isEmpty() || !QFileInfo::exists(file)) return true;
  if (reportPrinter1_->OutputFileConfirmed()) return true;
  return UI().AskYesNo(OverwriteQuestion(file), QStringLiteral("Print to File"));
}

void TPrintCommands::CalibratePrinter1Click() {
  const QString queue = reportPrinter1_->QueueName();
  if (queue.isEmpty() || context_.preferencesFile.isEmpty()) {
    UI().ShowInformation(QStringLiteral("A calibration is kept for a printer: choose one with Printer Setup first"));
    return;
  }
  TCalibratePrinter dialog(queue, context_.preferencesFile, *context_.layout, PrintTarget(),
                           UserInteraction::MainWindow());
  UI().ShowModal(dialog);
}

std::optional<TPrinterCalibration> TPrintCommands::PrinterCalibration() const {
  if (context_.preferencesFile.isEmpty()) return std::nullopt;
  return ReadCalibration(TIniFile(context_.preferencesFile), reportPrinter1_->QueueName());
}

void TPrintCommands::PrinterFineTuning1Click() {
  TPrintFineTune dialog(PrintNudges(), UserInteraction::MainWindow());
  if (UI().ShowModal(dialog) == kModalOk && context_.savePreferences) context_.savePreferences();
}

void TPrintCommands::ReadSides() {
  if (sidesRead_ || context_.preferencesFile.isEmpty()) return;
  const TIniFile ini(context_.preferencesFile);
  flip_ = back_side::ReadDuplexFlip(ini);
  backNudges_ = back_side::ReadBackNudges(ini);
  sidesRead_ = true;
}

TDuplexFlip TPrintCommands::Flip() const {
  const_cast<TPrintCommands*>(this)->ReadSides();
  return flip_;
}

TBackNudges TPrintCommands::BackNudges() const {
  const_cast<TPrintCommands*>(this)->ReadSides();
  return backNudges_;
}

QString TPrintCommands::TurnStackQuestion() {
  return QStringLiteral(
      "The fronts are printed. Turn the stack over around its long edge, put it back in the tray top edge "
      "first, then click Yes to print the backs.");
}

void TPrintCommands::DuplexTestPage1Click() {
  printMode_ = true;
  outlineTestPage_ = false;
  if (!reportPrinter1_->PrintDialog()) return;
  TBaseReport& report = PrintTarget();
  const TDuplexFlip flip = Flip();
  const TBackNudges nudges = BackNudges();
  report.SetCopies(1);
  report.SelectPaper(context_.layout->Papersize);
  report.SetOrientation(poPortrait);
  report.SetTitle(QStringLiteral("Orvanel"));
  report.SetDuplex(flip == TDuplexFlip::LongEdge    ? rdLongEdge
                   : flip == TDuplexFlip::ShortEdge ? rdShortEdge
                                                    : rdSimplex);
  report.OnBeforePrint = nullptr;
  report.OnPrint = [flip, nudges](TBaseReport& r) { back_side::PrintDuplexTestPage(r, flip, nudges); };
  if (!report.Execute() && !report.DeviceFailureReason().isEmpty())
    UI().ShowInformation(
        QStringLiteral("The Duplex Test Page could not be printed: %1").arg(report.DeviceFailureReason()));
  report.OnPrint = nullptr;
  report.SetDuplex(rdSimplex);
  if (!printTarget_) reportPrinter1_->ReturnFromFile();
}

bool TPrintCommands::DoPageSetup() {
  TSelectSpecificLabels dialog(*reportPrinter1_, *context_.layout, selectedPositions_, UserInteraction::MainWindow());
  dialog.PreferencesFile = context_.preferencesFile;
  dialog.ShowCalibration();
  // A prepared run decides its sheets itself: a count there would be ignored.
  if (prepareRun_) dialog.pages->parentWidget()->hide();
  const TCardSidesSource source = context_.sides ? context_.sides() : TCardSidesSource{};
  dialog.AddSidesGroup(!source.otherFile.isEmpty(), bothSides_, Flip(), BackNudges());
  const QString queueBefore = reportPrinter1_->QueueName();
  const int result = UI().ShowModal(dialog);
  // A printer chosen with the dialog's Print Setup stays chosen, whatever the dialog's own answer.
  if (reportPrinter1_->QueueName() != queueBefore) RememberPrinter();
  if (result != kModalOk) return false;
  selectedPositions_ = dialog.Selection();
  if (!source.otherFile.isEmpty()) bothSides_ = dialog.Sides->BothSides();
  flip_ = dialog.Sides->Flip();
  backNudges_ = dialog.Sides->Nudges();
  if (!context_.preferencesFile.isEmpty()) {
    const TIniFile ini(context_.preferencesFile);
    back_side::WriteDuplexFlip(ini, flip_);
    back_side::WriteBackNudges(ini, backNudges_);
  }
  return true;
}

void TPrintCommands::DoPrint() {
  if (!MayOverwrite()) {
    reportPrinter1_->SetCopies(1);
    return;
  }
  TKvBasePanel& panel = *context_.panel;
  // The objects print from their 100 % positions; the view gets its zoom back however the run ends.
  struct ZoomRestore {
    TKvBasePanel& panel;
    float factor;
    ~ZoomRestore() { panel.SetScaleFactor(factor); }
  } restore{panel, panel.ScaleFactor()};
  panel.SetScaleFactor(1.0f);
  QCoreApplication::processEvents();
  // A file serves the run it was chosen for; the next one goes to the printer again.
  struct FileReturn {
    TPrintCommands& commands;
    ~FileReturn() {
      if (commands.printMode_ && !commands.printTarget_) commands.reportPrinter1_->ReturnFromFile();
    }
  } fileReturn{*this};
  const int sheets = reportPrinter1_->Copies();
  reportPrinter1_->SetCopies(1);
  const QString background = context_.backgroundFile ? *context_.backgroundFile : QString();

  // Both sides: the side not on screen is read from its file; the outline test page has no backs.
  const TCardSidesSource source = context_.sides ? context_.sides() : TCardSidesSource{};
  if (!bothSides_ || outlineTestPage_ || source.otherFile.isEmpty()) {
    RunPass(panel, nullptr, TLabelRun::sdBoth, sheets, background);
    return;
  }
  TBackCard other;
  QString error;
  if (!other.Load(panel, source.otherFile, error)) {
    UI().ShowInformation(error);
    return;
  }
  TKvBasePanel* front = &panel;
  TLabelRun* back = &other.Run();
  QString frontBackground = background;
  std::unique_ptr<TLabelRun> shownBack;
  if (source.panelIsBack) {
    front = &other.Panel();
    frontBackground = other.Run().BackgroundFile;
    shownBack = std::make_unique<TLabelRun>(panel);
    shownBack->BackgroundFile = background;
    shownBack->ProcessMessages = [] {};
    shownBack->LoadBackGround();
    back = shownBack.get();
  }
  // A stack turned by hand goes to a printer; a file takes both sides page after page.
  const bool toFile = !printTarget_ && !reportPrinter1_->OutputFileName().isEmpty();
  if (!printMode_ || Flip() != TDuplexFlip::Manual || toFile) {
    RunPass(*front, back, TLabelRun::sdBoth, sheets, frontBackground);
    return;
  }
  // A stack turned by hand: the fronts, the question, then the backs in a second job.
  if (!RunPass(*front, back, TLabelRun::sdFronts, sheets, frontBackground)) return;
  if (!UI().AskYesNo(TurnStackQuestion(), QStringLiteral("Both Sides"))) return;
  RunPass(*front, back, TLabelRun::sdBacks, sheets, frontBackground);
}

bool TPrintCommands::RunPass(TKvBasePanel& front, TLabelRun* back, int sides, int sheets,
                             const QString& frontBackground) {
  std::unique_ptr<TReportStream> stream;
  bool aborted = false;
  {
    TLabelPrinter status(front, UserInteraction::MainWindow());
    TLabelRun& run = status.Run();
    run.PageCount = sheets;
    run.SelectedPositions = selectedPositions_;
    CenterOverMainWindow(status);
    run.OutlineTestPage = outlineTestPage_;
    // The printer's own calibration, when it has one, in place of the nudges: on paper, in the
    // preview of what it will print, and on the outline test page.
    run.SetLayout(*context_.layout, PrintNudges(), PrinterCalibration());
    run.BackgroundFile = frontBackground;
    run.PrintFlag = printMode_;
    if (back) {
      AttachBack(run, *back, Flip(), BackNudges());
      run.Sides = static_cast<TLabelRun::TSides>(sides);
    }
    if (prepareRun_ && !outlineTestPage_) prepareRun_(run);
    TBaseReport* report = nullptr;
    if (printMode_) {
      report = &PrintTarget();
      status.SetLabelReportPrinter(report);
    } else {
      stream = std::make_unique<TReportStream>();
      status.LabelReportFiler().SetStream(stream.get());
      status.LabelReportFiler().SetDeviceData(reportPrinter1_->DeviceData());
      report = &status.LabelReportFiler();
    }
    SelectLayoutPaper(*report, *context_.layout);
    run.Bind(*report);
    UI().ShowModal(status);
    aborted = status.Aborted();
    report->SetCopies(1);
    report->SetDuplex(rdSimplex);
    report->OnStatus = nullptr;
    report->OnSendProgress = nullptr;
    report->OnPrint = nullptr;
    report->OnBeforePrint = nullptr;
  }
  if (!printMode_ && !aborted) {
    TPreviewForm preview(UserInteraction::MainWindow());
    CenterOverMainWindow(preview);
    preview.RestoreWindowPlacement = context_.restoreWindowPlacement;
    preview.SaveWindowPlacement = context_.saveWindowPlacement;
    preview.setWindowTitle(QStringLiteral("Preview Business Cards"));
    preview.FilePreview1().SetStream(stream.get());
    preview.ShowPrintButton(static_cast<bool>(prepareRun_));
    previewResult_ = UI().ShowModal(preview);
  }
  return !aborted;
}
