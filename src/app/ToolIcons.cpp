// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/ToolIcons.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QPolygonF>
#include <cmath>

namespace {

constexpr int kSize = 24;

// The colours an icon is drawn in: lines and letters in the palette's button
// text, fills as they are on a light button and lighter on a dark one, so
// that the icon stands out from its button under any theme.
struct TIconInk {
  QColor ink;
  bool dark = false;
  // On a dark button a fill is taken half way to white.
  QColor Fill(const QColor& light) const {
    if (!dark) return light;
    const auto lift = [](int v) { return v + (255 - v) / 2; };
    return {lift(light.red()), lift(light.green()), lift(light.blue()), light.alpha()};
  }
};

template <class Draw>
QIcon Paint(const QPalette& palette, Draw draw) {
  TIconInk colours;
  colours.ink = palette.color(QPalette::ButtonText);
  colours.dark = palette.color(QPalette::Button).lightnessF() < 0.5;
  QIcon icon;
  // Drawn for ordinary and for double-density screens, so that it stays sharp on both.
  for (const int scale : {1, 2}) {
    QPixmap pixmap(kSize * scale, kSize * scale);
    pixmap.setDevicePixelRatio(scale);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(colours.ink, 1.5));
    draw(p, colours);
    p.end();
    icon.addPixmap(pixmap);
  }
  return icon;
}

}  // namespace

QIcon ToolIcon(TLPanelState tool, const QPalette& palette) {
  switch (tool) {
    case psPointing:
      return Paint(palette, [](QPainter& p, const TIconInk&) {
        QPainterPath arrow;
        arrow.moveTo(7, 3);
        arrow.lineTo(7, 19);
        arrow.lineTo(11, 15);
        arrow.lineTo(14, 21);
        arrow.lineTo(16, 20);
        arrow.lineTo(13, 14);
        arrow.lineTo(18, 14);
        arrow.closeSubpath();
        p.setBrush(Qt::white);
        p.drawPath(arrow);
      });
    case psLabel:
      return Paint(palette, [](QPainter& p, const TIconInk&) {
        QFont font(QStringLiteral("Liberation Serif"));
        font.setPixelSize(18);
        font.setBold(true);
        p.setFont(font);
        p.drawText(QRect(0, 0, kSize, kSize), Qt::AlignCenter, QStringLiteral("A"));
      });
    case psRectangle:
      return Paint(palette, [](QPainter& p, const TIconInk& c) {
        p.setBrush(c.Fill(QColor(120, 170, 230)));
        p.drawRect(QRectF(3.5, 6.5, 17, 11));
      });
    case psEllipse:
      return Paint(palette, [](QPainter& p, const TIconInk& c) {
        p.setBrush(c.Fill(QColor(120, 200, 140)));
        p.drawEllipse(QRectF(3.5, 5.5, 17, 13));
      });
    case psRoundRectangle:
      return Paint(palette, [](QPainter& p, const TIconInk& c) {
        p.setBrush(c.Fill(QColor(230, 180, 100)));
        p.drawRoundedRect(QRectF(3.5, 6.5, 17, 11), 4, 4);
      });
    case psMultiLineLabel:
      return Paint(palette, [](QPainter& p, const TIconInk& c) {
        p.setPen(QPen(c.ink, 2, Qt::SolidLine, Qt::FlatCap));
        for (int y = 6; y <= 18; y += 4) p.drawLine(QPointF(4, y), QPointF(y == 18 ? 13 : 20, y));
      });
    case psSymbolLabel:
      return Paint(palette, [](QPainter& p, const TIconInk& c) {
        QPainterPath star;
        for (int i = 0; i < 10; ++i) {
          const double r = i % 2 ? 4.0 : 9.5, a = 3.14159265 * (i / 5.0 - 0.5);
          const QPointF pt(12 + r * std::cos(a), 12.5 + r * std::sin(a));
          i ? star.lineTo(pt) : star.moveTo(pt);
        }
        star.closeSubpath();
        p.setBrush(c.Fill(QColor(240, 200, 40)));
        p.drawPath(star);
      });
    case psLine:
      return Paint(palette, [](QPainter& p, const TIconInk& c) {
        p.setPen(QPen(c.ink, 2, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(4, 19), QPointF(20, 5));
      });
    case psImage:
      return Paint(palette, [](QPainter& p, const TIconInk& c) {
        p.setBrush(c.Fill(QColor(200, 230, 255)));
        p.drawRect(QRectF(3.5, 4.5, 17, 15));
        p.setBrush(c.Fill(QColor(60, 150, 60)));
        QPainterPath hill;
        hill.moveTo(4, 19);
        hill.lineTo(10, 11);
        hill.lineTo(14, 15);
        hill.lineTo(16, 13);
        hill.lineTo(20, 19);
        hill.closeSubpath();
        p.drawPath(hill);
        p.setBrush(c.Fill(QColor(250, 200, 40)));
        p.drawEllipse(QRectF(14, 6.5, 4, 4));
      });
    case psSuperShape:
      return Paint(palette, [](QPainter& p, const TIconInk& c) {
        QLinearGradient fill(0, 4, 0, 20);
        fill.setColorAt(0, c.Fill(QColor(250, 120, 120)));
        fill.setColorAt(1, c.Fill(QColor(120, 60, 200)));
        p.setPen(Qt::NoPen);
        p.setBrush(c.Fill(QColor(150, 150, 150)));
        p.drawPolygon(QPolygonF({QPointF(14, 5), QPointF(22, 13), QPointF(14, 21), QPointF(6, 13)}));
        p.setPen(QPen(c.ink, 1.5));
        p.setBrush(fill);
        p.drawPolygon(QPolygonF({QPointF(12, 3), QPointF(20, 11), QPointF(12, 19), QPointF(4, 11)}));
      });
    case psBarcode:
      return Paint(palette, [](QPainter& p, const TIconInk& c) {
        // Three finder squares and a few modules, as a QR code shows them, in the ink on the button's own ground.
        p.setPen(Qt::NoPen);
        for (const QPointF corner : {QPointF(3, 3), QPointF(14, 3), QPointF(3, 14)}) {
          QPainterPath finder;
          finder.addRect(QRectF(corner, QSizeF(7, 7)));
          finder.addRect(QRectF(corner + QPointF(1, 1), QSizeF(5, 5)));
          finder.addRect(QRectF(corner + QPointF(2, 2), QSizeF(3, 3)));
          p.fillPath(finder, c.ink);
        }
        for (const QPointF m : {QPointF(14, 14), QPointF(17, 16), QPointF(19, 19), QPointF(15, 19), QPointF(19, 14)})
          p.fillRect(QRectF(m, QSizeF(2, 2)), c.ink);
      });
    default: return Paint(palette, [](QPainter& p, const TIconInk&) { p.drawRect(QRectF(5.5, 5.5, 13, 13)); });
  }
}

QIcon BackgroundArtIcon(const QPalette& palette) {
  return Paint(palette, [](QPainter& p, const TIconInk& c) {
    QLinearGradient sky(0, 5, 0, 19);
    sky.setColorAt(0, c.Fill(QColor(90, 160, 230)));
    sky.setColorAt(1, c.Fill(QColor(230, 240, 255)));
    p.setBrush(sky);
    p.drawRect(QRectF(2.5, 5.5, 19, 13));
    p.setBrush(Qt::white);
    p.drawRect(QRectF(7.5, 9.5, 9, 5));
  });
}

QPixmap ProgramPicture(int size) {
  QPixmap pixmap(size, size);
  pixmap.fill(Qt::transparent);
  QPainter p(&pixmap);
  p.setRenderHint(QPainter::Antialiasing);
  // All coordinates below are on a 64 x 64 grid; a size of 32 scales them by 0.5, pen widths
  // included.
  p.scale(size / 64.0, size / 64.0);
  // Two cards fanned out: the back one grey, the front one with a name line and a logo.
  p.setPen(QPen(QColor(60, 60, 60), 1.5));
  p.setBrush(QColor(200, 200, 210));
  p.save();
  // The origin moves to the centre of the picture so that the card turns about it. A negative
  // angle turns anticlockwise, and the save and restore around this keep the front card upright.
  p.translate(32, 32);
  p.rotate(-12);
  p.drawRoundedRect(QRectF(-26, -16, 52, 30), 3, 3);
  p.restore();
  p.setBrush(Qt::white);
  p.drawRoundedRect(QRectF(5, 20, 54, 32), 3, 3);
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(40, 90, 180));
  p.drawEllipse(QRectF(10, 26, 12, 12));
  p.setBrush(QColor(40, 40, 40));
  p.drawRect(QRectF(26, 28, 28, 3));
  p.setBrush(QColor(120, 120, 120));
  p.drawRect(QRectF(26, 35, 22, 2));
  p.drawRect(QRectF(10, 44, 40, 2));
  return pixmap;
}

QIcon GridIcon(const QPalette& palette) {
  return Paint(palette, [](QPainter& p, const TIconInk& c) {
    p.setPen(Qt::NoPen);
    p.setBrush(c.Fill(QColor(0, 128, 0)));
    for (int y = 4; y < kSize; y += 5)
      for (int x = 4; x < kSize; x += 5) p.drawRect(x, y, 2, 2);
  });
}

QIcon SnapIcon(const QPalette& palette) {
  return Paint(palette, [](QPainter& p, const TIconInk& c) {
    p.setPen(QPen(c.Fill(QColor(180, 30, 30)), 4, Qt::SolidLine, Qt::FlatCap));
    p.drawArc(QRectF(5, 4, 14, 14), 180 * 16, 180 * 16);
    p.drawLine(QPointF(5, 11), QPointF(5, 6));
    p.drawLine(QPointF(19, 11), QPointF(19, 6));
    p.setPen(QPen(c.Fill(QColor(0, 128, 0)), 1));
    for (int x = 3; x < kSize; x += 4) p.drawPoint(x, 22);
  });
}
