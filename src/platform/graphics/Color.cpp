// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/graphics/Color.h"

#include <QGuiApplication>
#include <QPalette>
#include <array>

namespace {

struct NamedColor {
  const char* name;
  TColor value;
};

constexpr std::array<NamedColor, 17> kNamed{{
    {"clBlack", clBlack},
    {"clMaroon", clMaroon},
    {"clGreen", clGreen},
    {"clOlive", clOlive},
    {"clNavy", clNavy},
    {"clPurple", clPurple},
    {"clTeal", clTeal},
    {"clGray", clGray},
    {"clSilver", clSilver},
    {"clRed", clRed},
    {"clLime", clLime},
    {"clYellow", clYellow},
    {"clBlue", clBlue},
    {"clFuchsia", clFuchsia},
    {"clAqua", clAqua},
    {"clWhite", clWhite},
    {"clNone", clNone},
}};

// System colours in index order, from clScrollBar (index 0) on.
constexpr std::array<const char*, 25> kSystemNames{
    "clScrollBar",    "clBackground",     "clActiveCaption", "clInactiveCaption", "clMenu",
    "clWindow",       "clWindowFrame",    "clMenuText",      "clWindowText",      "clCaptionText",
    "clActiveBorder", "clInactiveBorder", "clAppWorkSpace",  "clHighlight",       "clHighlightText",
    "clBtnFace",      "clBtnShadow",      "clGrayText",      "clBtnText",         "clInactiveCaptionText",
    "clBtnHighlight", "cl3DDkShadow",     "cl3DLight",       "clInfoText",        "clInfoBk",
};

QColor SystemColor(int index) {
  const QPalette palette = QGuiApplication::instance() ? QGuiApplication::palette() : QPalette();
  switch (index) {
    case 0: return palette.color(QPalette::Button);
    case 1: return palette.color(QPalette::Window);
    case 2: return palette.color(QPalette::Highlight);
    case 3: return palette.color(QPalette::Inactive, QPalette::Highlight);
    case 4: return palette.color(QPalette::Window);
    case 5: return palette.color(QPalette::Base);
    case 6: return palette.color(QPalette::Shadow);
    case 7: return palette.color(QPalette::WindowText);
    case 8: return palette.color(QPalette::Text);
    case 9: return palette.color(QPalette::HighlightedText);
    case 10:
    case 11: return palette.color(QPalette::Button);
    case 12: return palette.color(QPalette::Dark);
    case 13: return palette.color(QPalette::Highlight);
    case 14: return palette.color(QPalette::HighlightedText);
    case 15: return palette.color(QPalette::Button);
    case 16: return palette.color(QPalette::Mid);
    case 17: return palette.color(QPalette::Disabled, QPalette::Text);
    case 18: return palette.color(QPalette::ButtonText);
    case 19: return palette.color(QPalette::Inactive, QPalette::HighlightedText);
    case 20: return palette.color(QPalette::Light);
    case 21: return palette.color(QPalette::Shadow);
    case 22: return palette.color(QPalette::Midlight);
    case 23: return palette.color(QPalette::ToolTipText);
    case 24: return palette.color(QPalette::ToolTipBase);
    default: return QColor(Qt::black);
  }
}

}  // namespace

std::uint32_t ColorToRGB(TColor color) {
  if (color == clNone) return 0x000000;
  if (color == clDefault) return 0xFFFFFF;
  if (color < 0) {
    const QColor c = SystemColor(color & 0xFF);
    return static_cast<std::uint32_t>(RGBColor(c.red(), c.green(), c.blue()));
  }
  return static_cast<std::uint32_t>(color) & 0x00FFFFFFu;
}

QColor ToQColor(TColor color) {
  const std::uint32_t rgb = ColorToRGB(color);
  return QColor(rgb & 0xFF, (rgb >> 8) & 0xFF, (rgb >> 16) & 0xFF);
}

TColor FromQColor(const QColor& color) { return RGBColor(color.red(), color.green(), color.blue()); }

std::optional<QString> ColorToIdent(TColor color) {
  for (const auto& named : kNamed)
    if (named.value == color) return QString::fromLatin1(named.name);
  if (color < 0) {
    const auto index = static_cast<std::uint32_t>(color) - 0x80000000u;
    if (index < kSystemNames.size()) return QString::fromLatin1(kSystemNames[index]);
  }
  return std::nullopt;
}

std::optional<TColor> IdentToColor(const QString& ident) {
  for (const auto& named : kNamed)
    if (ident.compare(QLatin1String(named.name), Qt::CaseInsensitive) == 0) return named.value;
  for (std::size_t i = 0; i < kSystemNames.size(); ++i)
    if (ident.compare(QLatin1String(kSystemNames[i]), Qt::CaseInsensitive) == 0)
      return clSystemColor + static_cast<TColor>(i);
  return std::nullopt;
}
