#pragma once
// The tool bar's icons, drawn by the program itself.

#include "Kvbcpanel.h"

#include <QIcon>

QIcon ToolIcon(TLPanelState tool);
QIcon GridIcon();
QIcon SnapIcon();
