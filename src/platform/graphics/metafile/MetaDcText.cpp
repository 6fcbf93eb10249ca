// SPDX-License-Identifier: GPL-3.0-or-later
// The device context's text: the selected font made a QFont at the size the
// mapping gives it, turned by its escapement, aligned as the text alignment
// asks, spaced by the records' character advances.
#include "platform/graphics/metafile/MetaDc.h"

#include "platform/graphics/CodePage.h"
#include "platform/graphics/SymbolFonts.h"

#include <QFontMetricsF>
#include <QPainter>
#include <algorithm>
#include <cmath>

namespace metafile {

namespace {

// Text alignment bits.
constexpr unsigned kTaUpdateCp = 0x0001, kTaRight = 0x0002, kTaCenter = 0x0006, kTaBottom = 0x0008,
                   kTaBaseline = 0x0018;

}  // namespace

void MetaDc::TextOut(QPointF p, const QString& text, const std::vector<double>& dx, const std::vector<double>& dy,
                     unsigned options, const std::optional<QRectF>& rect) {
  Flush();
  if (s_.pathOpen || !Afford(text.size(), QRectF(), false)) return;
  const bool updateCp = s_.textAlign & kTaUpdateCp;
  if (updateCp) p = s_.current;
  ApplyClip();
  const QTransform t = ToPainter();
  painter_.setCompositionMode(QPainter::CompositionMode_SourceOver);
  if (rect && (options & kEtoOpaque)) {
    painter_.setTransform(t);
    painter_.fillRect(rect->normalized(), s_.bkColor);
  }
  // Glyph numbers belong to the font file the picture was made with, which is not the one found
  // here: drawn as characters they would be other letters, so they are left out.
  if (text.isEmpty() || (options & kEtoGlyphIndex)) return;
  const QTransform lp = LogicalToDevice() * deviceToPainter_;
  // Painter units per logical unit along the baseline and up the glyphs.
  const double sx = std::hypot(lp.m11(), lp.m12());
  const double sy = std::hypot(lp.m21(), lp.m22());
  const LogFont& lf = s_.font;

  // A symbol font's codes become the characters that stand for them, one piece for each code,
  // so that the advances still go with their characters.
  QString family = lf.face.isEmpty() ? QStringLiteral("Liberation Sans") : lf.face;
  std::vector<QString> pieces;
  pieces.reserve(static_cast<std::size_t>(text.size()));
  const TSymbolCharset charset = SymbolCharsetOf(lf.face);
  for (qsizetype i = 0; i < text.size(); ++i) {
    QChar c = text.at(i);
    if (charset != TSymbolCharset::None) {
      if (c.unicode() >= 0xF020 && c.unicode() <= 0xF0FF)
        c = Cp1252::DecodeByte(static_cast<unsigned char>(c.unicode() - 0xF000));
      const TDrawnText drawn = DrawnSymbolText(lf.face, charset, QString(c));
      family = drawn.family;
      pieces.push_back(drawn.text);
    } else if (c.isHighSurrogate() && i + 1 < text.size()) {
      pieces.push_back(text.mid(i, 2));
      pieces.emplace_back();
      ++i;
    } else {
      pieces.emplace_back(c);
    }
  }
  QString whole;
  for (const QString& piece : pieces) whole += piece;

  QFont font;
  font.setFamily(family);
  font.setHintingPreference(QFont::PreferNoHinting);
  font.setWeight(static_cast<QFont::Weight>(std::clamp(lf.weight == 0 ? 400 : lf.weight, 100, 900)));
  font.setItalic(lf.italic);
  font.setUnderline(lf.underline);
  font.setStrikeOut(lf.strikeOut);
  font.setKerning(dx.empty());
  double em = std::abs(lf.height) * sy;
  if (lf.height == 0) em = 16 * std::sqrt(std::abs(Determinant(deviceToPainter_)));
  if (lf.height > 0) {
    // A positive height is the character cell: ascent plus descent.
    font.setPixelSize(100);
    const QFontMetricsF m(font);
    if (m.ascent() + m.descent() > 0) em *= 100 / (m.ascent() + m.descent());
  }
  if (!(em >= 0.5) || em > 20000) return;
  font.setPixelSize(std::max(1, static_cast<int>(std::lround(em))));
  if (lf.width > 0) {
    const QFontMetricsF m(font);
    const double wanted = lf.width * sx;
    if (m.averageCharWidth() > 0) {
      const int stretch = static_cast<int>(std::lround(100 * wanted / m.averageCharWidth()));
      if (std::abs(stretch - 100) > 5) font.setStretch(std::clamp(stretch, 1, 4000));
    }
  }
  const QFontMetricsF metrics(font);

  // Advances along the baseline, in painter units.
  const std::size_t count = pieces.size();
  std::vector<double> advance(count, 0);
  std::vector<double> rise(count, 0);
  double total = 0;
  const bool spaced = !dx.empty() || s_.charExtra != 0;
  for (std::size_t k = 0; k < count; ++k) {
    if (k < dx.size())
      advance[k] = dx[k] * sx;
    else if (!dx.empty())
      advance[k] = 0;
    else
      advance[k] = metrics.horizontalAdvance(pieces[k]) + s_.charExtra * sx;
    if (k < dy.size()) rise[k] = dy[k] * sy;
    total += advance[k];
  }
  if (!spaced) total = metrics.horizontalAdvance(whole);

  double x0 = 0;
  if ((s_.textAlign & kTaCenter) == kTaCenter)
    x0 = -total / 2;
  else if (s_.textAlign & kTaRight)
    x0 = -total;
  double y0 = 0;
  if ((s_.textAlign & kTaBaseline) == kTaBaseline)
    y0 = 0;
  else if (s_.textAlign & kTaBottom)
    y0 = -metrics.descent();
  else
    y0 = metrics.ascent();

  const double baseline = std::atan2(lp.m12(), lp.m11()) * 180 / M_PI;
  const QPointF origin = lp.map(p);
  QTransform textTransform;
  // In floating point before the sign is turned: a stored escapement may be the most negative 32-bit value.
  textTransform.rotate(-(lf.escapement / 10.0));
  textTransform.rotate(baseline);
  textTransform *= QTransform::fromTranslate(origin.x(), origin.y());
  if (rect && (options & kEtoClipped)) {
    painter_.setTransform(t);
    painter_.setClipRect(rect->normalized(), Qt::IntersectClip);
    clipDirty_ = true;
  }
  painter_.setTransform(textTransform * painterBase_);
  painter_.setFont(font);
  if (s_.bkMode == 2 && !(rect && (options & kEtoOpaque)))
    painter_.fillRect(QRectF(x0, y0 - metrics.ascent(), total, metrics.ascent() + metrics.descent()), s_.bkColor);
  painter_.setPen(s_.textColor);
  if (!spaced) {
    painter_.drawText(QPointF(x0, y0), whole);
  } else {
    double x = x0;
    double y = y0;
    for (std::size_t k = 0; k < count; ++k) {
      if (!pieces[k].isEmpty()) painter_.drawText(QPointF(x, y), pieces[k]);
      x += advance[k];
      y -= rise[k];
    }
  }
  if (updateCp && sx > 0) s_.current = p + QPointF(total / sx, 0);
}

}  // namespace metafile
