// SPDX-License-Identifier: GPL-3.0-or-later
// Playing metafiles with our own player: the 3 975-record burger clip art
// (496 brushes made, selected and deleted, one polygon each) at 800 pixels
// wide, and each card-art metafile at the same width, onto a white image.

#include "platform/graphics/Picture.h"

#include <benchmark/benchmark.h>

#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <memory>

namespace {

std::unique_ptr<TMetafile> Load(const char* name) {
  QFile f(QStringLiteral(ORVANEL_FIXTURES_DIR "/metafiles/") + QString::fromLatin1(name));
  if (!f.open(QIODevice::ReadOnly)) return nullptr;
  return TMetafile::FromData(f.readAll());
}

void Play(benchmark::State& state, const char* name) {
  const auto meta = Load(name);
  if (!meta) {
    state.SkipWithError("the metafile could not be read");
    return;
  }
  const int width = 800;
  const int height = static_cast<int>(width * meta->SizeF().height() / meta->SizeF().width());
  QImage image(width, height, QImage::Format_RGB32);
  for (auto _ : state) {
    image.fill(Qt::white);
    QPainter painter(&image);
    meta->Draw(painter, QRectF(0, 0, width, height));
    painter.end();
    benchmark::DoNotOptimize(image.constBits());
  }
}

void BM_PlayBurgerAt800(benchmark::State& state) { Play(state, "02-wmf-placeable-clipart-burger.wmf"); }
BENCHMARK(BM_PlayBurgerAt800)->Unit(benchmark::kMillisecond);

void BM_PlayCardArtWmfAt800(benchmark::State& state) { Play(state, "03-wmf-placeable-libreoffice-cardart.wmf"); }
BENCHMARK(BM_PlayCardArtWmfAt800)->Unit(benchmark::kMillisecond);

void BM_PlayCardArtEmfAt800(benchmark::State& state) { Play(state, "07-emf-libreoffice-cardart.emf"); }
BENCHMARK(BM_PlayCardArtEmfAt800)->Unit(benchmark::kMillisecond);

void BM_PlayBitmapWmfAt800(benchmark::State& state) { Play(state, "05-wmf-nonplaceable-libreoffice-rtf.wmf"); }
BENCHMARK(BM_PlayBitmapWmfAt800)->Unit(benchmark::kMillisecond);

}  // namespace
