// SPDX-License-Identifier: GPL-3.0-or-later
// Card files holding text objects: long captions, text outside Windows-1252,
// and fonts that are not the object's own.

#include "CoreFixture.h"
#include "FilerTestSupport.h"
#include "core/Kvfiler.h"
#include "text/Kvplabel.h"
#include "text/TextObjects.h"

#include <QTemporaryDir>
#include <QtEndian>

using namespace filer_test;

// Writes labels to card-file bytes, checks chosen bytes against values spelled out by hand, then
// reads the stream back and compares the labels. SetUp registers the text classes after the base
// fixture is ready. AddLabel puts a label on the shared panel, and After cuts out the bytes behind
// a property name. The font test goes through a file on disk instead.
class FilerTextTest : public CoreFixture {
 protected:
  void SetUp() override {
    CoreFixture::SetUp();
    RegisterTextObjects();
  }
  TKvPLabel* AddLabel(const QString& caption, bool ownFont) {
    auto* label = new TKvPLabel(&owner);
    label->Loaded();
    panel->PlaceNewObject(label, {10, 10, 150, 40});
    label->SetCaption(caption);
    label->SetOwnFont(ownFont);
    return label;
  }
  // Searches for the length byte plus the name, so the result starts at the value's type byte. The
  // first match wins, and a missing property gives an empty array.
  static QByteArray After(const QByteArray& stream, const char* prop, int count) {
    const QByteArray name = S(prop);
    const qsizetype at = stream.indexOf(name);
    return at < 0 ? QByteArray() : stream.mid(at + name.size(), count);
  }
};

TEST_F(FilerTextTest, A300CharacterCaptionIsALongString) {
  const QString caption = QString(300, QLatin1Char('W'));
  TKvPLabel* label = AddLabel(caption, true);
  const QByteArray stream = TKvLabelObjectFiler::WriteObjects({label});
  // 305 bytes are one type byte, four length bytes (300 is 2C 01 00 00, low byte first) and 300
  // characters.
  EXPECT_EQ(After(stream, "Caption", 305), B({0x0C}) + Int32(300) + caption.toLatin1());
  const TFilerResult r = TKvLabelObjectFiler::ReadObjects(&owner, *panel, stream);
  ASSERT_TRUE(r.ok) << r.message.toStdString();
  EXPECT_EQ(dynamic_cast<TKvPLabel*>(r.objects.at(0))->Caption(), caption);
}

// Texts up to 64 KiB read; a longer one makes the card unreadable instead of
// costing gigabytes when it is drawn. Every string encoding is bounded alike.
TEST_F(FilerTextTest, ACaptionOver64KiBIsRefusedAsACorruptCard) {
  struct Case {
    qsizetype length;
    bool utf8;
    bool ok;
  };
  for (const Case& c :
       {Case{65536, false, true}, Case{65537, false, false}, Case{65536, true, true}, Case{65537, true, false}}) {
    SCOPED_TRACE(c.length);
    TKvPLabel* label = AddLabel(QString(c.length, c.utf8 ? QChar(0x4E2D) : QLatin1Char('W')), true);
    QByteArray stream = TKvLabelObjectFiler::WriteObjects({label});
    delete label;
    if (c.utf8) {
      // The writer keeps UTF-8 for what Windows-1252 cannot hold; cut it to c.length bytes of ASCII.
      const QByteArray name = S("Caption");
      const qsizetype at = stream.indexOf(name) + name.size();
      const qint32 oldLength = qFromLittleEndian<qint32>(stream.constData() + at + 1);
      stream.replace(at, 5 + oldLength, B({0x14}) + Int32(static_cast<qint32>(c.length)) + QByteArray(c.length, 'u'));
    }
    const TFilerResult r = TKvLabelObjectFiler::ReadObjects(&owner, *panel, stream);
    EXPECT_EQ(r.ok, c.ok) << r.message.toStdString();
    if (!c.ok) {
      EXPECT_EQ(r.reason, QStringLiteral("The card holds a text longer than 65536 characters."));
    }
    for (TKvGraphicControl* o : r.objects) delete o;
  }
}

TEST_F(FilerTextTest, ACaptionOutsideWindows1252IsKept) {
  const QString caption = QStringLiteral("\u0160koda \u2013 \u0141\u00f3d\u017a \u4e1c\u4eac");
  TKvPLabel* label = AddLabel(caption, true);
  const QByteArray stream = TKvLabelObjectFiler::WriteObjects({label});
  EXPECT_EQ(After(stream, "Caption", 1).at(0), char(0x14));
  const TFilerResult r = TKvLabelObjectFiler::ReadObjects(&owner, *panel, stream);
  ASSERT_TRUE(r.ok) << r.message.toStdString();
  EXPECT_EQ(dynamic_cast<TKvPLabel*>(r.objects.at(0))->Caption(), caption);
}

TEST_F(FilerTextTest, AFontNotTheObjectsOwnIsNotWrittenAndFollowsThePanelWhenRead) {
  panel->Font().SetName(QStringLiteral("Arial"));
  TKvPLabel* label = AddLabel(QStringLiteral("Panel font"), false);
  label->Font().Assign(panel->Font());
  TKvPLabel* own = AddLabel(QStringLiteral("Own font"), true);
  own->Font().SetName(QStringLiteral("Courier New"));
  QTemporaryDir dir;
  const QString file = dir.filePath(QStringLiteral("fonts.orv"));
  ASSERT_TRUE(panel->SaveToFile(file).ok);
  const QByteArray bytes = TKvLabelObjectFiler::WriteObjects({label});
  EXPECT_EQ(bytes.indexOf("Font."), -1);

  panel->ClearObjects();
  // Changed between saving and loading, so a label that comes back with Times New Roman must have
  // taken it from the panel, not from the file.
  panel->Font().SetName(QStringLiteral("Times New Roman"));
  const TFilerResult r = panel->LoadFromFile(file);
  ASSERT_TRUE(r.ok) << r.message.toStdString();
  ASSERT_EQ(r.objects.size(), 2u);
  EXPECT_EQ(r.objects[0]->Font().Name(), QStringLiteral("Times New Roman"));
  EXPECT_EQ(r.objects[1]->Font().Name(), QStringLiteral("Courier New"));
}
