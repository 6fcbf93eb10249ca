// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A picture of one card as a file: PDF and SVG as vector drawings (text stays
// text), PNG at a chosen resolution. The card is drawn at its own size, with
// nothing round it, by the same code that prints it on a sheet: it is
// recorded once through the report kit and the recorded page is played onto
// the file's painter.

#include <QString>
#include <optional>

class TKvBasePanel;

enum class TExportFormat { Pdf, Png, Svg };

struct TExportOptions {
  QString fileName;
  // The card's size in inches (the sheet layout's card).
  double width = 3.5;
  double height = 2.0;
  // The background picture named by the card's companion file, or empty.
  QString backgroundFile;
  // PNG only: dots per inch, and whether the card's empty parts stay transparent instead of white.
  int dpi = 300;
  bool transparent = false;
};

namespace card_export {

constexpr int kMinDpi = 36;
constexpr int kMaxDpi = 2400;

// The format a file name's extension asks for (.pdf, .png, .svg, in any case).
std::optional<TExportFormat> FormatFor(const QString& fileName);

// Writes the panel's card (at zoom 1.0) into options.fileName, replacing a file that is there only when
// the whole picture was written. Returns an error text, empty on success.
QString Export(TKvBasePanel& panel, const TExportOptions& options);

}  // namespace card_export
