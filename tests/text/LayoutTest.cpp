// SPDX-License-Identifier: GPL-3.0-or-later
// Where the face, shadow and highlight copies of a single-line text go, and
// the size rules the layout enforces, for every angle.

#include "TextFixture.h"
#include "text/Kvplabel.h"

#include <QFontInfo>
#include <functional>

// Beside TRect, in its namespace, where GoogleTest looks for it when a rectangle comparison fails.
static std::ostream& operator<<(std::ostream& os, const TRect& r) {
  return os << "(" << r.Left << "," << r.Top << "," << r.Right << "," << r.Bottom << ")";
}

namespace {

TFont MakeFont(const QString& name, int size, TFontStyles style = 0) {
  TFont f;
  f.SetName(name);
  f.SetSize(size);
  f.SetStyle(style);
  f.SetColor(clBlack);
  return f;
}

}  // namespace

// The y axis points down, so upward directions give a negative y: hdUpRight at depth 3 is (3, -3).
// Each row pairs a highlight case with an unrelated shadow case only to share the loop.
TEST(TextOffsets, FollowDirectionAndDepth) {
  struct Row {
    THighlightDirection hd;
    QPoint highlight;
    TShadowDirection sd;
    QPoint shadow;
  };
  const Row rows[] = {
      {hdNone, P(0, 0), sdNone, P(0, 0)},          {hdright, P(3, 0), sdRight, P(3, 0)},
      {hdLeft, P(-3, 0), sdLeft, P(-3, 0)},        {hdUpRight, P(3, -3), sdDownRight, P(3, 3)},
      {hdUpLeft, P(-3, -3), sdDownLeft, P(-3, 3)}, {hdUp, P(0, -3), sdDown, P(0, 3)},
  };
  for (const Row& row : rows) {
    EXPECT_EQ(HighlightOffsetFor(row.hd, 3), row.highlight) << row.hd;
    EXPECT_EQ(ShadowOffsetFor(row.sd, 3), row.shadow) << row.sd;
  }
}

// The shadow gets its depth first and the highlight its direction first, which shows that either
// setter recomputes the offset from both stored values. With depth 0 the offset stays (0, 0)
// whatever the direction, so hdUp shows only once the depth becomes 2.
TEST(TextOffsets, SettersRecomputeThemAsDepthsAndDirectionsArrive) {
  TKvPLabel label(nullptr);
  EXPECT_EQ(label.ShadowOffset(), P(0, 0));
  label.SetDepthShadow(4);
  EXPECT_EQ(label.ShadowOffset(), P(4, 4));  // default direction sdDownRight
  label.SetDirectionShadow(sdLeft);
  EXPECT_EQ(label.ShadowOffset(), P(-4, 0));
  label.SetDirectionHighlight(hdUp);
  EXPECT_EQ(label.HighlightOffset(), P(0, 0));
  label.SetDepthHighlight(2);
  EXPECT_EQ(label.HighlightOffset(), P(0, -2));
}

// QFontInfo reports the font that was actually matched, not the family asked for, so this fails
// when the substitution on the machine differs.
TEST(TextFonts, ArialResolvesToLiberationSans) {
  EXPECT_EQ(QFontInfo(MakeFont(QStringLiteral("Arial"), 10).ToQFont()).family(), QStringLiteral("Liberation Sans"));
}

TEST(TextCreation, DefaultsOfANewObject) {
  TKvPLabel label(nullptr);
  EXPECT_TRUE(label.Transparent());
  EXPECT_EQ(label.BackColor(), 16777215);
  EXPECT_EQ(label.DepthHighlight(), 0);
  EXPECT_EQ(label.DepthShadow(), 0);
  EXPECT_EQ(label.DirectionHighlight(), hdUpLeft);
  EXPECT_EQ(label.DirectionShadow(), sdDownRight);
  EXPECT_EQ(label.ColorHighlight(), 16776960);
  EXPECT_EQ(label.ColorShadow(), 8421504);
  EXPECT_EQ(label.Font().Color(), 0);
  EXPECT_EQ(label.Angle(), 0);
  EXPECT_EQ(label.Caption(), QStringLiteral("Text"));
  EXPECT_EQ(label.Width(), 142);
  EXPECT_EQ(label.Height(), 33);
  EXPECT_EQ(label.Font().Name(), QStringLiteral("Arial"));
  EXPECT_EQ(label.Font().Size(), 10);
  // The layout has not run yet, so the 142 by 33 checked above is the raw starting size, before
  // any size rule has touched it.
  EXPECT_TRUE(label.LayoutDirty());
}

TEST(TextLayout, NewObjectHasAllCopiesTogetherAndItsHeightClamped) {
  TKvPLabel label(nullptr);
  label.ComputeLayout();
  const int h = LayoutLineHeight(label.Font());
  EXPECT_EQ(label.TextMargin(), P(0, 0));
  EXPECT_EQ(label.FaceRect(), (TRect{0, 0, 142, h}));
  EXPECT_EQ(label.ShadowRect(), label.FaceRect());
  EXPECT_EQ(label.HighlightRect(), label.FaceRect());
  EXPECT_EQ(label.FaceOrigin(), P(0, 0));
  // 33 is more than 1.2 line heights for a 10-point font: the height comes down to Trunc(1.2 L).
  ASSERT_GT(33, 1.2 * h);
  // With no effects the line depth is just h. For h = 16 the limit is 19.2, which truncates to 19.
  // The assertion before this keeps the check meaningful: from h = 28 on, the limit would be 33.6
  // and 33 would not be clamped.
  EXPECT_EQ(label.Height(), static_cast<int>(1.2L * h));
  EXPECT_EQ(label.Width(), 142);
  EXPECT_FALSE(label.LayoutDirty());
}

TEST(TextLayout, ShadowDownRightAndHighlightUpLeft) {
  TKvPLabel label(nullptr);
  label.SetDirectionShadow(sdDownRight);
  label.SetDepthShadow(3);
  label.SetDirectionHighlight(hdUpLeft);
  label.SetDepthHighlight(2);
  label.ComputeLayout();
  const int h = LayoutLineHeight(label.Font());
  // The highlight reaches 2 pixels up and left of the face, so the face is pushed in by that much
  // and the highlight starts at 0. The shadow then lands at 2 + 3 = 5.
  EXPECT_EQ(label.TextMargin(), P(2, 2));
  EXPECT_EQ(label.HighlightOrigin(), P(0, 0));
  EXPECT_EQ(label.FaceOrigin(), P(2, 2));
  EXPECT_EQ(label.ShadowOrigin(), P(5, 5));
  // L = H + 5 here, and 33 exceeds 1.2 L for this font.
  EXPECT_EQ(label.Height(), static_cast<int>(1.2L * (h + 5)));
}

// The layout for every angle, for three fonts and two sets of effects. Each
// expectation is written in terms of the font's line height H and the width
// W of the caption with one blank, the only values the font contributes.
namespace {

struct Geometry {
  int width, height;
  TRect face, shadow, highlight;
  // An origin is where drawing of the text starts, not always the rectangle's top left: it is the
  // bottom left corner at 90 degrees, the bottom right at 180 and the top right at 270.
  QPoint faceOrigin, shadowOrigin, highlightOrigin;
};

struct Effects {
  const char* name;
  TShadowDirection sd;
  int ds;
  THighlightDirection hd;
  int dh;
  // Expected geometry from H, W and the size after the size rules.
  std::function<Geometry(int angle, int h, int w, int width, int height)> expected;
};

// The size rules, starting from 142 x 33 (33 x 142 once turned sideways).
QSize SizeAfterRules(int angle, int h, int w, int lineDepth) {
  int width = 142, height = 33;
  // Sideways, height runs along the text and width across the lines, so the two branches below
  // compare opposite sides with w and lineDepth.
  if (angle == 90 || angle == 270) std::swap(width, height);
  if (angle == 0 || angle == 180) {
    if (angle == 180 && 2 * w < width) width = 2 * w;
    if (width <= 5) width = w;
    // 1.2L is a long double literal, not a product with a variable L. For a line depth of 21 the
    // limit is 25.2, so 33 becomes 25.
    if (height > 1.2L * lineDepth) height = static_cast<int>(1.2L * lineDepth);
    // Matters for tall fonts: at a line depth of 40, 33 is under the limit of 48 and passes the
    // line above, then is raised to 40 here.
    if (height < lineDepth) height = lineDepth;
  } else {
    if (height > 1.2L * w) height = static_cast<int>(1.2L * w);
    // The sideways limit is strict while the upright one includes 5, so a length of exactly 5 is
    // replaced only in upright text.
    if (height < 5) height = w;
    if (width > 1.2L * lineDepth) width = static_cast<int>(1.2L * lineDepth);
    if (width < lineDepth) width = lineDepth;
  }
  return {width, height};
}

// The effect offsets turn with the text: (x, y) becomes (y, -x) at 90 degrees, (-x, -y) at 180 and
// (-y, x) at 270. The shadow's (3, 3) is therefore (3, -3) at 90. The unnamed parameter is the
// text width, which matters here only through the final size.
Geometry DownRight3UpLeft2(int angle, int h, int, int wd, int ht) {
  // sx = sy = 3, hx = hy = -2: margins (2, 2).
  switch (angle) {
    // The copies are the face rectangle shifted whole, so the shadow's right edge is expected at
    // wd + 3, beyond the object.
    case 0: return {wd, ht, {2, 2, wd, h + 2}, {5, 5, wd + 3, h + 5}, {0, 0, wd - 2, h}, P(2, 2), P(5, 5), P(0, 0)};
    case 90:  // face moved down by Height - rh + hx = 1; shadow (3, -3), highlight (-2, 2)
      return {wd,           ht,           {2, 3, h + 2, ht - 1}, {5, 0, h + 5, ht - 4}, {0, 5, h, ht + 1},
              P(2, ht - 1), P(5, ht - 4), P(0, ht + 1)};
    case 180:  // face moved right by Width - rw - sy = -2; shadow (-3, -3), highlight (2, 2)
      return {wd,
              ht,
              {0, 2, wd - 2, h + 2},
              {-3, -1, wd - 5, h - 1},
              {2, 4, wd, h + 4},
              P(wd - 2, h + 2),
              P(wd - 5, h - 1),
              P(wd, h + 4)};
    default:  // 270: shadow (-3, 3), highlight (2, -2)
      return {
          wd,          ht,         {2, 2, h + 2, ht - 2}, {-1, 5, h - 1, ht + 1}, {4, 0, h + 4, ht - 4}, P(h + 2, 2),
          P(h - 1, 5), P(h + 4, 0)};
  }
}

// Unequal margins reveal mixed-up axes, which the (2, 2) margins of the other set cannot. Sideways
// the margins swap, so at 270 degrees the face starts at (1, 4), and at 90 its top is 4 + 4 = 8.
Geometry Left4Up1(int angle, int h, int, int wd, int ht) {
  // sx = -4, sy = 0, hx = 0, hy = -1: margins (4, 1).
  switch (angle) {
    case 0: return {wd, ht, {4, 1, wd, h + 1}, {0, 1, wd - 4, h + 1}, {4, 0, wd, h}, P(4, 1), P(0, 1), P(4, 0)};
    case 90:  // face moved down by Height - rh + hx = 4; shadow (0, 4), highlight (-1, 0)
      return {wd,           ht,           {1, 8, h + 1, ht + 3}, {1, 12, h + 1, ht + 7}, {0, 8, h, ht + 3},
              P(1, ht + 3), P(1, ht + 7), P(0, ht + 3)};
    case 180:  // face moved right by Width - rw - sy = 3; shadow (4, 0), highlight (0, 1)
      return {wd,
              ht,
              {7, 1, wd + 3, h + 1},
              {11, 1, wd + 7, h + 1},
              {7, 2, wd + 3, h + 2},
              P(wd + 3, h + 1),
              P(wd + 7, h + 1),
              P(wd + 3, h + 2)};
    default:  // 270: shadow (0, -4), highlight (1, 0)
      return {wd,          ht,         {1, 4, h + 1, ht - 1}, {1, 0, h + 1, ht - 5}, {2, 4, h + 2, ht - 1}, P(h + 1, 4),
              P(h + 1, 0), P(h + 2, 4)};
  }
}

}  // namespace

TEST(TextLayout, EveryAngleForSeveralFontsAndEffects) {
  const TFont fonts[] = {MakeFont(QStringLiteral("Arial"), 10),
                         MakeFont(QStringLiteral("Times New Roman"), 14, FontStyleBit(fsBold)),
                         MakeFont(QStringLiteral("Courier New"), 8)};
  const Effects effects[] = {{"down-right 3, up-left 2", sdDownRight, 3, hdUpLeft, 2, DownRight3UpLeft2},
                             {"left 4, up 1", sdLeft, 4, hdUp, 1, Left4Up1}};
  for (const TFont& font : fonts) {
    for (const Effects& e : effects) {
      for (int angle : {0, 90, 180, 270}) {
        SCOPED_TRACE(::testing::Message() << font.Name().toStdString() << " " << e.name << " angle " << angle);
        // A new label for each combination, because a size clamped at one angle would otherwise be
        // the starting size for the next.
        TKvPLabel label(nullptr);
        label.AssignFont(font);
        label.SetCaption(QStringLiteral("Orvanel"));
        label.SetDirectionShadow(e.sd);
        label.SetDepthShadow(e.ds);
        label.SetDirectionHighlight(e.hd);
        label.SetDepthHighlight(e.dh);
        label.SetAngle(angle);
        label.ComputeLayout();

        const int h = LayoutLineHeight(font);
        const int w = font.TextWidth(QStringLiteral("Orvanel "));
        const QPoint so = ShadowOffsetFor(e.sd, e.ds), ho = HighlightOffsetFor(e.hd, e.dh);
        // Line depth is the line height plus the reach of the shadow below and the highlight
        // above: 3 - (-2) = 5 extra for the first set, 0 - (-1) = 1 for the second.
        const QSize size = SizeAfterRules(angle, h, w, h + so.y() - ho.y());
        const Geometry g = e.expected(angle, h, w, size.width(), size.height());
        EXPECT_EQ(label.Width(), g.width);
        EXPECT_EQ(label.Height(), g.height);
        EXPECT_EQ(label.FaceRect(), g.face);
        EXPECT_EQ(label.ShadowRect(), g.shadow);
        EXPECT_EQ(label.HighlightRect(), g.highlight);
        EXPECT_EQ(label.FaceOrigin(), g.faceOrigin);
        EXPECT_EQ(label.ShadowOrigin(), g.shadowOrigin);
        EXPECT_EQ(label.HighlightOrigin(), g.highlightOrigin);
        EXPECT_FALSE(label.LayoutDirty());
      }
    }
  }
}

TEST(TextLayout, UprightSizeRules) {
  const int w = MakeFont(QStringLiteral("Arial"), 10).TextWidth(QStringLiteral("Text "));
  // These labels have no effects, so the line height is the whole line depth. The l + 1 row needs
  // l to be at least 5 to stay within the limit; for l = 16 it is 17 against 19.
  const int l = LayoutLineHeight(MakeFont(QStringLiteral("Arial"), 10));
  struct Row {
    int angle, width, height;
    int expectedWidth, expectedHeight;
  };
  const Row rows[] = {
      {0, 142, 5, 142, l},          // too low: raised to the line depth
      {0, 142, l + 1, 142, l + 1},  // within [L, 1.2 L]: kept
      {0, 5, l, w, l},              // 5 or narrower: the text's width
      {0, 6, l, 6, l},              // 6 wide stays
      {180, 400, l, 2 * w, l},      // half turn in a wide box: narrowed to 2 W
      {180, 2 * w, l, 2 * w, l},    // exactly 2 W: kept
      {0, 400, l, 400, l},          // unturned: no narrowing
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(::testing::Message() << row.angle << " " << row.width << "x" << row.height);
    TKvPLabel label(nullptr);
    label.SetAngle(row.angle);
    label.SetBounds(0, 0, row.width, row.height);
    label.ComputeLayout();
    EXPECT_EQ(label.Width(), row.expectedWidth);
    EXPECT_EQ(label.Height(), row.expectedHeight);
  }
}

TEST(TextLayout, SidewaysSizeRules) {
  const TFont arial = MakeFont(QStringLiteral("Arial"), 10);
  const int w = arial.TextWidth(QStringLiteral("Text "));
  const int l = LayoutLineHeight(arial);
  struct Row {
    int width, height;
    int expectedWidth, expectedHeight;
  };
  const Row rows[] = {
      {l, 300, l, static_cast<int>(1.2L * w)},  // too tall: 1.2 W
      {l, 4, l, w},                             // below 5: the text's width
      {l, 5, l, 5},                             // 5 is kept here (strictly less than 5 only)
      {200, w, static_cast<int>(1.2L * l), w},  // too wide: 1.2 L
      {3, w, l, w},                             // too narrow: L
  };
  for (int angle : {90, 270}) {
    for (const Row& row : rows) {
      SCOPED_TRACE(::testing::Message() << angle << " " << row.width << "x" << row.height);
      TKvPLabel label(nullptr);
      label.SetAngle(angle);
      // Bounds are set after the angle because turning sideways exchanges width and height; the
      // rows give sizes as they stand once turned.
      label.SetBounds(0, 0, row.width, row.height);
      label.ComputeLayout();
      EXPECT_EQ(label.Width(), row.expectedWidth);
      EXPECT_EQ(label.Height(), row.expectedHeight);
    }
  }
}

TEST(TextLayout, EmptyCaptionMeasuresOneBlank) {
  TKvPLabel label(nullptr);
  label.SetCaption(QString());
  // A width of 5 triggers the rule that replaces it with the measured text width, which makes that
  // measurement visible in Width().
  label.SetBounds(0, 0, 5, 20);
  label.ComputeLayout();
  EXPECT_EQ(label.Width(), label.Font().TextWidth(QStringLiteral(" ")));
}

TEST(TextLayout, AlignmentPlacesTheUnturnedFace) {
  const int w = MakeFont(QStringLiteral("Arial"), 10).TextWidth(QStringLiteral("Text "));
  struct Row {
    TAlignment alignment;
    THighlightDirection hd;
    int dh;
    int faceX;
  };
  // Centring halves the box and the text separately, and integer division makes that matter: for w
  // = 31 the face starts at 71 - 15 = 56, where (142 - 31) / 2 would give 55. With the margin of 4
  // it is 69 - 15 = 54.
  const Row rows[] = {
      {taLeftJustify, hdNone, 0, 0},
      {taRightJustify, hdNone, 0, 142 - w},
      {taCenter, hdNone, 0, 142 / 2 - w / 2},
      // A left-pointing highlight gives a left margin of 4: centring measures from the object's edge.
      {taLeftJustify, hdLeft, 4, 4},
      {taRightJustify, hdLeft, 4, 142 - w},
      {taCenter, hdLeft, 4, (142 - 4) / 2 - w / 2},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(::testing::Message() << row.alignment << " " << row.hd);
    TKvPLabel label(nullptr);
    label.SetDirectionHighlight(row.hd);
    label.SetDepthHighlight(row.dh);
    // The shadow is the same in every row and appears in no expected face position: right-aligned
    // text still starts at 142 - w, with its shadow 3 pixels further right.
    label.SetDirectionShadow(sdRight);
    label.SetDepthShadow(3);
    label.SetAlignment(row.alignment);
    label.ComputeLayout();
    EXPECT_EQ(label.FaceOrigin().x(), row.faceX);
    EXPECT_EQ(label.HighlightOrigin().x(), row.faceX - row.dh);
    EXPECT_EQ(label.ShadowOrigin().x(), row.faceX + 3);
    EXPECT_EQ(label.FaceOrigin().y(), label.FaceRect().Top);
  }
}

TEST(TextLayout, AlignmentDoesNotMoveTurnedText) {
  TKvPLabel label(nullptr);
  label.SetAngle(180);
  label.ComputeLayout();
  const QPoint left = label.FaceOrigin();
  // Turning forces left alignment; set it afterwards to see that it is ignored.
  label.SetAlignment(taRightJustify);
  // The setter only marks the layout dirty, so without this second run the comparison would see
  // the old origin and prove nothing.
  label.ComputeLayout();
  EXPECT_EQ(label.FaceOrigin(), left);
  EXPECT_EQ(label.FaceOrigin(), P(label.FaceRect().Right, label.FaceRect().Bottom));
}

TEST(TextLayout, GeometrySettersMarkItDirtyAndColoursDoNot) {
  TKvPLabel label(nullptr);
  // The lambdas hold the label by reference and are applied in turn to the same object, so the
  // changes add up from entry to entry.
  const std::vector<std::pair<const char*, std::function<void()>>> dirtying = {
      {"alignment", [&] { label.SetAlignment(taCenter); }},
      {"shadow depth", [&] { label.SetDepthShadow(2); }},
      {"shadow direction", [&] { label.SetDirectionShadow(sdDown); }},
      {"highlight depth", [&] { label.SetDepthHighlight(2); }},
      {"highlight direction", [&] { label.SetDirectionHighlight(hdUp); }},
      {"angle", [&] { label.SetAngle(180); }},
      {"font for the selection", [&] { label.AssignFont(MakeFont(QStringLiteral("Arial"), 20)); }},
      {"bounds", [&] { label.SetBounds(3, 3, 100, 40); }},
  };
  for (const auto& [name, change] : dirtying) {
    label.ComputeLayout();
    // Stops the test if the flag did not clear, since a dirty flag left over from the previous
    // entry would make the next check pass for nothing.
    ASSERT_FALSE(label.LayoutDirty());
    change();
    EXPECT_TRUE(label.LayoutDirty()) << name;
  }
  label.ComputeLayout();
  label.SetColorShadow(clRed);
  label.SetColorHighlight(clBlue);
  label.SetBackColor(clYellow);
  // One check covers all three colour setters, because the flag would stay set if any of them had
  // raised it.
  EXPECT_FALSE(label.LayoutDirty());
}

TEST(TextLayout, BoundsBelowOnePixelAreRaised) {
  TKvPLabel label(nullptr);
  // No layout runs here, so the minimum of 1 comes from SetBounds itself, for zero and negative
  // sizes alike.
  label.SetBounds(0, 0, 0, -3);
  EXPECT_EQ(label.Width(), 1);
  EXPECT_EQ(label.Height(), 1);
}
