// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Word wrapping of typed lines into the lines a multi-line edit field of a
// given width shows: each paragraph breaks at blanks so that each line fits
// the field's text area, the blank at a break staying at the end of the upper
// line; a word longer than the text area breaks between characters.

#include <QStringList>

class TFont;

// The text area of a multi-line edit field this wide: the field less its
// sunken border (2 pixels a side) and its inner margins (2 pixels a side).
int WrapAreaWidth(int fieldWidth);

// The visual lines of the paragraphs in the font, wrapped to fit areaWidth pixels.
QStringList WrapParagraphs(const QStringList& paragraphs, const TFont& font, int areaWidth);
