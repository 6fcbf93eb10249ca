// SPDX-License-Identifier: GPL-3.0-or-later
// The report kit: the run and its status line, pen widths, the executor's
// pixels, the recorded stream, and the printer form writing PDF files.

#include "platform/graphics/Picture.h"
#include "platform/graphics/RecordingReport.h"
#include "platform/report/ReportExecutor.h"
#include "platform/report/ReportFiler.h"
#include "platform/report/ReportPrinter.h"
#include "platform/report/ReportStream.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <stdexcept>

namespace {

TEST(ReportRunTest, StatusLineFillsPageNumberAndLines) {
  TRecordingReport report;
  struct Case {
    QString format;
    QStringList lines;
    QString expected;
  } cases[] = {
      {QStringLiteral("Printing Page %p\r%0\r%1"), {QString(), QString()}, QStringLiteral("Printing Page 1\n\n")},
      {QStringLiteral("Printing Page %p\r%0\r%1"), {QStringLiteral("a")}, QStringLiteral("Printing Page 1\na\n")},
      {QStringLiteral("\rPreview Stopped at page %p!"), {}, QStringLiteral("\nPreview Stopped at page 1!")},
      {QStringLiteral("100%"), {}, QStringLiteral("100%")},
  };
  for (const Case& c : cases) {
    report.SetStatusFormat(c.format);
    report.StatusText() = c.lines;
    EXPECT_EQ(report.StatusString(), c.expected) << c.format.toStdString();
  }
  QStringList shown;
  report.OnStatus = [&](const QString& text) { shown << text; };
  report.SetStatusFormat(QStringLiteral("Page %p"));
  report.OnPrint = [](TBaseReport& r) { r.NewPage(); };
  ASSERT_TRUE(report.Execute());
  // At the start of the run and at the new page.
  EXPECT_EQ(shown, QStringList({"Page 1", "Page 2"}));
}

TEST(ReportRunTest, EventsRunInDocumentOrder) {
  TRecordingReport report;
  QStringList events;
  // The returned handler refers to the shared list but holds its own copy of the name pointer,
  // because the parameter is gone by the time the handler runs.
  const auto log = [&](const char* name) { return [&events, name](TBaseReport&) { events << name; }; };
  report.OnBeforePrint = log("before");
  report.OnPrintHeader = log("header");
  report.OnPrintFooter = log("footer");
  report.OnNewPage = log("newpage");
  report.OnAfterPrint = log("after");
  report.OnPrint = [&](TBaseReport& r) {
    events << QStringLiteral("print");
    r.NewPage();
  };
  ASSERT_TRUE(report.Execute());
  // A page change closes the old page with its footer, then prints the new header, and only then
  // calls OnNewPage. The last footer comes from the end of the run, before OnAfterPrint.
  EXPECT_EQ(events, QStringList({"before", "header", "print", "footer", "header", "newpage", "footer", "after"}));
  EXPECT_EQ(report.CurrentPage(), 2);
  EXPECT_FALSE(report.Running());
}

TEST(ReportRunTest, AbortThrowsTheDocumentAwayAndIgnoresFurtherDrawing) {
  TRecordingReport report;
  report.OnPrint = [](TBaseReport& r) {
    // Drawn before the abort, so it stays in the log. The rectangle and the page change after the
    // abort must leave no trace.
    r.Rectangle(0, 0, 1, 1);
    r.Abort();
    r.Rectangle(1, 1, 2, 2);
    r.NewPage();
  };
  EXPECT_FALSE(report.Execute());
  EXPECT_TRUE(report.Aborted());
  EXPECT_EQ(report.Log(), QStringList({"Rectangle(0, 0, 1, 1)"}));
  EXPECT_EQ(report.documentsAborted, 1);
  EXPECT_EQ(report.documentsEnded, 0);
  // A new run starts afresh.
  report.OnPrint = nullptr;
  // Execute clears the aborted flag of the run before. The handler was removed first, since it
  // would abort this run too.
  EXPECT_TRUE(report.Execute());
  EXPECT_FALSE(report.Aborted());
}

TEST(ReportRunTest, ADeviceThatCannotBeginFailsTheRun) {
  TRecordingReport report;
  // Makes the device refuse to begin. Execute must then return false without calling OnPrint, so
  // handlers never draw on a document that was not opened.
  report.failBegin = true;
  bool printed = false;
  report.OnPrint = [&](TBaseReport&) { printed = true; };
  EXPECT_FALSE(report.Execute());
  EXPECT_TRUE(report.Aborted());
  EXPECT_FALSE(printed);
}

TEST(ReportRunTest, AnExceptionAbortsTheDocumentAndReachesTheCaller) {
  TRecordingReport report;
  report.OnPrint = [](TBaseReport&) { throw std::runtime_error("broken"); };
  // The exception is passed on only after the document has been aborted and the run marked as
  // over, so the report is not left looking busy.
  EXPECT_THROW(report.Execute(), std::runtime_error);
  EXPECT_TRUE(report.Aborted());
  EXPECT_EQ(report.documentsAborted, 1);
  EXPECT_FALSE(report.Running());
}

TEST(ReportRunTest, PaperCodesGiveTheirSheets) {
  TRecordingReport report;
  EXPECT_EQ(report.PageSizeInches(), QSizeF(8.5, 11));
  report.SelectPaper(kPaperA4);
  // A4 is 210 by 297 mm; divided by 25.4 that is 8.2677 by 11.6929 inches. Landscape swaps the two
  // sides.
  EXPECT_NEAR(report.PageSizeInches().width(), 8.2677, 1e-4);
  EXPECT_NEAR(report.PageSizeInches().height(), 11.6929, 1e-4);
  report.SetOrientation(poLandscape);
  EXPECT_NEAR(report.PageSizeInches().width(), 11.6929, 1e-4);
}

TEST(ReportExecutorTest, PenWidthsNeverFallBelowOneDot) {
  struct Case {
    int width;
    double dpi, sourceDpi;
    int dots;
  } cases[] = {
      {-1, 600, 600, 6},     // a hundredth of an inch
      {-1, 96, 600, 1},      // 0.96 dot
      {-1, 50, 600, 1},      // half a dot: still one
      {-50, 300, 600, 150},  // half an inch
      {0, 1200, 600, 1},     // the thinnest pen
      {3, 1200, 600, 6},     // dots of the source device, scaled
      {3, 100, 600, 1},
  };
  for (const Case& c : cases)
    EXPECT_EQ(TReportExecutor::PenDots(c.width, c.dpi, c.sourceDpi), c.dots) << c.width << " at " << c.dpi;
}

// Paints the operations a report records onto a white image at dpi.
QImage Paint(const TRecordingReport& report, double dpi, QSize size = QSize(300, 300)) {
  QImage image(size, QImage::Format_RGB32);
  image.fill(Qt::white);
  QPainter painter(&image);
  // The target resolution comes first, then that of the recording device, which is needed to scale
  // lengths given in that device's dots.
  TReportExecutor executor(painter, dpi, dpi, report.XDPI(), report.YDPI());
  // The order matters: later operations paint over earlier ones, and clip regions are pushed and
  // popped along the way.
  for (const ReportOp& op : report.Ops()) executor.Paint(op);
  return image;
}

TEST(ReportExecutorTest, RectanglesAreHalfOpenWithTheOutlineInside) {
  TRecordingReport report(100);
  report.SetPen(clBlack, psSolid, -1, pmCopy);
  report.SetBrush(clRed, bsSolid);
  // At 100 dpi the rectangle covers pixels 100 to 199 each way. The pen is one dot wide and lies
  // within that range, so 99 and 200 stay white.
  report.Rectangle(1, 1, 2, 2);
  const QImage image = Paint(report, 100);
  EXPECT_EQ(image.pixel(99, 150), qRgb(255, 255, 255));
  EXPECT_EQ(image.pixel(100, 150), qRgb(0, 0, 0));
  EXPECT_EQ(image.pixel(150, 150), qRgb(255, 0, 0));
  EXPECT_EQ(image.pixel(199, 150), qRgb(0, 0, 0));
  EXPECT_EQ(image.pixel(200, 150), qRgb(255, 255, 255));
}

TEST(ReportExecutorTest, ClipRegionsStackAndPop) {
  TRecordingReport report(100);
  // With no outline, every coloured pixel comes from a fill, which keeps the edges of the clip
  // regions plain to read.
  report.SetPen(clBlack, psClear, 0, pmCopy);
  report.SetBrush(clBlue, bsSolid);
  report.PushClipRect(0, 0, 1.5, 3);
  report.PushClipEllipse(0, 0, 3, 3);
  // This covers the whole image, so whatever stays white was held back by a clip. Each white probe
  // lies inside one region and outside the other, which tests the two separately.
  report.Rectangle(0, 0, 3, 3);
  report.PopClip();
  report.PopClip();
  report.SetBrush(clRed, bsSolid);
  // Lies in the corner that both regions had shut out, so red can appear there only if both pops
  // took effect.
  report.Rectangle(2.5, 2.5, 3, 3);
  const QImage image = Paint(report, 100);
  EXPECT_EQ(image.pixel(140, 150), qRgb(0, 0, 255));      // inside both
  EXPECT_EQ(image.pixel(160, 150), qRgb(255, 255, 255));  // right of the rectangle clip
  EXPECT_EQ(image.pixel(5, 5), qRgb(255, 255, 255));      // outside the ellipse
  EXPECT_EQ(image.pixel(290, 290), qRgb(255, 0, 0));      // after the pops nothing clips
}

TEST(ReportExecutorTest, PolygonDotsBelongToTheSourceDevice) {
  TRecordingReport report(200);
  report.SetPen(clBlack, psClear, 0, pmCopy);
  report.SetBrush(clGreen, bsSolid);
  // The points are in dots of the 200 dpi recording device: 200 dots are one inch, or 100 pixels
  // in the image. Taken as target pixels, the square would start at 200 and miss the first probe.
  report.PolygonDots(QPolygon({QPoint(200, 200), QPoint(400, 200), QPoint(400, 400), QPoint(200, 400)}));
  const QImage image = Paint(report, 100);
  EXPECT_EQ(image.pixel(150, 150), qRgb(0, 128, 0));  // the square from 1 to 2 inches
  EXPECT_EQ(image.pixel(250, 150), qRgb(255, 255, 255));
}

TEST(ReportExecutorTest, RotatedTextTurnsAboutItsReferencePoint) {
  TRecordingReport report(100);
  ReportFont font;
  font.size = 24;
  font.rotation = 90;
  report.SetFont(font);
  report.SetBrush(clWhite, bsClear);
  report.TextOut(1.5, 2.5, QStringLiteral("HHHH"));
  const QImage image = Paint(report, 100);
  // Turned a quarter counter-clockwise: the text runs upwards from (150, 250), its cell right of x = 150.
  QRect ink;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
      if (qGray(image.pixel(x, y)) < 128) ink |= QRect(x, y, 1, 1);
  ASSERT_FALSE(ink.isEmpty());
  EXPECT_GT(ink.height(), ink.width());
  EXPECT_LE(ink.bottom(), 250);
  EXPECT_GE(ink.left(), 150);
}

// The same drawing, made on two pages, on any report.
void DrawSample(TBaseReport& r, const std::shared_ptr<const TGraphic>& picture) {
  r.SetPen(clRed, psDash, -2, pmCopy);
  r.SetBrush(clYellow, bsCross);
  r.Rectangle(0.5, 0.5, 1.5, 1.25);
  r.MoveTo(0, 0);
  r.LineTo(2, 3);
  ReportFont font;
  font.name = QStringLiteral("Times New Roman");
  font.size = 14;
  font.rotation = 270;
  r.SetFont(font);
  r.TextOut(1, 2, QStringLiteral("Ünïcode"));
  // Splits the sample over two pages, so a caller that draws it once gets a two-page document.
  r.NewPage();
  // The clip is given in device dots, while the drawing calls around it use inches. It is popped
  // before the round rectangle, which is therefore not clipped.
  r.PushClipPolygon(QPolygon({QPoint(1, 2), QPoint(30, 2), QPoint(15, 40)}));
  r.StretchDraw(1, 1, 4.5, 3, picture);
  // The same picture object is drawn a second time on purpose; the PDF test relies on it to show
  // that pictures are shared.
  r.StretchDraw(5, 1, 8.5, 3, picture);
  r.PopClip();
  r.RoundRect(1, 4, 3, 5, 0.2, 0.1);
}

TEST(ReportStreamTest, PagesReadBackAsRecorded) {
  // One picture serves both runs, so the graphics of the two recordings can be compared directly
  // below.
  auto picture = std::make_shared<TBitmap>(QImage(8, 8, QImage::Format_RGB32));
  TRecordingReport recording;
  recording.OnPrint = [&](TBaseReport& r) { DrawSample(r, picture); };
  ASSERT_TRUE(recording.Execute());

  TReportStream stream;
  TReportFiler filer;
  TReportDeviceData device;
  device.xdpi = device.ydpi = 300;
  // Resolution, paper and stream are all set before Execute, and the checks below find the first
  // two again in the stream.
  filer.SetDeviceData(device);
  filer.SelectPaper(kPaperA4);
  filer.SetStream(&stream);
  filer.OnPrint = [&](TBaseReport& r) { DrawSample(r, picture); };
  ASSERT_TRUE(filer.Execute());

  ASSERT_EQ(stream.PageCount(), 2);
  EXPECT_EQ(stream.SourceXDpi(), 300);
  EXPECT_NEAR(stream.PageSize(1).height(), 11.6929, 1e-4);
  std::vector<ReportOp> replay = stream.ReadPage(0);
  const std::vector<ReportOp> second = stream.ReadPage(1);
  // The stream returns its pages separately, while the recording is one list with page marks. A
  // mark is put between the two pages so that both lists line up entry by entry.
  ReportOp page;
  page.kind = ReportOp::NewPage;
  replay.push_back(page);
  replay.insert(replay.end(), second.begin(), second.end());
  // The loop below indexes both lists together, so unequal lengths must stop the test here.
  ASSERT_EQ(replay.size(), recording.Ops().size());
  for (std::size_t i = 0; i < replay.size(); ++i) {
    const ReportOp& a = recording.Ops()[i];
    const ReportOp& b = replay[i];
    EXPECT_EQ(b.ToString(), a.ToString());
    // The page mark in the replay was made by hand and has no pen, brush or font of the run to
    // compare.
    if (a.kind == ReportOp::NewPage) continue;
    EXPECT_EQ(b.pen, a.pen) << i;
    EXPECT_EQ(b.brush.style, a.brush.style) << i;
    EXPECT_EQ(b.font.name, a.font.name) << i;
    EXPECT_EQ(b.font.rotation, a.font.rotation) << i;
    EXPECT_EQ(b.graphic, a.graphic) << i;
  }
  // Pages are counted from 0, so 2 is just past the end; reading it gives an empty list and no
  // error.
  EXPECT_TRUE(stream.ReadPage(2).empty());
}

// The bytes of a file.
QByteArray ReadAll(const QString& path) {
  QFile f(path);
  // A file that cannot be opened gives an empty array, which then fails the caller's check for the
  // PDF header.
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

TEST(ReportPrinterTest, WritesAPdfPageForEveryReportPage) {
  QTemporaryDir dir;
  const QString pdf = dir.filePath(QStringLiteral("out.pdf"));
  TReportPrinter printer;
  printer.SetOutputFileName(pdf);
  EXPECT_EQ(printer.PrinterName(), QStringLiteral("PDF file: ") + pdf);
  EXPECT_EQ(printer.BottomWaste(), 0);
  EXPECT_GE(printer.XDPI(), 300);
  QImage image(64, 64, QImage::Format_RGB32);
  image.fill(Qt::darkCyan);
  auto picture = std::make_shared<TBitmap>(image);
  printer.OnPrint = [&](TBaseReport& r) {
    DrawSample(r, picture);
    r.NewPage();
    r.StretchDraw(1, 1, 2, 2, picture);
  };
  ASSERT_TRUE(printer.Execute());
  const QByteArray bytes = ReadAll(pdf);
  ASSERT_TRUE(bytes.startsWith("%PDF"));
  EXPECT_EQ(bytes.count("/Type /Page\n") + bytes.count("/Type /Page\r") + bytes.count("/Type /Page "), 3);
  // One picture drawn three times is embedded once.
  EXPECT_EQ(bytes.count("/Subtype /Image"), 1);
}

TEST(ReportPrinterTest, APdfFileMakesNoCopiesOfItsOwn) {
  // Every sheet must then be a page of the file.
  TReportPrinter printer;
  // The name alone makes this a PDF printer; the report is never executed, so no file is written.
  printer.SetOutputFileName(QStringLiteral("any.pdf"));
  EXPECT_EQ(printer.MaxDriverCopies(), 1);
}

TEST(ReportPrinterTest, AnAbortedRunLeavesNoFile) {
  QTemporaryDir dir;
  const QString pdf = dir.filePath(QStringLiteral("out.pdf"));
  TReportPrinter printer;
  printer.SetOutputFileName(pdf);
  printer.OnPrint = [&](TBaseReport& r) {
    r.Rectangle(1, 1, 2, 2);
    // The abort comes on the second page, when the first has already been drawn, so what was begun
    // has to be removed as well.
    r.NewPage();
    r.Abort();
  };
  EXPECT_FALSE(printer.Execute());
  EXPECT_FALSE(QFile::exists(pdf));
}

TEST(ReportPrinterTest, AnUnwritableFileFailsTheRun) {
  TReportPrinter printer;
  printer.SetOutputFileName(QStringLiteral("/nonexistent-folder/out.pdf"));
  printer.OnPrint = [](TBaseReport& r) { r.Rectangle(1, 1, 2, 2); };
  // The folder does not exist, so the output cannot be opened. This must show as a failed run with
  // the aborted flag set, not as an exception.
  EXPECT_FALSE(printer.Execute());
  EXPECT_TRUE(printer.Aborted());
}

}  // namespace
