// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The card of CardFixture on a rectangular panel, with a manual clock and
// helpers that select and drag the way the mouse does.

#include "CardFixture.h"

class CoreFixture : public CardFixture {
 protected:
  void SetUp() override {
    CardFixture::SetUp();
    panel->SetShape(lsRectangle);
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

  testing_support::ManualClock clock;
};

inline QRect Bounds(const TControl& c) { return QRect(c.Left(), c.Top(), c.Width(), c.Height()); }
