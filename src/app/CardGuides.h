// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// "Show Bleed and Safe Area": lines drawn over the design surface, never
// printed. The bleed edge stands the bleed outside the card's edge (where a
// print shop's background must reach); the safe area stands a margin inside
// it (what must not be cut). A widget laid over the card that lets every
// mouse event through to what lies below.

#include <QRect>
#include <QWidget>

class TCardGuides : public QWidget {
 public:
  // The safe area's margin unless the preferences say otherwise, and the bleed shown.
  static constexpr double kDefaultSafeMm = 3.0;
  static constexpr double kBleedMm = 3.0;

  explicit TCardGuides(QWidget* parent);

  // The card's rectangle in the parent's pixels, and pixels per inch at the current zoom.
  void SetCard(const QRect& card, double pixelsPerInch);
  void SetSafeMarginMm(double mm);
  double SafeMarginMm() const { return safeMm_; }
  // The guides' lines in the parent's pixels.
  QRectF BleedRect() const;
  QRectF SafeRect() const;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QRect card_;
  double ppi_ = 96;
  double safeMm_ = kDefaultSafeMm;
};
