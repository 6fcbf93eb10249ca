// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The program's help: one HTML page per topic number among the resources
// (":/help/<n>.html"), shown in a help window, and a contents page.

#include <QUrl>

class QTextBrowser;

// The page of a topic: "qrc:/help/<n>.html", or the contents page when there is none for it.
QUrl HelpPageUrl(int topic);
QUrl HelpContentsUrl();
// Opens the help window on a topic's page and brings it to the front.
void ShowHelpContext(int topic);
void ShowHelpContents();
// The help window's browser once it has been opened, else null.
QTextBrowser* HelpBrowser();
