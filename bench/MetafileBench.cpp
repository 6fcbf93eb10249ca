// SPDX-License-Identifier: GPL-3.0-or-later
// Playing metafiles with our own player: the 3 975-record burger clip art
// (496 brushes made, selected and deleted, one polygon each) at 800 pixels
// wide, and each card-art metafile at the same width, onto a white image.
// Then a bitmap of 24 megapixels in RLE8, as a metafile's bitmap record may
// hold one, decoded whole and decoded straight to the size it is drawn at.

#include "platform/graphics/BmpDecoder.h"
#include "platform/graphics/Picture.h"

#include <benchmark/benchmark.h>

#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <algorithm>
#include <cstdint>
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

// A 4096 x 6144 RLE8 bitmap: every row runs of 255 pixels of changing table entries.
struct RleBitmap {
  QByteArray info;
  QByteArray bits;
};

RleBitmap MakeRleBitmap() {
  constexpr int kWidth = 4096;
  constexpr int kHeight = 6144;
  const auto put32 = [](QByteArray& b, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) b.append(static_cast<char>((v >> (8 * i)) & 0xFF));
  };
  RleBitmap r;
  QByteArray row;
  int colour = 1;
  for (int left = kWidth; left > 0; left -= 255) {
    row.append(static_cast<char>(std::min(left, 255))).append(static_cast<char>(colour));
    colour = colour % 200 + 1;
  }
  row.append('\0').append('\0');
  r.bits = row.repeated(kHeight) + QByteArray("\0\1", 2);
  put32(r.info, 40);
  put32(r.info, kWidth);
  put32(r.info, kHeight);
  r.info.append('\1').append('\0').append('\x08').append('\0');
  put32(r.info, 1);  // RLE8
  put32(r.info, static_cast<std::uint32_t>(r.bits.size()));
  for (int i = 0; i < 4; ++i) put32(r.info, i == 2 ? 256 : 0);
  for (int i = 0; i < 256; ++i) put32(r.info, static_cast<std::uint32_t>(i | (255 - i) << 8 | (i * 3 % 256) << 16));
  return r;
}

void BM_DecodeRle8Bitmap24MpxWhole(benchmark::State& state) {
  const RleBitmap b = MakeRleBitmap();
  for (auto _ : state) {
    const QImage image = bmp::DecodeDib(b.info, b.bits);
    benchmark::DoNotOptimize(image.constBits());
  }
}
BENCHMARK(BM_DecodeRle8Bitmap24MpxWhole)->Unit(benchmark::kMillisecond);

void BM_DecodeRle8Bitmap24MpxTo1050x1200(benchmark::State& state) {
  const RleBitmap b = MakeRleBitmap();
  for (auto _ : state) {
    const QImage image = bmp::DecodeDibReduced(b.info, b.bits, QSize(1050, 1200));
    benchmark::DoNotOptimize(image.constBits());
  }
}
BENCHMARK(BM_DecodeRle8Bitmap24MpxTo1050x1200)->Unit(benchmark::kMillisecond);

}  // namespace
