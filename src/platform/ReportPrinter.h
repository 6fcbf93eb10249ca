// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The report form that prints: to a printer chosen through Qt's print
// dialog, or to a PDF file. Pages are laid out on the full sheet, (0, 0)
// being the paper's physical top-left corner, portrait or landscape, on
// Letter or A4 by paper code.
//
// A PDF file is drawn page by page as the report runs and removed again when
// the run is aborted. A printer job is spooled in memory and handed to the
// printer when the run finishes: the printing system cannot take back a job
// once it was started, and an aborted run must leave nothing on paper.

#include "platform/Report.h"

#include <QString>
#include <memory>

class QPainter;
class QPrinter;
class TReportExecutor;
class TReportStream;

class TReportPrinter : public TBaseReport {
 public:
  TReportPrinter();
  ~TReportPrinter() override;

  // A PDF file instead of the printer; an empty name goes back to the printer.
  void SetOutputFileName(const QString& fileName);
  QString OutputFileName() const;
  QPrinter& Printer() { return *printer_; }
  // The printer's name, or "PDF file" when printing to a file.
  QString PrinterName() const;

  // The print dialog: true on Ok, the copies chosen become Copies.
  bool PrintDialog();
  // The printer setup dialog: choice of printer, paper and its settings. True on Ok.
  bool PrinterSetupDialog();
  // Reads the current printer's device data again (after the printer may have changed).
  void RefreshDeviceData();

 protected:
  void Emit(const ReportOp& op) override;
  bool BeginDocument() override;
  bool EndDocument() override;
  void AbortDocument() override;

 private:
  // Sets paper, orientation and full-page mode on the printer.
  void ApplyPageSetup();
  bool OpenPainter();
  bool ClosePainter();
  bool PlaySpool();

  std::unique_ptr<QPrinter> printer_;
  std::unique_ptr<QPainter> painter_;
  std::unique_ptr<TReportExecutor> executor_;
  std::unique_ptr<TReportStream> spool_;
};
