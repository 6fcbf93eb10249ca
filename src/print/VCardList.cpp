// SPDX-License-Identifier: GPL-3.0-or-later
// The vCard reader of a list of people (versions 2.1, 3.0 and 4.0): each card
// is a person; the properties that stand for personal fields fill them, and
// every other property (NOTE, ROLE, X-DEPARTMENT, …) is a column of its own
// that a card text can name in braces.

#include "core/Kvstream.h"
#include "print/PeopleList.h"
#include "print/PeopleListReading.h"

#include <algorithm>

namespace people_list {

namespace {

struct VProperty {
  int line = 0;
  QString name;       // upper case, without a group
  QStringList types;  // upper case: WORK, VOICE, FAX, PREF, …
  QString encoding;   // upper case, e.g. QUOTED-PRINTABLE
  QString charset;    // as given
  QString value;      // raw, still escaped
  bool preferred = false;
};

struct LogicalLine {
  int line = 0;
  QString text;
};

bool IsQuotedPrintable(const QString& line) {
  const qsizetype colon = line.indexOf(u':');
  return colon > 0 && line.left(colon).contains(QLatin1String("QUOTED-PRINTABLE"), Qt::CaseInsensitive);
}

// Joins folded lines (a continuation starts with a blank or tab) and, in quoted-printable values,
// soft line breaks (a line ending in "=").
std::vector<LogicalLine> Unfold(const QString& text) {
  std::vector<LogicalLine> out;
  const QStringList physical = text.split(u'\n');
  for (int i = 0; i < physical.size(); ++i) {
    QString l = physical[i];
    if (l.endsWith(u'\r')) l.chop(1);
    if (!out.empty() && IsQuotedPrintable(out.back().text) && out.back().text.endsWith(u'=')) {
      out.back().text.chop(1);
      out.back().text += l;
      continue;
    }
    if (!out.empty() && (l.startsWith(u' ') || l.startsWith(u'\t'))) {
      out.back().text += l.mid(1);
      continue;
    }
    if (l.trimmed().isEmpty()) continue;
    out.push_back({i + 1, l});
  }
  return out;
}

QString Unquoted(QString v) {
  if (v.size() >= 2 && v.startsWith(u'"') && v.endsWith(u'"')) v = v.mid(1, v.size() - 2);
  return v;
}

bool ParseProperty(const LogicalLine& ll, VProperty& p) {
  // The first colon outside a quoted parameter value ends the name and parameters.
  bool quoted = false;
  qsizetype colon = -1;
  for (qsizetype i = 0; i < ll.text.size(); ++i) {
    if (ll.text[i] == u'"') quoted = !quoted;
    if (!quoted && ll.text[i] == u':') {
      colon = i;
      break;
    }
  }
  if (colon <= 0) return false;
  p.line = ll.line;
  p.value = ll.text.mid(colon + 1);
  const QStringList parts = ll.text.left(colon).split(u';');
  p.name = parts.front().section(u'.', -1).trimmed().toUpper();
  for (qsizetype i = 1; i < parts.size(); ++i) {
    const QString param = parts[i].trimmed();
    const qsizetype eq = param.indexOf(u'=');
    const QString key = (eq < 0 ? QString() : param.left(eq)).trimmed().toUpper();
    const QString value = Unquoted(eq < 0 ? param : param.mid(eq + 1).trimmed());
    if (eq < 0 || key == QLatin1String("TYPE")) {
      for (const QString& t : value.split(u',', Qt::SkipEmptyParts)) {
        const QString type = t.trimmed().toUpper();
        if (type == QLatin1String("QUOTED-PRINTABLE") || type == QLatin1String("BASE64")) {
          p.encoding = type;
        } else {
          p.types.append(type);
          if (type == QLatin1String("PREF")) p.preferred = true;
        }
      }
    } else if (key == QLatin1String("ENCODING")) {
      p.encoding = value.toUpper();
    } else if (key == QLatin1String("CHARSET")) {
      p.charset = value;
    } else if (key == QLatin1String("PREF")) {
      p.preferred = true;
    }
  }
  return true;
}

QByteArray DecodeQuotedPrintable(const QString& value) {
  const QByteArray in = value.toLatin1();
  QByteArray out;
  for (qsizetype i = 0; i < in.size(); ++i) {
    if (in[i] == '=' && i + 2 < in.size()) {
      bool ok = false;
      const int byte = in.mid(i + 1, 2).toInt(&ok, 16);
      if (ok) {
        out.append(static_cast<char>(byte));
        i += 2;
        continue;
      }
    }
    out.append(in[i]);
  }
  return out;
}

QString DecodeCharset(const QByteArray& bytes, const QString& charset) {
  const QString c = charset.toUpper();
  if (c == QLatin1String("ISO-8859-1") || c == QLatin1String("WINDOWS-1252") || c == QLatin1String("CP1252"))
    return Cp1252::Decode(bytes);
  if (c.isEmpty()) return DecodeText(bytes);
  return QString::fromUtf8(bytes);
}

// The value with its transfer encoding undone (quoted-printable), still escaped.
QString RawValue(const VProperty& p) {
  if (p.encoding == QLatin1String("QUOTED-PRINTABLE")) return DecodeCharset(DecodeQuotedPrintable(p.value), p.charset);
  return p.value;
}

QString Unescape(const QString& v) {
  QString out;
  for (qsizetype i = 0; i < v.size(); ++i) {
    if (v[i] == u'\\' && i + 1 < v.size()) {
      const QChar n = v[++i];
      out.append(n == u'n' || n == u'N' ? QChar(u'\n') : n);
    } else {
      out.append(v[i]);
    }
  }
  return out;
}

// Splits a structured value at its unescaped semicolons and unescapes each component.
QStringList Components(const QString& raw) {
  QStringList parts;
  QString current;
  for (qsizetype i = 0; i < raw.size(); ++i) {
    if (raw[i] == u'\\' && i + 1 < raw.size()) {
      current.append(raw[i]);
      current.append(raw[++i]);
    } else if (raw[i] == u';') {
      parts.append(Unescape(current));
      current.clear();
    } else {
      current.append(raw[i]);
    }
  }
  parts.append(Unescape(current));
  return parts;
}

// One line of a card: line breaks inside a value become ", ".
QString OneLine(const QString& text) {
  QStringList pieces = text.split(u'\n');
  for (QString& p : pieces) p = p.trimmed();
  pieces.removeAll(QString());
  return pieces.join(QStringLiteral(", "));
}

// Preferred entries first, then the file's order.
std::vector<const VProperty*> InPreferenceOrder(const std::vector<VProperty>& props, const QString& name) {
  std::vector<const VProperty*> out;
  for (const VProperty& p : props)
    if (p.name == name) out.push_back(&p);
  std::stable_sort(out.begin(), out.end(),
                   [](const VProperty* a, const VProperty* b) { return a->preferred && !b->preferred; });
  return out;
}

TPersonalInfo PersonFromCard(const std::vector<VProperty>& props, std::array<bool, 10>& given) {
  TPersonalInfo person;
  const auto first = [&](const QString& name) -> const VProperty* {
    const auto list = InPreferenceOrder(props, name);
    return list.empty() ? nullptr : list.front();
  };
  const auto gives = [&](const char* name, std::initializer_list<Field> fields) {
    if (first(QString::fromLatin1(name)))
      for (const Field f : fields) given[static_cast<std::size_t>(f)] = true;
  };
  gives("FN", {kName});
  gives("N", {kName});
  gives("ORG", {kCompany});
  gives("TITLE", {kTitle});
  gives("ADR", {kAddress1, kAddress2, kAddress3});
  gives("URL", {kAddress3});
  gives("EMAIL", {kEmail});
  if (const VProperty* fn = first(QStringLiteral("FN"))) person[kName] = OneLine(Unescape(RawValue(*fn)));
  if (person[kName].isEmpty()) {
    if (const VProperty* n = first(QStringLiteral("N"))) {
      // Family; Given; Additional; Prefixes; Suffixes.
      QStringList c = Components(RawValue(*n));
      while (c.size() < 5) c.append(QString());
      for (QString& part : c) part.replace(u',', u' ');
      person[kName] = JoinNonEmpty({c[3], c[1], c[2], c[0], c[4]}, QStringLiteral(" "));
    }
  }
  if (const VProperty* org = first(QStringLiteral("ORG")))
    person[kCompany] = JoinNonEmpty(Components(RawValue(*org)), QStringLiteral(", "));
  if (const VProperty* title = first(QStringLiteral("TITLE"))) person[kTitle] = OneLine(Unescape(RawValue(*title)));
  if (const VProperty* adr = first(QStringLiteral("ADR"))) {
    // PO box; extended; street; locality; region; postal code; country.
    QStringList c = Components(RawValue(*adr));
    while (c.size() < 7) c.append(QString());
    for (QString& part : c) part = OneLine(part);
    person[kAddress1] = JoinNonEmpty({c[2].isEmpty() ? c[0] : c[2], c[1]}, QStringLiteral(", "));
    person[kAddress2] = JoinNonEmpty({c[3], JoinNonEmpty({c[4], c[5]}, QStringLiteral(" "))}, QStringLiteral(", "));
    person[kAddress3] = c[6];
  }
  QStringList phones;
  for (const VProperty* tel : InPreferenceOrder(props, QStringLiteral("TEL"))) {
    QString number = Unescape(RawValue(*tel)).trimmed();
    if (number.startsWith(QLatin1String("tel:"), Qt::CaseInsensitive)) number = number.mid(4);
    if (number.isEmpty()) continue;
    if (tel->types.contains(QLatin1String("FAX"))) {
      given[kFax] = true;
      if (person[kFax].isEmpty()) person[kFax] = number;
    } else {
      phones.append(number);
    }
  }
  if (!phones.isEmpty()) given[kPhone1] = given[kPhone2] = true;
  if (!phones.isEmpty()) person[kPhone1] = phones[0];
  if (phones.size() > 1) person[kPhone2] = phones[1];
  if (const VProperty* email = first(QStringLiteral("EMAIL"))) {
    QString address = Unescape(RawValue(*email)).trimmed();
    if (address.startsWith(QLatin1String("mailto:"), Qt::CaseInsensitive)) address = address.mid(7);
    person[kEmail] = address;
  }
  // There is no web field; a card's third address line is where a web address usually goes.
  if (const VProperty* url = first(QStringLiteral("URL")); url && person[kAddress3].isEmpty())
    person[kAddress3] = Unescape(RawValue(*url)).trimmed();
  return person;
}

// Properties that say how the card is written or hold no text for a card: never a column of their own.
bool IsColumnProperty(const QString& name) {
  static const QStringList skipped = {
      QStringLiteral("BEGIN"), QStringLiteral("END"),   QStringLiteral("VERSION"), QStringLiteral("PRODID"),
      QStringLiteral("REV"),   QStringLiteral("UID"),   QStringLiteral("PHOTO"),   QStringLiteral("LOGO"),
      QStringLiteral("SOUND"), QStringLiteral("KEY"),   QStringLiteral("N"),       QStringLiteral("FN"),
      QStringLiteral("ORG"),   QStringLiteral("TITLE"), QStringLiteral("ADR"),     QStringLiteral("TEL"),
      QStringLiteral("EMAIL"), QStringLiteral("URL"),   QStringLiteral("LABEL"),   QStringLiteral("AGENT")};
  return !Folded(name).isEmpty() && !skipped.contains(name);
}

// Each person's other properties, by column; the list's columns grow as new properties appear.
void AddColumns(const std::vector<VProperty>& card, TPeopleList& list) {
  QStringList values(static_cast<qsizetype>(list.columns.size()));
  for (const VProperty& p : card) {
    if (!IsColumnProperty(p.name)) continue;
    int c = list.ColumnFor(p.name);
    if (c < 0) {
      if (list.columns.size() >= static_cast<std::size_t>(kMaxColumns)) continue;
      c = static_cast<int>(list.columns.size());
      list.columns.push_back({p.name, false});
      values.append(QString());
    }
    if (values[c].isEmpty()) values[c] = OneLine(Unescape(RawValue(p)));
  }
  list.columnValues.push_back(std::move(values));
}

}  // namespace

TPeopleListResult ReadVCards(const QByteArray& bytes) {
  if (const QString problem = EncodingProblem(bytes); !problem.isEmpty()) return Failure(problem);
  const std::vector<LogicalLine> lines = Unfold(DecodeText(bytes));
  TPeopleList list;
  std::vector<VProperty> card;
  bool inCard = false;
  int cardLine = 0;
  for (const LogicalLine& ll : lines) {
    VProperty p;
    if (!ParseProperty(ll, p)) {
      if (inCard) return Failure(LineError(ll.line, QStringLiteral("this line is not a vCard property.")));
      continue;
    }
    const QString value = p.value.trimmed();
    if (p.name == QLatin1String("BEGIN") && value.compare(QLatin1String("VCARD"), Qt::CaseInsensitive) == 0) {
      if (inCard) return Failure(LineError(ll.line, QStringLiteral("a vCard begins inside another one.")));
      if (list.people.size() >= static_cast<std::size_t>(kMaxPeople)) return Failure(TooManyPeople());
      inCard = true;
      cardLine = ll.line;
      card.clear();
    } else if (p.name == QLatin1String("END") && value.compare(QLatin1String("VCARD"), Qt::CaseInsensitive) == 0) {
      if (!inCard) return Failure(LineError(ll.line, QStringLiteral("END:VCARD without BEGIN:VCARD.")));
      inCard = false;
      TPersonalInfo person = PersonFromCard(card, list.hasField);
      CutLongFields(person, cardLine, list.people.size() + 1, list.warnings);
      list.people.push_back(std::move(person));
      AddColumns(card, list);
    } else if (inCard) {
      if (p.name == QLatin1String("VERSION") && value != QLatin1String("2.1") && value != QLatin1String("3.0") &&
          value != QLatin1String("4.0"))
        return Failure(LineError(
            ll.line, QStringLiteral("vCard version %1 cannot be read (versions 2.1, 3.0 and 4.0 can).").arg(value)));
      card.push_back(std::move(p));
    }
  }
  if (inCard) return Failure(LineError(cardLine, QStringLiteral("this vCard has no END:VCARD.")));
  // Earlier people have no value in the columns later cards brought.
  for (QStringList& values : list.columnValues)
    while (values.size() < static_cast<qsizetype>(list.columns.size())) values.append(QString());
  return Finish(std::move(list));
}

}  // namespace people_list
