// SPDX-License-Identifier: GPL-3.0-or-later
// The reference card files: each one whose classes this program has reads
// back with the values its description lists, and resaves to the same bytes.

#include "CoreFixture.h"
#include "FilerTestSupport.h"
#include "core/Kvfiler.h"
#include "core/Kvpicblock.h"

#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <map>

#include "objects/ObjectLibraries.h"

using namespace filer_test;

namespace {

// Files whose notes say a value read back differs from the one stored, and
// which values: they are not expected to resave to the same bytes.
const std::map<QString, QStringList> kReadBackDiffers = {
    {QStringLiteral("04-card-text-full"), {QStringLiteral("Alignment")}},
};

std::vector<std::string> FixtureNames() {
  std::vector<std::string> names;
  const QDir dir(testing_support::Fixture(QStringLiteral("cards")));
  for (const QString& f : dir.entryList({QStringLiteral("*.orv")}, QDir::Files, QDir::Name))
    names.push_back(QFileInfo(f).completeBaseName().toStdString());
  return names;
}

QJsonObject Description(const QString& name) {
  QFile f(testing_support::Fixture(QStringLiteral("cards/%1.json").arg(name)));
  if (!f.open(QIODevice::ReadOnly)) return {};
  return QJsonDocument::fromJson(f.readAll()).object();
}

// Compares one value read back with its description; empty when they agree.
QString Compare(const TPropertyVisit& v, const QJsonValue& expected) {
  // QJsonDocument writes arrays and objects but not bare values, so the expected value is put in
  // an array of one and appears in brackets in the message.
  const auto mismatch = [&](const QString& got) {
    return QStringLiteral("%1: read %2, expected %3")
        .arg(v.fileName, got, QString::fromUtf8(QJsonDocument(QJsonArray{expected}).toJson(QJsonDocument::Compact)));
  };
  const PropInfo& p = *v.prop;
  // The JSON type of the expected value decides which alternative is taken from the variant. If
  // the property holds another type, std::get throws and the test fails.
  if (expected.isBool()) {
    const bool got = std::get<bool>(v.value);
    return got == expected.toBool() ? QString() : mismatch(got ? "true" : "false");
  }
  if (expected.isDouble()) {
    const auto got = std::get<std::int64_t>(v.value);
    return got == expected.toInteger() ? QString() : mismatch(QString::number(got));
  }
  if (expected.isString()) {
    QString got;
    // An enumeration is held as an ordinal, so it is turned into its identifier before the
    // comparison; at() throws for an ordinal outside the list.
    if (p.kind == PropKind::Enumeration)
      got = p.type->identifiers.at(static_cast<std::size_t>(std::get<std::int64_t>(v.value)));
    else
      got = std::get<QString>(v.value);
    return got == expected.toString() ? QString() : mismatch(got);
  }
  if (expected.isArray()) {
    QStringList want;
    for (const QJsonValue& e : expected.toArray()) want << e.toString();
    QStringList got;
    if (p.kind == PropKind::StringList) {
      got = std::get<QStringList>(v.value);
    } else {
      // A set is held as a bit mask in which bit i stands for identifiers[i]: the value 5 gives
      // the first and third. The names come out in declaration order, so the description must list
      // them in that order.
      const auto bits = std::get<std::int64_t>(v.value);
      for (std::size_t i = 0; i < p.type->identifiers.size(); ++i)
        if (bits & (std::int64_t{1} << i)) got << p.type->identifiers[i];
    }
    return got == want ? QString() : mismatch(got.join(QLatin1Char(',')));
  }
  const QJsonObject o = expected.toObject();
  // Data blocks also carry a "hex" entry, so they are left for the next branch. For other kinds
  // the value is compared as 32 unsigned bits: a stored -1 matches FFFFFFFF.
  if (o.contains(QLatin1String("hex")) && p.kind != PropKind::Data) {
    const auto want = o.value(QLatin1String("hex")).toString().toUInt(nullptr, 16);
    const auto got = static_cast<std::uint32_t>(std::get<std::int64_t>(v.value));
    return got == want ? QString() : mismatch(QString::number(got, 16));
  }
  if (o.contains(QLatin1String("graphic"))) {
    const QByteArray block = std::get<QByteArray>(v.value);
    const TGraphicSummary s = SummarizeDataBlock(block);
    const QByteArray bytes = QByteArray::fromHex(o.value(QLatin1String("hex")).toString().toLatin1());
    // The bytes are compared with the end of the block, so a description may leave out the header
    // before them. With no "hex" entry the byte comparison holds for any block, and the class and
    // size alone decide.
    const bool same = s.className == o.value(QLatin1String("graphic")).toString() &&
                      s.width == o.value(QLatin1String("width")).toInt() &&
                      s.height == o.value(QLatin1String("height")).toInt() && block.endsWith(bytes);
    return same ? QString() : mismatch(QStringLiteral("%1 %2x%3").arg(s.className).arg(s.width).arg(s.height));
  }
  if (o.contains(QLatin1String("value"))) {
    const auto got = std::get<std::int64_t>(v.value);
    return got == o.value(QLatin1String("value")).toInteger() ? QString() : mismatch(QString::number(got));
  }
  // A form of description not handled above counts as a mismatch, so that it cannot pass
  // unnoticed.
  return mismatch(QStringLiteral("(a value this test cannot compare)"));
}

}  // namespace

class FilerFixturesTest : public CoreFixture, public ::testing::WithParamInterface<std::string> {
 protected:
  void SetUp() override {
    CoreFixture::SetUp();
    RegisterAllObjectLibraries();
  }
};

TEST_P(FilerFixturesTest, ReadsBackTheDescribedValuesAndResavesTheSameBytes) {
  const QString name = QString::fromStdString(GetParam());
  const QJsonObject description = Description(name);
  ASSERT_FALSE(description.isEmpty()) << "no description for " << GetParam();
  const QJsonArray objects = description.value(QLatin1String("objects")).toArray();
  QStringList missing;
  for (const QJsonValue& o : objects) {
    const QString cls = o.toObject().value(QLatin1String("class")).toString();
    // Reading fails on an unregistered class, so the classes are looked up first and each missing
    // one is listed once for the skip message.
    if (!ClassRegistry::Find(cls) && !missing.contains(cls)) missing << cls;
  }
  if (!missing.isEmpty()) GTEST_SKIP() << "classes not in this program yet: " << missing.join(", ").toStdString();

  const QByteArray bytes = FixtureBytes(name + QStringLiteral(".orv"));
  const TFilerResult r = TKvLabelObjectFiler::ReadObjects(&owner, *panel, bytes);
  ASSERT_TRUE(r.ok) << r.message.toStdString();
  ASSERT_EQ(r.objects.size(), static_cast<std::size_t>(objects.size()));

  const auto differs = kReadBackDiffers.find(name);
  const bool notesSayItDiffers =
      description.value(QLatin1String("notes")).toVariant().toStringList().join(' ').contains(QLatin1String("differs"));
  // The table and the notes must agree in both directions: a card noted as differing needs an
  // entry, and an entry needs its note.
  EXPECT_EQ(notesSayItDiffers, differs != kReadBackDiffers.end()) << "update kReadBackDiffers";

  for (qsizetype i = 0; i < objects.size(); ++i) {
    const QJsonObject d = objects[i].toObject();
    TKvGraphicControl* o = r.objects[static_cast<std::size_t>(i)];
    SCOPED_TRACE(d.value(QLatin1String("name")).toString().toStdString());
    EXPECT_EQ(o->ClassName(), d.value(QLatin1String("class")).toString());
    EXPECT_EQ(r.storedNames[static_cast<std::size_t>(i)], d.value(QLatin1String("name")).toString());
    // The reader gives objects fresh names, Component0 onwards in stream order, and returns the
    // names from the file separately in storedNames.
    EXPECT_EQ(o->Name(), QStringLiteral("Component%1").arg(i));

    std::map<QString, TPropertyVisit> visits;
    // The properties are gathered under the names used in the file, so that the description's keys
    // can be looked up directly.
    ForEachProperty(*o, o->ClassInfo(), [&](const TPropertyVisit& v) { visits.emplace(v.fileName, v); });
    const QJsonObject changed = d.value(QLatin1String("changed")).toObject();
    for (auto it = changed.begin(); it != changed.end(); ++it) {
      // A property known to read back differently is passed over; the card's other changed
      // properties are still compared.
      if (differs != kReadBackDiffers.end() && differs->second.contains(it.key())) continue;
      auto found = visits.find(it.key());
      // String lists and data blocks are stored under a longer path: the key "Picture" is found as
      // "Picture.Data".
      if (found == visits.end()) found = visits.find(it.key() + QStringLiteral(".Strings"));
      if (found == visits.end()) found = visits.find(it.key() + QStringLiteral(".Data"));
      ASSERT_NE(found, visits.end()) << "no property " << it.key().toStdString();
      const QString problem = Compare(found->second, it.value());
      EXPECT_TRUE(problem.isEmpty()) << problem.toStdString();
    }
  }

  // Such a card cannot give the same bytes again, so the resave is not tried.
  if (differs != kReadBackDiffers.end()) return;
  std::vector<const TKvGraphicControl*> written;
  for (std::size_t i = 0; i < r.objects.size(); ++i) {
    // The writer stores the current name, so the names from the file are put back; otherwise
    // Component0 would appear in the bytes.
    r.objects[i]->SetName(r.storedNames[i]);
    written.push_back(r.objects[i]);
  }
  EXPECT_EQ(TKvLabelObjectFiler::WriteObjects(written).toHex(' '), bytes.toHex(' '));
}

INSTANTIATE_TEST_SUITE_P(Cards, FilerFixturesTest, ::testing::ValuesIn(FixtureNames()),
                         [](const ::testing::TestParamInfo<std::string>& info) {
                           std::string n = info.param;
                           // GoogleTest accepts only letters, digits and underscores in these
                           // names: "02-worked-example" becomes "02_worked_example". The cast is
                           // needed because isalnum is undefined for negative values.
                           for (char& c : n)
                             if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
                           return n;
                         });

TEST(FilerFixtureSet, TheShapeCardsAreAmongTheReferenceFiles) {
  // The parameterised test must not pass by finding no files.
  const auto names = FixtureNames();
  for (const char* wanted : {"01-empty-card", "02-worked-example", "03-shape-all-fields", "08-line", "09-image-bitmap",
                             "11-super-shape-full", "13-empty-names"})
    EXPECT_NE(std::find(names.begin(), names.end(), wanted), names.end()) << wanted;
}
