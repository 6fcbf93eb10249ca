// SPDX-License-Identifier: GPL-3.0-or-later
// orvanel-batch dump CARD.orv: the card's objects and their properties as JSON.
#include "batch/BatchCommands.h"

#include "core/Kvgraphc.h"
#include "core/Kvpicblock.h"

#include <QCryptographicHash>
#include <QTextStream>

namespace batch {
namespace {

QString JsonString(const QString& s) {
  QString out = QStringLiteral("\"");
  for (const QChar c : s) {
    switch (c.unicode()) {
      case '"': out += QStringLiteral("\\\""); break;
      case '\\': out += QStringLiteral("\\\\"); break;
      case '\n': out += QStringLiteral("\\n"); break;
      case '\r': out += QStringLiteral("\\r"); break;
      case '\t': out += QStringLiteral("\\t"); break;
      default:
        if (c.unicode() < 0x20)
          out += QStringLiteral("\\u%1").arg(c.unicode(), 4, 16, QLatin1Char('0'));
        else
          out += c;
    }
  }
  return out + QLatin1Char('"');
}

QString JsonStrings(const QStringList& list) {
  QStringList parts;
  for (const QString& s : list) parts << JsonString(s);
  return QLatin1Char('[') + parts.join(QStringLiteral(", ")) + QLatin1Char(']');
}

QString JsonValue(const TPropertyVisit& v) {
  const PropInfo& p = *v.prop;
  switch (p.kind) {
    case PropKind::Integer:
    case PropKind::Cursor: return QString::number(std::get<std::int64_t>(v.value));
    case PropKind::Color:
      // As the 32-bit 00BBGGRR value, so that system colours read as 0x800000nn.
      return QString::number(static_cast<std::uint32_t>(std::get<std::int64_t>(v.value)));
    case PropKind::Boolean: return std::get<bool>(v.value) ? QStringLiteral("true") : QStringLiteral("false");
    case PropKind::String: return JsonString(std::get<QString>(v.value));
    case PropKind::Enumeration: {
      const auto i = std::get<std::int64_t>(v.value);
      if (p.type && i >= 0 && i < static_cast<std::int64_t>(p.type->identifiers.size()))
        return JsonString(p.type->identifiers[static_cast<std::size_t>(i)]);
      return QString::number(i);
    }
    case PropKind::Set: {
      QStringList members;
      const auto bits = std::get<std::int64_t>(v.value);
      for (std::size_t i = 0; p.type && i < p.type->identifiers.size() && i < 64; ++i)
        if (bits & (std::int64_t{1} << i)) members << p.type->identifiers[i];
      return JsonStrings(members);
    }
    case PropKind::StringList: return JsonStrings(std::get<QStringList>(v.value));
    case PropKind::Data: {
      const QByteArray block = std::get<QByteArray>(v.value);
      if (block.isEmpty()) return QStringLiteral("null");
      const TGraphicSummary s = SummarizeDataBlock(block);
      return QStringLiteral("{\"graphic\": %1, \"width\": %2, \"height\": %3, \"sha256\": \"%4\"}")
          .arg(JsonString(s.className))
          .arg(s.width)
          .arg(s.height)
          .arg(QString::fromLatin1(QCryptographicHash::hash(block, QCryptographicHash::Sha256).toHex()));
    }
    case PropKind::Nested: break;
  }
  return QStringLiteral("null");
}

QString Dump(const TFilerResult& read) {
  QString out = QStringLiteral("[");
  for (std::size_t i = 0; i < read.objects.size(); ++i) {
    const TKvGraphicControl& o = *read.objects[i];
    out += i ? QStringLiteral(",\n  {") : QStringLiteral("\n  {");
    out += QStringLiteral("\"class\": %1, \"name\": %2, \"properties\": {")
               .arg(JsonString(o.ClassName()), JsonString(read.storedNames[i]));
    QStringList props;
    ForEachProperty(o, o.ClassInfo(), [&](const TPropertyVisit& v) {
      // The object's own name is the record's, given above as stored.
      if (v.fileName == QLatin1String("Name")) return;
      props << QStringLiteral("\n    %1: %2").arg(JsonString(v.fileName), JsonValue(v));
    });
    out += props.join(QLatin1Char(',')) + (props.isEmpty() ? QStringLiteral("}}") : QStringLiteral("\n  }}"));
  }
  return out + (read.objects.empty() ? QStringLiteral("]\n") : QStringLiteral("\n]\n"));
}

}  // namespace

int DumpCommand(const QStringList& args) {
  if (args.size() != 3) return Usage();
  const auto card = OpenCard(args[2]);
  if (!card) return kCannotRead;
  QTextStream(stdout) << Dump(card->read);
  return kDone;
}

}  // namespace batch
