// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The tool bar's icons, drawn by the program itself.

#include "core/Kvbcpanel.h"

#include <QIcon>
#include <QPixmap>

QIcon ToolIcon(TLPanelState tool);
QIcon GridIcon();
QIcon SnapIcon();
QIcon BackgroundArtIcon();
// The program's own picture (the About box, the window icon), size x size pixels.
QPixmap ProgramPicture(int size);
