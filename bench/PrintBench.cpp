// SPDX-License-Identifier: GPL-3.0-or-later
// Printing sheets of a realistic card to a PDF file through the print
// pipeline: four texts of different sizes, a filled rectangle and an ellipse
// over a background picture on every card, 1, 10 and 100 sheets of ten
// cards. Counters: pages, PDF size, pictures embedded in the PDF (one: every
// card draws the same picture object) and the process's peak memory. The
// same for the benchmark card file of tests/fixtures/bench.

#include "core/Kvbcpanel.h"
#include "core/Kvbcshape.h"
#include "core/Kvfiler.h"
#include "platform/report/ReportPrinter.h"
#include "print/LabelRun.h"

#include "objects/ObjectLibraries.h"
#include "text/Kvbclabel.h"

#include "BenchPdf.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>

namespace {

struct Card {
  TComponent owner;
  TKvBusinessCardPanel* panel = nullptr;
  QTemporaryDir dir;
  QString background;

  Card() {
    panel = new TKvBusinessCardPanel(&owner);
    panel->SetBounds(0, 0, 336, 192);
    panel->SetDrawOutline(false);
    QImage picture(336, 192, QImage::Format_RGB32);
    QPainter painter(&picture);
    painter.fillRect(picture.rect(), QColor(240, 236, 220));
    for (int i = 0; i < 12; ++i) painter.fillRect(i * 28, 0, 14, 192, QColor(225, 220, 200));
    painter.end();
    background = dir.filePath(QStringLiteral("back.bmp"));
    picture.save(background, "BMP");

    AddShape(stRectangle, {12, 150, 324, 180}, RGBColor(20, 60, 140));
    AddShape(stEllipse, {250, 16, 320, 86}, RGBColor(200, 40, 40));
    RegisterAllObjectLibraries();
    AddText(QStringLiteral("Morgan Example"), 20, {16, 16, 240, 52});
    AddText(QStringLiteral("Senior Card Designer"), 12, {16, 56, 240, 78});
    AddText(QStringLiteral("Example Printing Company"), 10, {16, 90, 240, 108});
    AddText(QStringLiteral("+1 555 0100 · morgan@example.com"), 8, {16, 120, 240, 136});
  }

  void AddShape(TShapeType kind, TRect r, TColor color) {
    auto* s = new TBCShapes(&owner);
    s->SetShape(kind);
    s->Brush().SetColor(color);
    s->Pen().SetWidth(2);
    s->Loaded();
    panel->PlaceNewObject(s, r);
  }

  void AddText(const QString& caption, int points, TRect r) {
    auto* label = new TKvBusinessCardLabel(&owner);
    label->SetParent(panel);
    label->Loaded();
    label->SetCaption(caption);
    label->Font().SetSize(points);
    panel->PlaceNewObject(label, r);
  }
};

void BM_PrintSheetsToPdf(benchmark::State& state) {
  Card card;
  const QString pdf = card.dir.filePath(QStringLiteral("sheets.pdf"));
  QByteArray bytes;
  for (auto _ : state) {
    TReportPrinter printer;
    printer.SetOutputFileName(pdf);
    TLabelRun run(*card.panel);
    run.SetLayout(TSheetLayout(), TPrintNudges());
    run.PageCount = static_cast<int>(state.range(0));
    run.BackgroundFile = card.background;
    run.LoadBackGround();
    run.Bind(printer);
    bytes = PrintTimed(state, printer, pdf);
  }
  CountPdf(state, bytes);
  state.counters["images"] = static_cast<double>(bytes.count("/Subtype /Image"));
}
BENCHMARK(BM_PrintSheetsToPdf)->Arg(1)->Arg(10)->Arg(100)->Unit(benchmark::kMillisecond)->UseRealTime();

// The reference benchmark card (texts, a box, an ellipse, a line and a 300 x 300 bitmap image), read from its file.
void BM_PrintBenchCardToPdf(benchmark::State& state) {
  RegisterAllObjectLibraries();
  TComponent owner;
  auto* panel = new TKvBusinessCardPanel(&owner);
  panel->SetBounds(0, 0, 336, 192);
  panel->SetDrawOutline(false);
  const QString card = QStringLiteral(ORVANEL_FIXTURES_DIR "/bench/bench-card.orv");
  if (!panel->LoadFromFile(card).ok) {
    state.SkipWithError("the benchmark card could not be read");
    return;
  }
  QTemporaryDir dir;
  const QString pdf = dir.filePath(QStringLiteral("sheets.pdf"));
  QByteArray bytes;
  for (auto _ : state) {
    TReportPrinter printer;
    printer.SetCardsAsForms(state.range(1) != 0);
    printer.SetOutputFileName(pdf);
    TLabelRun run(*panel);
    run.SetLayout(TSheetLayout(), TPrintNudges());
    run.PageCount = static_cast<int>(state.range(0));
    run.Bind(printer);
    bytes = PrintTimed(state, printer, pdf);
  }
  state.counters["objects"] = static_cast<double>(panel->Objects().size());
  state.counters["kB_per_sheet"] = bytes.size() / 1024.0 / static_cast<double>(state.range(0));
  CountPdf(state, bytes);
  state.counters["images"] = static_cast<double>(bytes.count("/Subtype /Image"));
}
// Sheets 1, 10, 100 and 999; the second argument 1 places the card as a form, 0 draws every card.
BENCHMARK(BM_PrintBenchCardToPdf)
    ->ArgsProduct({{1, 10, 100, 999}, {0, 1}})
    ->ArgNames({"sheets", "forms"})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace
