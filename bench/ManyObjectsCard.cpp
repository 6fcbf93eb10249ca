// SPDX-License-Identifier: GPL-3.0-or-later
#include "ManyObjectsCard.h"

#include "core/Kvbcpanel.h"
#include "core/Kvbcshape.h"
#include "core/Kvfiler.h"
#include "objects/ObjectLibraries.h"
#include "text/Kvbclabel.h"

TKvBusinessCardPanel* MakeBenchPanel(TComponent& owner) {
  auto* panel = new TKvBusinessCardPanel(&owner);
  panel->SetBounds(0, 0, 336, 192);
  panel->SetDrawOutline(false);
  return panel;
}

bool WriteManyObjectsCard(const QString& file, int count) {
  RegisterAllObjectLibraries();
  TComponent owner;
  TKvBusinessCardPanel* panel = MakeBenchPanel(owner);
  for (int i = 0; i < count; ++i) {
    const int x = (i * 37) % 310, y = (i * 23) % 176;
    if (i % 4 == 3) {
      auto* label = new TKvBusinessCardLabel(&owner);
      label->SetParent(panel);
      label->Loaded();
      label->SetCaption(QStringLiteral("Item %1").arg(i));
      label->Font().SetSize(6);
      panel->PlaceNewObject(label, {x, y, x + 26, y + 10});
    } else {
      auto* shape = new TBCShapes(&owner);
      shape->SetShape(i % 2 ? stEllipse : stRectangle);
      shape->Brush().SetColor(RGBColor(40 * (i % 6), 200 - i % 150, 30 * (i % 8)));
      shape->Loaded();
      panel->PlaceNewObject(shape, {x, y, x + 8 + i % 12, y + 6 + i % 9});
    }
  }
  return panel->SaveToFile(file).ok;
}
