// SPDX-License-Identifier: GPL-3.0-or-later
#include "shapes/Kvimage.h"

#include "core/Kvpicblock.h"
#include "platform/base/IniFile.h"
#include "platform/base/ProgramDir.h"
#include "platform/graphics/Report.h"
#include "platform/widgets/DialogBar.h"
#include "platform/widgets/Interaction.h"
#include "platform/widgets/Menus.h"
#include "shapes/Kvimageb.h"

#include <QCheckBox>
#include <QDir>
#include <QFileInfo>

TKvImage::TKvImage(TComponent* owner) : TKvGraphicControl(owner) {
  picture_.OnChange = [this] {
    printGraphic_.reset();
    ApplyAutoSize();
  };
  TControl::SetBounds(Left(), Top(), 105, 105);
}

const TClassInfo& TKvImage::StaticClass() {
  static const TClassInfo info = [] {
    using T = TKvImage;
    TClassInfo c{QStringLiteral("TKvImage"), &TKvGraphicControl::StaticClass(), {}, {}};
    c.properties.push_back(Prop::Boolean<T>(QStringLiteral("AutoSize"), &T::AutoSize, &T::SetAutoSize, false));
    c.properties.push_back(Prop::Picture<T>(QStringLiteral("Picture"), [](T& o) -> TPicture& { return o.Picture(); }));
    c.properties.push_back(Prop::Boolean<T>(QStringLiteral("Stretch"), &T::Stretch, &T::SetStretch, true));
    c.create = [](TComponent* owner) -> TComponent* { return new TKvImage(owner); };
    return c;
  }();
  return info;
}

void TKvImage::SetAutoSize(bool autoSize) {
  autoSize_ = autoSize;
  if (autoSize) stretch_ = false;
  ApplyAutoSize();
  NotifyChanged();
}

void TKvImage::SetStretch(bool stretch) {
  stretch_ = stretch;
  if (stretch) autoSize_ = false;
  Invalidate();
}

void TKvImage::SetPicture(const TPicture* picture) {
  if (picture)
    picture_.Assign(*picture);
  else
    picture_.Clear();
}

void TKvImage::ApplyAutoSize() {
  const TGraphic* g = picture_.Graphic();
  const bool has = g && !g->Empty();
  if (autoSize_ && has && g->Width() >= 1 && g->Height() >= 1) SetBounds(Left(), Top(), g->Width(), g->Height());
  opaque_ = has && g->ClassName() == QLatin1String("TBitmap") && g->Width() == Width() && g->Height() == Height();
  Invalidate();
}

void TKvImage::Loaded() {
  TKvGraphicControl::Loaded();
  TPopupMenu* menu = PopupMenu();
  if (!menu) return;
  menu->OnPopup = [this] { UpdatePopupMenu(); };
  TMenuItem& items = menu->Items();
  items.Add(QStringLiteral("-"));
  items.Add(QStringLiteral("Load Image From Disk"), [this] { LoadImageFromDisk(); });
  items.Add(QStringLiteral("-"));
  stretchItem_ = items.Add(QStringLiteral("Stretch to Fit"), [this] {
    SetStretch(!stretch_);
    Invalidate();
    NotifyChanged();
  });
  autoSizeItem_ = items.Add(QStringLiteral("AutoSize"), [this] {
    SetAutoSize(!autoSize_);
    Invalidate();
  });
}

void TKvImage::UpdatePopupMenu() {
  if (stretchItem_) stretchItem_->SetChecked(stretch_);
  if (autoSizeItem_) autoSizeItem_->SetChecked(autoSize_);
}

namespace {
const QString kClipArtSection = QStringLiteral("Clip Art");
const QString kClipArtFolderKey = QStringLiteral("Folder");
}  // namespace

bool TKvImage::LoadImageFromDisk() {
  const QString folder = QDir::currentPath();
  bool loaded = false;
  {
    TKvImageBrowser browser(UserInteraction::MainWindow());
    browser.StretchCheck->setChecked(stretch_);
    browser.AutoSizeCheck->setChecked(autoSize_);
    // The browser opens where the user left it last time, when that folder is still there; the first time
    // in the program's clip-art folder, where the starter set lies.
    const TIniFile ini(IniFileName());
    const QString last = ini.ReadString(kClipArtSection, kClipArtFolderKey, QString());
    const QString starter = ProgramPath(QStringLiteral("clipart"));
    if (!last.isEmpty() && QFileInfo(last).isDir())
      browser.SetFolder(last);
    else if (QFileInfo(starter).isDir())
      browser.SetFolder(starter);
    const int result = UI().ShowModal(browser);
    if (!browser.Folder().isEmpty()) ini.WriteString(kClipArtSection, kClipArtFolderKey, browser.Folder());
    if (result == kModalOk && !browser.SelectedFileName().isEmpty()) {
      const QString error = picture_.LoadFromFile(browser.SelectedFileName());
      if (error.isEmpty()) {
        stretch_ = browser.StretchCheck->isChecked();
        autoSize_ = browser.AutoSizeCheck->isChecked();
        ApplyAutoSize();
        NotifyChanged();
        loaded = true;
      } else {
        UI().ShowError(QStringLiteral("Error loading file!"));
        picture_.Clear();
      }
    }
  }
  QDir::setCurrent(folder);
  return loaded;
}

void TKvImage::Paint(TCanvas& canvas) {
  const TGraphic* g = picture_.Graphic();
  // A graphic kept only as its bytes has no size: the object shows as an empty one.
  const bool has = g && !g->Empty() && g->Width() >= 1 && g->Height() >= 1;
  if (ScaleFactor() == 1.0f && autoSize_ && has && g->Width() >= 1 && g->Height() >= 1)
    SetBounds(Left(), Top(), g->Width(), g->Height());
  if (has) {
    const bool fill = stretch_ || ScaleFactor() != 1.0f;
    canvas.StretchDraw(fill ? TRect{0, 0, Width(), Height()} : TRect{0, 0, g->Width(), g->Height()}, *g);
  } else {
    // An empty image is a white box with a black frame.
    canvas.Pen().SetColor(clBlack);
    canvas.Pen().SetStyle(psSolid);
    canvas.Pen().SetMode(pmCopy);
    canvas.Pen().SetWidth(1);
    canvas.Brush().SetColor(clWhite);
    canvas.Brush().SetStyle(bsSolid);
    canvas.Rectangle(0, 0, Width(), Height());
  }
  DrawSelectionMarks();
}

void TKvImage::PrintTo(TBaseReport& report, double xOffset, double yOffset) {
  const TGraphic* g = picture_.Graphic();
  // A graphic kept only as its bytes (an empty bitmap among them) has nothing to print; icons stay on screen.
  if (!g || g->Empty() || g->Width() < 1 || g->Height() < 1) return;
  if (g->ClassName() == QLatin1String("TIcon") || dynamic_cast<const TUnknownGraphic*>(g)) return;
  if (!printGraphic_) printGraphic_ = std::shared_ptr<const TGraphic>(g->Clone());
  const double d = Screen::PixelsPerInch();
  report.StretchDraw(Left() / d + xOffset, Top() / d + yOffset, (Left() + Width()) / d + xOffset,
                     (Top() + Height()) / d + yOffset, printGraphic_);
}
