// SPDX-License-Identifier: GPL-3.0-or-later
#include "print/stock/Stock.h"

#include "platform/graphics/Report.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace {

// A length as short text: up to three decimals, no trailing zeros.
QString Short(double value, int decimals) {
  QString text = QString::number(value, 'f', decimals);
  if (text.contains(QLatin1Char('.'))) {
    while (text.endsWith(QLatin1Char('0'))) text.chop(1);
    if (text.endsWith(QLatin1Char('.'))) text.chop(1);
  }
  return text;
}

bool InchPaper(int papersize) { return papersize == kPaperLetter || papersize == kPaperLegal; }

int EditDistance(const QString& a, const QString& b) {
  std::vector<int> row(static_cast<std::size_t>(b.size()) + 1);
  std::iota(row.begin(), row.end(), 0);
  for (qsizetype i = 1; i <= a.size(); ++i) {
    int diagonal = row[0];
    row[0] = static_cast<int>(i);
    for (qsizetype j = 1; j <= b.size(); ++j) {
      const int up = row[static_cast<std::size_t>(j)];
      const int cost = a[i - 1] == b[j - 1] ? 0 : 1;
      row[static_cast<std::size_t>(j)] = std::min({up + 1, row[static_cast<std::size_t>(j - 1)] + 1, diagonal + cost});
      diagonal = up;
    }
  }
  return row.back();
}

}  // namespace

QString FoldStockName(const QString& name) {
  QString folded;
  folded.reserve(name.size());
  for (const QChar c : name.toCaseFolded())
    if (!c.isSpace() && c != QLatin1Char('-') && c != QLatin1Char('.') && c != QLatin1Char('_')) folded += c;
  return folded;
}

QString TStock::Name() const { return part.isEmpty() ? brand : brand + QLatin1Char(' ') + part; }

QString TStock::SizeText() const {
  if (InchPaper(layout.Papersize))
    return QStringLiteral("%1 x %2 in").arg(Short(layout.Width, 3), Short(layout.Height, 3));
  return QStringLiteral("%1 x %2 mm")
      .arg(Short(layout.Width * kMillimetresPerInch, 1), Short(layout.Height * kMillimetresPerInch, 1));
}

QString TStock::PaperName() const {
  const int index = PaperChoiceIndex(layout.Papersize);
  if (index < 0) return QStringLiteral("Custom");
  if (layout.Papersize == kPaperCustom)
    return QStringLiteral("%1 x %2 mm")
        .arg(Short(layout.PaperWidth * kMillimetresPerInch, 0), Short(layout.PaperHeight * kMillimetresPerInch, 0));
  // The choice's text up to its bracket: "Letter", "A4", "JIS B5".
  return QString::fromLatin1(kPaperChoices[static_cast<std::size_t>(index)].text).section(QStringLiteral(" ("), 0, 0);
}

QString TStock::ListLine() const {
  return QStringLiteral("%1\t%2\t%3\t%4 per sheet\t%5")
      .arg(brand, part, SizeText())
      .arg(CardsPerSheet())
      .arg(PaperName());
}

void TStockLibrary::Add(std::vector<TStock> stocks) {
  const auto key = [](const QString& brand, const QString& part) {
    return FoldStockName(brand) + QLatin1Char('\n') + FoldStockName(part);
  };
  for (TStock& s : stocks) {
    const auto known = index_.find(key(s.brand, s.part));
    if (known == index_.end()) {
      const std::size_t at = stocks_.size();
      index_.emplace(key(s.brand, s.part), at);
      for (const QString& alias : s.aliases) index_.emplace(key(s.brand, alias), at);
      stocks_.push_back(std::move(s));
      continue;
    }
    // The sheet is listed already: only the part numbers it did not know are taken.
    TStock& listed = stocks_[known->second];
    for (const QString& alias : s.aliases)
      if (index_.emplace(key(s.brand, alias), known->second).second) listed.aliases << alias;
  }
}

std::vector<int> TStockLibrary::Search(const TStockFilter& filter) const {
  const QStringList words = filter.text.simplified().toCaseFolded().split(QLatin1Char(' '), Qt::SkipEmptyParts);
  std::vector<int> found;
  for (std::size_t i = 0; i < stocks_.size(); ++i) {
    const TStock& s = stocks_[i];
    if (!filter.allStocks && !s.businessCard) continue;
    if (filter.papersize && s.layout.Papersize != filter.papersize) continue;
    if (filter.cardsPerSheet && s.CardsPerSheet() != filter.cardsPerSheet) continue;
    const QString haystack =
        QStringList{s.brand, s.part, s.aliases.join(QLatin1Char(' ')), s.description, s.SizeText(), s.PaperName()}
            .join(QLatin1Char(' '))
            .toCaseFolded();
    const QString folded = FoldStockName(haystack);
    const bool all = std::all_of(words.begin(), words.end(), [&](const QString& w) {
      return haystack.contains(w) || folded.contains(FoldStockName(w));
    });
    if (all) found.push_back(static_cast<int>(i));
  }
  std::stable_sort(found.begin(), found.end(), [this](int a, int b) {
    const TStock& x = stocks_[static_cast<std::size_t>(a)];
    const TStock& y = stocks_[static_cast<std::size_t>(b)];
    if (x.businessCard != y.businessCard) return x.businessCard;
    return QString::compare(x.Name(), y.Name(), Qt::CaseInsensitive) < 0;
  });
  return found;
}

const TStock* TStockLibrary::Find(const QString& name) const {
  const QString wanted = FoldStockName(name);
  if (wanted.isEmpty()) return nullptr;
  for (const TStock& s : stocks_) {
    if (FoldStockName(s.Name()) == wanted) return &s;
    for (const QString& alias : s.aliases)
      if (FoldStockName(s.brand + alias) == wanted) return &s;
  }
  return nullptr;
}

QStringList TStockLibrary::Closest(const QString& name, int count) const {
  const QString wanted = FoldStockName(name);
  std::vector<std::pair<int, QString>> scored;
  for (const TStock& s : stocks_) {
    int best = EditDistance(wanted, FoldStockName(s.Name()));
    QString shown = s.Name();
    for (const QString& alias : s.aliases) {
      const int d = EditDistance(wanted, FoldStockName(s.brand + alias));
      if (d < best) {
        best = d;
        shown = s.brand + QLatin1Char(' ') + alias;
      }
    }
    scored.emplace_back(best, shown);
  }
  std::stable_sort(scored.begin(), scored.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  QStringList names;
  for (std::size_t i = 0; i < scored.size() && names.size() < count; ++i) names << scored[i].second;
  return names;
}
