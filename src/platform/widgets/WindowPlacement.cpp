// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/widgets/WindowPlacement.h"

#include "platform/base/IniFile.h"
#include "platform/graphics/Screen.h"
#include "platform/widgets/Interaction.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include <algorithm>
#include <cstdint>
#include <limits>

namespace {

QString SectionOf(const QWidget& form, const TScreenMetrics& screen) {
  return PlacementSection(QString::fromLatin1(form.metaObject()->className()), screen.pixelsPerInch);
}

QPoint CentredIn(QRect area, QSize size) {
  return {area.left() + (area.width() - size.width()) / 2, area.top() + (area.height() - size.height()) / 2};
}

}  // namespace

TScreenMetrics TScreenMetrics::Current() {
  TScreenMetrics metrics;
  if (QScreen* screen = QGuiApplication::primaryScreen()) metrics.size = screen->geometry().size();
  metrics.pixelsPerInch = Screen::PixelsPerInch();
  return metrics;
}

QString PlacementSection(const QString& className, int pixelsPerInch) {
  QString section = className + QStringLiteral("_Placement");
  if (pixelsPerInch > 96) section += QString::number(pixelsPerInch);
  return section;
}

void SaveWindowPlacement(QWidget& form, const TIniFile& ini, const TScreenMetrics& screen) {
  const QString section = SectionOf(form, screen);
  const QRect normal = form.isWindow() ? form.normalGeometry() : form.geometry();
  const QRect r = normal.isValid() ? normal : form.geometry();
  ini.WriteInteger(section, QStringLiteral("Left"), r.left());
  ini.WriteInteger(section, QStringLiteral("Top"), r.top());
  ini.WriteInteger(section, QStringLiteral("Right"), r.left() + r.width());
  ini.WriteInteger(section, QStringLiteral("Bottom"), r.top() + r.height());
  ini.WriteBool(section, QStringLiteral("Maximized"), form.isMaximized());
}

namespace {

// One axis of FitOntoScreen, in 64 bits: stored values may be anything an int holds.
void FitAxis(std::int64_t& low, std::int64_t& high, std::int64_t screen) {
  if (screen < high) {
    low += screen - high;
    high = screen;
  }
  // Larger than the screen: shrunk onto it, not pushed off its other side.
  if (low < 0 && high - low > screen) low = 0;
}

}  // namespace

QRect FitOntoScreen(std::int64_t left, std::int64_t top, std::int64_t right, std::int64_t bottom, QSize screen) {
  FitAxis(left, right, screen.width());
  FitAxis(top, bottom, screen.height());
  // What is left lies within the int range (the screen's far edges bound it).
  const auto clamp = [](std::int64_t v) {
    return static_cast<int>(
        std::clamp<std::int64_t>(v, std::numeric_limits<int>::min() / 2, std::numeric_limits<int>::max() / 2));
  };
  const int l = clamp(left), t = clamp(top);
  return QRect(l, t, clamp(right - left), clamp(bottom - top));
}

QRect FitOntoScreen(QRect rect, QSize screen) {
  return FitOntoScreen(rect.left(), rect.top(), std::int64_t{rect.left()} + rect.width(),
                       std::int64_t{rect.top()} + rect.height(), screen);
}

void RestoreWindowPlacement(QWidget& form, const TIniFile& ini, const TScreenMetrics& screen) {
  const QString section = SectionOf(form, screen);
  const std::int64_t left = ini.ReadInteger(section, QStringLiteral("Left"), 0);
  const std::int64_t top = ini.ReadInteger(section, QStringLiteral("Top"), 0);
  const std::int64_t right = ini.ReadInteger(section, QStringLiteral("Right"), 0);
  const std::int64_t bottom = ini.ReadInteger(section, QStringLiteral("Bottom"), 0);
  const bool maximized = ini.ReadBool(section, QStringLiteral("Maximized"), form.isMaximized());
  if (bottom != 0) {
    // A garbled rectangle with no area would make the window vanish; keep the form's own size then.
    if (right > left && bottom > top)
      form.setGeometry(FitOntoScreen(left, top, right, bottom, screen.size));
    else
      CenterForm(form, screen.size);
  } else {
    CenterForm(form, screen.size);
  }
  if (maximized) form.setWindowState(form.windowState() | Qt::WindowMaximized);
  SaveWindowPlacement(form, ini, screen);
}

void SaveWindowPlacement(QWidget& form) {
  SaveWindowPlacement(form, TIniFile(IniFileName()), TScreenMetrics::Current());
}

void RestoreWindowPlacement(QWidget& form) {
  RestoreWindowPlacement(form, TIniFile(IniFileName()), TScreenMetrics::Current());
}

void CenterForm(QWidget& form, QSize screen) {
  QWidget* main = UserInteraction::MainWindow();
  const QSize size = form.frameGeometry().size();
  QRect area(QPoint(0, 0), screen);
  if (main && main != &form && !main->isMaximized()) area = main->frameGeometry();
  form.move(CentredIn(area, size));
}

void CenterForm(QWidget& form) { CenterForm(form, TScreenMetrics::Current().size); }
