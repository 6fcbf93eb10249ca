// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/graphics/Canvas.h"

bool IntersectRect(const TRect& a, const TRect& b) {
  return std::max(a.Left, b.Left) < std::min(a.Right, b.Right) && std::max(a.Top, b.Top) < std::min(a.Bottom, b.Bottom);
}

bool PtInRect(const TRect& r, QPoint p) {
  return p.x() >= r.Left && p.x() < r.Right && p.y() >= r.Top && p.y() < r.Bottom;
}

TCanvas::TCanvas() = default;
TCanvas::~TCanvas() = default;

void TCanvas::MoveTo(int x, int y) { penPos_ = QPoint(x, y); }

int TCanvas::TextHeight(const QString&) const { return font_.Metrics().tmHeight; }
