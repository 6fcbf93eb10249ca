// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/graphics/Screen.h"

#include "platform/base/Resources.h"

#include <QGuiApplication>
#include <QPixmap>
#include <QScreen>
#include <array>
#include <cmath>

namespace {

struct CursorName {
  TCursor id;
  const char* name;
};

constexpr std::array<CursorName, 21> kCursorNames{{
    {crDefault, "crDefault"},     {crNone, "crNone"},           {crArrow, "crArrow"},
    {crCross, "crCross"},         {crIBeam, "crIBeam"},         {crSizeNESW, "crSizeNESW"},
    {crSizeNS, "crSizeNS"},       {crSizeNWSE, "crSizeNWSE"},   {crSizeWE, "crSizeWE"},
    {crUpArrow, "crUpArrow"},     {crHourGlass, "crHourGlass"}, {crDrag, "crDrag"},
    {crNoDrop, "crNoDrop"},       {crHSplit, "crHSplit"},       {crVSplit, "crVSplit"},
    {crMultiDrag, "crMultiDrag"}, {crSQLWait, "crSQLWait"},     {crNo, "crNo"},
    {crAppStart, "crAppStart"},   {crHelp, "crHelp"},           {crHandPoint, "crHandPoint"},
}};

TCursor g_cursor = crDefault;
bool g_overridden = false;
std::function<bool()> g_shiftSource;

QCursor ResourceCursor(const char* path, int hotX, int hotY, Qt::CursorShape fallback) {
  EnsureResources();
  const QPixmap pixmap(QString::fromLatin1(path));
  if (pixmap.isNull()) return QCursor(fallback);
  return QCursor(pixmap, hotX, hotY);
}

}  // namespace

std::optional<QString> CursorToIdent(TCursor cursor) {
  if (cursor == crSizeAll) return QStringLiteral("crSizeAll");
  for (const auto& c : kCursorNames)
    if (c.id == cursor) return QString::fromLatin1(c.name);
  return std::nullopt;
}

std::optional<TCursor> IdentToCursor(const QString& ident) {
  if (ident.compare(QLatin1String("crSizeAll"), Qt::CaseInsensitive) == 0 ||
      ident.compare(QLatin1String("crSize"), Qt::CaseInsensitive) == 0)
    return crSizeAll;
  for (const auto& c : kCursorNames)
    if (ident.compare(QLatin1String(c.name), Qt::CaseInsensitive) == 0) return c.id;
  return std::nullopt;
}

int Screen::PixelsPerInch() {
  if (auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
    if (const QScreen* screen = app->primaryScreen())
      return static_cast<int>(std::lround(screen->logicalDotsPerInch()));
  return 96;
}

TCursor Screen::Cursor() { return g_cursor; }

void Screen::SetCursor(TCursor cursor) {
  g_cursor = cursor;
  if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance())) return;
  if (cursor == crDefault) {
    if (g_overridden) QGuiApplication::restoreOverrideCursor();
    g_overridden = false;
  } else if (g_overridden) {
    QGuiApplication::changeOverrideCursor(ToQCursor(cursor));
  } else {
    QGuiApplication::setOverrideCursor(ToQCursor(cursor));
    g_overridden = true;
  }
}

QCursor Screen::ToQCursor(TCursor cursor) {
  switch (cursor) {
    case crNone: return QCursor(Qt::BlankCursor);
    case crCross: return QCursor(Qt::CrossCursor);
    case crIBeam: return QCursor(Qt::IBeamCursor);
    case crSizeNESW: return QCursor(Qt::SizeBDiagCursor);
    case crSizeNS: return QCursor(Qt::SizeVerCursor);
    case crSizeNWSE: return QCursor(Qt::SizeFDiagCursor);
    case crSizeWE: return QCursor(Qt::SizeHorCursor);
    case crSizeAll: return QCursor(Qt::SizeAllCursor);
    case crHourGlass: return QCursor(Qt::WaitCursor);
    case crAppStart: return QCursor(Qt::BusyCursor);
    case crDrag: return QCursor(Qt::DragCopyCursor);
    case crNoDrop:
    case crNo: return QCursor(Qt::ForbiddenCursor);
    case crHSplit: return QCursor(Qt::SplitHCursor);
    case crVSplit: return QCursor(Qt::SplitVCursor);
    case crHelp: return QCursor(Qt::WhatsThisCursor);
    case crHandPoint: return QCursor(Qt::PointingHandCursor);
    case crHandPointer: return ResourceCursor(":/cursors/handpoint.xpm", 5, 0, Qt::PointingHandCursor);
    case crHandGrab: return ResourceCursor(":/cursors/handgrab.xpm", 8, 8, Qt::OpenHandCursor);
    case crMagnifier: return ResourceCursor(":/cursors/magnifier.xpm", 5, 5, Qt::CrossCursor);
    default: return QCursor(Qt::ArrowCursor);
  }
}

bool Screen::ShiftDown() {
  if (g_shiftSource) return g_shiftSource();
  if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance())) return false;
  return (QGuiApplication::queryKeyboardModifiers() & Qt::ShiftModifier) != 0;
}

void Screen::SetShiftSource(std::function<bool()> source) { g_shiftSource = std::move(source); }
