// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/ContactCard.h"

#include <QRegularExpression>
#include <QStringList>

namespace {

enum Field { kName, kCompany, kTitle, kAddress1, kAddress2, kAddress3, kPhone1, kPhone2, kEmail, kFax };

const QString& Value(const TPersonalInfo& person, Field f) { return person[static_cast<std::size_t>(f)]; }

// vCard 3.0 text values: backslash, comma and semicolon escaped, line breaks as \n.
QString VCardEscaped(QString s) {
  s.replace(QLatin1Char('\\'), QLatin1String("\\\\"));
  s.replace(QLatin1Char(','), QLatin1String("\\,"));
  s.replace(QLatin1Char(';'), QLatin1String("\\;"));
  s.replace(QLatin1String("\r\n"), QLatin1String("\\n"));
  s.replace(QLatin1Char('\n'), QLatin1String("\\n"));
  s.remove(QLatin1Char('\r'));
  return s;
}

// MECARD values: backslash, semicolon, comma and colon escaped; no line breaks.
QString MeCardEscaped(QString s) {
  s.replace(QLatin1Char('\\'), QLatin1String("\\\\"));
  for (const char c : {';', ',', ':'}) s.replace(QLatin1Char(c), QString(QLatin1Char('\\')) + QLatin1Char(c));
  s.replace(QLatin1Char('\n'), QLatin1Char(' '));
  s.remove(QLatin1Char('\r'));
  return s;
}

// "Ann Lee Smith": family name "Smith", given names "Ann Lee".
std::pair<QString, QString> SplitName(const QString& name) {
  const QString trimmed = name.simplified();
  const qsizetype space = trimmed.lastIndexOf(QLatin1Char(' '));
  if (space < 0) return {trimmed, QString()};
  return {trimmed.mid(space + 1), trimmed.left(space)};
}

QStringList AddressLines(const TPersonalInfo& person) {
  QStringList lines;
  for (Field f : {kAddress1, kAddress2, kAddress3})
    if (!Value(person, f).trimmed().isEmpty()) lines << Value(person, f).trimmed();
  return lines;
}

QString Folded(const QString& s) {
  QString out;
  for (QChar c : s)
    if (c.isLetterOrNumber()) out += c.toLower();
  return out;
}

const QRegularExpression& Placeholder() {
  static const QRegularExpression re(QStringLiteral("\\{([^{}]+)\\}"));
  return re;
}

}  // namespace

QString VCardText(const TPersonalInfo& person) {
  QStringList lines{QStringLiteral("BEGIN:VCARD"), QStringLiteral("VERSION:3.0")};
  const auto [family, given] = SplitName(Value(person, kName));
  lines << QStringLiteral("N:%1;%2;;;").arg(VCardEscaped(family), VCardEscaped(given));
  // FN is required, even when empty.
  lines << QStringLiteral("FN:") + VCardEscaped(Value(person, kName).simplified());
  const auto add = [&](const QString& key, Field f) {
    const QString v = Value(person, f).trimmed();
    if (!v.isEmpty()) lines << key + VCardEscaped(v);
  };
  add(QStringLiteral("ORG:"), kCompany);
  add(QStringLiteral("TITLE:"), kTitle);
  add(QStringLiteral("TEL;TYPE=WORK,VOICE:"), kPhone1);
  add(QStringLiteral("TEL;TYPE=CELL,VOICE:"), kPhone2);
  add(QStringLiteral("TEL;TYPE=WORK,FAX:"), kFax);
  add(QStringLiteral("EMAIL;TYPE=INTERNET:"), kEmail);
  const QStringList address = AddressLines(person);
  if (!address.isEmpty()) {
    // The address lines as the street part; a card's lines do not say which is the town.
    QStringList escaped;
    for (const QString& l : address) escaped << VCardEscaped(l);
    lines << QStringLiteral("ADR;TYPE=WORK:;;%1;;;;").arg(escaped.join(QLatin1String("\\n")));
  }
  lines << QStringLiteral("END:VCARD");
  return lines.join(QLatin1String("\r\n"));
}

QString MeCardText(const TPersonalInfo& person) {
  QString out = QStringLiteral("MECARD:");
  const auto [family, given] = SplitName(Value(person, kName));
  // The family name, a comma, the given names: the comma is the format's own, not escaped.
  out += QStringLiteral("N:") + MeCardEscaped(family);
  if (!given.isEmpty()) out += QLatin1Char(',') + MeCardEscaped(given);
  out += QLatin1Char(';');
  const auto add = [&](const char* key, const QString& value) {
    const QString v = value.trimmed();
    if (!v.isEmpty()) out += QLatin1String(key) + QLatin1Char(':') + MeCardEscaped(v) + QLatin1Char(';');
  };
  add("ORG", Value(person, kCompany));
  add("TEL", Value(person, kPhone1));
  add("TEL", Value(person, kPhone2));
  add("EMAIL", Value(person, kEmail));
  add("ADR", AddressLines(person).join(QLatin1String(", ")));
  add("NOTE", Value(person, kTitle));
  return out + QLatin1Char(';');
}

int PersonalFieldOfPlaceholder(const QString& name) {
  const QString folded = Folded(name);
  if (folded.isEmpty()) return -1;
  for (std::size_t f = 0; f < 10; ++f)
    if (folded == Folded(PersonalFieldLabel(f)) || folded == Folded(PersonalFieldKey(f))) return static_cast<int>(f);
  return -1;
}

int ContactPlaceholderKind(const QString& placeholder) {
  if (placeholder.compare(QLatin1String("{vCard}"), Qt::CaseInsensitive) == 0) return 0;
  if (placeholder.compare(QLatin1String("{MeCard}"), Qt::CaseInsensitive) == 0) return 1;
  return -1;
}

bool HoldsContactPlaceholder(const QString& text) {
  return text.contains(QLatin1String("{vCard}"), Qt::CaseInsensitive) ||
         text.contains(QLatin1String("{MeCard}"), Qt::CaseInsensitive);
}

QString FillContactPlaceholders(const QString& text, const TPersonalInfo& person) {
  QString out;
  qsizetype from = 0;
  auto it = Placeholder().globalMatch(text);
  while (it.hasNext()) {
    const QRegularExpressionMatch m = it.next();
    const QString name = m.captured(1).trimmed();
    out += text.mid(from, m.capturedStart() - from);
    if (name.compare(QLatin1String("vCard"), Qt::CaseInsensitive) == 0) {
      out += VCardText(person);
    } else if (name.compare(QLatin1String("MeCard"), Qt::CaseInsensitive) == 0) {
      out += MeCardText(person);
    } else {
      const int f = PersonalFieldOfPlaceholder(name);
      out += f >= 0 ? person[static_cast<std::size_t>(f)] : m.captured(0);
    }
    from = m.capturedEnd();
  }
  return out + text.mid(from);
}
