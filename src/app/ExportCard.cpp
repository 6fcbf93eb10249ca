// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/ExportCard.h"

#include "platform/widgets/Interaction.h"
#include "platform/widgets/WhatsThisHelp.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QToolButton>

namespace {

constexpr int kWidth = 300;
constexpr int kHeight = 112 + TDialogBar::kHeight;

struct FormatInfo {
  TExportFormat format;
  const char* caption;
  const char* filter;
  const char* extension;
};

constexpr FormatInfo kFormats[] = {
    {TExportFormat::Pdf, "PDF document", "PDF document|*.pdf", "pdf"},
    {TExportFormat::Png, "PNG picture", "PNG picture|*.png", "png"},
    {TExportFormat::Svg, "SVG drawing", "SVG drawing|*.svg", "svg"},
};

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

  TDialogBar* bar = AddBottomBar(kHelpContext, 176, kWidth - 40);
  SetControlHelp(*bar->OkButton(), QStringLiteral("Chooses the file name and writes the card."), kHelpContext);
  SetControlHelp(*bar->CancelButton(), QStringLiteral("Closes the dialog without exporting."), kHelpContext);
  SetControlHelp(*bar->HelpButton(), QStringLiteral("Opens the help page of this dialog."), kHelpContext);
  SetControlHelp(*bar->WhatsThisButton(),
                 QStringLiteral("What's this? Click this button, then click any control to read what it does."),
                 kHelpContext);
  connect(FormatBox, &QComboBox::currentIndexChanged, this, &TExportCard::FormatBoxChange);
  FormatBoxChange();
  CenterOverMainWindow(*this);
}

TExportFormat TExportCard::Format() const { return kFormats[std::max(0, FormatBox->currentIndex())].format; }

void TExportCard::FormatBoxChange() {
  const bool png = Format() == TExportFormat::Png;
  DpiEdit->setEnabled(png);
  TransparentCheck->setEnabled(png);
}

bool ExportCardCommand(TKvBasePanel& panel, double width, double height, const QString& backgroundFile,
                       const QString& folder, QWidget* parent) {
  TExportCard dialog(parent);
  if (UI().ShowModal(dialog) != kModalOk) return false;
  const FormatInfo& format = kFormats[std::max(0, dialog.FormatBox->currentIndex())];
  FileDialogOptions files;
  files.title = QStringLiteral("Export Card");
  files.folder = folder;
  files.fileName = QStringLiteral("Card.") + QLatin1String(format.extension);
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
  const QString error = card_export::Export(panel, options);
  if (!error.isEmpty()) {
    UI().ShowInformation(error);
    return false;
  }
  return true;
}
