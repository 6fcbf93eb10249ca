// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A card panel of the default card size with every object library
// registered, barcodes placed as the tool places them, and a scripted UI.

#include "TestSupport.h"
#include "codes/Kvbarcode.h"
#include "core/Kvbcpanel.h"
#include "objects/ObjectLibraries.h"

#include <gtest/gtest.h>
#include <QTemporaryDir>

class CodesFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterAllObjectLibraries();
    panel = new TKvBusinessCardPanel(&owner);
    panel->SetBounds(0, 0, 336, 192);
    panel->SetDrawOutline(false);
    panel->PersonalInfo()[0] = QStringLiteral("Ada Example");
    panel->PersonalInfo()[6] = QStringLiteral("+1 555 0100");
    panel->PersonalInfo()[8] = QStringLiteral("ada@example.org");
  }

  TKvBarcode* AddBarcode(int left, int top, int width, int height, TBarcodeSymbology symbology, const QString& data) {
    auto* code = new TKvBarcode(&owner);
    code->Loaded();
    code->SetSymbology(symbology);
    code->SetData(data);
    panel->PlaceNewObject(code, {left, top, left + width, top + height});
    return code;
  }

  QString Path(const char* name) const { return dir.filePath(QLatin1String(name)); }

  TComponent owner;
  TKvBusinessCardPanel* panel = nullptr;
  testing_support::ScopedUI ui;
  QTemporaryDir dir;
};
