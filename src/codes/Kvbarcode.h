// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The barcode object of a card: a QR code, Data Matrix, Aztec or PDF417 code,
// or a Code 128, EAN-13, UPC-A or Code 39 bar code, encoded by libzint and
// drawn as vectors at every zoom and on paper. Its data may hold the personal
// placeholders ("{Name}", "{vCard}", "{MeCard}"), filled from the card's
// personal information when it is drawn.

#include "codes/BarcodeSymbol.h"
#include "core/Kvgraphc.h"

#include <QStringList>
#include <memory>

class TGraphic;
class TKvBusinessCardPanel;

class TKvBarcode : public TKvGraphicControl {
 public:
  static constexpr int kHelpContext = 2140;

  explicit TKvBarcode(TComponent* owner);

  static const TClassInfo& StaticClass();
  const TClassInfo& ClassInfo() const override { return StaticClass(); }

  TBarcodeSymbology Symbology() const { return symbology_; }
  void SetSymbology(TBarcodeSymbology symbology);
  QString Data() const { return data_; }
  void SetData(QString data);
  TBarcodeErrorLevel ErrorLevel() const { return errorLevel_; }
  void SetErrorLevel(TBarcodeErrorLevel level);
  TColor ForeColor() const { return foreColor_; }
  void SetForeColor(TColor color);
  TColor BackColor() const { return backColor_; }
  void SetBackColor(TColor color);
  bool ShowText() const { return showText_; }
  void SetShowText(bool show);
  // Every published property of another barcode (not its bounds).
  void AssignProperties(const TKvBarcode& other);

  // The data with its placeholders filled from the card's personal information.
  QString EncodedData() const;
  // The object's size on paper, in millimetres.
  QSizeF SizeMm() const;
  // The code as it is drawn now (encoded once for each change).
  std::shared_ptr<const TBarcodeEncoding> Encoding() const;
  // What may keep the printed code from scanning, in the user's words; empty when nothing.
  QStringList ScanWarnings() const;

  void Loaded() override;
  void Paint(TCanvas& canvas) override;
  void PrintTo(TBaseReport& report, double xOffset, double yOffset) override;
  // "Properties": the dialog with its live preview; true when the user took the changes.
  bool EditProperties();

 private:
  TKvBusinessCardPanel* CardPanel() const;
  void Changed();
  std::shared_ptr<const TGraphic> GraphicForSize(QSize pixels) const;

  TBarcodeSymbology symbology_ = bsQRCode;
  QString data_ = QStringLiteral("{vCard}");
  TBarcodeErrorLevel errorLevel_ = elMedium;
  TColor foreColor_ = clBlack;
  TColor backColor_ = clWhite;
  bool showText_ = true;

  // The encoding and the data it was made from; a new datum or symbology encodes again.
  mutable std::shared_ptr<const TBarcodeEncoding> encoding_;
  mutable QString encodedFrom_;
  // The graphic printed for the current data and size, shared by every card of a run.
  mutable std::shared_ptr<const TGraphic> printGraphic_;
  mutable QSizeF printSizeMm_;
};
