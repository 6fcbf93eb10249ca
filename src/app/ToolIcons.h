// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The tool bar's icons, drawn by the program itself in the colours of a
// palette (lines and letters in its button text), for screens of one and two
// device pixels per pixel.

#include "core/Kvbcpanel.h"

#include <QApplication>
#include <QIcon>
#include <QPalette>
#include <QPixmap>

QIcon ToolIcon(TLPanelState tool, const QPalette& palette = QApplication::palette());
QIcon GridIcon(const QPalette& palette = QApplication::palette());
QIcon SnapIcon(const QPalette& palette = QApplication::palette());
QIcon BackgroundArtIcon(const QPalette& palette = QApplication::palette());
// The program's own picture (the About box, the window icon), size x size pixels.
QPixmap ProgramPicture(int size);
