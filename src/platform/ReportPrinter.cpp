// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/ReportPrinter.h"

#include "platform/Interaction.h"
#include "platform/ReportExecutor.h"
#include "platform/ReportStream.h"

#include <QFile>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>

TReportPrinter::TReportPrinter() : printer_(std::make_unique<QPrinter>(QPrinter::HighResolution)) {
  RefreshDeviceData();
}

TReportPrinter::~TReportPrinter() {
  if (painter_ && painter_->isActive()) painter_->end();
}

void TReportPrinter::SetOutputFileName(const QString& fileName) {
  if (fileName.isEmpty()) {
    printer_->setOutputFileName(QString());
    printer_->setOutputFormat(QPrinter::NativeFormat);
  } else {
    // The format is set outright, so a name without a .pdf suffix still gives a PDF.
    printer_->setOutputFormat(QPrinter::PdfFormat);
    printer_->setOutputFileName(fileName);
  }
  RefreshDeviceData();
}

QString TReportPrinter::OutputFileName() const {
  return printer_->outputFormat() == QPrinter::PdfFormat ? printer_->outputFileName() : QString();
}

QString TReportPrinter::PrinterName() const {
  if (printer_->outputFormat() == QPrinter::PdfFormat) return QStringLiteral("PDF file");
  return printer_->printerName();
}

void TReportPrinter::ApplyPageSetup() {
  printer_->setFullPage(true);
  printer_->setPageSize(QPageSize(PaperCode() == kPaperA4 ? QPageSize::A4 : QPageSize::Letter));
  printer_->setPageOrientation(Orientation() == poLandscape ? QPageLayout::Landscape : QPageLayout::Portrait);
}

void TReportPrinter::RefreshDeviceData() {
  // Paper and orientation go first, because the unreachable margins read below depend on them.
  ApplyPageSetup();
  const double dpi = printer_->resolution();
  device_.xdpi = device_.ydpi = dpi > 0 ? dpi : 600;
  // The printer's page layout knows what the device cannot reach.
  QPageLayout layout = printer_->pageLayout();
  // Margins come back in the layout's own units, so the switch to inches must precede
  // minimumMargins; layout is a copy, and the printer keeps its units.
  layout.setUnits(QPageLayout::Inch);
  const QMarginsF waste = layout.minimumMargins();
  device_.leftWaste = waste.left();
  device_.topWaste = waste.top();
  device_.rightWaste = waste.right();
  device_.bottomWaste = waste.bottom();
  device_.maxDriverCopies = printer_->supportsMultipleCopies() ? 999 : 1;
}

bool TReportPrinter::PrintDialog() {
  printer_->setCopyCount(Copies());
  QPrintDialog dialog(printer_.get(), UserInteraction::MainWindow());
  const bool ok = UI().ShowModal(dialog) == QDialog::Accepted;
  // Copies changes only on Ok; the printer's count then returns to 1, and BeginDocument sets it
  // again for the job.
  if (ok) SetCopies(printer_->copyCount());
  printer_->setCopyCount(1);
  RefreshDeviceData();
  return ok;
}

bool TReportPrinter::PrinterSetupDialog() {
  QPrintDialog dialog(printer_.get(), UserInteraction::MainWindow());
  dialog.setWindowTitle(QStringLiteral("Printer Setup"));
  dialog.setOption(QAbstractPrintDialog::PrintToFile, false);
  dialog.setOption(QAbstractPrintDialog::PrintPageRange, false);
  const bool ok = UI().ShowModal(dialog) == QDialog::Accepted;
  printer_->setCopyCount(1);
  RefreshDeviceData();
  return ok;
}

bool TReportPrinter::OpenPainter() {
  painter_ = std::make_unique<QPainter>();
  if (!painter_->begin(printer_.get())) {
    painter_.reset();
    return false;
  }
  // Pictures go into the file as they are, not recompressed as JPEG.
  painter_->setRenderHint(QPainter::LosslessImageRendering, true);
  const double dpi = printer_->resolution();
  executor_ = std::make_unique<TReportExecutor>(*painter_, dpi, dpi, device_.xdpi, device_.ydpi);
  return true;
}

bool TReportPrinter::ClosePainter() {
  // The executor is built on a reference to the painter, so it goes first.
  executor_.reset();
  bool ok = true;
  if (painter_ && painter_->isActive()) ok = painter_->end();
  painter_.reset();
  return ok;
}

bool TReportPrinter::BeginDocument() {
  RefreshDeviceData();
  printer_->setDocName(Title());
  printer_->setCopyCount(Copies());
  if (!OutputFileName().isEmpty()) return OpenPainter();
  spool_ = std::make_unique<TReportStream>();
  spool_->SetSourceDpi(device_.xdpi, device_.ydpi);
  spool_->BeginPage(PageSizeInches());
  return true;
}

void TReportPrinter::Emit(const ReportOp& op) {
  // A page break in the spool is a boundary, not a record, so PlaySpool has to start the new
  // sheets itself.
  if (spool_) {
    if (op.kind == ReportOp::NewPage)
      spool_->BeginPage(PageSizeInches());
    else
      spool_->Append(op);
  } else if (executor_) {
    if (op.kind == ReportOp::NewPage) printer_->newPage();
    executor_->Paint(op);
  }
}

bool TReportPrinter::PlaySpool() {
  // Taken out of the member, the spool is freed on every return, also when the painter cannot
  // open.
  const std::unique_ptr<TReportStream> spool = std::move(spool_);
  if (!OpenPainter()) return false;
  for (int page = 0; page < spool->PageCount(); ++page) {
    // Opening the painter already gives the first sheet, so three pages need two newPage calls.
    if (page > 0) {
      printer_->newPage();
      executor_->Reset();
    }
    for (const ReportOp& op : spool->ReadPage(page)) executor_->Paint(op);
  }
  return ClosePainter();
}

bool TReportPrinter::EndDocument() {
  const bool ok = spool_ ? PlaySpool() : ClosePainter();
  printer_->setCopyCount(1);
  return ok;
}

void TReportPrinter::AbortDocument() {
  spool_.reset();
  // Noted before ClosePainter clears painter_: a painter here means the output was begun, and the
  // file is closed before it is removed.
  const bool toFile = painter_ != nullptr;
  ClosePainter();
  if (toFile && !OutputFileName().isEmpty()) QFile::remove(OutputFileName());
  printer_->setCopyCount(1);
}
