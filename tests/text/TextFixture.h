// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A card panel of the default card size with text objects placed on it the
// way the text tool places them, a manual clock and a scripted UI.

#include "TestSupport.h"
#include "core/Kvbcpanel.h"
#include "text/Kvbclabel.h"
#include "text/TextObjects.h"

#include <gtest/gtest.h>

class TextFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterTextObjects();
    panel = new TKvBusinessCardPanel(&owner);
    panel->SetBounds(0, 0, 336, 192);
    panel->SetDrawOutline(false);
  }

  // A card text as the tool prepares it (parent, menu, caption, the panel's font), placed at the rectangle.
  TKvBusinessCardLabel* AddCardText(int left, int top, int width, int height,
                                    const QString& caption = QStringLiteral("Text")) {
    auto* label = new TKvBusinessCardLabel(&owner);
    label->SetParent(panel);
    label->Loaded();
    label->SetCaption(caption);
    label->Font().Assign(panel->Font());
    label->SetOwnFont(false);
    panel->PlaceNewObject(label, {left, top, left + width, top + height});
    return label;
  }

  // A plain 3D text with the creation defaults (Arial 10, black), placed at the rectangle.
  TKvPLabel* AddPlainText(int left, int top, int width, int height, const QString& caption = QStringLiteral("Text")) {
    auto* label = new TKvPLabel(&owner);
    label->Loaded();
    label->SetCaption(caption);
    panel->PlaceNewObject(label, {left, top, left + width, top + height});
    return label;
  }

  TComponent owner;
  TKvBusinessCardPanel* panel = nullptr;
  testing_support::ManualClock clock;
  testing_support::ScopedUI ui;
};

// The line height the layout uses: tmHeight counted with its internal leading twice, plus the external leading.
inline int LayoutLineHeight(const TFont& font) {
  const TTextMetric tm = font.Metrics();
  return tm.tmHeight + tm.tmInternalLeading + tm.tmExternalLeading;
}

inline QPoint P(int x, int y) { return QPoint(x, y); }
