// SPDX-License-Identifier: GPL-3.0-or-later
// Card files holding text objects: long captions, text outside Windows-1252,
// and fonts that are not the object's own.

#include "CoreFixture.h"
#include "FilerTestSupport.h"
#include "core/Kvfiler.h"
#include "text/Kvplabel.h"
#include "text/TextObjects.h"

#include <QTemporaryDir>

using namespace filer_test;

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
  EXPECT_EQ(After(stream, "Caption", 305), B({0x0C}) + Int32(300) + caption.toLatin1());
  const TFilerResult r = TKvLabelObjectFiler::ReadObjects(&owner, *panel, stream);
  ASSERT_TRUE(r.ok) << r.message.toStdString();
  EXPECT_EQ(dynamic_cast<TKvPLabel*>(r.objects.at(0))->Caption(), caption);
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
  panel->Font().SetName(QStringLiteral("Times New Roman"));
  const TFilerResult r = panel->LoadFromFile(file);
  ASSERT_TRUE(r.ok) << r.message.toStdString();
  ASSERT_EQ(r.objects.size(), 2u);
  EXPECT_EQ(r.objects[0]->Font().Name(), QStringLiteral("Times New Roman"));
  EXPECT_EQ(r.objects[1]->Font().Name(), QStringLiteral("Courier New"));
}
