// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/report/CardForms.h"

#include "platform/report/ReportExecutor.h"

#include <QCryptographicHash>
#include <QDataStream>
#include <QIODevice>
#include <QPageSize>
#include <QPagedPaintDevice>
#include <QPainter>
#include <cmath>
#include <exception>
#include <map>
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
                       const TReportDeviceData& device) {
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
    if (page != placingSheet_) return false;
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

namespace {

// The finished document's pages, one a sheet, from the engine's pages and
// pages of our own.
class TSheetAssembly {
 public:
  TSheetAssembly(QPDF& document, const std::vector<QPDFObjectHandle>& forms)
      : document_(document), forms_(forms), resources_(document.makeIndirectObject(SharedResources(forms))) {}

  // A sheet that only places cards: its content is a stream shared with every sheet that places the same.
  QPDFObjectHandle PlacingSheet(const QPDFObjectHandle& mediaBox, const std::string& placements) {
    QPDFObjectHandle page = QPDFObjectHandle::newDictionary();
    page.replaceKey("/Type", QPDFObjectHandle::newName("/Page"));
    page.replaceKey("/MediaBox", mediaBox);
    page.replaceKey("/Resources", resources_);
    page.replaceKey("/Contents", Contents(placements));
    return document_.makeIndirectObject(page);
  }

  // A sheet the engine drew on: its own drawing first, then its cards.
  void AddPlacements(QPDFPageObjectHelper& sheet, const std::string& placements, const std::set<int>& cards) {
    QPDFObjectHandle resources = sheet.getAttribute("/Resources", true);
    if (!resources.isDictionary()) {
      resources = QPDFObjectHandle::newDictionary();
      sheet.getObjectHandle().replaceKey("/Resources", resources);
    }
    QPDFObjectHandle xobjects = resources.getKey("/XObject");
    xobjects = xobjects.isDictionary() ? xobjects.shallowCopy() : QPDFObjectHandle::newDictionary();
    resources.replaceKey("/XObject", xobjects);
    for (int card : cards) xobjects.replaceKey(FormName(card), forms_[static_cast<size_t>(card)]);
    sheet.addPageContents(QPDFObjectHandle::newStream(&document_, "q\n"), true);
    sheet.addPageContents(QPDFObjectHandle::newStream(&document_, "Q\n" + placements), false);
  }

  static std::string FormName(int card) { return "/OrvCard" + std::to_string(card); }

 private:
  static QPDFObjectHandle SharedResources(const std::vector<QPDFObjectHandle>& forms) {
    QPDFObjectHandle xobjects = QPDFObjectHandle::newDictionary();
    for (size_t c = 0; c < forms.size(); ++c) xobjects.replaceKey(FormName(static_cast<int>(c)), forms[c]);
    QPDFObjectHandle resources = QPDFObjectHandle::newDictionary();
    resources.replaceKey("/XObject", xobjects);
    return resources;
  }

  QPDFObjectHandle Contents(const std::string& placements) {
    const auto known = contents_.find(placements);
    if (known != contents_.end()) return known->second;
    QPDFObjectHandle stream = QPDFObjectHandle::newStream(&document_, placements);
    contents_.emplace(placements, stream);
    return stream;
  }

  QPDF& document_;
  const std::vector<QPDFObjectHandle>& forms_;
  QPDFObjectHandle resources_;
  std::map<std::string, QPDFObjectHandle> contents_;
};

}  // namespace

bool TCardForms::Assemble(const QByteArray& pdf, int sheets, QByteArray& out, QString& error) const {
  try {
    QPDF document;
    document.setSuppressWarnings(true);
    document.processMemoryFile("sheets", pdf.constData(), static_cast<size_t>(pdf.size()));
    QPDFPageDocumentHelper pageTree(document);
    std::vector<QPDFPageObjectHelper> pages = pageTree.getAllPages();
    const size_t enginePages = drawnSheets_.size();
    if (pages.size() != enginePages + cards_.size()) {
      error = QStringLiteral("The PDF writer made %1 pages instead of %2")
                  .arg(pages.size())
                  .arg(enginePages + cards_.size());
      return false;
    }

    // Each card page as a form, and where the card's corner lies in the form's space.
    std::vector<QPDFObjectHandle> forms;
    std::vector<double> cornerY;
    for (size_t c = 0; c < cards_.size(); ++c) {
      QPDFPageObjectHelper& cardPage = pages[enginePages + c];
      forms.push_back(cardPage.getFormXObjectForPage());
      cornerY.push_back(cardPage.getMediaBox().getArrayAsRectangle().ury - 72 * originY_);
    }

    // What each sheet places, in the order it was placed.
    QPDFObjectHandle mediaBox = pages[0].getMediaBox().shallowCopy();
    const double sheetTop = mediaBox.getArrayAsRectangle().ury;
    std::vector<std::string> placements(static_cast<size_t>(sheets));
    std::vector<std::set<int>> cardsOn(static_cast<size_t>(sheets));
    for (const Placement& p : placements_) {
      if (p.page < 0 || p.page >= sheets) continue;
      const double tx = 72 * (p.x - originX_);
      const double ty = (sheetTop - 72 * p.y) - cornerY[static_cast<size_t>(p.card)];
      placements[static_cast<size_t>(p.page)] +=
          "q 1 0 0 1 " + Number(tx) + " " + Number(ty) + " cm " + TSheetAssembly::FormName(p.card) + " Do Q\n";
      cardsOn[static_cast<size_t>(p.page)].insert(p.card);
    }

    TSheetAssembly assembly(document, forms);
    std::vector<QPDFObjectHandle> finished;
    size_t engine = 0;
    for (int s = 0; s < sheets; ++s) {
      const size_t i = static_cast<size_t>(s);
      const bool ownPage = engine < enginePages && drawnSheets_[engine] == s;
      const bool ownDrawing = ownPage && (s != 0 || firstSheetDraws_);
      if (ownDrawing) {
        if (!placements[i].empty()) assembly.AddPlacements(pages[engine], placements[i], cardsOn[i]);
        finished.push_back(pages[engine].getObjectHandle());
      } else {
        finished.push_back(assembly.PlacingSheet(mediaBox, placements[i]));
      }
      if (ownPage) ++engine;
    }
    // The page tree becomes the finished sheets at once (page by page removal takes time in the square of the pages).
    QPDFObjectHandle tree = document.getRoot().getKey("/Pages");
    for (QPDFObjectHandle& page : finished) page.replaceKey("/Parent", tree);
    tree.replaceKey("/Kids", QPDFObjectHandle::newArray(finished));
    tree.replaceKey("/Count", QPDFObjectHandle::newInteger(static_cast<long long>(finished.size())));
    document.updateAllPagesCache();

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
