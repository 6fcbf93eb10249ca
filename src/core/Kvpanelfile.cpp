// SPDX-License-Identifier: GPL-3.0-or-later
// The design panel's card file: saved at zoom 1.0, since card files hold
// 100 % bounds, and read objects brought to the zoom of the view.

#include "core/Kvbasepnl.h"
#include "core/Kvfiler.h"
#include "core/Kvgraphc.h"

#include <QFileInfo>

TFilerResult TKvBasePanel::SaveToFile(const QString& fileName) {
  const float zoom = scaleFactor_;
  if (zoom != 1.0f) SetScaleFactor(1.0f);
  TFilerResult result = TKvLabelObjectFiler::SaveToFile(*this, fileName);
  if (zoom != 1.0f) SetScaleFactor(zoom);
  return result;
}

TFilerResult TKvBasePanel::LoadFromFile(const QString& fileName) {
  if (!QFileInfo::exists(fileName)) return {};
  TFilerResult result = TKvLabelObjectFiler::LoadFromFile(Owner(), *this, fileName);
  if (!result) return result;
  HookAllObjects();
  for (TKvGraphicControl* o : result.objects) {
    o->AssumeScaleFactor(1.0f);
    o->SetScaleFactor(scaleFactor_);
  }
  InvalidateSurface();
  return result;
}
