// SPDX-License-Identifier: GPL-3.0-or-later
// Printing a card for each person of a list to a PDF file: four card texts
// that name personal fields in braces and a box, one card per person, 1 000
// and 10 000 people on the default ten-card layout (100 and 1 000 sheets). Counters: pages, the PDF's
// size and the process's peak memory. The merge alone (the card filled for each person, nothing drawn) is timed apart.

#include "core/Kvbcpanel.h"
#include "core/Kvbcshape.h"
#include "objects/ObjectLibraries.h"
#include "platform/report/ReportPrinter.h"
#include "print/LabelRun.h"
#include "print/PeopleMerge.h"
#include "text/Kvbclabel.h"

#include "BenchPdf.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QTemporaryDir>

namespace {

// The card of both benchmarks on a panel of owner, and people for it.
TKvBusinessCardPanel* MakeCard(TComponent& owner) {
  RegisterAllObjectLibraries();
  auto* panel = new TKvBusinessCardPanel(&owner);
  panel->SetBounds(0, 0, 336, 192);
  panel->SetDrawOutline(false);
  auto* box = new TBCShapes(&owner);
  box->Loaded();
  panel->PlaceNewObject(box, {12, 150, 324, 180});
  const QString captions[] = {QStringLiteral("{Name}"), QStringLiteral("{Title}"), QStringLiteral("{Company}"),
                              QStringLiteral("Tel. {Phone 1} · {E-mail}")};
  for (int i = 0; i < 4; ++i) {
    auto* label = new TKvBusinessCardLabel(&owner);
    label->SetParent(panel);
    label->Loaded();
    label->SetCaption(captions[i]);
    panel->PlaceNewObject(label, {16, 16 + 30 * i, 300, 40 + 30 * i});
  }
  return panel;
}

TPeopleList MakePeople(std::size_t count) {
  std::vector<TPersonalInfo> people(count);
  for (std::size_t i = 0; i < people.size(); ++i) {
    people[i][0] = QStringLiteral("Person %1 Example").arg(i + 1);
    people[i][1] = QStringLiteral("Example Printing Company");
    people[i][2] = QStringLiteral("Card Designer");
    people[i][6] = QStringLiteral("+1 555 %1").arg(i, 4, 10, QLatin1Char('0'));
    people[i][8] = QStringLiteral("person%1@example.com").arg(i + 1);
  }
  return TPeopleList::Of(std::move(people));
}

// Filling the card for each person alone, without drawing: what the merge adds to a run.
void BM_FillCardsForPeople(benchmark::State& state) {
  TComponent owner;
  TKvBusinessCardPanel* panel = MakeCard(owner);
  const TPeopleList list = MakePeople(static_cast<std::size_t>(state.range(0)));
  TPeopleMerge merge(*panel, TPersonalInfo());
  merge.SetList(list);
  for (auto _ : state) benchmark::DoNotOptimize(merge.FindCuts());
}
BENCHMARK(BM_FillCardsForPeople)->Arg(10000)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_PrintForPeople(benchmark::State& state) {
  TComponent owner;
  TKvBusinessCardPanel* panel = MakeCard(owner);
  const TPeopleList list = MakePeople(static_cast<std::size_t>(state.range(0)));
  QTemporaryDir dir;
  const QString pdf = dir.filePath(QStringLiteral("people.pdf"));
  QByteArray bytes;
  for (auto _ : state) {
    TReportPrinter printer;
    printer.SetCardsAsForms(state.range(1) != 0);
    printer.SetOutputFileName(pdf);
    TLabelRun run(*panel);
    run.SetLayout(TSheetLayout(), TPrintNudges());
    run.ProcessMessages = [] {};
    TPeopleMerge merge(*panel, TPersonalInfo());
    merge.SetList(list);
    PreparePeopleRun(run, merge, list.people.size(), 1, false);
    run.Bind(printer);
    bytes = PrintTimed(state, printer, pdf);
  }
  CountPdf(state, bytes);
}
// 1 000 and 10 000 people; the second argument 1 places each person's card as a form, 0 draws every card.
BENCHMARK(BM_PrintForPeople)
    ->ArgsProduct({{1000, 10000}, {0, 1}})
    ->ArgNames({"people", "forms"})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace
