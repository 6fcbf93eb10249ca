// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Where a window stands on the screen, kept in the preferences file between
// runs, and the centring every dialog does before it is shown.
//
// A window's placement lives in the section "<class name>_Placement", with the
// screen's pixels per inch appended above 96 ("TMainScreen_Placement120"), so
// each screen resolution keeps its own: keys Left, Top, Right, Bottom (the
// window's normal, not maximised, rectangle in screen pixels, Right and
// Bottom just past the window) and Maximized. The class name is the form's
// meta-object class name, so forms that keep their place declare Q_OBJECT.

#include <QRect>
#include <QSize>
#include <QString>
#include <cstdint>

class QWidget;
class TIniFile;

// The screen a placement is computed for: its size and its pixels per inch.
struct TScreenMetrics {
  QSize size;
  int pixelsPerInch = 96;
  // The primary screen now.
  static TScreenMetrics Current();
};

QString PlacementSection(const QString& className, int pixelsPerInch);

void SaveWindowPlacement(QWidget& form, const TIniFile& ini, const TScreenMetrics& screen);
// Gives the form its stored rectangle, moved back onto a smaller screen, or
// centres it when none is stored; maximises it when it was; then saves the
// placement again.
void RestoreWindowPlacement(QWidget& form, const TIniFile& ini, const TScreenMetrics& screen);
// The same on the preferences file and the current screen.
void SaveWindowPlacement(QWidget& form);
void RestoreWindowPlacement(QWidget& form);

// The stored rectangle moved left and up just enough to end on the screen,
// keeping its size; a side longer than the screen is shrunk onto it (it
// starts at 0 and ends at the screen's edge). The edges are taken in 64 bits,
// so stored values anywhere in the int range give no overflow.
QRect FitOntoScreen(std::int64_t left, std::int64_t top, std::int64_t right, std::int64_t bottom, QSize screen);
QRect FitOntoScreen(QRect rect, QSize screen);

// The main window is centred on the screen; any other form over the main
// window, or on the screen when the main window is maximised.
void CenterForm(QWidget& form, QSize screen);
void CenterForm(QWidget& form);
