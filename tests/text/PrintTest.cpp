// SPDX-License-Identifier: GPL-3.0-or-later
// What a single-line text sends to the report kit: the background, the font,
// the copies that have depth and direction, each clipped, all in inches.

#include "TextFixture.h"
#include "platform/graphics/RecordingReport.h"

namespace {

// The two offsets differ and neither is zero, so a print that drops or swaps them fails the
// comparisons.
constexpr double kX0 = 0.5, kY0 = 0.25;  // the card's corner on the page

// Keeps the order of printing. The pointers lead into the report's own list, so collect them after
// PrintTo and don't use them once the report is cleared or printed to again.
std::vector<const ReportOp*> OpsOf(const TRecordingReport& report, ReportOp::Kind kind) {
  std::vector<const ReportOp*> out;
  for (const ReportOp& op : report.Ops())
    if (op.kind == kind) out.push_back(&op);
  return out;
}

std::vector<ReportOp::Kind> Kinds(const TRecordingReport& report) {
  std::vector<ReportOp::Kind> out;
  for (const ReportOp& op : report.Ops()) out.push_back(op.kind);
  return out;
}

// The size check keeps the index below within op.args. A failed ASSERT leaves only this helper,
// and the calling test runs on.
void ExpectArgs(const ReportOp& op, std::vector<double> expected) {
  ASSERT_EQ(op.args.size(), expected.size()) << op.ToString().toStdString();
  for (std::size_t i = 0; i < expected.size(); ++i)
    EXPECT_NEAR(op.args[i], expected[i], 1e-9) << op.ToString().toStdString();
}

// The clip of a copy: its rectangle in inches, widened by 0.03 inch at the left and top.
std::vector<double> ClipFor(const TKvBaseLabel& l, const TRect& r) {
  // A double, so that the pixel sums are not divided as integers. The rectangle is relative to the
  // label: with the label at 96, 48 and r.Left and r.Top at 0, the clip starts at 0.5 + 1 - 0.03 =
  // 1.47 and 0.25 + 0.5 - 0.03 = 0.72.
  const double p = 96;
  return {kX0 + (l.Left() + r.Left) / p - 0.03, kY0 + (l.Top() + r.Top) / p - 0.03, kX0 + (l.Left() + r.Right) / p,
          kY0 + (l.Top() + r.Bottom) / p};
}

// The text position gets no 0.03 widening, unlike the clip: origin 0, 0 in a label at 96, 48 gives
// 1.5, 0.75.
std::vector<double> AtOrigin(const TKvBaseLabel& l, QPoint o) {
  return {kX0 + (l.Left() + o.x()) / 96.0, kY0 + (l.Top() + o.y()) / 96.0};
}

}  // namespace

class TextPrintTest : public TextFixture {
 protected:
  // Transparency, depths and directions stay at their creation defaults, which the first test
  // relies on.
  TKvPLabel* MakeLabel() {
    TKvPLabel* label = AddPlainText(96, 48, 142, 33, QStringLiteral("Print me"));
    label->Font().SetColor(clNavy);
    return label;
  }
  // GoogleTest builds a new fixture for each test, so the list starts empty and only a test that
  // prints repeatedly has to clear it.
  TRecordingReport report{600};
};

TEST_F(TextPrintTest, TransparentTextWithoutDepthPrintsOnlyTheFace) {
  TKvPLabel* label = MakeLabel();
  label->PrintTo(report, kX0, kY0);
  using K = ReportOp;
  // One copy takes a clip, a text and a pop; the last SetFont comes after the copy is done.
  const std::vector<ReportOp::Kind> expected = {K::SetFont, K::SetBrush, K::SetFont, K::PushClipRect,
                                                K::TextOut, K::PopClip,  K::SetFont};
  EXPECT_EQ(Kinds(report), expected);
  const auto clip = OpsOf(report, ReportOp::PushClipRect);
  ExpectArgs(*clip[0], ClipFor(*label, label->FaceRect()));
  const auto text = OpsOf(report, ReportOp::TextOut);
  ExpectArgs(*text[0], AtOrigin(*label, label->FaceOrigin()));
  EXPECT_EQ(text[0]->text, QStringLiteral("Print me"));
  EXPECT_EQ(text[0]->font.color, clNavy);
  EXPECT_EQ(text[0]->brush.style, bsClear);
  EXPECT_EQ(text[0]->brush.color, clWhite);
  // 96 pixels at 96 per inch: the object starts one inch right of the card's corner.
  EXPECT_NEAR(text[0]->args[0], kX0 + 1.0, 1e-9);
}

TEST_F(TextPrintTest, BackgroundShadowAndHighlightInOrder) {
  TKvPLabel* label = MakeLabel();
  label->SetTransparent(false);
  label->SetBackColor(clYellow);
  label->SetDirectionShadow(sdDownRight);
  label->SetDepthShadow(2);
  // Shadow, highlight and face each have their own colour, so a copy printed out of turn shows up
  // in the font checks.
  label->SetColorShadow(clGray);
  label->SetDirectionHighlight(hdUpLeft);
  label->SetDepthHighlight(1);
  label->SetColorHighlight(clAqua);
  label->PrintTo(report, kX0, kY0);
  using K = ReportOp;
  // Three calls for the background, a font and a brush, then font, clip, text and pop for each of
  // three copies, and a closing font: 3 + 2 + 12 + 1 = 18.
  const std::vector<ReportOp::Kind> expected = {
      K::SetPen,       K::SetBrush, K::Rectangle,    K::SetFont, K::SetBrush,     K::SetFont,
      K::PushClipRect, K::TextOut,  K::PopClip,      K::SetFont, K::PushClipRect, K::TextOut,
      K::PopClip,      K::SetFont,  K::PushClipRect, K::TextOut, K::PopClip,      K::SetFont};
  // Stops the test on a mismatch, because the fixed indexes below count on this sequence.
  ASSERT_EQ(Kinds(report), expected);
  const ReportOp& pen = report.Ops()[0];
  EXPECT_EQ(pen.pen, (ReportPen{clYellow, psClear, 0, pmCopy}));
  EXPECT_EQ(report.Ops()[1].brush.color, clYellow);
  EXPECT_EQ(report.Ops()[1].brush.style, bsSolid);
  // The background rectangle's far corner is the last pixel, not one past it.
  ExpectArgs(report.Ops()[2], {kX0 + 96 / 96.0, kY0 + 48 / 96.0, kX0 + (96 + label->Width() - 1) / 96.0,
                               kY0 + (48 + label->Height() - 1) / 96.0});
  // Index 0 is the shadow, 1 the highlight and 2 the face, which comes last and so lies on top.
  const auto clips = OpsOf(report, ReportOp::PushClipRect);
  const auto texts = OpsOf(report, ReportOp::TextOut);
  ExpectArgs(*clips[0], ClipFor(*label, label->ShadowRect()));
  ExpectArgs(*texts[0], AtOrigin(*label, label->ShadowOrigin()));
  EXPECT_EQ(texts[0]->font.color, clGray);
  ExpectArgs(*clips[1], ClipFor(*label, label->HighlightRect()));
  ExpectArgs(*texts[1], AtOrigin(*label, label->HighlightOrigin()));
  EXPECT_EQ(texts[1]->font.color, clAqua);
  ExpectArgs(*clips[2], ClipFor(*label, label->FaceRect()));
  ExpectArgs(*texts[2], AtOrigin(*label, label->FaceOrigin()));
  EXPECT_EQ(texts[2]->font.color, clNavy);
}

TEST_F(TextPrintTest, CopiesWithoutDepthOrDirectionAreLeftOffPaper) {
  // The field texts counts the face too, so it is never below 1.
  struct Row {
    TShadowDirection sd;
    int ds;
    THighlightDirection hd;
    int dh;
    int texts;
  };
  // A copy is printed only with a direction set and a depth above 0. In the fourth row the shadow
  // has depth 4 but no direction, so highlight and face make 2.
  const Row rows[] = {
      {sdDownRight, 0, hdUpLeft, 0, 1},  // depths 0, directions set
      {sdNone, 4, hdNone, 4, 1},         // depths set, no directions
      {sdDown, 4, hdNone, 4, 2},         // only the shadow
      {sdNone, 4, hdUp, 4, 2},           // only the highlight
      {sdDown, 4, hdUp, 4, 3},
      {sdDown, -2, hdUp, -1, 1},  // negative depths (only from a card file) are not printed either
  };
  for (const Row& row : rows) {
    TKvPLabel* label = MakeLabel();
    label->SetDirectionShadow(row.sd);
    label->SetDepthShadow(row.ds);
    label->SetDirectionHighlight(row.hd);
    label->SetDepthHighlight(row.dh);
    // All rows share one report. Without this the second row would count 2 texts, its own and the
    // first row's, instead of 1.
    report.Clear();
    label->PrintTo(report, kX0, kY0);
    EXPECT_EQ(OpsOf(report, ReportOp::TextOut).size(), static_cast<std::size_t>(row.texts))
        << row.sd << " " << row.ds << " " << row.hd << " " << row.dh;
    // Compares counts only; the order of push and pop is checked by the two tests above.
    EXPECT_EQ(OpsOf(report, ReportOp::PushClipRect).size(), OpsOf(report, ReportOp::PopClip).size());
    delete label;
  }
}

TEST_F(TextPrintTest, FontIsTheUnscaledOneWithoutStrikeOutAndTurnedByTheAngle) {
  TKvPLabel* label = MakeLabel();
  TFont font;
  font.SetName(QStringLiteral("Times New Roman"));
  font.SetSize(14);
  font.SetStyle(FontStyleBit(fsBold) | FontStyleBit(fsItalic) | FontStyleBit(fsUnderline) | FontStyleBit(fsStrikeOut));
  font.SetColor(clGreen);
  label->AssignFont(font);
  label->SetAngle(90);
  label->AssumeScaleFactor(1.5f);  // the pipeline zooms to 100 % first, but the size must not depend on it
  label->PrintTo(report, kX0, kY0);
  const auto fonts = OpsOf(report, ReportOp::SetFont);
  // Setup, face and closing font make three, so front and back below are different calls.
  ASSERT_GE(fonts.size(), 3u);
  const ReportFont& f = fonts.front()->font;
  EXPECT_EQ(f.name, QStringLiteral("Times New Roman"));
  // A size that followed the scale factor would be 14 * 1.5 = 21.
  EXPECT_EQ(f.size, 14);
  EXPECT_EQ(f.style, FontStyleBit(fsBold) | FontStyleBit(fsItalic) | FontStyleBit(fsUnderline));
  EXPECT_EQ(f.rotation, 90);
  EXPECT_EQ(OpsOf(report, ReportOp::TextOut).front()->font.rotation, 90);
  // The closing font is upright again, so the turn does not carry over to what is printed next.
  EXPECT_EQ(fonts.back()->font.rotation, 0);
}

TEST_F(TextPrintTest, PanelPrintsEveryText) {
  MakeLabel();
  TKvPLabel* second = AddPlainText(10, 100, 142, 33, QStringLiteral("Second"));
  // Every object gets the same card corner and adds its own position to it.
  panel->PrintObjects(report, kX0, kY0);
  const auto texts = OpsOf(report, ReportOp::TextOut);
  // Guards texts[1]; the label placed second is expected to print second.
  ASSERT_EQ(texts.size(), 2u);
  EXPECT_EQ(texts[1]->text, QStringLiteral("Second"));
  ExpectArgs(*texts[1], AtOrigin(*second, second->FaceOrigin()));
}
