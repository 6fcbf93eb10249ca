// SPDX-License-Identifier: GPL-3.0-or-later
#include "print/PrintCommands.h"

#include "core/Kvbasepnl.h"
#include "platform/report/ReportPrinter.h"
#include "platform/report/ReportStream.h"
#include "platform/widgets/DialogBar.h"
#include "platform/widgets/Interaction.h"
#include "print/Prevue.h"
#include "print/PrintNudges.h"
#include "print/Printft.h"
#include "print/Printlbl.h"
#include "print/Selectsl.h"
#include "print/Warnbot.h"

#include "platform/base/IniFile.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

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
  reportPrinter1_->SelectPaper(context_.layout->Papersize);
  context_.panel->SetPreviewMode(false);
  outlineTestPage_ = false;
  if (!DoPageSetup()) return;
  reportPrinter1_->RefreshDeviceData();
  QCoreApplication::processEvents();
  const double b = PrintTarget().BottomWaste();
  const bool bottomCards = selectedPositions_[8] && selectedPositions_[9];
  if (b > 0.5 && bottomCards && *context_.showBottomMarginWarning) {
    TWarnBottomMargin warning(b, b - 0.5, UserInteraction::MainWindow());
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
  reportPrinter1_->SelectPaper(context_.layout->Papersize);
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

void TPrintCommands::mnuPreviewClickPrepared(const std::function<void(TLabelRun&)>& prepare) {
  const PreparedRun prepared(prepareRun_, prepare);
  mnuPreviewClick();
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

void TPrintCommands::PrinterFineTuning1Click() {
  TPrintFineTune dialog(PrintNudges(), UserInteraction::MainWindow());
  if (UI().ShowModal(dialog) == kModalOk && context_.savePreferences) context_.savePreferences();
}

bool TPrintCommands::DoPageSetup() {
  TSelectSpecificLabels dialog(*reportPrinter1_, *context_.layout, selectedPositions_, UserInteraction::MainWindow());
  const QString queueBefore = reportPrinter1_->QueueName();
  const int result = UI().ShowModal(dialog);
  // A printer chosen with the dialog's Print Setup stays chosen, whatever the dialog's own answer.
  if (reportPrinter1_->QueueName() != queueBefore) RememberPrinter();
  if (result != kModalOk) return false;
  selectedPositions_ = dialog.Selection();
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

  std::unique_ptr<TReportStream> stream;
  bool aborted = false;
  {
    TLabelPrinter status(panel, UserInteraction::MainWindow());
    TLabelRun& run = status.Run();
    run.PageCount = reportPrinter1_->Copies();
    reportPrinter1_->SetCopies(1);
    run.SelectedPositions = selectedPositions_;
    CenterOverMainWindow(status);
    run.OutlineTestPage = outlineTestPage_;
    run.SetLayout(*context_.layout, PrintNudges());
    run.BackgroundFile = context_.backgroundFile ? *context_.backgroundFile : QString();
    run.PrintFlag = printMode_;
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
    report->SelectPaper(context_.layout->Papersize);
    run.Bind(*report);
    UI().ShowModal(status);
    aborted = status.Aborted();
    report->SetCopies(1);
    report->OnStatus = nullptr;
    report->OnSendProgress = nullptr;
    report->OnPrint = nullptr;
    report->OnBeforePrint = nullptr;
  }
  // A file serves the run it was chosen for; the next one goes to the printer again.
  if (printMode_ && !printTarget_) reportPrinter1_->ReturnFromFile();
  if (!printMode_ && !aborted) {
    TPreviewForm preview(UserInteraction::MainWindow());
    CenterOverMainWindow(preview);
    preview.RestoreWindowPlacement = context_.restoreWindowPlacement;
    preview.SaveWindowPlacement = context_.saveWindowPlacement;
    preview.setWindowTitle(QStringLiteral("Preview Business Cards"));
    preview.FilePreview1().SetStream(stream.get());
    UI().ShowModal(preview);
  }
}
