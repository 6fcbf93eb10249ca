// SPDX-License-Identifier: GPL-3.0-or-later
// Multi-line text: one re-wrap of a 40-line block of 2 000 characters at each
// zoom step, and one full repaint at 150 % of a card holding 50 wrapped
// blocks among 200 objects.

#include "core/Kvbcpanel.h"
#include "core/Kvbcshape.h"
#include "text/Kvpmlabel.h"
#include "text/TextObjects.h"
#include "text/WordWrap.h"

#include <benchmark/benchmark.h>
#include <QApplication>

namespace {

// Five paragraphs of ordinary words, 2 000 characters in all.
QStringList Block() {
  const QString words = QStringLiteral(
      "Orvanel prints business cards on sheets of card stock with texts shapes and pictures laid out by hand ");
  QString all;
  while (all.size() < 2000) all += words;
  all.truncate(2000);
  QStringList paragraphs;
  for (int i = 0; i < 5; ++i) paragraphs << all.mid(i * 400, 400);
  return paragraphs;
}

TFont Arial10() {
  TFont f;
  f.SetName(QStringLiteral("Arial"));
  f.SetSize(10);
  return f;
}

// The width at which the block wraps into 40 lines at 100 %.
int FortyLineWidth(const QStringList& block) {
  for (int w = 150; w < 1000; ++w)
    if (WrapParagraphs(block, Arial10(), WrapAreaWidth(w)).size() <= 40) return w;
  return 1000;
}

TKvMultiLineLabel* AddBlock(TComponent& owner, TKvBusinessCardPanel& panel, const QStringList& items, TRect r) {
  auto* text = new TKvMultiLineLabel(&owner);
  text->Loaded();
  text->Font().Assign(Arial10());
  text->SetOwnFont(true);
  panel.PlaceNewObject(text, r);
  text->SetItems(items);
  text->SetWordWrap(true);
  return text;
}

void BM_RewrapBlock(benchmark::State& state) {
  RegisterTextObjects();
  TComponent owner;
  auto* panel = new TKvBusinessCardPanel(&owner);
  panel->SetBounds(0, 0, 336, 192);
  const QStringList block = Block();
  TKvMultiLineLabel* text = AddBlock(owner, *panel, block, {0, 0, FortyLineWidth(block), 600});
  panel->SetScaleFactor(static_cast<float>(state.range(0)) / 100.0f);
  for (auto _ : state) {
    text->Rewrap();
    benchmark::DoNotOptimize(text->WrappedLines().size());
  }
  state.counters["lines"] = static_cast<double>(text->WrappedLines().size());
  state.counters["chars"] = static_cast<double>(block.join(QString()).size());
}
BENCHMARK(BM_RewrapBlock)->DenseRange(50, 200, 25)->Unit(benchmark::kMicrosecond);

void BM_RepaintWithWrappedText150(benchmark::State& state) {
  RegisterTextObjects();
  TComponent owner;
  auto* panel = new TKvBusinessCardPanel(&owner);
  panel->SetBounds(0, 0, 336, 192);
  panel->SetShape(lsRoundRect);
  panel->SetDrawOutline(true);
  panel->SetShowGrid(true);
  const TShapeType kinds[] = {stRectangle, stEllipse, stRoundRect};
  const QStringList lines = {QStringLiteral("Jane Doe, Managing Director, Example Trading Company"),
                             QStringLiteral("12 High Street, Springfield, telephone 555 0100")};
  for (int i = 0; i < 200; ++i) {
    const int x = (i * 37) % 300, y = (i * 23) % 170;
    if (i % 4 == 0) {
      AddBlock(owner, *panel, lines, {x, y, x + 90 + i % 40, y + 40});
      continue;
    }
    auto* s = new TBCShapes(&owner);
    s->SetShape(kinds[i % 3]);
    s->Pen().SetWidth(1 + i % 4);
    s->Brush().SetColor(RGBColor(40 * (i % 6), 255 - i, 30 * (i % 8)));
    s->Loaded();
    panel->PlaceNewObject(s, {x, y, x + 20 + i % 40, y + 15 + i % 25});
  }
  panel->SetScaleFactor(1.5f);
  for (auto _ : state) {
    panel->PaintNow();
    benchmark::DoNotOptimize(panel->Surface().constBits());
  }
}
BENCHMARK(BM_RepaintWithWrappedText150)->Unit(benchmark::kMillisecond);

}  // namespace
