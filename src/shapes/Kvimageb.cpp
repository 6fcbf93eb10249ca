// SPDX-License-Identifier: GPL-3.0-or-later
#include "shapes/Kvimageb.h"

#include "platform/widgets/Interaction.h"
#include "platform/widgets/WinControl.h"
#include "shapes/Kvimage.h"

#include <QCheckBox>
#include <QFrame>
#include <QGroupBox>

TKvImageBrowser::TKvImageBrowser(QWidget* parent)
    : TImageBrowserBase(parent, QStringLiteral("Load Image File (BMP/WMF)"), kHelpContext, 124) {
  setObjectName(QStringLiteral("KvImageBrowser"));
  OptionsGroup = new QGroupBox(QStringLiteral(" Options "), this);
  OptionsGroup->setGeometry(8, 162, 170, 63);
  StretchCheck = new QCheckBox(QStringLiteral("Stretch"), OptionsGroup);
  StretchCheck->setObjectName(QStringLiteral("StretchCheck"));
  StretchCheck->setGeometry(10, 18, 150, 18);
  StretchCheck->setToolTip(QStringLiteral("Stretch image to max display size"));
  AutoSizeCheck = new QCheckBox(QStringLiteral("AutoSize"), OptionsGroup);
  AutoSizeCheck->setObjectName(QStringLiteral("AutoSizeCheck"));
  AutoSizeCheck->setGeometry(10, 38, 150, 18);
  AutoSizeCheck->setToolTip(QStringLiteral("AutoSize TImage"));
  SetWhatsThis(*StretchCheck, QStringLiteral("Check here to indicate that the image should automatically stretch or "
                                             "shrink to fit the size of the frame"));
  SetWhatsThis(*AutoSizeCheck, QStringLiteral("Check here to indicate that the image should automatically stretch "
                                              "or shrink to its actual size"));

  PreviewHost = std::make_unique<TWinControl>(nullptr);
  PreviewHost->Host()->setParent(PreviewPanel);
  PreviewHost->SetBounds(1, 1, PreviewPanel->width() - 2, PreviewPanel->height() - 2);
  PreviewImage = new TKvImage(nullptr);
  PreviewImage->SetParent(PreviewHost.get());
  PreviewImage->SetBounds(5, 5, PreviewPanel->width() - 10, PreviewPanel->height() - 10);
  PreviewImage->SetStretch(false);
  // Until a file is chosen the preview is just the white panel, not an empty image's frame.
  PreviewImage->SetVisible(false);

  // Setting a box from code runs its rule as a click does.
  connect(StretchCheck, &QCheckBox::toggled, this, [this] { StretchClicked(); });
  connect(AutoSizeCheck, &QCheckBox::toggled, this, [this] { AutoSizeClicked(); });
}

// The preview host frees the preview image.
TKvImageBrowser::~TKvImageBrowser() = default;

void TKvImageBrowser::StretchClicked() {
  PreviewImage->SetStretch(StretchCheck->isChecked());
  if (StretchCheck->isChecked()) AutoSizeCheck->setChecked(false);
  PreviewHost->InvalidateSurface();
}

void TKvImageBrowser::AutoSizeClicked() {
  const bool on = AutoSizeCheck->isChecked();
  if (on) {
    PreviewImage->SetAutoSize(true);
    StretchCheck->setChecked(false);
  } else {
    PreviewImage->SetAutoSize(false);
    PreviewImage->SetBounds(PreviewImage->Left(), PreviewImage->Top(), PreviewPanel->width() - 10,
                            PreviewPanel->height() - 10);
  }
  PreviewHost->InvalidateSurface();
}

void TKvImageBrowser::PreviewFile(const QString& path) {
  if (!PreviewImage->Picture().LoadFromFile(path).isEmpty()) {
    UI().ShowError(QStringLiteral("Error loading file!"));
    PreviewImage->Picture().Clear();
  }
  PreviewImage->SetVisible(PreviewImage->Picture().HasGraphic());
  PreviewHost->InvalidateSurface();
}
