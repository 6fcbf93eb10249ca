// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/report/ReportPrinter.h"

#include "platform/report/CardForms.h"
#include "platform/report/PdfFile.h"
#include "platform/report/ReportExecutor.h"
#include "platform/report/ReportStream.h"
#include "platform/widgets/Interaction.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFileInfo>
#include <QLineEdit>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QPrintDialog>
#include <QPrintEngine>
#include <QPushButton>
#include <QTabWidget>
#include <utility>

namespace {

// Qt's dialog opens on the first queue by name while the printer object
// writes a PDF file, and Ok then sends the next run to that queue. The
// dialog opens on its file entry with the file's name instead: it shows
// what will print, and Ok without a change keeps it.
class TTargetPrintDialog : public QPrintDialog {
 public:
  TTargetPrintDialog(QPrinter* printer, QWidget* parent, QString file)
      : QPrintDialog(printer, parent), file_(std::move(file)) {}

  void setVisible(bool visible) override {
    QPrintDialog::setVisible(visible);
    // Qt sets its widgets up again when the dialog is shown.
    if (visible) {
      ShowTarget();
      Shape();
    }
  }

  // Once the options are set: the file entry is there only when they allow printing to a file.
  void ShowTarget() {
    if (file_.isEmpty()) return;
    auto* printers = findChild<QComboBox*>(QStringLiteral("printers"));
    if (!printers || printers->count() == 0) return;
    int entry = printers->findText(QPrintDialog::tr("Print to File (PDF)"));
    if (entry < 0) entry = printers->count() - 1;
    printers->setCurrentIndex(entry);
    if (auto* name = findChild<QLineEdit*>(QStringLiteral("filename"))) name->setText(file_);
  }

 protected:
  virtual void Shape() {}

 private:
  QString file_;
};

// Sheets come from the card position dialog and paper from the layout, so
// the setup dialog offers the printer and its own properties only: no page
// size, no copies or page range, and an accept button that reads "OK".
class TPrinterSetupDialog : public TTargetPrintDialog {
 public:
  TPrinterSetupDialog(QPrinter* printer, QWidget* parent, QString file)
      : TTargetPrintDialog(printer, parent, std::move(file)) {
    setWindowTitle(QStringLiteral("Printer Setup"));
    setOptions(QAbstractPrintDialog::PrintToFile);
    ShowTarget();
    TPrinterSetupDialog::Shape();
  }

 protected:
  void Shape() override {
    auto* tabs = findChild<QTabWidget*>(QStringLiteral("tabs"));
    auto* copies = findChild<QWidget*>(QStringLiteral("copiesTab"));
    if (tabs && copies && tabs->indexOf(copies) >= 0) tabs->removeTab(tabs->indexOf(copies));
    if (copies) copies->setEnabled(false);
    if (auto* buttons = findChild<QDialogButtonBox*>())
      if (QPushButton* ok = buttons->button(QDialogButtonBox::Ok)) ok->setText(QStringLiteral("OK"));
  }
};

// How many spool operations are played between two progress reports.
constexpr int kOpsPerProgress = 64;

// Where Qt's printer object keeps the printer's own properties chosen in its
// print dialog, as name, value, name, value ... (Qt's CUPS options key).
constexpr auto kPrinterOptionsKey = QPrintEngine::PrintEnginePropertyKey(0xfe00);

QString SidesOf(QPrinter::DuplexMode duplex) {
  switch (duplex) {
    case QPrinter::DuplexLongSide: return QStringLiteral("two-sided-long-edge");
    case QPrinter::DuplexShortSide: return QStringLiteral("two-sided-short-edge");
    default: return QStringLiteral("one-sided");
  }
}

}  // namespace

TReportPrinter::TReportPrinter()
    : printSystem_(MakePrintSystem()), printer_(std::make_unique<QPrinter>(QPrinter::HighResolution)) {
  lastQueue_ = QueueName();
  RefreshDeviceData();
}

TReportPrinter::~TReportPrinter() {
  // Memory may have run out in the middle of a page, and ending the painter may then fail in its
  // turn; nothing may leave a destructor. A painter that cannot be ended is let go of as it is,
  // with its writer (each still refers to the other), and the unfinished file is thrown away.
  executor_.reset();
  if (!painter_ || !painter_->isActive()) return;
  try {
    painter_->end();
  } catch (...) {
    (void)painter_.release();
    (void)pdfWriter_.release();
  }
}

void TReportPrinter::SetPrintSystem(std::unique_ptr<TPrintSystem> system) {
  printSystem_ = system ? std::move(system) : MakePrintSystem();
  lastQueue_ = QueueName();
}

void TReportPrinter::SetOutputFileName(const QString& fileName) {
  if (fileName.isEmpty()) {
    printer_->setOutputFileName(QString());
    printer_->setOutputFormat(QPrinter::NativeFormat);
  } else {
    const QString queue = QueueName();
    if (!queue.isEmpty()) lastQueue_ = queue;
    printer_->setOutputFormat(QPrinter::PdfFormat);
    printer_->setOutputFileName(fileName);
  }
  RefreshDeviceData();
}

QString TReportPrinter::OutputFileName() const {
  if (!QueueName().isEmpty() || printer_->outputFormat() != QPrinter::PdfFormat) return QString();
  return printer_->outputFileName();
}

QString TReportPrinter::QueueName() const { return printSystem_->QueueOf(*printer_); }

bool TReportPrinter::SelectPrinter(const QString& queue) {
  if (!printSystem_->SelectQueue(*printer_, queue)) return false;
  lastQueue_ = queue;
  RefreshDeviceData();
  return true;
}

void TReportPrinter::ReturnFromFile() {
  confirmedFile_.clear();
  if (OutputFileName().isEmpty()) return;
  if (lastQueue_.isEmpty() || !SelectPrinter(lastQueue_)) SetOutputFileName(QString());
}

bool TReportPrinter::OutputFileConfirmed() const {
  return !confirmedFile_.isEmpty() && confirmedFile_ == OutputFileName();
}

QString TReportPrinter::PrinterName() const {
  const QString queue = QueueName();
  if (!queue.isEmpty()) return queue;
  const QString file = OutputFileName();
  if (!file.isEmpty()) return QStringLiteral("PDF file: ") + file;
  return QStringLiteral("No printer");
}

QPageSize TReportPrinter::PrinterPageSize() const {
  switch (PaperCode()) {
    case kPaperLetter: return QPageSize(QPageSize::Letter);
    case kPaperLegal: return QPageSize(QPageSize::Legal);
    case kPaperA3: return QPageSize(QPageSize::A3);
    case kPaperA4: return QPageSize(QPageSize::A4);
    case kPaperA5: return QPageSize(QPageSize::A5);
    case kPaperJisB5: return QPageSize(QPageSize::JisB5);
    case kPaperB5: return QPageSize(QPageSize::B5);
    default: break;
  }
  if (PaperCode() != kPaperCustom) return QPageSize(QPageSize::Letter);
  return QPageSize(PaperInches(), QPageSize::Inch, QStringLiteral("Custom"), QPageSize::ExactMatch);
}

void TReportPrinter::ApplyPageSetup() {
  printer_->setFullPage(true);
  printer_->setPageSize(PrinterPageSize());
  printer_->setPageOrientation(Orientation() == poLandscape ? QPageLayout::Landscape : QPageLayout::Portrait);
  printer_->setDuplex(QueueDuplex());
}

QPrinter::DuplexMode TReportPrinter::QueueDuplex() const {
  // Only a queue that offers duplex is asked for it; a PDF file has no sides.
  QPrinter::DuplexMode duplex = QPrinter::DuplexNone;
  if (Duplex() == rdLongEdge) duplex = QPrinter::DuplexLongSide;
  if (Duplex() == rdShortEdge) duplex = QPrinter::DuplexShortSide;
  const QString queue = QueueName();
  if (duplex != QPrinter::DuplexNone && (queue.isEmpty() || !printSystem_->DuplexModes(queue).contains(duplex)))
    duplex = QPrinter::DuplexNone;
  return duplex;
}

void TReportPrinter::RefreshDeviceData() {
  ApplyPageSetup();
  const double dpi = printer_->resolution();
  device_.xdpi = device_.ydpi = dpi > 0 ? dpi : 600;
  // The printer's page layout knows what the device cannot reach.
  QPageLayout layout = printer_->pageLayout();
  layout.setUnits(QPageLayout::Inch);
  const QMarginsF waste = layout.minimumMargins();
  device_.leftWaste = waste.left();
  device_.topWaste = waste.top();
  device_.rightWaste = waste.right();
  device_.bottomWaste = waste.bottom();
  device_.maxDriverCopies = printer_->supportsMultipleCopies() ? 999 : 1;
}

TReportPrinter::Settings TReportPrinter::SaveSettings() const {
  Settings s;
  s.printerName = printer_->printerName();
  s.outputFormat = printer_->outputFormat();
  s.outputFileName = printer_->outputFileName();
  s.copyCount = printer_->copyCount();
  s.pageLayout = printer_->pageLayout();
  return s;
}

void TReportPrinter::RestoreSettings(const Settings& s) {
  // The order matters: an empty file name or printer name sends Qt back to a
  // native printer, and a native printer can only be named once the format is native.
  if (s.outputFormat == QPrinter::NativeFormat) {
    printer_->setOutputFileName(QString());
    printer_->setOutputFormat(QPrinter::NativeFormat);
    printer_->setPrinterName(s.printerName);
  } else {
    // A file has no printer name to put back: naming none would send Qt to the native printer.
    printer_->setOutputFormat(QPrinter::PdfFormat);
    printer_->setOutputFileName(s.outputFileName);
  }
  printer_->setCopyCount(s.copyCount);
  printer_->setPageLayout(s.pageLayout);
}

bool TReportPrinter::RunDialog(QPrintDialog& dialog, const Settings& before, const QString& queueBefore) {
  const bool ok = UI().ShowModal(dialog) == QDialog::Accepted;
  if (!ok) {
    RestoreSettings(before);
  } else {
    const QString file = OutputFileName();
    // Qt's dialog asks before it accepts a file that exists.
    confirmedFile_ = !file.isEmpty() && QFileInfo::exists(file) ? file : QString();
    if (!file.isEmpty() && !queueBefore.isEmpty()) lastQueue_ = queueBefore;
    if (!QueueName().isEmpty()) lastQueue_ = QueueName();
  }
  return ok;
}

bool TReportPrinter::PrintDialog() {
  printer_->setCopyCount(Copies());
  // Qt's dialog writes the printer chosen in its list into the printer object
  // at once, from the moment it is made; Cancel must leave the printer as it was.
  const Settings before = SaveSettings();
  const QString queueBefore = QueueName();
  TTargetPrintDialog dialog(printer_.get(), UserInteraction::MainWindow(), OutputFileName());
  // Paper comes from the layout and the page range is the whole run.
  dialog.setOptions(QAbstractPrintDialog::PrintToFile | QAbstractPrintDialog::PrintCollateCopies);
  dialog.ShowTarget();
  const bool ok = RunDialog(dialog, before, queueBefore);
  if (ok) SetCopies(printer_->copyCount());
  printer_->setCopyCount(1);
  RefreshDeviceData();
  return ok;
}

bool TReportPrinter::PrinterSetupDialog() {
  printer_->setCopyCount(1);
  const Settings before = SaveSettings();
  const QString queueBefore = QueueName();
  TPrinterSetupDialog dialog(printer_.get(), UserInteraction::MainWindow(), OutputFileName());
  const bool ok = RunDialog(dialog, before, queueBefore);
  printer_->setCopyCount(1);
  RefreshDeviceData();
  return ok;
}

void TReportPrinter::RecoverPrinter() {
  if (painter_ && painter_->isActive()) painter_->end();
  painter_.reset();
  executor_.reset();
  forms_.reset();
  pdfWriter_.reset();
  pdfFile_.reset();
  const QPrinter::PrinterState state = printer_->printerState();
  if (state != QPrinter::Active && state != QPrinter::Error) return;
  const Settings settings = SaveSettings();
  printer_ = std::make_unique<QPrinter>(QPrinter::HighResolution);
  RestoreSettings(settings);
  RefreshDeviceData();
}

bool TReportPrinter::OpenPainter(bool pdf) {
  pages_ = printer_.get();
  if (pdf) {
    // A PDF printer that names no file has nowhere to print to.
    if (queue_.isEmpty() && OutputFileName().isEmpty()) {
      lastError_ = QStringLiteral("The printer could not be started");
      return false;
    }
    // Into a file as the pages are made; the file sees to the writes the engine does not check.
    pdfFile_ = std::make_unique<TPdfFile>(queue_.isEmpty() ? OutputFileName() : QString());
    if (!pdfFile_->Open(lastError_)) {
      pdfFile_.reset();
      if (!queue_.isEmpty()) SetDeviceFailure(std::exchange(lastError_, QString()));
      return false;
    }
    pdfWriter_ = std::make_unique<QPdfWriter>(&pdfFile_->EngineDevice());
    pdfWriter_->setResolution(printer_->resolution());
    QPageLayout layout = printer_->pageLayout();
    layout.setMinimumMargins(QMarginsF());
    layout.setMargins(QMarginsF());
    layout.setMode(QPageLayout::FullPageMode);
    pdfWriter_->setPageLayout(layout);
    pdfWriter_->setTitle(printer_->docName());
    pdfWriter_->setCreator(printer_->creator());
    pages_ = pdfWriter_.get();
    if (cardsAsForms_) {
      forms_ = std::make_unique<TCardForms>();
      forms_->SetSheet(PageSizeInches(), device_.xdpi);
    }
  }
  painter_ = std::make_unique<QPainter>();
  if (!painter_->begin(pages_)) {
    painter_.reset();
    pdfWriter_.reset();
    pdfFile_.reset();
    lastError_ = QStringLiteral("The printer could not be started");
    RecoverPrinter();
    return false;
  }
  // Pictures go into the file as they are, not recompressed as JPEG.
  painter_->setRenderHint(QPainter::LosslessImageRendering, true);
  const double dpi = pdfWriter_ ? pdfWriter_->resolution() : printer_->resolution();
  executor_ = std::make_unique<TReportExecutor>(*painter_, dpi, dpi, device_.xdpi, device_.ydpi);
  return true;
}

bool TReportPrinter::EndPages(bool keep) {
  executor_.reset();
  const std::unique_ptr<TCardForms> forms = std::move(forms_);
  const int sheets = CurrentPage();
  // Sheets that placed cards, or that drew nothing and so have no page yet, are put together.
  const bool placed = keep && forms && (!forms->Empty() || forms->EnginePages() != sheets) && pdfWriter_ && painter_ &&
                      painter_->isActive();
  if (placed) forms->PaintCards(*pdfWriter_, *painter_, pdfWriter_->resolution(), device_.xdpi);
  bool ok = true;
  if (painter_ && painter_->isActive()) ok = painter_->end();
  painter_.reset();
  if (pdfWriter_) {
    pdfWriter_.reset();
    if (keep && !ok) lastError_ = QStringLiteral("The PDF file could not be made");
    if (keep && ok) {
      TPdfFile::Assembly assemble;
      if (placed)
        assemble = [&forms, sheets](int engineFile, QIODevice& out, QString& error) {
          return forms->Assemble(engineFile, sheets, out, error);
        };
      ok = pdfFile_->Finish(assemble, lastError_);
    }
    if (!keep || !ok) pdfFile_.reset();
  }
  pages_ = nullptr;
  if (!ok) RecoverPrinter();
  return ok;
}

bool TReportPrinter::ClosePainter(bool keep) {
  const bool ok = EndPages(keep);
  pdfFile_.reset();
  return ok;
}

bool TReportPrinter::BeginDocument() {
  RecoverPrinter();
  lastError_.clear();
  RefreshDeviceData();
  printer_->setDocName(Title());
  printer_->setCopyCount(Copies());
  queue_ = QueueName();
  if (queue_.isEmpty()) return OpenPainter(true);
  // A queue that refuses jobs is told before a card is drawn.
  const TQueueState state = printSystem_->QueueState(queue_);
  if (!state.accepting) {
    SetDeviceFailure(state.reason);
    printer_->setCopyCount(1);
    return false;
  }
  if (printSystem_->TakesPdfFiles()) return OpenPainter(true);
  spool_ = std::make_unique<TReportStream>();
  spool_->SetSourceDpi(device_.xdpi, device_.ydpi);
  spool_->BeginPage(PageSizeInches());
  return true;
}

void TReportPrinter::Emit(const ReportOp& op) {
  if (spool_) {
    if (op.kind == ReportOp::NewPage)
      spool_->BeginPage(PageSizeInches());
    else
      spool_->Append(op);
  } else if (forms_) {
    // A sheet that only places cards needs no page of the PDF engine's own.
    if (op.kind == ReportOp::NewPage) return;
    if (forms_->SheetDraws(CurrentPage() - 1)) {
      pages_->newPage();
      executor_->Reset();
    }
    executor_->Paint(op);
  } else if (executor_) {
    if (op.kind == ReportOp::NewPage) pages_->newPage();
    executor_->Paint(op);
  }
}

void TReportPrinter::PlaceCard(double x, double y, const QByteArray& key, const TCardDrawing& draw, bool repeats) {
  if (Aborted()) return;
  if (!forms_ || spool_) {
    TBaseReport::PlaceCard(x, y, key, draw);
    return;
  }
  if (!forms_->Place(CurrentPage() - 1, x, y, key, draw, device_, repeats)) TBaseReport::PlaceCard(x, y, key, draw);
}

bool TReportPrinter::PlaySpool() {
  const std::unique_ptr<TReportStream> spool = std::move(spool_);
  if (!OpenPainter(false)) return false;
  const int pages = spool->PageCount();
  for (int page = 0; page < pages; ++page) {
    if (page > 0) {
      pages_->newPage();
      executor_->Reset();
    }
    if (OnSendProgress) OnSendProgress(page + 1, pages);
    int played = 0;
    for (const ReportOp& op : spool->ReadPage(page)) {
      executor_->Paint(op);
      if (++played % kOpsPerProgress == 0 && OnSendProgress) OnSendProgress(page + 1, pages);
    }
  }
  return ClosePainter();
}

bool TReportPrinter::SubmitPdf(const QString& file) {
  // Handing over cannot be called back halfway.
  if (OnSendProgress) OnSendProgress(0, 0);
  TPdfJob job;
  job.queue = queue_;
  job.file = file;
  job.title = printer_->docName();
  job.copies = printer_->copyCount();
  job.collate = printer_->collateCopies();
  job.sides = SidesOf(QueueDuplex());
  job.media = printer_->pageLayout().pageSize().key();
  job.landscape = printer_->pageLayout().orientation() == QPageLayout::Landscape;
  job.printerOptions = printer_->printEngine()->property(kPrinterOptionsKey).toStringList();
  printSystem_->SubmitPdf(job);
  return true;
}

bool TReportPrinter::HandToQueue(const std::function<bool()>& send) {
  // The queue may have stopped taking jobs while the cards were made.
  const TQueueState before = printSystem_->QueueState(queue_);
  if (!before.accepting) {
    spool_.reset();
    SetDeviceFailure(before.reason);
    return false;
  }
  printSystem_->PrepareJob(queue_);
  if (!send()) return false;
  const TJobResult result = printSystem_->LastJobResult([this] {
    if (OnSendProgress) OnSendProgress(0, 0);
  });
  if (!result.taken) {
    SetDeviceFailure(result.reason);
    return false;
  }
  SetDeviceHeld(result.held || before.paused);
  if (!result.held && !before.paused && !result.answered) SetDeviceUnanswered(result.reason);
  return true;
}

bool TReportPrinter::EndDocument() {
  bool ok = false;
  if (spool_) {
    ok = HandToQueue([this] { return PlaySpool(); });
  } else if (queue_.isEmpty()) {
    ok = ClosePainter();
  } else {
    ok = EndPages(true);
    // The PDF could not be made: the job never reached the queue.
    if (!ok) SetDeviceFailure(std::exchange(lastError_, QString()));
    // The job's file goes once the print system has the job, before the job is followed.
    if (ok)
      ok = HandToQueue([this] {
        const std::unique_ptr<TPdfFile> job = std::move(pdfFile_);
        return SubmitPdf(job->JobFileName());
      });
  }
  printer_->setCopyCount(1);
  return ok;
}

void TReportPrinter::AbortDocument() {
  spool_.reset();
  // A PDF run drops what it drew: the old file stays as it was.
  ClosePainter(false);
  printer_->setCopyCount(1);
}
