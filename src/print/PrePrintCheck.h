// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The check before a print-shop export: what on the card is likely to print
// badly. Each object is printed on its own onto a recording and its drawing
// looked at: pictures below 300 pixels per inch at the size they print,
// lines thinner than 0.25 pt, text smaller than 6 pt; and from its bounds,
// an object that crosses the safe area's edge without reaching the trim
// (where the shop's cut may fall into it). The background picture is checked
// for its resolution too.

#include <QString>
#include <vector>

class TKvBasePanel;
class TKvGraphicControl;

enum class TPrePrintIssue { LowResolution, CrossesSafeArea, ThinLine, SmallText };

struct TPrePrintFinding {
  TPrePrintIssue issue;
  // The object, for Go to; null for the background picture.
  TKvGraphicControl* object = nullptr;
  // "Special3: picture at 72 ppi at its printed size (300 wanted)".
  QString text;
};

struct TPrePrintLimits {
  double width = 3.5, height = 2.0;  // the trim, inches
  double safeMargin = 3.0 / 25.4;    // inches inside the trim
  double minPpi = 300;
  double minLinePoints = 0.25;
  double minTextPoints = 6;
  // The finest dot of the output device, for pens "one dot wide": an imagesetter's.
  double deviceDpi = 2400;
};

namespace pre_print {

// The findings for the card on the panel (and its background picture, when named), objects in painting
// order, each object's findings in the order of the issues above.
std::vector<TPrePrintFinding> Check(TKvBasePanel& panel, const QString& backgroundFile,
                                    const TPrePrintLimits& limits = {});

}  // namespace pre_print
