// SPDX-License-Identifier: GPL-3.0-or-later
#include "shapes/Kvbimageb.h"

#include "platform/graphics/Picture.h"
#include "platform/widgets/Interaction.h"
#include "shapes/TileView.h"

#include <QFrame>

TKvBrushImageBrowser::TKvBrushImageBrowser(QWidget* parent)
    : TImageBrowserBase(parent, QStringLiteral("Load Texture Bitmap"), QStringLiteral("*.BMP"), kHelpContext, 191) {
  setObjectName(QStringLiteral("KvBrushImageBrowser"));
  TilePreview = new TTileView(PreviewPanel);
  TilePreview->setObjectName(QStringLiteral("TilePreview"));
  TilePreview->setGeometry(1, 1, PreviewPanel->width() - 2, PreviewPanel->height() - 2);
}

void TKvBrushImageBrowser::PreviewFile(const QString& path) {
  TPicture picture;
  const bool read = picture.LoadFromFile(path).isEmpty();
  const auto* bitmap = read ? dynamic_cast<const TBitmap*>(picture.Graphic()) : nullptr;
  if (!bitmap || bitmap->Empty()) {
    UI().ShowError(QStringLiteral("Error loading file!"));
    TilePreview->SetImage(nullptr);
    return;
  }
  TilePreview->SetImage(&bitmap->Image());
}
