// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The card most tests start from: a card panel of the default card size
// (336 x 192 pixels, 3.5 x 2 inches) without its outline, shapes placed on it
// the way the drawing tools place them, and a scripted UI. The core tests add
// a manual clock and mouse helpers (CoreFixture), the print tests readers of
// recorded pages (PrintFixture).

#include "TestSupport.h"
#include "core/Kvbcpanel.h"
#include "core/Kvbcshape.h"

#include <gtest/gtest.h>

class CardFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    panel = new TKvBusinessCardPanel(&owner);
    panel->SetBounds(0, 0, 336, 192);
    panel->SetDrawOutline(false);
  }

  TBCShapes* AddShape(int left, int top, int width, int height, TShapeType shape = stRectangle) {
    auto* s = new TBCShapes(&owner);
    s->SetShape(shape);
    s->Loaded();
    panel->PlaceNewObject(s, {left, top, left + width, top + height});
    return s;
  }

  TComponent owner;
  TKvBusinessCardPanel* panel = nullptr;
  testing_support::ScopedUI ui;
};
