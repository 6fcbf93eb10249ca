// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The report form that prints: to a printer queue chosen through Qt's print
// dialogs, or to a PDF file. Pages are laid out on the full sheet, (0, 0)
// being the paper's physical top-left corner, portrait or landscape, on
// the paper of its code (Letter, Legal, A3, A4, A5, B5, JIS B5) or of a custom size.
//
// A PDF file is drawn page by page into a temporary file beside it as the
// report runs and renamed over the old file only when the run finished and
// every byte could be written; an aborted or failed run leaves the old file
// as it was. A printer job is held back the same way and handed to the
// queue when the run finishes: the print system cannot take back a job once
// it was started, and an aborted run must leave nothing on paper. Where the print system takes
// PDF files, the job is the very PDF a print to a file makes, drawn into a
// temporary file that lives until it is handed over; elsewhere it is spooled
// and played onto Qt's printer object. The print system is asked whether the
// queue takes jobs before anything is sent and what became of the job
// afterwards.

#include "platform/graphics/Report.h"
#include "platform/report/PrintSystem.h"

#include <QPageLayout>
#include <QPrinter>
#include <QString>
#include <functional>
#include <memory>

class QPagedPaintDevice;
class QPainter;
class QPrintDialog;
class QPdfWriter;
class QPrinter;
class TCardForms;
class TPdfFile;
class TReportExecutor;
class TReportStream;

class TReportPrinter : public TBaseReport {
 public:
  TReportPrinter();
  ~TReportPrinter() override;

  // Replaces the print system the form asks (tests install a fake).
  void SetPrintSystem(std::unique_ptr<TPrintSystem> system);
  TPrintSystem& PrintSystem() { return *printSystem_; }

  // A PDF file instead of the printer; an empty name goes back to the printer.
  void SetOutputFileName(const QString& fileName);
  // The PDF file the next run writes; empty when it goes to a queue.
  QString OutputFileName() const;
  // The queue the next run goes to; empty when it writes a file.
  QString QueueName() const;
  // Sends the next runs to the named queue; false, changing nothing, when
  // the print system knows no such queue.
  bool SelectPrinter(const QString& queue);
  // After a run to a file: the next run goes to the queue that was chosen
  // before the file, or the default printer.
  void ReturnFromFile();
  // The user confirmed overwriting the output file in a print dialog (Qt's
  // dialog asks when the chosen file exists); cleared when the file changes.
  bool OutputFileConfirmed() const;

  QPrinter& Printer() { return *printer_; }
  // What the next run goes to, for the user: the queue's name, or
  // "PDF file: " and the file's path.
  QString PrinterName() const;

  // The print dialog: printer, its own properties and the number of copies.
  // True on Ok, the copies chosen become Copies. On Cancel the printer is as before.
  bool PrintDialog();
  // The printer setup dialog: the choice of printer and its own properties
  // (sheets come from the card position dialog, paper from the layout).
  // True on Ok; on Cancel the printer is as it was.
  bool PrinterSetupDialog();
  // Reads the current printer's device data again (after the printer may have changed).
  void RefreshDeviceData();
  // A PDF, for a file or a queue, draws each distinct card once and places
  // it at every position as a form (on by default); off, every card is drawn
  // where it lies.
  void SetCardsAsForms(bool on) { cardsAsForms_ = on; }
  bool CardsAsForms() const { return cardsAsForms_; }
  // Why the last run could not be finished (a PDF file that could not be written); empty when it could.
  const QString& LastError() const { return lastError_; }

  // What a dialog may change on the printer object, to put back on Cancel.
  struct Settings {
    QString printerName;
    QPrinter::OutputFormat outputFormat = QPrinter::NativeFormat;
    QString outputFileName;
    int copyCount = 1;
    QPageLayout pageLayout;
  };
  Settings SaveSettings() const;
  void RestoreSettings(const Settings& settings);

 protected:
  void Emit(const ReportOp& op) override;
  void PlaceCard(double x, double y, const QByteArray& key, const TCardDrawing& draw, bool repeats = false) override;
  bool BeginDocument() override;
  bool EndDocument() override;
  void AbortDocument() override;

 private:
  // Sets paper, orientation and full-page mode on the printer.
  void ApplyPageSetup();
  // The paper code's page size as the printer names it; a custom size exactly as given.
  QPageSize PrinterPageSize() const;
  // The two-sided mode the queue is asked for: the report's, where the queue offers it.
  QPrinter::DuplexMode QueueDuplex() const;
  // Starts the drawing: into a PDF file of the run's when pdf is set, else onto the printer object.
  bool OpenPainter(bool pdf);
  // Ends the drawing; a PDF is finished when keep is set, else dropped.
  bool EndPages(bool keep);
  // Ends the drawing; a PDF run for a file is written to it when keep is set.
  bool ClosePainter(bool keep = true);
  bool PlaySpool();
  // Hands the PDF in file to the queue.
  bool SubmitPdf(const QString& file);
  // Hands the job over with send, and reports what became of it.
  bool HandToQueue(const std::function<bool()>& send);
  // A printer object Qt left active or in error after a failure takes no
  // more settings: it is replaced by a fresh one with the same settings.
  void RecoverPrinter();
  // Runs a print dialog; puts the settings taken before it was made back on Cancel.
  bool RunDialog(QPrintDialog& dialog, const Settings& before, const QString& queueBefore);

  std::unique_ptr<TPrintSystem> printSystem_;
  std::unique_ptr<QPrinter> printer_;
  std::unique_ptr<QPainter> painter_;
  std::unique_ptr<TReportExecutor> executor_;
  std::unique_ptr<TReportStream> spool_;
  // The queue of the run being made.
  QString queue_;
  // The last queue chosen, to go back to after a run to a file.
  QString lastQueue_;
  QString confirmedFile_;
  // A PDF run: the files it writes into, the writer, and the device pages go to.
  std::unique_ptr<TPdfFile> pdfFile_;
  std::unique_ptr<QPdfWriter> pdfWriter_;
  QPagedPaintDevice* pages_ = nullptr;
  // A PDF run's cards, while it runs.
  std::unique_ptr<TCardForms> forms_;
  bool cardsAsForms_ = true;
  QString lastError_;
};
