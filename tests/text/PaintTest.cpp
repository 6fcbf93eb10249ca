// SPDX-License-Identifier: GPL-3.0-or-later
// What a single-line text draws on screen: the three copies in order, each
// clipped to its rectangle, the background, turned text, and the font at
// every zoom.

#include "TextFixture.h"
#include "platform/graphics/RecordingCanvas.h"

#include <QImage>
#include <functional>

namespace {

// A recording canvas that also notes the font and escapement each text was drawn with.
class TextCanvas : public RecordingCanvas {
 public:
  struct Text {
    TRect rect;
    QPoint origin;
    TColor color;
    int escapement;
    int fontHeight;
  };
  std::vector<Text> texts;

  void TextRect(const TRect& rect, int x, int y, const QString& text) override {
    texts.push_back({rect, QPoint(x, y), Font().Color(), TextEscapement(), Font().Height()});
    RecordingCanvas::TextRect(rect, x, y, text);
  }
};

// The bounding box of the pixels that pass a test, in image coordinates.
QRect InkBox(const QImage& image, const QRect& area, const std::function<bool(QColor)>& ink) {
  QRect box;
  for (int y = area.top(); y <= area.bottom(); ++y)
    for (int x = area.left(); x <= area.right(); ++x)
      if (ink(image.pixelColor(x, y))) box |= QRect(x, y, 1, 1);
  return box;
}

bool Dark(QColor c) { return c.red() < 90 && c.green() < 90 && c.blue() < 90; }
bool Reddish(QColor c) { return c.red() > 180 && c.green() < 90 && c.blue() < 90; }
bool Bluish(QColor c) { return c.blue() > 180 && c.red() < 90 && c.green() < 90; }

}  // namespace

class TextPaintTest : public TextFixture {
 protected:
  // Lays every object out, then composes the panel; objects that changed size while painting are painted again.
  QImage Render() {
    for (TKvGraphicControl* o : panel->Objects())
      if (auto* label = dynamic_cast<TKvBaseLabel*>(o)) label->ComputeLayout();
    panel->PaintNow();
    return panel->Surface().copy();
  }

  static QRect OnPanel(const TKvBaseLabel& label, const TRect& r) {
    return QRect(label.Left() + r.Left, label.Top() + r.Top, r.Width(), r.Height());
  }
};

TEST_F(TextPaintTest, DrawsShadowThenHighlightThenFaceEachInItsColourAndRectangle) {
  TKvPLabel* label = AddPlainText(10, 10, 142, 33);
  label->SetDirectionShadow(sdDownRight);
  label->SetDepthShadow(3);
  label->SetDirectionHighlight(hdUpLeft);
  label->SetDepthHighlight(2);
  label->SetColorShadow(clMaroon);
  label->SetColorHighlight(clTeal);
  label->Font().SetColor(clNavy);
  TextCanvas canvas;
  label->Paint(canvas);
  ASSERT_EQ(canvas.texts.size(), 3u);
  EXPECT_EQ(canvas.texts[0].color, clMaroon);
  EXPECT_EQ(canvas.texts[0].rect, label->ShadowRect());
  EXPECT_EQ(canvas.texts[0].origin, label->ShadowOrigin());
  EXPECT_EQ(canvas.texts[1].color, clTeal);
  EXPECT_EQ(canvas.texts[1].rect, label->HighlightRect());
  EXPECT_EQ(canvas.texts[1].origin, label->HighlightOrigin());
  EXPECT_EQ(canvas.texts[2].color, clNavy);
  EXPECT_EQ(canvas.texts[2].rect, label->FaceRect());
  EXPECT_EQ(canvas.texts[2].origin, label->FaceOrigin());
  // Transparent by default: nothing is filled, and the text has no background.
  EXPECT_TRUE(canvas.Calls(QStringLiteral("FillRect")).isEmpty());
  EXPECT_EQ(canvas.Brush().Style(), bsClear);
}

// A copy that is not displaced lies exactly under the face: it is left out on screen, as on paper.
TEST_F(TextPaintTest, CopiesWithoutDisplacementAreLeftOut) {
  struct Case {
    TShadowDirection shadow;
    int shadowDepth;
    THighlightDirection highlight;
    int highlightDepth;
    std::vector<TColor> colours;  // in drawing order
  } cases[] = {
      {sdDownRight, 0, hdUpLeft, 0, {clBlack}},  // the defaults
      {sdNone, 5, hdNone, 5, {clBlack}},        {sdDownRight, 3, hdUpLeft, 0, {clMaroon, clBlack}},
      {sdNone, 3, hdUp, 2, {clTeal, clBlack}},  {sdDown, 1, hdLeft, 1, {clMaroon, clTeal, clBlack}},
  };
  for (const Case& c : cases) {
    TKvPLabel* label = AddPlainText(10, 10, 142, 33);
    label->SetDirectionShadow(c.shadow);
    label->SetDepthShadow(c.shadowDepth);
    label->SetDirectionHighlight(c.highlight);
    label->SetDepthHighlight(c.highlightDepth);
    label->SetColorShadow(clMaroon);
    label->SetColorHighlight(clTeal);
    TextCanvas canvas;
    label->Paint(canvas);
    std::vector<TColor> colours;
    for (const auto& t : canvas.texts) colours.push_back(t.color);
    EXPECT_EQ(colours, c.colours) << c.shadowDepth << " " << c.highlightDepth;
    ASSERT_FALSE(canvas.texts.empty());
    EXPECT_EQ(canvas.texts.back().rect, label->FaceRect());
    delete label;
  }
}

// Default text, rendered: the glyphs' cores are pure black and no aqua or grey shows at their edges.
// Default text, rendered: no aqua or grey copy shows through the face's
// anti-aliased edges, so every inked pixel is a neutral grey and, where the
// strokes are wide enough (20 points), their centres are pure black.
TEST_F(TextPaintTest, DefaultTextIsBlackWithoutColouredFringes) {
  for (int points : {10, 20}) {
    TKvPLabel* label = AddPlainText(10, 10, 400, 60, QStringLiteral("Jane Q. Example"));
    label->Font().SetSize(points);
    label->MarkLayoutDirty();
    const QImage image = Render().convertToFormat(QImage::Format_RGB32);
    int black = 0, inked = 0, tinted = 0;
    for (int y = 10; y < 70; ++y)
      for (int x = 10; x < 410; ++x) {
        const QColor c = image.pixelColor(x, y);
        if (c == Qt::white) continue;
        ++inked;
        if (c == Qt::black) ++black;
        if (std::abs(c.red() - c.green()) > 8 || std::abs(c.red() - c.blue()) > 8) ++tinted;
      }
    EXPECT_GT(inked, 100) << points;
    EXPECT_EQ(tinted, 0) << points;
    if (points == 20) {
      EXPECT_GT(black, 60) << "the strokes' centres are pure black";
    }
    delete label;
  }
}

TEST_F(TextPaintTest, TurnedTextUsesTheEscapementAndRestoresIt) {
  for (int angle : {0, 90, 180, 270}) {
    TKvPLabel* label = AddPlainText(10, 10, 142, 33);
    label->SetAngle(angle);
    label->SetDepthShadow(2);
    label->SetDepthHighlight(1);
    TextCanvas canvas;
    label->Paint(canvas);
    ASSERT_EQ(canvas.texts.size(), 3u);
    for (const auto& t : canvas.texts) EXPECT_EQ(t.escapement, angle * 10) << angle;
    EXPECT_EQ(canvas.TextEscapement(), 0);
    delete label;
  }
}

TEST_F(TextPaintTest, FontSizeFollowsTheZoomTruncated) {
  struct Row {
    float zoom;
    int points;
  };
  // 10 x 1.3f is just below 13 in single precision, so it truncates to 12.
  const Row rows[] = {{1.0f, 10}, {0.5f, 5}, {1.5f, 15}, {1.1f, 11}, {1.3f, 12}};
  for (const Row& row : rows) {
    TKvPLabel label(nullptr);
    label.AssumeScaleFactor(row.zoom);
    EXPECT_EQ(label.ScaledFont().Size(), row.points) << row.zoom;
    TextCanvas canvas;
    label.Paint(canvas);
    ASSERT_FALSE(canvas.texts.empty());
    TFont expected;
    expected.SetSize(row.points);
    EXPECT_EQ(canvas.texts.back().fontHeight, expected.Height()) << row.zoom;
    // The object's own font keeps its size; only the drawing is scaled.
    EXPECT_EQ(label.Font().Size(), 10);
  }
}

TEST_F(TextPaintTest, AtOneHundredPercentTheFontIsUsedAsItIs) {
  TKvPLabel label(nullptr);
  label.Font().SetHeight(-14);  // 10.5 points: going through a point size would give -15
  EXPECT_EQ(label.ScaledFont().Height(), -14);
}

TEST_F(TextPaintTest, BackgroundIsFilledOnlyWhenNotTransparent) {
  TKvPLabel* label = AddPlainText(20, 20, 120, 30);
  label->SetBackColor(clRed);
  const QPoint empty(20 + 110, 20 + 10);  // right of the short caption
  QImage image = Render();
  EXPECT_EQ(image.pixelColor(empty), QColor(Qt::white));
  label->SetTransparent(false);
  image = Render();
  EXPECT_EQ(image.pixelColor(empty), QColor(Qt::red));
  EXPECT_EQ(image.pixelColor(label->Left(), label->Top()), QColor(Qt::red));
  EXPECT_EQ(image.pixelColor(label->Left() + label->Width() - 1, label->Top() + label->Height() - 1), QColor(Qt::red));
  // The fill stops at the object's bounds.
  EXPECT_EQ(image.pixelColor(label->Left() + label->Width(), label->Top()), QColor(Qt::white));
  EXPECT_EQ(image.pixelColor(label->Left() - 1, label->Top()), QColor(Qt::white));
  TextCanvas canvas;
  label->Paint(canvas);
  EXPECT_EQ(canvas.Calls(QStringLiteral("FillRect")),
            QStringList{QStringLiteral("FillRect(0,0,%1,%2)").arg(label->Width()).arg(label->Height())});
}

TEST_F(TextPaintTest, ShadowAndHighlightInkLieBesideTheFace) {
  TKvPLabel* label = AddPlainText(10, 10, 300, 60, QStringLiteral("HHH"));
  TFont big;
  big.SetName(QStringLiteral("Arial"));
  big.SetSize(28);
  big.SetStyle(FontStyleBit(fsBold));
  big.SetColor(clBlack);
  label->AssignFont(big);
  label->SetDirectionShadow(sdRight);
  label->SetDepthShadow(5);
  label->SetColorShadow(clRed);
  label->SetDirectionHighlight(hdLeft);
  label->SetDepthHighlight(5);
  label->SetColorHighlight(clBlue);
  const QImage image = Render();
  const QRect area(0, 0, panel->Width(), panel->Height());
  const QRect face = InkBox(image, area, Dark), shadow = InkBox(image, area, Reddish),
              highlight = InkBox(image, area, Bluish);
  ASSERT_FALSE(face.isEmpty());
  ASSERT_FALSE(shadow.isEmpty());
  ASSERT_FALSE(highlight.isEmpty());
  // The face covers the copies except for the strips they are shifted by.
  EXPECT_NEAR(shadow.right(), face.right() + 5, 1);
  EXPECT_NEAR(highlight.left(), face.left() - 5, 1);
  EXPECT_GT(shadow.left(), face.left());
  EXPECT_LT(highlight.right(), face.right());
  // Each copy stays inside its own rectangle.
  EXPECT_TRUE(OnPanel(*label, label->ShadowRect()).contains(shadow));
  EXPECT_TRUE(OnPanel(*label, label->HighlightRect()).contains(highlight));
  EXPECT_TRUE(OnPanel(*label, label->FaceRect()).contains(face));
}

TEST_F(TextPaintTest, EachCopyIsClippedToItsRectangle) {
  // Right-aligned text longer than its object starts left of the face rectangle, which begins
  // after the 6-pixel margin of a left-pointing highlight: only the highlight may show there.
  TKvPLabel* label = AddPlainText(40, 20, 60, 40, QStringLiteral("HHHHHHHHHH"));
  TFont big;
  big.SetName(QStringLiteral("Arial"));
  big.SetSize(20);
  big.SetColor(clBlack);
  label->AssignFont(big);
  label->SetDirectionShadow(sdNone);
  label->SetDirectionHighlight(hdLeft);
  label->SetDepthHighlight(6);
  label->SetColorHighlight(clBlue);
  label->SetAlignment(taRightJustify);
  const QImage image = Render();
  ASSERT_EQ(label->FaceRect().Left, 6);
  ASSERT_LT(label->FaceOrigin().x(), 0);
  const QRect all(0, 0, panel->Width(), panel->Height());
  const QRect face = InkBox(image, all, Dark), highlight = InkBox(image, all, Bluish);
  ASSERT_FALSE(face.isEmpty());
  ASSERT_FALSE(highlight.isEmpty());
  EXPECT_GE(face.left(), label->Left() + 6);
  EXPECT_LT(highlight.left(), label->Left() + 6);
  EXPECT_GE(highlight.left(), label->Left());
}

// A "T" shows where the top of the turned glyphs points: its bar.
TEST_F(TextPaintTest, TurnedTextReadsInTheRightDirection) {
  struct Row {
    int angle;
    const char* barSide;
  };
  const Row rows[] = {{0, "top"}, {90, "left"}, {180, "bottom"}, {270, "right"}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.angle);
    panel->ClearObjects();
    TKvPLabel* label = AddPlainText(100, 40, 120, 120, QStringLiteral("T"));
    TFont big;
    big.SetName(QStringLiteral("Arial"));
    big.SetSize(36);
    big.SetColor(clBlack);
    label->AssignFont(big);
    label->SetAngle(row.angle);
    const QImage image = Render();
    const QRect box = InkBox(image, QRect(0, 0, panel->Width(), panel->Height()), Dark);
    ASSERT_FALSE(box.isEmpty());
    EXPECT_TRUE(QRect(label->Left(), label->Top(), label->Width(), label->Height()).contains(box));
    const auto inkAlongRow = [&](int y) {
      int n = 0;
      for (int x = box.left(); x <= box.right(); ++x) n += Dark(image.pixelColor(x, y));
      return n;
    };
    const auto inkAlongColumn = [&](int x) {
      int n = 0;
      for (int y = box.top(); y <= box.bottom(); ++y) n += Dark(image.pixelColor(x, y));
      return n;
    };
    const QString side = QString::fromLatin1(row.barSide);
    if (side == QLatin1String("top")) {
      EXPECT_GT(inkAlongRow(box.top() + 1), 3 * inkAlongRow(box.bottom() - 1));
    }
    if (side == QLatin1String("bottom")) {
      EXPECT_GT(inkAlongRow(box.bottom() - 1), 3 * inkAlongRow(box.top() + 1));
    }
    if (side == QLatin1String("left")) {
      EXPECT_GT(inkAlongColumn(box.left() + 1), 3 * inkAlongColumn(box.right() - 1));
    }
    if (side == QLatin1String("right")) {
      EXPECT_GT(inkAlongColumn(box.right() - 1), 3 * inkAlongColumn(box.left() + 1));
    }
  }
}

TEST_F(TextPaintTest, ZoomedTextIsDrawnLarger) {
  TKvPLabel* label = AddPlainText(10, 10, 200, 40, QStringLiteral("Orvanel"));
  const QRect normal = InkBox(Render(), QRect(0, 0, panel->Width(), panel->Height()), Dark);
  panel->SetScaleFactor(1.5f);
  ASSERT_EQ(label->ScaleFactor(), 1.5f);
  label->MarkLayoutDirty();
  const QRect zoomed = InkBox(Render(), QRect(0, 0, panel->Width(), panel->Height()), Dark);
  ASSERT_FALSE(normal.isEmpty());
  ASSERT_FALSE(zoomed.isEmpty());
  // Hinting makes the small size a little narrower than its share, so the width is compared as a ratio.
  EXPECT_NEAR(static_cast<double>(zoomed.width()) / normal.width(), 1.5, 0.15);
  EXPECT_NEAR(zoomed.height(), normal.height() * 1.5, 3);
}
