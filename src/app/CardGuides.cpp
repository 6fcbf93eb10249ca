// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/CardGuides.h"

#include <QPainter>
#include <QPen>
#include <cmath>

TCardGuides::TCardGuides(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("CardGuides"));
  setAttribute(Qt::WA_TransparentForMouseEvents);
  setAttribute(Qt::WA_NoSystemBackground);
  hide();
}

QRectF TCardGuides::BleedRect() const {
  const double b = kBleedMm / 25.4 * ppi_;
  return QRectF(card_).adjusted(-b, -b, b, b);
}

QRectF TCardGuides::SafeRect() const {
  const double s = safeMm_ / 25.4 * ppi_;
  return QRectF(card_).adjusted(s, s, -s, -s);
}

void TCardGuides::SetCard(const QRect& card, double pixelsPerInch) {
  card_ = card;
  ppi_ = pixelsPerInch;
  // The widget covers the bleed and a pixel more, so that its line is drawn whole.
  setGeometry(BleedRect().toAlignedRect().adjusted(-1, -1, 1, 1));
  update();
}

void TCardGuides::SetSafeMarginMm(double mm) {
  if (!(mm >= 0 && mm <= 20) || mm == safeMm_) return;
  safeMm_ = mm;
  update();
}

void TCardGuides::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.translate(-pos());
  QPen bleed(QColor(220, 0, 0), 1, Qt::DashLine);
  painter.setPen(bleed);
  painter.drawRect(BleedRect().adjusted(0, 0, -1, -1));
  QPen safe(QColor(0, 140, 0), 1, Qt::DashLine);
  painter.setPen(safe);
  painter.drawRect(SafeRect().adjusted(0, 0, -1, -1));
}
