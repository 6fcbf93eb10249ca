// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The clip-art picture of a card: a bitmap or metafile drawn stretched over
// the object, at its own size in the corner, or with the object sized to it.

#include "core/Kvgraphc.h"
#include "platform/graphics/Picture.h"

#include <memory>

class TKvImage : public TKvGraphicControl {
 public:
  explicit TKvImage(TComponent* owner);

  static const TClassInfo& StaticClass();
  const TClassInfo& ClassInfo() const override { return StaticClass(); }

  bool AutoSize() const { return autoSize_; }
  // True also turns Stretch off; the object then takes the picture's size.
  void SetAutoSize(bool autoSize);
  bool Stretch() const { return stretch_; }
  // True also turns AutoSize off.
  void SetStretch(bool stretch);
  TPicture& Picture() { return picture_; }
  const TPicture& Picture() const { return picture_; }
  // Copies the picture; null empties it.
  void SetPicture(const TPicture* picture);
  // Whether the picture covers the whole object, so nothing behind it shows.
  bool Opaque() const { return opaque_; }

  void ApplyAutoSize();
  // "Load Image From Disk": the clip-art browser, then the chosen file. True when a picture was loaded.
  bool LoadImageFromDisk();

  void Loaded() override;
  void UpdatePopupMenu() override;
  void Paint(TCanvas& canvas) override;
  void PrintTo(TBaseReport& report, double xOffset, double yOffset) override;

  TMenuItem* StretchMenuItem() const { return stretchItem_; }
  TMenuItem* AutoSizeMenuItem() const { return autoSizeItem_; }

 private:
  bool autoSize_ = false;
  TPicture picture_;
  bool stretch_ = true;
  bool opaque_ = false;
  // The graphic handed to the report, one copy for every card printed until the picture changes.
  std::shared_ptr<const TGraphic> printGraphic_;
  TMenuItem* stretchItem_ = nullptr;
  TMenuItem* autoSizeItem_ = nullptr;
};
