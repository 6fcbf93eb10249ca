// SPDX-License-Identifier: GPL-3.0-or-later
#include "codes/BarcodeSymbol.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPainter>

#include <zint.h>
#include <algorithm>
#include <memory>

const TEnumType kBarcodeSymbologyType{
    QStringLiteral("TBarcodeSymbology"),
    {QStringLiteral("bsQRCode"), QStringLiteral("bsDataMatrix"), QStringLiteral("bsAztec"), QStringLiteral("bsPDF417"),
     QStringLiteral("bsCode128"), QStringLiteral("bsEAN13"), QStringLiteral("bsUPCA"), QStringLiteral("bsCode39")}};
const TEnumType kBarcodeErrorLevelType{
    QStringLiteral("TBarcodeErrorLevel"),
    {QStringLiteral("elLow"), QStringLiteral("elMedium"), QStringLiteral("elQuartile"), QStringLiteral("elHigh")}};

namespace {

// libzint's vectors measure a module as two units.
constexpr double kUnitsPerModule = 2.0;
// The longest data handed to the encoder: far more than any symbology holds.
constexpr qsizetype kMaxDataBytes = 8192;

struct SymbolDeleter {
  void operator()(zint_symbol* s) const { ZBarcode_Delete(s); }
};

bool AllDigits(const QString& s) {
  return !s.isEmpty() && std::all_of(s.begin(), s.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}

// The libzint symbology for ours and the data, or an error text.
int ZintSymbology(TBarcodeSymbology symbology, const QString& data, QString& error) {
  switch (symbology) {
    case bsQRCode: return BARCODE_QRCODE;
    case bsDataMatrix: return BARCODE_DATAMATRIX;
    case bsAztec: return BARCODE_AZTEC;
    case bsPDF417: return BARCODE_PDF417;
    case bsCode128: return BARCODE_CODE128;
    case bsCode39: return BARCODE_CODE39;
    case bsEAN13:
      // Five digits or fewer would make an add-on symbol, not an EAN-13.
      if (!AllDigits(data) || (data.size() != 12 && data.size() != 13))
        error = QStringLiteral("An EAN-13 code holds 12 digits, or 13 with the check digit.");
      return data.size() == 13 ? BARCODE_EANX_CHK : BARCODE_EANX;
    case bsUPCA:
      if (!AllDigits(data) || (data.size() != 11 && data.size() != 12))
        error = QStringLiteral("A UPC-A code holds 11 digits, or 12 with the check digit.");
      return data.size() == 12 ? BARCODE_UPCA_CHK : BARCODE_UPCA;
  }
  return BARCODE_QRCODE;
}

}  // namespace

QString SymbologyName(TBarcodeSymbology symbology) {
  switch (symbology) {
    case bsQRCode: return QStringLiteral("QR Code");
    case bsDataMatrix: return QStringLiteral("Data Matrix");
    case bsAztec: return QStringLiteral("Aztec Code");
    case bsPDF417: return QStringLiteral("PDF417");
    case bsCode128: return QStringLiteral("Code 128");
    case bsEAN13: return QStringLiteral("EAN-13");
    case bsUPCA: return QStringLiteral("UPC-A");
    case bsCode39: return QStringLiteral("Code 39");
  }
  return {};
}

bool IsLinear(TBarcodeSymbology symbology) {
  return symbology == bsCode128 || symbology == bsEAN13 || symbology == bsUPCA || symbology == bsCode39;
}

int QuietZoneModules(TBarcodeSymbology symbology) {
  switch (symbology) {
    case bsQRCode: return 4;
    case bsDataMatrix: return 1;
    case bsAztec: return 0;  // its finder pattern needs none
    case bsPDF417: return 2;
    default: return 10;  // linear codes, to each side
  }
}

double LayoutMinModuleMm(TBarcodeSymbology symbology) { return IsLinear(symbology) ? 0.25 : 0.4; }

TBarcodeEncoding EncodeBarcode(TBarcodeSymbology symbology, const QString& data, TBarcodeErrorLevel errorLevel,
                               bool showText) {
  TBarcodeEncoding out;
  out.symbology = symbology;
  if (data.isEmpty()) {
    out.error = QStringLiteral("There is no data to encode.");
    return out;
  }
  const QByteArray bytes = data.toUtf8();
  if (bytes.size() > kMaxDataBytes) {
    out.error = QStringLiteral("The data is too long for a %1.").arg(SymbologyName(symbology));
    return out;
  }
  QString error;
  const int zint = ZintSymbology(symbology, data, error);
  if (!error.isEmpty()) {
    out.error = error;
    return out;
  }
  std::unique_ptr<zint_symbol, SymbolDeleter> s(ZBarcode_Create());
  if (!s) {
    out.error = QStringLiteral("The code cannot be made: out of memory.");
    return out;
  }
  s->symbology = zint;
  s->input_mode = UNICODE_MODE;
  s->output_options = BARCODE_NO_QUIET_ZONES;
  s->show_hrt = showText && IsLinear(symbology) ? 1 : 0;
  if (symbology == bsQRCode) s->option_1 = static_cast<int>(errorLevel) + 1;
  // Text beyond ASCII is marked as UTF-8 (ECI 26) in 2D codes, so that readers do not guess its code page.
  const bool ascii =
      std::all_of(bytes.begin(), bytes.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
  if (!ascii && !IsLinear(symbology)) s->eci = 26;
  const int encoded = ZBarcode_Encode(s.get(), reinterpret_cast<const unsigned char*>(bytes.constData()),
                                      static_cast<int>(bytes.size()));
  if (encoded >= ZINT_ERROR || ZBarcode_Buffer_Vector(s.get(), 0) >= ZINT_ERROR || !s->vector) {
    const QString why = QString::fromUtf8(s->errtxt);
    const qsizetype colon = why.indexOf(QLatin1String(": "));
    out.error = QStringLiteral("The data does not fit a %1: %2")
                    .arg(SymbologyName(symbology), colon >= 0 ? why.mid(colon + 2) : why);
    return out;
  }
  out.ok = true;
  out.columns = s->width;
  out.rows = s->rows;
  out.size = QSizeF(s->vector->width / kUnitsPerModule, s->vector->height / kUnitsPerModule);
  double shortestBottom = out.size.height();
  for (const zint_vector_rect* r = s->vector->rectangles; r; r = r->next) {
    out.bars.emplace_back(r->x / kUnitsPerModule, r->y / kUnitsPerModule, r->width / kUnitsPerModule,
                          r->height / kUnitsPerModule);
    shortestBottom = std::min(shortestBottom, out.bars.back().bottom());
  }
  out.barHeight = IsLinear(symbology) ? shortestBottom : out.size.height();
  for (const zint_vector_string* t = s->vector->strings; t; t = t->next) {
    TBarcodeText text;
    text.baseline = QPointF(t->x / kUnitsPerModule, t->y / kUnitsPerModule);
    text.size = t->fsize / kUnitsPerModule;
    text.align = t->halign;
    text.text = QString::fromUtf8(reinterpret_cast<const char*>(t->text), t->length);
    out.texts.push_back(std::move(text));
  }
  return out;
}

TBarcodeLayout LayOutBarcode(const TBarcodeEncoding& encoding, QSizeF objectSize, double minModule) {
  TBarcodeLayout layout;
  if (!encoding.ok || encoding.size.isEmpty() || objectSize.isEmpty()) return layout;
  const double q = QuietZoneModules(encoding.symbology);
  const bool linear = IsLinear(encoding.symbology);
  const double w = encoding.size.width(), h = encoding.size.height();
  const double W = objectSize.width(), H = objectSize.height();
  // A linear code's width sets its module; its bars then take the height that is left.
  const auto fit = [&](double zone) {
    return linear ? W / (w + 2 * zone) : std::min(W / (w + 2 * zone), H / (h + 2 * zone));
  };
  const double withZone = fit(q);
  double module = withZone >= minModule ? withZone : std::min(minModule, fit(0));
  if (linear) {
    // The text line and guard bars keep their proportion; the bars may not shrink below a fifth of the object.
    const double below = (h - encoding.barHeight) * module;
    if (below > H * 0.8) module = H * 0.8 / std::max(h - encoding.barHeight, 1e-9);
    layout.barHeight = std::max(H - (h - encoding.barHeight) * module, 0.0);
  } else {
    layout.barHeight = h * module;
  }
  layout.module = module;
  const QSizeF drawn(w * module, linear ? H : h * module);
  layout.symbol = QRectF(QPointF((W - drawn.width()) / 2, (H - drawn.height()) / 2), drawn);
  layout.quietZone = linear ? layout.symbol.left() : std::min(layout.symbol.left(), layout.symbol.top());
  layout.quietZoneFits = layout.quietZone >= q * module - 1e-9;
  return layout;
}

namespace {

void DrawText(QPainter& painter, const TBarcodeText& text, const QPointF& at, double pixelSize) {
  if (pixelSize <= 0 || text.text.isEmpty()) return;
  // Drawn at a fixed size and scaled, so that the size need not be whole pixels of the device.
  constexpr double kDrawnSize = 100.0;
  QFont font(QStringLiteral("Arial"));
  font.setPixelSize(static_cast<int>(kDrawnSize));
  const double advance = QFontMetricsF(font).horizontalAdvance(text.text);
  const double scale = pixelSize / kDrawnSize;
  double x = 0;
  if (text.align == 0) x = -advance / 2;
  if (text.align == 2) x = -advance;
  painter.save();
  painter.translate(at);
  painter.scale(scale, scale);
  painter.setFont(font);
  painter.drawText(QPointF(x, 0), text.text);
  painter.restore();
}

}  // namespace

void DrawBarcode(QPainter& painter, const QRectF& target, const TBarcodeEncoding& encoding, QSizeF objectSizeMm,
                 const QColor& fore, const QColor& back) {
  if (target.isEmpty()) return;
  painter.save();
  painter.setClipRect(target, painter.hasClipping() ? Qt::IntersectClip : Qt::ReplaceClip);
  if (back.alpha() > 0) painter.fillRect(target, back);
  if (!encoding.ok) {
    // Nothing to scan: a crossed-out box says so.
    painter.setPen(QPen(QColor(200, 0, 0), 0));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(target.adjusted(0, 0, -1, -1));
    painter.drawLine(target.topLeft(), target.bottomRight());
    painter.drawLine(target.topRight(), target.bottomLeft());
    painter.restore();
    return;
  }
  const TBarcodeLayout layout = LayOutBarcode(encoding, objectSizeMm, LayoutMinModuleMm(encoding.symbology));
  // From the object's millimetres to the target's units.
  const double sx = target.width() / objectSizeMm.width(), sy = target.height() / objectSizeMm.height();
  const double m = layout.module;
  const double left = target.left() + layout.symbol.left() * sx, top = target.top() + layout.symbol.top() * sy;
  // Linear codes: the ordinary bars stretch to barHeight, what lies below them keeps the module's size.
  const double stretch =
      IsLinear(encoding.symbology) && encoding.barHeight > 0 ? layout.barHeight / encoding.barHeight : m;
  const auto y = [&](double modules) {
    if (modules <= encoding.barHeight || !IsLinear(encoding.symbology)) return top + modules * stretch * sy;
    return top + (encoding.barHeight * stretch + (modules - encoding.barHeight) * m) * sy;
  };
  // All modules in one call: a PDF or SVG gets one run of rectangles instead of a state change for each.
  std::vector<QRectF> modules;
  modules.reserve(encoding.bars.size());
  for (const QRectF& bar : encoding.bars) {
    const double x1 = left + bar.left() * m * sx, x2 = left + bar.right() * m * sx;
    modules.emplace_back(QPointF(x1, y(bar.top())), QPointF(x2, y(bar.bottom())));
  }
  painter.setRenderHint(QPainter::Antialiasing, false);
  painter.setPen(Qt::NoPen);
  painter.setBrush(fore);
  painter.drawRects(modules.data(), static_cast<int>(modules.size()));
  painter.setPen(fore);
  painter.setRenderHint(QPainter::TextAntialiasing, true);
  for (const TBarcodeText& text : encoding.texts)
    DrawText(painter, text, QPointF(left + text.baseline.x() * m * sx, y(text.baseline.y())), text.size * m * sy);
  painter.restore();
}
