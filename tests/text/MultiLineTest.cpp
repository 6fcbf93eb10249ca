// SPDX-License-Identifier: GPL-3.0-or-later
// The multi-line text: our word wrap, re-flow on every change that needs it,
// what it paints (placeholders, line pitch, alignment offsets), what it
// prints, sizing to its text, its menu, and the tool that creates it.

#include "TextFixture.h"
#include "core/Kvfiler.h"
#include "platform/graphics/RecordingCanvas.h"
#include "platform/graphics/RecordingReport.h"
#include "platform/graphics/Report.h"
#include "platform/widgets/Menus.h"
#include "text/Kvmlted.h"
#include "text/Kvpmlabel.h"
#include "text/WordWrap.h"

#include <QPlainTextEdit>

using testing_support::Captions;

namespace {

class LineCanvas : public RecordingCanvas {
 public:
  struct Line {
    TRect rect;
    QPoint origin;
    QString text;
  };
  std::vector<Line> lines;
  void TextRect(const TRect& rect, int x, int y, const QString& text) override {
    lines.push_back({rect, QPoint(x, y), text});
    RecordingCanvas::TextRect(rect, x, y, text);
  }
};

TFont Arial(int points) {
  TFont f;
  f.SetName(QStringLiteral("Arial"));
  f.SetSize(points);
  return f;
}

QString Trimmed(QString s) {
  while (s.endsWith(QLatin1Char(' '))) s.chop(1);
  return s;
}

const QString kFox = QStringLiteral("The quick brown fox jumps over the lazy dog and keeps running far away");

}  // namespace

class MultiLineTest : public TextFixture {
 protected:
  TKvMultiLineLabel* AddBlock(int left, int top, int width, int height, const QStringList& items) {
    auto* text = new TKvMultiLineLabel(&owner);
    text->Loaded();
    text->Font().Assign(Arial(10));
    text->SetOwnFont(true);
    panel->PlaceNewObject(text, {left, top, left + width, top + height});
    text->SetItems(items);
    return text;
  }
  int LineHeight(const TKvMultiLineBaseLabel& t) const { return t.ScaledFont().Metrics().tmHeight; }
};

// ---------------------------------------------------------------- wrapping

TEST(WordWrap, LinesBreakAtBlanksFitTheAreaAndLoseNothing) {
  const TFont font = Arial(10);
  ASSERT_LT(font.TextWidth(QStringLiteral("running")), 70);
  // From the width of the longest word up, so that no word has to be split.
  for (int area = 70; area <= 420; area += 3) {
    SCOPED_TRACE(area);
    const QStringList lines = WrapParagraphs({kFox}, font, area);
    ASSERT_FALSE(lines.isEmpty());
    EXPECT_EQ(lines.join(QString()), kFox);  // the blank at a break stays at the end of the upper line
    for (qsizetype i = 0; i < lines.size(); ++i) {
      EXPECT_LE(font.TextWidth(Trimmed(lines[i])), area) << lines[i].toStdString();
      if (i + 1 < lines.size()) {
        EXPECT_TRUE(lines[i].endsWith(QLatin1Char(' '))) << lines[i].toStdString();
        // Each line is as full as it can be: the next word would not have fitted.
        const QString next = lines[i + 1].section(QLatin1Char(' '), 0, 0);
        EXPECT_GT(font.TextWidth(lines[i] + next), area) << lines[i].toStdString();
      }
    }
  }
  EXPECT_EQ(WrapParagraphs({kFox}, font, 4000), QStringList{kFox});
}

TEST(WordWrap, ParagraphsStayApartAndEmptyOnesKeepTheirLine) {
  const QStringList lines = WrapParagraphs({QStringLiteral("one"), QString(), QStringLiteral("two")}, Arial(10), 100);
  EXPECT_EQ(lines, (QStringList{QStringLiteral("one"), QString(), QStringLiteral("two")}));
  EXPECT_TRUE(WrapParagraphs({}, Arial(10), 100).isEmpty());
}

TEST(WordWrap, AnOverlongWordBreaksBetweenCharacters) {
  const TFont font = Arial(10);
  const QString word = QStringLiteral("Supercalifragilisticexpialidocious");
  const QStringList lines = WrapParagraphs({QStringLiteral("a ") + word}, font, 50);
  ASSERT_GE(lines.size(), 3);
  EXPECT_EQ(lines.first(), QStringLiteral("a "));
  EXPECT_EQ(lines.join(QString()), QStringLiteral("a ") + word);
  for (qsizetype i = 1; i < lines.size(); ++i) {
    EXPECT_LE(font.TextWidth(lines[i]), 50) << lines[i].toStdString();
    if (i + 1 < lines.size()) {
      EXPECT_GT(font.TextWidth(lines[i] + lines[i + 1].left(1)), 50);
    }
  }
  // Narrower than one character: still one character a line, never an endless loop.
  EXPECT_EQ(WrapParagraphs({QStringLiteral("WW")}, font, 1), (QStringList{QStringLiteral("W"), QStringLiteral("W")}));
}

TEST_F(MultiLineTest, WrapsToATextAreaNarrowerThanTheObject) {
  TKvMultiLineLabel* text = AddBlock(10, 10, 190, 33, {kFox});
  text->SetWordWrap(true);
  EXPECT_EQ(text->WrappedLines(), WrapParagraphs({kFox}, text->Font(), WrapAreaWidth(190)));
  EXPECT_LT(WrapAreaWidth(190), 190);
  EXPECT_GT(WrapAreaWidth(190), 180);
}

TEST_F(MultiLineTest, NarrowingAndWideningAWrappedBlockReflowsIt) {
  TKvMultiLineLabel* text = AddBlock(10, 10, 190, 33, {kFox});
  text->SetWordWrap(true);
  const QStringList wide = text->WrappedLines();
  text->SetWidth(90);
  const QStringList narrow = text->WrappedLines();
  EXPECT_GT(narrow.size(), wide.size());
  EXPECT_EQ(narrow, WrapParagraphs({kFox}, text->Font(), WrapAreaWidth(90)));
  text->SetBounds(20, 20, 190, 33);
  EXPECT_EQ(text->WrappedLines(), wide);
}

TEST_F(MultiLineTest, ZoomWrapsWithTheScaledFontAndWidth) {
  TKvMultiLineLabel* text = AddBlock(10, 10, 190, 33, {kFox});
  text->SetWordWrap(true);
  panel->SetScaleFactor(1.5f);
  ASSERT_EQ(text->Width(), 285);
  TFont scaled = text->Font();
  scaled.SetSize(15);
  EXPECT_EQ(text->WrappedLines(), WrapParagraphs({kFox}, scaled, WrapAreaWidth(285)));
}

TEST_F(MultiLineTest, SettingItemsDoesNotRewrapButTheFontAndAnAcceptedEditDo) {
  TKvMultiLineLabel* text = AddBlock(10, 10, 190, 33, {kFox});
  text->SetWordWrap(true);
  const QStringList before = text->WrappedLines();
  text->SetItems({QStringLiteral("short")});
  EXPECT_EQ(text->WrappedLines(), before);

  text->AssignFont(Arial(16));
  EXPECT_EQ(text->WrappedLines(), QStringList{QStringLiteral("short")});

  ui->onModal = [](QDialog& d) {
    static_cast<TMultiLineTextEditor&>(d).SetLines({kFox});
    return 1;
  };
  ASSERT_TRUE(text->EditText());
  EXPECT_EQ(text->Items(), QStringList{kFox});
  EXPECT_EQ(text->WrappedLines(), WrapParagraphs({kFox}, Arial(16), WrapAreaWidth(190)));
}

TEST_F(MultiLineTest, TheEditorGetsTheFontAndLinesAndCancelChangesNothing) {
  TKvMultiLineLabel* text = AddBlock(10, 10, 190, 33, {QStringLiteral("one"), QStringLiteral("two")});
  text->Font().SetColor(clRed);
  QString shown;
  QFont memoFont;
  ui->onModal = [&](QDialog& d) {
    auto& editor = static_cast<TMultiLineTextEditor&>(d);
    shown = editor.Memo->toPlainText();
    memoFont = editor.Memo->font();
    editor.SetLines({QStringLiteral("changed")});
    return 2;
  };
  EXPECT_FALSE(text->EditText());
  EXPECT_EQ(shown, QStringLiteral("one\ntwo"));
  EXPECT_EQ(memoFont.pixelSize(), 13);
  EXPECT_EQ(text->Items(), (QStringList{QStringLiteral("one"), QStringLiteral("two")}));
}

// ---------------------------------------------------------------- painting

TEST_F(MultiLineTest, PlaceholdersShowOnlyForAnEmptyOrBlankText) {
  struct Case {
    QStringList items;
    QStringList painted;
  };
  const Case cases[] = {
      {{}, {QStringLiteral("<blank>")}},
      {{QStringLiteral("   ")}, {QStringLiteral("   "), QStringLiteral("<blank>")}},
      {{QStringLiteral("x")}, {QStringLiteral("x")}},
      {{QString(), QString()}, {QString(), QString()}},
  };
  for (const Case& c : cases) {
    TKvMultiLineLabel* text = AddBlock(10, 10, 190, 100, c.items);
    LineCanvas canvas;
    text->Paint(canvas);
    QStringList painted;
    for (const auto& line : canvas.lines) painted << line.text;
    EXPECT_EQ(painted, c.painted) << c.items.join('|').toStdString();
    EXPECT_EQ(text->Items(), c.items);  // never stored
  }
}

TEST_F(MultiLineTest, LinesFollowEachOtherAtTheHeightOfXXXAlignedAsSet) {
  TKvMultiLineLabel* text = AddBlock(10, 10, 100, 60, {QStringLiteral("Hi"), QStringLiteral("wide line")});
  const TFont font = text->Font();
  const int lh = font.Metrics().tmHeight;
  for (TAlignment a : {taLeftJustify, taCenter, taRightJustify}) {
    text->SetAlignment(a);
    LineCanvas canvas;
    text->Paint(canvas);
    ASSERT_EQ(canvas.lines.size(), 2u);
    for (std::size_t i = 0; i < 2; ++i) {
      const int w = font.TextWidth(canvas.lines[i].text);
      const int top = static_cast<int>(i) * lh;
      const int x = a == taLeftJustify ? 0 : a == taCenter ? 50 - w / 2 + 1 : 100 - w - 1;
      EXPECT_EQ(canvas.lines[i].origin, QPoint(x, top)) << a << " " << i;
      EXPECT_EQ(canvas.lines[i].rect, (TRect{0, top, 100, top + lh}));
    }
  }
}

TEST_F(MultiLineTest, TurningWordWrapOffShowsTheLinesAsTyped) {
  TKvMultiLineLabel* text = AddBlock(10, 10, 90, 200, {kFox, QStringLiteral("end")});
  TMenuItem* wrap = text->PopupMenu()->Items().Find(QStringLiteral("Word Wrap"));
  ASSERT_NE(wrap, nullptr);
  EXPECT_FALSE(wrap->Checked());
  wrap->Click();
  EXPECT_TRUE(text->WordWrap());
  EXPECT_TRUE(wrap->Checked());
  EXPECT_GT(text->SourceLines().size(), 2);
  wrap->Click();
  EXPECT_FALSE(wrap->Checked());
  LineCanvas canvas;
  text->Paint(canvas);
  ASSERT_EQ(canvas.lines.size(), 2u);
  EXPECT_EQ(canvas.lines[0].text, kFox);
  EXPECT_EQ(canvas.lines[1].text, QStringLiteral("end"));
}

TEST_F(MultiLineTest, OnTheCardTheTextIsDrawnOverWhatLiesBeneath) {
  TKvMultiLineLabel* text = AddBlock(10, 10, 100, 40, {QStringLiteral("Ink")});
  text->Font().SetColor(clRed);
  panel->PaintNow();
  const QImage image = panel->Surface().copy();
  int red = 0, nonWhite = 0;
  for (int y = 10; y < 50; ++y)
    for (int x = 10; x < 110; ++x) {
      const QColor c = image.pixelColor(x, y);
      if (c != QColor(Qt::white)) ++nonWhite;
      if (c.red() > 180 && c.green() < 100) ++red;
    }
  EXPECT_GT(red, 10);
  EXPECT_LT(nonWhite, 400);  // no background: most of the object stays white
}

// ---------------------------------------------------------------- printing

class MultiLinePrintTest : public MultiLineTest {
 protected:
  std::vector<const ReportOp*> Texts() const {
    std::vector<const ReportOp*> out;
    for (const ReportOp& op : report.Ops())
      if (op.kind == ReportOp::TextOut) out.push_back(&op);
    return out;
  }
  std::vector<const ReportOp*> Clips() const {
    std::vector<const ReportOp*> out;
    for (const ReportOp& op : report.Ops())
      if (op.kind == ReportOp::PushClipRect) out.push_back(&op);
    return out;
  }
  TRecordingReport report{600};
};

TEST_F(MultiLinePrintTest, TwelvePointLinesLieAFifthOfAnInchApartAndFontStylesPassOnBoldAndItalicOnly) {
  TKvMultiLineLabel* text = AddBlock(96, 48, 190, 200, {QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")});
  TFont f = Arial(12);
  f.SetStyle(FontStyleBit(fsBold) | FontStyleBit(fsItalic) | FontStyleBit(fsUnderline) | FontStyleBit(fsStrikeOut));
  f.SetColor(clNavy);
  text->AssignFont(f);
  text->PrintTo(report, 0.5, 0.25);
  const auto texts = Texts();
  ASSERT_EQ(texts.size(), 3u);
  EXPECT_NEAR(texts[0]->args[1], 0.25 + 48 / 96.0, 1e-9);
  EXPECT_NEAR(texts[1]->args[1] - texts[0]->args[1], 0.2, 1e-9);
  EXPECT_NEAR(texts[2]->args[1] - texts[1]->args[1], 0.2, 1e-9);
  EXPECT_NEAR(texts[0]->args[0], 0.5 + 1.0, 1e-9);
  EXPECT_EQ(texts[0]->font.style, FontStyleBit(fsBold) | FontStyleBit(fsItalic));
  EXPECT_EQ(texts[0]->font.size, 12);
  EXPECT_EQ(texts[0]->font.color, clNavy);
  EXPECT_EQ(texts[0]->font.rotation, 0);
}

TEST_F(MultiLinePrintTest, AlignmentOffsetsUseOneScreenPixelInPrinterDots) {
  // At 600 dpi with a 96 dpi screen one screen pixel is Trunc(600 / 96) = 6 dots.
  TKvMultiLineLabel* text = AddBlock(96, 48, 192, 100, {QStringLiteral("Right")});
  const double boxLeft = 0.5 + 1.0;
  const int boxDots = 2 * 600;  // 192 pixels
  for (TAlignment a : {taLeftJustify, taRightJustify, taCenter}) {
    report.Clear();
    text->SetAlignment(a);
    text->PrintTo(report, 0.5, 0.25);
    const auto texts = Texts();
    ASSERT_EQ(texts.size(), 1u);
    const int tw = static_cast<int>(std::nearbyint(report.TextWidth(QStringLiteral("Right")) * 600));
    const int offset = a == taLeftJustify ? 0 : a == taRightJustify ? boxDots - (tw + 6) : boxDots / 2 - tw / 2 + 6;
    EXPECT_NEAR(texts[0]->args[0], boxLeft + offset / 600.0, 1e-9) << a;
  }
  EXPECT_GT(report.TextWidth(QStringLiteral("Right")), 0.2);
}

TEST_F(MultiLinePrintTest, LinesStopAtTheBoxBottomAndTheLastIsCut) {
  // 12 points: 120 dots a line at 600 dpi; a box of 48 pixels is 300 dots, so two whole lines and half of a third.
  TKvMultiLineLabel* text = AddBlock(0, 0, 190, 48, {"1", "2", "3", "4", "5"});
  text->AssignFont(Arial(12));
  text->PrintTo(report, 0, 0);
  const auto texts = Texts();
  const auto clips = Clips();
  ASSERT_EQ(texts.size(), 3u);
  ASSERT_EQ(clips.size(), 3u);
  EXPECT_NEAR(clips[2]->args[1], 240 / 600.0, 1e-9);
  EXPECT_NEAR(clips[2]->args[3], 300 / 600.0, 1e-9);
  EXPECT_NEAR(clips[1]->args[3], 240 / 600.0, 1e-9);
}

TEST_F(MultiLinePrintTest, PlaceholdersAreNeverPrinted) {
  TKvMultiLineLabel* text = AddBlock(0, 0, 190, 48, {});
  text->PrintTo(report, 0, 0);
  EXPECT_TRUE(Texts().empty());
  text->SetItems({QStringLiteral("   ")});
  text->PrintTo(report, 0, 0);
  ASSERT_EQ(Texts().size(), 1u);
  EXPECT_EQ(Texts()[0]->text, QStringLiteral("   "));
}

// ---------------------------------------------------------------- sizing, menu, tool

TEST_F(MultiLineTest, FitToTextGrowsTheWidthAndSetsTheHeightExactly) {
  TKvMultiLineLabel* text = AddBlock(10, 10, 60, 100, {QStringLiteral("a line much wider than sixty"), QString()});
  text->FitToText();
  EXPECT_EQ(text->Width(), text->Font().TextWidth(QStringLiteral("a line much wider than sixty")));
  EXPECT_EQ(text->Height(), 2 * LineHeight(*text));
  text->SetItems({QStringLiteral("x")});
  text->FitToText();
  EXPECT_EQ(text->Height(), LineHeight(*text));
  EXPECT_GT(text->Width(), 60);  // never shrinks
}

TEST_F(MultiLineTest, TheToolWithACancelledEditorLeavesAnEmptyBlockOfHeightZero) {
  panel->Font().Assign(Arial(14));
  panel->SetPanelState(psMultiLineLabel);
  TRect r{20, 30, 120, 60};
  panel->CreateObject(r);
  std::vector<TKvGraphicControl*> objects = panel->Objects();
  ASSERT_EQ(objects.size(), 1u);
  auto* text = dynamic_cast<TKvMultiLineLabel*>(objects[0]);
  ASSERT_NE(text, nullptr);
  EXPECT_TRUE(text->Items().isEmpty());
  EXPECT_EQ(text->Height(), 0);
  EXPECT_EQ(text->Width(), 100);
  EXPECT_EQ(text->Font().Size(), 14);
  EXPECT_FALSE(text->OwnFont());
}

TEST_F(MultiLineTest, TheToolSizesTheBlockToTheTypedLines) {
  panel->SetPanelState(psMultiLineLabel);
  ui->onModal = [](QDialog& d) {
    static_cast<TMultiLineTextEditor&>(d).SetLines({QStringLiteral("Name"), QStringLiteral("Street 1")});
    return 1;
  };
  TRect r{20, 30, 120, 60};
  panel->CreateObject(r);
  auto* text = dynamic_cast<TKvMultiLineLabel*>(panel->Objects().at(0));
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(text->Items(), (QStringList{QStringLiteral("Name"), QStringLiteral("Street 1")}));
  EXPECT_EQ(text->Height(), 2 * LineHeight(*text));
}

TEST_F(MultiLineTest, MenuEntriesAndAlignmentCheckMarks) {
  TKvMultiLineLabel* text = AddBlock(10, 10, 190, 33, {QStringLiteral("x")});
  const QStringList captions = Captions(text->PopupMenu()->Items());
  const QStringList tail = captions.mid(captions.size() - 6);
  EXPECT_EQ(tail, (QStringList{"-", "Font", "Alignment", "-", "Text", "Word Wrap"}));
  EXPECT_EQ(Captions(*text->AlignmentMenuItem()), (QStringList{"Left", "Center", "Right"}));
  text->AlignmentMenuItem()->Find(QStringLiteral("Right"))->Click();
  EXPECT_EQ(text->Alignment(), taRightJustify);
  text->PopupMenu()->OnPopup();
  EXPECT_TRUE(text->AlignmentMenuItem()->Find(QStringLiteral("Right"))->Checked());
  EXPECT_FALSE(text->AlignmentMenuItem()->Find(QStringLiteral("Left"))->Checked());
  EXPECT_FALSE(text->AlignmentMenuItem()->Find(QStringLiteral("Center"))->Checked());
}

TEST_F(MultiLineTest, TheFontCommandRewrapsAfterOkAndAfterCancel) {
  TKvMultiLineLabel* text = AddBlock(10, 10, 190, 33, {kFox});
  text->SetWordWrap(true);
  ui->onChooseFont = [](TFont& f) {
    f.Assign(Arial(18));
    return true;
  };
  text->PopupMenu()->Items().Find(QStringLiteral("Font"))->Click();
  EXPECT_EQ(text->Font().Size(), 18);
  EXPECT_TRUE(text->OwnFont());
  EXPECT_EQ(text->WrappedLines(), WrapParagraphs({kFox}, Arial(18), WrapAreaWidth(190)));

  text->SetItems({QStringLiteral("new words")});
  ui->onChooseFont = {};
  text->PopupMenu()->Items().Find(QStringLiteral("Font"))->Click();
  EXPECT_EQ(text->Font().Size(), 18);
  EXPECT_EQ(text->WrappedLines(), QStringList{QStringLiteral("new words")});
}

TEST_F(MultiLineTest, ACloneKeepsTheLinesTheAlignmentAndTheWrap) {
  TKvMultiLineLabel* text = AddBlock(10, 10, 150, 33, {kFox, QStringLiteral("second")});
  text->SetAlignment(taCenter);
  text->SetWordWrap(true);
  text->CloneObject();
  const auto objects = panel->Objects();
  ASSERT_EQ(objects.size(), 2u);
  auto* copy = dynamic_cast<TKvMultiLineLabel*>(objects[1]);
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->Items(), text->Items());
  EXPECT_EQ(copy->Alignment(), taCenter);
  EXPECT_TRUE(copy->WordWrap());
  EXPECT_EQ(copy->WrappedLines(), text->WrappedLines());
  EXPECT_EQ(copy->Top(), text->Top() + 25);
  ASSERT_NE(copy->PopupMenu(), nullptr);
  EXPECT_NE(copy->PopupMenu()->Items().Find(QStringLiteral("Word Wrap")), nullptr);
}

// ---------------------------------------------------------------- hidden lines

namespace {

// Pure red pixels along the object's bottom edge, where the hidden-text marker sits.
int RedMarkerPixels(const QImage& image, const TKvGraphicControl& o) {
  int red = 0;
  for (int y = o.Top() + o.Height() - 6; y < o.Top() + o.Height(); ++y)
    for (int x = o.Left(); x < o.Left() + o.Width(); ++x)
      if (image.pixel(x, y) == qRgb(255, 0, 0)) ++red;
  return red;
}

}  // namespace

TEST_F(MultiLineTest, WrappedLinesBelowTheObjectShowAMarkerOnScreenAndNeverOnPaper) {
  // A block with room for three lines of the font, holding text that wraps to more.
  TKvMultiLineLabel* text = AddBlock(10, 10, 120, 0, {kFox});
  const int lineHeight = LineHeight(*text);
  text->SetBounds(10, 10, 120, 3 * lineHeight);
  EXPECT_EQ(text->HiddenTextLines(), 0) << "without word wrap the one line fits";
  panel->PaintNow();
  EXPECT_EQ(RedMarkerPixels(panel->Surface(), *text), 0);

  text->SetWordWrap(true);
  ASSERT_GT(text->WrappedLines().size(), 3);
  EXPECT_EQ(text->HiddenTextLines(), text->WrappedLines().size() - 3);
  panel->PaintNow();
  EXPECT_GT(RedMarkerPixels(panel->Surface(), *text), 10);

  // Paper: the same clipping, and nothing of the marker.
  TRecordingReport report(600);
  text->PrintTo(report, 0.5, 0.5);
  for (const ReportOp& op : report.Ops()) {
    EXPECT_NE(op.kind, ReportOp::Polygon);
    EXPECT_NE(op.brush.color, clRed);
  }
  // The preview draws through the report too; a panel that prints paints no marker.
  panel->SetPrinting(true);
  panel->PaintNow();
  EXPECT_EQ(RedMarkerPixels(panel->Surface(), *text), 0);
  panel->SetPrinting(false);

  // Room for every line: the marker goes.
  text->SetBounds(10, 10, 120, static_cast<int>(text->WrappedLines().size()) * lineHeight);
  EXPECT_EQ(text->HiddenTextLines(), 0);
  panel->PaintNow();
  EXPECT_EQ(RedMarkerPixels(panel->Surface(), *text), 0);
  // One pixel short: the last line is cut, and counts as hidden.
  text->SetBounds(10, 10, 120, static_cast<int>(text->WrappedLines().size()) * lineHeight - 1);
  EXPECT_EQ(text->HiddenTextLines(), 1);
}
