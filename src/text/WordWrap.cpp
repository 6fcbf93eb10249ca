// SPDX-License-Identifier: GPL-3.0-or-later
#include "text/WordWrap.h"

#include "platform/Graphics.h"

#include <QFontMetrics>
#include <algorithm>

namespace {

constexpr int kBorder = 2;
constexpr int kMargin = 2;

bool IsBlank(QChar c) { return c == QLatin1Char(' ') || c == QLatin1Char('\t'); }

class Wrapper {
 public:
  Wrapper(const TFont& font, int areaWidth) : font_(font), metrics_(font.ToQFont()), width_(std::max(1, areaWidth)) {}

  void Wrap(const QString& paragraph, QStringList& out) const {
    if (paragraph.isEmpty()) {
      out << QString();
      return;
    }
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
      if (wordEnd > i && Width(p, start, wordEnd) > width_) {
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
      if (Width(p, start, mid) <= width_)
        lo = mid;
      else
        hi = mid;
    }
    // A surrogate pair is one character.
    if (lo < wordEnd && p.at(lo).isLowSurrogate()) ++lo;
    return lo;
  }

  const TFont& font_;
  QFontMetrics metrics_;
  int width_;
};

}  // namespace

int WrapAreaWidth(int fieldWidth) { return fieldWidth - 2 * (kBorder + kMargin); }

QStringList WrapParagraphs(const QStringList& paragraphs, const TFont& font, int areaWidth) {
  QStringList lines;
  const Wrapper wrapper(font, areaWidth);
  for (const QString& paragraph : paragraphs) wrapper.Wrap(paragraph, lines);
  return lines;
}
