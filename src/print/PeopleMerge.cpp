// SPDX-License-Identifier: GPL-3.0-or-later
#include "print/PeopleMerge.h"

#include "core/ContactCard.h"
#include "core/Kvbasepnl.h"
#include "core/Kvgraphc.h"
#include "print/LabelRun.h"

#include <QRegularExpression>
#include <algorithm>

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

bool HasPlaceholder(const QString& line) { return Placeholder().match(line).hasMatch(); }

QStringList Lines(const PropValue& value) {
  if (const auto* s = std::get_if<QString>(&value)) return {*s};
  if (const auto* l = std::get_if<QStringList>(&value)) return *l;
  return {};
}

// Where an object lies on the card, in words: "top left", "middle", "bottom right".
QString Where(const TKvGraphicControl& object, const TKvBasePanel& panel) {
  const int w = std::max(1, panel.Width()), h = std::max(1, panel.Height());
  const int x = object.Left() + object.Width() / 2, y = object.Top() + object.Height() / 2;
  const QString across = x * 3 < w ? QStringLiteral("left") : x * 3 < 2 * w ? QString() : QStringLiteral("right");
  const QString down = y * 3 < h ? QStringLiteral("top") : y * 3 < 2 * h ? QString() : QStringLiteral("bottom");
  if (across.isEmpty() && down.isEmpty()) return QStringLiteral("middle");
  if (across.isEmpty()) return down + QStringLiteral(" centre");
  if (down.isEmpty()) return QStringLiteral("middle ") + across;
  return down + QLatin1Char(' ') + across;
}

}  // namespace

TPeopleMerge::TPeopleMerge(TKvBasePanel& panel, const TPersonalInfo& current) : panel_(panel), current_(current) {
  for (TKvGraphicControl* object : panel.Objects()) {
    // A code's data is filled as a text is; {vCard} and {MeCard} take the person's whole contact.
    for (const QString& name : {QStringLiteral("Caption"), QStringLiteral("Items"), QStringLiteral("Data")}) {
      const PropInfo* prop = object->ClassInfo().Find(name);
      if (!prop || !prop->get || !prop->set) continue;
      if (prop->kind != PropKind::String && prop->kind != PropKind::StringList) continue;
      Text text;
      text.object = object;
      text.property = name;
      text.original = Lines(prop->get(*object));
      text.where = Where(*object, panel);
      bool matched = false;
      for (const QString& line : text.original) {
        text.wholeField.push_back(WholeField(line, current));
        matched = matched || text.wholeField.back() >= 0 || HasPlaceholder(line);
      }
      if (matched) texts_.push_back(std::move(text));
    }
  }
  Compile();
}

TPeopleMerge::~TPeopleMerge() { Restore(); }

void TPeopleMerge::SetList(const TPeopleList& list) {
  Restore();
  list_ = &list;
  cuts_.clear();
  Compile();
}

void TPeopleMerge::Compile() {
  for (Text& text : texts_) {
    text.pieces.clear();
    for (const QString& line : text.original) {
      std::vector<Piece> pieces;
      qsizetype from = 0;
      auto it = Placeholder().globalMatch(line);
      while (it.hasNext()) {
        const QRegularExpressionMatch m = it.next();
        if (m.capturedStart() > from) pieces.push_back({Piece::kText, line.mid(from, m.capturedStart() - from), -1});
        const int field = people_list::FieldForHeading(m.captured(1));
        const int column = field < 0 && list_ ? list_->ColumnFor(m.captured(1)) : -1;
        const int contact = ContactPlaceholderKind(m.captured(0));
        if (contact >= 0)
          pieces.push_back({Piece::kContact, m.captured(0), contact});
        else if (field >= 0)
          pieces.push_back({Piece::kField, m.captured(0), field});
        else if (column >= 0)
          pieces.push_back({Piece::kColumn, m.captured(0), column});
        else
          pieces.push_back({Piece::kText, m.captured(0), -1});
        from = m.capturedEnd();
      }
      if (from < line.size()) pieces.push_back({Piece::kText, line.mid(from), -1});
      text.pieces.push_back(std::move(pieces));
    }
  }
}

QString TPeopleMerge::Quoted(const Text& text) {
  return QLatin1Char('"') + text.original.join(QStringLiteral(" / ")) + QLatin1Char('"');
}

QStringList TPeopleMerge::Describe() const {
  QStringList out;
  for (const Text& text : texts_) {
    QStringList names;
    const auto add = [&names](const QString& name) {
      if (!names.contains(name)) names.append(name);
    };
    for (std::size_t i = 0; i < text.pieces.size(); ++i) {
      if (text.wholeField[i] >= 0)
        add(PersonalFieldLabel(static_cast<std::size_t>(text.wholeField[i])));
      else
        for (const Piece& piece : text.pieces[i]) {
          if (piece.kind == Piece::kField) add(PersonalFieldLabel(static_cast<std::size_t>(piece.index)));
          if (piece.kind == Piece::kContact) add(piece.index == 0 ? QStringLiteral("vCard") : QStringLiteral("MeCard"));
          // Columns are only compiled in with a list.
          if (piece.kind == Piece::kColumn && list_)
            add(QStringLiteral("the column %1").arg(list_->columns[static_cast<std::size_t>(piece.index)].heading));
          // Before a list is chosen, a name in braces that is no field may still be one of its columns.
          if (piece.kind == Piece::kText && !list_ && HasPlaceholder(piece.text))
            add(QStringLiteral("the column %1").arg(piece.text.mid(1, piece.text.size() - 2)));
        }
    }
    if (names.isEmpty()) names.append(QStringLiteral("nothing the list has"));
    out.append(QStringLiteral("%1 → %2, %3").arg(Quoted(text), names.join(QStringLiteral(", ")), text.where));
  }
  return out;
}

QStringList TPeopleMerge::KeptFields() const {
  if (!list_) return {};
  std::array<bool, 10> used{};
  for (const Text& text : texts_)
    for (std::size_t i = 0; i < text.pieces.size(); ++i) {
      if (text.wholeField[i] >= 0)
        used[static_cast<std::size_t>(text.wholeField[i])] = true;
      else
        for (const Piece& piece : text.pieces[i])
          if (piece.kind == Piece::kField) used[static_cast<std::size_t>(piece.index)] = true;
    }
  QStringList out;
  for (std::size_t f = 0; f < 10; ++f)
    if (used[f] && !list_->hasField[f])
      out.append(QStringLiteral("%1: the card's own value").arg(PersonalFieldLabel(f)));
  return out;
}

QStringList TPeopleMerge::UnknownPlaceholders() const {
  QStringList out;
  for (const Text& text : texts_)
    for (std::size_t i = 0; i < text.pieces.size(); ++i)
      if (text.wholeField[i] < 0)
        for (const Piece& piece : text.pieces[i])
          if (piece.kind == Piece::kText && HasPlaceholder(piece.text) && !out.contains(piece.text))
            out.append(piece.text);
  return out;
}

QStringList TPeopleMerge::UnusedColumns() const {
  if (!list_) return {};
  std::vector<bool> used(list_->columns.size(), false);
  for (const Text& text : texts_)
    for (const auto& line : text.pieces)
      for (const Piece& piece : line)
        if (piece.kind == Piece::kColumn) used[static_cast<std::size_t>(piece.index)] = true;
  QStringList out;
  for (std::size_t c = 0; c < used.size(); ++c)
    if (!used[c] && !list_->columns[c].feedsField) out.append(list_->columns[c].heading);
  return out;
}

QString TPeopleMerge::Value(int field, std::size_t person) const {
  const auto f = static_cast<std::size_t>(field);
  if (!list_->hasField[f]) return current_[f];
  return list_->people[person][f];
}

QString TPeopleMerge::Contact(int kind, std::size_t person) const {
  TPersonalInfo info;
  for (std::size_t f = 0; f < 10; ++f) info[f] = Value(static_cast<int>(f), person);
  return kind == 0 ? VCardText(info) : MeCardText(info);
}

QString TPeopleMerge::Fill(const Text& text, qsizetype line, std::size_t person) const {
  const auto i = static_cast<std::size_t>(line);
  if (text.wholeField[i] >= 0) return Value(text.wholeField[i], person);
  QString out;
  for (const Piece& piece : text.pieces[i]) {
    if (piece.kind == Piece::kText)
      out += piece.text;
    else if (piece.kind == Piece::kField)
      out += Value(piece.index, person);
    else if (piece.kind == Piece::kContact)
      out += Contact(piece.index, person);
    else if (person < list_->columnValues.size())
      out += list_->columnValues[person].value(piece.index);
  }
  return out;
}

void TPeopleMerge::Set(const Text& text, const QStringList& lines) {
  const PropInfo* prop = text.object->ClassInfo().Find(text.property);
  if (prop->kind == PropKind::String)
    prop->set(*text.object, lines.value(0));
  else
    prop->set(*text.object, lines);
}

bool TPeopleMerge::Fit(const Text& text) {
  TKvGraphicControl& object = *text.object;
  const int cardWidth = panel_.Width();
  int needed = object.FitToNewText();
  while (object.Left() + needed > cardWidth && object.Font().Size() > kSmallestFontSize) {
    object.Font().SetSize(object.Font().Size() - 1);
    object.SetBounds(text.left, text.top, text.width, text.height);
    needed = object.FitToNewText();
  }
  // Room the text grew by beyond the card is of no use to it; a text designed to reach past the edge keeps
  // its width.
  if (object.Left() + object.Width() > cardWidth && object.Width() > text.width)
    object.SetWidth(std::max({text.width, cardWidth - object.Left(), 1}));
  return object.Left() + needed <= cardWidth;
}

void TPeopleMerge::Apply(std::size_t person) {
  if (!list_ || person >= list_->people.size()) return;
  if (!applied_)
    for (Text& text : texts_) {
      text.shown.clear();
      const TKvGraphicControl& o = *text.object;
      text.left = o.Left();
      text.top = o.Top();
      text.width = o.Width();
      text.height = o.Height();
      text.fontHeight = o.Font().Height();
    }
  const bool first = !applied_;
  applied_ = true;
  for (Text& text : texts_) {
    QStringList lines;
    for (qsizetype i = 0; i < text.original.size(); ++i) lines.append(Fill(text, i, person));
    if (first || lines != text.shown) {
      // Each person starts from the card as it was designed.
      text.object->Font().SetHeight(text.fontHeight);
      text.object->SetBounds(text.left, text.top, text.width, text.height);
      Set(text, lines);
      // A code's data is not text on the card: it has no font to fit.
      text.shownWhole = text.property == QLatin1String("Data") || Fit(text);
      text.shown = lines;
    }
    if (text.shownWhole) continue;
    TTextCut cut{static_cast<int>(person), Quoted(text), lines.join(QStringLiteral(" / "))};
    // A person's cards are filled one after another: only the cuts at the end can be theirs already.
    bool known = false;
    for (auto it = cuts_.rbegin(); it != cuts_.rend() && it->person == cut.person && !known; ++it) known = *it == cut;
    if (!known) cuts_.push_back(std::move(cut));
  }
}

void TPeopleMerge::Restore() {
  if (!applied_) return;
  for (const Text& text : texts_) {
    Set(text, text.original);
    text.object->Font().SetHeight(text.fontHeight);
    text.object->SetBounds(text.left, text.top, text.width, text.height);
  }
  applied_ = false;
}

std::vector<TTextCut> TPeopleMerge::FindCuts() {
  cuts_.clear();
  if (!list_ || texts_.empty()) return {};
  {
    const TPrintingScope printing(panel_);
    for (std::size_t p = 0; p < list_->people.size(); ++p) Apply(p);
    Restore();
  }
  return cuts_;
}

QString TPeopleMerge::CutMessage(const TTextCut& cut) const {
  const QString name = list_ && static_cast<std::size_t>(cut.person) < list_->people.size()
                           ? list_->people[static_cast<std::size_t>(cut.person)][0]
                           : QString();
  return QStringLiteral("Person %1%2: %3 is cut at the card's edge even at %4 pt.")
      .arg(cut.person + 1)
      .arg(name.isEmpty() ? QString() : QStringLiteral(" (%1)").arg(name))
      .arg(cut.text)
      .arg(kSmallestFontSize);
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

TPeoplePlan PreparePeopleRun(TLabelRun& run, TPeopleMerge& merge, std::size_t people, int perPerson,
                             bool newSheetPerPerson) {
  TPeoplePlan plan;
  plan.people = static_cast<int>(std::min<std::size_t>(people, static_cast<std::size_t>(people_list::kMaxPeople)));
  plan.perPerson = perPerson;
  plan.newSheetPerPerson = newSheetPerPerson;
  plan.slotsPerSheet = 0;
  for (int p = 0; p < run.Across * run.Down && p < kMaxCardPositions; ++p)
    if (run.SelectedPositions[static_cast<std::size_t>(p)]) ++plan.slotsPerSheet;
  run.PageCount = std::max(1, plan.Sheets());
  run.SheetsDiffer = true;
  run.OnBeforeCard = [plan, &merge](int sheet, int slot) {
    const int person = plan.PersonAt(sheet, slot);
    if (person < 0) return false;
    merge.Apply(static_cast<std::size_t>(person));
    return true;
  };
  run.CardKey = [plan](int sheet, int slot) { return QByteArray::number(plan.PersonAt(sheet, slot)); };
  run.OnAfterCards = [&merge] { merge.Restore(); };
  return plan;
}
