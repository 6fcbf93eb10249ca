// SPDX-License-Identifier: GPL-3.0-or-later
// Text objects in card files written by an independent implementation of the
// same encoding: read through the property table, then written back.

#include "TextFixture.h"
#include "core/Kvfiler.h"
#include "platform/widgets/Menus.h"

#include <QFile>

namespace {

QByteArray ReadFixture(const QString& name) {
  QFile file(testing_support::Fixture(QStringLiteral("cards/") + name));
  if (!file.open(QIODevice::ReadOnly)) return {};
  return file.readAll();
}

}  // namespace

class CardFileTest : public TextFixture {};

TEST_F(CardFileTest, CardTextWithEveryFieldSet) {
  const QByteArray bytes = ReadFixture(QStringLiteral("04-card-text-full.orv"));
  ASSERT_FALSE(bytes.isEmpty());
  TFilerResult read = TKvLabelObjectFiler::ReadObjects(&owner, *panel, bytes);
  ASSERT_TRUE(read.ok) << read.message.toStdString();
  ASSERT_EQ(read.objects.size(), 1u);
  auto* label = dynamic_cast<TKvBusinessCardLabel*>(read.objects[0]);
  ASSERT_NE(label, nullptr);
  // The stored 40 x 200 comes through unchanged although the angle is 90: the box is already
  // taller than wide, so turning the text swaps nothing.
  EXPECT_EQ(QRect(label->Left(), label->Top(), label->Width(), label->Height()), QRect(30, 12, 40, 200));
  EXPECT_EQ(label->DepthHighlight(), 2);
  EXPECT_EQ(label->DepthShadow(), 3);
  EXPECT_EQ(label->DirectionHighlight(), hdright);
  EXPECT_EQ(label->DirectionShadow(), sdDownLeft);
  // The offsets follow from depth and direction: 2 to the right gives (2, 0), and 3 down and to
  // the left gives (-3, 3).
  EXPECT_EQ(label->HighlightOffset(), QPoint(2, 0));
  EXPECT_EQ(label->ShadowOffset(), QPoint(-3, 3));
  EXPECT_EQ(label->ColorHighlight(), clWhite);
  EXPECT_EQ(label->ColorShadow(), clRed);
  EXPECT_EQ(label->Angle(), 90);
  // The angle arrives after the alignment and turning forces left alignment.
  EXPECT_EQ(label->Alignment(), taLeftJustify);
  EXPECT_EQ(label->Caption(), QStringLiteral("Jane Q. Public"));
  EXPECT_EQ(label->Font().Color(), clNavy);
  EXPECT_EQ(label->Font().Height(), -16);
  EXPECT_EQ(label->Font().Name(), QStringLiteral("Arial"));
  EXPECT_EQ(label->Font().Pitch(), fpFixed);
  EXPECT_EQ(label->Font().Style(), FontStyleBit(fsBold) | FontStyleBit(fsItalic));
  EXPECT_TRUE(label->OwnFont());
  EXPECT_FALSE(label->Transparent());
  // In hexadecimal this is 0x00E0F0FF.
  EXPECT_EQ(label->BackColor(), 14741759);
  // Read objects get their menu, with the personal information on the card panel.
  ASSERT_NE(label->PersonalInfoMenu(), nullptr);
  EXPECT_EQ(label->PopupMenu()->Items().Items(0), label->PersonalInfoMenu());
}

TEST_F(CardFileTest, FontEntriesEqualToTheDefaultsStillMakeTheFontOwnAndResaveTheSameBytes) {
  const QByteArray bytes = ReadFixture(QStringLiteral("05-plain-text-long-caption.orv"));
  ASSERT_FALSE(bytes.isEmpty());
  // A different panel font shows whether the object took its own font or the panel's.
  TFont other;
  other.SetName(QStringLiteral("Courier New"));
  other.SetSize(14);
  // The panel's font has to change before the read, because an object without a font of its own
  // takes the panel's. Courier New on the label would then give the mistake away.
  panel->Font().Assign(other);
  TFilerResult read = TKvLabelObjectFiler::ReadObjects(&owner, *panel, bytes);
  ASSERT_TRUE(read.ok) << read.message.toStdString();
  ASSERT_EQ(read.objects.size(), 1u);
  auto* label = dynamic_cast<TKvPLabel*>(read.objects[0]);
  ASSERT_NE(label, nullptr);
  EXPECT_EQ(label->ClassName(), QStringLiteral("TKvPLabel"));
  EXPECT_EQ(label->Caption().size(), 300);
  EXPECT_EQ(label->Width(), 2100);
  EXPECT_TRUE(label->OwnFont());
  EXPECT_EQ(label->Font().Name(), QStringLiteral("Arial"));
  // Ten points at 96 pixels per inch come to 10 x 96 / 72 = 13.3, hence 13; the minus sign marks a
  // character height.
  EXPECT_EQ(label->Font().Height(), -13);
  EXPECT_EQ(label->Font().Color(), clBlack);
  // The reader returns the stored name beside the object. It is put on the label before writing,
  // because the name is part of the record and the comparison is byte for byte.
  label->SetName(read.storedNames[0]);
  EXPECT_EQ(TKvLabelObjectFiler::WriteObjects({label}), bytes);
}

TEST_F(CardFileTest, TextWithoutFontEntriesTakesThePanelsFontAndWritesNone) {
  const QByteArray file = ReadFixture(QStringLiteral("16-font-not-own.orv"));
  // The cut below copies 130 bytes starting at offset 1, so the last one taken is at offset 130.
  // The length check makes sure that the record is complete and that more follows it.
  ASSERT_GT(file.size(), 131);
  // The first record alone (the second is a multi-line text, another library's object).
  const QByteArray bytes = QByteArray(1, '\x01') + file.mid(1, 130) + QByteArray(1, '\0');
  TFont panelFont;
  panelFont.SetName(QStringLiteral("Times New Roman"));
  panelFont.SetSize(12);
  panelFont.SetStyle(FontStyleBit(fsItalic));
  panel->Font().Assign(panelFont);
  TFilerResult read = TKvLabelObjectFiler::ReadObjects(&owner, *panel, bytes);
  ASSERT_TRUE(read.ok) << read.message.toStdString();
  ASSERT_EQ(read.objects.size(), 1u);
  auto* label = dynamic_cast<TKvPLabel*>(read.objects[0]);
  ASSERT_NE(label, nullptr);
  EXPECT_EQ(label->Caption(), QStringLiteral("Panel font"));
  EXPECT_FALSE(label->OwnFont());
  EXPECT_TRUE(label->Font() == panelFont);
  label->SetName(read.storedNames[0]);
  // The record came without font entries, so equal bytes also prove that the font taken from the
  // panel was not written.
  EXPECT_EQ(TKvLabelObjectFiler::WriteObjects({label}), bytes);
}

TEST_F(CardFileTest, NewCardTextWritesNoFontUntilTheUserSetsOne) {
  TKvBusinessCardLabel* label = AddCardText(10, 10, 142, 33);
  // The search for the prefix with its dot catches any nested font entry, not just the height
  // tested further down.
  EXPECT_FALSE(TKvLabelObjectFiler::WriteObjects({label}).contains("Font."));
  TFont font;
  font.SetName(QStringLiteral("Arial"));
  font.SetSize(10);
  // Assigning a font makes it the label's own, and from then on its entries are written.
  label->AssignFont(font);
  const QByteArray own = TKvLabelObjectFiler::WriteObjects({label});
  EXPECT_TRUE(own.contains("Font.Height"));
  // The enumerations are written by name, hdright with its lower-case r.
  label->SetDirectionHighlight(hdright);
  // The second 7 is the length of hdright. The h is no hexadecimal digit, so it ends the escape
  // and the literal needs no splitting.
  EXPECT_TRUE(TKvLabelObjectFiler::WriteObjects({label}).contains(QByteArray("\x07\x07hdright")));
}
