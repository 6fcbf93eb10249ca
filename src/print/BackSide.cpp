// SPDX-License-Identifier: GPL-3.0-or-later
#include "print/BackSide.h"

#include "platform/base/IniFile.h"
#include "platform/graphics/Report.h"

#include <algorithm>
#include <cmath>

namespace back_side {

namespace {

const QString kPrinter = QStringLiteral("Printer");
const QString kBackTop = QStringLiteral("BackTopNudge");
const QString kBackLeft = QStringLiteral("BackLeftNudge");
const QString kFlip = QStringLiteral("DuplexFlip");

// The back nudges are read within the range the fine-tuning arrows reach.
int Bounded(int value) { return std::clamp(value, kMinNudge, kMaxNudge); }

}  // namespace

QPointF BackCorner(QPointF front, QSizeF card, QSizeF sheet, TDuplexFlip flip, const TBackNudges& nudges) {
  QPointF back = front;
  if (flip == TDuplexFlip::ShortEdge)
    back.setY(sheet.height() - front.y() - card.height());
  else
    back.setX(sheet.width() - front.x() - card.width());
  return back + QPointF(nudges.LeftNudge / 32.0, nudges.TopNudge / 32.0);
}

bool ParseFlip(const QString& text, TDuplexFlip& flip) {
  const QString t = text.trimmed().toLower();
  if (t == QLatin1String("long"))
    flip = TDuplexFlip::LongEdge;
  else if (t == QLatin1String("short"))
    flip = TDuplexFlip::ShortEdge;
  else if (t == QLatin1String("manual"))
    flip = TDuplexFlip::Manual;
  else
    return false;
  return true;
}

QString FlipName(TDuplexFlip flip) {
  switch (flip) {
    case TDuplexFlip::LongEdge: return QStringLiteral("long");
    case TDuplexFlip::ShortEdge: return QStringLiteral("short");
    case TDuplexFlip::Manual: return QStringLiteral("manual");
  }
  return QStringLiteral("long");
}

TBackNudges ReadBackNudges(const TIniFile& ini) {
  TBackNudges n;
  n.TopNudge = Bounded(ini.ReadInteger(kPrinter, kBackTop, 0));
  n.LeftNudge = Bounded(ini.ReadInteger(kPrinter, kBackLeft, 0));
  return n;
}

void WriteBackNudges(const TIniFile& ini, const TBackNudges& nudges) {
  ini.WriteInteger(kPrinter, kBackTop, nudges.TopNudge);
  ini.WriteInteger(kPrinter, kBackLeft, nudges.LeftNudge);
}

TDuplexFlip ReadDuplexFlip(const TIniFile& ini) {
  TDuplexFlip flip = TDuplexFlip::LongEdge;
  ParseFlip(ini.ReadString(kPrinter, kFlip, QStringLiteral("long")), flip);
  return flip;
}

void WriteDuplexFlip(const TIniFile& ini, TDuplexFlip flip) { ini.WriteString(kPrinter, kFlip, FlipName(flip)); }

namespace {

constexpr double kGridStep = 0.5;

ReportFont SmallFont() {
  ReportFont font;
  font.name = QStringLiteral("Arial");
  font.size = 7;
  return font;
}

// One side of the test page: the grid, each line numbered, with its lines at where they land on this side
// (place maps a point of the first side to this side).
template <typename Place>
void Grid(TBaseReport& report, QSizeF sheet, Place place) {
  report.SetPen(clBlack, psSolid, -1, pmCopy);
  report.SetFont(SmallFont());
  const int columns = static_cast<int>(std::floor(sheet.width() / kGridStep));
  const int rows = static_cast<int>(std::floor(sheet.height() / kGridStep));
  for (int c = 1; c < columns; ++c) {
    const QPointF top = place(QPointF(c * kGridStep, 0.25)),
                  bottom = place(QPointF(c * kGridStep, sheet.height() - 0.25));
    report.MoveTo(top.x(), top.y());
    report.LineTo(bottom.x(), bottom.y());
    const QPointF label = place(QPointF(c * kGridStep, 0.3));
    report.TextOut(label.x() + 0.02, std::min(label.y(), sheet.height() - 0.45), QString::number(c));
  }
  for (int r = 1; r < rows; ++r) {
    const QPointF left = place(QPointF(0.25, r * kGridStep)),
                  right = place(QPointF(sheet.width() - 0.25, r * kGridStep));
    report.MoveTo(left.x(), left.y());
    report.LineTo(right.x(), right.y());
    const QPointF label = place(QPointF(0.3, r * kGridStep));
    report.TextOut(std::min(label.x(), sheet.width() - 0.45) + 0.02, label.y() + 0.02, QString::number(r));
  }
}

}  // namespace

void PrintDuplexTestPage(TBaseReport& report, TDuplexFlip flip, const TBackNudges& nudges) {
  report.SetMarginLeft(0);
  report.SetMarginTop(0);
  const QSizeF sheet = report.PageSizeInches();
  const QPointF middle(sheet.width() / 2, sheet.height() / 2);
  Grid(report, sheet, [](QPointF p) { return p; });
  // Fine scales across the middle, a tick every 1/32 inch, numbered every 4.
  report.SetPen(clBlack, psSolid, -1, pmCopy);
  for (int i = -8; i <= 8; ++i) {
    const double x = middle.x() + 0.25 + i / 32.0, y = middle.y() + 0.25 + i / 32.0;
    const double tick = i % 4 == 0 ? 0.12 : 0.06;
    report.MoveTo(x, middle.y() - 0.6);
    report.LineTo(x, middle.y() - 0.6 + tick);
    report.MoveTo(middle.x() - 0.6, y);
    report.LineTo(middle.x() - 0.6 + tick, y);
    if (i % 4 == 0) {
      report.TextOut(x - 0.03, middle.y() - 0.48, QString::number(i));
      report.TextOut(middle.x() - 0.46, y - 0.05, QString::number(i));
    }
  }
  report.TextOut(0.3, sheet.height() - 0.45, QStringLiteral("Duplex Test Page: side 1"));
  report.NewPage();
  // Side 2: the same grid where the first side's lines lie behind it, so that any offset is the printer's.
  const auto place = [&](QPointF p) { return BackCorner(p, QSizeF(0, 0), sheet, flip, nudges); };
  Grid(report, sheet, place);
  // Long pointers on the second side cross the first side's scales at the offset of this side.
  const QPointF across = place(QPointF(middle.x() + 0.25, middle.y() - 0.6));
  const QPointF down = place(QPointF(middle.x() - 0.6, middle.y() + 0.25));
  report.SetPen(clRed, psSolid, -1, pmCopy);
  report.MoveTo(across.x(), across.y() - 0.3);
  report.LineTo(across.x(), across.y() + 0.3);
  report.MoveTo(down.x() - 0.3, down.y());
  report.LineTo(down.x() + 0.3, down.y());
  report.SetFont(SmallFont());
  report.TextOut(0.3, sheet.height() - 0.45, QStringLiteral("Duplex Test Page: side 2 (flip: %1)").arg(FlipName(flip)));
}

}  // namespace back_side
