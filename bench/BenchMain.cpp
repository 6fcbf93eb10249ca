// SPDX-License-Identifier: GPL-3.0-or-later
// The one main of every benchmark: an off-screen application at 96 dots per
// inch, a private program folder so no preferences of the machine's own are
// read or written, then Google Benchmark's runner.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QTemporaryDir>

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  qputenv("QT_FONT_DPI", "96");
  QTemporaryDir home;
  qputenv("ORVANEL_HOME", home.path().toLocal8Bit());
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
