// SPDX-License-Identifier: GPL-3.0-or-later
#include "print/Calibrate.h"

#include "platform/base/IniFile.h"
#include "platform/graphics/Report.h"
#include "platform/widgets/Interaction.h"

#include <QDoubleSpinBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

TCalibratePrinter::TCalibratePrinter(QString printer, QString preferencesFile, const TSheetLayout& layout,
                                     TBaseReport& target, QWidget* parent)
    : TModalDialog(parent, QStringLiteral("Calibrate Printer"), QSize(420, 300), false),
      printer_(std::move(printer)),
      preferencesFile_(std::move(preferencesFile)),
      layout_(layout),
      target_(target) {
  setObjectName(QStringLiteral("CalibratePrinter"));
  PrinterLabel = new QLabel(QStringLiteral("Printer: ") + printer_, this);
  PrinterLabel->setObjectName(QStringLiteral("PrinterLabel"));
  PrinterLabel->setGeometry(12, 8, 396, 18);
  ProfileLabel = new QLabel(this);
  ProfileLabel->setObjectName(QStringLiteral("ProfileLabel"));
  ProfileLabel->setGeometry(12, 26, 396, 18);

  auto* steps = new QLabel(
      QStringLiteral("1. Print the calibration sheet on a sheet of the card stock.\n"
                     "2. At the top-left and the bottom-right card, read the mark of each scale where the card's "
                     "edge crosses it (right of or below the zero mark counts as plus)."),
      this);
  steps->setGeometry(12, 50, 396, 64);
  steps->setWordWrap(true);
  PrintSheetButton = new QPushButton(QStringLiteral("&Print Calibration Sheet"), this);
  PrintSheetButton->setObjectName(QStringLiteral("PrintSheetButton"));
  PrintSheetButton->setGeometry(12, 116, 170, 25);
  SetWhatsThis(*PrintSheetButton, QStringLiteral("Click to print the card outlines with a cross and two scales at "
                                                 "each corner, without any correction"));
  RemoveButton = new QPushButton(QStringLiteral("&Remove Calibration"), this);
  RemoveButton->setObjectName(QStringLiteral("RemoveButton"));
  RemoveButton->setGeometry(238, 116, 170, 25);
  SetWhatsThis(*RemoveButton,
               QStringLiteral("Click to forget this printer's calibration: it prints with the fine-tuning nudges"));

  const auto reading = [this](const QString& name, const QString& caption, int left, int top) {
    auto* label = new QLabel(caption, this);
    label->setGeometry(left, top, 190, 16);
    auto* box = new QDoubleSpinBox(this);
    box->setObjectName(name);
    box->setRange(-10.0, 10.0);
    box->setSingleStep(0.5);
    box->setDecimals(1);
    box->setSuffix(QStringLiteral(" mm"));
    box->setGeometry(left, top + 16, 100, 22);
    label->setBuddy(box);
    SetWhatsThis(*box, QStringLiteral("The mark of the scale that the card's edge meets, in millimetres"));
    return box;
  };
  TopLeftX = reading(QStringLiteral("TopLeftX"), QStringLiteral("Top-left card, &across"), 12, 150);
  TopLeftY = reading(QStringLiteral("TopLeftY"), QStringLiteral("Top-left card, &down"), 12, 194);
  BottomRightX = reading(QStringLiteral("BottomRightX"), QStringLiteral("Bottom-right card, a&cross"), 216, 150);
  BottomRightY = reading(QStringLiteral("BottomRightY"), QStringLiteral("Bottom-right card, do&wn"), 216, 194);

  AddBottomBar(kHelpContext, 176, 260);
  connect(PrintSheetButton, &QPushButton::clicked, this, &TCalibratePrinter::PrintSheetClick);
  connect(RemoveButton, &QPushButton::clicked, this, &TCalibratePrinter::RemoveClick);
  ShowProfile();
  CenterOverMainWindow(*this);
}

void TCalibratePrinter::ShowProfile() {
  const auto profile = ReadCalibration(TIniFile(preferencesFile_), printer_);
  ProfileLabel->setText(profile ? QStringLiteral("Now ") + profile->Description()
                                : QStringLiteral("Not calibrated: printed with the fine-tuning nudges"));
  RemoveButton->setEnabled(profile.has_value());
}

void TCalibratePrinter::PrintSheetClick() {
  SelectLayoutPaper(target_, layout_);
  target_.SetOrientation(poPortrait);
  target_.SetTitle(QStringLiteral("Orvanel calibration sheet"));
  const TReportEvent print = target_.OnPrint, beforePrint = target_.OnBeforePrint;
  target_.OnPrint = [this](TBaseReport& report) { PrintCalibrationSheet(report, layout_); };
  target_.OnBeforePrint = nullptr;
  const bool printed = target_.Execute();
  target_.OnPrint = print;
  target_.OnBeforePrint = beforePrint;
  if (!printed) UI().ShowError(QStringLiteral("The calibration sheet could not be printed."));
}

void TCalibratePrinter::RemoveClick() {
  RemoveCalibration(TIniFile(preferencesFile_), printer_);
  ShowProfile();
}

void TCalibratePrinter::OkButtonClick() {
  const TCalibrationReadings r{TopLeftX->value(), TopLeftY->value(), BottomRightX->value(), BottomRightY->value()};
  auto profile = ComputeCalibration(layout_, r);
  if (!profile) {
    UI().ShowInformation(QStringLiteral("These readings give no calibration: check them against the printed sheet"));
    return;
  }
  profile->printer = printer_;
  if (!WriteCalibration(TIniFile(preferencesFile_), *profile)) {
    UI().ShowError(QStringLiteral("The calibration could not be kept in %1").arg(preferencesFile_));
    return;
  }
  done(kModalOk);
}
