// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the benchmarks that print to a PDF file share: the run timed, the
// file read back while the timing is paused, and the counters they report.

#include "platform/report/ReportPrinter.h"

#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <QByteArray>
#include <QFile>
#include <QString>

// The process's peak memory so far, in megabytes.
inline double PeakMegabytes() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

// Runs the printer's job into pdf, its output file, and hands back the file's bytes.
inline QByteArray PrintTimed(benchmark::State& state, TReportPrinter& printer, const QString& pdf) {
  if (!printer.Execute()) state.SkipWithError("the PDF could not be written");
  state.PauseTiming();
  QByteArray bytes;
  QFile file(pdf);
  if (file.open(QIODevice::ReadOnly)) bytes = file.readAll();
  state.ResumeTiming();
  return bytes;
}

// The pages and size of the last PDF written, and the peak memory of the run.
inline void CountPdf(benchmark::State& state, const QByteArray& bytes) {
  state.counters["pages"] = static_cast<double>(bytes.count("/Type /Page\n") + bytes.count("/Type /Page "));
  state.counters["pdf_kB"] = bytes.size() / 1024.0;
  state.counters["peak_MB"] = PeakMegabytes();
}
