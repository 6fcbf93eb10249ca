// SPDX-License-Identifier: GPL-3.0-or-later
// The card-file writer and reader: the bytes of each value kind, the writing
// rules, and the reading rules (names, tags accepted, paste offset, Loaded).

#include "CoreFixture.h"
#include "FilerTestSupport.h"
#include "core/Kvfiler.h"
#include "platform/graphics/RecordingReport.h"
#include "platform/widgets/Menus.h"

#include <unistd.h>
#include <QDir>
#include <QTemporaryDir>
#include <limits>

using namespace filer_test;

// Checks the card-file writer and reader in both directions: the bytes found after a property name
// in a written stream, and the state of objects read from streams built by hand. Write serialises
// one object, After cuts out the bytes of one value, and Read and ReadOne put objects on the
// fixture's panel. What is read stays there, so names and object counts build up within a test.
// GoogleTest makes a new fixture for each test, so the panel and the folder start afresh.
class FilerTest : public CoreFixture {
 protected:
  QByteArray Write(const TKvGraphicControl& o) { return TKvLabelObjectFiler::WriteObjects({&o}); }
  TFilerResult Read(const QByteArray& bytes, bool paste = false) {
    return TKvLabelObjectFiler::ReadObjects(&owner, *panel, bytes, paste);
  }
  // Gives null unless the stream held exactly one object and that object is a TBCShapes, so the
  // result has to be checked before it is used.
  TBCShapes* ReadOne(const QByteArray& bytes) {
    const TFilerResult r = Read(bytes);
    EXPECT_TRUE(r.ok) << r.message.toStdString();
    return r.objects.size() == 1 ? dynamic_cast<TBCShapes*>(r.objects[0]) : nullptr;
  }
  // The bytes after a property name in a written object, up to the next 10 bytes.
  static QByteArray After(const QByteArray& stream, const char* prop, int count) {
    // The name is sought together with its length byte, so "Left" cannot match the tail of a
    // longer name. "Tag" takes 4 bytes, and its value starts right after them.
    const QByteArray name = S(prop);
    const qsizetype at = stream.indexOf(name);
    // A property that was not written gives an empty array, the same as asking for no bytes, so
    // its absence needs a check of its own.
    return at < 0 ? QByteArray() : stream.mid(at + name.size(), count);
  }
  QTemporaryDir dir;
};

TEST_F(FilerTest, TheWorkedExampleBuiltInCodeGivesTheReferenceBytes) {
  AddShape(20, 10, 100, 50);
  const QString file = dir.filePath(QStringLiteral("card.orv"));
  ASSERT_TRUE(panel->SaveToFile(file).ok);
  QFile f(file);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  const QByteArray expected = FixtureBytes(QStringLiteral("02-worked-example.orv"));
  // Pins the size of the reference file, so that a missing or altered fixture is noticed before
  // the comparison.
  ASSERT_EQ(expected.size(), 92);
  EXPECT_EQ(f.readAll().toHex(' '), expected.toHex(' '));
}

// Values anywhere in the int range read, paint and print; the object is drawn
// with what a card can show, and a resave writes the stored values back.
TEST_F(FilerTest, ExtremeValuesAreClampedForDrawingAndResavedAsStored) {
  constexpr qint32 kMax = std::numeric_limits<qint32>::max(), kMin = std::numeric_limits<qint32>::min();
  for (const char* shape : {"stRectangle", "stRoundRect", "stEllipse"}) {
    SCOPED_TRACE(shape);
    const QByteArray props = S("Left") + B({4}) + Int32(kMin) + S("Top") + B({4}) + Int32(kMax) + S("Width") + B({4}) +
                             Int32(kMax) + S("Height") + B({4}) + Int32(kMin) + S("Locked") + B({8}) +
                             S("Unselectable") + B({8}) + S("Transparent") + B({8}) + S("Pen.Width") + B({4}) +
                             Int32(kMax) + S("RoundPerc") + B({4}) + Int32(kMax) +
                             (qstrcmp(shape, "stRectangle") ? S("Shape") + B({7}) + S(shape) : QByteArray());
    // Named as the reader names it, so that the written record can be compared whole.
    const QByteArray bytes = B({1}) + Record("TBCShapes", "Component0", props) + B({0});
    TBCShapes* o = ReadOne(bytes);
    ASSERT_NE(o, nullptr);
    EXPECT_EQ(o->Left(), -TKvGraphicControl::kMaxCoordinate);
    EXPECT_EQ(o->Top(), TKvGraphicControl::kMaxCoordinate);
    EXPECT_EQ(o->Width(), TKvGraphicControl::kMaxCoordinate);
    panel->PaintNow();
    TRecordingReport report;
    report.OnPrint = [this](TBaseReport& r) { panel->PrintObjects(r, 0.75, 0.5); };
    EXPECT_TRUE(report.Execute());
    EXPECT_EQ(Write(*o).toHex(' ').toStdString(), bytes.toHex(' ').toStdString());
    // Moved by the user, the object stores where it is now.
    o->SetLeft(5);
    EXPECT_EQ(After(Write(*o), "Left", 2), B({2, 5}));
    delete o;
  }
}

TEST_F(FilerTest, AnEmptyCardIsTheTwoBytesListStartAndListEnd) {
  const QString file = dir.filePath(QStringLiteral("empty.orv"));
  ASSERT_TRUE(panel->SaveToFile(file).ok);
  QFile f(file);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  EXPECT_EQ(f.readAll(), B({1, 0}));
}

TEST_F(FilerTest, ZoomedCardSavesTheSameBytesAndKeepsItsZoom) {
  AddShape(20, 10, 100, 50);
  // At 150 % this shape's bounds are not whole numbers: 15 becomes 22.5 and 41 becomes 61.5.
  // Scaling the rounded values back must not lose a pixel in the file.
  AddShape(15, 33, 41, 27, stEllipse);
  const QString at100 = dir.filePath(QStringLiteral("a.orv")), at150 = dir.filePath(QStringLiteral("b.orv"));
  ASSERT_TRUE(panel->SaveToFile(at100).ok);
  panel->SetScaleFactor(1.5f);
  // Taken before the save, to show afterwards that saving did not move the objects on the zoomed
  // panel.
  const QRect zoomed = Bounds(*panel->Objects()[0]);
  ASSERT_TRUE(panel->SaveToFile(at150).ok);
  EXPECT_EQ(panel->ScaleFactor(), 1.5f);
  EXPECT_EQ(Bounds(*panel->Objects()[0]), zoomed);
  QFile a(at100), b(at150);
  ASSERT_TRUE(a.open(QIODevice::ReadOnly) && b.open(QIODevice::ReadOnly));
  EXPECT_EQ(a.readAll().toHex(' '), b.readAll().toHex(' '));
}

TEST_F(FilerTest, ReadingAtZoomBringsObjectsToThePanelsZoom) {
  const QString file = dir.filePath(QStringLiteral("c.orv"));
  AddShape(20, 10, 100, 50);
  ASSERT_TRUE(panel->SaveToFile(file).ok);
  panel->ClearObjects();
  // The zoom is set while the panel is empty, so the scaling checked below was done by the load.
  panel->SetScaleFactor(1.5f);
  const TFilerResult r = panel->LoadFromFile(file);
  ASSERT_TRUE(r.ok) << r.message.toStdString();
  ASSERT_EQ(r.objects.size(), 1u);
  EXPECT_EQ(r.objects[0]->ScaleFactor(), 1.5f);
  // The file holds the bounds at 100 %; times 1.5, (20, 10, 100, 50) becomes (30, 15, 150, 75).
  EXPECT_EQ(Bounds(*r.objects[0]), QRect(30, 15, 150, 75));
}

TEST_F(FilerTest, IntegersTakeTheSmallestTag) {
  // Tags 2, 3 and 4 hold signed integers of one, two and four bytes, low byte first. The values
  // sit on both sides of each limit, and 70000 is 0x11170, stored as 70 11 01 00.
  const std::pair<int, QByteArray> cases[] = {
      {0, QByteArray()},  // the default: not written
      {127, B({2, 0x7F})},
      {-128, B({2, 0x80})},
      {128, B({3, 0x80, 0x00})},
      {-129, B({3, 0x7F, 0xFF})},
      {32767, B({3, 0xFF, 0x7F})},
      {32768, B({4, 0x00, 0x80, 0x00, 0x00})},
      {-32769, B({4, 0xFF, 0x7F, 0xFF, 0xFF})},
      {70000, B({4, 0x70, 0x11, 0x01, 0x00})},
  };
  for (const auto& [value, bytes] : cases) {
    // A new shape for each value, so that nothing carries over from the one before.
    TBCShapes* s = AddShape(1, 1, 20, 20);
    s->SetTag(value);
    const QByteArray stream = Write(*s);
    EXPECT_EQ(After(stream, "Tag", bytes.size()).toHex(' '), bytes.toHex(' ')) << value;
    if (bytes.isEmpty()) {
      // For 0 the comparison above asks for no bytes and would hold even if the property had been
      // written, so its absence is checked here.
      EXPECT_EQ(stream.indexOf(S("Tag")), -1);
    }
    TBCShapes* back = ReadOne(stream);
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->Tag(), value);
  }
}

TEST_F(FilerTest, ColoursWithAnIdentifierAreWrittenByName) {
  // A value without an identifier is written as an integer of the smallest width: 0x80FF is 33023,
  // above the two-byte limit of 32767, so it takes four bytes, while -1 fits in one. 0x808081 is
  // one away from clGray and shows that the match has to be exact.
  const std::pair<TColor, QByteArray> cases[] = {
      {clGray, B({7}) + S("clGray")},
      {0x00808081, B({4, 0x81, 0x80, 0x80, 0x00})},
      {clNone, B({7}) + S("clNone")},
      {clBtnFace, B({7}) + S("clBtnFace")},
      {clInfoBk, B({7}) + S("clInfoBk")},
      {static_cast<TColor>(0x80000019u), B({4, 0x19, 0x00, 0x00, 0x80})},
      {-1, B({2, 0xFF})},
      {0x000080FF, B({4, 0xFF, 0x80, 0x00, 0x00})},
  };
  for (const auto& [color, bytes] : cases) {
    TBCShapes* s = AddShape(1, 1, 20, 20);
    s->Pen().SetColor(color);
    const QByteArray stream = Write(*s);
    EXPECT_EQ(After(stream, "Pen.Color", bytes.size()).toHex(' '), bytes.toHex(' ')) << color;
    TBCShapes* back = ReadOne(stream);
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->Pen().Color(), color);
  }
}

TEST_F(FilerTest, DefaultPenAndBrushWriteNothingAndEveryOtherFieldIsNamedByItsPath) {
  TBCShapes* s = AddShape(1, 1, 20, 20);
  // The writer leaves out values that equal their defaults, so an untouched pen and brush add
  // nothing at all.
  EXPECT_EQ(Write(*s).indexOf("Pen."), -1);
  EXPECT_EQ(Write(*s).indexOf("Brush."), -1);
  s->Pen().SetMode(pmXor);
  s->Pen().SetStyle(psDash);
  s->Pen().SetWidth(3);
  s->Brush().SetStyle(bsCross);
  s->SetShape(stRoundRect);
  s->SetRoundPerc(40);
  const QByteArray stream = Write(*s);
  // The count covers the tag, the length byte and the identifier: "pmXor" needs 1 + 1 + 5 = 7
  // bytes.
  EXPECT_EQ(After(stream, "Pen.Mode", 7), B({7}) + S("pmXor"));
  EXPECT_EQ(After(stream, "Pen.Style", 8), B({7}) + S("psDash"));
  EXPECT_EQ(After(stream, "Pen.Width", 2), B({2, 3}));
  EXPECT_EQ(After(stream, "Brush.Style", 9), B({7}) + S("bsCross"));
  EXPECT_EQ(After(stream, "Shape", 13), B({7}) + S("stRoundRect"));
  EXPECT_EQ(After(stream, "RoundPerc", 2), B({2, 40}));
  // Properties are left out one by one: the other changes to the pen and the brush do not bring
  // their default colours into the stream.
  EXPECT_EQ(stream.indexOf("Pen.Color"), -1);
  EXPECT_EQ(stream.indexOf("Brush.Color"), -1);
}

TEST_F(FilerTest, LongStringsUseTheLongTagAndForeignTextTheUtf8Tag) {
  TBCShapes* s = AddShape(1, 1, 20, 20);
  const QString longHint(300, QLatin1Char('x'));
  s->SetHint(longHint);
  QByteArray stream = Write(*s);
  // 300 characters do not fit a one-byte length, so the long tag with a four-byte length is used.
  EXPECT_EQ(After(stream, "Hint", 5), B({0x0C}) + Int32(300));
  EXPECT_EQ(ReadOne(stream)->Hint(), longHint);

  s->SetHint(QString(255, QLatin1Char('y')));
  // 255 is the longest text that still takes the short tag.
  EXPECT_EQ(After(Write(*s), "Hint", 2), B({0x06, 0xFF}));

  // Windows-1252 text stays one byte a character; text outside it is kept as UTF-8.
  s->SetHint(QStringLiteral("Caf\u00e9 \u20ac"));
  // Six characters give six bytes: e-acute is E9 and the euro sign is 80 in Windows-1252.
  EXPECT_EQ(After(Write(*s), "Hint", 8), B({6, 6, 'C', 'a', 'f', 0xE9, ' ', 0x80}));
  const QString foreign = QStringLiteral("\u0141\u00f3d\u017a \u65e5\u672c");
  s->SetHint(foreign);
  stream = Write(*s);
  const QByteArray utf8 = foreign.toUtf8();
  // The length counts bytes, not characters: these 7 characters take 14 bytes in UTF-8.
  EXPECT_EQ(After(stream, "Hint", 5 + utf8.size()), B({0x14}) + Int32(utf8.size()) + utf8);
  EXPECT_EQ(ReadOne(stream)->Hint(), foreign);
}

TEST_F(FilerTest, EveryWindows1252ByteSurvivesARoundTrip) {
  QByteArray all;
  // Starting at 1 leaves 255 bytes, just what a short string can hold.
  for (int b = 1; b < 256; ++b) all.append(static_cast<char>(b));
  // The properties are given in the order and with the tags the writer itself would choose;
  // otherwise the byte comparison at the end could not hold.
  const QByteArray props = S("Left") + B({2, 1}) + S("Top") + B({2, 1}) + S("Width") + B({2, 20}) + S("Height") +
                           B({2, 20}) + S("Hint") + B({6, 255}) + all + S("Locked") + B({8}) + S("Unselectable") +
                           B({8}) + S("Transparent") + B({8});
  const QByteArray card = Card(Record("TBCShapes", "Special1", props));
  TBCShapes* s = ReadOne(card);
  ASSERT_NE(s, nullptr);
  // One character for each byte, including the few values to which Windows-1252 gives no
  // character.
  EXPECT_EQ(s->Hint().size(), 255);
  // The text starts with byte 1, so byte 80 stands at index 7F; it must become the euro sign,
  // U+20AC.
  EXPECT_EQ(s->Hint()[0x80 - 1], QChar(0x20AC));
  // The reader renamed the object, so the name from the stream is put back before the whole card
  // is compared.
  s->SetName(QStringLiteral("Special1"));
  EXPECT_EQ(Write(*s).toHex(' '), card.toHex(' '));
}

TEST_F(FilerTest, ReaderAcceptsAnyIntegerWidthEitherStringTagAndColourIdentifiers) {
  // These are forms the writer would not choose: 20 in four bytes, 10 in two, "hi" under the long
  // tag, a Boolean as the identifier "True", and a colour identifier in lower case.
  const QByteArray props = S("Left") + B({4}) + Int32(20) + S("Top") + B({3, 10, 0}) + S("Width") + B({2, 100}) +
                           S("Height") + B({2, 50}) + S("Hint") + B({0x0C}) + Int32(2) + "hi" + S("Locked") + B({7}) +
                           S("True") + S("Unselectable") + B({8}) + S("Transparent") + B({9}) + S("Pen.Color") +
                           B({4}) + Int32(0x808080) + S("Brush.Color") + B({7}) + S("clred");
  TBCShapes* s = ReadOne(Card(Record("TBCShapes", "x", props)));
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(Bounds(*s), QRect(20, 10, 100, 50));
  EXPECT_EQ(s->Hint(), QStringLiteral("hi"));
  EXPECT_TRUE(s->Locked());
  EXPECT_TRUE(s->Transparent());
  EXPECT_EQ(s->Pen().Color(), clGray);
  EXPECT_EQ(s->Brush().Color(), clRed);
}

TEST_F(FilerTest, ReaderAcceptsUtf16AndUtf8Strings) {
  const QString text = QStringLiteral("\u0141\u00f3d\u017a");
  QByteArray utf16;
  // Each UTF-16 unit is stored low byte first: U+0141 becomes 41 01.
  for (QChar c : text) utf16 += B({c.unicode() & 0xFF, c.unicode() >> 8});
  const QByteArray utf8 = text.toUtf8();
  // The two lengths count different things: UTF-16 units for the first (4, taking 8 bytes) and
  // bytes for the second (7).
  for (const QByteArray& value : {B({0x12}) + Int32(text.size()) + utf16, B({0x14}) + Int32(utf8.size()) + utf8}) {
    TBCShapes* s = ReadOne(Card(Record("TBCShapes", "x", BaseProps(1, 1, 20, 20) + S("Hint") + value)));
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->Hint(), text);
  }
}

TEST_F(FilerTest, ObjectsReadAreNamedComponentFromZeroAndKeepTheirStoredNames) {
  const QByteArray card = Card(Record("TBCShapes", "Special1", BaseProps(1, 1, 20, 20)) +
                               Record("TBCShapes", "Special2", BaseProps(30, 1, 20, 20)));
  TFilerResult r = Read(card);
  ASSERT_TRUE(r.ok);
  ASSERT_EQ(r.objects.size(), 2u);
  EXPECT_EQ(r.objects[0]->Name(), QStringLiteral("Component0"));
  EXPECT_EQ(r.objects[1]->Name(), QStringLiteral("Component1"));
  // The names from the file are returned in the order of the objects, so the two lists can be used
  // side by side.
  EXPECT_EQ(r.storedNames, (std::vector<QString>{QStringLiteral("Special1"), QStringLiteral("Special2")}));
  // Names in use are passed over.
  r = Read(card);
  // The objects of the first read are still there and hold Component0 and Component1, so numbering
  // goes on from 2.
  ASSERT_TRUE(r.ok);
  EXPECT_EQ(r.objects[0]->Name(), QStringLiteral("Component2"));
  EXPECT_EQ(r.objects[1]->Name(), QStringLiteral("Component3"));
}

TEST_F(FilerTest, ReadingRaisesNoChangeNotificationAndRunsLoadedAfterAllObjects) {
  int changes = 0;
  const TConnection counting = panel->LabelChangedEvent.Connect([&] { ++changes; });
  const QByteArray card = Card(Record("TBCShapes", "a", BaseProps(5, 6, 20, 20)) +
                               Record("TBCShapes", "b", BaseProps(50, 6, 20, 20) + S("Locked") + B({9})));
  const TFilerResult r = Read(card);
  ASSERT_TRUE(r.ok);
  EXPECT_EQ(changes, 0);
  for (TKvGraphicControl* o : r.objects) {
    EXPECT_FALSE(o->IsLoadingOrReading());
    ASSERT_NE(o->PopupMenu(), nullptr);
    EXPECT_EQ(o->PopupMenu()->Items().Items(0)->Caption(), QStringLiteral("Bring To Front"));
  }
  // The Locked item was built after Locked was read.
  ASSERT_NE(r.objects[1]->LockedMenuItem(), nullptr);
  EXPECT_TRUE(r.objects[1]->LockedMenuItem()->Checked());
}

namespace {

// A shape with a property whose setter repaints at once, recording whether it was ever painted half-read.
class TPaintProbe : public TBCShapes {
 public:
  using TBCShapes::TBCShapes;
  static const TClassInfo& StaticClass() {
    static const TClassInfo info = [] {
      TClassInfo c{QStringLiteral("TPaintProbe"), &TBCShapes::StaticClass(), {}, {}};
      c.properties.push_back(Prop::Boolean<TPaintProbe>("Probe", &TPaintProbe::Probe, &TPaintProbe::SetProbe));
      c.create = [](TComponent* owner) -> TComponent* { return new TPaintProbe(owner); };
      return c;
    }();
    return info;
  }
  const TClassInfo& ClassInfo() const override { return StaticClass(); }
  bool Probe() const { return probe_; }
  void SetProbe(bool probe) {
    probe_ = probe;
    // Asks for painting from inside the setter, which the reader calls while the object is still
    // being loaded.
    Repaint();
  }
  void Paint(TCanvas& canvas) override {
    ++paints;
    // Must be tested before the inherited painting, while the object's state is still the one the
    // paint request met.
    if (IsLoadingOrReading()) ++halfReadPaints;
    TBCShapes::Paint(canvas);
  }
  int paints = 0, halfReadPaints = 0;

 private:
  bool probe_ = false;
};

}  // namespace

TEST_F(FilerTest, NothingPaintsAnObjectBeforeTheWholeStreamIsRead) {
  ClassRegistry::Register(TPaintProbe::StaticClass());
  // Probe comes last, after the bounds, so its setter asks for a repaint when the object already
  // has a place and a size.
  const QByteArray card =
      Card(Record("TPaintProbe", "a", BaseProps(5, 6, 20, 20) + S("Transparent") + B({8}) + S("Probe") + B({9})));
  const TFilerResult r = Read(card);
  ASSERT_TRUE(r.ok) << r.message.toStdString();
  auto* probe = dynamic_cast<TPaintProbe*>(r.objects.at(0));
  ASSERT_NE(probe, nullptr);
  // Shows that the setter ran, and so that a repaint was really asked for during the read.
  EXPECT_TRUE(probe->Probe());
  EXPECT_EQ(probe->halfReadPaints, 0);
  EXPECT_TRUE(probe->Visible());
  panel->Repaint();
  // The counter moves once the panel is painted; without this, zero half-read paints would prove
  // nothing.
  EXPECT_GT(probe->paints, 0);
}

TEST_F(FilerTest, PastedObjectsMove15PixelsRightAndDown) {
  const QByteArray card = Card(Record("TBCShapes", "a", BaseProps(5, 6, 20, 21)));
  const TFilerResult r = Read(card, true);
  ASSERT_TRUE(r.ok);
  ASSERT_EQ(r.objects.size(), 1u);
  // 5 + 15 = 20 and 6 + 15 = 21; the width and height stay as stored.
  EXPECT_EQ(Bounds(*r.objects[0]), QRect(20, 21, 20, 21));
}

TEST_F(FilerTest, SaveSelectionWritesTheSelectionInSelectionOrderAndNothingWhenEmpty) {
  TBCShapes* a = AddShape(1, 1, 20, 20);
  TBCShapes* b = AddShape(40, 1, 20, 20);
  const QString file = dir.filePath(QStringLiteral("sel.orv"));
  ASSERT_TRUE(TKvLabelObjectFiler::SaveSelection(panel->Handle(), file).ok);
  // An empty selection is a success that creates no file.
  EXPECT_FALSE(QFile::exists(file));
  // The shapes are selected in the reverse of the order in which they were made, so that the two
  // orders can be told apart in the file.
  panel->Handle().Select(b);
  panel->Handle().Select(a);
  ASSERT_TRUE(TKvLabelObjectFiler::SaveSelection(panel->Handle(), file).ok);
  QFile f(file);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  const QByteArray bytes = f.readAll();
  // Special2 is the second shape made and the first selected, so its name must come first.
  EXPECT_LT(bytes.indexOf(S("Special2")), bytes.indexOf(S("Special1")));
}

TEST_F(FilerTest, AFailedSaveLeavesTheOldFileAsItWas) {
  AddShape(1, 1, 20, 20);
  const QString file = dir.filePath(QStringLiteral("card.orv"));
  {
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("old card");
  }
  TFilerResult r;
  {
    // The card takes far more than 16 bytes, so writing it fails part way.
    testing_support::FileSizeLimit limit(16);
    ASSERT_TRUE(limit.Applied());
    r = TKvLabelObjectFiler::SaveToFile(*panel, file);
  }
  EXPECT_FALSE(r.ok);
  EXPECT_FALSE(r.message.isEmpty());
  QFile f(file);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  EXPECT_EQ(f.readAll(), QByteArray("old card"));
  // And no half-written temporary file is left beside it.
  EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("card.orv")});
}

TEST_F(FilerTest, SavingReplacesTheFileInsteadOfWritingIntoIt) {
  // A second name for the old file keeps its bytes: the new card went to a new file renamed over the old name.
  AddShape(1, 1, 20, 20);
  const QString file = dir.filePath(QStringLiteral("card.orv")), link = dir.filePath(QStringLiteral("old.orv"));
  {
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("old card");
  }
  // A hard link: both names lead to the same bytes, so writing into the old file would show under
  // the second name as well.
  ASSERT_EQ(::link(QFile::encodeName(file).constData(), QFile::encodeName(link).constData()), 0);
  ASSERT_TRUE(panel->SaveToFile(file).ok);
  QFile old(link), saved(file);
  ASSERT_TRUE(old.open(QIODevice::ReadOnly) && saved.open(QIODevice::ReadOnly));
  EXPECT_EQ(old.readAll(), QByteArray("old card"));
  EXPECT_TRUE(saved.readAll().startsWith(QByteArray("\x01TPF0")));
  // The card and the link are the only files left, so no temporary file stays behind after the
  // save.
  EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files).size(), 2);
}

TEST_F(FilerTest, LoadingAFileThatDoesNotExistReadsNothing) {
  const TFilerResult r = panel->LoadFromFile(dir.filePath(QStringLiteral("missing.orv")));
  // A missing file counts as a success with nothing read, unlike a file that exists and is
  // damaged.
  EXPECT_TRUE(r.ok);
  EXPECT_TRUE(panel->Objects().empty());
}

TEST_F(FilerTest, DuplicateObjectCopiesEveryStoredProperty) {
  TBCShapes* s = AddShape(7, 8, 30, 40, stEllipse);
  s->Pen().SetWidth(4);
  s->Brush().SetColor(0x123456);
  s->SetLocked(true);
  s->SetTag(-5);
  ASSERT_TRUE(DuplicateObject(*s, &owner, *panel));
  ASSERT_EQ(panel->Objects().size(), 2u);
  auto* copy = dynamic_cast<TBCShapes*>(panel->Objects().back());
  ASSERT_NE(copy, nullptr);
  // The copy is named as a read object is, not after the original.
  EXPECT_EQ(copy->Name(), QStringLiteral("Component0"));
  EXPECT_EQ(Bounds(*copy), Bounds(*s));
  EXPECT_EQ(copy->Shape(), stEllipse);
  EXPECT_EQ(copy->Pen().Width(), 4);
  EXPECT_EQ(copy->Brush().Color(), 0x123456);
  EXPECT_TRUE(copy->Locked());
  EXPECT_EQ(copy->Tag(), -5);
  // Both objects get the same name for a moment, since the stored name would otherwise be the one
  // difference in the bytes.
  copy->SetName(s->Name());
  EXPECT_EQ(Write(*copy), Write(*s));
}

TEST_F(FilerTest, CloneLeavesTheCopySelected25PixelsLowerOnTop) {
  TBCShapes* s = AddShape(7, 8, 30, 40);
  // Lies above the first shape, so a copy merely placed next to its original in the stack would
  // not be last in the list.
  AddShape(100, 8, 30, 40);
  panel->Handle().Select(s);
  // Runs the menu item's own handler, so the wiring of the shape's popup menu is tested along with
  // the copying.
  s->PopupMenu()->Items().Find(QStringLiteral("Clone"))->Click();
  const auto objects = panel->Objects();
  ASSERT_EQ(objects.size(), 3u);
  TKvGraphicControl* copy = objects.back();
  // The top goes from 8 to 33 while the left edge stays at 7, unlike a paste, which moves both.
  EXPECT_EQ(Bounds(*copy), QRect(7, 33, 30, 40));
  // -1 means not selected: the selection has passed from the original to the copy.
  EXPECT_EQ(panel->Handle().IndexOfSelected(s), -1);
  EXPECT_EQ(panel->Handle().IndexOfSelected(copy), 0);
}

namespace {

// A shape whose reading runs out of memory at its own property.
class TAllocFailure : public TBCShapes {
 public:
  using TBCShapes::TBCShapes;
  static const TClassInfo& StaticClass() {
    static const TClassInfo info = [] {
      TClassInfo c{QStringLiteral("TAllocFailure"), &TBCShapes::StaticClass(), {}, {}};
      c.properties.push_back(Prop::Boolean<TAllocFailure>("Fails", &TAllocFailure::Fails, &TAllocFailure::SetFails));
      c.create = [](TComponent* owner) -> TComponent* { return new TAllocFailure(owner); };
      return c;
    }();
    return info;
  }
  const TClassInfo& ClassInfo() const override { return StaticClass(); }
  bool Fails() const { return false; }
  void SetFails(bool) { throw std::bad_alloc(); }
};

}  // namespace

// Running out of memory is not a corrupt card: the reader lets it reach the command, which says there is not
// enough memory, and keeps none of the objects it had read.
TEST_F(FilerTest, RunningOutOfMemoryReachesTheCommandWithNothingHalfRead) {
  ClassRegistry::Register(TAllocFailure::StaticClass());
  const QByteArray card = Card(Record("TBCShapes", "a", BaseProps(5, 6, 20, 20)) +
                               Record("TAllocFailure", "b", BaseProps(5, 6, 20, 20) + S("Fails") + B({9})));
  EXPECT_THROW(Read(card), std::bad_alloc);
  EXPECT_TRUE(panel->Objects().empty());
}
