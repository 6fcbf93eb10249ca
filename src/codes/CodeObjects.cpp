// SPDX-License-Identifier: GPL-3.0-or-later
#include "codes/CodeObjects.h"

#include "codes/Kvbarcode.h"
#include "core/Kvbcpanel.h"

void RegisterCodeObjects() {
  ClassRegistry::Register(TKvBarcode::StaticClass());
  TKvBusinessCardPanel::RegisterTool(psBarcode, {[](TKvBusinessCardPanel& panel) -> TKvGraphicControl* {
                                                   auto* barcode = new TKvBarcode(panel.Owner());
                                                   barcode->Loaded();
                                                   return barcode;
                                                 },
                                                 [](TKvBusinessCardPanel&, TKvGraphicControl& object) {
                                                   if (auto* barcode = dynamic_cast<TKvBarcode*>(&object))
                                                     barcode->EditProperties();
                                                 }});
}
