// SPDX-License-Identifier: GPL-3.0-or-later
// One full repaint of a card panel at 150 % holding 200 shapes of the three
// kinds, composed off screen as the design surface paints itself.

#include "core/Kvbcpanel.h"
#include "core/Kvbcshape.h"

#include <benchmark/benchmark.h>
#include <QApplication>

namespace {

void BM_FullRepaint150(benchmark::State& state) {
  TComponent owner;
  auto* panel = new TKvBusinessCardPanel(&owner);
  panel->SetBounds(0, 0, 336, 192);
  panel->SetShape(lsRoundRect);
  panel->SetDrawOutline(true);
  panel->SetShowGrid(true);
  const TShapeType kinds[] = {stRectangle, stEllipse, stRoundRect};
  for (int i = 0; i < 200; ++i) {
    auto* s = new TBCShapes(&owner);
    s->SetShape(kinds[i % 3]);
    s->Pen().SetWidth(1 + i % 4);
    s->Brush().SetColor(RGBColor(40 * (i % 6), 255 - i, 30 * (i % 8)));
    s->Loaded();
    const int x = (i * 37) % 300, y = (i * 23) % 170;
    panel->PlaceNewObject(s, {x, y, x + 20 + i % 40, y + 15 + i % 25});
  }
  panel->SetScaleFactor(1.5f);
  for (auto _ : state) {
    panel->PaintNow();
    benchmark::DoNotOptimize(panel->Surface().constBits());
  }
}
BENCHMARK(BM_FullRepaint150)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
