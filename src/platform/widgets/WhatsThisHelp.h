// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What's-this texts that lead on to the help: every popup ends with the line
// "Click here or press F1 for more...", which opens the help topic the text
// names. Clicking the line, or pressing F1 while the popup shows, does it.

#include <QString>

class QWidget;

// The popup's text: the control's own words, then the line that opens topic.
QString WhatsThisText(const QString& text, int topic);

// The topic a what's-this text leads to; 0 when it names none.
int WhatsThisTopic(const QString& whatsThisText);

// Gives a control its what's-this text leading to topic, and the "What's
// this?" entry of its context menu.
void SetControlHelp(QWidget& control, const QString& text, int topic);

// Watches the application for clicks on the popup's last line and for F1
// while a popup shows. Installed once; later calls do nothing.
void InstallWhatsThisHelp();
