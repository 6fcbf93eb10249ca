// SPDX-License-Identifier: GPL-3.0-or-later
// The commands of a single-line text: its context menu and check marks, the
// angle setter, growing to fit, and the font the object calls its own.

#include "TextFixture.h"
#include "core/Kvfiler.h"
#include "platform/widgets/Menus.h"
#include "text/Kvgettext.h"

#include <QLineEdit>
#include <QPushButton>

using testing_support::Captions;

namespace {

// A scripted UI that also answers the font dialog.
class FontUI : public testing_support::ScriptedUI {
 public:
  std::optional<TFont> font;  // nullopt: cancelled
  int fontDialogs = 0;
  bool ChooseFont(TFont& f) override {
    // Counted before the answer is looked at, so a cancelled dialog counts as shown.
    ++fontDialogs;
    if (!font) return false;
    f.Assign(*font);
    return true;
  }
};

// Puts a FontUI in place of the fixture's interaction service for as long as it lives. The earlier
// service is kept and put back by the destructor, so it must be destroyed before the fixture is.
// Until then, answers scripted on the fixture's own ui are not asked for.
class ScopedFontUI {
 public:
  ScopedFontUI() {
    auto ui = std::make_unique<FontUI>();
    // The plain pointer is taken before ownership moves to SetUI, and stays usable as long as the
    // service is installed.
    ui_ = ui.get();
    previous_ = SetUI(std::move(ui));
  }
  ~ScopedFontUI() { SetUI(std::move(previous_)); }
  FontUI* operator->() { return ui_; }

 private:
  FontUI* ui_;
  std::unique_ptr<UserInteraction> previous_;
};

// Differs in name, size and colour from the font a new label has in these tests, so a font that
// was not taken over shows up in any of the three.
TFont Courier12() {
  TFont f;
  f.SetName(QStringLiteral("Courier New"));
  f.SetSize(12);
  f.SetColor(clMaroon);
  return f;
}

}  // namespace

class TextCommandsTest : public TextFixture {};

TEST_F(TextCommandsTest, PlainTextMenuEntriesInOrder) {
  TKvPLabel* label = AddPlainText(10, 10, 142, 33);
  const TMenuItem& items = label->PopupMenu()->Items();
  // The list is compared whole, separators included, so an added or moved entry fails here. A
  // plain text starts with Bring To Front, as it has no personal submenu.
  const QStringList expected = {"Bring To Front",
                                "Send To Back",
                                "Cut",
                                "Copy",
                                "Delete",
                                "Clone",
                                "-",
                                "Locked",
                                "Unselectable",
                                "-",
                                "Center Vertically",
                                "Center Horizontally",
                                "-",
                                "Font",
                                "3D Effects",
                                "Alignment",
                                "Background Color",
                                "Transparent",
                                "-",
                                "Text",
                                "-",
                                "Rotation"};
  EXPECT_EQ(Captions(items), expected);
  EXPECT_EQ(Captions(*items.Find(QStringLiteral("Alignment"))), (QStringList{"Left", "Center", "Right"}));
  EXPECT_EQ(Captions(*items.Find(QStringLiteral("Rotation"))),
            (QStringList{"No Rotation", "90 Degrees", "180 Degrees", "270 Degrees"}));
  EXPECT_EQ(items.Find(QStringLiteral("Text"))->Tag(), 1000);
}

TEST_F(TextCommandsTest, OpeningTheMenuChecksTheCurrentAlignment) {
  TKvPLabel* label = AddPlainText(10, 10, 142, 33);
  TMenuItem* alignment = label->PopupMenu()->Items().Find(QStringLiteral("Alignment"));
  // Left comes last because a new label already has it; tested first, it would pass without any
  // change of the marks.
  for (auto [value, caption] :
       {std::pair{taCenter, "Center"}, std::pair{taRightJustify, "Right"}, std::pair{taLeftJustify, "Left"}}) {
    label->SetAlignment(value);
    // The marks are brought up to date when the menu opens, so it is opened again after each
    // change of alignment.
    label->PopupMenu()->Popup({0, 0});
    // All three entries are looked at for each alignment, nine checks in total, so a mark left
    // over from the previous round is caught.
    for (const char* other : {"Left", "Center", "Right"})
      EXPECT_EQ(alignment->Find(QString::fromLatin1(other))->Checked(), QLatin1String(other) == QLatin1String(caption))
          << caption << " / " << other;
  }
}

TEST_F(TextCommandsTest, AlignmentEntriesSetTheAlignmentAndReport) {
  TKvPLabel* label = AddPlainText(10, 10, 142, 33);
  int changes = 0;
  const TConnection counting = panel->LabelChangedEvent.Connect([&] { ++changes; });
  label->PopupMenu()->Items().Find(QStringLiteral("Alignment"))->Find(QStringLiteral("Right"))->Click();
  EXPECT_EQ(label->Alignment(), taRightJustify);
  EXPECT_GT(changes, 0);
}

TEST_F(TextCommandsTest, BackgroundColorAlwaysSwitchesTransparencyOff) {
  TKvPLabel* label = AddPlainText(10, 10, 142, 33);
  TMenuItem* transparent = label->PopupMenu()->Items().Find(QStringLiteral("Transparent"));
  // The label has to start transparent, or the change to opaque below would prove nothing.
  ASSERT_TRUE(label->Transparent());
  // One scripted colour for one click; with an empty queue the dialog would count as cancelled.
  ui->colors.push_back(std::optional<TColor>(clLime));
  label->PopupMenu()->Items().Find(QStringLiteral("Background Color"))->Click();
  EXPECT_EQ(label->BackColor(), clLime);
  EXPECT_FALSE(label->Transparent());
  // The check mark is right without opening the menu again, so the command itself updates it.
  EXPECT_FALSE(transparent->Checked());
  // Cancel leaves both alone.
  label->SetTransparent(true);
  // The label was made transparent again just before, so a cancelled dialog that still switched it
  // off would be noticed.
  ui->colors.push_back(std::nullopt);
  label->PopupMenu()->Items().Find(QStringLiteral("Background Color"))->Click();
  EXPECT_EQ(label->BackColor(), clLime);
  EXPECT_TRUE(label->Transparent());
}

TEST_F(TextCommandsTest, TransparentEntryTogglesAndChecks) {
  TKvPLabel* label = AddPlainText(10, 10, 142, 33);
  TMenuItem* transparent = label->PopupMenu()->Items().Find(QStringLiteral("Transparent"));
  // The entry flips the flag, so two clicks lead back to the start. Flag and mark are compared
  // after both, as they could drift apart.
  transparent->Click();
  EXPECT_FALSE(label->Transparent());
  EXPECT_FALSE(transparent->Checked());
  transparent->Click();
  EXPECT_TRUE(label->Transparent());
  EXPECT_TRUE(transparent->Checked());
}

TEST_F(TextCommandsTest, TransparentAndBackColorReportTheirChanges) {
  TKvPLabel* label = AddPlainText(10, 10, 142, 33);
  label->ComputeLayout();  // the first layout shrinks the height, which reports too
  int changes = 0;
  const TConnection counting = panel->LabelChangedEvent.Connect([&] { ++changes; });
  label->SetTransparent(false);
  EXPECT_EQ(changes, 1);
  label->SetTransparent(false);
  EXPECT_EQ(changes, 1);
  label->SetBackColor(clRed);
  EXPECT_EQ(changes, 2);
  label->SetBackColor(clRed);
  EXPECT_EQ(changes, 2);
}

TEST_F(TextCommandsTest, AngleSetterTakesOnlyQuarterTurnsAndSwapsTheSides) {
  TKvPLabel* label = AddPlainText(10, 10, 142, 33);
  label->SetAlignment(taCenter);
  // An angle that is no quarter turn is ignored as a whole: the alignment and the size stay as
  // they were too.
  label->SetAngle(45);
  EXPECT_EQ(label->Angle(), 0);
  EXPECT_EQ(label->Alignment(), taCenter);
  EXPECT_EQ(QSize(label->Width(), label->Height()), QSize(142, 33));
  // Turning to the side swaps 142 x 33 into 33 x 142 and sets left alignment, which is why centre
  // was chosen first.
  label->SetAngle(90);
  EXPECT_EQ(label->Angle(), 90);
  EXPECT_EQ(QSize(label->Width(), label->Height()), QSize(33, 142));
  EXPECT_EQ(label->Alignment(), taLeftJustify);
  label->SetAngle(270);  // sideways to sideways: no swap
  EXPECT_EQ(QSize(label->Width(), label->Height()), QSize(33, 142));
  // Going back to upright swaps the sides again and restores the 142 x 33 of the start.
  label->SetAngle(0);
  EXPECT_EQ(QSize(label->Width(), label->Height()), QSize(142, 33));
  label->SetAngle(180);  // upright to upright: no swap
  EXPECT_EQ(QSize(label->Width(), label->Height()), QSize(142, 33));
  // Angles are not brought into range: -90 is not read as 270, nor 360 as 0. Both are ignored, and
  // the angle stays at the 180 set before.
  label->SetAngle(-90);
  label->SetAngle(360);
  EXPECT_EQ(label->Angle(), 180);
}

TEST_F(TextCommandsTest, TurningSwapsOnlyWhenTheShapeDisagrees) {
  // A tall object turned sideways already has the right shape (as a card file may hold it).
  TKvPLabel* label = AddPlainText(10, 10, 40, 200);
  // Sideways text wants a box taller than wide. 40 x 200 is one already and stays, whereas 142 x
  // 33 would be swapped.
  label->SetAngle(90);
  EXPECT_EQ(QSize(label->Width(), label->Height()), QSize(40, 200));
}

TEST_F(TextCommandsTest, RotationEntriesTurnTheTextAndReport) {
  TKvPLabel* label = AddPlainText(10, 10, 142, 33);
  int changes = 0;
  const TConnection counting = panel->LabelChangedEvent.Connect([&] { ++changes; });
  TMenuItem* rotation = label->PopupMenu()->Items().Find(QStringLiteral("Rotation"));
  rotation->Find(QStringLiteral("180 Degrees"))->Click();
  EXPECT_EQ(label->Angle(), 180);
  // A half turn changes no bounds, yet the card has changed.
  EXPECT_GT(changes, 0);
  rotation->Find(QStringLiteral("90 Degrees"))->Click();
  EXPECT_EQ(label->Angle(), 90);
  rotation->Find(QStringLiteral("270 Degrees"))->Click();
  EXPECT_EQ(label->Angle(), 270);
  rotation->Find(QStringLiteral("No Rotation"))->Click();
  EXPECT_EQ(label->Angle(), 0);
  changes = 0;
  rotation->Find(QStringLiteral("No Rotation"))->Click();
  EXPECT_EQ(changes, 0);
}

TEST_F(TextCommandsTest, GrowToFitTextOnlyGrows) {
  // 20 x 15 is too small for this caption in both directions, so the label has to grow.
  TKvPLabel* label = AddPlainText(10, 10, 20, 15, QStringLiteral("A longer caption"));
  label->ComputeLayout();
  label->SetDirectionShadow(sdDownRight);
  label->SetDepthShadow(3);
  label->ComputeLayout();
  const TFont& font = label->Font();
  // The width is exact: the shadow's 3 pixels plus the caption with five blanks as margin. The
  // shadow points down and right, so its 3 pixels are added to the height as well.
  const int wanted = 3 + font.TextWidth(QStringLiteral("A longer caption     "));  // the shadow is 3 to the right
  const int tall = 3 + font.Metrics().tmHeight;
  label->GrowToFitText();
  EXPECT_EQ(label->Width(), wanted);
  EXPECT_GE(label->Height(), tall);
  // New bounds make the earlier layout stale, so it has to be marked for recomputing.
  EXPECT_TRUE(label->LayoutDirty());
  // Larger than needed: kept.
  label->SetBounds(10, 10, 400, 60);
  label->ComputeLayout();
  // Read after the layout, since that may itself lower the height from 60. What is compared is
  // then the effect of GrowToFitText alone.
  const QSize before(label->Width(), label->Height());
  label->GrowToFitText();
  EXPECT_EQ(QSize(label->Width(), label->Height()), before);
}

TEST_F(TextCommandsTest, GrowToFitTextLeavesTurnedTextAlone) {
  TKvPLabel* label = AddPlainText(10, 10, 142, 33, QStringLiteral("A much longer caption than fits"));
  label->SetAngle(90);
  // The small box is set after the turn, so the turn cannot swap its sides. The caption clearly
  // does not fit, and growing would show at once.
  label->SetBounds(10, 10, 20, 30);
  label->GrowToFitText();
  EXPECT_EQ(QSize(label->Width(), label->Height()), QSize(20, 30));
}

TEST_F(TextCommandsTest, TextCommandEditsTheCaptionAndGrows) {
  // 50 x 20 is too narrow for the new caption, so the width check depends on the growing that
  // follows OK.
  TKvPLabel* label = AddPlainText(10, 10, 50, 20);
  QString shown;
  ui->onModal = [&](QDialog& dialog) {
    auto& d = dynamic_cast<TGetLabelText&>(dialog);
    shown = d.LabelText->text();
    d.LabelText->setText(QStringLiteral("A caption that needs room"));
    d.Bar()->OkButton()->click();
    // The result left by the OK click goes back as the answer of ShowModal, just as a real dialog
    // would return it.
    return d.result();
  };
  label->PopupMenu()->Items().Find(QStringLiteral("Text"))->Click();
  EXPECT_EQ(shown, QStringLiteral("Text"));
  EXPECT_EQ(label->Caption(), QStringLiteral("A caption that needs room"));
  EXPECT_GE(label->Width(), label->Font().TextWidth(QStringLiteral("A caption that needs room     ")));
}

TEST_F(TextCommandsTest, TextCommandAcceptsAnEmptyTextAndCancelChangesNothing) {
  TKvPLabel* label = AddPlainText(10, 10, 142, 33);
  ui->onModal = [](QDialog& dialog) {
    auto& d = dynamic_cast<TGetLabelText&>(dialog);
    d.LabelText->setText(QStringLiteral("not taken"));
    // The edit field already holds the new text when Cancel is clicked, so the label must not
    // follow the field while it is being edited.
    d.Bar()->CancelButton()->click();
    return d.result();
  };
  label->EditText();
  EXPECT_EQ(label->Caption(), QStringLiteral("Text"));
  ui->onModal = [](QDialog& dialog) {
    auto& d = dynamic_cast<TGetLabelText&>(dialog);
    // An empty text is a valid answer and not a cancel, so OK clears the caption.
    d.LabelText->clear();
    d.Bar()->OkButton()->click();
    return d.result();
  };
  label->EditText();
  EXPECT_EQ(label->Caption(), QString());
}

TEST_F(TextCommandsTest, FontCommandMakesTheFontOwnAndGrowsEvenAfterCancel) {
  // From here to the end of the test the font dialog is answered by this object and not by the
  // fixture's service.
  ScopedFontUI fontUI;
  TKvPLabel* label = AddPlainText(10, 10, 20, 15);
  label->ComputeLayout();
  // With no font scripted the dialog is cancelled: the label keeps Arial and does not own it, but
  // it still grows from its 20 x 15.
  fontUI->font = std::nullopt;
  label->PopupMenu()->Items().Find(QStringLiteral("Font"))->Click();
  EXPECT_EQ(fontUI->fontDialogs, 1);
  EXPECT_FALSE(label->OwnFont());
  EXPECT_EQ(label->Font().Name(), QStringLiteral("Arial"));
  EXPECT_GE(label->Width(), label->Font().TextWidth(QStringLiteral("Text     ")));  // grown all the same
  fontUI->font = Courier12();
  label->PopupMenu()->Items().Find(QStringLiteral("Font"))->Click();
  EXPECT_TRUE(label->Font() == Courier12());
  EXPECT_TRUE(label->OwnFont());
  // The new font changes the text's measurements, so the earlier layout must not be used again.
  EXPECT_TRUE(label->LayoutDirty());
  EXPECT_GE(label->Width(), Courier12().TextWidth(QStringLiteral("Text     ")));
}

TEST_F(TextCommandsTest, AssignFontCopiesEveryAttributeAndOwnsIt) {
  TKvPLabel* label = AddPlainText(10, 10, 142, 33);
  TFont font = Courier12();
  // Style and pitch are set on top of name, size and colour, so the comparison also covers the
  // attributes that Courier12 leaves at their defaults.
  font.SetStyle(FontStyleBit(fsItalic));
  font.SetPitch(fpFixed);
  label->AssignFont(font);
  EXPECT_TRUE(label->Font() == font);
  EXPECT_TRUE(label->OwnFont());
}

// The property table in card-file order, with the defaults that keep a value out of the file.
TEST(TextProperties, PublishedInFileOrderWithTheirDefaults) {
  const TClassInfo& cls = TKvPLabel::StaticClass();
  QStringList names;
  for (const PropInfo* p : cls.Published()) names << p->name;
  const QStringList expected = {"Name",
                                "Tag",
                                "Left",
                                "Top",
                                "Width",
                                "Height",
                                "Cursor",
                                "Hint",
                                "Locked",
                                "Unselectable",
                                "Alignment",
                                "DepthHighlight",
                                "DepthShadow",
                                "DirectionHighlight",
                                "DirectionShadow",
                                "colorHighlight",
                                "colorShadow",
                                "Angle",
                                "Caption",
                                "Font",
                                "Transparent",
                                "BackColor"};
  // The order matters when reading: Alignment comes before Angle, and turning to the side sets
  // left alignment. The other way round, a stored alignment would overwrite it.
  EXPECT_EQ(names, expected);
  // Returns the default as an optional, so a property without one is told apart from a property
  // whose default is 0. The name must exist, as the result of Find is used unchecked.
  const auto def = [&](const char* name) { return cls.Find(QString::fromLatin1(name))->defaultValue; };
  EXPECT_EQ(def("Alignment"), std::optional<std::int64_t>(taLeftJustify));
  EXPECT_EQ(def("DepthHighlight"), std::optional<std::int64_t>(0));
  EXPECT_EQ(def("DepthShadow"), std::optional<std::int64_t>(0));
  EXPECT_EQ(def("DirectionHighlight"), std::optional<std::int64_t>(hdUpLeft));
  EXPECT_EQ(def("DirectionShadow"), std::optional<std::int64_t>(sdDownRight));
  EXPECT_EQ(def("colorHighlight"), std::optional<std::int64_t>(0xFFFF00));
  EXPECT_EQ(def("colorShadow"), std::optional<std::int64_t>(0x808080));
  EXPECT_EQ(def("Angle"), std::optional<std::int64_t>(0));
  // Without a default there is no value that would keep these two out of the file.
  EXPECT_FALSE(def("Transparent").has_value());
  EXPECT_FALSE(def("BackColor").has_value());
  // Enumerations are stored by name, so the spelling is part of the file format; the lower-case r
  // must stay or existing files would no longer match.
  EXPECT_EQ(cls.Find(QStringLiteral("DirectionHighlight"))->type->identifiers[1], QStringLiteral("hdright"));
  EXPECT_EQ(cls.Find(QStringLiteral("DirectionShadow"))->type->identifiers,
            (std::vector<QString>{"sdNone", "sdRight", "sdLeft", "sdDownRight", "sdDownLeft", "sdDown"}));
  EXPECT_EQ(cls.Find(QStringLiteral("colorShadow"))->kind, PropKind::Color);
  // The card text publishes as many properties as the plain text: its personal submenu adds
  // nothing to the file.
  EXPECT_EQ(TKvBusinessCardLabel::StaticClass().Published().size(), names.size());
}

TEST(TextProperties, FontIsStoredOnlyWhenItIsTheObjectsOwn) {
  TKvPLabel label(nullptr);
  const PropInfo* font = TKvPLabel::StaticClass().Find(QStringLiteral("Font"));
  // Checks that the property has a stored callback at all before it is called below.
  ASSERT_TRUE(font && font->stored);
  // A new label uses a font that is not its own, so the callback keeps the font out of the file
  // until AssignFont is called.
  EXPECT_FALSE(font->stored(label));
  label.AssignFont(Courier12());
  EXPECT_TRUE(font->stored(label));
}

TEST(TextProperties, FontEntriesReadFromAFileMakeItOwnEvenWhenUnchanged) {
  TKvPLabel label(nullptr);
  const PropInfo* font = TKvPLabel::StaticClass().Find(QStringLiteral("Font"));
  // Asking for the nested font outside of loading must not change the label, or merely writing a
  // card would make every font in it an own one.
  font->object(label);  // the writer looking at it
  EXPECT_FALSE(label.OwnFont());
  // These flags mark the label as being read from a file; the same access to the font now counts
  // as a font entry.
  label.SetState(csLoading | csReading, true);
  TPersistent* nested = font->object(label);
  // The address must be that of the label's own font, so that values set through the table reach
  // the label and not a copy.
  ASSERT_EQ(nested, &label.Font());
  // The colour stays the same, so ownership cannot depend on a change of value.
  TFont::StaticClass().Find(QStringLiteral("Color"))->set(*nested, PropValue(std::int64_t{0}));  // same as before
  label.SetState(csLoading | csReading, false);
  // Checked after the flags are cleared: the ownership has to outlast the loading.
  EXPECT_TRUE(label.OwnFont());
}

TEST_F(TextCommandsTest, RegisteredForCardFiles) {
  // The addresses are compared, so the registry must hold the very same class description and not
  // an equal one.
  EXPECT_EQ(ClassRegistry::Find(QStringLiteral("TKvPLabel")), &TKvPLabel::StaticClass());
  EXPECT_EQ(ClassRegistry::Find(QStringLiteral("TKvBusinessCardLabel")), &TKvBusinessCardLabel::StaticClass());
  // Created without an owner, so the smart pointer is the one that deletes it.
  std::unique_ptr<TComponent> made(TKvBusinessCardLabel::StaticClass().create(nullptr));
  EXPECT_NE(dynamic_cast<TKvBusinessCardLabel*>(made.get()), nullptr);
}

TEST_F(TextCommandsTest, CopyOfATextWithItsOwnFontKeepsIt) {
  TKvBusinessCardLabel* label = AddCardText(10, 10, 142, 33, QStringLiteral("Own font"));
  // This and the following calls give the label values that differ from those of a new one, so
  // anything lost in copying shows.
  label->AssignFont(Courier12());
  label->SetDirectionShadow(sdDownLeft);
  label->SetDepthShadow(4);
  // A half turn leaves the sides alone, so the copy is tested with an angle but without a swap.
  label->SetAngle(180);
  label->SetTransparent(false);
  label->SetBackColor(0x00E0F0FF);
  ASSERT_TRUE(DuplicateObject(*label, &owner, *panel));
  // The copy is expected at the end of the panel's list. The next check makes sure that it is a
  // second object and not the original.
  auto* copy = dynamic_cast<TKvBusinessCardLabel*>(panel->Objects().back());
  ASSERT_TRUE(copy && copy != label);
  EXPECT_TRUE(copy->Font() == Courier12());
  EXPECT_TRUE(copy->OwnFont());
  EXPECT_EQ(copy->Caption(), QStringLiteral("Own font"));
  EXPECT_EQ(copy->DirectionShadow(), sdDownLeft);
  EXPECT_EQ(copy->DepthShadow(), 4);
  // Worked out from the copied depth and direction: 4 down and to the left gives (-4, 4).
  EXPECT_EQ(copy->ShadowOffset(), P(-4, 4));
  EXPECT_EQ(copy->Angle(), 180);
  EXPECT_FALSE(copy->Transparent());
  EXPECT_EQ(copy->BackColor(), 0x00E0F0FF);
}

TEST_F(TextCommandsTest, CopyOfATextWithThePanelsFontTakesThePanelsCurrentFont) {
  TKvBusinessCardLabel* label = AddCardText(10, 10, 142, 33);
  ASSERT_FALSE(label->OwnFont());
  // The panel's font changes between creating and copying, so the copy shows which one it takes:
  // the panel's present font, not the one the original got earlier.
  panel->Font().Assign(Courier12());
  ASSERT_TRUE(DuplicateObject(*label, &owner, *panel));
  auto* copy = dynamic_cast<TKvBusinessCardLabel*>(panel->Objects().back());
  ASSERT_TRUE(copy && copy != label);
  EXPECT_TRUE(copy->Font() == Courier12());
  // Equal to the panel's font and still not its own, so the copy is written without font entries
  // too.
  EXPECT_FALSE(copy->OwnFont());
}
