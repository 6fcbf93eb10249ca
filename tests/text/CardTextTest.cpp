// SPDX-License-Identifier: GPL-3.0-or-later
// The card text: its personal-information submenu, its text dialog with the
// drop-down list of personal values, and the text tool that creates it.

#include "TextFixture.h"
#include "platform/widgets/Menus.h"
#include "text/Kvgbctext.h"

#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>

using testing_support::Captions;

// Adds access to the panel's ten personal values and to the submenu that shows them. The values
// are plain strings picked by index, from 0 for the name to 9 for the fax number.
class CardTextTest : public TextFixture {
 protected:
  void SetPersonal(std::initializer_list<std::pair<int, QString>> values) {
    // Writes just the listed indexes and leaves the others as they were. The panel's strings are
    // changed in place, so a menu built earlier shows the new ones after its next Popup.
    for (auto& [index, value] : values) panel->PersonalInfo()[static_cast<std::size_t>(index)] = value;
  }
  // Holds for a text on a card panel. Without one, the first entry is Bring To Front instead.
  TMenuItem* PersonalMenu(TKvBusinessCardLabel& label) { return label.PopupMenu()->Items().Items(0); }
};

TEST_F(CardTextTest, PersonalInformationComesFirstWithTenEntries) {
  SetPersonal({{0, QStringLiteral("Jane Q. Public")}, {9, QStringLiteral("555-0199")}});
  TKvBusinessCardLabel* label = AddCardText(10, 10, 142, 33);
  const TMenuItem& items = label->PopupMenu()->Items();
  // Guards the three Items calls that follow against a menu that is too short.
  ASSERT_GE(items.Count(), 3);
  EXPECT_EQ(items.Items(0)->Caption(), QStringLiteral("Personal Information"));
  EXPECT_EQ(items.Items(1)->Caption(), QStringLiteral("-"));
  EXPECT_EQ(items.Items(2)->Caption(), QStringLiteral("Bring To Front"));
  EXPECT_EQ(label->PersonalInfoMenu(), items.Items(0));
  // A tab parts the fixed label from the value, and it stays when the value is empty.
  const QStringList expected = {"Name\tJane Q. Public", "Company\t", "Title\t",   "Address 1\t", "Address 2\t",
                                "Address 3\t",          "Phone 1\t", "Phone 2\t", "EMail\t",     "Fax\t555-0199"};
  EXPECT_EQ(Captions(*items.Items(0)), expected);
}

TEST_F(CardTextTest, SubmenuShowsTheCurrentValuesEachTimeItOpens) {
  TKvBusinessCardLabel* label = AddCardText(10, 10, 142, 33);
  EXPECT_EQ(PersonalMenu(*label)->Items(2)->Caption(), QStringLiteral("Title\t"));
  SetPersonal({{2, QStringLiteral("Managing Director")}});
  // Opening the menu is what brings the captions up to date; until then they keep the values from
  // when the menu was built.
  label->PopupMenu()->Popup({0, 0});
  EXPECT_EQ(PersonalMenu(*label)->Items(2)->Caption(), QStringLiteral("Title\tManaging Director"));
  // Still ten entries: a refresh must not append a second set to the first.
  EXPECT_EQ(PersonalMenu(*label)->Count(), 10);
}

TEST_F(CardTextTest, PickingAFieldCopiesItsValueOnce) {
  SetPersonal({{8, QStringLiteral("jane@example.com")}});
  TKvBusinessCardLabel* label = AddCardText(10, 10, 30, 15);
  int changes = 0;
  const TConnection counting = panel->LabelChangedEvent.Connect([&] { ++changes; });
  label->PopupMenu()->Popup({0, 0});
  PersonalMenu(*label)->Items(8)->Click();
  EXPECT_EQ(label->Caption(), QStringLiteral("jane@example.com"));
  EXPECT_GT(changes, 0);
  EXPECT_GE(label->Width(), label->Font().TextWidth(QStringLiteral("jane@example.com     ")));
  // A later change of the personal information leaves the text as it is.
  SetPersonal({{8, QStringLiteral("other@example.com")}});
  label->PopupMenu()->Popup({0, 0});
  EXPECT_EQ(label->Caption(), QStringLiteral("jane@example.com"));
}

TEST_F(CardTextTest, PickingAnEmptyFieldEmptiesTheCaption) {
  TKvBusinessCardLabel* label = AddCardText(10, 10, 142, 33);
  label->PopupMenu()->Popup({0, 0});
  // No personal value was set, so entry 1 is empty. It is copied all the same and replaces the
  // caption the label had.
  PersonalMenu(*label)->Items(1)->Click();
  EXPECT_EQ(label->Caption(), QString());
}

TEST_F(CardTextTest, AnAmpersandInAValueIsShownAndCopiedAsTyped) {
  SetPersonal({{1, QStringLiteral("Smith & Co")}});
  TKvBusinessCardLabel* label = AddCardText(10, 10, 142, 33);
  label->PopupMenu()->Popup({0, 0});
  // A single ampersand in a menu caption would underline the next letter, so it is doubled for
  // display. The click must still copy the value itself, with one ampersand.
  EXPECT_EQ(PersonalMenu(*label)->Items(1)->Caption(), QStringLiteral("Company\tSmith && Co")) << "not a mnemonic";
  PersonalMenu(*label)->Items(1)->Click();
  EXPECT_EQ(label->Caption(), QStringLiteral("Smith & Co"));
}

TEST_F(CardTextTest, LongValuesAreCutAt255FromTheMenu) {
  // The value has 300 + 5 = 305 characters, with the tab and its tail behind the cut. The first
  // 255 are therefore all x.
  const QString value = QString(300, QLatin1Char('x')) + QStringLiteral("\ttail");
  SetPersonal({{3, value}});
  TKvBusinessCardLabel* label = AddCardText(10, 10, 142, 33);
  label->PopupMenu()->Popup({0, 0});
  PersonalMenu(*label)->Items(3)->Click();
  EXPECT_EQ(label->Caption(), QString(255, QLatin1Char('x')));
}

TEST_F(CardTextTest, TextEntryOpensTheCardTextDialog) {
  SetPersonal({{0, QStringLiteral("Jane")}});
  TKvBusinessCardLabel* label = AddCardText(10, 10, 142, 33);
  bool cardDialog = false;
  ui->onModal = [&](QDialog& dialog) {
    // The cast gives null for any other dialog, so the flag tells the card text dialog from the
    // plain one.
    cardDialog = dynamic_cast<TGetBCLabelText*>(&dialog) != nullptr;
    // 2 is the reject code, so the label keeps its caption.
    return 2;
  };
  label->PopupMenu()->Items().Find(QStringLiteral("Text"))->Click();
  EXPECT_TRUE(cardDialog);
}

TEST_F(CardTextTest, DropDownHoldsTheNonEmptyValuesInOrderNoneSelected) {
  // The values are given in reverse, so the list can come out as Jane, then the number, only by
  // following the field indexes.
  SetPersonal({{9, QStringLiteral("555-0199")}, {0, QStringLiteral("Jane")}});
  TKvBusinessCardLabel* label = AddCardText(10, 10, 142, 33, QStringLiteral("Old"));
  QStringList entries;
  // Starts at 0 so that the expected -1, Qt's index for no selection, has to come from the dialog.
  int selected = 0;
  bool enabled = false;
  QString text;
  ui->onModal = [&](QDialog& dialog) {
    // The cast to a reference throws when another dialog opens, so the test fails there instead of
    // reading wrong widgets.
    auto& d = dynamic_cast<TGetBCLabelText&>(dialog);
    for (int i = 0; i < d.PersonalInfoCombo->count(); ++i) entries << d.PersonalInfoCombo->itemText(i);
    selected = d.PersonalInfoCombo->currentIndex();
    enabled = d.PersonalInfoCombo->isEnabled();
    text = d.LabelText->text();
    return 2;
  };
  label->EditCardText();
  EXPECT_EQ(entries, (QStringList{"Jane", "555-0199"}));
  EXPECT_EQ(selected, -1);
  EXPECT_TRUE(enabled);
  EXPECT_EQ(text, QStringLiteral("Old"));
  EXPECT_EQ(label->Caption(), QStringLiteral("Old"));
}

TEST_F(CardTextTest, DropDownIsDisabledWhenEveryValueIsEmpty) {
  TKvBusinessCardLabel* label = AddCardText(10, 10, 142, 33);
  // Both variables start with values the checks reject, so a dialog that never opens fails the
  // test.
  bool enabled = true;
  int count = -1;
  ui->onModal = [&](QDialog& dialog) {
    auto& d = dynamic_cast<TGetBCLabelText&>(dialog);
    enabled = d.PersonalInfoCombo->isEnabled();
    count = d.PersonalInfoCombo->count();
    return 2;
  };
  label->EditCardText();
  EXPECT_FALSE(enabled);
  EXPECT_EQ(count, 0);
}

TEST_F(CardTextTest, ChosenValueCanBeEditedBeforeOk) {
  const QString longValue = QString(300, QLatin1Char('y'));
  // Fields 0 and 4 are filled and the empty ones are skipped, so the long value is entry 1 of the
  // drop-down, not entry 4.
  SetPersonal({{0, QStringLiteral("Jane")}, {4, longValue}});
  TKvBusinessCardLabel* label = AddCardText(10, 10, 142, 33);
  QString copied;
  ui->onModal = [&](QDialog& dialog) {
    auto& d = dynamic_cast<TGetBCLabelText&>(dialog);
    d.PersonalInfoCombo->setCurrentIndex(1);
    // Qt emits activated for a choice by the user, not for setCurrentIndex, so the signal is sent
    // by hand to set off the copying.
    emit d.PersonalInfoCombo->activated(1);
    copied = d.LabelText->text();
    d.PersonalInfoCombo->setCurrentIndex(0);
    emit d.PersonalInfoCombo->activated(0);
    // The edit comes after the choice, which shows that the dialog takes the text of the edit
    // field on OK and not the value picked from the list.
    d.LabelText->setText(d.LabelText->text() + QStringLiteral(" Public"));
    d.Bar()->OkButton()->click();
    return d.result();
  };
  label->EditCardText();
  // The drop-down path copies a long value whole.
  EXPECT_EQ(copied, longValue);
  EXPECT_EQ(label->Caption(), QStringLiteral("Jane Public"));
  EXPECT_GE(label->Width(), label->Font().TextWidth(QStringLiteral("Jane Public     ")));
}

TEST_F(CardTextTest, AlignmentEntriesCarryNoCheckMarksOnACardText) {
  TKvBusinessCardLabel* label = AddCardText(10, 10, 142, 33);
  // Centre is set first, so there is an alignment that could be marked. A plain text would mark it
  // when the menu opens.
  label->SetAlignment(taCenter);
  label->PopupMenu()->Popup({0, 0});
  const TMenuItem* alignment = label->PopupMenu()->Items().Find(QStringLiteral("Alignment"));
  for (int i = 0; i < alignment->Count(); ++i) EXPECT_FALSE(alignment->Items(i)->Checked());
}

TEST_F(CardTextTest, TransparentCheckMarkStartsFromTheFlag) {
  TKvBusinessCardLabel* label = AddCardText(10, 10, 142, 33);
  EXPECT_TRUE(label->PopupMenu()->Items().Find(QStringLiteral("Transparent"))->Checked());
}

TEST_F(CardTextTest, WithoutACardPanelThereIsNoSubmenu) {
  // The label has an owner but sits on no panel, so there are no personal values to list. Loaded
  // is called by hand, as no reader does it here.
  TKvBusinessCardLabel label(&owner);
  label.Loaded();
  EXPECT_EQ(label.PersonalInfoMenu(), nullptr);
  EXPECT_EQ(label.PopupMenu()->Items().Items(0)->Caption(), QStringLiteral("Bring To Front"));
  label.PopupMenu()->Popup({0, 0});  // nothing to rebuild
  ASSERT_NE(label.TextMenuItem(), nullptr);
}

// The text tool, as a user works it: a drag on the card, the dialog, the object.
class TextToolTest : public CardTextTest {
 protected:
  // Presses at the first point, moves to the second and releases there. The clock is stepped
  // between the events, so they lie 20 and 200 milliseconds apart however fast the test runs.
  void Drag(QPoint a, QPoint b) {
    testing_support::Press(panel, a);
    clock.Advance(20);
    testing_support::Move(panel, b);
    clock.Advance(200);
    testing_support::Release(panel, b);
  }
};

TEST_F(TextToolTest, DragCreatesACardTextThroughItsDialog) {
  TFont panelFont;
  panelFont.SetName(QStringLiteral("Times New Roman"));
  panelFont.SetSize(12);
  panel->Font().Assign(panelFont);
  SetPersonal({{1, QStringLiteral("Orvanel Cards Ltd")}});
  int dropped = 0;
  const TConnection dropping = panel->DroppedObjectEvent.Connect([&](TRect&) {
    ++dropped;
    panel->SetPanelState(psPointing);
  });
  QString shown;
  QStringList entries;
  ui->onModal = [&](QDialog& dialog) {
    auto& d = dynamic_cast<TGetBCLabelText&>(dialog);
    shown = d.LabelText->text();
    for (int i = 0; i < d.PersonalInfoCombo->count(); ++i) entries << d.PersonalInfoCombo->itemText(i);
    emit d.PersonalInfoCombo->activated(0);
    d.Bar()->OkButton()->click();
    return d.result();
  };
  panel->SetPanelState(psLabel);
  Drag({20, 30}, {60, 40});
  ASSERT_EQ(panel->Objects().size(), 1u);
  auto* label = dynamic_cast<TKvBusinessCardLabel*>(panel->Objects().front());
  ASSERT_NE(label, nullptr);
  EXPECT_EQ(shown, QStringLiteral("Text"));
  EXPECT_EQ(entries, QStringList{QStringLiteral("Orvanel Cards Ltd")});
  EXPECT_EQ(label->Caption(), QStringLiteral("Orvanel Cards Ltd"));
  EXPECT_EQ(label->Name(), QStringLiteral("Special1"));
  EXPECT_EQ(label->Parent(), panel);
  EXPECT_EQ(QPoint(label->Left(), label->Top()), QPoint(20, 30));
  EXPECT_TRUE(label->Font() == panelFont);
  EXPECT_FALSE(label->OwnFont());
  // Grown to fit the chosen text: the 40 x 10 drag was first widened to 50 x 15.
  EXPECT_GE(label->Width(), panelFont.TextWidth(QStringLiteral("Orvanel Cards Ltd     ")));
  EXPECT_GE(label->Height(), panelFont.Metrics().tmHeight);
  EXPECT_EQ(dropped, 1);
  EXPECT_EQ(panel->PanelState(), psPointing);
  EXPECT_EQ(panel->Handle().SelectedCount(), 0);
  ASSERT_NE(label->PersonalInfoMenu(), nullptr);
}

TEST_F(TextToolTest, CancelledDialogKeepsTheTextText) {
  ui->onModal = [](QDialog&) { return 2; };
  panel->SetPanelState(psLabel);
  // The points lie one pixel apart, which counts as a click and not as a drag.
  Drag({100, 100}, {101, 101});
  ASSERT_EQ(panel->Objects().size(), 1u);
  auto* label = dynamic_cast<TKvBusinessCardLabel*>(panel->Objects().front());
  ASSERT_NE(label, nullptr);
  // Cancelling the dialog does not take the new object back; it stays on the card with the default
  // caption.
  EXPECT_EQ(label->Caption(), QStringLiteral("Text"));
  // A plain click gives 50 x 15, then the object grows to fit "Text".
  EXPECT_GE(label->Width(), 50);
  EXPECT_GE(label->Width(), label->Font().TextWidth(QStringLiteral("Text     ")));
}

// A long value keeps the menu narrow: its entry is cut short, and picking it still takes the value itself.
TEST_F(CardTextTest, LongValuesAreCutShortInTheMenuButPickedWhole) {
  QString address;
  while (address.size() < 300) address += QStringLiteral("Unit 7 & Long Road, ");
  address.truncate(300);
  SetPersonal({{4, address}, {0, QStringLiteral("Jane")}});
  TKvBusinessCardLabel* label = AddCardText(10, 10, 142, 33);
  label->PopupMenu()->Popup({0, 0});
  const QString caption = PersonalMenu(*label)->Items(4)->Caption();
  const QString shown = caption.mid(caption.indexOf(QLatin1Char('\t')) + 1);
  EXPECT_TRUE(caption.startsWith(QStringLiteral("Address 2\tUnit 7 && Long Road, "))) << caption.toStdString();
  EXPECT_TRUE(shown.endsWith(QChar(0x2026)));
  EXPECT_LE(shown.size(), kPersonalInfoMenuChars + 4) << "only the doubled ampersands are added";
  EXPECT_EQ(PersonalMenu(*label)->Items(0)->Caption(), QStringLiteral("Name\tJane")) << "short values stay whole";
  // As the screen shows it: the menu stays far narrower than the screen.
  QMenu menu;
  FillQMenu(menu, *PersonalMenu(*label));
  QMenu uncut;
  uncut.addAction(QStringLiteral("Address 2\t") + QString(address).replace(QLatin1Char('&'), QStringLiteral("&&")));
  EXPECT_LT(menu.sizeHint().width() * 2, uncut.sizeHint().width());
  EXPECT_LT(menu.sizeHint().width(), 800) << "narrower than a small screen";
  PersonalMenu(*label)->Items(4)->Click();
  EXPECT_EQ(label->Caption(), address.left(255)) << "the text dialogs' limit, as before";
}
