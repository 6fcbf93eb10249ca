// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/Kvfiler.h"

#include "core/Kvbasepnl.h"
#include "core/Kvgraphc.h"
#include "core/Kvhandle.h"
#include "core/Kvstream.h"
#include "platform/base/SafeRead.h"
#include "platform/base/SafeWrite.h"
#include "platform/graphics/Color.h"
#include "platform/graphics/Screen.h"

#include <QFileInfo>
#include <new>

namespace {

// Nested objects of the tables go two levels deep (Font.Color); deeper is never a property.
constexpr int kMaxNesting = 4;

// A list property Items is stored as "Items.Strings" and a data property Picture as
// "Picture.Data"; inside a nested object the prefix comes first, as in "Font.Color". Resolve must
// accept every form built here.
QString FileNameOf(const PropInfo& p, const QString& prefix) {
  if (p.kind == PropKind::StringList && p.name != QLatin1String("Strings"))
    return prefix + p.name + QStringLiteral(".Strings");
  if (p.kind == PropKind::Data && p.name != QLatin1String("Data")) return prefix + p.name + QStringLiteral(".Data");
  return prefix + p.name;
}

// The values of these kinds are all held as a 64-bit integer, so one default comparison serves
// them all.
bool IsIntegerLike(PropKind kind) {
  return kind == PropKind::Integer || kind == PropKind::Enumeration || kind == PropKind::Set ||
         kind == PropKind::Color || kind == PropKind::Cursor;
}

// The writing rules that look at the value: declared defaults and empty values are not written.
bool ValueIsStored(const PropInfo& p, const PropValue& v) {
  // ReadProperty rejects a name whose property has no setter, so writing such a value would make
  // the stream unreadable.
  if (!p.set) return false;
  if (IsIntegerLike(p.kind)) {
    const auto* i = std::get_if<std::int64_t>(&v);
    // Without a declared default even 0 is written. A value equal to the default is left out, and
    // reading then keeps whatever a newly created object has, so the declared default must match
    // the constructor's value.
    return i && !(p.defaultValue && *i == *p.defaultValue);
  }
  switch (p.kind) {
    case PropKind::Boolean: {
      const auto* b = std::get_if<bool>(&v);
      return b && !(p.defaultValue && (*b ? 1 : 0) == *p.defaultValue);
    }
    case PropKind::String: {
      const auto* s = std::get_if<QString>(&v);
      return s && !s->isEmpty();
    }
    case PropKind::StringList: {
      const auto* l = std::get_if<QStringList>(&v);
      return l && !l->isEmpty();
    }
    case PropKind::Data: {
      const auto* d = std::get_if<QByteArray>(&v);
      return d && !d->isEmpty();
    }
    default: return false;
  }
}

// Reports every readable property, including those not to be stored, and leaves it to the visitor
// to check the stored flag. The flag is handed down: when a nested object is not stored, nothing
// beneath it is either.
void Visit(const TPersistent& object, const TClassInfo& cls, const QString& prefix, bool storedAbove, int depth,
           const std::function<void(const TPropertyVisit&)>& visit) {
  if (depth > kMaxNesting) return;
  for (const PropInfo* p : cls.Published()) {
    const bool stored = storedAbove && (!p->stored || p->stored(object));
    if (p->kind == PropKind::Nested) {
      if (!p->object || !p->nested) continue;
      // The accessors hand out the nested object for reading and writing alike.
      if (TPersistent* sub = p->object(const_cast<TPersistent&>(object)))
        Visit(*sub, *p->nested, prefix + p->name + QLatin1Char('.'), stored, depth + 1, visit);
      continue;
    }
    if (!p->get) continue;
    PropValue value = p->get(object);
    // Must be worked out before the next line moves the value away.
    const bool write = stored && ValueIsStored(*p, value);
    visit({FileNameOf(*p, prefix), p, std::move(value), write});
  }
}

// Bit i stands for identifier i: bits 5 (binary 101) gives the first and third identifiers. Bits
// beyond the identifier list are dropped, and without type information the result is empty.
QStringList SetMembers(const PropInfo& p, std::int64_t bits) {
  QStringList members;
  if (!p.type) return members;
  for (std::size_t i = 0; i < p.type->identifiers.size() && i < 64; ++i)
    if (bits & (std::int64_t{1} << i)) members << p.type->identifiers[i];
  return members;
}

// Each std::get throws if the value holds another type. Callers must therefore pass only values
// that ValueIsStored accepted, since it checks the held type first.
void WriteValue(TStreamWriter& w, const PropInfo& p, const PropValue& v) {
  switch (p.kind) {
    case PropKind::Integer: w.WriteInteger(std::get<std::int64_t>(v)); break;
    case PropKind::Boolean: w.WriteBoolean(std::get<bool>(v)); break;
    case PropKind::String: w.WriteString(std::get<QString>(v)); break;
    case PropKind::Enumeration: {
      const std::int64_t i = std::get<std::int64_t>(v);
      if (p.type && i >= 0 && i < static_cast<std::int64_t>(p.type->identifiers.size()))
        w.WriteIdent(p.type->identifiers[static_cast<std::size_t>(i)]);
      else
        w.WriteInteger(i);
      break;
    }
    case PropKind::Set: w.WriteSet(SetMembers(p, std::get<std::int64_t>(v))); break;
    case PropKind::Color: {
      const auto color = static_cast<TColor>(std::get<std::int64_t>(v));
      // Colours with a known identifier are stored by name, others as a number; ReadValue accepts
      // both forms.
      if (const auto ident = ColorToIdent(color))
        w.WriteIdent(*ident);
      else
        w.WriteInteger(color);
      break;
    }
    case PropKind::Cursor: {
      const auto cursor = static_cast<TCursor>(std::get<std::int64_t>(v));
      if (const auto ident = CursorToIdent(cursor))
        w.WriteIdent(*ident);
      else
        w.WriteInteger(cursor);
      break;
    }
    case PropKind::StringList: w.WriteStringList(std::get<QStringList>(v)); break;
    case PropKind::Data: w.WriteBinary(std::get<QByteArray>(v)); break;
    case PropKind::Nested: break;
  }
}

// ---------------------------------------------------------------- reading

struct Target {
  TPersistent* object = nullptr;
  const PropInfo* prop = nullptr;
};

// Finds the property a dotted file name stands for, walking nested objects.
Target Resolve(TPersistent& root, const TClassInfo& cls, const QString& fileName) {
  // "Font.Color" splits in two: Font is nested, so the search moves on to its object and class
  // table, and Color is then found there as the last part.
  const QStringList parts = fileName.split(QLatin1Char('.'));
  if (parts.size() > kMaxNesting + 1) return {};
  TPersistent* object = &root;
  const TClassInfo* info = &cls;
  for (qsizetype i = 0; i < parts.size(); ++i) {
    const PropInfo* p = info->Find(parts[i]);
    if (!p) return {};
    const bool last = i == parts.size() - 1;
    if (p->kind == PropKind::Nested) {
      // A nested object has no value of its own, so a name that ends on one cannot be set.
      if (last || !p->object || !p->nested) return {};
      object = p->object(*object);
      info = p->nested;
      if (!object) return {};
      continue;
    }
    // Returning here for the last part also guarantees that parts[i + 1] exists in the test below.
    // A bare "Items" is accepted as well as "Items.Strings".
    if (last) return {object, p};
    // "Items.Strings" and "Picture.Data" name the list or block of the property itself.
    const bool block =
        (p->kind == PropKind::StringList && parts[i + 1].compare(QLatin1String("Strings"), Qt::CaseInsensitive) == 0) ||
        (p->kind == PropKind::Data && parts[i + 1].compare(QLatin1String("Data"), Qt::CaseInsensitive) == 0);
    // The block word must be the final part; "Items.Strings.More" resolves to nothing.
    if (block && i + 1 == parts.size() - 1) return {object, p};
    return {};
  }
  return {};
}

[[noreturn]] void BadValue() { throw EStreamError{QStringLiteral("Invalid property value"), QString()}; }

// True and False have tags of their own with no text following, so they are turned into names
// here. Any other tag means that the value is not an identifier.
QString IdentOf(TStreamReader& r, std::uint8_t tag) {
  if (tag == vaIdent) return r.ReadShortString();
  if (tag == vaFalse) return QStringLiteral("False");
  if (tag == vaTrue) return QStringLiteral("True");
  BadValue();
}

// Takes the tag and then its payload, so the reader ends up just behind the value. A tag that does
// not suit the property's kind throws; ReadProperty adds the class and property name to the
// message.
PropValue ReadValue(TStreamReader& r, const PropInfo& p) {
  const std::uint8_t tag = r.ReadTag();
  switch (p.kind) {
    case PropKind::Integer:
      if (!TStreamReader::IsIntegerTag(tag)) BadValue();
      return r.ReadIntegerPayload(tag);
    case PropKind::Color:
      if (TStreamReader::IsIntegerTag(tag)) return r.ReadIntegerPayload(tag);
      if (const auto c = IdentToColor(IdentOf(r, tag))) return std::int64_t{*c};
      BadValue();
    case PropKind::Cursor:
      if (TStreamReader::IsIntegerTag(tag)) return r.ReadIntegerPayload(tag);
      if (const auto c = IdentToCursor(IdentOf(r, tag))) return std::int64_t{*c};
      BadValue();
    case PropKind::Boolean: {
      const QString ident = IdentOf(r, tag);
      if (ident.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0) return true;
      if (ident.compare(QLatin1String("False"), Qt::CaseInsensitive) == 0) return false;
      BadValue();
    }
    case PropKind::Enumeration: {
      const int index = p.type ? p.type->IndexOf(IdentOf(r, tag)) : -1;
      if (index < 0) BadValue();
      return std::int64_t{index};
    }
    case PropKind::Set: {
      if (tag != vaSet || !p.type) BadValue();
      std::int64_t bits = 0;
      for (const QString& member : r.ReadSetPayload()) {
        // The reverse of SetMembers: the first and third identifiers give 1 | 4 = 5. A repeated
        // member changes nothing, an unknown one rejects the value, and an empty set gives 0.
        const int index = p.type->IndexOf(member);
        if (index < 0 || index >= 32) BadValue();
        bits |= std::int64_t{1} << index;
      }
      return bits;
    }
    case PropKind::String:
      if (!TStreamReader::IsStringTag(tag)) BadValue();
      return r.ReadStringPayload(tag);
    case PropKind::StringList:
      if (tag != vaList) BadValue();
      return r.ReadStringListPayload(TKvLabelObjectFiler::kMaxListLines);
    case PropKind::Data:
      if (tag != vaBinary) BadValue();
      return r.ReadBinaryPayload();
    case PropKind::Nested: break;
  }
  BadValue();
}

void ReadProperty(TStreamReader& r, TKvGraphicControl& object) {
  const QString fileName = r.ReadShortString();
  const Target target = Resolve(object, object.ClassInfo(), fileName);
  const auto fail = [&](const QString& why, const QString& reason = QString()) {
    r.Fail(QStringLiteral("Error reading %1.%2: %3").arg(object.ClassName(), fileName, why), reason);
  };
  if (!target.prop || !target.prop->set) fail(QStringLiteral("Property %1 does not exist").arg(fileName));
  // The object's name is the record's; the reader names objects itself.
  if (target.object == &object && target.prop->name == QLatin1String("Name"))
    fail(QStringLiteral("Property Name cannot be read from a card"));
  PropValue value;
  try {
    value = ReadValue(r, *target.prop);
  } catch (const EStreamError& e) {
    fail(e.message, e.reason);
  }
  try {
    target.prop->set(*target.object, value);
  } catch (const EStreamError& e) {
    fail(e.message, e.reason);
  }
}

// "Component" + the smallest N from 0 to 1000 that the owner does not hold.
// Names are only ever added while a stream is read, so the search goes on
// from where it last stopped instead of starting at 0 for every object.
class ComponentNamer {
 public:
  explicit ComponentNamer(TComponent* owner) : owner_(owner) {}
  // If the owner already holds Component0 and Component2, successive calls give Component1 and
  // Component3. The result is empty without an owner or once the numbers run out, and ReadObject
  // then falls back to the stored name.
  QString Next() {
    if (!owner_) return {};
    for (; next_ <= 1000; ++next_) {
      const QString candidate = QStringLiteral("Component%1").arg(next_);
      if (!owner_->FindComponent(candidate)) {
        ++next_;
        return candidate;
      }
    }
    return {};
  }

 private:
  TComponent* owner_;
  int next_ = 0;
};

// Reads one object record after its signature; the object is appended to created before its properties are read.
void ReadObject(TStreamReader& r, TComponent* owner, TWinControl& parent, bool paste, ComponentNamer& namer,
                std::vector<TKvGraphicControl*>& created, std::vector<QString>& storedNames) {
  const QString className = r.ReadShortString();
  const QString storedName = r.ReadShortString();
  const TClassInfo* info = ClassRegistry::Find(className);
  if (!info || !info->create)
    r.Fail(QStringLiteral("Class %1 not found").arg(className),
           QStringLiteral("The card holds an object of a kind this version cannot read: %1.").arg(className));
  TComponent* component = info->create(owner);
  auto* object = dynamic_cast<TKvGraphicControl*>(component);
  if (!object) {
    delete component;
    r.Fail(QStringLiteral("Class %1 is not a design object").arg(className));
  }
  created.push_back(object);
  storedNames.push_back(storedName);
  object->SetState(csLoading | csReading, true);
  // Out of sight until the whole stream is read, so that nothing paints a half-read object.
  object->Hide();
  object->SetParent(&parent);
  const QString name = namer.Next();
  object->SetName(name.isEmpty() ? storedName : name);
  while (r.PeekByte() != vaNull) ReadProperty(r, *object);
  r.ReadByte();
  // Design objects have no children: the list of children must be empty.
  r.ExpectByte(vaNull, "end of children");
  object->SetState(csReading, false);
  if (paste) object->SetBounds(object->Left() + 15, object->Top() + 15, object->Width(), object->Height());
}

}  // namespace

void ForEachProperty(const TPersistent& object, const TClassInfo& cls,
                     const std::function<void(const TPropertyVisit&)>& visit) {
  Visit(object, cls, QString(), true, 0, visit);
}

// ---------------------------------------------------------------- writing

void TKvLabelObjectFiler::WriteObject(TStreamWriter& w, const TKvGraphicControl& object) {
  w.WriteSignature();
  w.WriteShortString(object.ClassName());
  w.WriteShortString(object.Name());
  ForEachProperty(object, object.ClassInfo(), [&w](const TPropertyVisit& v) {
    if (!v.stored) return;
    w.WriteShortString(v.fileName);
    WriteValue(w, *v.prop, v.value);
  });
  // The first mark ends the property list, the second stands for an empty list of children.
  // ReadObject demands both.
  w.WriteByte(vaNull);
  w.WriteByte(vaNull);
}

void TKvLabelObjectFiler::WriteList(TStreamWriter& w, const std::vector<const TKvGraphicControl*>& objects) {
  w.WriteByte(vaList);
  for (const TKvGraphicControl* o : objects) WriteObject(w, *o);
  w.WriteByte(vaNull);
}

QByteArray TKvLabelObjectFiler::WriteObjects(const std::vector<const TKvGraphicControl*>& objects) {
  TStreamWriter w;
  WriteList(w, objects);
  return w.Bytes();
}

std::vector<QByteArray> TKvLabelObjectFiler::WriteObjectsInPieces(
    const std::vector<const TKvGraphicControl*>& objects) {
  TStreamWriter w;
  WriteList(w, objects);
  return w.Pieces();
}

QByteArray TKvLabelObjectFiler::WriteCard(const TKvBasePanel& panel) {
  const TKvGraphicControl::TBoundsAt100 at100;
  const auto objects = panel.Objects();
  return WriteObjects({objects.begin(), objects.end()});
}

std::vector<QByteArray> TKvLabelObjectFiler::WriteCardPieces(const TKvBasePanel& panel) {
  const TKvGraphicControl::TBoundsAt100 at100;
  std::vector<QByteArray> pieces;
  pieces.emplace_back(1, static_cast<char>(vaList));
  for (const TKvGraphicControl* o : panel.Objects()) {
    TStreamWriter w;
    WriteObject(w, *o);
    for (QByteArray& piece : w.Pieces()) pieces.push_back(std::move(piece));
  }
  pieces.emplace_back(1, static_cast<char>(vaNull));
  return pieces;
}

TFilerResult WriteFileSafely(const QString& fileName, const QByteArray& bytes) {
  QString reason;
  if (!WriteFileAtomically(fileName, bytes, reason)) return TFilerResult::Failure(CannotWriteMessage(fileName, reason));
  TFilerResult r;
  r.bytes = bytes;
  return r;
}

namespace {

// Writes the stream from its pieces, so that the large blocks go to the file from the arrays the objects hold.
TFilerResult WritePiecesSafely(const QString& fileName, const std::vector<QByteArray>& pieces) {
  QString reason;
  if (!WriteFileAtomically(fileName, pieces, reason))
    return TFilerResult::Failure(CannotWriteMessage(fileName, reason));
  return {};
}

}  // namespace

TFilerResult TKvLabelObjectFiler::SaveToFile(const TKvBasePanel& panel, const QString& fileName) {
  const auto objects = panel.Objects();
  return WritePiecesSafely(fileName, WriteObjectsInPieces({objects.begin(), objects.end()}));
}

TFilerResult TKvLabelObjectFiler::SaveSelection(const TKvHandle& handle, const QString& fileName) {
  const auto& selection = handle.Selection();
  if (selection.empty()) return {};
  return WritePiecesSafely(fileName, WriteObjectsInPieces({selection.begin(), selection.end()}));
}

TFilerResult TKvLabelObjectFiler::SaveObject(const TKvGraphicControl& object, const QString& fileName) {
  return WritePiecesSafely(fileName, WriteObjectsInPieces({&object}));
}

// ---------------------------------------------------------------- reading

TFilerResult TKvLabelObjectFiler::ReadObjects(TComponent* owner, TWinControl& parent, const QByteArray& bytes,
                                              bool paste) {
  TFilerResult result;
  TStreamReader r(bytes);
  ComponentNamer namer(owner);
  // Nothing half-read stays behind: objects read before a fault go too.
  const auto dropRead = [&result] {
    for (auto it = result.objects.rbegin(); it != result.objects.rend(); ++it) delete *it;
    result.objects.clear();
    result.storedNames.clear();
  };
  try {
    r.ExpectByte(vaList, "list start");
    while (r.PeekByte() != vaNull) {
      if (result.objects.size() >= kMaxObjects)
        r.Fail(
            QStringLiteral("Too many objects"),
            QStringLiteral("The card holds more than %1 objects, more than can be kept in memory.").arg(kMaxObjects));
      r.ReadSignature();
      ReadObject(r, owner, parent, paste, namer, result.objects, result.storedNames);
    }
    r.ReadByte();
  } catch (const EStreamError& e) {
    result.ok = false;
    result.message = e.message;
    result.reason = e.reason;
  } catch (const std::bad_alloc&) {
    // Not a fault of the card: the command that asked ends saying there is not enough memory.
    dropRead();
    throw;
  } catch (const std::exception& e) {
    result.ok = false;
    result.message = QString::fromLocal8Bit(e.what());
  }
  if (!result.ok) {
    dropRead();
    return result;
  }
  for (TKvGraphicControl* o : result.objects) o->Loaded();
  for (TKvGraphicControl* o : result.objects) o->Show();
  return result;
}

TFilerResult TKvLabelObjectFiler::ReadFile(TComponent* owner, TWinControl& parent, const QString& fileName,
                                           bool paste) {
  if (!QFileInfo::exists(fileName)) return {};
  QByteArray bytes;
  QString error;
  if (!ReadRegularFile(fileName, kMaxFileSize, bytes, error)) {
    TFilerResult failed = TFilerResult::Failure(error);
    failed.reason = error;
    return failed;
  }
  return ReadObjects(owner, parent, bytes, paste);
}

TFilerResult TKvLabelObjectFiler::LoadFromFile(TComponent* owner, TWinControl& panel, const QString& fileName) {
  return ReadFile(owner, panel, fileName, false);
}

// Differs from LoadFromFile only in shifting each object by 15 pixels right and down.
TFilerResult TKvLabelObjectFiler::PasteFromFile(TComponent* owner, TWinControl& parent, const QString& fileName) {
  return ReadFile(owner, parent, fileName, true);
}

// Copies through an in-memory stream, so the copy takes over just the properties that a file would
// store and gets a name from ComponentNamer. The caller learns only whether it worked; the new
// object has to be found through its parent or owner.
bool DuplicateObject(TKvGraphicControl& object, TComponent* owner, TWinControl& parent) {
  return TKvLabelObjectFiler::ReadObjects(owner, parent, TKvLabelObjectFiler::WriteObjects({&object})).ok;
}
