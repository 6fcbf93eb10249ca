// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/graphics/PictureFiles.h"

#include "platform/base/SafeRead.h"
#include "platform/graphics/Picture.h"

#include <QFile>

#include <algorithm>

namespace {

// Enough for every kind's signature, an SVG's prologue included.
constexpr qint64 kSniffBytes = 4096;

}  // namespace

const QStringList& PictureFileMasks() {
  static const QStringList masks = {QStringLiteral("*.BMP"), QStringLiteral("*.WMF"), QStringLiteral("*.EMF"),
                                    QStringLiteral("*.PNG"), QStringLiteral("*.JPG"), QStringLiteral("*.JPEG"),
                                    QStringLiteral("*.GIF"), QStringLiteral("*.SVG")};
  return masks;
}

bool IsPictureFile(const QFileInfo& file) {
  // Only regular files: a pipe or device would block or never end.
  if (!file.isFile()) return false;
  const QString name = file.fileName();
  const auto& masks = PictureFileMasks();
  if (std::any_of(masks.begin(), masks.end(),
                  [&](const QString& m) { return name.endsWith(m.mid(1), Qt::CaseInsensitive); }))
    return true;
  if (file.size() <= 0 || file.size() > kMaxPictureFileSize) return false;
  QFile f(file.absoluteFilePath());
  if (!f.open(QIODevice::ReadOnly)) return false;
  return !GraphicClassOfContent(f.read(kSniffBytes)).isEmpty();
}
