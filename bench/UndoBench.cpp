// SPDX-License-Identifier: GPL-3.0-or-later
// The cost of undo on the benchmark card (four card texts, shapes, a line and
// a 72 x 72 image holding a 300 x 300 bitmap): recording one step (the card's
// state taken when the action starts and when it ends, compared, kept), and
// undoing one (the card read back onto the panel, the selection restored).
// The counters give the bytes the history holds (an object that did not
// change is kept once for all the steps) and what each step adds to them.

#include "core/CardHistory.h"
#include "core/Kvbcpanel.h"
#include "core/Kvfiler.h"
#include "core/Kvgraphc.h"
#include "objects/ObjectLibraries.h"

#include <benchmark/benchmark.h>
#include <QApplication>
#include <QTemporaryDir>

namespace {

QString Card(const char* name) { return QStringLiteral(ORVANEL_FIXTURES_DIR "/bench/") + QLatin1String(name); }

struct Bench {
  TComponent owner;
  TKvBusinessCardPanel* panel;
  TCardHistory* history;

  explicit Bench(const char* card, float zoom) {
    RegisterAllObjectLibraries();
    panel = new TKvBusinessCardPanel(&owner);
    panel->SetBounds(0, 0, 336, 192);
    if (!panel->LoadFromFile(Card(card)).ok) qFatal("cannot read the benchmark card");
    panel->SetScaleFactor(zoom);
    history = new TCardHistory(*panel);
    // A selected object, so that the step keeps a selection as well.
    panel->Handle().Select(panel->Objects().front());
  }
  ~Bench() { delete history; }

  // One user action: the first object moves one pixel.
  void Move(int dx) {
    const TPanelAction action(*panel, QStringLiteral("Move"));
    TKvGraphicControl* o = panel->Objects().front();
    o->SetLeft(o->Left() + dx);
  }
};

void Counters(benchmark::State& state, const TUndoHistory& steps, qsizetype cardSize) {
  const double n = static_cast<double>(std::max<std::size_t>(1, steps.Count()));
  // What the history holds beyond one copy of the card, per step.
  state.counters["kB_per_step"] = (static_cast<double>(steps.ByteSize()) - static_cast<double>(cardSize)) / n / 1024.0;
  state.counters["history_kB"] = static_cast<double>(steps.ByteSize()) / 1024.0;
  state.counters["card_kB"] = static_cast<double>(cardSize) / 1024.0;
  state.counters["steps"] = static_cast<double>(steps.Count());
}

void BM_RecordStep(benchmark::State& state, const char* card, float zoom) {
  Bench b(card, zoom);
  int dx = 1;
  for (auto _ : state) {
    b.Move(dx);
    dx = -dx;
  }
  Counters(state, b.history->Steps(), TKvLabelObjectFiler::WriteCard(*b.panel).size());
}

void BM_UndoStep(benchmark::State& state, const char* card, float zoom) {
  Bench b(card, zoom);
  int dx = 1;
  for (auto _ : state) {
    state.PauseTiming();
    if (!b.history->CanUndo()) {
      for (int i = 0; i < 50; ++i) {
        b.Move(dx);
        dx = -dx;
      }
    }
    state.ResumeTiming();
    b.history->Undo();
  }
  if (b.history->Steps().Count() == 0) state.SkipWithError("no steps were recorded");
}

BENCHMARK_CAPTURE(BM_RecordStep, bench_card, "bench-card.orv", 1.0f)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_RecordStep, bench_card_150, "bench-card.orv", 1.5f)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_RecordStep, bench_card_noimage, "bench-card-noimage.orv", 1.0f)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_UndoStep, bench_card, "bench-card.orv", 1.0f)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_UndoStep, bench_card_150, "bench-card.orv", 1.5f)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_UndoStep, bench_card_noimage, "bench-card-noimage.orv", 1.0f)->Unit(benchmark::kMillisecond);

}  // namespace
