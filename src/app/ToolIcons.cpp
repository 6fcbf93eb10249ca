#include "ToolIcons.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace {

constexpr int kSize = 24;

template <class Draw>
QIcon Paint(Draw draw) {
  QPixmap pixmap(kSize, kSize);
  pixmap.fill(Qt::transparent);
  QPainter p(&pixmap);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(QPen(QColor(30, 30, 30), 1.5));
  draw(p);
  return QIcon(pixmap);
}

}  // namespace

QIcon ToolIcon(TLPanelState tool) {
  switch (tool) {
    case psPointing:
      return Paint([](QPainter& p) {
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
      return Paint([](QPainter& p) {
        QFont font(QStringLiteral("Liberation Serif"));
        font.setPixelSize(18);
        font.setBold(true);
        p.setFont(font);
        p.drawText(QRect(0, 0, kSize, kSize), Qt::AlignCenter, QStringLiteral("A"));
      });
    case psRectangle:
      return Paint([](QPainter& p) {
        p.setBrush(QColor(120, 170, 230));
        p.drawRect(QRectF(3.5, 6.5, 17, 11));
      });
    case psEllipse:
      return Paint([](QPainter& p) {
        p.setBrush(QColor(120, 200, 140));
        p.drawEllipse(QRectF(3.5, 5.5, 17, 13));
      });
    case psRoundRectangle:
      return Paint([](QPainter& p) {
        p.setBrush(QColor(230, 180, 100));
        p.drawRoundedRect(QRectF(3.5, 6.5, 17, 11), 4, 4);
      });
    default: return Paint([](QPainter& p) { p.drawRect(QRectF(5.5, 5.5, 13, 13)); });
  }
}

QIcon GridIcon() {
  return Paint([](QPainter& p) {
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 128, 0));
    for (int y = 4; y < kSize; y += 5)
      for (int x = 4; x < kSize; x += 5) p.drawRect(x, y, 2, 2);
  });
}

QIcon SnapIcon() {
  return Paint([](QPainter& p) {
    p.setPen(QPen(QColor(180, 30, 30), 4, Qt::SolidLine, Qt::FlatCap));
    p.drawArc(QRectF(5, 4, 14, 14), 180 * 16, 180 * 16);
    p.drawLine(QPointF(5, 11), QPointF(5, 6));
    p.drawLine(QPointF(19, 11), QPointF(19, 6));
    p.setPen(QPen(QColor(0, 128, 0), 1));
    for (int x = 3; x < kSize; x += 4) p.drawPoint(x, 22);
  });
}
