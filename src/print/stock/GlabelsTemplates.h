// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Reads sheet templates in the XML format of gLabels (the files its data
// package installs, and the file of the user's own stocks, which is written
// in the same format). Every template with one rectangular card shape laid
// out evenly (a single grid) that the sheet layout can hold is offered as a
// stock; the others are skipped and counted. A file that is not well formed,
// too large or too deeply nested is reported by name and line; what other
// files hold is kept.

#include "print/stock/Stock.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <vector>

struct TTemplateLimits {
  qint64 maxFileBytes = 8 << 20;
  int maxElements = 200000;
  int maxDepth = 16;
};

struct TTemplateReadResult {
  std::vector<TStock> stocks;  // offered, with their equivalent part numbers as aliases
  int offered = 0;             // template elements offered (equivalents included)
  int skipped = 0;             // template elements that cannot be printed as a sheet layout
  QStringList errors;          // "FILE line N: what is wrong"
  int files = 0;               // files read
};

// One file's bytes; name is what errors and the stocks' origin say.
TTemplateReadResult ReadTemplates(const QByteArray& bytes, const QString& name, TStockSource source,
                                  const TTemplateLimits& limits = {});
TTemplateReadResult ReadTemplateFile(const QString& path, TStockSource source, const TTemplateLimits& limits = {});
// Every "*-templates.xml" file of a folder, in name order.
TTemplateReadResult ReadTemplateFolder(const QString& folder, const TTemplateLimits& limits = {});

// Where Debian's glabels-data package installs its templates (found among
// the shared data folders); empty when it is not installed.
QString InstalledTemplateFolder();

// A length of the format ("3.5in", "85mm", "2.5cm", "12pc", "42.5pt" or a
// bare number of points) in inches; false for anything else.
bool ParseTemplateLength(const QString& text, double& inches);

// The user's stocks as a template file.
QByteArray WriteTemplates(const std::vector<TStock>& stocks);
