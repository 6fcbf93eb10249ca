// SPDX-License-Identifier: GPL-3.0-or-later
// The sheet loop on the recording report: where the cards land, which
// positions and how many sheets are printed, the outline test page, the
// background picture and the preview outlines.

#include "PrintFixture.h"
#include "print/LabelRun.h"

#include <QFile>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>

namespace {

using Corner = std::pair<double, double>;

// Gives the tests a card whose single shape covers it completely, so a recorded rectangle corner
// is also the card's corner on the sheet. A test passes layout and nudges to SetLayout, sets the
// run's flags and callbacks, and calls RunOn(); it then reads the operations back page by page.
class LabelRunTest : public PrintFixture {
 protected:
  void SetUp() override {
    PrintFixture::SetUp();
    AddShape(0, 0, 336, 192);  // the whole card: one rectangle per card, at the card's corner
  }

  // Runs the loop on the recording report as the status window does; returns the Execute result.
  bool RunOn(TLabelRun& run, TRecordingReport& report) {
    // The background is loaded and the run bound to the report before Execute, which drives the
    // sheet loop.
    run.LoadBackGround();
    run.Bind(report);
    return report.Execute();
  }

  TSheetLayout layout;
  TPrintNudges nudges;
};

// Builds the corners row by row, x changing fastest, in the order the cards are printed: Grid({1,
// 2}, {5, 6}) gives (1,5), (2,5), (1,6), (2,6).
std::vector<Corner> Grid(std::vector<double> xs, std::vector<double> ys) {
  std::vector<Corner> out;
  for (double y : ys)
    for (double x : xs) out.emplace_back(x, y);
  return out;
}

TEST_F(LabelRunTest, DefaultLayoutPutsTheCardsAtTheLayoutCorners) {
  TLabelRun run(*panel);
  run.SetLayout(layout, nudges);
  TRecordingReport report;
  ASSERT_TRUE(RunOn(run, report));
  const auto pages = Pages(report);
  ASSERT_EQ(pages.size(), 1u);
  // The margins are 0.75 and 0.5 and the pitches 3.5 and 2, which puts two columns and five rows
  // on the sheet.
  EXPECT_EQ(Corners(pages[0]), Grid({0.75, 4.25}, {0.5, 2.5, 4.5, 6.5, 8.5}));
  EXPECT_EQ(report.documentsBegun, 1);
  EXPECT_EQ(report.documentsEnded, 1);
}

// Pairs a set of nudges with the column and row positions it should produce.
struct NudgeCase {
  TPrintNudges nudges;
  std::vector<double> xs, ys;
};

// LabelRunTest is also used with TEST_F, so the parameter is added here through
// WithParamInterface.
class NudgeTest : public LabelRunTest, public ::testing::WithParamInterface<NudgeCase> {};

// The four nudges are top margin, left margin, vertical pitch and horizontal pitch. In the second
// case the left margin is 0.75 - 4/32 = 0.625, and the second column lies 3.5 + 1/32 further on,
// at 4.15625.
TEST_P(NudgeTest, NudgesMoveMarginsAndPitchesInThirtySecondsOfAnInch) {
  TLabelRun run(*panel);
  run.SetLayout(layout, GetParam().nudges);
  TRecordingReport report;
  ASSERT_TRUE(RunOn(run, report));
  EXPECT_EQ(Corners(Pages(report)[0]), Grid(GetParam().xs, GetParam().ys));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, NudgeTest,
    ::testing::Values(NudgeCase{{3, 0, -2, 0}, {0.75, 4.25}, {0.59375, 2.53125, 4.46875, 6.40625, 8.34375}},
                      NudgeCase{{0, -4, 0, 1}, {0.625, 4.15625}, {0.5, 2.5, 4.5, 6.5, 8.5}}),
    [](const auto& info) { return info.index == 0 ? "TopAndVertical" : "LeftAndHorizontal"; });

// An unselected position is neither drawn nor reported. The status carries the position on the
// sheet and not a running count, so the second card printed is "Card 4".
TEST_F(LabelRunTest, OnlySelectedPositionsArePrintedAndReported) {
  TLabelRun run(*panel);
  run.SetLayout(layout, nudges);
  run.SelectedPositions.fill(false);
  run.SelectedPositions[0] = run.SelectedPositions[3] = true;  // positions 1 and 4
  QStringList status;
  run.OnCardStatus = [&](const QString& s) { status << s; };
  TRecordingReport report;
  ASSERT_TRUE(RunOn(run, report));
  EXPECT_EQ(status, QStringList({"Card 1", "Card 4"}));
  EXPECT_EQ(Corners(Pages(report)[0]), (std::vector<Corner>{{0.75, 0.5}, {4.25, 2.5}}));
}

// One combination of print or preview with a driver limit, and the pages and copies that three
// sheets should then give.
struct CopiesCase {
  bool print;
  // The largest number of copies the driver can make by itself; 1 means that it cannot repeat a
  // sheet.
  int driverCopies;
  std::size_t pages;
  int copies;
};

class CopiesTest : public LabelRunTest, public ::testing::WithParamInterface<CopiesCase> {};

// When printing with a driver that can repeat, one page is made and three copies are requested.
// Otherwise the loop draws three pages and requests one copy, since asking for both would multiply
// them.
TEST_P(CopiesTest, ThreeSheets) {
  TLabelRun run(*panel);
  run.SetLayout(layout, nudges);
  run.PageCount = 3;
  run.PrintFlag = GetParam().print;
  TRecordingReport report;
  TReportDeviceData device;
  device.maxDriverCopies = GetParam().driverCopies;
  report.SetDeviceData(device);
  ASSERT_TRUE(RunOn(run, report));
  const auto pages = Pages(report);
  ASSERT_EQ(pages.size(), GetParam().pages);
  // The copies are read as they stood when the document began, the moment at which the driver
  // would take them.
  EXPECT_EQ(report.copiesAtBegin, GetParam().copies);
  for (const auto& page : pages) EXPECT_EQ(Corners(page), Corners(pages[0]));
  // Each card's rectangle, and in a preview its outline too.
  EXPECT_EQ(Corners(pages[0]).size(), GetParam().print ? 10u : 20u);
}

INSTANTIATE_TEST_SUITE_P(Cases, CopiesTest,
                         ::testing::Values(CopiesCase{true, 999, 1, 3},  // the driver repeats the sheet
                                           CopiesCase{true, 1, 3, 1},    // three identical pages
                                           CopiesCase{false, 999, 3, 1}  // a preview makes every page
                                           ),
                         [](const auto& info) {
                           // GoogleTest accepts letters, digits and underscores in these names,
                           // and they must differ within the suite.
                           return std::string(info.param.print ? "Print" : "Preview") +
                                  (info.param.driverCopies > 1 ? "WithDriverCopies" : "WithoutDriverCopies");
                         });

TEST_F(LabelRunTest, StatusFormatsOfPrintAndPreview) {
  for (bool print : {true, false}) {
    TLabelRun run(*panel);
    run.SetLayout(layout, nudges);
    run.PrintFlag = print;
    TRecordingReport report;
    ASSERT_TRUE(RunOn(run, report));
    EXPECT_EQ(report.StatusFormat(),
              print ? QStringLiteral("Printing Page %p\r%0\r%1") : QStringLiteral("Preparing Preview Page %p\r%0\r%1"));
    // In the finished text %p is the page number and the \r separators have become \n; %0 and %1
    // are empty because nothing filled them.
    EXPECT_EQ(report.StatusString(),
              print ? QStringLiteral("Printing Page 1\n\n") : QStringLiteral("Preparing Preview Page 1\n\n"));
  }
}

// The format is given separately from the name, so a test can write bitmap data under another
// extension.
QString WriteImage(const QTemporaryDir& dir, const QString& name, const char* format) {
  QImage image(70, 40, QImage::Format_RGB32);
  image.fill(Qt::blue);
  const QString path = dir.filePath(name);
  EXPECT_TRUE(image.save(path, format));
  return path;
}

QString Copy(const QTemporaryDir& dir, const char* fixture, const char* name) {
  const QString path = dir.filePath(QString::fromLatin1(name));
  EXPECT_TRUE(QFile::copy(testing_support::Fixture(QString::fromLatin1(fixture)), path));
  return path;
}

// A background file is set as well, to show that the outline page leaves it out together with the
// card's contents.
TEST_F(LabelRunTest, OutlineTestPageDrawsOnlyTheCardRectangles) {
  QTemporaryDir dir;
  ApplyPredefinedLayout(layout, 12);  // 3.543 x 2.126 on A4
  TLabelRun run(*panel);
  run.SetLayout(layout, nudges);
  run.OutlineTestPage = true;
  run.BackgroundFile = WriteImage(dir, "back.bmp", "BMP");
  TRecordingReport report;
  ASSERT_TRUE(RunOn(run, report));
  const auto pages = Pages(report);
  ASSERT_EQ(pages.size(), 1u);
  ASSERT_EQ(pages[0].size(), 10u);
  for (std::size_t i = 0; i < pages[0].size(); ++i) {
    const ReportOp& op = pages[0][i];
    ASSERT_EQ(op.kind, ReportOp::Rectangle) << op.ToString().toStdString();
    // i % 2 is the column and i / 2 the row, so i = 5 is column 1, row 2: x = 0.591 + 3.543 =
    // 4.134 and y = 0.531 + 2 * 2.126 = 4.783. The float literals matter, because the layout
    // stores floats and 3.543f widened to double differs from 3.543.
    const double x = 0.591f + (i % 2) * static_cast<double>(3.543f), y = 0.531f + (i / 2) * static_cast<double>(2.126f);
    EXPECT_DOUBLE_EQ(op.args[0], x);
    EXPECT_DOUBLE_EQ(op.args[1], y);
    EXPECT_DOUBLE_EQ(op.args[2], x + static_cast<double>(3.543f));
    EXPECT_DOUBLE_EQ(op.args[3], y + static_cast<double>(2.126f));
  }
}

// The picture keeps the standard 3.5 x 2 inches although the cards of this layout measure 3.543 x
// 2.126. The extension is in capitals here to show that case does not matter.
TEST_F(LabelRunTest, BackgroundFillsTheStandardCardOnAnA4Layout) {
  QTemporaryDir dir;
  ApplyPredefinedLayout(layout, 12);
  TLabelRun run(*panel);
  run.SetLayout(layout, nudges);
  run.BackgroundFile = WriteImage(dir, "back.BMP", "BMP");
  TRecordingReport report;
  ASSERT_TRUE(RunOn(run, report));
  EXPECT_EQ(run.BackgroundKind(), bkBitmap);
  const auto pages = Pages(report);
  const auto draws = OfKind(pages[0], ReportOp::StretchDraw);
  ASSERT_EQ(draws.size(), 10u);
  for (const ReportOp* op : draws) {
    EXPECT_DOUBLE_EQ(op->args[2] - op->args[0], 3.5);
    EXPECT_DOUBLE_EQ(op->args[3] - op->args[1], 2.0);
    // One picture for the whole run, so that a PDF holds it once.
    EXPECT_EQ(op->graphic, draws[0]->graphic);
  }
  // The second picture starts at its card's left edge, the left margin plus one pitch; the spare
  // width is not shared out on both sides.
  EXPECT_DOUBLE_EQ(draws[1]->args[0], 0.591f + static_cast<double>(3.543f));
}

TEST_F(LabelRunTest, BackgroundKindFollowsTheFileName) {
  QTemporaryDir dir;
  struct Case {
    QString file;
    TBackgroundKind kind;
  } cases[] = {
      {QString(), bkNone},
      {WriteImage(dir, "a.bmp", "BMP"), bkBitmap},
      {dir.filePath("missing.bmp"), bkNone},
      {WriteImage(dir, "b.png", "PNG"), bkBitmap},  // today's raster formats are stretched as bitmaps are
      {WriteImage(dir, "b2.jpg", "JPEG"), bkBitmap},
      {WriteImage(dir, "c.wmf", "BMP"), bkNone},  // a bitmap under a metafile's name does not load as one
      {dir.filePath("missing.wmf"), bkNone},
      {Copy(dir, "metafiles/01-wmf-placeable-clipart-beef.wmf", "d.WMF"), bkMetafile},
      {Copy(dir, "metafiles/07-emf-libreoffice-cardart.emf", "e.emf"), bkMetafile},
      {Copy(dir, "metafiles/07-emf-libreoffice-cardart.emf", "f.bmp"), bkNone},  // a metafile is no bitmap
      // A drawing is placed on whole dots as a metafile is; a GIF by its content, whatever its name.
      {Copy(dir, "pictures/logo.svg", "g.svg"), bkMetafile},
      {Copy(dir, "pictures/art.gif", "h.pic"), bkBitmap},
      {Copy(dir, "pictures/logo.svg", "i.txt"), bkMetafile},
  };
  for (const Case& c : cases) {
    TLabelRun run(*panel);
    run.BackgroundFile = c.file;
    run.LoadBackGround();
    EXPECT_EQ(run.BackgroundKind(), c.kind) << c.file.toStdString();
  }
}

TEST_F(LabelRunTest, MetafileBackgroundPlaysIntoEachCardOnPaper) {
  QTemporaryDir dir;
  TLabelRun run(*panel);
  run.SetLayout(layout, nudges);
  run.BackgroundFile = Copy(dir, "metafiles/01-wmf-placeable-clipart-beef.wmf", "beef.wmf");
  TRecordingReport report;
  ASSERT_TRUE(RunOn(run, report));
  ASSERT_EQ(run.BackgroundKind(), bkMetafile);
  const auto pages = Pages(report);  // kept: the draws point into it
  const auto draws = OfKind(pages[0], ReportOp::StretchDraw);
  ASSERT_EQ(draws.size(), 10u);
  ASSERT_TRUE(draws[0]->graphic);
  EXPECT_EQ(draws[0]->graphic->ClassName(), QStringLiteral("TMetafile"));
  // The recorded picture draws what the metafile holds into the card's rectangle, not a blank.
  QImage image(336, 192, QImage::Format_RGB32);
  image.fill(Qt::white);
  {
    QPainter painter(&image);
    draws[0]->graphic->Draw(painter, QRectF(0, 0, 336, 192));
  }
  int inked = 0;
  for (int y = 0; y < image.height(); y += 4)
    for (int x = 0; x < image.width(); x += 4) inked += image.pixel(x, y) != qRgb(255, 255, 255);
  EXPECT_GT(inked, 84 * 48 / 2);
}

// The card's own rectangle starts at the same corner as the outline, so the outlines are picked
// out by their silver pen. A page must have ten of them, one for each position.
TEST_F(LabelRunTest, PreviewFramesEachCardWithASilverOutline) {
  TLabelRun run(*panel);
  run.SetLayout(layout, nudges);
  run.PrintFlag = false;
  run.PageCount = 3;
  TRecordingReport report;
  ASSERT_TRUE(RunOn(run, report));
  const auto pages = Pages(report);
  ASSERT_EQ(pages.size(), 3u);
  for (const auto& page : pages) {
    int outlines = 0;
    for (const ReportOp& op : page)
      if (op.kind == ReportOp::Rectangle && op.pen.color == clSilver) {
        EXPECT_EQ(op.pen, (ReportPen{clSilver, psSolid, -1, pmCopy}));
        // A clear brush keeps the frame from filling the card's area.
        EXPECT_EQ(op.brush.style, bsClear);
        EXPECT_DOUBLE_EQ(op.args[2] - op.args[0], 3.5);
        ++outlines;
      }
    EXPECT_EQ(outlines, 10);
  }
}

TEST_F(LabelRunTest, PrintingHasNoOutlines) {
  TLabelRun run(*panel);
  run.SetLayout(layout, nudges);
  TRecordingReport report;
  ASSERT_TRUE(RunOn(run, report));
  for (const ReportOp& op : report.Ops()) EXPECT_NE(op.pen.color, clSilver);
}

// Printing() is true during the loop and must be false again afterwards, or the panel would go on
// behaving as if it were being printed.
TEST_F(LabelRunTest, PanelPrintsOnlyInsideTheLoop) {
  TLabelRun run(*panel);
  run.SetLayout(layout, nudges);
  bool printingSeen = false;
  // The callback can run many times, so the flag keeps a true once it has been seen.
  run.ProcessMessages = [&] { printingSeen = printingSeen || panel->Printing(); };
  TRecordingReport report;
  ASSERT_TRUE(RunOn(run, report));
  EXPECT_TRUE(printingSeen);
  EXPECT_FALSE(panel->Printing());
}

// Setting StopFlag is an orderly end: the current card is still drawn, no third sheet is begun,
// and Execute returns true.
TEST_F(LabelRunTest, StopEndsTheLoopAfterTheCurrentCard) {
  TLabelRun run(*panel);
  run.SetLayout(layout, nudges);
  run.PrintFlag = false;
  run.PageCount = 3;
  int cards = 0;
  run.OnCardStatus = [&](const QString&) {
    // Ten cards fill the first sheet, so the 13th status call belongs to the third card of the
    // second.
    if (++cards == 13) run.StopFlag = true;  // the third card of the second sheet
  };
  TRecordingReport report;
  ASSERT_TRUE(RunOn(run, report));
  const auto pages = Pages(report);
  ASSERT_EQ(pages.size(), 2u);
  // In a preview a card adds two rectangles, so six corners on the page mean three cards.
  EXPECT_EQ(Corners(pages[1]).size() / 2, 3u);  // each card: its silver outline and its rectangle
  EXPECT_EQ(report.CurrentPage(), 2);
}

// Unlike StopFlag, Abort makes Execute return false and the document counts as aborted, not ended.
// The status call comes before the card is drawn, so aborting at the second card leaves one
// rectangle, and the other cards of the five sheets are not reported.
TEST_F(LabelRunTest, AnAbortedDocumentEndsTheLoop) {
  TLabelRun run(*panel);
  run.SetLayout(layout, nudges);
  run.PageCount = 5;
  TRecordingReport report;
  int cards = 0;
  run.OnCardStatus = [&](const QString&) {
    if (++cards == 2) report.Abort();
  };
  EXPECT_FALSE(RunOn(run, report));
  EXPECT_EQ(cards, 2);
  EXPECT_EQ(report.documentsAborted, 1);
  EXPECT_EQ(report.documentsEnded, 0);
  EXPECT_EQ(Corners(Pages(report)[0]).size(), 1u);
}

}  // namespace
