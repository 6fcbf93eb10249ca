// SPDX-License-Identifier: GPL-3.0-or-later
// Today's pictures and codes: a repaint at 150 % of a card with ten QR codes
// holding a vCard and a 2000 x 2000 PNG logo with alpha, after its first
// paint; and 100 sheets of a card with a QR code and a PNG logo printed to a
// PDF file (counters: pages, PDF size, pictures embedded: one, the logo).

#include "codes/Kvbarcode.h"
#include "core/Kvbcpanel.h"
#include "objects/ObjectLibraries.h"
#include "platform/report/ReportPrinter.h"
#include "print/LabelRun.h"
#include "shapes/Kvimage.h"

#include "BenchPdf.h"

#include <benchmark/benchmark.h>
#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>

namespace {

// A 2000 x 2000 PNG: a disc of colour bands on a transparent ground.
QByteArray BigLogo() {
  QImage image(2000, 2000, QImage::Format_ARGB32);
  image.fill(Qt::transparent);
  {
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    for (int r = 1000, i = 0; r > 0; r -= 50, ++i) {
      painter.setBrush(QColor::fromHsv((i * 37) % 360, 200, 220));
      painter.setPen(Qt::NoPen);
      painter.drawEllipse(QPoint(1000, 1000), r, r);
    }
  }
  QByteArray png;
  QBuffer buffer(&png);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, "PNG");
  return png;
}

struct Card {
  TComponent owner;
  TKvBusinessCardPanel* panel = nullptr;
  QTemporaryDir dir;

  explicit Card(int codes) {
    RegisterAllObjectLibraries();
    panel = new TKvBusinessCardPanel(&owner);
    panel->SetBounds(0, 0, 336, 192);
    panel->SetDrawOutline(false);
    panel->PersonalInfo()[0] = QStringLiteral("Morgan Example");
    panel->PersonalInfo()[1] = QStringLiteral("Example Printing Company");
    panel->PersonalInfo()[6] = QStringLiteral("+1 555 0100");
    panel->PersonalInfo()[8] = QStringLiteral("morgan@example.com");
    const QString logo = dir.filePath(QStringLiteral("logo.png"));
    QFile file(logo);
    file.open(QIODevice::WriteOnly);
    file.write(BigLogo());
    file.close();
    auto* image = new TKvImage(&owner);
    image->Loaded();
    image->Picture().LoadFromFile(logo);
    image->SetStretch(true);
    panel->PlaceNewObject(image, {8, 8, 128, 128});
    for (int i = 0; i < codes; ++i) {
      auto* code = new TKvBarcode(&owner);
      code->Loaded();
      code->SetData(QStringLiteral("{vCard}"));
      const int x = 136 + (i % 5) * 40, y = 8 + (i / 5) * 90;
      panel->PlaceNewObject(code, {x, y, x + 38, y + 38});
    }
  }
};

void BM_RepaintCodesAndPng150(benchmark::State& state) {
  Card card(10);
  card.panel->SetScaleFactor(1.5f);
  // The first paint encodes the codes and scales nothing in advance; the ones after it are what the user waits for.
  card.panel->PaintNow();
  for (auto _ : state) {
    card.panel->InvalidateSurface();
    card.panel->PaintNow();
    benchmark::DoNotOptimize(card.panel->Surface().constBits());
  }
}
BENCHMARK(BM_RepaintCodesAndPng150)->Unit(benchmark::kMillisecond);

void BM_PrintCodeAndPngSheetsToPdf(benchmark::State& state) {
  Card card(1);
  const QString pdf = card.dir.filePath(QStringLiteral("sheets.pdf"));
  QByteArray bytes;
  for (auto _ : state) {
    TReportPrinter printer;
    printer.SetOutputFileName(pdf);
    TLabelRun run(*card.panel);
    run.SetLayout(TSheetLayout(), TPrintNudges());
    run.PageCount = static_cast<int>(state.range(0));
    run.Bind(printer);
    bytes = PrintTimed(state, printer, pdf);
  }
  CountPdf(state, bytes);
  // The logo and its alpha mask: one picture, however many cards draw it.
  state.counters["images"] = static_cast<double>(bytes.count("/Subtype /Image"));
}
BENCHMARK(BM_PrintCodeAndPngSheetsToPdf)->Arg(1)->Arg(100)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
