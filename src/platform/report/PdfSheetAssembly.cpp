// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/report/PdfSheetAssembly.h"

#include "platform/base/SafeWrite.h"

#include <QIODevice>

#include <unistd.h>
#include <cstdio>
#include <exception>
#include <map>
#include <memory>
#include <set>
#include <stdexcept>
#include <string>

#include <qpdf/Pipeline.hh>
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFObjectHandle.hh>
#include <qpdf/QPDFPageDocumentHelper.hh>
#include <qpdf/QPDFPageObjectHelper.hh>
#include <qpdf/QPDFWriter.hh>

namespace {

std::string Number(double v) {
  char text[32];
  std::snprintf(text, sizeof text, "%.4f", v);
  return text;
}

// The writer's output into a device, in blocks; a write that fails stops the
// writer with the device's reason.
class TDevicePipeline : public Pipeline {
 public:
  explicit TDevicePipeline(QIODevice& device) : Pipeline("sheets", nullptr), device_(device) {}

  void write(unsigned char const* data, size_t len) override {
    block_.append(reinterpret_cast<const char*>(data), len);
    if (block_.size() >= kBlock) Send();
  }
  void finish() override { Send(); }
  // Why writing failed; empty while it did not.
  const QString& Failure() const { return failure_; }

 private:
  static constexpr size_t kBlock = 1 << 16;

  void Send() {
    if (block_.empty()) return;
    if (!WriteAll(device_, block_.data(), static_cast<qint64>(block_.size()), failure_))
      throw std::runtime_error("the output could not be written");
    block_.clear();
  }

  QIODevice& device_;
  std::string block_;
  QString failure_;
};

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

bool AssembleSheets(int pdfFile, const TPdfSheetPlan& plan, QIODevice& out, QString& error) {
  const int sheets = plan.sheets;
  const std::vector<int>& engineSheets = plan.engineSheets;
  TDevicePipeline output(out);
  try {
    // Read from the file as the document needs it, through a descriptor of its own.
    const int own = ::dup(pdfFile);
    FILE* input = own >= 0 ? ::fdopen(own, "rb") : nullptr;
    if (!input) {
      if (own >= 0) ::close(own);
      error = QStringLiteral("The PDF writer's file could not be read");
      return false;
    }
    QPDF document;
    document.setSuppressWarnings(true);
    document.processFile("sheets", input, true);
    QPDFPageDocumentHelper pageTree(document);
    std::vector<QPDFPageObjectHelper> pages = pageTree.getAllPages();
    const size_t enginePages = engineSheets.size();
    if (pages.size() != enginePages + static_cast<size_t>(plan.cards)) {
      error = QStringLiteral("The PDF writer made %1 pages instead of %2")
                  .arg(pages.size())
                  .arg(enginePages + static_cast<size_t>(plan.cards));
      return false;
    }

    // Each card page as a form, and where the card's corner lies in the form's space.
    std::vector<QPDFObjectHandle> forms;
    std::vector<double> cornerY;
    for (size_t c = 0; c < static_cast<size_t>(plan.cards); ++c) {
      QPDFPageObjectHelper& cardPage = pages[enginePages + c];
      forms.push_back(cardPage.getFormXObjectForPage());
      cornerY.push_back(cardPage.getMediaBox().getArrayAsRectangle().ury - 72 * plan.originY);
    }

    // What each sheet places, in the order it was placed.
    QPDFObjectHandle mediaBox = pages[0].getMediaBox().shallowCopy();
    const double sheetTop = mediaBox.getArrayAsRectangle().ury;
    std::vector<std::string> placements(static_cast<size_t>(sheets));
    std::vector<std::set<int>> cardsOn(static_cast<size_t>(sheets));
    for (const TPdfPlacement& p : plan.placements) {
      if (p.sheet < 0 || p.sheet >= sheets) continue;
      const double tx = 72 * (p.x - plan.originX);
      const double ty = (sheetTop - 72 * p.y) - cornerY[static_cast<size_t>(p.card)];
      placements[static_cast<size_t>(p.sheet)] +=
          "q 1 0 0 1 " + Number(tx) + " " + Number(ty) + " cm " + TSheetAssembly::FormName(p.card) + " Do Q\n";
      cardsOn[static_cast<size_t>(p.sheet)].insert(p.card);
    }

    TSheetAssembly assembly(document, forms);
    std::vector<QPDFObjectHandle> finished;
    size_t engine = 0;
    for (int s = 0; s < sheets; ++s) {
      const size_t i = static_cast<size_t>(s);
      const bool ownPage = engine < enginePages && engineSheets[engine] == s;
      const bool ownDrawing = ownPage && (s != 0 || plan.firstSheetDraws);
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
    writer.setOutputPipeline(&output);
    writer.setCompressStreams(true);
    writer.setObjectStreamMode(qpdf_o_disable);
    writer.write();
    return true;
  } catch (const std::exception& e) {
    // A file that could not be written says why, as any other.
    error = !output.Failure().isEmpty()
                ? output.Failure()
                : QStringLiteral("The sheets could not be put together: %1").arg(QString::fromLocal8Bit(e.what()));
    return false;
  }
}
