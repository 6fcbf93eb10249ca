// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/graphics/SvgDevice.h"

#include <QBuffer>
#include <QFontInfo>
#include <QImage>
#include <QPaintEngine>
#include <QPainter>
#include <QPainterPath>
#include <QPainterPathStroker>
#include <QPixmap>
#include <QTextItem>
#include <algorithm>
#include <cmath>

namespace {

// Fills that are no plain colour are embedded as pictures at this resolution
// (dots per inch) at most: fine enough for print, small enough to embed.
constexpr double kPictureFillDpi = 300;
// The largest side of such a picture, in pixels.
constexpr int kMaxPictureSide = 6000;

QString Number(double v) {
  QString s = QString::number(v, 'f', 2);
  while (s.contains(QLatin1Char('.')) && (s.endsWith(QLatin1Char('0')) || s.endsWith(QLatin1Char('.')))) s.chop(1);
  return s == QLatin1String("-0") ? QStringLiteral("0") : s;
}

QString PathData(const QPainterPath& path) {
  QString d;
  for (int i = 0; i < path.elementCount(); ++i) {
    const QPainterPath::Element e = path.elementAt(i);
    if (e.isMoveTo()) {
      d += QLatin1Char('M');
    } else if (e.isLineTo()) {
      d += QLatin1Char('L');
    } else if (e.isCurveTo() && i + 2 < path.elementCount()) {
      const QPainterPath::Element c2 = path.elementAt(i + 1), end = path.elementAt(i + 2);
      d += QStringLiteral("C%1 %2 %3 %4 %5 %6")
               .arg(Number(e.x), Number(e.y), Number(c2.x), Number(c2.y), Number(end.x), Number(end.y));
      i += 2;
      continue;
    } else {
      continue;
    }
    d += Number(e.x) + QLatin1Char(' ') + Number(e.y);
  }
  return d;
}

QString Rule(const QPainterPath& path) {
  return path.fillRule() == Qt::OddEvenFill ? QStringLiteral("evenodd") : QStringLiteral("nonzero");
}

QString Color(const QColor& c) { return c.name(QColor::HexRgb); }

// A rectangle whose sides run along the axes: such fills (gradient bands,
// backgrounds) are drawn with crisp edges, so that neighbouring ones leave
// no light seam between them where a viewer smooths their edges.
bool IsUprightRectangle(const QPainterPath& path) {
  if (path.elementCount() < 4 || path.elementCount() > 5) return false;
  for (int i = 0; i < path.elementCount(); ++i) {
    const QPainterPath::Element e = path.elementAt(i);
    if (i > 0 && !e.isLineTo()) return false;
    const QPainterPath::Element next = path.elementAt((i + 1) % path.elementCount());
    if (e.x != next.x && e.y != next.y) return false;
  }
  return true;
}

// How a viewer scales a picture: smoothly only where the painter was asked to.
QString Scaling(const QPainter& painter) {
  return painter.testRenderHint(QPainter::SmoothPixmapTransform) ? QStringLiteral("optimizeQuality")
                                                                 : QStringLiteral("optimizeSpeed");
}

QString PngData(const QImage& image) {
  QByteArray png;
  QBuffer buffer(&png);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, "PNG");
  return QStringLiteral("data:image/png;base64,") + QString::fromLatin1(png.toBase64());
}

QString Matrix(const QTransform& t) {
  return QStringLiteral("matrix(%1 %2 %3 %4 %5 %6)")
      .arg(Number(t.m11()), Number(t.m12()), Number(t.m21()), Number(t.m22()), Number(t.dx()), Number(t.dy()));
}

}  // namespace

class TSvgPaintEngine : public QPaintEngine {
 public:
  explicit TSvgPaintEngine(double dpi) : QPaintEngine(AllFeatures), dpi_(dpi) {}

  bool begin(QPaintDevice*) override {
    body_.clear();
    clipId_ = 0;
    hasClip_ = false;
    return true;
  }
  bool end() override { return true; }
  void updateState(const QPaintEngineState&) override {}
  Type type() const override { return QPaintEngine::User; }
  const QString& Body() const { return body_; }

  void drawPath(const QPainterPath& path) override { Draw(path, true); }

  void drawPolygon(const QPointF* points, int count, PolygonDrawMode mode) override {
    if (count < 2) return;
    QPainterPath path;
    path.moveTo(points[0]);
    for (int i = 1; i < count; ++i) path.lineTo(points[i]);
    if (mode != PolylineMode) path.closeSubpath();
    path.setFillRule(mode == OddEvenMode ? Qt::OddEvenFill : Qt::WindingFill);
    Draw(path, mode != PolylineMode);
  }

  void drawPixmap(const QRectF& r, const QPixmap& pm, const QRectF& sr) override {
    drawImage(r, pm.toImage(), sr, Qt::AutoColor);
  }

  void drawImage(const QRectF& r, const QImage& image, const QRectF& sr, Qt::ImageConversionFlags) override {
    if (image.isNull() || r.isEmpty()) return;
    const QString clip = ClipAttribute();
    if (clip.isNull()) return;
    const QImage part = sr == QRectF(image.rect()) ? image : image.copy(sr.toAlignedRect());
    AddClipped(QStringLiteral("<image x=\"%1\" y=\"%2\" width=\"%3\" height=\"%4\" transform=\"%5\" "
                              "preserveAspectRatio=\"none\" image-rendering=\"%6\" xlink:href=\"%7\"/>")
                   .arg(Number(r.x()), Number(r.y()), Number(r.width()), Number(r.height()),
                        Matrix(painter()->combinedTransform()), Scaling(*painter()), PngData(part)),
               clip);
  }

  // Text stays text, in the font file Qt itself drew with (named by its
  // family as fontconfig knows it, so a viewer finds the same one), its size
  // in device units and its baseline where Qt put it.
  void drawTextItem(const QPointF& p, const QTextItem& item) override {
    const QString text = item.text();
    if (text.isEmpty()) return;
    const QBrush brush = painter()->pen().brush();
    const QString clip = ClipAttribute();
    if (clip.isNull() || brush.style() == Qt::NoBrush) return;
    const QFont font = item.font();
    const QFontInfo used(font);
    const double size = font.pixelSize() > 0 ? font.pixelSize() : font.pointSizeF() * dpi_ / 72;
    QString style;
    if (used.bold()) style += QStringLiteral(" font-weight=\"bold\"");
    if (used.italic()) style += QStringLiteral(" font-style=\"italic\"");
    const double opacity = painter()->opacity() * brush.color().alphaF();
    if (opacity < 1) style += QStringLiteral(" fill-opacity=\"%1\"").arg(Number(opacity));
    AddClipped(QStringLiteral("<text x=\"%1\" y=\"%2\" transform=\"%3\" font-family=\"%4\" font-size=\"%5\"%6 "
                              "fill=\"%7\" xml:space=\"preserve\">%8</text>")
                   .arg(Number(p.x()), Number(p.y()), Matrix(painter()->combinedTransform()),
                        used.family().toHtmlEscaped(), Number(size), style, Color(brush.color()), text.toHtmlEscaped()),
               clip);
  }

 private:
  // An element drawn in a coordinate system of its own (a transform): its
  // clip, in device units, goes on a group around it, since a clip on the
  // element itself would be moved by the element's transform.
  void AddClipped(const QString& element, const QString& clip) {
    if (clip.isEmpty())
      body_ += element + QLatin1Char('\n');
    else
      body_ += QStringLiteral("<g%1>%2</g>\n").arg(clip, element);
  }

  // The clip-path attribute for the painter's clip now (empty: none), or a
  // null string when the clip leaves nothing to draw.
  QString ClipAttribute() {
    QPainter* p = painter();
    if (!p->hasClipping()) return QStringLiteral("");
    QPainterPath clip = p->combinedTransform().map(p->clipPath());
    if (clip.isEmpty()) return QString();
    if (!hasClip_ || clip != clip_) {
      clip_ = clip;
      hasClip_ = true;
      ++clipId_;
      body_ +=
          QStringLiteral(
              "<clipPath id=\"c%1\" clipPathUnits=\"userSpaceOnUse\"><path d=\"%2\" clip-rule=\"%3\"/></clipPath>\n")
              .arg(clipId_)
              .arg(PathData(clip), Rule(clip));
    }
    return QStringLiteral(" clip-path=\"url(#c%1)\"").arg(clipId_);
  }

  // A path in logical coordinates, filled with the brush (when fill) and outlined with the pen.
  void Draw(const QPainterPath& path, bool fill) {
    QPainter* p = painter();
    const QTransform t = p->combinedTransform();
    if (fill && p->brush().style() != Qt::NoBrush) Fill(path, p->brush(), t);
    const QPen pen = p->pen();
    if (pen.style() == Qt::NoPen || pen.brush().style() == Qt::NoBrush) return;
    QPainterPathStroker stroker(pen);
    if (pen.isCosmetic() || pen.widthF() <= 0) {
      // A cosmetic pen has its width on the device: stroked there, after the transform.
      stroker.setWidth(std::max<qreal>(1, pen.widthF()));
      QPainterPath outline = stroker.createStroke(t.map(path));
      outline.setFillRule(Qt::WindingFill);
      Fill(outline, pen.brush(), QTransform());
      return;
    }
    QPainterPath outline = stroker.createStroke(path);
    outline.setFillRule(Qt::WindingFill);
    Fill(outline, pen.brush(), t);
  }

  // A path in the coordinates that t maps to the device, filled with the brush.
  void Fill(const QPainterPath& path, const QBrush& brush, const QTransform& t) {
    if (brush.style() == Qt::NoBrush || path.isEmpty()) return;
    const QString clip = ClipAttribute();
    if (clip.isNull()) return;
    const QPainterPath device = t.map(path);
    const double opacity = painter()->opacity() * brush.color().alphaF();
    if (brush.style() == Qt::SolidPattern) {
      if (opacity <= 0) return;
      QString attributes = QStringLiteral(" fill=\"%1\"").arg(Color(brush.color()));
      if (opacity < 1) attributes += QStringLiteral(" fill-opacity=\"%1\"").arg(Number(opacity));
      if (IsUprightRectangle(device)) attributes += QStringLiteral(" shape-rendering=\"crispEdges\"");
      body_ += QStringLiteral("<path d=\"%1\"%2 fill-rule=\"%3\"%4/>\n")
                   .arg(PathData(device), attributes, Rule(device), clip);
      return;
    }
    // Hatches, textures and gradients: drawn by Qt into a picture of the
    // filled area (transparent around the path), embedded under the clip.
    QRectF area = device.boundingRect();
    if (hasClip_ && painter()->hasClipping()) area = area.intersected(clip_.boundingRect());
    if (area.isEmpty()) return;
    const double scale = std::min(1.0, kPictureFillDpi / dpi_);
    const int w = std::clamp(static_cast<int>(std::ceil(area.width() * scale)), 1, kMaxPictureSide);
    const int h = std::clamp(static_cast<int>(std::ceil(area.height() * scale)), 1, kMaxPictureSide);
    QImage picture(w, h, QImage::Format_ARGB32_Premultiplied);
    picture.fill(Qt::transparent);
    {
      QPainter fill(&picture);
      fill.setTransform(t * QTransform::fromTranslate(-area.x(), -area.y()) *
                        QTransform::fromScale(w / area.width(), h / area.height()));
      fill.setBrushOrigin(painter()->brushOrigin());
      fill.setOpacity(painter()->opacity());
      fill.fillPath(path, brush);
    }
    body_ +=
        QStringLiteral(
            "<image x=\"%1\" y=\"%2\" width=\"%3\" height=\"%4\" preserveAspectRatio=\"none\"%5 xlink:href=\"%6\"/>\n")
            .arg(Number(area.x()), Number(area.y()), Number(area.width()), Number(area.height()), clip,
                 PngData(picture));
  }

  double dpi_;
  QString body_;
  QPainterPath clip_;
  bool hasClip_ = false;
  int clipId_ = 0;
};

TSvgDevice::TSvgDevice(QSizeF sizeInches, double dpi)
    : sizeInches_(sizeInches), dpi_(dpi), engine_(std::make_unique<TSvgPaintEngine>(dpi)) {}

TSvgDevice::~TSvgDevice() = default;

QPaintEngine* TSvgDevice::paintEngine() const { return engine_.get(); }

int TSvgDevice::metric(PaintDeviceMetric metric) const {
  const int w = static_cast<int>(std::lround(sizeInches_.width() * dpi_));
  const int h = static_cast<int>(std::lround(sizeInches_.height() * dpi_));
  switch (metric) {
    case PdmWidth: return w;
    case PdmHeight: return h;
    case PdmWidthMM: return static_cast<int>(std::lround(sizeInches_.width() * 25.4));
    case PdmHeightMM: return static_cast<int>(std::lround(sizeInches_.height() * 25.4));
    case PdmNumColors: return INT_MAX;
    case PdmDepth: return 32;
    case PdmDpiX:
    case PdmDpiY:
    case PdmPhysicalDpiX:
    case PdmPhysicalDpiY: return static_cast<int>(std::lround(dpi_));
    case PdmDevicePixelRatio: return 1;
    case PdmDevicePixelRatioScaled: return static_cast<int>(devicePixelRatioFScale());
    default: return 0;
  }
}

QByteArray TSvgDevice::Document() const {
  const int w = metric(PdmWidth), h = metric(PdmHeight);
  QString svg = QStringLiteral(
                    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                    "<svg xmlns=\"http://www.w3.org/2000/svg\" xmlns:xlink=\"http://www.w3.org/1999/xlink\" "
                    "version=\"1.1\" width=\"%1pt\" height=\"%2pt\" viewBox=\"0 0 %3 %4\">\n")
                    .arg(Number(sizeInches_.width() * 72), Number(sizeInches_.height() * 72))
                    .arg(w)
                    .arg(h);
  if (!title_.isEmpty()) svg += QStringLiteral("<title>%1</title>\n").arg(title_.toHtmlEscaped());
  if (!description_.isEmpty()) svg += QStringLiteral("<desc>%1</desc>\n").arg(description_.toHtmlEscaped());
  svg += engine_->Body();
  svg += QStringLiteral("</svg>\n");
  return svg.toUtf8();
}
