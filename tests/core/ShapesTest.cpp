// SPDX-License-Identifier: GPL-3.0-or-later
// Rectangle and ellipse shapes: what they draw on screen and on paper, and
// their context menu.

#include "CoreFixture.h"
#include "platform/graphics/RecordingCanvas.h"
#include "platform/graphics/RecordingReport.h"
#include "platform/widgets/Menus.h"

// Checks shapes by the calls they make on a recording canvas and a recording report, and by the
// real pixels on the panel. On screen the figure is drawn further in for thicker pens so that the
// line stays inside the object; on paper the full bounds are used, at 96 pixels to the inch. Calls
// are compared as text, so their order and number format count too.
class ShapesTest : public CoreFixture {};

TEST_F(ShapesTest, ScreenFigureStaysInsideTheObjectForThickPens) {
  struct Case {
    TShapeType shape;
    int penWidth;
    float zoom;
    QString call;
  };
  // Left and top move in by width / 2, right and bottom by (width - 1) / 2, both rounded down. Pen
  // 4 gives 2 and 1, hence (2,2,39,19) for a 40 x 20 shape; pen 5 gives 2 and 2, hence
  // (2,2,38,18).
  const Case cases[] = {
      {stRectangle, 1, 1.0f, "Rectangle(0,0,40,20)"}, {stRectangle, 4, 1.0f, "Rectangle(2,2,39,19)"},
      {stSquare, 3, 1.0f, "Rectangle(1,1,39,19)"},    {stEllipse, 2, 1.0f, "Ellipse(1,1,40,20)"},
      {stCircle, 5, 1.0f, "Ellipse(2,2,38,18)"},
  };
  for (const Case& c : cases) {
    TBCShapes* s = AddShape(10, 10, 40, 20, c.shape);
    s->Pen().SetWidth(c.penWidth);
    RecordingCanvas canvas;
    s->Paint(canvas);
    ASSERT_FALSE(canvas.Log().isEmpty());
    // Only the start is compared, because the log line goes on with the pen.
    EXPECT_TRUE(canvas.Log().first().startsWith(c.call)) << canvas.Log().first().toStdString();
    EXPECT_TRUE(canvas.Log().first().contains(QStringLiteral("pen=clBlack,%1,").arg(c.penWidth)));
    delete s;
  }
}

TEST_F(ShapesTest, PenWidthAtZoomRoundsHalvesToEvenAndNeverVanishes) {
  struct Case {
    int width;
    float zoom;
    int drawn;
  };
  // 1.5 gives 2, 4.5 gives 4 and 7.5 gives 8, the even neighbour each time; 1.1 gives 1 and 2.6
  // gives 3. A width of 0 stays 0.
  const Case cases[] = {{1, 1.5f, 2}, {3, 1.5f, 4}, {5, 1.5f, 8}, {1, 1.1f, 1}, {2, 1.3f, 3}, {0, 1.5f, 0}};
  for (const Case& c : cases) {
    TBCShapes* s = AddShape(10, 10, 40, 20);
    s->Pen().SetWidth(c.width);
    s->SetScaleFactor(c.zoom);
    RecordingCanvas canvas;
    s->Paint(canvas);
    EXPECT_TRUE(canvas.Log().first().contains(QStringLiteral("pen=clBlack,%1,").arg(c.drawn)))
        << c.width << " at " << c.zoom << ": " << canvas.Log().first().toStdString();
    delete s;
  }
}

TEST_F(ShapesTest, RoundedCornersFollowRoundPercOfTheLargerSide) {
  TBCShapes* s = AddShape(10, 10, 100, 40, stRoundRect);
  RecordingCanvas canvas;
  s->Paint(canvas);
  // A new shape has 25 percent: 25 of the larger side, 100, used for both directions. A share of
  // each side would give 10 for the height.
  EXPECT_EQ(canvas.Calls("RoundRect").first(), "RoundRect(0,0,100,40,25,25)");
  s->PopupMenu()->Items().Find("Degree of Rounding")->Find("50 %")->Click();
  EXPECT_EQ(s->RoundPerc(), 50);
  canvas.Clear();
  s->Paint(canvas);
  EXPECT_EQ(canvas.Calls("RoundRect").first(), "RoundRect(0,0,100,40,50,50)");
}

TEST_F(ShapesTest, PaintedPixelsOfAThickOutline) {
  TBCShapes* s = AddShape(10, 10, 40, 20);
  s->Pen().SetWidth(4);
  s->Brush().SetColor(clYellow);
  // Taken after pen and brush are set, so that the image shows them.
  const QImage& img = panel->Surface();
  const QColor black(Qt::black), yellow(255, 255, 0), white(Qt::white);
  EXPECT_EQ(img.pixelColor(30, 10), black);
  EXPECT_EQ(img.pixelColor(49, 20), black);
  // The shape starts at row 10, so a pen of 4 covers rows 10 to 13 and the fill begins at 14.
  EXPECT_EQ(img.pixelColor(30, 13), black);
  EXPECT_EQ(img.pixelColor(30, 14), yellow) << "four pixels of pen";
  EXPECT_EQ(img.pixelColor(9, 20), white);
  EXPECT_EQ(img.pixelColor(50, 20), white) << "the outline stays inside the object";
  EXPECT_EQ(img.pixelColor(30, 20), yellow);
}

TEST_F(ShapesTest, PrintToDrawsTheFullBoundsInInches) {
  TBCShapes* s = AddShape(96, 48, 192, 96);
  TRecordingReport report;
  s->PrintTo(report, 0.5, 0.25);
  // Pixels / 96 plus the offset: 96 / 96 + 0.5 = 1.5 and 48 / 96 + 0.25 = 0.75, with a size of 2 x
  // 1 inches. The pen width goes out negative, in hundredths of an inch: 1 / 96 * 100 = 1.04 gives
  // -1.
  EXPECT_EQ(report.Log(), QStringList({"SetPen(0, psSolid, -1, pmCopy)", "SetBrush(16777215, bsSolid)",
                                       "Rectangle(1.5, 0.75, 3.5, 1.75)"}));
}

TEST_F(ShapesTest, PrintToPassesPenWidthsAsHundredthsAndRoundedCornersUntruncated) {
  TBCShapes* s = AddShape(0, 0, 96, 48, stRoundRect);
  s->Pen().SetWidth(10);
  s->Pen().SetColor(clRed);
  s->Pen().SetStyle(psDash);
  s->Brush().SetStyle(bsCross);
  s->SetRoundPerc(33);
  TRecordingReport report;
  s->PrintTo(report, 0, 0);
  // 10 / 96 * 100 = 10.41 -> -10; corner radius 0.33 x 1 inch.
  EXPECT_EQ(report.Log(), QStringList({"SetPen(255, psDash, -10, pmCopy)", "SetBrush(16777215, bsCross)",
                                       "RoundRect(0, 0, 1, 0.5, 0.33, 0.33)"}));
  TBCShapes* e = AddShape(48, 0, 48, 96, stEllipse);
  report.Clear();
  e->PrintTo(report, 1, 1);
  // The left edge is 48 / 96 + 1 = 1.5; right and bottom are both 96 / 96 + 1 = 2.
  EXPECT_EQ(report.Log().last(), "Ellipse(1.5, 1, 2, 2)");
}

TEST_F(ShapesTest, MenuEntriesAndCheckMarks) {
  TBCShapes* r = AddShape(10, 10, 40, 20, stRectangle);
  const QStringList captions = testing_support::Captions(r->PopupMenu()->Items());
  // The first 12 entries are the ones common to objects; the shape's own start at index 12.
  EXPECT_EQ(captions.mid(12),
            QStringList({"-", "Background Color", "Line Color", "Line Thickness", "-", "Transparent"}));
  TMenuItem* thickness = r->PopupMenu()->Items().Find("Line Thickness");
  ASSERT_EQ(thickness->Count(), 10);
  EXPECT_EQ(thickness->Items(0)->Caption(), "1 Point");
  EXPECT_EQ(thickness->Items(9)->Caption(), "10 Point");
  // Index 6 is "7 Point", since the entries start at 1.
  thickness->Items(6)->Click();
  EXPECT_EQ(r->Pen().Width(), 7);
  r->PopupMenu()->Items().Find("Transparent")->Click();
  EXPECT_TRUE(r->Transparent());
  EXPECT_EQ(r->Brush().Style(), bsClear);
  r->PopupMenu()->Popup({});  // the menu's on-open handler refreshes the check marks
  for (int i = 0; i < 10; ++i) EXPECT_EQ(thickness->Items(i)->Checked(), i == 6) << i;
  EXPECT_TRUE(r->PopupMenu()->Items().Find("Transparent")->Checked());

  TBCShapes* round = AddShape(10, 40, 40, 20, stRoundRect);
  const QStringList roundCaptions = testing_support::Captions(round->PopupMenu()->Items());
  // 12 common entries, 6 for shapes, then a separator and the rounding submenu.
  ASSERT_EQ(roundCaptions.size(), 20);
  EXPECT_EQ(roundCaptions.mid(18), QStringList({"-", "Degree of Rounding"}));
  EXPECT_EQ(testing_support::Captions(*round->PopupMenu()->Items().Find("Degree of Rounding")),
            QStringList({"20 %", "30 %", "40 %", "50 %", "60 %", "70 %", "80 %"}));
  round->SetShape(stRectangle);
  EXPECT_NE(round->PopupMenu()->Items().Find("Degree of Rounding"), nullptr) << "the menu keeps what it was built with";
}

TEST_F(ShapesTest, ColourCommandsUseTheColourDialog) {
  TBCShapes* s = AddShape(10, 10, 40, 20);
  s->SetTransparent(true);
  int changes = 0;
  const TConnection counting = panel->LabelChangedEvent.Connect([&] { ++changes; });
  ui->colors = {std::nullopt, clRed, clBlue};
  s->PopupMenu()->Items().Find("Background Color")->Click();  // cancelled
  EXPECT_TRUE(s->Transparent());
  EXPECT_EQ(changes, 0);
  s->PopupMenu()->Items().Find("Background Color")->Click();
  EXPECT_EQ(s->Brush().Color(), clRed);
  EXPECT_FALSE(s->Transparent()) << "choosing a background colour fills the shape";
  EXPECT_EQ(s->Brush().Style(), bsSolid);
  s->PopupMenu()->Items().Find("Line Color")->Click();
  EXPECT_EQ(s->Pen().Color(), clBlue);
  EXPECT_GE(changes, 2);
}
