// SPDX-License-Identifier: GPL-3.0-or-later
// The design panel: selection by click and rubber band, drawing tools, zoom,
// stray-object removal, the card surface's pixels, centring.

#include "CoreFixture.h"
#include "platform/graphics/Screen.h"
#include "platform/widgets/Menus.h"

using testing_support::ShiftHeld;

// Feeds mouse presses, moves and releases to the panel and checks the objects, the selection and
// its order, or the pixels of Surface(). The panel state decides what a left press on the card
// leads to: when pointing, it selects or opens a rubber band, and with a drawing tool the release
// turns the band into a new shape. Unless a test sets other bounds, the card is 336 x 192 pixels
// at zoom 1, and many expected numbers derive from that.
class PanelTest : public CoreFixture {};

TEST_F(PanelTest, ClickOnEmptyCardEmptiesTheSelectionUnlessShiftIsHeld) {
  TBCShapes* s = AddShape(20, 10, 30, 20);
  SelectObjects({s});
  {
    // Shift counts as held until this block ends, so the second click below is made without it.
    ShiftHeld shift;
    PressAt({200, 150});
    ReleaseAt({200, 150});
    EXPECT_EQ(panel->Handle().SelectedCount(), 1);
  }
  MoveTo({190, 140}, Qt::NoButton);
  PressAt({200, 150});
  ReleaseAt({200, 150});
  EXPECT_EQ(panel->Handle().SelectedCount(), 0);
}

TEST_F(PanelTest, RubberBandSelectsTheSameObjectsEitherWay) {
  TBCShapes* a = AddShape(20, 20, 30, 20);
  TBCShapes* b = AddShape(60, 50, 30, 20);
  AddShape(200, 120, 30, 20);
  // Together a and b span (20, 20) to (90, 70), inside the band, while the third shape at (200,
  // 120) stays out. The second round drags from lower right to upper left, so the band's start is
  // greater than its end and has to be put in order.
  for (const auto& [from, to] :
       {std::pair{QPoint(10, 10), QPoint(95, 75)}, std::pair{QPoint(95, 75), QPoint(10, 10)}}) {
    // Otherwise the second round could pass on the selection left by the first.
    panel->Handle().DeselectAll();
    PressAt(from);
    EXPECT_TRUE(panel->RubberBand());
    MoveTo(to);
    ReleaseAt(to);
    EXPECT_FALSE(panel->RubberBand());
    ASSERT_EQ(panel->Handle().SelectedCount(), 2);
    EXPECT_GE(panel->Handle().IndexOfSelected(a), 0);
    EXPECT_GE(panel->Handle().IndexOfSelected(b), 0);
  }
}

TEST_F(PanelTest, ShiftRubberBandTogglesMembership) {
  TBCShapes* a = AddShape(20, 20, 30, 20);
  TBCShapes* b = AddShape(60, 50, 30, 20);
  SelectObjects({a});
  ShiftHeld shift;
  PressAt({10, 10});
  // The band ends at (70, 60), so it holds a completely but b, which runs to (90, 70), just in
  // part; touching is enough.
  MoveTo({70, 60});
  ReleaseAt({70, 60});
  EXPECT_EQ(panel->Handle().IndexOfSelected(a), -1);
  // Index 0, because a has left the selection in the same step.
  EXPECT_EQ(panel->Handle().IndexOfSelected(b), 0);
}

TEST_F(PanelTest, ShiftClickOnASelectedObjectRemovesIt) {
  TBCShapes* a = AddShape(20, 20, 30, 20);
  TBCShapes* b = AddShape(60, 50, 30, 20);
  SelectObjects({a, b});
  MoveTo({150, 150}, Qt::NoButton);  // lets the handle release the capture
  ShiftHeld shift;
  // (30, 30) lies in a, which covers (20, 20) to (50, 40), and not in b, so only a may leave the
  // selection.
  PressAt({30, 30}, Qt::ShiftModifier);
  clock.Advance(50);
  ReleaseAt({30, 30});
  EXPECT_EQ(panel->Handle().IndexOfSelected(a), -1);
  EXPECT_EQ(panel->Handle().IndexOfSelected(b), 0);
}

TEST_F(PanelTest, ShiftClickOnAnUnselectedObjectAddsIt) {
  TBCShapes* a = AddShape(20, 20, 30, 20);
  TBCShapes* b = AddShape(200, 100, 30, 20);
  panel->Handle().Select(a);
  MoveTo({150, 150}, Qt::NoButton);
  ShiftHeld shift;
  // The handle covers only a; b lies outside it, so the press reaches b.
  PressAt({210, 110}, Qt::ShiftModifier);
  clock.Advance(50);
  ReleaseAt({210, 110});
  EXPECT_EQ(panel->Handle().SelectedCount(), 2);
  // The selection keeps the order of picking: a is 0, b is 1.
  EXPECT_EQ(panel->Handle().IndexOfSelected(b), 1);
}

TEST_F(PanelTest, RectangleToolClickCreatesADefaultSizedShape) {
  int dropped = 0;
  const TConnection dropping = panel->DroppedObjectEvent.Connect([&](TRect&) {
    ++dropped;
    panel->SetPanelState(psPointing);
  });
  panel->SetPanelState(psRectangle);
  EXPECT_FALSE(panel->Pointing());
  EXPECT_EQ(Screen::Cursor(), crDrag);
  PressAt({10, 10});
  ReleaseAt({10, 10});
  ASSERT_EQ(panel->Objects().size(), 1u);
  auto* s = dynamic_cast<TBCShapes*>(panel->Objects().front());
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(Bounds(*s), QRect(10, 10, 50, 15));
  EXPECT_EQ(s->Name(), "Special1");
  EXPECT_EQ(s->Shape(), stRectangle);
  EXPECT_EQ(panel->Handle().SelectedCount(), 0);
  EXPECT_EQ(dropped, 1);
  EXPECT_EQ(panel->PanelState(), psPointing);
  EXPECT_EQ(Screen::Cursor(), crDefault);
}

TEST_F(PanelTest, ToolRectanglesAreEnlargedAndNamesTakeTheFirstFreeNumber) {
  struct Case {
    TLPanelState tool;
    QPoint from, to;
    QRect expected;
    TShapeType shape;
  };
  // The first drag is 30 x 10: the width stays and the height is raised to 15. The second is 24 x
  // 40: the width is raised to 50 and the height stays. The third, 100 x 40, is large enough both
  // ways.
  const Case cases[] = {
      {psEllipse, {20, 20}, {50, 30}, {20, 20, 30, 15}, stEllipse},
      {psEllipse, {100, 20}, {124, 60}, {100, 20, 50, 40}, stEllipse},
      {psRoundRectangle, {150, 100}, {250, 140}, {150, 100, 100, 40}, stRoundRect},
  };
  int n = 0;
  for (const Case& c : cases) {
    panel->SetPanelState(c.tool);
    PressAt(c.from);
    MoveTo(c.to);
    ReleaseAt(c.to);
    panel->SetPanelState(psPointing);
    // New objects go on top, so the shape just drawn is the last one.
    auto* s = dynamic_cast<TBCShapes*>(panel->Objects().back());
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(Bounds(*s), c.expected);
    EXPECT_EQ(s->Shape(), c.shape);
    EXPECT_EQ(s->Name(), QStringLiteral("Special%1").arg(++n));
  }
  delete panel->Objects().front();  // frees "Special1"
  panel->SetPanelState(psRectangle);
  PressAt({5, 150});
  ReleaseAt({5, 150});
  // Special2 and Special3 still exist, so the name comes from the lowest free number and not from
  // a running count or the number of objects.
  EXPECT_EQ(panel->Objects().back()->Name(), "Special1");
}

TEST_F(PanelTest, ADrawingToolStartsARubberBandEvenOverTheSelection) {
  TBCShapes* s = AddShape(20, 20, 60, 40);
  panel->Handle().Select(s);
  panel->SetPanelState(psEllipse);
  // The point is inside the selected shape, where a press in pointing mode would act on the
  // selection. With a tool chosen it has to open a band instead.
  PressAt({40, 30});
  EXPECT_TRUE(panel->RubberBand());
  MoveTo({70, 50});
  ReleaseAt({70, 50});
  EXPECT_EQ(panel->Objects().size(), 2u);
  // 70 - 40 = 30 and 50 - 30 = 20, large enough to be kept as drawn.
  EXPECT_EQ(Bounds(*panel->Objects().back()), QRect(40, 30, 30, 20));
}

TEST_F(PanelTest, ZoomScalesThePanelAndItsObjectsWithHalvesToEven) {
  TBCShapes* s = AddShape(3, 5, 11, 15);
  int changes = 0;
  const TConnection counting = panel->LabelChangedEvent.Connect([&] { ++changes; });
  panel->SetScaleFactor(1.5f);
  EXPECT_EQ(QSize(panel->Width(), panel->Height()), QSize(504, 288));
  // 3 x 1.5 = 4.5 -> 4; 5 x 1.5 = 7.5 -> 8; 11 x 1.5 = 16.5 -> 16; 15 x 1.5 = 22.5 -> 22.
  EXPECT_EQ(Bounds(*s), QRect(4, 8, 16, 22));
  EXPECT_FLOAT_EQ(s->ScaleFactor(), 1.5f);
  EXPECT_EQ(changes, 0) << "zooming is not a change of the card";
  panel->SetScaleFactor(1.0f);
  EXPECT_EQ(Bounds(*s), QRect(3, 5, 11, 15));
}

TEST_F(PanelTest, ZoomStepsRoundEachStep) {
  TBCShapes* s = AddShape(25, 17, 41, 23);
  float zoom = 1.0f;
  // The sum is kept in a float, so the steps up to 1.5 and back to 1.0 are not exact, which is one
  // more reason for the tolerance below.
  for (int i = 0; i < 5; ++i) panel->SetScaleFactor(zoom += 0.1f);
  for (int i = 0; i < 5; ++i) panel->SetScaleFactor(zoom -= 0.1f);
  // Each step rounds, so the way back may be a pixel off; it never drifts further.
  EXPECT_NEAR(s->Left(), 25, 1);
  EXPECT_NEAR(s->Top(), 17, 1);
  EXPECT_NEAR(s->Width(), 41, 1);
  EXPECT_NEAR(s->Height(), 23, 1);
  EXPECT_NEAR(panel->Width(), 336, 1);
}

TEST_F(PanelTest, ObjectsCreatedWhileZoomedCarryThePanelsZoom) {
  panel->SetScaleFactor(1.5f);
  panel->SetPanelState(psRectangle);
  PressAt({30, 30});
  MoveTo({105, 75});
  ReleaseAt({105, 75});
  TKvGraphicControl* s = panel->Objects().back();
  EXPECT_FLOAT_EQ(s->ScaleFactor(), 1.5f);
  panel->SetScaleFactor(1.0f);
  // The band was 75 x 45 at (30, 30) in zoomed pixels. Divided by 1.5 that is 50 x 30 at (20, 20).
  EXPECT_EQ(Bounds(*s), QRect(20, 20, 50, 30));
}

TEST_F(PanelTest, RemoveStrayObjectsFreesOnlyObjectsOffTheCardOrEmpty) {
  // 336 - 10 = 326 is the last left edge that is kept; the shape at 327 is removed.
  TBCShapes* keep1 = AddShape(326, 10, 20, 20);
  // Lies wholly to the left of the card, from -40 to -20, and stays all the same. Do not read the
  // rule as "outside the card" on every side.
  TBCShapes* keep2 = AddShape(-40, -5, 20, 20);
  AddShape(327, 10, 20, 20);
  // 183 is one more than 192 - 10 = 182, so this one is too low.
  AddShape(10, 183, 20, 20);
  TBCShapes* empty = AddShape(50, 50, 20, 20);
  // Emptied in a place well inside the card, so that its zero width is the only reason to remove
  // it.
  empty->SetWidth(0);
  // Frees the objects it removes, so their pointers, empty among them, must not be used after this
  // call.
  panel->RemoveStrayObjects();
  const auto objects = panel->Objects();
  ASSERT_EQ(objects.size(), 2u);
  EXPECT_EQ(objects[0], keep1);
  EXPECT_EQ(objects[1], keep2);
}

TEST_F(PanelTest, GridDotsAreGreenOnWhiteAndOnlyInsideTheCard) {
  panel->SetShowGrid(true);
  struct Case {
    TLabelShapeType shape;
    TGridSize size;
    QPoint point;
    QColor expected;
  };
  const QColor green(0, 128, 0), white(Qt::white);
  // Dots start at 2 and repeat with the grid size: 2, 6, 10 for gs4x4 and 2, 10, 18 for gs8x8, so
  // (6, 2) is a dot in the first and blank in the second. The other shapes test the clipping: (2,
  // 2) is a grid position but falls outside a rounded corner and outside the ellipse, as does
  // (330, 186) at the ellipse's other end.
  const Case cases[] = {
      {lsRectangle, gs4x4, {2, 2}, green}, {lsRectangle, gs4x4, {0, 0}, white},   {lsRectangle, gs4x4, {6, 10}, green},
      {lsRectangle, gs4x4, {4, 2}, white}, {lsRectangle, gs8x8, {6, 2}, white},   {lsRectangle, gs8x8, {10, 18}, green},
      {lsRoundRect, gs4x4, {2, 2}, white}, {lsRoundRect, gs4x4, {14, 2}, green},  {lsEllipse, gs4x4, {2, 2}, white},
      {lsEllipse, gs4x4, {170, 2}, green}, {lsEllipse, gs4x4, {330, 186}, white},
  };
  for (const Case& c : cases) {
    panel->SetShape(c.shape);
    panel->SetGridSize(c.size);
    EXPECT_EQ(panel->Surface().pixelColor(c.point), c.expected)
        << c.shape << "/" << c.size << " at " << c.point.x() << "," << c.point.y();
  }
}

TEST_F(PanelTest, GridDotOnAPictureKeepsOnlyItsStrongGreen) {
  QImage picture(8, 8, QImage::Format_RGB32);
  picture.fill(QColor(200, 100, 50));
  picture.setPixelColor(2, 6, QColor(10, 200, 10));
  TPicture background;
  background.SetGraphic(std::make_unique<TBitmap>(picture));
  // The panel gets the size of the picture, so picture and surface pixels match one to one.
  panel->SetBounds(0, 0, 8, 8);
  panel->SetColorPicture(background);
  panel->SetShowGrid(true);
  const QImage& surface = panel->Surface();
  // Both dots come out as a bitwise AND with the dot colour (0, 128, 0): 100 & 128 = 0 and 200 &
  // 128 = 128, while red and blue drop to 0.
  EXPECT_EQ(surface.pixelColor(2, 2), QColor(0, 0, 0));    // G = 100 < 128
  EXPECT_EQ(surface.pixelColor(2, 6), QColor(0, 128, 0));  // G = 200 >= 128
  EXPECT_EQ(surface.pixelColor(3, 3), QColor(200, 100, 50));
}

TEST_F(PanelTest, AMetafileBackgroundIsPlayedOverTheWholeCardInsideItsShape) {
  TPicture background;
  ASSERT_EQ(background.LoadFromFile(testing_support::Fixture(QStringLiteral("metafiles/08-emf-inkscape-cardart.emf"))),
            QString());
  ASSERT_EQ(background.Graphic()->ClassName(), QStringLiteral("TMetafile"));
  panel->SetBounds(0, 0, 336, 192);
  panel->SetColorPicture(background);
  panel->SetShape(lsRectangle);
  // The banner's dark blue reaches the card's left edge, stretched over the card.
  const QColor corner = panel->Surface().pixelColor(3, 10);
  EXPECT_LT(corner.red(), 60);
  EXPECT_GT(corner.blue(), 100);
  const QColor right = panel->Surface().pixelColor(330, 10);
  EXPECT_GT(right.blue(), 150);
  panel->SetShape(lsEllipse);
  EXPECT_EQ(panel->Surface().pixelColor(3, 10), QColor(Qt::white));
  EXPECT_GT(panel->Surface().pixelColor(168, 10).blue(), 100);
}

TEST_F(PanelTest, DottedOutlineFollowsTheCardShape) {
  panel->SetDrawOutline(true);
  const auto blackInRow = [&](int y, int from, int to) {
    int n = 0;
    for (int x = from; x < to; ++x) n += panel->Surface().pixelColor(x, y) == QColor(Qt::black);
    return n;
  };
  panel->SetShape(lsRectangle);
  EXPECT_GT(blackInRow(0, 0, 12), 0);
  // Row 191 is the last of the card, and columns 12 to 323 keep clear of the corners. Of these 312
  // pixels more than 100 but fewer than 250 may be black, which fits a broken line.
  EXPECT_GT(blackInRow(191, 12, 324), 100);
  EXPECT_LT(blackInRow(191, 12, 324), 250) << "dotted, not solid";
  panel->SetShape(lsRoundRect);
  EXPECT_EQ(blackInRow(0, 0, 4), 0) << "the corners are round";
  EXPECT_GT(blackInRow(0, 12, 324), 100);
}

TEST_F(PanelTest, SelectedObjectShowsEightBlackGripsGroupsFourGreyCorners) {
  TBCShapes* a = AddShape(40, 40, 60, 30);
  TBCShapes* b = AddShape(150, 100, 40, 30);
  panel->Handle().Select(a);
  QImage img = panel->Surface();
  const QColor black(Qt::black), grey(128, 128, 128);
  // Corners reach 2 pixels outside: (38, 38) .. (42, 42); the top middle grip is centred.
  EXPECT_EQ(img.pixelColor(38, 38), black);
  EXPECT_EQ(img.pixelColor(37, 37), QColor(Qt::white));
  // The shape's last pixel is (99, 69), so this point is 2 pixels outside and belongs to the lower
  // right grip.
  EXPECT_EQ(img.pixelColor(101, 71), black);
  // 40 + 60 / 2 = 70 is the middle of the top side; below, 40 + 30 / 2 = 55 is the middle of the
  // left side.
  EXPECT_EQ(img.pixelColor(70, 38), black);
  EXPECT_EQ(img.pixelColor(38, 55), black);
  panel->Handle().Select(b);
  img = panel->Surface();
  EXPECT_EQ(img.pixelColor(38, 38), grey);
  EXPECT_EQ(img.pixelColor(148, 98), grey);
  EXPECT_EQ(img.pixelColor(70, 38), QColor(Qt::white)) << "no middle grips with several selected";
}

TEST_F(PanelTest, RubberBandIsAnXorFrameThatLeavesNoTrace) {
  // Has to be a copy. Surface() gives a reference to the live image, which would otherwise be
  // compared with itself.
  const QImage before = panel->Surface();
  PressAt({10, 10});
  MoveTo({60, 40});
  const QImage& during = panel->Surface();
  EXPECT_NE(during.pixelColor(10, 10), before.pixelColor(10, 10));
  MoveTo({80, 50});
  // Column 59 held the right side of the first frame, which ran from 10 to 60. The rows start at
  // 11 because the second frame's top line crosses this column at y 10.
  for (int y = 11; y < 40; ++y)
    ASSERT_EQ(panel->Surface().pixelColor(59, y), before.pixelColor(59, y)) << "the old frame was erased at y " << y;
  ReleaseAt({80, 50});
  // Drawing the same XOR frame twice restores the pixels, so the whole image must be as before.
  EXPECT_EQ(panel->Surface(), before);
}

TEST_F(PanelTest, CenterVerticallyAndHorizontally) {
  panel->SetBounds(0, 0, 336, 191);
  TBCShapes* s = AddShape(7, 3, 51, 41);
  s->SetLocked(true);  // centring ignores the lock
  s->PopupMenu()->Items().Find("Center Vertically")->Click();
  EXPECT_EQ(s->Top(), 95 - 20);
  s->PopupMenu()->Items().Find("Center Horizontally")->Click();
  // Card and object are halved separately and each half is rounded down: 336 / 2 - 51 / 2 = 168 -
  // 25 = 143. Halving the difference, 285 / 2, would give 142.
  EXPECT_EQ(s->Left(), 168 - 25);
}

TEST_F(PanelTest, ChangesAreReportedButNotWhilePrinting) {
  TBCShapes* s = AddShape(7, 3, 51, 41);
  int changes = 0;
  const TConnection counting = panel->LabelChangedEvent.Connect([&] { ++changes; });
  s->SetLeft(20);
  EXPECT_EQ(changes, 1);
  panel->SetPrinting(true);
  s->SetLeft(30);
  EXPECT_EQ(changes, 1);
}

TEST_F(PanelTest, ObjectMenuHasTheCommonEntriesAndLockedFollowsTheFlag) {
  TBCShapes* s = AddShape(7, 3, 51, 41);
  const QStringList base = testing_support::Captions(s->PopupMenu()->Items()).mid(0, 12);
  EXPECT_EQ(base, QStringList({"Bring To Front", "Send To Back", "Cut", "Copy", "Delete", "Clone", "-", "Locked",
                               "Unselectable", "-", "Center Vertically", "Center Horizontally"}));
  TMenuItem* locked = s->PopupMenu()->Items().Find("Locked");
  locked->Click();
  EXPECT_TRUE(s->Locked());
  EXPECT_TRUE(locked->Checked());
  // The check mark has to follow the flag when code changes it too, without the menu being opened
  // again.
  s->SetLocked(false);
  EXPECT_FALSE(locked->Checked());
}

TEST_F(PanelTest, BringToFrontAndSendToBack) {
  TBCShapes* a = AddShape(10, 10, 20, 20);
  TBCShapes* b = AddShape(15, 15, 20, 20);
  // The selected object is b, while the commands below come from a's menu and have to move a.
  panel->Handle().Select(b);
  a->PopupMenu()->Items().Find("Bring To Front")->Click();
  EXPECT_EQ(panel->Objects().back(), a);
  // The handle is a control of the panel as well, and the last control is the topmost. An object
  // brought to the front therefore goes just below it.
  EXPECT_EQ(panel->Controls(panel->ControlCount() - 1), &panel->Handle()) << "the handle stays on top";
  a->PopupMenu()->Items().Find("Send To Back")->Click();
  EXPECT_EQ(panel->Objects().front(), a);
  EXPECT_EQ(panel->Handle().SelectedCount(), 0);
}

TEST_F(PanelTest, RightClickOnTheOnlySelectedObjectPopsItsMenu) {
  TBCShapes* s = AddShape(10, 10, 40, 20);
  // Nothing is selected beforehand, so the press itself has to find the object under the mouse.
  testing_support::Press(panel, {20, 15}, Qt::RightButton);
  testing_support::Release(panel, {20, 15}, Qt::RightButton);
  EXPECT_EQ(ui->poppedMenu, s->PopupMenu());
  // On the empty card the press alone is enough to open the panel's menu.
  testing_support::Press(panel, {200, 150}, Qt::RightButton);
  EXPECT_EQ(ui->poppedMenu, &panel->ContextMenu());
}

TEST_F(PanelTest, DeleteFreesTheObjectAndReportsAChange) {
  TBCShapes* s = AddShape(10, 10, 40, 20);
  panel->Handle().Select(s);
  int changes = 0;
  const TConnection counting = panel->LabelChangedEvent.Connect([&] { ++changes; });
  s->PopupMenu()->Items().Find("Delete")->Click();
  EXPECT_TRUE(panel->Objects().empty());
  EXPECT_EQ(panel->Handle().SelectedCount(), 0);
  EXPECT_GE(changes, 1);
}

TEST_F(PanelTest, CloneOfTheSelectedObjectSelectsTheCopy25PixelsLowerOnTop) {
  TBCShapes* s = AddShape(10, 10, 40, 20, stEllipse);
  s->Pen().SetWidth(3);
  // Lies above s, so the copy at the end of the list shows that clones go on top of everything and
  // not just above their original.
  AddShape(100, 100, 30, 30);
  SelectObjects({s});
  s->PopupMenu()->Items().Find("Clone")->Click();
  const auto objects = panel->Objects();
  ASSERT_EQ(objects.size(), 3u);
  auto* copy = dynamic_cast<TBCShapes*>(objects.back());
  ASSERT_NE(copy, nullptr);
  ASSERT_NE(copy, s);
  // Only the top changes, 10 + 25 = 35; the left edge stays.
  EXPECT_EQ(Bounds(*copy), QRect(10, 35, 40, 20));
  EXPECT_EQ(copy->Shape(), stEllipse);
  EXPECT_EQ(copy->Pen().Width(), 3);
  EXPECT_TRUE(copy->Name().startsWith("Component"));
  EXPECT_EQ(panel->Handle().IndexOfSelected(s), -1);
  EXPECT_EQ(panel->Handle().IndexOfSelected(copy), 0);
  ASSERT_NE(copy->PopupMenu(), nullptr) << "the copy has its own menu";
}

TEST_F(PanelTest, DoubleClickOnAnObjectPopsItsMenuAndCancelsTheDrag) {
  TBCShapes* s = AddShape(10, 10, 40, 20);
  testing_support::DoubleClick(panel, {20, 15});
  EXPECT_EQ(ui->poppedMenu, s->PopupMenu());
  // Either is enough: the double click was noted, or no drag is running.
  EXPECT_TRUE(panel->Handle().DoubleClicked() || !panel->Handle().Dragging());
  int panelDblClicks = 0;
  panel->OnDblClick = [&](TControl&) { ++panelDblClicks; };
  // Leaves the object, so that the next double click meets the empty card and reaches the panel's
  // own event.
  MoveTo({200, 150}, Qt::NoButton);
  testing_support::DoubleClick(panel, {200, 150});
  EXPECT_EQ(panelDblClicks, 1);
}

TEST_F(PanelTest, EveryListenerHearsChangesAndDropsUntilItsConnectionGoes) {
  int windowHeard = 0, previewHeard = 0;
  std::vector<TRect> drops;
  const TConnection window = panel->LabelChangedEvent.Connect([&] { ++windowHeard; });
  const TConnection dropped = panel->DroppedObjectEvent.Connect([&](TRect& r) {
    drops.push_back(r);
    panel->SetPanelState(psPointing);
  });
  {
    const TConnection preview = panel->LabelChangedEvent.Connect([&] { ++previewHeard; });
    panel->SetPanelState(psRectangle);
    PressAt({10, 10});
    MoveTo({70, 40});
    ReleaseAt({70, 40});
    ASSERT_EQ(panel->Objects().size(), 1u);
    EXPECT_GT(previewHeard, 0);
    EXPECT_EQ(previewHeard, windowHeard);
  }
  const int previewBefore = previewHeard;
  const int windowBefore = windowHeard;
  panel->Objects().front()->SetLeft(20);
  EXPECT_EQ(windowHeard, windowBefore + 1);
  EXPECT_EQ(previewHeard, previewBefore) << "the preview's connection went with it";
  ASSERT_EQ(drops.size(), 1u);
  EXPECT_EQ(drops.front(), (TRect{10, 10, 70, 40}));
  EXPECT_TRUE(panel->Pointing());
}
