// SPDX-License-Identifier: GPL-3.0-or-later
// Cards with many objects: a card of 1 000, 3 000, 10 000 or 100 000 small
// shapes and texts (one text in four objects) is written to a card file and
// read back, painted once at 100 %, and printed to a PDF file of 10 sheets.
// Each step is its own benchmark; counters: the objects read, the PDF's size
// and the process's peak memory.

#include "core/Kvbcpanel.h"
#include "core/Kvbcshape.h"
#include "core/Kvfiler.h"
#include "objects/ObjectLibraries.h"
#include "platform/report/ReportPrinter.h"
#include "print/LabelRun.h"
#include "text/Kvbclabel.h"

#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <QFile>
#include <QTemporaryDir>

namespace {

double PeakMegabytes() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

TKvBusinessCardPanel* MakePanel(TComponent& owner) {
  auto* panel = new TKvBusinessCardPanel(&owner);
  panel->SetBounds(0, 0, 336, 192);
  panel->SetDrawOutline(false);
  return panel;
}

// Writes a card of count objects spread over the card; the file's name.
QString WriteCard(const QTemporaryDir& dir, int count) {
  RegisterAllObjectLibraries();
  TComponent owner;
  TKvBusinessCardPanel* panel = MakePanel(owner);
  for (int i = 0; i < count; ++i) {
    const int x = (i * 37) % 310, y = (i * 23) % 176;
    if (i % 4 == 3) {
      auto* label = new TKvBusinessCardLabel(&owner);
      label->SetParent(panel);
      label->Loaded();
      label->SetCaption(QStringLiteral("Item %1").arg(i));
      label->Font().SetSize(6);
      panel->PlaceNewObject(label, {x, y, x + 26, y + 10});
    } else {
      auto* shape = new TBCShapes(&owner);
      shape->SetShape(i % 2 ? stEllipse : stRectangle);
      shape->Brush().SetColor(RGBColor(40 * (i % 6), 200 - i % 150, 30 * (i % 8)));
      shape->Loaded();
      panel->PlaceNewObject(shape, {x, y, x + 8 + i % 12, y + 6 + i % 9});
    }
  }
  const QString file = dir.filePath(QStringLiteral("many-%1.orv").arg(count));
  if (!panel->SaveToFile(file).ok) return QString();
  return file;
}

struct ReadCard {
  TComponent owner;
  TKvBusinessCardPanel* panel = nullptr;
  bool ok = false;
  explicit ReadCard(const QString& file) : panel(MakePanel(owner)) { ok = panel->LoadFromFile(file).ok; }
};

void BM_ReadManyObjects(benchmark::State& state) {
  const QTemporaryDir dir;
  const QString file = WriteCard(dir, static_cast<int>(state.range(0)));
  std::size_t objects = 0;
  for (auto _ : state) {
    ReadCard card(file);
    if (!card.ok) state.SkipWithError("the card could not be read");
    objects = card.panel->Objects().size();
  }
  state.counters["objects"] = static_cast<double>(objects);
  state.counters["peak_MB"] = PeakMegabytes();
}
BENCHMARK(BM_ReadManyObjects)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_PaintManyObjects(benchmark::State& state) {
  const QTemporaryDir dir;
  ReadCard card(WriteCard(dir, static_cast<int>(state.range(0))));
  if (!card.ok) state.SkipWithError("the card could not be read");
  for (auto _ : state) {
    card.panel->PaintNow();
    benchmark::DoNotOptimize(card.panel->Surface().constBits());
  }
  state.counters["peak_MB"] = PeakMegabytes();
}
BENCHMARK(BM_PaintManyObjects)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->UseRealTime();

// Ten sheets; the second argument 1 places the card as a form, 0 draws every card.
void BM_PrintManyObjects(benchmark::State& state) {
  const QTemporaryDir dir;
  ReadCard card(WriteCard(dir, static_cast<int>(state.range(0))));
  if (!card.ok) state.SkipWithError("the card could not be read");
  const QString pdf = dir.filePath(QStringLiteral("sheets.pdf"));
  qint64 bytes = 0;
  for (auto _ : state) {
    TReportPrinter printer;
    printer.SetCardsAsForms(state.range(1) != 0);
    printer.SetOutputFileName(pdf);
    TLabelRun run(*card.panel);
    run.SetLayout(TSheetLayout(), TPrintNudges());
    run.PageCount = 10;
    run.ProcessMessages = [] {};
    run.Bind(printer);
    if (!printer.Execute()) state.SkipWithError("the PDF could not be written");
    bytes = QFile(pdf).size();
  }
  state.counters["pdf_kB"] = static_cast<double>(bytes) / 1024.0;
  state.counters["peak_MB"] = PeakMegabytes();
}
BENCHMARK(BM_PrintManyObjects)
    ->ArgsProduct({{1000, 3000, 10000}, {0, 1}})
    ->ArgNames({"objects", "forms"})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK(BM_PrintManyObjects)
    ->Args({100000, 1})
    ->ArgNames({"objects", "forms"})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace
