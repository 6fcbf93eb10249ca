// SPDX-License-Identifier: GPL-3.0-or-later
// One full repaint of a card panel at 150 %, composed off screen as the
// design surface paints itself: 200 shapes of the three plain kinds, and 200
// objects mixing every kind (gradient, texture, solid and shadowed super
// shapes of every outline, lines, plain shapes, bitmap and metafile images).

#include "core/Kvbcpanel.h"
#include "core/Kvbcshape.h"
#include "objects/ObjectLibraries.h"
#include "shapes/Kvimage.h"
#include "shapes/Kvlines.h"
#include "shapes/Kvsshape.h"

#include <benchmark/benchmark.h>
#include <QApplication>
#include <QFile>

namespace {

TKvBusinessCardPanel* MakePanel(TComponent& owner) {
  auto* panel = new TKvBusinessCardPanel(&owner);
  panel->SetBounds(0, 0, 336, 192);
  panel->SetShape(lsRoundRect);
  panel->SetDrawOutline(true);
  panel->SetShowGrid(true);
  return panel;
}

void BM_FullRepaint150(benchmark::State& state) {
  TComponent owner;
  TKvBusinessCardPanel* panel = MakePanel(owner);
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

TKvGraphicControl* MixedObject(TComponent& owner, int i, const TBitmap& texture, const TPicture& picture,
                               const TPicture& clipArt) {
  switch (i % 8) {
    case 0:
    case 1:
    case 2: {
      // Super shapes: every outline kind, each surface, every other one shadowed.
      auto* s = new TSuperShape(&owner);
      s->SetShape(static_cast<TKvPShapeType>(i % 10));
      s->SetSurfaceType(static_cast<TSurfaceType>(1 + i % 3));
      if (s->SurfaceType() == stBrushImage) s->SetImage(&texture);
      s->SetBackColor(RGBColor(255 - i, 40 * (i % 6), 30 * (i % 8)));
      s->SetGradientToColor(RGBColor(30 * (i % 8), 255 - i, 90));
      s->SetFillDirection(static_cast<TFillDirection>(i % 4));
      if (i % 2) s->SetShadowOrient(static_cast<TShadowOrient>(1 + i % 4));
      s->SetOutlineWidth(1 + i % 3);
      s->Loaded();
      return s;
    }
    case 3:
    case 4: {
      auto* l = new TKvLineShape(&owner);
      l->SetLineStyle(static_cast<TLineStyle>(i % 4));
      l->Pen().SetWidth(1 + i % 5);
      l->Loaded();
      return l;
    }
    case 5: {
      // The first image holds the clip-art metafile, the others the bitmap.
      auto* image = new TKvImage(&owner);
      image->SetPicture(i == 5 ? &clipArt : &picture);
      image->Loaded();
      return image;
    }
    default: {
      auto* s = new TBCShapes(&owner);
      s->SetShape(i % 2 ? stEllipse : stRoundRect);
      s->Loaded();
      return s;
    }
  }
}

void BM_MixedRepaint150(benchmark::State& state) {
  RegisterAllObjectLibraries();
  TComponent owner;
  TKvBusinessCardPanel* panel = MakePanel(owner);
  QImage tile(12, 12, QImage::Format_RGB32);
  for (int y = 0; y < 12; ++y)
    for (int x = 0; x < 12; ++x) tile.setPixelColor(x, y, (x / 6 + y / 6) % 2 ? Qt::darkRed : Qt::yellow);
  const TBitmap texture(tile);
  QImage photo(300, 300, QImage::Format_RGB32);
  for (int y = 0; y < 300; ++y)
    for (int x = 0; x < 300; ++x) photo.setPixelColor(x, y, QColor(x % 256, y % 256, (x + y) % 256));
  TPicture picture;
  picture.SetGraphic(std::make_unique<TBitmap>(photo));
  TPicture clipArt;
  QFile burger(QStringLiteral(ORVANEL_FIXTURES_DIR "/metafiles/02-wmf-placeable-clipart-burger.wmf"));
  if (burger.open(QIODevice::ReadOnly)) clipArt.SetGraphic(TMetafile::FromData(burger.readAll()));
  if (!clipArt.HasGraphic()) {
    state.SkipWithError("the clip-art metafile could not be read");
    return;
  }
  for (int i = 0; i < 200; ++i) {
    TKvGraphicControl* o = MixedObject(owner, i, texture, picture, clipArt);
    const int x = (i * 37) % 290, y = (i * 23) % 160;
    panel->PlaceNewObject(o, {x, y, x + 25 + i % 40, y + 15 + i % 30});
  }
  panel->SetScaleFactor(1.5f);
  panel->PaintNow();
  for (auto _ : state) {
    panel->PaintNow();
    benchmark::DoNotOptimize(panel->Surface().constBits());
  }
}
BENCHMARK(BM_MixedRepaint150)->Unit(benchmark::kMillisecond);

}  // namespace
