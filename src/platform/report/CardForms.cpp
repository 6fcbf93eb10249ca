// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/report/CardForms.h"

#include "platform/report/ReportExecutor.h"

#include <QDataStream>
#include <QIODevice>
#include <QPageSize>
#include <QPagedPaintDevice>
#include <QPainter>
#include <cmath>
#include <exception>
#include <qpdf/Buffer.hh>
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFObjectHandle.hh>
#include <qpdf/QPDFPageDocumentHelper.hh>
#include <qpdf/QPDFPageObjectHelper.hh>
#include <qpdf/QPDFWriter.hh>
#include <set>
#include <string>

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

std::string Number(double v) {
  char text[32];
  std::snprintf(text, sizeof text, "%.4f", v);
  return text;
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
  cards_.clear();
  byKey_.clear();
  byContent_.clear();
  placements_.clear();
}

int TCardForms::Find(const QByteArray& key, const TCardDrawing& draw, const TReportDeviceData& device) {
  if (!key.isEmpty()) {
    const auto known = byKey_.constFind(key);
    if (known != byKey_.constEnd()) return *known;
  }
  TCardRecorder recorder(device);
  draw(recorder, originX_, originY_);
  QByteArray content = ContentKey(recorder.ops);
  int card = -1;
  const auto same = byContent_.constFind(content);
  if (same != byContent_.constEnd()) {
    card = *same;
  } else {
    card = static_cast<int>(cards_.size());
    cards_.push_back(std::move(recorder.ops));
    byContent_.insert(std::move(content), card);
  }
  if (!key.isEmpty()) byKey_.insert(key, card);
  return card;
}

void TCardForms::Place(int page, double x, double y, const QByteArray& key, const TCardDrawing& draw,
                       const TReportDeviceData& device) {
  placements_.push_back(Placement{page, x, y, Find(key, draw, device)});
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

bool TCardForms::Assemble(const QByteArray& pdf, int sheetPages, QByteArray& out, QString& error) const {
  try {
    QPDF document;
    document.setSuppressWarnings(true);
    document.processMemoryFile("sheets", pdf.constData(), static_cast<size_t>(pdf.size()));
    QPDFPageDocumentHelper pageTree(document);
    std::vector<QPDFPageObjectHelper> pages = pageTree.getAllPages();
    if (pages.size() != static_cast<size_t>(sheetPages) + cards_.size()) {
      error = QStringLiteral("The PDF writer made %1 pages instead of %2")
                  .arg(pages.size())
                  .arg(sheetPages + static_cast<int>(cards_.size()));
      return false;
    }

    // Each card page as a form, and where its corner lies in the form's space.
    std::vector<QPDFObjectHandle> forms;
    std::vector<double> cornerY;
    for (size_t c = 0; c < cards_.size(); ++c) {
      QPDFPageObjectHelper& cardPage = pages[static_cast<size_t>(sheetPages) + c];
      forms.push_back(cardPage.getFormXObjectForPage());
      const QPDFObjectHandle::Rectangle box = cardPage.getMediaBox().getArrayAsRectangle();
      cornerY.push_back(box.ury - 72 * originY_);
    }

    // Every sheet draws what it drew, then its cards.
    std::vector<std::string> contents(static_cast<size_t>(sheetPages));
    std::vector<std::set<int>> used(static_cast<size_t>(sheetPages));
    for (const Placement& p : placements_) {
      if (p.page < 0 || p.page >= sheetPages) continue;
      const QPDFObjectHandle::Rectangle sheetBox =
          pages[static_cast<size_t>(p.page)].getMediaBox().getArrayAsRectangle();
      const double tx = 72 * (p.x - originX_);
      const double ty = (sheetBox.ury - 72 * p.y) - cornerY[static_cast<size_t>(p.card)];
      contents[static_cast<size_t>(p.page)] +=
          "q 1 0 0 1 " + Number(tx) + " " + Number(ty) + " cm /OrvCard" + std::to_string(p.card) + " Do Q\n";
      used[static_cast<size_t>(p.page)].insert(p.card);
    }
    for (int s = 0; s < sheetPages; ++s) {
      if (contents[static_cast<size_t>(s)].empty()) continue;
      QPDFPageObjectHelper& sheet = pages[static_cast<size_t>(s)];
      // Sheets may share one resource dictionary; each gets its own with the forms it places.
      QPDFObjectHandle resources = sheet.getAttribute("/Resources", true);
      if (!resources.isDictionary()) {
        resources = QPDFObjectHandle::newDictionary();
        sheet.getObjectHandle().replaceKey("/Resources", resources);
      }
      QPDFObjectHandle xobjects = resources.getKey("/XObject");
      if (!xobjects.isDictionary()) {
        xobjects = QPDFObjectHandle::newDictionary();
      } else {
        xobjects = xobjects.shallowCopy();
      }
      resources.replaceKey("/XObject", xobjects);
      for (int card : used[static_cast<size_t>(s)])
        xobjects.replaceKey("/OrvCard" + std::to_string(card), forms[static_cast<size_t>(card)]);
      sheet.addPageContents(QPDFObjectHandle::newStream(&document, "q\n"), true);
      sheet.addPageContents(QPDFObjectHandle::newStream(&document, "Q\n" + contents[static_cast<size_t>(s)]), false);
    }
    for (size_t c = 0; c < cards_.size(); ++c) pageTree.removePage(pages[static_cast<size_t>(sheetPages) + c]);

    QPDFWriter writer(document);
    writer.setOutputMemory();
    writer.setCompressStreams(true);
    writer.setObjectStreamMode(qpdf_o_disable);
    writer.write();
    const std::shared_ptr<Buffer> buffer = writer.getBufferSharedPointer();
    out = QByteArray(reinterpret_cast<const char*>(buffer->getBuffer()), static_cast<qsizetype>(buffer->getSize()));
    return true;
  } catch (const std::exception& e) {
    error = QStringLiteral("The sheets could not be put together: %1").arg(QString::fromLocal8Bit(e.what()));
    return false;
  }
}
