// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/WindowPlacement.h"

#include "platform/IniFile.h"
#include "platform/Interaction.h"
#include "platform/Screen.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

namespace {

QString SectionOf(const QWidget& form, const TScreenMetrics& screen) {
  return PlacementSection(QString::fromLatin1(form.metaObject()->className()), screen.pixelsPerInch);
}

// An area 1000 wide and a form 400 wide give an offset of 300. A form larger than the area sticks
// out on both sides, as the offset turns negative.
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
  // normalGeometry can be invalid, and a child widget has none of its own; the current geometry
  // serves in both cases.
  const QRect r = normal.isValid() ? normal : form.geometry();
  ini.WriteInteger(section, QStringLiteral("Left"), r.left());
  ini.WriteInteger(section, QStringLiteral("Top"), r.top());
  // QRect::right() is one less than left plus width. A window at 100 with width 400 is stored with
  // 500, so that Right minus Left gives the width back.
  ini.WriteInteger(section, QStringLiteral("Right"), r.left() + r.width());
  ini.WriteInteger(section, QStringLiteral("Bottom"), r.top() + r.height());
  ini.WriteBool(section, QStringLiteral("Maximized"), form.isMaximized());
}

QRect FitOntoScreen(QRect rect, QSize screen) {
  int left = rect.left(), top = rect.top();
  int right = left + rect.width(), bottom = top + rect.height();
  if (screen.width() < right) {
    // On a screen 1024 wide, a window at 900 with width 300 ends at 1200, so it moves by -176 to
    // 724.
    left += screen.width() - right;
    right = screen.width();
  }
  if (screen.height() < bottom) {
    top += screen.height() - bottom;
    bottom = screen.height();
  }
  return QRect(left, top, right - left, bottom - top);
}

void RestoreWindowPlacement(QWidget& form, const TIniFile& ini, const TScreenMetrics& screen) {
  const QString section = SectionOf(form, screen);
  const int left = ini.ReadInteger(section, QStringLiteral("Left"), 0);
  const int top = ini.ReadInteger(section, QStringLiteral("Top"), 0);
  const int right = ini.ReadInteger(section, QStringLiteral("Right"), 0);
  const int bottom = ini.ReadInteger(section, QStringLiteral("Bottom"), 0);
  const bool maximized = ini.ReadBool(section, QStringLiteral("Maximized"), form.isMaximized());
  // A missing key reads as 0, so a Bottom of 0 stands for no stored placement.
  if (bottom != 0) {
    const QRect stored(left, top, right - left, bottom - top);
    // A garbled rectangle with no area would make the window vanish; keep the form's own size then.
    if (stored.width() > 0 && stored.height() > 0)
      form.setGeometry(FitOntoScreen(stored, screen.size));
    else
      CenterForm(form, screen.size);
  } else {
    CenterForm(form, screen.size);
  }
  // Set after the geometry, so that the window has a normal rectangle to return to. Other state
  // flags are kept.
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
  // The size includes the window frame, which is also what move() positions.
  const QSize size = form.frameGeometry().size();
  QRect area(QPoint(0, 0), screen);
  if (main && main != &form && !main->isMaximized()) area = main->frameGeometry();
  form.move(CentredIn(area, size));
}

void CenterForm(QWidget& form) { CenterForm(form, TScreenMetrics::Current().size); }
