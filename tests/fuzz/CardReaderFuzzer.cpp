// SPDX-License-Identifier: GPL-3.0-or-later
// Feeds arbitrary bytes to the card-file reader. A read either succeeds whole
// (and what it read can be written again) or fails leaving the panel as it was.
// What was read is also painted as the design surface paints it, and printed
// at one card position of a sheet to a recording report whose operations are
// then played onto a small page image, as the preview and the printer do.

#include "core/Kvbcpanel.h"
#include "core/Kvfiler.h"
#include "core/Kvgraphc.h"

#include "objects/ObjectLibraries.h"
#include "platform/graphics/RecordingReport.h"
#include "platform/graphics/Report.h"
#include "platform/report/ReportExecutor.h"

#include <QByteArray>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <cstdint>
#include <cstdlib>

namespace {
TComponent* g_owner = nullptr;
TKvBusinessCardPanel* g_panel = nullptr;
// The card on screen, and on paper at the first position of the default layout.
void PaintAndPrint() {
  g_panel->PaintNow();
  TRecordingReport report(300);
  report.OnPrint = [](TBaseReport& r) { g_panel->PrintObjects(r, 0.75, 0.5); };
  report.Execute();
  // Letter paper at 20 dots per inch: every operation drawn, at little cost.
  QImage page(170, 220, QImage::Format_RGB32);
  page.fill(Qt::white);
  QPainter painter(&page);
  TReportExecutor executor(painter, 20, 20, 300, 300);
  for (const ReportOp& op : report.Ops()) executor.Paint(op);
}

}  // namespace

// Font lookups keep caches for the life of the process; those are not the reader's leaks.
extern "C" const char* __lsan_default_suppressions() {
  return "leak:libfontconfig\nleak:libfreetype\nleak:libharfbuzz\nleak:libQt6Gui\n";
}

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  qputenv("QT_FONT_DPI", "96");
  static QTemporaryDir home;
  qputenv("ORVANEL_HOME", home.path().toLocal8Bit());
  // The reader makes no widget: the graphical application (fonts, pictures) is enough. It is never
  // destroyed: the panel and its fonts outlive any exit handler that would run it.
  new QGuiApplication(*argc, *argv);
  RegisterAllObjectLibraries();
  g_owner = new TComponent;
  g_panel = new TKvBusinessCardPanel(g_owner);
  g_panel->SetBounds(0, 0, 336, 192);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
  const int before = g_panel->ControlCount();
  // The last byte's low bit chooses a paste, so both ways of reading are covered.
  const bool paste = size > 0 && (data[size - 1] & 1);
  const TFilerResult r = TKvLabelObjectFiler::ReadObjects(g_owner, *g_panel, bytes, paste);
  if (!r.ok) {
    if (!r.objects.empty() || g_panel->ControlCount() != before) std::abort();
    return 0;
  }
  if (g_panel->ControlCount() != before + static_cast<int>(r.objects.size())) std::abort();
  PaintAndPrint();
  std::vector<const TKvGraphicControl*> objects(r.objects.begin(), r.objects.end());
  const QByteArray written = TKvLabelObjectFiler::WriteObjects(objects);
  // What was written reads back.
  const TFilerResult again = TKvLabelObjectFiler::ReadObjects(g_owner, *g_panel, written);
  if (!again.ok || again.objects.size() != r.objects.size()) std::abort();
  for (TKvGraphicControl* o : again.objects) delete o;
  for (TKvGraphicControl* o : r.objects) delete o;
  return 0;
}
