// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The screen: logical pixels per inch, the screen-wide cursor, the keyboard
// state read at a given moment, and the cursor identifiers.

#include <QCursor>
#include <QString>
#include <functional>
#include <optional>

using TCursor = int;

constexpr TCursor crDefault = 0;
constexpr TCursor crNone = -1;
constexpr TCursor crArrow = -2;
constexpr TCursor crCross = -3;
constexpr TCursor crIBeam = -4;
constexpr TCursor crSize = -22;
constexpr TCursor crSizeNESW = -6;
constexpr TCursor crSizeNS = -7;
constexpr TCursor crSizeNWSE = -8;
constexpr TCursor crSizeWE = -9;
constexpr TCursor crUpArrow = -10;  // replaced by the hand-point cursor
constexpr TCursor crHourGlass = -11;
constexpr TCursor crDrag = -12;  // an arrow with a small box: the drawing-tool cursor
constexpr TCursor crNoDrop = -13;
constexpr TCursor crHSplit = -14;
constexpr TCursor crVSplit = -15;
constexpr TCursor crMultiDrag = -16;
constexpr TCursor crSQLWait = -17;
constexpr TCursor crNo = -18;
constexpr TCursor crAppStart = -19;
constexpr TCursor crHelp = -20;
constexpr TCursor crHandPoint = -21;
constexpr TCursor crSizeAll = -22;
constexpr TCursor crHandGrab = 6;  // the hand-grab cursor, registered as number 6
constexpr TCursor crHandPointer = crUpArrow;
constexpr TCursor crMagnifier = 7;  // the preview's zoom cursor

std::optional<QString> CursorToIdent(TCursor cursor);
std::optional<TCursor> IdentToCursor(const QString& ident);

namespace Screen {

int PixelsPerInch();

// The screen-wide cursor: anything but crDefault overrides every window's cursor.
TCursor Cursor();
void SetCursor(TCursor cursor);
QCursor ToQCursor(TCursor cursor);

// The Shift key as the keyboard reports it now. Tests replace the source.
bool ShiftDown();
void SetShiftSource(std::function<bool()> source);

}  // namespace Screen
