// SPDX-License-Identifier: GPL-3.0-or-later
#include "print/PeopleList.h"

#include "core/Kvstream.h"
#include "platform/base/SafeRead.h"
#include "print/PeopleListReading.h"

#include <QFileInfo>
#include <QStringDecoder>

int TPeopleList::ColumnFor(const QString& heading) const {
  const QString folded = people_list::Folded(heading);
  if (folded.isEmpty()) return -1;
  for (std::size_t c = 0; c < columns.size(); ++c) {
    const QString& h = columns[c].heading;
    // A vCard's own extensions are named without their "X-": {Department} for X-DEPARTMENT.
    if (people_list::Folded(h) == folded ||
        (h.startsWith(QLatin1String("X-"), Qt::CaseInsensitive) && people_list::Folded(h.mid(2)) == folded))
      return static_cast<int>(c);
  }
  return -1;
}

TPeopleList TPeopleList::Of(std::vector<TPersonalInfo> people) {
  TPeopleList list;
  list.people = std::move(people);
  list.hasField.fill(true);
  return list;
}

namespace people_list {

TPeopleListResult Failure(const QString& error) {
  TPeopleListResult r;
  r.error = error;
  return r;
}

QString LineError(int line, const QString& reason) { return QStringLiteral("Line %1: %2").arg(line).arg(reason); }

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

QString TooManyPeople() {
  return QStringLiteral("The list holds more than %1 people; print it in parts.").arg(kMaxPeople);
}

QString JoinNonEmpty(const QStringList& parts, const QString& glue) {
  QStringList kept;
  for (const QString& p : parts)
    if (!p.trimmed().isEmpty()) kept.append(p.trimmed());
  return kept.join(glue);
}

QString EncodingProblem(const QByteArray& bytes) {
  const QString encoding = UnreadableEncoding(bytes);
  if (encoding.isEmpty()) return {};
  return QStringLiteral("The list is written in %1, which cannot be read; save it as UTF-8.").arg(encoding);
}

TPeopleListResult Finish(TPeopleList list) {
  if (list.people.empty()) return Failure(QStringLiteral("The list holds no people."));
  TPeopleListResult r;
  r.ok = true;
  r.list = std::move(list);
  return r;
}

QString Folded(const QString& text) {
  QString out;
  for (const QChar c : text)
    if (c.isLetterOrNumber()) out.append(c.toLower());
  return out;
}

QString DecodeText(const QByteArray& bytes) {
  if (bytes.startsWith("\xFF\xFE") || bytes.startsWith("\xFE\xFF")) {
    QStringDecoder utf16(bytes.startsWith("\xFF\xFE") ? QStringDecoder::Utf16LE : QStringDecoder::Utf16BE);
    return utf16.decode(bytes.mid(2));
  }
  QByteArray body = bytes;
  if (body.startsWith("\xEF\xBB\xBF")) body.remove(0, 3);
  QStringDecoder utf8(QStringDecoder::Utf8);
  const QString text = utf8.decode(body);
  if (!utf8.hasError()) return text;
  return Cp1252::Decode(body);
}

QString UnreadableEncoding(const QByteArray& bytes) {
  if (bytes.startsWith(QByteArray("\xFF\xFE\0\0", 4)) || bytes.startsWith(QByteArray("\0\0\xFE\xFF", 4)))
    return QStringLiteral("UTF-32");
  if (bytes.startsWith("\xFF\xFE") || bytes.startsWith("\xFE\xFF")) return {};
  // Text in UTF-16 without a mark has a zero byte beside nearly every letter of the Latin alphabet, UTF-32 three.
  const QByteArray start = bytes.left(256);
  if (start.size() < 4) return {};
  qsizetype even = 0, odd = 0;
  for (qsizetype i = 0; i < start.size(); ++i)
    if (start[i] == '\0') ++(i % 2 == 0 ? even : odd);
  if ((even + odd) * 4 >= start.size() * 3) return QStringLiteral("UTF-32");
  if (odd * 3 >= start.size()) return QStringLiteral("UTF-16 (little-endian) without a byte-order mark");
  if (even * 3 >= start.size()) return QStringLiteral("UTF-16 (big-endian) without a byte-order mark");
  return {};
}

int FieldForHeading(const QString& heading) {
  static const QStringList alternatives[10] = {
      {QStringLiteral("fullname"), QStringLiteral("displayname"), QStringLiteral("contactname")},
      {QStringLiteral("organization"), QStringLiteral("organisation"), QStringLiteral("org"),
       QStringLiteral("companyname"), QStringLiteral("employer")},
      {QStringLiteral("jobtitle"), QStringLiteral("position"), QStringLiteral("role")},
      {QStringLiteral("street"), QStringLiteral("address"), QStringLiteral("streetaddress"),
       QStringLiteral("addressline1")},
      {QStringLiteral("addressline2")},
      {QStringLiteral("addressline3"), QStringLiteral("country")},
      {QStringLiteral("phone"), QStringLiteral("telephone"), QStringLiteral("tel"), QStringLiteral("workphone"),
       QStringLiteral("officephone"), QStringLiteral("businessphone")},
      {QStringLiteral("mobile"), QStringLiteral("cell"), QStringLiteral("cellphone"), QStringLiteral("mobilephone")},
      {QStringLiteral("mail"), QStringLiteral("emailaddress")},
      {QStringLiteral("faxnumber")}};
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

TPeopleListResult ReadFile(const QString& path) {
  const QFileInfo info(path);
  if (!info.exists()) return Failure(QStringLiteral("The list %1 does not exist.").arg(path));
  QByteArray bytes;
  QString error;
  if (!ReadRegularFile(path, kMaxFileSize, bytes, error)) return Failure(error + QLatin1Char('.'));
  const QString start = DecodeText(bytes.left(64)).trimmed();
  const bool vcard = start.startsWith(QLatin1String("BEGIN:VCARD"), Qt::CaseInsensitive) ||
                     info.suffix().compare(QLatin1String("vcf"), Qt::CaseInsensitive) == 0 ||
                     info.suffix().compare(QLatin1String("vcard"), Qt::CaseInsensitive) == 0;
  return vcard ? ReadVCards(bytes) : ReadCsv(bytes);
}

}  // namespace people_list
