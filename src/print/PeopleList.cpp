// SPDX-License-Identifier: GPL-3.0-or-later
#include "print/PeopleList.h"

#include "core/Kvstream.h"

#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>
#include <algorithm>

namespace people_list {

namespace {

enum Field : int { kName, kCompany, kTitle, kAddress1, kAddress2, kAddress3, kPhone1, kPhone2, kEmail, kFax };

constexpr qint64 kMaxFileSize = 16 * 1024 * 1024;

TPeopleListResult Failure(const QString& error) {
  TPeopleListResult r;
  r.error = error;
  return r;
}

QString LineError(int line, const QString& reason) { return QStringLiteral("Line %1: %2").arg(line).arg(reason); }

// Lower-case letters and digits only, so "Phone 1", "phone1" and "PHONE-1" compare equal.
QString Folded(const QString& text) {
  QString out;
  for (const QChar c : text)
    if (c.isLetterOrNumber()) out.append(c.toLower());
  return out;
}

// Cuts over-long values to what a card text holds, saying so.
void CutLongFields(TPersonalInfo& person, int line, std::size_t number, QStringList& warnings) {
  for (std::size_t f = 0; f < 10; ++f) {
    if (person[f].size() <= kMaxFieldLength) continue;
    person[f].truncate(kMaxFieldLength);
    warnings.append(LineError(line, QStringLiteral("the %1 of person %2 is longer than %3 characters and was cut.")
                                        .arg(PersonalFieldLabel(f))
                                        .arg(number)
                                        .arg(kMaxFieldLength)));
  }
}

TPeopleListResult Finish(TPeopleList list) {
  if (list.people.empty()) return Failure(QStringLiteral("The list holds no people."));
  TPeopleListResult r;
  r.ok = true;
  r.list = std::move(list);
  return r;
}

// ---- CSV ----------------------------------------------------------------

struct CsvRecord {
  int line = 0;  // where the record starts
  QStringList fields;
};

// The separator of the header line: a semicolon when it has more of them than commas outside quotes.
QChar DetectSeparator(const QString& text) {
  int commas = 0, semicolons = 0;
  bool quoted = false;
  for (const QChar c : text) {
    if (c == u'"') quoted = !quoted;
    if (quoted) continue;
    if (c == u'\n') {
      if (commas + semicolons > 0) break;
      continue;
    }
    if (c == u',') ++commas;
    if (c == u';') ++semicolons;
  }
  return semicolons > commas ? QChar(u';') : QChar(u',');
}

// Splits CSV text into records; quoted fields may hold separators, quotes ("") and line breaks.
// Carriage returns outside quotes are dropped, so CRLF and LF files read alike.
bool SplitCsv(const QString& text, QChar separator, std::vector<CsvRecord>& records, QString& error) {
  CsvRecord record{1, {}};
  QString field;
  bool quoted = false, wasQuoted = false;
  int line = 1, quoteLine = 0;
  const auto endField = [&] {
    record.fields.append(field);
    field.clear();
    wasQuoted = false;
  };
  for (qsizetype i = 0; i < text.size(); ++i) {
    const QChar c = text[i];
    if (quoted) {
      if (c == u'"' && i + 1 < text.size() && text[i + 1] == u'"') {
        field.append(u'"');
        ++i;
      } else if (c == u'"') {
        quoted = false;
      } else if (c != u'\r') {
        if (c == u'\n') ++line;
        field.append(c);
      }
    } else if (c == u'"' && field.isEmpty() && !wasQuoted) {
      quoted = wasQuoted = true;
      quoteLine = line;
    } else if (c == separator) {
      endField();
    } else if (c == u'\n') {
      endField();
      records.push_back(std::move(record));
      record = CsvRecord{++line, {}};
    } else if (c != u'\r') {
      field.append(c);
    }
  }
  if (quoted) {
    error = LineError(quoteLine, QStringLiteral("a quoted field is not closed."));
    return false;
  }
  if (!field.isEmpty() || !record.fields.isEmpty() || wasQuoted) {
    endField();
    records.push_back(std::move(record));
  }
  return true;
}

bool IsBlank(const CsvRecord& r) {
  return std::all_of(r.fields.cbegin(), r.fields.cend(), [](const QString& f) { return f.trimmed().isEmpty(); });
}

// ---- vCard --------------------------------------------------------------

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

QString JoinNonEmpty(const QStringList& parts, const QString& glue) {
  QStringList kept;
  for (const QString& p : parts)
    if (!p.trimmed().isEmpty()) kept.append(p.trimmed());
  return kept.join(glue);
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

TPersonalInfo PersonFromCard(const std::vector<VProperty>& props) {
  TPersonalInfo person;
  const auto first = [&](const QString& name) -> const VProperty* {
    const auto list = InPreferenceOrder(props, name);
    return list.empty() ? nullptr : list.front();
  };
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
      if (person[kFax].isEmpty()) person[kFax] = number;
    } else {
      phones.append(number);
    }
  }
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

}  // namespace

QString DecodeText(const QByteArray& bytes) {
  QByteArray body = bytes;
  if (body.startsWith("\xEF\xBB\xBF")) body.remove(0, 3);
  QStringDecoder utf8(QStringDecoder::Utf8);
  const QString text = utf8.decode(body);
  if (!utf8.hasError()) return text;
  return Cp1252::Decode(body);
}

int FieldForHeading(const QString& heading) {
  static const QStringList alternatives[10] = {{QStringLiteral("fullname")},
                                               {QStringLiteral("organization"), QStringLiteral("organisation")},
                                               {},
                                               {},
                                               {},
                                               {},
                                               {QStringLiteral("phone"), QStringLiteral("telephone")},
                                               {QStringLiteral("mobile")},
                                               {QStringLiteral("mail")},
                                               {}};
  const QString folded = Folded(heading);
  if (folded.isEmpty()) return -1;
  for (int f = 0; f < 10; ++f) {
    const auto i = static_cast<std::size_t>(f);
    if (folded == Folded(PersonalFieldLabel(i)) || folded == Folded(PersonalFieldKey(i)) ||
        alternatives[i].contains(folded))
      return f;
  }
  return -1;
}

TPeopleListResult ReadCsv(const QByteArray& bytes) {
  const QString text = DecodeText(bytes);
  std::vector<CsvRecord> records;
  QString error;
  if (!SplitCsv(text, DetectSeparator(text), records, error)) return Failure(error);
  auto r = records.begin();
  while (r != records.end() && IsBlank(*r)) ++r;
  if (r == records.end()) return Failure(QStringLiteral("The list holds no people."));

  std::vector<int> columnField;
  bool anyField = false;
  for (const QString& heading : r->fields) {
    columnField.push_back(FieldForHeading(heading));
    anyField = anyField || columnField.back() >= 0;
  }
  if (!anyField)
    return Failure(LineError(r->line, QStringLiteral("no column is named after a personal field (such as "
                                                     "\"Name\", \"Company\" or \"Phone 1\").")));
  TPeopleList list;
  for (++r; r != records.end(); ++r) {
    if (IsBlank(*r)) continue;
    TPersonalInfo person;
    const qsizetype n = std::min<qsizetype>(r->fields.size(), static_cast<qsizetype>(columnField.size()));
    for (qsizetype c = 0; c < n; ++c) {
      const int f = columnField[static_cast<std::size_t>(c)];
      if (f >= 0 && person[static_cast<std::size_t>(f)].isEmpty())
        person[static_cast<std::size_t>(f)] = r->fields[c].trimmed();
    }
    CutLongFields(person, r->line, list.people.size() + 1, list.warnings);
    list.people.push_back(std::move(person));
  }
  return Finish(std::move(list));
}

TPeopleListResult ReadVCards(const QByteArray& bytes) {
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
      inCard = true;
      cardLine = ll.line;
      card.clear();
    } else if (p.name == QLatin1String("END") && value.compare(QLatin1String("VCARD"), Qt::CaseInsensitive) == 0) {
      if (!inCard) return Failure(LineError(ll.line, QStringLiteral("END:VCARD without BEGIN:VCARD.")));
      inCard = false;
      TPersonalInfo person = PersonFromCard(card);
      CutLongFields(person, cardLine, list.people.size() + 1, list.warnings);
      list.people.push_back(std::move(person));
    } else if (inCard) {
      if (p.name == QLatin1String("VERSION") && value != QLatin1String("2.1") && value != QLatin1String("3.0") &&
          value != QLatin1String("4.0"))
        return Failure(LineError(
            ll.line, QStringLiteral("vCard version %1 cannot be read (versions 2.1, 3.0 and 4.0 can).").arg(value)));
      card.push_back(std::move(p));
    }
  }
  if (inCard) return Failure(LineError(cardLine, QStringLiteral("this vCard has no END:VCARD.")));
  return Finish(std::move(list));
}

TPeopleListResult ReadFile(const QString& path) {
  const QFileInfo info(path);
  if (!info.exists()) return Failure(QStringLiteral("The list %1 does not exist.").arg(path));
  if (!info.isFile()) return Failure(QStringLiteral("%1 is not a file.").arg(path));
  if (info.size() > kMaxFileSize) return Failure(QStringLiteral("The list %1 is larger than 16 MiB.").arg(path));
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly))
    return Failure(QStringLiteral("Cannot read %1: %2").arg(path, file.errorString()));
  const QByteArray bytes = file.read(kMaxFileSize + 1);
  const QString start = DecodeText(bytes.left(64)).trimmed();
  const bool vcard = start.startsWith(QLatin1String("BEGIN:VCARD"), Qt::CaseInsensitive) ||
                     info.suffix().compare(QLatin1String("vcf"), Qt::CaseInsensitive) == 0 ||
                     info.suffix().compare(QLatin1String("vcard"), Qt::CaseInsensitive) == 0;
  return vcard ? ReadVCards(bytes) : ReadCsv(bytes);
}

}  // namespace people_list
