// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/graphics/SvgGraphic.h"

#include "platform/graphics/BmpDecoder.h"

#include <QPainter>
#include <QSvgRenderer>
#include <QXmlStreamReader>

#include <cmath>

namespace {

// The largest natural side taken from a drawing, in pixels; a larger one is
// scaled down keeping its aspect (the drawing itself stays vector), as is one
// of more pixels than the largest bitmap.
constexpr double kMaxNaturalSide = 16384;

// Why a document may not be drawn, empty when it may: every image must be
// embedded, and no entity may be declared.
QString ReachesOutside(const QByteArray& data) {
  QXmlStreamReader xml(data);
  while (!xml.atEnd()) {
    const auto token = xml.readNext();
    if (token == QXmlStreamReader::DTD && !xml.entityDeclarations().isEmpty())
      return QStringLiteral("The drawing declares entities");
    if (token == QXmlStreamReader::StartElement && xml.name() == QLatin1String("image")) {
      for (const QXmlStreamAttribute& a : xml.attributes()) {
        if (a.name() != QLatin1String("href")) continue;
        if (!a.value().trimmed().startsWith(QLatin1String("data:"), Qt::CaseInsensitive))
          return QStringLiteral("The drawing refers to a picture outside it");
      }
    }
  }
  if (xml.hasError()) return QStringLiteral("The drawing is not well-formed: %1").arg(xml.errorString());
  return {};
}

}  // namespace

bool LooksLikeSvg(const QByteArray& data) {
  // The svg element comes after at most a declaration, comments and a document type.
  const QByteArray head = data.left(4096);
  qsizetype at = 0;
  if (head.startsWith("\xef\xbb\xbf")) at = 3;
  while (at < head.size() && (head[at] == ' ' || head[at] == '\t' || head[at] == '\r' || head[at] == '\n')) ++at;
  const QByteArray rest = head.mid(at);
  if (!rest.contains("<svg")) return false;
  return rest.startsWith("<svg") || rest.startsWith("<?xml") || rest.startsWith("<!--") || rest.startsWith("<!DOCTYPE");
}

std::unique_ptr<TSVGGraphic> TSVGGraphic::FromData(const QByteArray& data, QString* reason) {
  auto fail = [reason](const QString& text) -> std::unique_ptr<TSVGGraphic> {
    if (reason) *reason = text;
    return nullptr;
  };
  if (!LooksLikeSvg(data)) return fail(QStringLiteral("This is not an SVG file"));
  if (const QString why = ReachesOutside(data); !why.isEmpty()) return fail(why);
  auto renderer = std::make_shared<QSvgRenderer>();
  if (!renderer->load(data) || !renderer->isValid()) return fail(QStringLiteral("The drawing cannot be read"));
  QSizeF natural = renderer->defaultSize();
  if (natural.isEmpty()) natural = renderer->viewBoxF().size();
  if (!(natural.width() > 0) || !(natural.height() > 0) || !std::isfinite(natural.width()) ||
      !std::isfinite(natural.height()))
    return fail(QStringLiteral("The drawing has no size"));
  const double side = std::max(natural.width(), natural.height());
  if (side > kMaxNaturalSide) natural *= kMaxNaturalSide / side;
  // Drawn at its natural size (a texture, orvanel-batch picture) it is no larger than the largest bitmap.
  const double area = natural.width() * natural.height();
  if (area > static_cast<double>(bmp::kMaxPixels)) natural *= std::sqrt(static_cast<double>(bmp::kMaxPixels) / area);
  auto result = std::make_unique<TSVGGraphic>();
  result->data_ = data;
  QSize size(std::max(1, static_cast<int>(std::lround(natural.width()))),
             std::max(1, static_cast<int>(std::lround(natural.height()))));
  // Rounding up must not take a capped size past the bound.
  while (qint64{size.width()} * size.height() > bmp::kMaxPixels)
    size =
        size.width() >= size.height() ? QSize(size.width() - 1, size.height()) : QSize(size.width(), size.height() - 1);
  result->size_ = size;
  result->renderer_ = std::move(renderer);
  return result;
}

void TSVGGraphic::Draw(QPainter& painter, const QRectF& target) const {
  if (!renderer_ || target.isEmpty()) return;
  // The drawing stays inside its rectangle, whatever its elements reach.
  painter.save();
  painter.setClipRect(target, painter.hasClipping() ? Qt::IntersectClip : Qt::ReplaceClip);
  renderer_->render(&painter, target);
  painter.restore();
}
