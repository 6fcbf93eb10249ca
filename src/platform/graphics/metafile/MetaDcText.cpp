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
#include <optional>
#include <vector>

namespace metafile {

namespace {

// Text alignment bits.
constexpr unsigned kTaUpdateCp = 0x0001, kTaRight = 0x0002, kTaCenter = 0x0006, kTaBottom = 0x0008,
                   kTaBaseline = 0x0018;

// The characters to draw, one piece for each character of the text so that the advances still go
// with their characters (a surrogate pair is one piece and an empty one), and the family that
// draws them: a symbol font's codes become the characters that stand for them.
struct TextPieces {
  std::vector<QString> pieces;
  QString family;
  QString whole;
};

TextPieces PiecesOf(const QString& text, const QString& face) {
  TextPieces out;
  out.family = face.isEmpty() ? QStringLiteral("Liberation Sans") : face;
  out.pieces.reserve(static_cast<std::size_t>(text.size()));
  const TSymbolCharset charset = SymbolCharsetOf(face);
  for (qsizetype i = 0; i < text.size(); ++i) {
    QChar c = text.at(i);
    if (charset != TSymbolCharset::None) {
      if (c.unicode() >= 0xF020 && c.unicode() <= 0xF0FF)
        c = Cp1252::DecodeByte(static_cast<unsigned char>(c.unicode() - 0xF000));
      const TDrawnText drawn = DrawnSymbolText(face, charset, QString(c));
      out.family = drawn.family;
      out.pieces.push_back(drawn.text);
    } else if (c.isHighSurrogate() && i + 1 < text.size()) {
      out.pieces.push_back(text.mid(i, 2));
      out.pieces.emplace_back();
      ++i;
    } else {
      out.pieces.emplace_back(c);
    }
  }
  for (const QString& piece : out.pieces) out.whole += piece;
  return out;
}

// The logical font as a QFont at the size the mapping gives it: `sx` and `sy` are painter units per
// logical unit along the baseline and up the glyphs, `fallbackEm` the size of a font of no height.
// Nothing for a size too small or too large to draw.
std::optional<QFont> FontOf(const LogFont& lf, const QString& family, double sx, double sy, double fallbackEm,
                            bool kerning) {
  QFont font;
  font.setFamily(family);
  font.setHintingPreference(QFont::PreferNoHinting);
  font.setWeight(static_cast<QFont::Weight>(std::clamp(lf.weight == 0 ? 400 : lf.weight, 100, 900)));
  font.setItalic(lf.italic);
  font.setUnderline(lf.underline);
  font.setStrikeOut(lf.strikeOut);
  font.setKerning(kerning);
  double em = lf.height == 0 ? fallbackEm : std::abs(lf.height) * sy;
  if (lf.height > 0) {
    // A positive height is the character cell: ascent plus descent.
    font.setPixelSize(100);
    const QFontMetricsF m(font);
    if (m.ascent() + m.descent() > 0) em *= 100 / (m.ascent() + m.descent());
  }
  if (!(em >= 0.5) || em > 20000) return std::nullopt;
  font.setPixelSize(std::max(1, static_cast<int>(std::lround(em))));
  if (lf.width > 0) {
    const QFontMetricsF m(font);
    const double wanted = lf.width * sx;
    if (m.averageCharWidth() > 0) {
      const int stretch = static_cast<int>(std::lround(100 * wanted / m.averageCharWidth()));
      if (std::abs(stretch - 100) > 5) font.setStretch(std::clamp(stretch, 1, 4000));
    }
  }
  return font;
}

// Each piece's advance along the baseline and rise up it, in painter units, and the whole width.
struct TextAdvances {
  std::vector<double> advance;
  std::vector<double> rise;
  double total = 0;
  bool spaced = false;  // drawn piece by piece at the advances, not as one run
};

TextAdvances AdvancesOf(const TextPieces& text, const std::vector<double>& dx, const std::vector<double>& dy,
                        double charExtra, const QFontMetricsF& metrics, double sx, double sy) {
  const std::size_t count = text.pieces.size();
  TextAdvances out;
  out.advance.assign(count, 0);
  out.rise.assign(count, 0);
  out.spaced = !dx.empty() || charExtra != 0;
  for (std::size_t k = 0; k < count; ++k) {
    if (k < dx.size())
      out.advance[k] = dx[k] * sx;
    else if (dx.empty())
      out.advance[k] = metrics.horizontalAdvance(text.pieces[k]) + charExtra * sx;
    if (k < dy.size()) out.rise[k] = dy[k] * sy;
    out.total += out.advance[k];
  }
  if (!out.spaced) out.total = metrics.horizontalAdvance(text.whole);
  return out;
}

// Where the text starts from the reference point, as the alignment asks, in the text's own units.
QPointF AlignedStart(unsigned align, double total, const QFontMetricsF& metrics) {
  double x0 = 0;
  if ((align & kTaCenter) == kTaCenter)
    x0 = -total / 2;
  else if (align & kTaRight)
    x0 = -total;
  double y0 = metrics.ascent();
  if ((align & kTaBaseline) == kTaBaseline)
    y0 = 0;
  else if (align & kTaBottom)
    y0 = -metrics.descent();
  return QPointF(x0, y0);
}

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
  const TextPieces pieces = PiecesOf(text, lf.face);
  const std::optional<QFont> font =
      FontOf(lf, pieces.family, sx, sy, 16 * std::sqrt(std::abs(Determinant(deviceToPainter_))), dx.empty());
  if (!font) return;
  const QFontMetricsF metrics(*font);
  const TextAdvances advances = AdvancesOf(pieces, dx, dy, s_.charExtra, metrics, sx, sy);
  const QPointF start = AlignedStart(s_.textAlign, advances.total, metrics);

  // The text's own units run along its baseline, turned by the escapement (in floating point
  // before the sign is turned: a stored escapement may be the most negative 32-bit value).
  const QPointF origin = lp.map(p);
  QTransform textTransform;
  textTransform.rotate(-(lf.escapement / 10.0));
  textTransform.rotate(std::atan2(lp.m12(), lp.m11()) * 180 / M_PI);
  textTransform *= QTransform::fromTranslate(origin.x(), origin.y());
  if (rect && (options & kEtoClipped)) {
    painter_.setTransform(t);
    painter_.setClipRect(rect->normalized(), Qt::IntersectClip);
    clipDirty_ = true;
  }
  painter_.setTransform(textTransform * painterBase_);
  painter_.setFont(*font);
  if (s_.bkMode == 2 && !(rect && (options & kEtoOpaque)))
    painter_.fillRect(
        QRectF(start.x(), start.y() - metrics.ascent(), advances.total, metrics.ascent() + metrics.descent()),
        s_.bkColor);
  painter_.setPen(s_.textColor);
  if (!advances.spaced) {
    painter_.drawText(start, pieces.whole);
  } else {
    QPointF at = start;
    for (std::size_t k = 0; k < pieces.pieces.size(); ++k) {
      if (!pieces.pieces[k].isEmpty()) painter_.drawText(at, pieces.pieces[k]);
      at += QPointF(advances.advance[k], -advances.rise[k]);
    }
  }
  if (updateCp && sx > 0) s_.current = p + QPointF(advances.total / sx, 0);
}

}  // namespace metafile
