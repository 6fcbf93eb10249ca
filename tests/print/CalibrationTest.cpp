// SPDX-License-Identifier: GPL-3.0-or-later
// Measured printer calibration: offset and scale worked out from the
// readings off the calibration sheet, kept per printer in the preferences,
// applied to every card of a print run, preview and outline page, and the
// calibration sheet itself.

#include "PrintFixture.h"
#include "platform/base/IniFile.h"
#include "print/Calibration.h"
#include "print/LabelRun.h"
#include "print/PrintPreferences.h"

#include <QTemporaryDir>

namespace {

TPrinterCalibration Profile(double ox, double oy, double sx, double sy) {
  TPrinterCalibration c;
  c.printer = QStringLiteral("Office");
  c.offsetXmm = ox;
  c.offsetYmm = oy;
  c.scaleX = sx;
  c.scaleY = sy;
  c.date = QDate(2027, 1, 2);
  return c;
}

class CalibratedRunTest : public PrintFixture {};

// Every card of the outline page and of the preview stands at offset + scale x the layout's place
// (the printed cards, on paper: PaperTest).
TEST_F(CalibratedRunTest, EveryCardMovesToItsComputedPlace) {
  const TPrinterCalibration profile = Profile(1.5, -1.0, 1.004, 0.996);
  TSheetLayout layout;  // 2 x 5 cards of 3.5 x 2 inches from (0.75, 0.5)
  struct Mode {
    const char* name;
    bool outline, print;
  } modes[] = {{"outline page", true, true}, {"preview", false, false}};
  for (const Mode& m : modes) {
    TLabelRun run(*panel);
    run.SetLayout(layout, TPrintNudges{4, -3, 2, 1}, profile);
    run.OutlineTestPage = m.outline;
    run.PrintFlag = m.print;
    run.ProcessMessages = [] {};
    TRecordingReport report;
    run.Bind(report);
    ASSERT_TRUE(report.Execute());
    const auto pages = Pages(report);
    const auto corners = Corners(pages[0]);
    ASSERT_EQ(corners.size(), 10u) << m.name;
    for (int r = 0; r < 5; ++r)
      for (int c = 0; c < 2; ++c) {
        const double x = 1.5 / 25.4 + 1.004 * (0.75 + c * 3.5);
        const double y = -1.0 / 25.4 + 0.996 * (0.5 + r * 2.0);
        const auto& [cx, cy] = corners[static_cast<std::size_t>(r * 2 + c)];
        EXPECT_NEAR(cx, x, 0.002) << m.name << " " << r << "," << c;
        EXPECT_NEAR(cy, y, 0.002) << m.name << " " << r << "," << c;
      }
  }
}

TEST_F(CalibratedRunTest, APrinterWithoutAProfilePrintsWithTheNudges) {
  TSheetLayout layout;
  TLabelRun run(*panel);
  run.SetLayout(layout, TPrintNudges{4, -3, 2, 1}, std::nullopt);
  EXPECT_FALSE(run.Calibration);
  EXPECT_DOUBLE_EQ(run.CardPlace(1, 1).x(), 0.75 - 3 / 32.0 + 3.5 + 1 / 32.0);
  EXPECT_DOUBLE_EQ(run.CardPlace(1, 1).y(), 0.5 + 4 / 32.0 + 2.0 + 2 / 32.0);
  run.SetLayout(layout, TPrintNudges{4, -3, 2, 1}, Profile(0, 0, 1, 1));
  EXPECT_DOUBLE_EQ(run.CardPlace(1, 1).x(), 0.75 + 3.5);
}

// A printer that puts a request q (mm) at a + b q: what the user reads off
// the calibration sheet at a corner p is p - (a + b p), and the calibration
// worked out from two readings brings every place back where it belongs.
TEST(CalibrationTest, TwoReadingsPerAxisGiveTheOffsetAndScaleThatUndoThePrinter) {
  struct Printer {
    double ax, bx, ay, by;
  } printers[] = {{0, 1, 0, 1}, {-1.5, 1, 1, 1}, {0, 0.996, 0, 1.004}, {0.8, 1.003, -2.2, 0.997}};
  TSheetLayout a4;
  ApplyPredefinedLayout(a4, 10);
  for (const TSheetLayout& layout : {TSheetLayout(), a4})
    for (const Printer& p : printers) {
      const auto reading = [](double a, double b, double inches) { return inches * 25.4 - (a + b * inches * 25.4); };
      const QPointF first = CalibrationFirstCorner(layout), last = CalibrationLastCorner(layout);
      TCalibrationReadings r;
      r.topLeftX = reading(p.ax, p.bx, first.x());
      r.topLeftY = reading(p.ay, p.by, first.y());
      r.bottomRightX = reading(p.ax, p.bx, last.x());
      r.bottomRightY = reading(p.ay, p.by, last.y());
      const auto c = ComputeCalibration(layout, r);
      ASSERT_TRUE(c) << p.ax << " " << p.bx;
      for (const QPointF at : {first, last, (first + last) / 2}) {
        const QPointF q = c->Apply(at);
        EXPECT_NEAR((p.ax + p.bx * q.x() * 25.4) / 25.4, at.x(), 1e-9);
        EXPECT_NEAR((p.ay + p.by * q.y() * 25.4) / 25.4, at.y(), 1e-9);
      }
      EXPECT_EQ(c->date, QDate::currentDate());
    }
}

TEST(CalibrationTest, ReadingsOfAPureShiftGiveThatShiftAndNoScale) {
  TCalibrationReadings r{1.5, -1.0, 1.5, -1.0};
  const auto c = ComputeCalibration(TSheetLayout(), r);
  ASSERT_TRUE(c);
  EXPECT_NEAR(c->offsetXmm, 1.5, 1e-9);
  EXPECT_NEAR(c->offsetYmm, -1.0, 1e-9);
  EXPECT_NEAR(c->scaleX, 1.0, 1e-12);
  EXPECT_NEAR(c->scaleY, 1.0, 1e-12);
}

TEST(CalibrationTest, ReadingsThatAskForTooMuchAreRefused) {
  // 30 mm of drift over less than 200 mm is no printer's fault but a misread sheet.
  EXPECT_FALSE(ComputeCalibration(TSheetLayout(), {0, 0, 30, 0}));
  EXPECT_FALSE(ComputeCalibration(TSheetLayout(), {0, 0, 0, -30}));
  EXPECT_FALSE(ComputeCalibration(TSheetLayout(), {std::nan(""), 0, 0, 0}));
}

TEST(CalibrationTest, AProfileIsKeptPerPrinterBesideTheNudgesAndCanBeRemoved) {
  QTemporaryDir dir;
  const TIniFile ini(dir.filePath(QStringLiteral("ORV.INI")));
  ini.WriteInteger(QStringLiteral("Printer"), QStringLiteral("TopMarginNudge"), 3);
  const TPrinterCalibration office = Profile(1.5, -1.0, 1.004, 0.996);
  ASSERT_TRUE(WriteCalibration(ini, office));
  TPrinterCalibration other = Profile(0.5, 0.5, 1, 1);
  other.printer = QStringLiteral("Label_Printer");
  ASSERT_TRUE(WriteCalibration(ini, other));
  const auto read = ReadCalibration(ini, QStringLiteral("Office"));
  ASSERT_TRUE(read);
  EXPECT_DOUBLE_EQ(read->offsetXmm, 1.5);
  EXPECT_DOUBLE_EQ(read->offsetYmm, -1.0);
  EXPECT_DOUBLE_EQ(read->scaleX, 1.004);
  EXPECT_DOUBLE_EQ(read->scaleY, 0.996);
  EXPECT_EQ(read->date, QDate(2027, 1, 2));
  EXPECT_EQ(read->Description(), QStringLiteral("calibrated for Office on 2027-01-02"));
  EXPECT_FALSE(ReadCalibration(ini, QStringLiteral("Elsewhere")));
  EXPECT_EQ(ReadPrintNudges(ini).TopMarginNudge, 3);
  ASSERT_TRUE(RemoveCalibration(ini, QStringLiteral("Office")));
  EXPECT_FALSE(ReadCalibration(ini, QStringLiteral("Office")));
  EXPECT_TRUE(ReadCalibration(ini, QStringLiteral("Label_Printer")));
  EXPECT_EQ(ReadPrintNudges(ini).TopMarginNudge, 3);
}

TEST(CalibrationTest, AProfileWithFiguresNoCalibrationGivesIsNotUsed) {
  QTemporaryDir dir;
  const TIniFile ini(dir.filePath(QStringLiteral("ORV.INI")));
  const QString section = QStringLiteral("Calibration Office");
  struct Case {
    const char *key, *value;
  } cases[] = {{"OffsetX", "abc"}, {"ScaleY", "0"}, {"ScaleX", "1.5"}, {"OffsetY", "-400"}, {"ScaleX", "nan"}};
  for (const Case& c : cases) {
    ASSERT_TRUE(WriteCalibration(ini, Profile(0, 0, 1, 1)));
    ini.WriteString(section, QLatin1String(c.key), QLatin1String(c.value));
    EXPECT_FALSE(ReadCalibration(ini, QStringLiteral("Office"))) << c.key << "=" << c.value;
  }
  // A name the preferences file cannot hold as a section is not written.
  TPrinterCalibration bad = Profile(0, 0, 1, 1);
  bad.printer = QStringLiteral("a]b");
  EXPECT_FALSE(WriteCalibration(ini, bad));
  bad.printer.clear();
  EXPECT_FALSE(WriteCalibration(ini, bad));
}

TEST(CalibrationSheetTest, OutlinesEveryCardAndPutsACrossAndTwoNumberedScalesAtEachCorner) {
  TSheetLayout layout;
  ApplyPredefinedLayout(layout, 12);
  TRecordingReport report;
  report.OnPrint = [&](TBaseReport& r) { PrintCalibrationSheet(r, layout); };
  ASSERT_TRUE(report.Execute());
  const auto pages = Pages(report);
  ASSERT_EQ(pages.size(), 1u);
  const auto corners = Corners(pages[0]);
  ASSERT_EQ(corners.size(), 10u);
  for (int r = 0; r < 5; ++r)
    for (int c = 0; c < 2; ++c) {
      EXPECT_NEAR(corners[static_cast<std::size_t>(r * 2 + c)].first, layout.LeftMargin + c * layout.HPitch, 1e-6);
      EXPECT_NEAR(corners[static_cast<std::size_t>(r * 2 + c)].second, layout.TopMargin + r * layout.VPitch, 1e-6);
    }
  // Each corner: a cross of two lines and two scales of 21 marks, 0.5 mm apart.
  const auto lines = OfKind(pages[0], ReportOp::LineTo);
  EXPECT_EQ(lines.size(), 4u * (2 + 2 * 21));
  // The marks of the scale across the first card's left edge: upright strokes starting 6 mm below its corner.
  const QPointF first = CalibrationFirstCorner(layout);
  std::vector<double> marks;
  const std::vector<ReportOp>& ops = pages[0];
  for (std::size_t i = 0; i + 1 < ops.size(); ++i)
    if (ops[i].kind == ReportOp::MoveTo && ops[i + 1].kind == ReportOp::LineTo &&
        ops[i].args[0] == ops[i + 1].args[0] && std::abs(ops[i].args[1] - (first.y() + 6 / 25.4)) < 1e-9 &&
        std::abs(ops[i].args[0] - first.x()) < 5.1 / 25.4)
      marks.push_back(ops[i].args[0]);
  ASSERT_EQ(marks.size(), 21u);
  for (std::size_t i = 1; i < marks.size(); ++i) EXPECT_NEAR(marks[i] - marks[i - 1], 0.5 / 25.4, 1e-9);
  QStringList numbers;
  for (const ReportOp* t : OfKind(pages[0], ReportOp::TextOut)) numbers << t->text;
  for (int n = -4; n <= 4; n += 2) EXPECT_EQ(numbers.count(QString::number(n)), 8) << n;
  EXPECT_EQ(numbers.count(QStringLiteral("1")), 0);
}

}  // namespace
