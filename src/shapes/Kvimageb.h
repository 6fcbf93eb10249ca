// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// "Load Image File (BMP/WMF)": the clip-art browser. The chosen picture shows
// at once in the preview, stretched or at its own size as the options say.

#include "shapes/ImageBrowserBase.h"

class QCheckBox;
class QGroupBox;
class TKvImage;
class TWinControl;

class TKvImageBrowser : public TImageBrowserBase {
 public:
  static constexpr int kHelpContext = 40003;

  explicit TKvImageBrowser(QWidget* parent = nullptr);
  ~TKvImageBrowser() override;

  QGroupBox* OptionsGroup;
  QCheckBox* StretchCheck;
  QCheckBox* AutoSizeCheck;
  // The white preview area; it frees the preview image on it.
  std::unique_ptr<TWinControl> PreviewHost;
  TKvImage* PreviewImage;

 protected:
  void PreviewFile(const QString& path) override;

 private:
  void StretchClicked();
  void AutoSizeClicked();
};
