// SPDX-License-Identifier: GPL-3.0-or-later
// The selection handle driven by real mouse and key events on the panel.

#include "CoreFixture.h"
#include "platform/graphics/Screen.h"
#include "platform/widgets/Menus.h"

using testing_support::KeyDown;
using testing_support::KeyUp;

// Drives the panel with presses, moves and releases while the tests advance the clock by hand,
// because the handle treats a gesture differently depending on the time since the press. Tests
// usually place a shape, select it by a click or through Select, act on the handle, then compare
// the shape's bounds or the handle's own. A freshly selected handle starts 2 pixels above and left
// of the object and is 5 pixels larger each way, and many expected numbers follow from that.
class HandleTest : public CoreFixture {};

TEST_F(HandleTest, QuickClickSelectsWithoutMoving) {
  TBCShapes* s = AddShape(20, 10, 30, 20);
  PressAt({30, 20});
  clock.Advance(20);
  MoveTo({31, 21});  // starts the drag: more than 10 ms since the press
  MoveTo({45, 30});
  clock.Advance(50);  // released within 150 ms of the press
  ReleaseAt({45, 30});
  EXPECT_EQ(panel->Handle().IndexOfSelected(s), 0);
  EXPECT_EQ(Bounds(*s), QRect(20, 10, 30, 20));
}

// The distance counts from (31, 21), the move that starts the drag, not from the press. To (41,
// 28) that is (10, 7), so (20, 10) becomes (30, 17); counting from the press would give (31, 18).
TEST_F(HandleTest, DragMovesFromTheFirstMovedPoint) {
  TBCShapes* s = AddShape(20, 10, 30, 20);
  PressAt({30, 20});
  clock.Advance(20);
  MoveTo({31, 21});
  MoveTo({41, 28});
  clock.Advance(200);
  ReleaseAt({41, 28});
  EXPECT_EQ(Bounds(*s), QRect(30, 17, 30, 20));
  EXPECT_FALSE(panel->Handle().Dragging());
}

TEST_F(HandleTest, MovesWithinTenMillisecondsDoNotStartADrag) {
  TBCShapes* s = AddShape(20, 10, 30, 20);
  PressAt({30, 20});
  clock.Advance(5);
  // Only 5 ms after the press, so this move is ignored. No further move follows, and the late
  // release alone must not shift the object.
  MoveTo({40, 30});
  EXPECT_FALSE(panel->Handle().Dragging());
  clock.Advance(300);
  ReleaseAt({40, 30});
  EXPECT_EQ(Bounds(*s), QRect(20, 10, 30, 20));
}

TEST_F(HandleTest, TheTenAndHundredFiftyMillisecondRulesOnBothSidesOfTheirEdges) {
  // A press on an unselected object, a move to (31, 21) and on to (41, 28),
  // and the release there, each at a time after the press. A drag starts at a
  // move more than 10 ms after the press; a release less than 150 ms after
  // the press moves nothing.
  const QRect unmoved(20, 10, 30, 20), moved(30, 17, 30, 20);
  const struct {
    std::uint32_t moveAt, releaseAt;
    bool drags;
    QRect after;
  } cases[] = {
      {10, 300, false, unmoved}, {11, 300, true, moved},  // the drag's 10 ms edge
      {11, 149, true, unmoved},  {11, 150, true, moved},  // the quick click's 150 ms edge
      {0, 150, false, unmoved},  {149, 149, true, unmoved}, {150, 150, true, moved},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "move at " << c.moveAt << " ms, release at " << c.releaseAt << " ms");
    panel->Handle().DeselectAll();
    TBCShapes* s = AddShape(20, 10, 30, 20);
    PressAt({30, 20});
    clock.Advance(c.moveAt);
    MoveTo({31, 21});
    EXPECT_EQ(panel->Handle().Dragging(), c.drags);
    MoveTo({41, 28});
    clock.Advance(c.releaseAt - c.moveAt);
    ReleaseAt({41, 28});
    EXPECT_EQ(Bounds(*s), c.after);
    EXPECT_FALSE(panel->Handle().Dragging());
    panel->Handle().DeselectAll();
    delete s;
  }
}

TEST_F(HandleTest, TheGripsShowLockedAtOnceAfterTheLockedCommand) {
  TBCShapes* s = AddShape(40, 40, 60, 40);
  panel->Handle().Select(s);
  const QColor grip(Qt::black);
  const int right = 102, bottom = 82;
  ASSERT_EQ(panel->Surface().pixelColor(right - 4, bottom - 4), grip);
  ASSERT_NE(s->PopupMenu(), nullptr);
  TMenuItem* locked = s->PopupMenu()->Items().Find(QStringLiteral("Locked"));
  ASSERT_NE(locked, nullptr);
  locked->Click();
  ASSERT_TRUE(s->Locked());
  EXPECT_NE(panel->Surface().pixelColor(right - 4, bottom - 4), grip) << "the grip is still filled";
  s->SetLocked(false);
  EXPECT_EQ(panel->Surface().pixelColor(right - 4, bottom - 4), grip);
}

TEST_F(HandleTest, SnapsTheHandleEdgeToTheGrid) {
  panel->SetGridSize(gs4x4);
  panel->SetSnapToGrid(true);
  TBCShapes* s = AddShape(21, 10, 30, 20);
  PressAt({30, 20});
  clock.Advance(20);
  MoveTo({31, 21});
  // One pixel from the starting move at (31, 21), so dx is 1 and dy is 0, although the pointer is
  // 2 pixels from the press.
  MoveTo({32, 21});
  clock.Advance(200);
  ReleaseAt({32, 21});
  // Handle Left 19 + dx 1 = 20, already a multiple of 4; the object sits 2 pixels inside.
  EXPECT_EQ(panel->Handle().Left(), 20);
  EXPECT_EQ(s->Left(), 22);
  EXPECT_EQ(s->Top(), 10);  // handle Top 8 + 0 snaps to 8
}

TEST_F(HandleTest, SnappingOffMovesByThePixel) {
  TBCShapes* s = AddShape(21, 10, 30, 20);
  Drag({30, 20}, {33, 25});
  EXPECT_EQ(Bounds(*s), QRect(24, 15, 30, 20));
}

TEST_F(HandleTest, BottomRightGripResizesTheSingleObject) {
  TBCShapes* s = AddShape(20, 10, 30, 20);
  PressAt({30, 20});
  // A press held past 150 ms and released in place selects the object without moving it.
  clock.Advance(200);
  ReleaseAt({30, 20});
  const TKvHandle& h = panel->Handle();
  ASSERT_EQ(QRect(h.Left(), h.Top(), h.Width(), h.Height()), QRect(18, 8, 35, 25));
  // Hover over the grip (no button): the mode and the cursor follow.
  const QPoint grip(h.Left() + 33, h.Top() + 23);
  MoveTo(grip, Qt::NoButton);
  EXPECT_EQ(h.GripMode(), gmBottomRight);
  EXPECT_EQ(Screen::Cursor(), crSizeNWSE);
  PressAt(grip);
  MoveTo(grip + QPoint(10, 7));
  clock.Advance(200);
  ReleaseAt(grip + QPoint(10, 7));
  // The pointer travels (10, 7), but the size grows by one less each way: 35 + 9 = 44 and 25 + 6 =
  // 31. The object takes the same change, from 30 x 20 to 39 x 26.
  EXPECT_EQ(h.Width(), 40 + 5 - 1);
  EXPECT_EQ(h.Height(), 27 + 5 - 1);
  EXPECT_EQ(Bounds(*s), QRect(20, 10, 39, 26));
}

TEST_F(HandleTest, GripZonesAndCursors) {
  AddShape(40, 40, 100, 60);
  PressAt({60, 60});
  clock.Advance(200);
  ReleaseAt({60, 60});
  const TKvHandle& h = panel->Handle();
  struct Case {
    QPoint local;
    TGripMode mode;
    TCursor cursor;
  };
  // The handle is 105 x 65 here. Hovering without a button leaves its size alone, so these values
  // hold for the whole table.
  const int w = h.Width(), hh = h.Height();
  const Case cases[] = {
      {{1, 1}, gmTopLeft, crSizeNWSE},         {{w - 2, 1}, gmTopRight, crSizeNESW},
      {{1, hh - 2}, gmBottomLeft, crSizeNESW}, {{w - 2, hh - 2}, gmBottomRight, crSizeNWSE},
      {{w / 2, 2}, gmTop, crSizeNS},           {{w / 2, hh - 3}, gmBottom, crSizeNS},
      {{3, hh / 2}, gmLeft, crSizeWE},         {{w - 3, hh / 2}, gmRight, crSizeWE},
      {{w / 2, hh / 2}, gmMove, crHandGrab},
  };
  // The local points count from the handle's top left corner, while MoveTo takes panel
  // coordinates.
  for (const Case& c : cases) {
    MoveTo(QPoint(h.Left(), h.Top()) + c.local, Qt::NoButton);
    EXPECT_EQ(h.GripMode(), c.mode) << c.local.x() << "," << c.local.y();
    EXPECT_EQ(Screen::Cursor(), c.cursor) << c.local.x() << "," << c.local.y();
  }
}

TEST_F(HandleTest, GroupsOnlyMoveAndShowTheGrabCursorAtCorners) {
  TBCShapes* a = AddShape(20, 20, 30, 20);
  TBCShapes* b = AddShape(100, 60, 30, 20);
  SelectObjects({a, b});
  const TKvHandle& h = panel->Handle();
  // With a single object this spot is the bottom right grip; with two selected it only moves them.
  MoveTo({h.Left() + h.Width() - 2, h.Top() + h.Height() - 2}, Qt::NoButton);
  EXPECT_EQ(h.GripMode(), gmMove);
  EXPECT_EQ(Screen::Cursor(), crHandGrab);
  const QPoint corner(h.Left() + h.Width() - 2, h.Top() + h.Height() - 2);
  Drag(corner, corner + QPoint(5, 3));
  EXPECT_EQ(Bounds(*a), QRect(25, 23, 30, 20));
  EXPECT_EQ(Bounds(*b), QRect(105, 63, 30, 20));
}

TEST_F(HandleTest, LockedObjectStaysWhileTheGroupMoves) {
  TBCShapes* a = AddShape(20, 20, 30, 20);
  TBCShapes* b = AddShape(100, 60, 30, 20);
  b->SetLocked(true);
  SelectObjects({a, b});
  const int handleLeft = panel->Handle().Left();
  Drag({30, 30}, {40, 35});
  EXPECT_EQ(Bounds(*a), QRect(30, 25, 30, 20));
  EXPECT_EQ(Bounds(*b), QRect(100, 60, 30, 20));
  // The handle follows the full drag distance of 10 even though one of its objects stayed behind.
  EXPECT_EQ(panel->Handle().Left(), handleLeft + 10);
}

TEST_F(HandleTest, GripCannotShrinkTheHandleBelowFive) {
  TBCShapes* s = AddShape(20, 10, 30, 20);
  panel->Handle().Select(s);
  const TKvHandle& h = panel->Handle();
  const QPoint grip(h.Left() + h.Width() - 2, h.Top() + h.Height() / 2);
  MoveTo(grip, Qt::NoButton);
  ASSERT_EQ(h.GripMode(), gmRight);
  PressAt(grip);
  // Moving 60 left would take the width of 35 below zero, so it stops at 5. The change of -30 is
  // what the object receives.
  MoveTo(grip - QPoint(60, 0));
  clock.Advance(200);
  ReleaseAt(grip - QPoint(60, 0));
  EXPECT_EQ(h.Width(), 5);
  EXPECT_EQ(s->Width(), 0);  // the object shrinks by the handle's change: 35 -> 5
}

TEST_F(HandleTest, DragIsClampedToThePanel) {
  TBCShapes* s = AddShape(20, 10, 30, 20);
  PressAt({30, 20});
  clock.Advance(20);
  // Starts the drag at the press point itself, so the distance counts from exactly (30, 20).
  MoveTo({30, 20});
  MoveTo({-50, -50});
  clock.Advance(200);
  ReleaseAt({-50, -50});
  // The drag point stops at the panel's corner: the handle moves by (-30, -20).
  EXPECT_EQ(Bounds(*s), QRect(-10, -10, 30, 20));
}

TEST_F(HandleTest, ArrowKeysMoveAndShiftArrowsResizeOnRelease) {
  TBCShapes* s = AddShape(20, 10, 30, 20);
  panel->Handle().Select(s);
  // Key presses add up while the key is down, and the release applies the sum, here 3 pixels of
  // width.
  for (int i = 0; i < 3; ++i) KeyDown(panel, Qt::Key_Right, Qt::ShiftModifier);
  EXPECT_EQ(Bounds(*s), QRect(20, 10, 30, 20)) << "nothing moves before the key is released";
  EXPECT_TRUE(panel->Handle().KeyMoving());
  KeyUp(panel, Qt::Key_Right, Qt::ShiftModifier);
  EXPECT_EQ(Bounds(*s), QRect(20, 10, 33, 20));
  KeyDown(panel, Qt::Key_Right);
  KeyDown(panel, Qt::Key_Down);
  // Releasing Down applies the pending Right step as well, so the object moves by (1, 1) although
  // Right was never released.
  KeyUp(panel, Qt::Key_Down);
  EXPECT_EQ(Bounds(*s), QRect(21, 11, 33, 20));
  KeyDown(panel, Qt::Key_Up, Qt::ShiftModifier);
  KeyUp(panel, Qt::Key_Up, Qt::ShiftModifier);
  EXPECT_EQ(Bounds(*s), QRect(21, 11, 33, 19));
}

TEST_F(HandleTest, KeysStopAtTheEdgesAndAtTheMinimumSize) {
  TBCShapes* s = AddShape(0, 0, 11, 11);
  panel->Handle().Select(s);
  KeyDown(panel, Qt::Key_Left);
  KeyDown(panel, Qt::Key_Up);
  KeyUp(panel, Qt::Key_Up);
  EXPECT_EQ(QPoint(s->Left(), s->Top()), QPoint(0, 0));
  // w = 12 at first (right edge counted inclusive): two shrinks stop at w = 10.
  for (int i = 0; i < 5; ++i) KeyDown(panel, Qt::Key_Left, Qt::ShiftModifier);
  KeyUp(panel, Qt::Key_Left, Qt::ShiftModifier);
  // Two shrinks get through and the other three presses are ignored: 11 - 2 = 9.
  EXPECT_EQ(s->Width(), 9);
}

TEST_F(HandleTest, UnselectableObjectLeavesTheSelectionAndStartsARubberBand) {
  TBCShapes* s = AddShape(20, 10, 30, 20);
  panel->Handle().Select(s);
  ASSERT_TRUE(panel->Handle().Visible());
  // The menu command also drops the object from the selection, which hides and disables the empty
  // handle.
  s->PopupMenu()->Items().Find("Unselectable")->Click();
  EXPECT_TRUE(s->Unselectable());
  EXPECT_FALSE(panel->Handle().Visible());
  EXPECT_FALSE(panel->Handle().Enabled());
  PressAt({30, 20});
  EXPECT_TRUE(panel->RubberBand());
  EXPECT_EQ(panel->Handle().SelectedCount(), 0);
  ReleaseAt({30, 20});
  // Select ignores an unselectable object, so the count stays at zero even when code asks for it
  // directly.
  panel->Handle().Select(s);
  EXPECT_EQ(panel->Handle().SelectedCount(), 0);
}

TEST_F(HandleTest, SelectGrowsTheHandleOverTheUnion) {
  TBCShapes* a = AddShape(20, 20, 30, 20);
  TBCShapes* b = AddShape(100, 60, 30, 20);
  TKvHandle& h = panel->Handle();
  h.Select(a);
  h.Select(b);
  // The union runs from (20, 20) to (130, 80). The handle starts 2 pixels before it and ends 3
  // after, giving 115 x 65.
  EXPECT_EQ(QRect(h.Left(), h.Top(), h.Width(), h.Height()), QRect(18, 18, 130 - 18 + 3, 80 - 18 + 3));
  h.Deselect(a);
  EXPECT_EQ(QRect(h.Left(), h.Top(), h.Width(), h.Height()), QRect(98, 58, 30 + 2 + 3, 20 + 2 + 3));
  h.DeselectAll();
  EXPECT_FALSE(h.Visible());
  // An empty selection puts the handle back to 24 x 24 rather than leaving its last size.
  EXPECT_EQ(QSize(h.Width(), h.Height()), QSize(24, 24));
}

TEST_F(HandleTest, RefitFollowsAMovedObjectAfterPostedMessagesRun) {
  TBCShapes* s = AddShape(20, 20, 30, 20);
  TKvHandle& h = panel->Handle();
  h.Select(s);
  s->SetLeft(60);
  EXPECT_EQ(h.Left(), 18) << "the refit is posted, not run at once";
  ProcessMessages();
  // The posted refit adds 6 to the object's 30 x 20, one more each way than the 35 x 25 that
  // Select gives.
  EXPECT_EQ(QRect(h.Left(), h.Top(), h.Width(), h.Height()), QRect(58, 18, 36, 26));
}

TEST_F(HandleTest, ComputeDragBoundsTable) {
  TBCShapes* s = AddShape(40, 40, 60, 40);
  TKvHandle& h = panel->Handle();
  h.Select(s);  // handle (38, 38, 65, 45)
  // Both points are relative to the handle, while the expected bounds are in panel coordinates. A
  // dragged left or top edge takes the full distance: top left gives left 38 + 7 = 45 and width 65
  // - 7 = 58. A dragged right or bottom edge ends one pixel short: bottom right gives width 65 + 7
  // - 1 = 71 and height 45 - 3 - 1 = 41.
  struct Case {
    QPoint hover;
    TGripMode mode;
    QPoint to;
    TBounds expected;
  };
  // Press at the hover point, so DragOrigin is that point; dx, dy = (7, -3).
  const Case cases[] = {
      {{1, 1}, gmTopLeft, {8, -2}, {45, 35, 58, 48}},     {{63, 1}, gmTopRight, {70, -2}, {38, 35, 71, 48}},
      {{1, 43}, gmBottomLeft, {8, 40}, {45, 38, 58, 41}}, {{63, 43}, gmBottomRight, {70, 40}, {38, 38, 71, 41}},
      {{32, 1}, gmTop, {39, -2}, {38, 35, 65, 48}},       {{32, 43}, gmBottom, {39, 40}, {38, 38, 65, 41}},
      {{2, 22}, gmLeft, {9, 19}, {45, 38, 58, 45}},       {{62, 22}, gmRight, {69, 19}, {38, 38, 71, 45}},
  };
  for (const Case& c : cases) {
    MoveTo(QPoint(h.Left(), h.Top()) + c.hover, Qt::NoButton);
    ASSERT_EQ(h.GripMode(), c.mode);
    PressAt(QPoint(h.Left(), h.Top()) + c.hover);
    // Asked between press and release, since the result depends on the point where the button went
    // down.
    EXPECT_EQ(h.ComputeDragBounds(c.to.x(), c.to.y()), c.expected) << int(c.mode);
    clock.Advance(200);
    ReleaseAt(QPoint(h.Left(), h.Top()) + c.hover);  // released where pressed: nothing changes
    // Later rows expect the same starting handle, so the test stops if a row has moved or resized
    // the object.
    ASSERT_EQ(Bounds(*s), QRect(40, 40, 60, 40));
  }
}

// A locked object does not move: while the button is held over it the no-drop cursor shows and no frame is drawn.
TEST_F(HandleTest, DraggingALockedObjectShowsTheNoDropCursor) {
  TBCShapes* s = AddShape(20, 10, 30, 20);
  s->SetLocked(true);
  PressAt({30, 20});
  clock.Advance(20);
  MoveTo({31, 21});
  EXPECT_EQ(Screen::Cursor(), crNoDrop) << "as soon as the drag starts";
  MoveTo({60, 40});
  EXPECT_EQ(Screen::Cursor(), crNoDrop);
  EXPECT_TRUE(panel->Handle().Dragging());
  clock.Advance(200);
  ReleaseAt({60, 40});
  EXPECT_EQ(Bounds(*s), QRect(20, 10, 30, 20));
  EXPECT_EQ(Screen::Cursor(), crDefault);
  const TKvHandle& h = panel->Handle();
  EXPECT_EQ(QRect(h.Left(), h.Top(), h.Width(), h.Height()), QRect(18, 8, 35, 25)) << "the handle stays on the object";
  // An unlocked object joining the selection is dragged as before; the locked one stays.
  TBCShapes* free = AddShape(100, 10, 30, 20);
  panel->Handle().Select(free);
  PressAt({110, 20});
  clock.Advance(20);
  MoveTo({111, 21});
  MoveTo({121, 31});
  EXPECT_NE(Screen::Cursor(), crNoDrop);
  clock.Advance(200);
  ReleaseAt({121, 31});
  // Pressed on the handle of a selection, the drag starts at the press: (110, 20) to (121, 31).
  EXPECT_EQ(Bounds(*free), QRect(111, 21, 30, 20));
  EXPECT_EQ(Bounds(*s), QRect(20, 10, 30, 20));
}

// A locked selection's grips are hollow, with a padlock at the top-left corner.
TEST_F(HandleTest, ALockedObjectsGripsAreDrawnLocked) {
  for (bool locked : {false, true}) {
    TBCShapes* s = AddShape(40, 40, 60, 40);
    s->SetLocked(locked);
    panel->Handle().Select(s);
    panel->PaintNow();
    const QImage& card = panel->Surface();
    const QColor grip(Qt::black);
    const int left = 38, top = 38, right = 102, bottom = 82;  // the object grown by 2
    // The bottom-right grip: its edge is drawn either way, its middle only when unlocked.
    EXPECT_EQ(card.pixelColor(right - 1, bottom - 1), grip) << locked;
    EXPECT_EQ(card.pixelColor(right - 4, bottom - 4) == grip, !locked) << locked;
    // The top-left corner: a padlock (shackle above the grip, keyhole in the body) when locked.
    EXPECT_EQ(card.pixelColor(left + 1, top - 3) == grip, locked) << locked;
    EXPECT_EQ(card.pixelColor(left + 3, top + 3) == QColor(Qt::white), locked) << locked;
    EXPECT_EQ(card.pixelColor(left + 6, top + 4), locked ? grip : card.pixelColor(left + 6, top + 20)) << locked;
    panel->Handle().DeselectAll();
    delete s;
  }
}
