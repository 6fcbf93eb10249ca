// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A main window in a program folder of its own, with a scripted user. The
// window is created and activated as at start-up; tests draw on its card
// with real mouse events.

#include "AppFixture.h"
#include "TestSupport.h"
#include "app/Main.h"
#include "core/Kvfiler.h"
#include "core/Kvgraphc.h"
#include "objects/ObjectLibraries.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QToolButton>
#include <memory>

class MainFixture : public ::testing::Test {
 protected:
  void SetUp() override { RegisterAllObjectLibraries(); }

  TMainScreen& Start() {
    window = std::make_unique<TMainScreen>();
    window->FormActivate();
    return *window;
  }

  TKvBusinessCardPanel& Panel() { return window->BusinessCardPanel(); }

  // Draws an object with a tool by dragging on the card.
  void Draw(TLPanelState tool, QPoint from, QPoint to) {
    window->ToolButton(tool)->click();
    testing_support::Press(&Panel(), from);
    clock.Advance(20);
    testing_support::Move(&Panel(), to);
    clock.Advance(200);
    testing_support::Release(&Panel(), to);
  }

  QString Saved(const QString& name) const { return home.Path(QStringLiteral("saved/") + name); }

  // A card file with one rectangle, written as the program writes cards.
  QString MakeCard(const QString& name) {
    TComponent owner;
    TKvBusinessCardPanel panel(&owner);
    panel.SetBounds(0, 0, 336, 192);
    TRect r{10, 10, 60, 40};
    panel.SetPanelState(psRectangle);
    panel.CreateObject(r);
    const QString path = Saved(name);
    QDir().mkpath(QFileInfo(path).absolutePath());
    EXPECT_TRUE(panel.SaveToFile(path).ok);
    return path;
  }

  ScopedProgramFolder home;
  testing_support::ManualClock clock;
  testing_support::ScopedUI ui;
  std::unique_ptr<TMainScreen> window;
};
