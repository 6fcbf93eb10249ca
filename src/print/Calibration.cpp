// SPDX-License-Identifier: GPL-3.0-or-later
#include "print/Calibration.h"

#include "platform/base/IniFile.h"
#include "platform/graphics/Report.h"

#include <cmath>

namespace {

constexpr double kMm = 1.0 / 25.4;
// The scales reach 5 mm either side of the corner, in 0.5 mm steps.
constexpr int kHalfSteps = 10;

QString Section(const QString& printer) { return QStringLiteral("Calibration ") + printer; }

bool UsableName(const QString& printer) {
  return !printer.isEmpty() && printer.size() <= 200 && !printer.contains(QLatin1Char(']')) &&
         !printer.contains(QLatin1Char('\n')) && !printer.contains(QLatin1Char('\r'));
}

// Readings and results as text, in the C locale whatever the user's.
QString Number(double value) { return QString::number(value, 'g', 12); }

// One scale across a card edge near a corner, 6 mm into the card from the
// corner, straddling the edge: across = true crosses the upright edge (its
// marks stand side by side), otherwise the level one. inX and inY point
// from the corner into the card.
void DrawScale(TBaseReport& report, QPointF corner, bool across, double inX, double inY) {
  for (int i = -kHalfSteps; i <= kHalfSteps; ++i) {
    const double at = i * 0.5 * kMm;
    // Whole millimetres long, halves short; the zero mark longest.
    const double length = (i == 0 ? 4.0 : i % 2 == 0 ? 2.5 : 1.5) * kMm;
    const bool numbered = i % 4 == 0;  // every second millimetre: -4, -2, 0, 2, 4
    const QString number = QString::number(i / 2);
    if (across) {
      const double x = corner.x() + at, y = corner.y() + inY * 6 * kMm;
      report.MoveTo(x, y);
      report.LineTo(x, y + inY * length);
      if (numbered)
        report.TextOut(x - (i < 0 ? 1.0 : 0.5) * kMm, y + inY * (length + 0.4 * kMm) - (inY < 0 ? 1.8 * kMm : 0),
                       number);
    } else {
      const double x = corner.x() + inX * 6 * kMm, y = corner.y() + at;
      report.MoveTo(x, y);
      report.LineTo(x + inX * length, y);
      if (numbered) report.TextOut(x + inX * (length + 0.4 * kMm) - (inX < 0 ? 2.0 * kMm : 0), y - 0.9 * kMm, number);
    }
  }
}

}  // namespace

QPointF TPrinterCalibration::Apply(QPointF inches) const {
  return QPointF(offsetXmm * kMm + scaleX * inches.x(), offsetYmm * kMm + scaleY * inches.y());
}

QString TPrinterCalibration::Description() const {
  return QStringLiteral("calibrated for %1 on %2").arg(printer, date.toString(Qt::ISODate));
}

QPointF CalibrationFirstCorner(const TSheetLayout& l) { return QPointF(l.LeftMargin, l.TopMargin); }

QPointF CalibrationLastCorner(const TSheetLayout& l) {
  return QPointF(static_cast<double>(l.LeftMargin) + (l.Across - 1) * static_cast<double>(l.HPitch) + l.Width,
                 static_cast<double>(l.TopMargin) + (l.Down - 1) * static_cast<double>(l.VPitch) + l.Height);
}

std::optional<TPrinterCalibration> ComputeCalibration(const TSheetLayout& layout, const TCalibrationReadings& r) {
  const QPointF p1 = CalibrationFirstCorner(layout);
  const QPointF p2 = CalibrationLastCorner(layout);
  // The printer puts a request q at a + b q. A reading r at p says the real
  // edge p lies r from the printed mark: p - (a + b p) = r. Two readings give
  // a and b; printing q = (p - a) / b then lands on p.
  const auto solve = [](double p1in, double p2in, double r1mm, double r2mm, double& offsetMm, double& scale) -> bool {
    const double p1mm = p1in * 25.4, p2mm = p2in * 25.4;
    if (!(p2mm - p1mm > 1.0)) return false;
    const double b = 1.0 - (r2mm - r1mm) / (p2mm - p1mm);
    const double a = p1mm - r1mm - b * p1mm;
    if (!(b > 0.9 && b < 1.1)) return false;
    scale = 1.0 / b;
    offsetMm = -a / b;
    return std::isfinite(scale) && std::isfinite(offsetMm) && std::abs(offsetMm) < 50.0;
  };
  TPrinterCalibration c;
  if (!solve(p1.x(), p2.x(), r.topLeftX, r.bottomRightX, c.offsetXmm, c.scaleX)) return std::nullopt;
  if (!solve(p1.y(), p2.y(), r.topLeftY, r.bottomRightY, c.offsetYmm, c.scaleY)) return std::nullopt;
  c.date = QDate::currentDate();
  return c;
}

std::optional<TPrinterCalibration> ReadCalibration(const TIniFile& ini, const QString& printer) {
  if (!UsableName(printer) || !ini.SectionExists(Section(printer))) return std::nullopt;
  const QString section = Section(printer);
  TPrinterCalibration c;
  c.printer = printer;
  bool ok[4] = {};
  c.offsetXmm = ini.ReadString(section, QStringLiteral("OffsetX"), QString()).toDouble(&ok[0]);
  c.offsetYmm = ini.ReadString(section, QStringLiteral("OffsetY"), QString()).toDouble(&ok[1]);
  c.scaleX = ini.ReadString(section, QStringLiteral("ScaleX"), QString()).toDouble(&ok[2]);
  c.scaleY = ini.ReadString(section, QStringLiteral("ScaleY"), QString()).toDouble(&ok[3]);
  c.date = QDate::fromString(ini.ReadString(section, QStringLiteral("Date"), QString()), Qt::ISODate);
  // A profile with a figure that is no number, or beyond what a calibration can give, is not used.
  const auto fair = [](double offset, double scale) { return std::abs(offset) < 50.0 && scale > 0.9 && scale < 1.1; };
  if (!(ok[0] && ok[1] && ok[2] && ok[3]) || !fair(c.offsetXmm, c.scaleX) || !fair(c.offsetYmm, c.scaleY))
    return std::nullopt;
  return c;
}

bool WriteCalibration(const TIniFile& ini, const TPrinterCalibration& c) {
  if (!UsableName(c.printer)) return false;
  const QString section = Section(c.printer);
  return ini.WriteString(section, QStringLiteral("OffsetX"), Number(c.offsetXmm)) &&
         ini.WriteString(section, QStringLiteral("OffsetY"), Number(c.offsetYmm)) &&
         ini.WriteString(section, QStringLiteral("ScaleX"), Number(c.scaleX)) &&
         ini.WriteString(section, QStringLiteral("ScaleY"), Number(c.scaleY)) &&
         ini.WriteString(section, QStringLiteral("Date"), c.date.toString(Qt::ISODate));
}

bool RemoveCalibration(const TIniFile& ini, const QString& printer) {
  return UsableName(printer) && ini.EraseSection(Section(printer));
}

void PrintCalibrationSheet(TBaseReport& report, const TSheetLayout& l) {
  report.SetMarginLeft(0);
  report.SetMarginTop(0);
  report.SetBrush(clWhite, bsClear);
  // The thinnest line the printer draws, so that half-millimetre marks stay apart.
  report.SetPen(clBlack, psSolid, 1, pmCopy);
  for (int row = 0; row < l.Down; ++row)
    for (int column = 0; column < l.Across; ++column) {
      const double x = l.LeftMargin + column * static_cast<double>(l.HPitch);
      const double y = l.TopMargin + row * static_cast<double>(l.VPitch);
      report.Rectangle(x, y, x + l.Width, y + l.Height);
    }
  ReportFont font = report.Font();
  font.name = QStringLiteral("Arial");
  font.size = 5;
  report.SetFont(font);
  const QPointF first = CalibrationFirstCorner(l), last = CalibrationLastCorner(l);
  // The corners of the block of cards, each with the way into its card.
  const struct {
    QPointF corner;
    double inX, inY;
  } corners[] = {
      {first, 1, 1}, {QPointF(last.x(), first.y()), -1, 1}, {QPointF(first.x(), last.y()), 1, -1}, {last, -1, -1}};
  for (const auto& c : corners) {
    const double arm = 2 * kMm;
    report.MoveTo(c.corner.x() - arm, c.corner.y());
    report.LineTo(c.corner.x() + arm, c.corner.y());
    report.MoveTo(c.corner.x(), c.corner.y() - arm);
    report.LineTo(c.corner.x(), c.corner.y() + arm);
    DrawScale(report, c.corner, true, c.inX, c.inY);
    DrawScale(report, c.corner, false, c.inX, c.inY);
  }
  font.size = 8;
  report.SetFont(font);
  const double textTop = first.y() + 0.45;
  report.TextOut(first.x() + 0.45, textTop, QStringLiteral("Printed on the card stock: read where the card's edges"));
  report.TextOut(first.x() + 0.45, textTop + 0.15, QStringLiteral("cross the scales at the top-left and the"));
  report.TextOut(first.x() + 0.45, textTop + 0.3, QStringLiteral("bottom-right corner, in millimetres."));
}
