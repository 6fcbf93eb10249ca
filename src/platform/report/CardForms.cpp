// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/report/CardForms.h"

#include "platform/report/PdfSheetAssembly.h"
#include "platform/report/ReportExecutor.h"

#include <QCryptographicHash>
#include <QDataStream>
#include <QIODevice>
#include <QPageSize>
#include <QPagedPaintDevice>
#include <QPainter>
#include <cmath>

namespace {

// A report form that keeps what a card draws.
class TCardRecorder : public TBaseReport {
 public:
  explicit TCardRecorder(const TReportDeviceData& device) { device_ = device; }
  std::vector<ReportOp> ops;

 protected:
  void Emit(const ReportOp& op) override { ops.push_back(op); }
};

// Everything an operation draws with, so that two cards whose operations
// serialise alike draw alike. Pictures are told apart by their object: a run
// hands every card the same picture object.
QByteArray ContentKey(const std::vector<ReportOp>& ops) {
  QByteArray bytes;
  QDataStream out(&bytes, QIODevice::WriteOnly);
  for (const ReportOp& op : ops) {
    out << static_cast<qint32>(op.kind) << static_cast<quint32>(op.args.size());
    for (double a : op.args) out << a;
    out << op.dots << op.text;
    out << static_cast<quint32>(op.pen.color) << static_cast<qint32>(op.pen.style) << op.pen.width
        << static_cast<qint32>(op.pen.mode);
    out << static_cast<quint32>(op.brush.color) << static_cast<qint32>(op.brush.style) << op.brush.bitmap.cacheKey();
    out << op.font.name << op.font.size << static_cast<qint32>(op.font.style) << static_cast<quint32>(op.font.color)
        << op.font.rotation;
    out << static_cast<quint64>(reinterpret_cast<quintptr>(op.graphic.get()));
  }
  return bytes;
}

// A card's own page: the sheet's size on every side of the card, so that
// whatever of the card would show on the sheet fits the form.
QSize CardPagePoints(QSizeF sheetInches) {
  return QSize(static_cast<int>(std::ceil(sheetInches.width() * 3 * 72)),
               static_cast<int>(std::ceil(sheetInches.height() * 3 * 72)));
}

}  // namespace

void TCardForms::SetSheet(QSizeF sheetInches, double sourceDpi) {
  sheet_ = sheetInches;
  // The card's corner on its page lies on a whole source dot, so that the
  // dots of its polygons are the sheet's moved by whole dots.
  originX_ = std::round(sheetInches.width() * sourceDpi) / sourceDpi;
  originY_ = std::round(sheetInches.height() * sourceDpi) / sourceDpi;
}

void TCardForms::Clear() {
  drawnSheets_.assign(1, 0);
  firstSheetDraws_ = false;
  cards_.clear();
  forms_.clear();
  placingSheet_ = -1;
  placements_.clear();
}

namespace {

std::vector<ReportOp> Record(const TCardDrawing& draw, const TReportDeviceData& device, double x, double y) {
  TCardRecorder recorder(device);
  draw(recorder, x, y);
  return std::move(recorder.ops);
}

}  // namespace

bool TCardForms::Place(int page, double x, double y, const QByteArray& key, const TCardDrawing& draw,
                       const TReportDeviceData& device, bool repeats) {
  // Keys given and keys made from content never meet.
  QByteArray id;
  std::vector<ReportOp> ops;
  bool recorded = false;
  if (key.isEmpty()) {
    ops = Record(draw, device, originX_, originY_);
    recorded = true;
    id = QByteArrayLiteral("content:") + QCryptographicHash::hash(ContentKey(ops), QCryptographicHash::Sha256);
  } else {
    id = QByteArrayLiteral("key:") + key;
  }
  auto known = forms_.find(id);
  // A card met for the first time is drawn where it lies, since a form pays only from its second
  // placement. But the engine's drawing of a sheet comes before the forms placed on it, so once a
  // sheet placed a form, every later card of that sheet is placed too: cards that overlap keep
  // their order.
  if (known == forms_.end()) {
    known = forms_.insert(id, -1);
    if (page != placingSheet_ && !repeats) return false;
  }
  placingSheet_ = page;
  if (*known < 0) {
    if (!recorded) ops = Record(draw, device, originX_, originY_);
    *known = static_cast<int>(cards_.size());
    cards_.push_back(std::move(ops));
  }
  placements_.push_back(Placement{page, x, y, *known});
  return true;
}

void TCardForms::PaintCards(QPagedPaintDevice& pages, QPainter& painter, double dpi, double sourceDpi) {
  const QPageSize cardPage(CardPagePoints(sheet_), QString(), QPageSize::ExactMatch);
  for (const std::vector<ReportOp>& ops : cards_) {
    pages.setPageSize(cardPage);
    pages.newPage();
    TReportExecutor executor(painter, dpi, dpi, sourceDpi, sourceDpi);
    for (const ReportOp& op : ops) executor.Paint(op);
  }
}

bool TCardForms::SheetDraws(int sheet) {
  if (sheet == 0) {
    firstSheetDraws_ = true;
    return false;
  }
  if (drawnSheets_.back() == sheet) return false;
  drawnSheets_.push_back(sheet);
  return true;
}

bool TCardForms::Assemble(int pdfFile, int sheets, QIODevice& out, QString& error) const {
  TPdfSheetPlan plan;
  plan.sheets = sheets;
  plan.engineSheets = drawnSheets_;
  plan.firstSheetDraws = firstSheetDraws_;
  plan.cards = static_cast<int>(cards_.size());
  plan.originX = originX_;
  plan.originY = originY_;
  plan.placements.reserve(placements_.size());
  for (const Placement& p : placements_) plan.placements.push_back(TPdfPlacement{p.page, p.x, p.y, p.card});
  return AssembleSheets(pdfFile, plan, out, error);
}
