// SPDX-License-Identifier: GPL-3.0-or-later
// The line: where it is drawn on screen and on paper, its pen at a zoom, and
// its context menu.

#include "ShapesFixture.h"
#include "platform/graphics/RecordingReport.h"
#include "platform/graphics/Report.h"
#include "platform/widgets/Menus.h"
#include "shapes/Kvlines.h"

class LineTest : public ShapesFixture {
 protected:
  TKvLineShape* Add(int left, int top, int width, int height, TLineStyle style = stHorizontal) {
    // The tool makes a small drag 50 x 15; these lines need their exact size.
    auto* line = Draw<TKvLineShape>(psLine, left, top, width, height);
    line->SetBounds(left, top, width, height);
    line->SetLineStyle(style);
    return line;
  }
  // The panel pixels of the object's rectangle that are not white.
  static std::vector<QPoint> Ink(const QImage& image, const TControl& c) {
    std::vector<QPoint> out;
    for (int y = c.Top(); y < c.Top() + c.Height(); ++y)
      for (int x = c.Left(); x < c.Left() + c.Width(); ++x)
        if (At(image, x, y) != clWhite) out.emplace_back(x - c.Left(), y - c.Top());
    return out;
  }
};

TEST_F(LineTest, TheLineToolDrawsAVerticalLine) {
  auto* line = Draw<TKvLineShape>(psLine, 10, 10, 40, 60);
  ASSERT_NE(line, nullptr);
  EXPECT_EQ(line->LineStyle(), stVertical);
  TKvLineShape fresh(nullptr);
  EXPECT_EQ(fresh.Width(), 10);
  EXPECT_EQ(fresh.Height(), 10);
  EXPECT_EQ(fresh.LineStyle(), stHorizontal);
  EXPECT_EQ(fresh.Pen().Width(), 1);
}

TEST_F(LineTest, AThinHorizontalLineCoversTheTopRow) {
  TKvLineShape* line = Add(20, 30, 100, 10);
  const auto ink = Ink(Painted(), *line);
  ASSERT_EQ(ink.size(), 100u);
  EXPECT_EQ(ink.front(), QPoint(0, 0));
  EXPECT_EQ(ink.back(), QPoint(99, 0));
}

TEST_F(LineTest, ScreenEndPointsKeepAThickPenInside) {
  struct Case {
    TLineStyle style;
    int penWidth;
    QPoint from, to;
  };
  const Case cases[] = {{stHorizontal, 4, {2, 2}, {99, 2}},
                        {stVertical, 4, {2, 2}, {2, 9}},
                        {stVertical, 1, {0, 0}, {0, 10}},
                        {stAngleSlopingUp, 4, {100, 0}, {0, 10}},
                        {stAngleSlopingDown, 4, {0, 0}, {100, 10}}};
  for (const Case& c : cases) {
    TKvLineShape* line = Add(20, 30, 100, 10, c.style);
    line->Pen().SetWidth(c.penWidth);
    const auto points = line->ScreenLine();
    EXPECT_EQ(points[0], c.from) << c.style << " width " << c.penWidth;
    EXPECT_EQ(points[1], c.to) << c.style << " width " << c.penWidth;
  }
  // What the width-4 horizontal line covers: rows 0 to 3, from column 0.
  TKvLineShape* thick = Add(20, 100, 100, 10);
  thick->Pen().SetWidth(4);
  const auto ink = Ink(Painted(), *thick);
  ASSERT_FALSE(ink.empty());
  int top = 99, bottom = -1;
  for (QPoint p : ink) {
    top = std::min(top, p.y());
    bottom = std::max(bottom, p.y());
  }
  EXPECT_EQ(top, 0);
  EXPECT_EQ(bottom, 3);
}

TEST_F(LineTest, PenWidthAtAZoom) {
  struct Case {
    float zoom;
    int width, drawn;
  };
  const Case cases[] = {{1.2f, 3, 4}, {1.2f, 1, 1}, {1.0f, 3, 3}, {1.5f, 3, 4}, {1.5f, 1, 2}, {1.2f, 0, 0}};
  for (const Case& c : cases) {
    TKvLineShape line(nullptr);
    line.Pen().SetWidth(c.width);
    line.SetScaleFactor(c.zoom);
    EXPECT_EQ(line.ScreenPenWidth(), c.drawn) << c.width << " at " << c.zoom;
  }
}

TEST_F(LineTest, PrintedEndPointsLieHalfAPenLower) {
  struct Case {
    TLineStyle style;
    double x1, y1, x2, y2;  // in pixels of the 96-per-inch screen, before the card offset
  };
  // A 100 x 40 line at (96, 48) with a pen of width 4: half a pen is 2 pixels.
  const Case cases[] = {{stHorizontal, 96, 50, 196, 50},
                        {stVertical, 96, 50, 96, 90},
                        {stAngleSlopingUp, 96, 90, 196, 50},
                        {stAngleSlopingDown, 96, 50, 196, 90}};
  for (const Case& c : cases) {
    TKvLineShape* line = Add(96, 48, 100, 40, c.style);
    line->Pen().SetWidth(4);
    line->Pen().SetColor(clRed);
    line->Pen().SetMode(pmXor);
    TRecordingReport report(600);
    line->PrintTo(report, 0.5, 0.25);
    ASSERT_EQ(report.Ops().size(), 3u);
    const ReportOp& pen = report.Ops()[0];
    EXPECT_EQ(pen.pen.width, -4);
    EXPECT_EQ(pen.pen.color, clRed);
    EXPECT_EQ(pen.pen.mode, pmCopy) << "paper always copies";
    const ReportOp& from = report.Ops()[1];
    const ReportOp& to = report.Ops()[2];
    EXPECT_EQ(from.kind, ReportOp::MoveTo);
    EXPECT_EQ(to.kind, ReportOp::LineTo);
    EXPECT_NEAR(from.args[0], 0.5 + c.x1 / 96, 1e-9) << c.style;
    EXPECT_NEAR(from.args[1], 0.25 + c.y1 / 96, 1e-9) << c.style;
    EXPECT_NEAR(to.args[0], 0.5 + c.x2 / 96, 1e-9) << c.style;
    EXPECT_NEAR(to.args[1], 0.25 + c.y2 / 96, 1e-9) << c.style;
  }
}

TEST_F(LineTest, StretchToEdges) {
  TKvLineShape* horizontal = Add(40, 30, 50, 10, stHorizontal);
  horizontal->StretchToEdges();
  EXPECT_EQ(Bounds(*horizontal), QRect(0, 30, 336, 10));
  TKvLineShape* vertical = Add(40, 30, 50, 20, stVertical);
  vertical->StretchToEdges();
  EXPECT_EQ(Bounds(*vertical), QRect(40, 0, 50, 192));
  TKvLineShape* diagonal = Add(40, 30, 50, 20, stAngleSlopingDown);
  diagonal->StretchToEdges();
  EXPECT_EQ(Bounds(*diagonal), QRect(40, 30, 50, 20));
  // Off the card, nothing to stretch to.
  TKvLineShape loose(nullptr);
  loose.StretchToEdges();
  EXPECT_EQ(loose.Width(), 10);
}

TEST_F(LineTest, TheContextMenuTicksTheStyleAndTheThickness) {
  TKvLineShape* line = Add(40, 30, 50, 20, stVertical);
  TPopupMenu& menu = *line->PopupMenu();
  const QStringList captions = testing_support::Captions(menu.Items());
  const QStringList tail = captions.mid(captions.indexOf(QStringLiteral("Center Horizontally")) + 1);
  EXPECT_EQ(tail,
            QStringList({QStringLiteral("-"), QStringLiteral("Style"), QStringLiteral("Color"),
                         QStringLiteral("Line Thickness"), QStringLiteral("-"), QStringLiteral("Stretch To Edges")}));
  TMenuItem* thickness = menu.Items().Find(QStringLiteral("Line Thickness"));
  ASSERT_NE(thickness, nullptr);
  ASSERT_EQ(thickness->Count(), 10);
  EXPECT_EQ(thickness->Items(9)->Caption(), QStringLiteral("10 Point"));
  thickness->Items(6)->Click();
  EXPECT_EQ(line->Pen().Width(), 7);
  menu.OnPopup();
  EXPECT_TRUE(line->ThicknessMenuItem(7)->Checked());
  EXPECT_TRUE(line->StyleMenuItem(stVertical)->Checked());
  EXPECT_FALSE(line->StyleMenuItem(stHorizontal)->Checked());
  // Widths a card file may hold outside 1 .. 10 tick nothing.
  for (int width : {0, 11}) {
    line->Pen().SetWidth(width);
    menu.OnPopup();
    for (int n = 1; n <= 10; ++n) EXPECT_FALSE(line->ThicknessMenuItem(n)->Checked()) << width;
  }
  TMenuItem* style = menu.Items().Find(QStringLiteral("Style"));
  style->Items(2)->Click();
  EXPECT_EQ(line->LineStyle(), stAngleSlopingUp);
  // "Color": the dialog's colour on Ok; a cancel keeps the pen.
  ui->colors = {TColor{clTeal}, std::nullopt};
  menu.Items().Find(QStringLiteral("Color"))->Click();
  EXPECT_EQ(line->Pen().Color(), clTeal);
  menu.Items().Find(QStringLiteral("Color"))->Click();
  EXPECT_EQ(line->Pen().Color(), clTeal);
}
