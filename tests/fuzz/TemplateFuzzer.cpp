// SPDX-License-Identifier: GPL-3.0-or-later
// Feeds arbitrary bytes to the card stock template reader. Reading never
// fails; every stock offered is a layout the program accepts, and the
// stocks written back in the same format read again as the same stocks.

#include "print/stock/GlabelsTemplates.h"

#include <QCoreApplication>
#include <cstdint>
#include <cstdlib>

namespace {
void Check(bool condition) {
  if (!condition) std::abort();
}
}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  static QCoreApplication app(*argc, *argv);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
  TTemplateLimits limits;
  limits.maxElements = 5000;
  const TTemplateReadResult r =
      ReadTemplates(bytes, QStringLiteral("fuzz-templates.xml"), TStockSource::Glabels, limits);
  Check(r.offered >= static_cast<int>(r.stocks.size()));
  for (const TStock& s : r.stocks) Check(LayoutProblem(s.layout).isEmpty());
  const TTemplateReadResult again =
      ReadTemplates(WriteTemplates(r.stocks), QStringLiteral("again.xml"), TStockSource::User, limits);
  Check(again.errors.isEmpty());
  Check(again.stocks.size() == r.stocks.size());
  for (std::size_t i = 0; i < r.stocks.size(); ++i) {
    Check(again.stocks[i].Name() == r.stocks[i].Name());
    Check(again.stocks[i].layout.Across == r.stocks[i].layout.Across);
    Check(again.stocks[i].layout.Papersize == r.stocks[i].layout.Papersize);
  }
  return 0;
}
