// SPDX-License-Identifier: GPL-3.0-or-later
#include "codes/Kvbarcode.h"

#include "codes/BarcodeCheck.h"
#include "codes/BarcodeGraphic.h"
#include "codes/Kvbarcodeprop.h"
#include "core/ContactCard.h"
#include "core/Kvbcpanel.h"
#include "platform/graphics/Canvas.h"
#include "platform/graphics/Report.h"
#include "platform/graphics/Screen.h"
#include "platform/widgets/Interaction.h"
#include "platform/widgets/Menus.h"

namespace {

constexpr double kMmPerInch = 25.4;

}  // namespace

TKvBarcode::TKvBarcode(TComponent* owner) : TKvGraphicControl(owner) { TControl::SetBounds(Left(), Top(), 96, 96); }

const TClassInfo& TKvBarcode::StaticClass() {
  static const TClassInfo info = [] {
    using T = TKvBarcode;
    TClassInfo c{QStringLiteral("TKvBarcode"), &TKvGraphicControl::StaticClass(), {}, {}};
    // Every property is written, whatever its value, so that a reader need assume no default.
    c.properties.push_back(Prop::Enumeration<T, TBarcodeSymbology>(QStringLiteral("Symbology"), kBarcodeSymbologyType,
                                                                   &T::Symbology, &T::SetSymbology));
    c.properties.push_back(Prop::String<T>(QStringLiteral("Data"), &T::Data, &T::SetData));
    c.properties.push_back(Prop::Enumeration<T, TBarcodeErrorLevel>(
        QStringLiteral("ErrorLevel"), kBarcodeErrorLevelType, &T::ErrorLevel, &T::SetErrorLevel));
    c.properties.push_back(Prop::Color<T, TColor>(QStringLiteral("ForeColor"), &T::ForeColor, &T::SetForeColor));
    c.properties.push_back(Prop::Color<T, TColor>(QStringLiteral("BackColor"), &T::BackColor, &T::SetBackColor));
    c.properties.push_back(Prop::Boolean<T>(QStringLiteral("ShowText"), &T::ShowText, &T::SetShowText));
    c.create = [](TComponent* owner) -> TComponent* { return new TKvBarcode(owner); };
    return c;
  }();
  return info;
}

void TKvBarcode::Changed() {
  printGraphic_.reset();
  Invalidate();
}

void TKvBarcode::SetSymbology(TBarcodeSymbology symbology) {
  if (symbology == symbology_ || symbology < bsQRCode || symbology > bsCode39) return;
  symbology_ = symbology;
  Changed();
}

void TKvBarcode::SetData(QString data) {
  if (data == data_) return;
  data_ = std::move(data);
  Changed();
}

void TKvBarcode::SetErrorLevel(TBarcodeErrorLevel level) {
  if (level == errorLevel_ || level < elLow || level > elHigh) return;
  errorLevel_ = level;
  Changed();
}

void TKvBarcode::SetForeColor(TColor color) {
  if (color == foreColor_) return;
  foreColor_ = color;
  Changed();
}

void TKvBarcode::SetBackColor(TColor color) {
  if (color == backColor_) return;
  backColor_ = color;
  Changed();
}

void TKvBarcode::SetShowText(bool show) {
  if (show == showText_) return;
  showText_ = show;
  Changed();
}

void TKvBarcode::AssignProperties(const TKvBarcode& other) {
  SetSymbology(other.symbology_);
  SetData(other.data_);
  SetErrorLevel(other.errorLevel_);
  SetForeColor(other.foreColor_);
  SetBackColor(other.backColor_);
  SetShowText(other.showText_);
}

TKvBusinessCardPanel* TKvBarcode::CardPanel() const { return dynamic_cast<TKvBusinessCardPanel*>(Parent()); }

QString TKvBarcode::EncodedData() const {
  const TKvBusinessCardPanel* panel = CardPanel();
  return FillContactPlaceholders(data_, panel ? panel->PersonalInfo() : TPersonalInfo());
}

QSizeF TKvBarcode::SizeMm() const {
  const double pixelsPerMm = Screen::PixelsPerInch() * static_cast<double>(ScaleFactor()) / kMmPerInch;
  return {Width() / pixelsPerMm, Height() / pixelsPerMm};
}

std::shared_ptr<const TBarcodeEncoding> TKvBarcode::Encoding() const {
  const QString data = EncodedData();
  const QString key = QStringLiteral("%1/%2/%3/").arg(symbology_).arg(errorLevel_).arg(showText_ ? 1 : 0) + data;
  if (!encoding_ || key != encodedFrom_) {
    encoding_ = std::make_shared<const TBarcodeEncoding>(EncodeBarcode(symbology_, data, errorLevel_, showText_));
    encodedFrom_ = key;
    printGraphic_.reset();
  }
  return encoding_;
}

QStringList TKvBarcode::ScanWarnings() const {
  return CheckBarcodeScan(symbology_, data_, EncodedData(), errorLevel_, showText_, SizeMm(),
                          CardPanel() ? CardPanel()->PersonalInfo() : TPersonalInfo())
      .warnings;
}

std::shared_ptr<const TGraphic> TKvBarcode::GraphicForSize(QSize pixels) const {
  const auto encoding = Encoding();
  return std::make_shared<TBarcodeGraphic>(encoding, SizeMm(), pixels, ToQColor(foreColor_),
                                           backColor_ == clNone ? QColor(Qt::transparent) : ToQColor(backColor_));
}

void TKvBarcode::Loaded() {
  TKvGraphicControl::Loaded();
  TPopupMenu* menu = PopupMenu();
  if (!menu) return;
  menu->Items().Add(QStringLiteral("-"));
  menu->Items().Add(QStringLiteral("Properties"), [this] { EditProperties(); });
}

void TKvBarcode::Paint(TCanvas& canvas) {
  if (Width() > 0 && Height() > 0)
    canvas.StretchDraw({0, 0, Width(), Height()}, *GraphicForSize(QSize(Width(), Height())));
  DrawSelectionMarks();
}

void TKvBarcode::PrintTo(TBaseReport& report, double xOffset, double yOffset) {
  const auto encoding = Encoding();
  // A code that cannot be encoded is not printed: the print commands warn of it instead.
  if (!encoding->ok || Width() < 1 || Height() < 1) return;
  // One graphic for every card of a run with the same data, so that a PDF holds the drawing once.
  if (!printGraphic_ || printSizeMm_ != SizeMm()) {
    printGraphic_ = GraphicForSize(QSize(Width(), Height()));
    printSizeMm_ = SizeMm();
  }
  const double d = Screen::PixelsPerInch() * static_cast<double>(ScaleFactor());
  report.StretchDraw(Left() / d + xOffset, Top() / d + yOffset, (Left() + Width()) / d + xOffset,
                     (Top() + Height()) / d + yOffset, printGraphic_);
}

bool TKvBarcode::EditProperties() {
  TBarcodeProperties dialog(UserInteraction::MainWindow());
  dialog.Assign(*this);
  if (UI().ShowModal(dialog) != kModalOk) return false;
  dialog.ApplyTo(*this);
  NotifyChanged();
  return true;
}
