// SPDX-License-Identifier: GPL-3.0-or-later
// Cards with many objects: a card of 1 000, 3 000, 10 000 or 100 000 small
// shapes and texts (one text in four objects) is written to a card file and
// read back, painted once at 100 %, and printed to a PDF file of 10 sheets.
// Each step is its own benchmark; counters: the objects read, the PDF's size
// and the process's peak memory.

#include "ManyObjectsCard.h"
#include "core/Kvbcpanel.h"
#include "core/Kvfiler.h"
#include "platform/report/ReportPrinter.h"
#include "print/LabelRun.h"

#include "BenchPdf.h"

#include <benchmark/benchmark.h>

#include <QFile>
#include <QTemporaryDir>

namespace {

// Writes a card of count objects spread over the card; the file's name.
QString WriteCard(const QTemporaryDir& dir, int count) {
  const QString file = dir.filePath(QStringLiteral("many-%1.orv").arg(count));
  return WriteManyObjectsCard(file, count) ? file : QString();
}

struct ReadCard {
  TComponent owner;
  TKvBusinessCardPanel* panel = nullptr;
  bool ok = false;
  explicit ReadCard(const QString& file) : panel(MakeBenchPanel(owner)) { ok = panel->LoadFromFile(file).ok; }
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
