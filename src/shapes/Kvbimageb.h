// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// "Load Texture Bitmap": the texture browser of the super shape dialog. The
// chosen bitmap shows tiled over the whole preview, as a surface repeats it.

#include "shapes/ImageBrowserBase.h"

class TTileView;

class TKvBrushImageBrowser : public TImageBrowserBase {
 public:
  static constexpr int kHelpContext = 40012;

  explicit TKvBrushImageBrowser(QWidget* parent = nullptr);

  TTileView* TilePreview;

 protected:
  void PreviewFile(const QString& path) override;
};
