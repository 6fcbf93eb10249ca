// SPDX-License-Identifier: GPL-3.0-or-later
// Damaged and hostile card files: each fails with a message, leaves nothing
// of itself on the panel, and never reads past the end of the bytes.

#include "CoreFixture.h"
#include "FilerTestSupport.h"
#include "core/Companion.h"
#include "core/Kvfiler.h"

#include <QTemporaryDir>

using namespace filer_test;

// Feeds damaged streams to TKvLabelObjectFiler::ReadObjects and checks that a failure is complete:
// a message, no objects in the result, and a panel that still holds just the shape placed by
// SetUp. ReadOntoCard makes these checks itself after a failed read, so its callers look at the
// result flag and the message text. After a successful read it checks nothing and the new objects
// stay on the panel, so a test must delete them before the next read that may fail.
class FilerCorruptTest : public CoreFixture {
 protected:
  // Reads onto a panel that already holds one object; a failed read must leave exactly that one.
  TFilerResult ReadOntoCard(const QByteArray& bytes) {
    const TFilerResult r = TKvLabelObjectFiler::ReadObjects(&owner, *panel, bytes);
    const auto objects = panel->Objects();
    if (!r.ok) {
      EXPECT_TRUE(r.objects.empty());
      EXPECT_EQ(objects.size(), 1u);
      EXPECT_EQ(objects.front(), existing);
      EXPECT_FALSE(r.message.isEmpty());
    }
    return r;
  }
  void SetUp() override {
    CoreFixture::SetUp();
    existing = AddShape(200, 100, 20, 20);
  }
  TBCShapes* existing = nullptr;
};

TEST_F(FilerCorruptTest, EveryTruncationOfAReferenceCardFails) {
  for (const char* name : {"02-worked-example.orv", "03-shape-all-fields.orv"}) {
    const QByteArray bytes = FixtureBytes(QString::fromLatin1(name));
    // An empty fixture would let the loop below pass without a single read.
    ASSERT_FALSE(bytes.isEmpty());
    // The lengths run from no bytes at all to the whole card less its last byte.
    for (qsizetype n = 0; n < bytes.size(); ++n) {
      SCOPED_TRACE(n);
      // A copy of exactly n bytes, so that reading one more is a read past the end.
      const QByteArray prefix(bytes.constData(), n);
      EXPECT_FALSE(ReadOntoCard(prefix).ok);
    }
    // The uncut card must still read, which shows that the failures above came from the cutting.
    EXPECT_TRUE(ReadOntoCard(bytes).ok);
    // The next card's truncations expect one object on the panel, so those just read are deleted.
    for (TKvGraphicControl* o : panel->Objects())
      if (o != existing) delete o;
  }
}

TEST_F(FilerCorruptTest, DamagedStreamsFailWithAMessage) {
  // A valid set of properties (left, top, width, height), so that a case using it fails for its
  // one fault and not for missing bounds.
  const QByteArray good = BaseProps(1, 2, 30, 40);
  // Wraps the given property bytes in an otherwise sound card of one TBCShapes object.
  const auto one = [](const QByteArray& props) { return Card(Record("TBCShapes", "Special1", props)); };
  struct Case {
    const char* what;
    QByteArray bytes;
    const char* message;  // part of the message
  };
  // The float case holds 1.0 in 80-bit form: a whole number is still refused under a float tag.
  // The UTF-16 length 0x40000000 doubles to 0x80000000 bytes, which no longer fits a signed 32-bit
  // integer, so the bounds check must not wrap. The last case puts a sound object before the
  // damaged one, and that object has to go as well.
  const Case cases[] = {
      {"no list start", QByteArray("TPF0"), "Invalid stream format"},
      {"missing signature", B({1}) + "TPF1" + S("TBCShapes") + S("a") + B({0, 0, 0}), "Invalid stream format"},
      {"class not registered", Card(Record("TFoo", "a", good)), "Class TFoo not found"},
      {"unknown property", one(S("Colour") + B({2, 1})), "Property Colour does not exist"},
      {"string for an integer", one(S("Left") + B({6}) + S("12")), "Invalid property value"},
      {"integer for a Boolean", one(S("Locked") + B({2, 1})), "Invalid property value"},
      {"unknown enumeration identifier", one(S("Shape") + B({7}) + S("stHexagon")), "Invalid property value"},
      {"integer for an enumeration", one(S("Shape") + B({2, 1})), "Invalid property value"},
      {"unknown colour identifier", one(S("Pen.Color") + B({7}) + S("clMauve")), "Invalid property value"},
      {"float for an integer", one(S("Left") + B({5, 0, 0, 0, 0, 0, 0, 0, 0x80, 0xFF, 0x3F})),
       "Invalid property value"},
      {"nested object as a value", one(S("Pen") + B({2, 1})), "does not exist"},
      {"path deeper than the tables", one(S("Pen.Color.Red") + B({2, 1})), "does not exist"},
      {"path through a plain property", one(S("Left.Value") + B({2, 1})), "does not exist"},
      {"long string longer than the file", one(S("Hint") + B({0x0C}) + Int32(0x7FFFFFFF) + "abc"), "Stream read error"},
      {"negative long string length", one(S("Hint") + B({0x0C}) + Int32(-5) + "abc"), "Stream read error"},
      {"UTF-16 string longer than the file", one(S("Hint") + B({0x12}) + Int32(0x40000000) + "ab"),
       "Stream read error"},
      {"short string longer than the file", one(S("Hint") + B({6, 200}) + "abc"), "Stream read error"},
      {"data block for a string", one(S("Hint") + B({0x0A}) + Int32(1) + "a"), "Invalid property value"},
      {"children",
       Card(QByteArray("TPF0") + S("TBCShapes") + S("a") + good + B({0}) + Record("TBCShapes", "child", good) + B({0})),
       "end of children expected"},
      {"object name as a property", one(S("Name") + B({6}) + S("Special1")), "Property Name cannot be read"},
      {"second object damaged", Card(Record("TBCShapes", "a", good) + Record("TBCShapes", "b", S("Top") + B({9}))),
       "Invalid property value"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const TFilerResult r = ReadOntoCard(c.bytes);
    // Stops at the first case that reads successfully, since its objects would remain on the panel
    // and upset the checks of the cases after it.
    ASSERT_FALSE(r.ok);
    EXPECT_TRUE(r.message.contains(QLatin1String(c.message))) << r.message.toStdString();
  }
}

TEST_F(FilerCorruptTest, FlippedBytesNeverLeaveAHalfReadCard) {
  // Every byte of a reference card replaced by a few telling values: each read
  // either succeeds whole or fails leaving the card as it was.
  const QByteArray bytes = FixtureBytes(QStringLiteral("03-shape-all-fields.orv"));
  ASSERT_FALSE(bytes.isEmpty());
  int failures = 0;
  for (qsizetype i = 0; i < bytes.size(); ++i) {
    for (const int value : {0x00, 0x01, 0x07, 0x0C, 0x7F, 0xFF}) {
      QByteArray mutated = bytes;
      // One byte is changed at a time, in a fresh copy, so that damage does not add up.
      mutated[i] = static_cast<char>(value);
      const TFilerResult r = ReadOntoCard(mutated);
      if (!r.ok) ++failures;
      // A changed byte may still give a valid card. Its objects are deleted so that the next
      // failing read finds the panel with its one shape; after a failure the list is empty and
      // nothing happens.
      for (TKvGraphicControl* o : r.objects) delete o;
    }
  }
  // Shows that some of the changes were really refused.
  EXPECT_GT(failures, 0);
}

TEST_F(FilerCorruptTest, ManyObjectsAndLongListsAreBounded) {
  QByteArray many;
  const QByteArray minimal = Record("TBCShapes", "", QByteArray());
  for (std::size_t i = 0; i <= TKvLabelObjectFiler::kMaxObjects; ++i) many += minimal;
  const TFilerResult r = ReadOntoCard(Card(many));
  EXPECT_FALSE(r.ok);
  EXPECT_TRUE(r.message.contains(QLatin1String("Too many objects")));
  // The user is told why, not only that the card may be damaged.
  EXPECT_TRUE(r.reason.contains(QString::number(TKvLabelObjectFiler::kMaxObjects))) << r.reason.toStdString();
}

TEST_F(FilerCorruptTest, ACardOfAHundredThousandObjectsReads) {
  QByteArray many;
  const QByteArray minimal = Record("TBCShapes", "", QByteArray());
  for (int i = 0; i < 100000; ++i) many += minimal;
  const TFilerResult r = ReadOntoCard(Card(many));
  ASSERT_TRUE(r.ok) << r.message.toStdString();
  EXPECT_EQ(r.objects.size(), 100000U);
  panel->ClearObjects();
}

TEST_F(FilerCorruptTest, AnUnreadableCardFileGivesTheOpenMessageAndAnEmptyCardAfterClearing) {
  QTemporaryDir dir;
  const QString file = dir.filePath(QStringLiteral("bad.orv"));
  {
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // The first record is sound and the second names an unregistered class, so the failure comes
    // after an object has already been read.
    f.write(Card(Record("TBCShapes", "a", BaseProps(1, 1, 9, 9)) + Record("TNoSuchClass", "b", QByteArray())));
  }
  const TFilerResult r = panel->LoadFromFile(file);
  ASSERT_FALSE(r.ok);
  EXPECT_TRUE(r.message.contains(QLatin1String("TNoSuchClass")));
  panel->ClearObjects();
  EXPECT_TRUE(panel->Objects().empty());
  // This text names the file alone; the cause, here the class name, is found in the result's
  // message.
  EXPECT_EQ(CardOpenFailureMessage(file),
            QStringLiteral("Unable to open ") + file + QStringLiteral(". Possibly corrupted, posibly not a ORV file"));
}
