// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A card panel of the default card size (336 x 192) with shapes placed on it
// the way the drawing tools place them, a manual clock and a scripted UI.

#include "TestSupport.h"
#include "core/Kvbcpanel.h"
#include "core/Kvbcshape.h"

#include <gtest/gtest.h>

class CoreFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    panel = new TKvBusinessCardPanel(&owner);
    panel->SetBounds(0, 0, 336, 192);
    panel->SetShape(lsRectangle);
    panel->SetDrawOutline(false);
  }

  TBCShapes* AddShape(int left, int top, int width, int height, TShapeType shape = stRectangle) {
    auto* s = new TBCShapes(&owner);
    s->SetShape(shape);
    s->Loaded();
    panel->PlaceNewObject(s, {left, top, left + width, top + height});
    return s;
  }

  // Selects objects as the program does, then lets go of the mouse capture the
  // selection took (a release or a plain move does that in use).
  void SelectObjects(std::initializer_list<TKvGraphicControl*> objects) {
    for (TKvGraphicControl* o : objects) panel->Handle().Select(o);
    panel->Handle().SetMouseCapture(false);
  }

  // Presses at a panel point and lets the handle's 10 ms drag rule pass.
  void PressAt(QPoint p, Qt::KeyboardModifiers mods = {}) { testing_support::Press(panel, p, Qt::LeftButton, mods); }
  void MoveTo(QPoint p, Qt::MouseButtons buttons = Qt::LeftButton) { testing_support::Move(panel, p, buttons); }
  void ReleaseAt(QPoint p) { testing_support::Release(panel, p); }

  // A full drag from a to b with enough time for a real move.
  void Drag(QPoint a, QPoint b) {
    PressAt(a);
    clock.Advance(20);
    MoveTo(a + QPoint(0, 0));
    MoveTo(b);
    clock.Advance(200);
    ReleaseAt(b);
  }

  TComponent owner;
  TKvBusinessCardPanel* panel = nullptr;
  testing_support::ManualClock clock;
  testing_support::ScopedUI ui;
};

inline QRect Bounds(const TControl& c) { return QRect(c.Left(), c.Top(), c.Width(), c.Height()); }
