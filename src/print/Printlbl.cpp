// SPDX-License-Identifier: GPL-3.0-or-later
#include "print/Printlbl.h"

#include "platform/base/SafeWrite.h"
#include "platform/report/ReportPrinter.h"

#include "platform/widgets/DialogBar.h"
#include "platform/widgets/Interaction.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

TLabelPrinter::TLabelPrinter(TKvBasePanel& panel, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint), run_(panel) {
  setObjectName(QStringLiteral("LabelPrinter"));
  setWindowTitle(QStringLiteral("Print Status Screen"));
  setFont(DialogFont());
  // 300 x 150 at the least; a long reason from the print system makes the
  // window taller (the lines wrap) rather than running out of it.
  setMinimumSize(300, 150);
  RStatusLabel = new QLabel(this);
  RStatusLabel->setObjectName(QStringLiteral("RStatusLabel"));
  RStatusLabel->setMinimumHeight(60);
  RStatusLabel->setWordWrap(true);
  RStatusLabel->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
  Extralabel = new QLabel(this);
  Extralabel->setObjectName(QStringLiteral("Extralabel"));
  Extralabel->setMinimumHeight(30);
  Extralabel->setWordWrap(true);
  Extralabel->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
  Extralabel->setTextInteractionFlags(Qt::TextSelectableByMouse);
  CancelButton = new QPushButton(QStringLiteral("Cancel"), this);
  CancelButton->setObjectName(QStringLiteral("CancelButton"));
  CancelButton->setFixedSize(75, 25);
  CancelButton->setDefault(true);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(10, 10, 10, 10);
  layout->setSpacing(4);
  layout->addWidget(RStatusLabel);
  layout->addWidget(Extralabel, 1);
  layout->addWidget(CancelButton, 0, Qt::AlignHCenter);
  layout->setSizeConstraint(QLayout::SetMinimumSize);
  RStatusLabel->setFixedWidth(280);
  Extralabel->setFixedWidth(280);
  resize(300, 150);
  SetWhatsThis(*RStatusLabel, QStringLiteral("Shows the page being printed"));
  SetWhatsThis(*Extralabel, QStringLiteral("Shows the card being printed"));
  SetWhatsThis(*CancelButton, QStringLiteral("Click to stop printing; when printing is over, click to close"));
  connect(CancelButton, &QPushButton::clicked, this, &TLabelPrinter::CancelButtonClick);
  run_.OnCardStatus = [this](const QString& text) { Extralabel->setText(text); };
}

TLabelPrinter::~TLabelPrinter() = default;

// Gives null for a print run until SetLabelReportPrinter has been called, so callers test the
// result. The cast brings both branches to one pointer type.
TBaseReport* TLabelPrinter::ActiveReport() {
  return run_.PrintFlag ? labelReportPrinter_ : static_cast<TBaseReport*>(&labelReportFiler_);
}

bool TLabelPrinter::Aborted() {
  TBaseReport* report = ActiveReport();
  return report && report->Aborted();
}

void TLabelPrinter::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // The run starts once the window is on the screen and its event loop runs.
  if (!activated_) QTimer::singleShot(0, this, &TLabelPrinter::FormActivate);
}

void TLabelPrinter::FormActivate() {
  if (activated_) return;
  activated_ = true;
  const bool print = run_.PrintFlag;
  setWindowTitle(print ? QStringLiteral("Print Status") : QStringLiteral("Preview Status"));
  CancelButton->setText(print ? QStringLiteral("Cancel") : QStringLiteral("Stop"));
  TBaseReport* report = ActiveReport();
  if (!report) return;
  report->OnStatus = [this](const QString& text) { RStatusLabel->setText(text); };
  report->OnSendProgress = [this](int page, int pages) { ShowSending(page, pages); };
  run_.LoadBackGround();
  bool failed = false;
  running_ = true;
  try {
    failed = !report->Execute() && !userAborted_ && !run_.StopFlag;
  } catch (...) {
    failed = true;
  }
  running_ = false;
  sending_ = false;
  QCoreApplication::processEvents();
  Extralabel->clear();
  Extralabel->setToolTip(QString());
  finished_ = true;
  CancelButton->setEnabled(true);
  CancelButton->setText(QStringLiteral("OK"));
  const bool aborted = report->Aborted();
  // A job the printer did not take was not cancelled by anybody.
  if (print && failed)
    report->SetStatusFormat(QStringLiteral("\rNot printed"));
  else if (aborted)
    report->SetStatusFormat(print ? QStringLiteral("\rBusiness Card Print Canceled!")
                                  : QStringLiteral("\rBusiness Card Preview Canceled!"));
  else if (!print && run_.StopFlag)
    report->SetStatusFormat(QStringLiteral("\rPreview Stopped at page %p!"));
  else if (print)
    report->SetStatusFormat(QStringLiteral("\rBusiness Card Print Completed!"));
  report->UpdateStatus();
  const auto* printer = dynamic_cast<const TReportPrinter*>(report);
  // A run that went wrong says so, rather than passing for a cancel by the
  // user, with the print system's own words, and a PDF file that could not
  // be written says why.
  if (failed) {
    QString text = QStringLiteral("The printer did not take the document.");
    if (const QString reason = report->DeviceFailureReason(); !reason.isEmpty()) text += QLatin1Char('\n') + reason;
    if (printer && !printer->LastError().isEmpty())
      text += QLatin1Char('\n') + CannotWriteMessage(printer->OutputFileName(), printer->LastError());
    Extralabel->setText(text);
    Extralabel->setToolTip(report->DeviceFailureReason());
  } else if (print && !aborted && report->DeviceHeld()) {
    Extralabel->setText(QStringLiteral("The printer is paused; the cards will print when it is resumed."));
  } else if (print && !aborted && report->DeviceUnanswered()) {
    // Handed over is not printed: the window says no more than the print system knows.
    const QString queue =
        printer && !printer->QueueName().isEmpty() ? printer->QueueName() : QStringLiteral("the printer");
    RStatusLabel->setText(SentNotAnsweredMessage(queue, report->DeviceUnansweredReason()));
  }
  adjustSize();
  if (!print && !aborted && !run_.StopFlag && !failed)
    QMetaObject::invokeMethod(
        this, [this] { done(kModalOk); }, Qt::QueuedConnection);
}

void TLabelPrinter::ShowSending(int page, int pages) {
  if (!sending_) {
    // The cards are made: what is left is handing them over, which cannot be
    // called back halfway, so Cancel says no more until it is done.
    sending_ = true;
    CancelButton->setEnabled(false);
    RStatusLabel->setText(QStringLiteral("Sending the cards to the printer\u2026"));
  }
  const QString text = pages > 0 ? QStringLiteral("Page %1 of %2").arg(page).arg(pages)
                                 : QStringLiteral("Waiting for the printer\u2026");
  if (Extralabel->text() != text) Extralabel->setText(text);
  // Keeps the window painting while the job is played.
  run_.ProcessMessages ? run_.ProcessMessages() : QCoreApplication::processEvents();
}

void TLabelPrinter::CancelButtonClick() {
  if (finished_) {
    done(kModalOk);
    return;
  }
  if (!running_ || sending_) return;
  if (!run_.PrintFlag) {
    run_.StopFlag = true;
    return;
  }
  if (UI().AskYesNo(QStringLiteral("Cancel Business Card Printing?"), QStringLiteral("Print Status"))) {
    userAborted_ = true;
    if (TBaseReport* report = ActiveReport()) report->Abort();
  }
}

void TLabelPrinter::reject() {
  // Escape or closing the window acts as the button: it cannot leave a run half done.
  CancelButtonClick();
}

// The base class closes by calling reject, which leads to CancelButtonClick and so to done once
// the run is over. Before that the event is refused and counts as a click on the button.
void TLabelPrinter::closeEvent(QCloseEvent* event) {
  if (finished_) {
    QDialog::closeEvent(event);
    return;
  }
  event->ignore();
  CancelButtonClick();
}
