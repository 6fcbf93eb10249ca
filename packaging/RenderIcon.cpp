// SPDX-License-Identifier: GPL-3.0-or-later
// Build tool: draws the application icon's SVG into the PNG sizes desktops
// look up in the icon theme, as OUTDIR/NxN/apps/NAME.png.
//
//   orv_render_icon ICON.svg OUTDIR NAME SIZE...

#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>
#include <cstdio>

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  const QStringList args = QGuiApplication::arguments();
  if (args.size() < 5) {
    std::fputs("usage: orv_render_icon ICON.svg OUTDIR NAME SIZE...\n", stderr);
    return 1;
  }
  QSvgRenderer svg(args[1]);
  if (!svg.isValid()) {
    std::fprintf(stderr, "orv_render_icon: cannot read %s\n", qPrintable(args[1]));
    return 1;
  }
  for (qsizetype i = 4; i < args.size(); ++i) {
    bool ok = false;
    const int size = args[i].toInt(&ok);
    if (!ok || size < 8 || size > 1024) {
      std::fprintf(stderr, "orv_render_icon: not a size: %s\n", qPrintable(args[i]));
      return 1;
    }
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    svg.render(&painter, QRectF(0, 0, size, size));
    painter.end();
    const QString folder = QDir(args[2]).filePath(QStringLiteral("%1x%1/apps").arg(size));
    const QString file = QDir(folder).filePath(args[3] + QStringLiteral(".png"));
    if (!QDir().mkpath(folder) || !image.save(file, "PNG")) {
      std::fprintf(stderr, "orv_render_icon: cannot write %s\n", qPrintable(file));
      return 1;
    }
  }
  return 0;
}
