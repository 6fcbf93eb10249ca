// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// "Barcode Properties": the symbology, the data (with the personal
// placeholders one pick away), the QR code's error correction, the colours and
// the text line, with a preview that follows every change and the warnings of
// what may keep the printed code from scanning.

#include "codes/BarcodeSymbol.h"
#include "core/Kvbcpanel.h"
#include "platform/widgets/DialogBar.h"

#include <QSizeF>

class QCheckBox;
class QComboBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class TColorDrop;
class TKvBarcode;

class TBarcodeProperties : public TModalDialog {
 public:
  explicit TBarcodeProperties(QWidget* parent = nullptr);

  // Takes the object's properties, its size and the card's personal information.
  void Assign(const TKvBarcode& barcode);
  void ApplyTo(TKvBarcode& barcode) const;

  TBarcodeSymbology Symbology() const;
  QString Data() const;
  TBarcodeErrorLevel ErrorLevel() const;
  // The warnings as the dialog shows them now.
  QStringList Warnings() const { return warnings_; }

  QComboBox* SymbologyCombo;
  QPlainTextEdit* DataEdit;
  QComboBox* InsertCombo;
  QComboBox* ErrorLevelCombo;
  TColorDrop* ForeColorDrop;
  TColorDrop* BackColorDrop;
  QCheckBox* ShowTextCheck;
  QLabel* Preview;
  QLabel* WarningsLabel;
  QPushButton* UseMeCardButton;

 private:
  void Refresh();
  void InsertPlaceholder(int index);
  void UseMeCard();

  QSizeF sizeMm_{25.4, 25.4};
  TPersonalInfo person_;
  QStringList warnings_;
};
