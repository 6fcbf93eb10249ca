// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The Windows symbol fonts that cards name ("Wingdings", "Webdings",
// "Wingdings 2", "Wingdings 3", "Symbol"). A card stores a symbol as its code
// in the font (a Windows-1252 byte); a desktop without the font would draw the
// letter of that code instead of the pictogram. Where the font is missing,
// each code is drawn as the Unicode character that stands for it, in a font
// that has those characters; where it is installed, the font draws the code
// itself. Every canvas (screen, preview, PDF, paper) goes through TFont, which
// asks here.

#include <QString>

enum class TSymbolCharset { None, Wingdings, Wingdings2, Wingdings3, Webdings, Symbol };

// The symbol font a font name stands for, matched without regard to case ("WingDings" too).
TSymbolCharset SymbolCharsetOf(const QString& fontName);

// The Unicode character standing for a code (0x20..0xFF) of a symbol font; 0 when there is none.
char32_t SymbolCodeToUnicode(TSymbolCharset charset, unsigned code);

// The family that draws the mapped characters.
QString SymbolStandInFamily();

// True when the named font is installed here, so that it draws its own codes.
bool FontFamilyInstalled(const QString& family);

// How a text in a font is drawn on this desktop: the family to ask for and the
// characters to draw. For fonts that are no symbol fonts both are as given.
struct TDrawnText {
  QString family;
  QString text;
};
TDrawnText DrawnSymbolText(const QString& fontName, TSymbolCharset charset, const QString& text);
