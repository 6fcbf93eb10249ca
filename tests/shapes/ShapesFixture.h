// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A card panel of the default card size with the shape objects registered,
// objects placed the way the drawing tools place them, a scripted UI, and
// helpers to read painted pixels and write small files.

#include "TestSupport.h"
#include "core/Kvbcpanel.h"
#include "objects/ObjectLibraries.h"
#include "platform/graphics/Color.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>

class ShapesFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterAllObjectLibraries();
    panel = new TKvBusinessCardPanel(&owner);
    panel->SetBounds(0, 0, 336, 192);
    panel->SetShape(lsRectangle);
    panel->SetDrawOutline(false);
  }

  // Draws with the panel's tool for `state` over the rectangle and returns the new object.
  template <class T>
  T* Draw(TLPanelState state, int left, int top, int width, int height) {
    panel->SetPanelState(state);
    TRect r{left, top, left + width, top + height};
    panel->CreateObject(r);
    panel->SetPanelState(psPointing);
    const auto objects = panel->Objects();
    return objects.empty() ? nullptr : dynamic_cast<T*>(objects.back());
  }

  // The panel's surface as painted now, in panel pixels.
  QImage Painted() {
    panel->PaintNow();
    return panel->Surface().copy(0, 0, panel->Width(), panel->Height());
  }

  // A 24-bit BMP file of w x h pixels, coloured by pixel(x, y).
  QString WriteBitmap(const QString& name, int w, int h, const std::function<QColor(int, int)>& pixel) {
    QImage image(w, h, QImage::Format_RGB32);
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) image.setPixelColor(x, y, pixel(x, y));
    const QString path = QDir(files.path()).filePath(name);
    image.save(path, "BMP");
    return path;
  }
  QString WriteFile(const QString& name, const QByteArray& bytes) {
    const QString path = QDir(files.path()).filePath(name);
    QFile f(path);
    f.open(QIODevice::WriteOnly);
    f.write(bytes);
    return path;
  }

  TComponent owner;
  TKvBusinessCardPanel* panel = nullptr;
  testing_support::ManualClock clock;
  testing_support::ScopedUI ui;
  QTemporaryDir files;
};

inline QRect Bounds(const TControl& c) { return QRect(c.Left(), c.Top(), c.Width(), c.Height()); }
inline TColor At(const QImage& image, int x, int y) { return FromQColor(image.pixelColor(x, y)); }
