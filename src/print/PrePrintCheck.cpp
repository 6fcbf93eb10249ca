// SPDX-License-Identifier: GPL-3.0-or-later
#include "print/PrePrintCheck.h"

#include "core/Kvbasepnl.h"
#include "core/Kvgraphc.h"
#include "platform/graphics/Picture.h"
#include "platform/graphics/RecordingReport.h"
#include "platform/graphics/Screen.h"

#include <QFileInfo>
#include <QRectF>
#include <algorithm>
#include <cmath>

namespace pre_print {

namespace {

constexpr double kRecordDpi = 1200;
// Half a design pixel: an object this close to the trim reaches it.
constexpr double kOnEdge = 0.5 / 96;

bool Raster(const TGraphic& graphic) { return graphic.ClassName() != QLatin1String("TMetafile"); }

double Ppi(const TGraphic& graphic, double widthInches, double heightInches) {
  if (widthInches <= 0 || heightInches <= 0) return 1e9;
  return std::min(graphic.Width() / widthInches, graphic.Height() / heightInches);
}

QString PpiText(double ppi) { return QString::number(static_cast<int>(std::floor(ppi))); }

// A pen's width in points as the device draws it.
double PenPoints(int width, const TPrePrintLimits& limits) {
  if (width < 0) return -width / 100.0 * 72;
  if (width == 0) return 72 / limits.deviceDpi;
  return width / kRecordDpi * 72;
}

bool Strokes(ReportOp::Kind kind) {
  switch (kind) {
    case ReportOp::Rectangle:
    case ReportOp::RoundRect:
    case ReportOp::Ellipse:
    case ReportOp::LineTo:
    case ReportOp::Polygon: return true;
    default: return false;
  }
}

QString Number(double v) { return QString::number(v, 'g', 3); }

void CheckDrawing(TKvGraphicControl& object, const TPrePrintLimits& limits, std::vector<TPrePrintFinding>& out) {
  TRecordingReport report(kRecordDpi);
  object.PrintTo(report, 0, 0);
  const QString name = object.Name().isEmpty() ? QStringLiteral("An object") : object.Name();
  double lowestPpi = 1e9, thinnest = 1e9, smallest = 1e9;
  ReportPen pen;
  ReportFont font;
  for (const ReportOp& op : report.Ops()) {
    if (op.kind == ReportOp::SetPen) pen = op.pen;
    if (op.kind == ReportOp::SetFont) font = op.font;
    if (op.kind == ReportOp::StretchDraw && op.graphic && !op.graphic->Empty() && Raster(*op.graphic) &&
        op.args.size() >= 4)
      lowestPpi = std::min(lowestPpi, Ppi(*op.graphic, op.args[2] - op.args[0], op.args[3] - op.args[1]));
    if (Strokes(op.kind) && pen.style != psClear) thinnest = std::min(thinnest, PenPoints(pen.width, limits));
    if (op.kind == ReportOp::TextOut && !op.text.trimmed().isEmpty()) smallest = std::min(smallest, font.size);
  }
  if (lowestPpi < limits.minPpi)
    out.push_back({TPrePrintIssue::LowResolution, &object,
                   QStringLiteral("%1: picture at %2 ppi at its printed size (%3 wanted)")
                       .arg(name, PpiText(lowestPpi), Number(limits.minPpi))});
  // The safe area is the next issue in order; it is added by the caller between these.
  if (thinnest < limits.minLinePoints)
    out.push_back({TPrePrintIssue::ThinLine, &object,
                   QStringLiteral("%1: line %2 pt thin (at least %3 pt wanted)")
                       .arg(name, Number(thinnest), Number(limits.minLinePoints))});
  if (smallest < limits.minTextPoints)
    out.push_back({TPrePrintIssue::SmallText, &object,
                   QStringLiteral("%1: text of %2 pt (at least %3 pt wanted)")
                       .arg(name, Number(smallest), Number(limits.minTextPoints))});
}

// The object's bounds in inches at 100 %.
QRectF InchBounds(const TKvGraphicControl& object, double pixelsPerInch) {
  return QRectF(object.Left() / pixelsPerInch, object.Top() / pixelsPerInch, object.Width() / pixelsPerInch,
                object.Height() / pixelsPerInch);
}

bool CrossesSafeArea(const QRectF& r, const TPrePrintLimits& limits) {
  if (r.width() <= 0 || r.height() <= 0) return false;
  const QRectF trim(0, 0, limits.width, limits.height);
  const QRectF safe = trim.adjusted(limits.safeMargin, limits.safeMargin, -limits.safeMargin, -limits.safeMargin);
  // An object on or past the trim runs into the bleed and is cut on purpose.
  const bool reachesTrim = r.left() <= kOnEdge || r.top() <= kOnEdge || r.right() >= trim.right() - kOnEdge ||
                           r.bottom() >= trim.bottom() - kOnEdge;
  if (reachesTrim) return false;
  const double e = 1e-9;
  return r.left() < safe.left() - e || r.top() < safe.top() - e || r.right() > safe.right() + e ||
         r.bottom() > safe.bottom() + e;
}

}  // namespace

std::vector<TPrePrintFinding> Check(TKvBasePanel& panel, const QString& backgroundFile, const TPrePrintLimits& limits) {
  std::vector<TPrePrintFinding> out;
  if (!backgroundFile.isEmpty() && QFileInfo::exists(backgroundFile)) {
    TPicture picture;
    if (picture.LoadFromFile(backgroundFile).isEmpty() && picture.HasGraphic() && Raster(*picture.Graphic())) {
      const double ppi = Ppi(*picture.Graphic(), 3.5, 2.0);
      if (ppi < limits.minPpi)
        out.push_back({TPrePrintIssue::LowResolution, nullptr,
                       QStringLiteral("Background picture at %1 ppi at its printed size (%2 wanted)")
                           .arg(PpiText(ppi), Number(limits.minPpi))});
    }
  }
  // Objects print from their 100 % places.
  const float zoom = panel.ScaleFactor();
  if (zoom != 1.0f) panel.SetScaleFactor(1.0f);
  const bool wasPrinting = panel.Printing();
  panel.SetPrinting(true);
  const double ppi = Screen::PixelsPerInch();
  for (TKvGraphicControl* object : panel.Objects()) {
    std::vector<TPrePrintFinding> found;
    CheckDrawing(*object, limits, found);
    if (CrossesSafeArea(InchBounds(*object, ppi), limits)) {
      const QString name = object->Name().isEmpty() ? QStringLiteral("An object") : object->Name();
      const auto at = std::find_if(found.begin(), found.end(),
                                   [](const TPrePrintFinding& f) { return f.issue != TPrePrintIssue::LowResolution; });
      found.insert(at, {TPrePrintIssue::CrossesSafeArea, object,
                        QStringLiteral("%1: crosses the safe area but not the trim").arg(name)});
    }
    out.insert(out.end(), found.begin(), found.end());
  }
  panel.SetPrinting(wasPrinting);
  if (zoom != 1.0f) panel.SetScaleFactor(zoom);
  return out;
}

}  // namespace pre_print
