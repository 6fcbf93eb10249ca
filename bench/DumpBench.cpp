// SPDX-License-Identifier: GPL-3.0-or-later
// Dumping a card as orvanel-batch dump does: the card file is read onto a
// panel (every object created, named and given its properties) and every
// published property of every object is visited and turned into text.
// Cards of 100, 1 000 and 5 000 objects (5 000 is the most a card file may
// hold), alternately shapes and card texts, so the time per object shows
// whether reading stays linear in the number of objects.

#include "core/Kvbcpanel.h"
#include "core/Kvbcshape.h"
#include "core/Kvfiler.h"
#include "core/Kvgraphc.h"

#include "objects/ObjectLibraries.h"
#include "text/Kvbclabel.h"

#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <QTemporaryDir>

namespace {

// The bytes of a card file holding n objects with distinct names, as a user's card would.
QByteArray CardOf(int n) {
  TComponent owner;
  auto* panel = new TKvBusinessCardPanel(&owner);
  panel->SetBounds(0, 0, 336, 192);
  std::vector<const TKvGraphicControl*> objects;
  for (int i = 0; i < n; ++i) {
    TKvGraphicControl* o = nullptr;
    if (i % 2 == 0) {
      auto* s = new TBCShapes(&owner);
      s->SetShape(i % 4 == 0 ? stRectangle : stEllipse);
      o = s;
    } else {
      auto* t = new TKvBusinessCardLabel(&owner);
      t->SetCaption(QStringLiteral("Text %1").arg(i));
      o = t;
    }
    o->SetParent(panel);
    o->Loaded();
    o->SetName(QStringLiteral("Object%1").arg(i + 1));
    o->SetBounds((i * 7) % 300, (i * 5) % 170, 30, 16);
    objects.push_back(o);
  }
  return TKvLabelObjectFiler::WriteObjects(objects);
}

void BM_DumpCard(benchmark::State& state) {
  RegisterAllObjectLibraries();
  const int n = static_cast<int>(state.range(0));
  const QByteArray bytes = CardOf(n);
  qsizetype textSize = 0;
  for (auto _ : state) {
    TComponent owner;
    auto* panel = new TKvBusinessCardPanel(&owner);
    panel->SetBounds(0, 0, 336, 192);
    const TFilerResult read = TKvLabelObjectFiler::ReadObjects(&owner, *panel, bytes);
    if (!read.ok || read.objects.size() != static_cast<std::size_t>(n)) {
      state.SkipWithError("the card could not be read");
      break;
    }
    QString text;
    for (const TKvGraphicControl* o : read.objects)
      ForEachProperty(*o, o->ClassInfo(), [&](const TPropertyVisit& v) {
        text += v.fileName;
        text += QLatin1Char('\n');
      });
    textSize = text.size();
    benchmark::DoNotOptimize(textSize);
  }
  state.counters["objects"] = n;
  state.counters["us_per_object"] = benchmark::Counter(
      static_cast<double>(n), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_DumpCard)->Arg(100)->Arg(1000)->Arg(5000)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
