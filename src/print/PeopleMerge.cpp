// SPDX-License-Identifier: GPL-3.0-or-later
#include "print/PeopleMerge.h"

#include "core/ContactCard.h"
#include "core/Kvbasepnl.h"
#include "core/Kvgraphc.h"
#include "print/LabelRun.h"
#include "print/PeopleList.h"

#include <QRegularExpression>

namespace {

const QRegularExpression& Placeholder() {
  static const QRegularExpression re(QStringLiteral("\\{([^{}]+)\\}"));
  return re;
}

// The field a whole line is the current value of, or -1.
int WholeField(const QString& line, const TPersonalInfo& current) {
  if (line.isEmpty()) return -1;
  for (std::size_t f = 0; f < 10; ++f)
    if (current[f] == line) return static_cast<int>(f);
  return -1;
}

QStringList PlaceholderFields(const QString& line) {
  QStringList names;
  auto it = Placeholder().globalMatch(line);
  while (it.hasNext()) {
    const QString name = it.next().captured(1);
    const int f = people_list::FieldForHeading(name);
    if (f >= 0) names.append(PersonalFieldLabel(static_cast<std::size_t>(f)));
    if (HoldsContactPlaceholder(QLatin1Char('{') + name + QLatin1Char('}'))) names.append(name);
  }
  return names;
}

QStringList Lines(const PropValue& value) {
  if (const auto* s = std::get_if<QString>(&value)) return {*s};
  if (const auto* l = std::get_if<QStringList>(&value)) return *l;
  return {};
}

}  // namespace

TPeopleMerge::TPeopleMerge(TKvBasePanel& panel, const TPersonalInfo& current) {
  for (TKvGraphicControl* object : panel.Objects()) {
    // A code's data is filled as a text is, {vCard} and {MeCard} with the whole contact.
    for (const QString& name : {QStringLiteral("Caption"), QStringLiteral("Items"), QStringLiteral("Data")}) {
      const PropInfo* prop = object->ClassInfo().Find(name);
      if (!prop || !prop->get || !prop->set) continue;
      if (prop->kind != PropKind::String && prop->kind != PropKind::StringList) continue;
      Text text{object,           name, Lines(prop->get(*object)), object->Left(), object->Top(), object->Width(),
                object->Height(), {}};
      bool matched = false;
      for (const QString& line : text.original) {
        text.wholeField.push_back(WholeField(line, current));
        matched = matched || text.wholeField.back() >= 0 || !PlaceholderFields(line).isEmpty();
      }
      if (matched) texts_.push_back(std::move(text));
    }
  }
}

TPeopleMerge::~TPeopleMerge() { Restore(); }

QStringList TPeopleMerge::Describe() const {
  QStringList out;
  for (const Text& text : texts_) {
    QStringList fields;
    for (qsizetype i = 0; i < text.original.size(); ++i) {
      const int whole = text.wholeField[static_cast<std::size_t>(i)];
      const QStringList named = PlaceholderFields(text.original[i]);
      if (whole >= 0)
        fields.append(PersonalFieldLabel(static_cast<std::size_t>(whole)));
      else if (!named.isEmpty())
        fields.append(QStringLiteral("%1 (in \"%2\")").arg(named.join(QStringLiteral(", ")), text.original[i]));
    }
    out.append(QStringLiteral("%1: %2").arg(text.object->Name(), fields.join(QStringLiteral("; "))));
  }
  return out;
}

QString TPeopleMerge::Fill(const QString& line, const TPersonalInfo& person) {
  QString out;
  qsizetype from = 0;
  auto it = Placeholder().globalMatch(line);
  while (it.hasNext()) {
    const QRegularExpressionMatch m = it.next();
    const int f = people_list::FieldForHeading(m.captured(1));
    out += line.mid(from, m.capturedStart() - from);
    if (f >= 0)
      out += person[static_cast<std::size_t>(f)];
    else
      out += HoldsContactPlaceholder(m.captured(0)) ? FillContactPlaceholders(m.captured(0), person) : m.captured(0);
    from = m.capturedEnd();
  }
  return out + line.mid(from);
}

void TPeopleMerge::Set(const Text& text, const QStringList& lines) {
  const PropInfo* prop = text.object->ClassInfo().Find(text.property);
  if (prop->kind == PropKind::String)
    prop->set(*text.object, lines.value(0));
  else
    prop->set(*text.object, lines);
}

void TPeopleMerge::Apply(const TPersonalInfo& person) {
  for (const Text& text : texts_) {
    QStringList lines;
    for (qsizetype i = 0; i < text.original.size(); ++i) {
      const int whole = text.wholeField[static_cast<std::size_t>(i)];
      lines.append(whole >= 0 ? person[static_cast<std::size_t>(whole)] : Fill(text.original[i], person));
    }
    Set(text, lines);
  }
  applied_ = true;
}

void TPeopleMerge::Restore() {
  if (!applied_) return;
  for (const Text& text : texts_) {
    Set(text, text.original);
    text.object->SetBounds(text.left, text.top, text.width, text.height);
  }
  applied_ = false;
}

int TPeoplePlan::Sheets() const {
  if (people < 1 || perPerson < 1 || slotsPerSheet < 1) return 0;
  if (newSheetPerPerson) return people * ((perPerson + slotsPerSheet - 1) / slotsPerSheet);
  const long long cards = static_cast<long long>(people) * perPerson;
  return static_cast<int>((cards + slotsPerSheet - 1) / slotsPerSheet);
}

int TPeoplePlan::PersonAt(int sheet, int slot) const {
  if (people < 1 || perPerson < 1 || slotsPerSheet < 1 || sheet < 0 || slot < 0 || slot >= slotsPerSheet) return -1;
  if (newSheetPerPerson) {
    const int sheetsEach = (perPerson + slotsPerSheet - 1) / slotsPerSheet;
    const int person = sheet / sheetsEach;
    const int card = (sheet % sheetsEach) * slotsPerSheet + slot;
    return person < people && card < perPerson ? person : -1;
  }
  const long long card = static_cast<long long>(sheet) * slotsPerSheet + slot;
  const long long person = card / perPerson;
  return person < people ? static_cast<int>(person) : -1;
}

TPeoplePlan PreparePeopleRun(TLabelRun& run, TPeopleMerge& merge, const std::vector<TPersonalInfo>& people,
                             int perPerson, bool newSheetPerPerson) {
  TPeoplePlan plan;
  plan.people = static_cast<int>(people.size());
  plan.perPerson = perPerson;
  plan.newSheetPerPerson = newSheetPerPerson;
  plan.slotsPerSheet = 0;
  for (int p = 0; p < run.Across * run.Down && p < kMaxCardPositions; ++p)
    if (run.SelectedPositions[static_cast<std::size_t>(p)]) ++plan.slotsPerSheet;
  run.PageCount = std::max(1, plan.Sheets());
  run.OnBeforeCard = [plan, &merge, &people](int sheet, int slot) {
    const int person = plan.PersonAt(sheet, slot);
    if (person < 0) return false;
    merge.Apply(people[static_cast<std::size_t>(person)]);
    return true;
  };
  run.OnAfterCards = [&merge] { merge.Restore(); };
  return plan;
}
