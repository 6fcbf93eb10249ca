// SPDX-License-Identifier: GPL-3.0-or-later
#include "codes/Kvbarcodeprop.h"

#include "codes/BarcodeCheck.h"
#include "codes/Kvbarcode.h"
#include "core/ColDrop.h"
#include "core/ContactCard.h"
#include "platform/widgets/WhatsThisHelp.h"

#include <QCheckBox>
#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>

namespace {

constexpr int kClientWidth = 560;
constexpr int kClientHeight = 376 + TDialogBar::kHeight;
constexpr int kPreviewSide = 200;

QLabel* Caption(QWidget* parent, const QString& text, int x, int y) {
  auto* label = new QLabel(text, parent);
  label->setGeometry(x, y, 150, 16);
  return label;
}

}  // namespace

TBarcodeProperties::TBarcodeProperties(QWidget* parent)
    : TModalDialog(parent, QStringLiteral("Barcode Properties"), QSize(kClientWidth, kClientHeight), false) {
  setObjectName(QStringLiteral("BarcodeProperties"));
  const int help = TKvBarcode::kHelpContext;

  Caption(this, QStringLiteral("Symbology:"), 8, 8);
  SymbologyCombo = new QComboBox(this);
  SymbologyCombo->setObjectName(QStringLiteral("SymbologyCombo"));
  SymbologyCombo->setGeometry(8, 26, 160, 22);
  for (int s = bsQRCode; s <= bsCode39; ++s) SymbologyCombo->addItem(SymbologyName(static_cast<TBarcodeSymbology>(s)));
  SetControlHelp(*SymbologyCombo,
                 QStringLiteral("The kind of code. QR Code, Data Matrix, Aztec and PDF417 are 2D codes that hold "
                                "text or a whole contact; Code 128 and Code 39 are bar codes for short text, EAN-13 "
                                "and UPC-A hold product numbers."),
                 help);

  Caption(this, QStringLiteral("Error correction:"), 176, 8);
  ErrorLevelCombo = new QComboBox(this);
  ErrorLevelCombo->setObjectName(QStringLiteral("ErrorLevelCombo"));
  ErrorLevelCombo->setGeometry(176, 26, 160, 22);
  ErrorLevelCombo->addItems({QStringLiteral("Low (7 %)"), QStringLiteral("Medium (15 %)"),
                             QStringLiteral("Quartile (25 %)"), QStringLiteral("High (30 %)")});
  SetControlHelp(*ErrorLevelCombo,
                 QStringLiteral("How much of a QR code may be damaged or covered and still read. Higher levels make "
                                "the code larger for the same data."),
                 help);

  Caption(this, QStringLiteral("Data:"), 8, 56);
  DataEdit = new QPlainTextEdit(this);
  DataEdit->setObjectName(QStringLiteral("DataEdit"));
  DataEdit->setGeometry(8, 74, 328, 80);
  SetControlHelp(*DataEdit,
                 QStringLiteral("What the code holds. {vCard} or {MeCard} put your whole contact from the personal "
                                "information in it; {Name}, {Phone 1} and the other fields put in one value. In a "
                                "run for a list of people each card gets that person's values."),
                 help);
  InsertCombo = new QComboBox(this);
  InsertCombo->setObjectName(QStringLiteral("InsertCombo"));
  InsertCombo->setGeometry(8, 158, 160, 22);
  InsertCombo->addItem(QStringLiteral("Insert a field..."));
  InsertCombo->addItem(QStringLiteral("{vCard}"));
  InsertCombo->addItem(QStringLiteral("{MeCard}"));
  for (std::size_t f = 0; f < 10; ++f)
    InsertCombo->addItem(QLatin1Char('{') + PersonalFieldLabel(f) + QLatin1Char('}'));
  SetControlHelp(*InsertCombo, QStringLiteral("Puts a placeholder for your personal information into the data."), help);

  Caption(this, QStringLiteral("Bars:"), 8, 190);
  ForeColorDrop = new TColorDrop(this);
  ForeColorDrop->setObjectName(QStringLiteral("ForeColorDrop"));
  ForeColorDrop->setGeometry(8, 208, 160, ForeColorDrop->sizeHint().height());
  SetControlHelp(*ForeColorDrop, QStringLiteral("The colour of the bars and modules. Dark on light scans best."), help);
  Caption(this, QStringLiteral("Background:"), 176, 190);
  BackColorDrop = new TColorDrop(this);
  BackColorDrop->setObjectName(QStringLiteral("BackColorDrop"));
  BackColorDrop->setGeometry(176, 208, 160, BackColorDrop->sizeHint().height());
  SetControlHelp(*BackColorDrop, QStringLiteral("The colour round the code and between its bars."), help);

  ShowTextCheck = new QCheckBox(QStringLiteral("Show the text under the bars"), this);
  ShowTextCheck->setObjectName(QStringLiteral("ShowTextCheck"));
  ShowTextCheck->setGeometry(8, 240, 328, 18);
  SetControlHelp(*ShowTextCheck, QStringLiteral("Prints the data in digits or letters under a bar code."), help);

  Caption(this, QStringLiteral("Preview:"), 348, 8);
  Preview = new QLabel(this);
  Preview->setObjectName(QStringLiteral("Preview"));
  Preview->setGeometry(348, 26, kPreviewSide, kPreviewSide);
  Preview->setAlignment(Qt::AlignCenter);
  Preview->setFrameShape(QFrame::Box);
  SetControlHelp(*Preview, QStringLiteral("The code as it prints, at the object's proportions."), help);

  WarningsLabel = new QLabel(this);
  WarningsLabel->setObjectName(QStringLiteral("WarningsLabel"));
  WarningsLabel->setGeometry(8, 264, 448, 108);
  WarningsLabel->setWordWrap(true);
  WarningsLabel->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  SetControlHelp(*WarningsLabel,
                 QStringLiteral("What may keep the printed code from scanning, at its size on the "
                                "card."),
                 help);
  UseMeCardButton = new QPushButton(QStringLiteral("Use MECARD"), this);
  UseMeCardButton->setObjectName(QStringLiteral("UseMeCardButton"));
  UseMeCardButton->setGeometry(464, 264, 88, 25);
  SetControlHelp(*UseMeCardButton,
                 QStringLiteral("Writes {MeCard} for {vCard}: the same contact in a shorter form, so that the code's "
                                "modules print larger."),
                 help);

  TDialogBar* bar = AddBottomBar(help, 300, 380);
  SetControlHelp(*bar->OkButton(), QStringLiteral("Gives the code these settings."), help);
  SetControlHelp(*bar->CancelButton(), QStringLiteral("Closes the dialog and leaves the code as it was."), help);

  connect(SymbologyCombo, &QComboBox::currentIndexChanged, this, [this] { Refresh(); });
  connect(ErrorLevelCombo, &QComboBox::currentIndexChanged, this, [this] { Refresh(); });
  connect(DataEdit, &QPlainTextEdit::textChanged, this, [this] { Refresh(); });
  connect(InsertCombo, &QComboBox::activated, this, [this](int index) { InsertPlaceholder(index); });
  connect(ShowTextCheck, &QCheckBox::toggled, this, [this] { Refresh(); });
  connect(UseMeCardButton, &QPushButton::clicked, this, [this] { UseMeCard(); });
  ForeColorDrop->OnChange = [this] { Refresh(); };
  BackColorDrop->OnChange = [this] { Refresh(); };
  CenterOverMainWindow(*this);
  Refresh();
}

TBarcodeSymbology TBarcodeProperties::Symbology() const {
  return static_cast<TBarcodeSymbology>(std::max(0, SymbologyCombo->currentIndex()));
}

QString TBarcodeProperties::Data() const { return DataEdit->toPlainText(); }

TBarcodeErrorLevel TBarcodeProperties::ErrorLevel() const {
  return static_cast<TBarcodeErrorLevel>(std::max(0, ErrorLevelCombo->currentIndex()));
}

void TBarcodeProperties::Assign(const TKvBarcode& barcode) {
  sizeMm_ = barcode.SizeMm();
  if (const auto* panel = dynamic_cast<const TKvBusinessCardPanel*>(barcode.Parent())) person_ = panel->PersonalInfo();
  {
    const QSignalBlocker a(SymbologyCombo), b(ErrorLevelCombo), c(DataEdit), d(ShowTextCheck);
    SymbologyCombo->setCurrentIndex(barcode.Symbology());
    ErrorLevelCombo->setCurrentIndex(barcode.ErrorLevel());
    DataEdit->setPlainText(barcode.Data());
    ShowTextCheck->setChecked(barcode.ShowText());
  }
  ForeColorDrop->SetSelectedColor(barcode.ForeColor());
  BackColorDrop->SetSelectedColor(barcode.BackColor());
  Refresh();
}

void TBarcodeProperties::ApplyTo(TKvBarcode& barcode) const {
  barcode.SetSymbology(Symbology());
  barcode.SetData(Data());
  barcode.SetErrorLevel(ErrorLevel());
  barcode.SetForeColor(ForeColorDrop->SelectedColor());
  barcode.SetBackColor(BackColorDrop->SelectedColor());
  barcode.SetShowText(ShowTextCheck->isChecked());
}

void TBarcodeProperties::InsertPlaceholder(int index) {
  if (index <= 0) return;
  DataEdit->insertPlainText(InsertCombo->itemText(index));
  InsertCombo->setCurrentIndex(0);
  DataEdit->setFocus();
}

void TBarcodeProperties::UseMeCard() {
  QString text = Data();
  text.replace(QLatin1String("{vCard}"), QLatin1String("{MeCard}"), Qt::CaseInsensitive);
  DataEdit->setPlainText(text);
}

void TBarcodeProperties::Refresh() {
  const TBarcodeSymbology symbology = Symbology();
  ErrorLevelCombo->setEnabled(symbology == bsQRCode);
  ShowTextCheck->setEnabled(IsLinear(symbology));
  const QString filled = FillContactPlaceholders(Data(), person_);
  const TBarcodeEncoding encoding = EncodeBarcode(symbology, filled, ErrorLevel(), ShowTextCheck->isChecked());
  // The preview keeps the object's proportions inside its square.
  const double aspect = sizeMm_.height() > 0 ? sizeMm_.width() / sizeMm_.height() : 1.0;
  const int inner = kPreviewSide - 8;
  const QSize drawn = aspect >= 1 ? QSize(inner, std::max(1, static_cast<int>(inner / aspect)))
                                  : QSize(std::max(1, static_cast<int>(inner * aspect)), inner);
  QImage image(drawn, QImage::Format_RGB32);
  image.fill(Qt::white);
  {
    QPainter painter(&image);
    DrawBarcode(painter, QRectF(QPointF(0, 0), QSizeF(drawn)), encoding, sizeMm_,
                ToQColor(ForeColorDrop->SelectedColor()), ToQColor(BackColorDrop->SelectedColor()));
  }
  Preview->setPixmap(QPixmap::fromImage(image));
  const TScanCheck check =
      CheckBarcodeScan(symbology, Data(), filled, ErrorLevel(), ShowTextCheck->isChecked(), sizeMm_, person_);
  warnings_ = check.warnings;
  WarningsLabel->setText(warnings_.join(QLatin1Char('\n')));
  UseMeCardButton->setVisible(check.offerMeCard);
}
