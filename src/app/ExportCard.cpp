// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/ExportCard.h"

#include "platform/base/IniFile.h"
#include "platform/widgets/Interaction.h"
#include "platform/widgets/NumberField.h"
#include "platform/widgets/WhatsThisHelp.h"
#include "print/BackCard.h"
#include "print/PrePrintDialog.h"
#include "print/PrintShopExport.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QDoubleSpinBox>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QToolButton>
#include <cmath>
#include <initializer_list>

namespace {

constexpr int kWidth = 300;
constexpr int kHeight = 208 + TDialogBar::kHeight;

struct FormatInfo {
  const char* caption;
  const char* filter;
  const char* extension;
  TExportFormat format;
  bool printShop;
};

constexpr FormatInfo kFormats[] = {
    {"PDF document", "PDF document|*.pdf", "pdf", TExportFormat::Pdf, false},
    {"PNG picture", "PNG picture|*.png", "png", TExportFormat::Png, false},
    {"SVG drawing", "SVG drawing|*.svg", "svg", TExportFormat::Svg, false},
    {"Print shop PDF", "PDF document|*.pdf", "pdf", TExportFormat::Pdf, true},
};

// The choices of the last export, kept in the preferences file.
const QString kSection = QStringLiteral("Export");
const QString kFormatKey = QStringLiteral("Format");
const QString kDpiKey = QStringLiteral("Dpi");
const QString kTransparentKey = QStringLiteral("Transparent");

}  // namespace

TExportCard::TExportCard(QWidget* parent)
    : TModalDialog(parent, QStringLiteral("Export Card"), QSize(kWidth, kHeight), false) {
  setObjectName(QStringLiteral("ExportCard"));
  auto* formatLabel = new QLabel(QStringLiteral("&Format"), this);
  formatLabel->setGeometry(12, 15, 110, 16);
  FormatBox = new QComboBox(this);
  FormatBox->setObjectName(QStringLiteral("FormatBox"));
  FormatBox->setGeometry(130, 12, 158, 22);
  for (const FormatInfo& f : kFormats) FormatBox->addItem(QLatin1String(f.caption));
  formatLabel->setBuddy(FormatBox);
  SetControlHelp(*FormatBox,
                 QStringLiteral("The kind of file: a PDF document or an SVG drawing keep the card as lines and "
                                "text at any size; a PNG picture is made of dots."),
                 kHelpContext);

  auto* dpiLabel = new QLabel(QStringLiteral("&Resolution (dpi)"), this);
  dpiLabel->setGeometry(12, 48, 110, 16);
  DpiEdit = new QSpinBox(this);
  DpiEdit->setObjectName(QStringLiteral("DpiEdit"));
  DpiEdit->setGeometry(130, 45, 80, 22);
  DpiEdit->setRange(card_export::kMinDpi, card_export::kMaxDpi);
  DpiEdit->setValue(300);
  dpiLabel->setBuddy(DpiEdit);
  RefuseUnreadableNumber(*DpiEdit, QStringLiteral("Resolution"));
  SetControlHelp(*DpiEdit,
                 QStringLiteral("How many dots of the PNG picture make an inch of the card: 300 for print, 96 for "
                                "the screen."),
                 kHelpContext);

  TransparentCheck = new QCheckBox(QStringLiteral("&Transparent background"), this);
  TransparentCheck->setObjectName(QStringLiteral("TransparentCheck"));
  TransparentCheck->setGeometry(12, 80, 276, 20);
  SetControlHelp(*TransparentCheck,
                 QStringLiteral("Tick to leave the parts of the card without objects or background picture clear, "
                                "so the picture can lie over a coloured page."),
                 kHelpContext);

  auto* bleedLabel = new QLabel(QStringLiteral("&Bleed (mm)"), this);
  bleedLabel->setGeometry(12, 115, 110, 16);
  BleedEdit = new QDoubleSpinBox(this);
  BleedEdit->setObjectName(QStringLiteral("BleedEdit"));
  BleedEdit->setGeometry(130, 112, 80, 22);
  BleedEdit->setRange(0, 12.7);
  BleedEdit->setDecimals(2);
  BleedEdit->setValue(3);
  bleedLabel->setBuddy(BleedEdit);
  SetControlHelp(*BleedEdit,
                 QStringLiteral("How far the background and the objects on the card's edge run on past the cut: "
                                "3 mm, or 3.18 mm for 1/8 inch."),
                 kHelpContext);
  CropMarksCheck = new QCheckBox(QStringLiteral("&Crop marks"), this);
  CropMarksCheck->setObjectName(QStringLiteral("CropMarksCheck"));
  CropMarksCheck->setGeometry(12, 144, 130, 20);
  CropMarksCheck->setChecked(true);
  SetControlHelp(*CropMarksCheck, QStringLiteral("Tick for short lines outside the bleed that show where to cut."),
                 kHelpContext);
  PdfxCheck = new QCheckBox(QStringLiteral("PDF/&X-4 markers"), this);
  PdfxCheck->setObjectName(QStringLiteral("PdfxCheck"));
  PdfxCheck->setGeometry(150, 144, 140, 20);
  SetControlHelp(*PdfxCheck,
                 QStringLiteral("Tick to mark the file as PDF/X-4 with an sRGB output intent, for shops that ask for "
                                "it. The file is not checked by a PDF/X validator."),
                 kHelpContext);
  auto* safeLabel = new QLabel(QStringLiteral("&Safe area (mm)"), this);
  safeLabel->setGeometry(12, 179, 110, 16);
  SafeAreaEdit = new QDoubleSpinBox(this);
  SafeAreaEdit->setObjectName(QStringLiteral("SafeAreaEdit"));
  SafeAreaEdit->setGeometry(130, 176, 80, 22);
  SafeAreaEdit->setRange(0, 20);
  SafeAreaEdit->setDecimals(1);
  SafeAreaEdit->setValue(
      TIniFile(IniFileName()).ReadInteger(QStringLiteral("Guides"), QStringLiteral("SafeAreaTenthsMm"), 30) / 10.0);
  safeLabel->setBuddy(SafeAreaEdit);
  SetControlHelp(*SafeAreaEdit,
                 QStringLiteral("How far inside the cut the text and pictures should stay; the pre-print check and "
                                "the design surface's guides use it."),
                 kHelpContext);

  TDialogBar* bar = AddBottomBar(kHelpContext, 176, kWidth - 40);
  SetControlHelp(*bar->OkButton(), QStringLiteral("Chooses the file name and writes the card."), kHelpContext);
  SetControlHelp(*bar->CancelButton(), QStringLiteral("Closes the dialog without exporting."), kHelpContext);
  SetControlHelp(*bar->HelpButton(), QStringLiteral("Opens the help page of this dialog."), kHelpContext);
  SetControlHelp(*bar->WhatsThisButton(),
                 QStringLiteral("What's this? Click this button, then click any control to read what it does."),
                 kHelpContext);
  connect(FormatBox, &QComboBox::currentIndexChanged, this, &TExportCard::FormatBoxChange);
  LoadChoices();
  FormatBoxChange();
  CenterOverMainWindow(*this);
}

namespace {
const QString kPrintShopKey = QStringLiteral("print-shop");
}  // namespace

void TExportCard::LoadChoices() {
  const TIniFile ini(IniFileName());
  const QString extension = ini.ReadString(kSection, kFormatKey, QString());
  // The print-shop PDF is kept under a name of its own; a plain "pdf" is the plain PDF.
  const bool printShop = extension.compare(kPrintShopKey, Qt::CaseInsensitive) == 0;
  for (int i = 0; i < FormatBox->count(); ++i) {
    const bool match = printShop ? kFormats[i].printShop
                                 : !kFormats[i].printShop && extension.compare(QLatin1String(kFormats[i].extension),
                                                                               Qt::CaseInsensitive) == 0;
    if (match) FormatBox->setCurrentIndex(i);
  }
  const int dpi = ini.ReadInteger(kSection, kDpiKey, DpiEdit->value());
  if (dpi >= DpiEdit->minimum() && dpi <= DpiEdit->maximum()) DpiEdit->setValue(dpi);
  TransparentCheck->setChecked(ini.ReadBool(kSection, kTransparentKey, false));
}

void TExportCard::SaveChoices() const {
  const TIniFile ini(IniFileName());
  ini.WriteString(
      kSection, kFormatKey,
      PrintShop() ? kPrintShopKey : QLatin1String(kFormats[std::max(0, FormatBox->currentIndex())].extension));
  ini.WriteInteger(kSection, kDpiKey, DpiEdit->value());
  ini.WriteBool(kSection, kTransparentKey, TransparentCheck->isChecked());
}

TExportFormat TExportCard::Format() const { return kFormats[std::max(0, FormatBox->currentIndex())].format; }

bool TExportCard::PrintShop() const { return kFormats[std::max(0, FormatBox->currentIndex())].printShop; }

void TExportCard::FormatBoxChange() {
  const bool png = Format() == TExportFormat::Png;
  DpiEdit->setEnabled(png);
  TransparentCheck->setEnabled(png);
  for (QWidget* w : std::initializer_list<QWidget*>{BleedEdit, CropMarksCheck, PdfxCheck, SafeAreaEdit})
    w->setEnabled(PrintShop());
}

namespace {

// The print-shop kind: the other side read from its file, the pre-print check, then the file.
bool ExportForPrintShop(TKvBasePanel& panel, const TExportCard& dialog, const TExportOptions& card,
                        const TCardSidesSource& sides, QWidget* parent) {
  TPrintShopOptions shop;
  shop.fileName = card.fileName;
  shop.width = card.width;
  shop.height = card.height;
  shop.bleed = dialog.BleedEdit->value() / 25.4;
  shop.cropMarks = dialog.CropMarksCheck->isChecked();
  shop.pdfx = dialog.PdfxCheck->isChecked();
  const double safeMm = dialog.SafeAreaEdit->value();
  TIniFile(IniFileName())
      .WriteInteger(QStringLiteral("Guides"), QStringLiteral("SafeAreaTenthsMm"),
                    static_cast<int>(std::lround(safeMm * 10)));
  TBackCard other;
  TKvBasePanel* front = &panel;
  shop.backgroundFile = card.backgroundFile;
  if (!sides.otherFile.isEmpty()) {
    QString error;
    if (!other.Load(panel, sides.otherFile, error)) {
      UI().ShowInformation(error);
      return false;
    }
    if (sides.panelIsBack) {
      front = &other.Panel();
      shop.backgroundFile = other.Run().BackgroundFile;
      shop.back = &panel;
      shop.backBackgroundFile = card.backgroundFile;
    } else {
      shop.back = &other.Panel();
      shop.backBackgroundFile = other.Run().BackgroundFile;
    }
  }
  TPrePrintLimits limits;
  limits.width = shop.width;
  limits.height = shop.height;
  limits.safeMargin = safeMm / 25.4;
  // The side on screen first, its objects reachable with Go to; the other side's findings name their side.
  std::vector<TPrePrintFinding> findings = pre_print::Check(panel, card.backgroundFile, limits);
  if (!sides.otherFile.isEmpty()) {
    TKvBasePanel& hidden = sides.panelIsBack ? *front : *shop.back;
    const QString side = sides.panelIsBack ? QStringLiteral("Front: ") : QStringLiteral("Back: ");
    for (TPrePrintFinding f :
         pre_print::Check(hidden, sides.panelIsBack ? shop.backgroundFile : shop.backBackgroundFile, limits)) {
      f.object = nullptr;
      f.text = side + f.text;
      findings.push_back(f);
    }
  }
  if (!findings.empty()) {
    TPrePrintCheckDialog check(findings, panel, parent);
    if (UI().ShowModal(check) != kModalOk) return false;
  }
  const QString error = print_shop::Export(*front, shop);
  if (!error.isEmpty()) {
    UI().ShowInformation(error);
    return false;
  }
  return true;
}

}  // namespace

bool ExportCardCommand(TKvBasePanel& panel, double width, double height, const QString& backgroundFile,
                       const QString& folder, QWidget* parent, const QString& cardFileName,
                       const TCardSidesSource& sides) {
  TExportCard dialog(parent);
  if (UI().ShowModal(dialog) != kModalOk) return false;
  dialog.SaveChoices();
  const FormatInfo& format = kFormats[std::max(0, dialog.FormatBox->currentIndex())];
  FileDialogOptions files;
  files.title = QStringLiteral("Export Card");
  // Beside the card and named after it, once it has a file; else "Card" in the folder of cards.
  const QFileInfo card(cardFileName);
  files.folder = cardFileName.isEmpty() ? folder : card.absolutePath();
  files.fileName = (cardFileName.isEmpty() ? QStringLiteral("Card") : card.completeBaseName()) + QLatin1Char('.') +
                   QLatin1String(format.extension);
  files.filter = QLatin1String(format.filter);
  files.defaultExtension = QLatin1String(format.extension);
  files.promptOverwrite = true;
  QString fileName = UI().SaveFileName(files);
  if (fileName.isEmpty()) return false;
  // The format chosen in the dialog decides; a name typed without its extension gets it.
  if (card_export::FormatFor(fileName) != format.format) fileName += QLatin1Char('.') + QLatin1String(format.extension);

  TExportOptions options;
  options.fileName = fileName;
  options.width = width;
  options.height = height;
  options.backgroundFile = backgroundFile;
  options.dpi = dialog.DpiEdit->value();
  options.transparent = dialog.TransparentCheck->isChecked();
  if (format.printShop && !ExportForPrintShop(panel, dialog, options, sides, parent)) return false;
  const QString error = format.printShop ? QString() : card_export::Export(panel, options);
  if (!error.isEmpty()) {
    UI().ShowInformation(error);
    return false;
  }
  UI().ShowInformation(QStringLiteral("The card was exported to ") + QDir::toNativeSeparators(fileName));
  return true;
}
