// SPDX-License-Identifier: GPL-3.0-or-later
#include "text/WordWrap.h"

#include "platform/graphics/Graphics.h"

#include <QFontMetrics>
#include <QFontMetricsF>
#include <QHash>
#include <algorithm>
#include <vector>

namespace {

constexpr int kBorder = 2;
constexpr int kMargin = 2;

bool IsBlank(QChar c) { return c == QLatin1Char(' ') || c == QLatin1Char('\t'); }

class Wrapper {
 public:
  Wrapper(const TFont& font, int areaWidth)
      : font_(font),
        metrics_(font.ToQFont()),
        exactMetrics_(font.ToQFont()),
        width_(std::max(1, areaWidth)),
        estimate_(font.SymbolCharset() == TSymbolCharset::None) {}

  void Wrap(const QString& paragraph, QStringList& out) {
    if (paragraph.isEmpty()) {
      out << QString();
      return;
    }
    if (estimate_) Estimate(paragraph);
    qsizetype start = 0;
    const qsizetype n = paragraph.size();
    while (start < n) {
      const qsizetype end = LineEnd(paragraph, start);
      out << paragraph.mid(start, end - start);
      start = end;
    }
  }

 private:
  int Width(const QString& text, qsizetype from, qsizetype to) const {
    return metrics_.horizontalAdvance(font_.DrawnText(text.mid(from, to - from)));
  }

  // Running sums of the characters' advances: measuring a whole line for every
  // word is what costs, and away from the edge the sums decide it as well.
  void Estimate(const QString& p) {
    prefix_.assign(static_cast<std::size_t>(p.size()) + 1, 0.0);
    for (qsizetype i = 0; i < p.size(); ++i) {
      const QChar c = p.at(i);
      auto it = advances_.constFind(c.unicode());
      if (it == advances_.constEnd()) it = advances_.insert(c.unicode(), exactMetrics_.horizontalAdvance(c));
      prefix_[static_cast<std::size_t>(i) + 1] = prefix_[static_cast<std::size_t>(i)] + *it;
    }
  }

  // Whether the letters from..to fit; exact wherever the sums come near the edge.
  bool Fits(const QString& p, qsizetype from, qsizetype to) const {
    if (estimate_) {
      const double sum = prefix_[static_cast<std::size_t>(to)] - prefix_[static_cast<std::size_t>(from)];
      if (sum < width_ - kEstimateMargin) return true;
      if (sum > width_ + kEstimateMargin) return false;
    }
    return Width(p, from, to) <= width_;
  }

  // Where the line starting at start ends (exclusive), breaking after the
  // blanks that follow the last word that fits.
  qsizetype LineEnd(const QString& p, qsizetype start) const {
    const qsizetype n = p.size();
    qsizetype fitted = start;  // end of the words (with their blanks) taken so far
    qsizetype i = start;
    while (i < n) {
      qsizetype wordEnd = i;
      while (wordEnd < n && !IsBlank(p.at(wordEnd))) ++wordEnd;
      // Only the letters need to fit; the blanks after them may run past the edge.
      if (wordEnd > i && !Fits(p, start, wordEnd)) {
        if (fitted > start) return fitted;
        return SplitWord(p, start, wordEnd);
      }
      qsizetype blanksEnd = wordEnd;
      while (blanksEnd < n && IsBlank(p.at(blanksEnd))) ++blanksEnd;
      fitted = blanksEnd;
      i = blanksEnd;
    }
    return n;
  }

  // A word too long for a line of its own: as many characters as fit, at least one.
  qsizetype SplitWord(const QString& p, qsizetype start, qsizetype wordEnd) const {
    qsizetype lo = start + 1, hi = wordEnd;  // lo fits (or must be taken), hi does not
    while (hi - lo > 1) {
      const qsizetype mid = lo + (hi - lo) / 2;
      if (Fits(p, start, mid))
        lo = mid;
      else
        hi = mid;
    }
    // A surrogate pair is one character.
    if (lo < wordEnd && p.at(lo).isLowSurrogate()) ++lo;
    return lo;
  }

  static constexpr double kEstimateMargin = 4;

  const TFont& font_;
  QFontMetrics metrics_;
  QFontMetricsF exactMetrics_;
  int width_;
  bool estimate_;
  std::vector<double> prefix_;
  QHash<char16_t, double> advances_;
};

}  // namespace

int WrapAreaWidth(int fieldWidth) { return fieldWidth - 2 * (kBorder + kMargin); }

QStringList WrapParagraphs(const QStringList& paragraphs, const TFont& font, int areaWidth) {
  QStringList lines;
  Wrapper wrapper(font, areaWidth);
  for (const QString& paragraph : paragraphs) wrapper.Wrap(paragraph, lines);
  return lines;
}
