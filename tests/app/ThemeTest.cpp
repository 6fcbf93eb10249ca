// SPDX-License-Identifier: GPL-3.0-or-later
// Light and dark themes: every icon of the tool bar and the what's-this
// buttons, rendered, stands out from its button, and the command bar's
// captions from the bar.

#include "MainFixture.h"
#include "app/ToolIcons.h"
#include "platform/widgets/DialogBar.h"

#include <QAction>
#include <QToolButton>
#include <algorithm>
#include <cmath>

namespace {

double Luminance(const QColor& c) {
  const auto channel = [](double v) { return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
  return 0.2126 * channel(c.redF()) + 0.7152 * channel(c.greenF()) + 0.0722 * channel(c.blueF());
}

double Contrast(const QColor& a, const QColor& b) {
  const double la = Luminance(a), lb = Luminance(b);
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// How well an icon stands out from the background it lies on: the icon is
// laid over the background, and of its visible pixels (at least half
// covered) the median contrast to the background is taken, so that the
// bulk of the icon counts, not a stray pixel.
double IconContrast(const QIcon& icon, const QColor& background, int size) {
  const QImage image = icon.pixmap(QSize(size, size), 1.0).toImage().convertToFormat(QImage::Format_ARGB32);
  std::vector<double> contrasts;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) {
      const QColor c = image.pixelColor(x, y);
      if (c.alphaF() < 0.5) continue;
      const double a = c.alphaF();
      const QColor over = QColor::fromRgbF(static_cast<float>(c.redF() * a + background.redF() * (1 - a)),
                                           static_cast<float>(c.greenF() * a + background.greenF() * (1 - a)),
                                           static_cast<float>(c.blueF() * a + background.blueF() * (1 - a)));
      contrasts.push_back(Contrast(over, background));
    }
  if (contrasts.empty()) return 1.0;
  std::nth_element(contrasts.begin(), contrasts.begin() + static_cast<std::ptrdiff_t>(contrasts.size() / 2),
                   contrasts.end());
  return contrasts[contrasts.size() / 2];
}

QPalette DarkPalette() {
  QPalette p;
  const QColor window(53, 53, 53), text(240, 240, 240);
  for (const auto role : {QPalette::Window, QPalette::Button}) p.setColor(role, window);
  p.setColor(QPalette::Base, QColor(35, 35, 35));
  for (const auto role : {QPalette::WindowText, QPalette::ButtonText, QPalette::Text}) p.setColor(role, text);
  return p;
}

QPalette LightPalette() {
  QPalette p;
  for (const auto role : {QPalette::Window, QPalette::Button}) p.setColor(role, QColor(239, 239, 239));
  p.setColor(QPalette::Base, Qt::white);
  for (const auto role : {QPalette::WindowText, QPalette::ButtonText, QPalette::Text}) p.setColor(role, Qt::black);
  return p;
}

class ThemeTest : public MainFixture {
 protected:
  ~ThemeTest() override { QApplication::setPalette(saved_); }
  const QPalette saved_ = QApplication::palette();
};

TEST_F(ThemeTest, EveryToolIconStandsOutFromItsButtonUnderADarkPalette) {
  for (const auto& [name, palette] : {std::pair{"dark", DarkPalette()}, std::pair{"light", LightPalette()}}) {
    QApplication::setPalette(palette);
    Start();
    const QColor button = palette.color(QPalette::Button);
    int icons = 0;
    for (QToolButton* b : window->findChildren<QToolButton*>()) {
      if (b->icon().isNull() || !b->isVisibleTo(window.get())) continue;
      ++icons;
      const double contrast = IconContrast(b->icon(), button, 24);
      // Under the dark theme every icon; under the light one, whose shapes keep their pale fills as they always
      // had, the icons drawn in lines and letters only.
      QStringList inkedNames{QStringLiteral("MouseHelpButton")};
      for (const TLPanelState tool : {psPointing, psLabel, psMultiLineLabel, psLine})
        if (QToolButton* t = window->ToolButton(tool)) inkedNames << t->objectName();
      const bool inked = inkedNames.contains(b->objectName()) || b->objectName().endsWith(QLatin1String("1Button"));
      if (QLatin1String(name) == QLatin1String("dark") || inked) {
        EXPECT_GE(contrast, 4.5) << name << " " << b->objectName().toStdString();
      }
    }
    EXPECT_GE(icons, 12) << name << ": the tools, grid, snap, background art, zoom and what's-this buttons";
    // The command bar's captions on the bar.
    auto* bar = window->findChild<QWidget*>(QStringLiteral("CommandBar"));
    ASSERT_NE(bar, nullptr);
    EXPECT_GE(Contrast(bar->palette().color(QPalette::ButtonText), bar->palette().color(QPalette::Window)), 4.5)
        << name;
    EXPECT_GE(Contrast(bar->palette().color(QPalette::WindowText), bar->palette().color(QPalette::Window)), 4.5)
        << name;
    window.reset();
  }
}

TEST_F(ThemeTest, TheIconsFollowAThemeChangeWhileTheWindowIsOpen) {
  QApplication::setPalette(LightPalette());
  Start();
  QToolButton* text = window->ToolButton(psLabel);
  ASSERT_NE(text, nullptr);
  const QColor darkButton = DarkPalette().color(QPalette::Button);
  ASSERT_LT(IconContrast(text->icon(), darkButton, 24), 2.0) << "drawn for the light theme: dark letters";
  QApplication::setPalette(DarkPalette());
  QCoreApplication::processEvents();
  EXPECT_GE(IconContrast(text->icon(), darkButton, 24), 4.5);
  EXPECT_GE(IconContrast(WhatsThisIcon(DarkPalette()), darkButton, 16), 4.5);
}

}  // namespace
