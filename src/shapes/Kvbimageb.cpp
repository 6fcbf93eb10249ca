// SPDX-License-Identifier: GPL-3.0-or-later
#include "shapes/Kvbimageb.h"

#include "platform/graphics/Picture.h"
#include "platform/graphics/RasterImage.h"
#include "platform/widgets/Interaction.h"
#include "shapes/TileView.h"

#include <QFrame>
#include <QPainter>

#include <algorithm>

TKvBrushImageBrowser::TKvBrushImageBrowser(QWidget* parent)
    : TImageBrowserBase(parent, QStringLiteral("Load Texture Bitmap"), kHelpContext, 191) {
  setObjectName(QStringLiteral("KvBrushImageBrowser"));
  TilePreview = new TTileView(PreviewPanel);
  TilePreview->setObjectName(QStringLiteral("TilePreview"));
  TilePreview->setGeometry(1, 1, PreviewPanel->width() - 2, PreviewPanel->height() - 2);
}

namespace {

// The largest side a drawing is rasterised at to become a texture.
constexpr int kMaxDrawnTextureSide = 4096;

// The picture as a texture tile: a raster picture's own pixels, a drawing
// (metafile or SVG) drawn onto white at its natural size.
QImage TextureOf(const TGraphic& graphic) {
  if (const auto* bitmap = dynamic_cast<const TBitmap*>(&graphic)) return bitmap->Image();
  if (const auto* raster = dynamic_cast<const TRasterImage*>(&graphic)) return raster->Image();
  if (const auto* icon = dynamic_cast<const TIcon*>(&graphic)) return icon->Image();
  const int w = std::clamp(graphic.Width(), 0, kMaxDrawnTextureSide);
  const int h = std::clamp(graphic.Height(), 0, kMaxDrawnTextureSide);
  if (w < 1 || h < 1) return {};
  QImage image(w, h, QImage::Format_RGB32);
  image.fill(Qt::white);
  QPainter painter(&image);
  graphic.Draw(painter, QRectF(0, 0, w, h));
  return image;
}

}  // namespace

void TKvBrushImageBrowser::PreviewFile(const QString& path) {
  TPicture picture;
  const bool read = picture.LoadFromFile(path).isEmpty() && picture.HasGraphic();
  const QImage tile = read ? TextureOf(*picture.Graphic()) : QImage();
  if (tile.isNull()) {
    UI().ShowError(QStringLiteral("Error loading file!"));
    TilePreview->SetImage(nullptr);
    return;
  }
  TilePreview->SetImage(&tile);
}
