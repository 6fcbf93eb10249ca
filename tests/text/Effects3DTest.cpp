// SPDX-License-Identifier: GPL-3.0-or-later
// The "Text 3D Effects" dialog: filled from the object, previewed on its
// sample at once, written back only on Ok.

#include "TextFixture.h"
#include "core/ColDrop.h"
#include "platform/widgets/Help.h"
#include "platform/widgets/Menus.h"
#include "platform/widgets/WinControl.h"
#include "text/Kvf3d.h"

#include <QComboBox>
#include <QPushButton>
#include <QTextBrowser>
#include <QToolButton>

namespace {

// Imitates a pick by the user. setCurrentIndex() alone does not emit activated(), and the index is
// set first so that a handler reading the list finds the new entry.
void Choose(QComboBox& list, int index) {
  list.setCurrentIndex(index);
  emit list.activated(index);
}

// A copy by value of the label's effect settings, taken before the dialog runs and compared
// afterwards to prove that the label was left alone.
struct Snapshot {
  int dh, ds;
  THighlightDirection hd;
  TShadowDirection sd;
  TColor ch, cs;
  TFont font;
  bool own;
  // Covers every field of the struct; a field added later must be added here too, or a change in
  // it would go unnoticed.
  bool operator==(const Snapshot& o) const {
    return dh == o.dh && ds == o.ds && hd == o.hd && sd == o.sd && ch == o.ch && cs == o.cs && font == o.font &&
           own == o.own;
  }
};

Snapshot Take(const TKvBaseLabel& l) {
  // The font is copied with Assign, so later changes to the label's font do not reach the
  // snapshot.
  TFont f;
  f.Assign(l.Font());
  // The values fill the fields by position and must follow their declaration. The two depths are
  // both int, so swapping them would still compile.
  return {l.DepthHighlight(),
          l.DepthShadow(),
          l.DirectionHighlight(),
          l.DirectionShadow(),
          l.ColorHighlight(),
          l.ColorShadow(),
          f,
          l.OwnFont()};
}

}  // namespace

class Effects3DTest : public TextFixture {
 protected:
  // The settings differ between shadow, highlight and text (depths 4 and 2, three different
  // colours), so a value copied to the wrong place shows up in a test.
  TKvPLabel* MakeLabel() {
    TKvPLabel* label = AddPlainText(10, 10, 142, 33, QStringLiteral("Effects"));
    TFont font;
    font.SetName(QStringLiteral("Times New Roman"));
    font.SetSize(16);
    font.SetColor(clNavy);
    label->Font().Assign(font);
    label->SetDirectionShadow(sdDownLeft);
    label->SetDepthShadow(4);
    label->SetDirectionHighlight(hdUp);
    label->SetDepthHighlight(2);
    label->SetColorShadow(clMaroon);
    label->SetColorHighlight(clYellow);
    return label;
  }
};

TEST_F(Effects3DTest, FrameAndTexts) {
  TKvFont3DEffects dialog;
  EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Text 3D Effects"));
  EXPECT_EQ(dialog.size(), QSize(467, 338));
  // Equal minimum and maximum sizes leave the user nothing to resize.
  EXPECT_EQ(dialog.minimumSize(), dialog.maximumSize());  // fixed border
  EXPECT_EQ(dialog.Bar()->HelpButton()->x(), 335);
  EXPECT_EQ(dialog.Bar()->WhatsThisButton()->x(), 411);
  // This dialog replaces the bar's usual wording, which starts with "Click to", by its own.
  EXPECT_EQ(dialog.Bar()->OkButton()->whatsThis(),
            QStringLiteral("Click here to accept and return to the previous screen"));
  EXPECT_EQ(dialog.Bar()->CancelButton()->whatsThis(),
            QStringLiteral("Click here to cancel and return to the previous screen"));
  EXPECT_EQ(dialog.ShadowDirection->whatsThis(), QStringLiteral("Set the direction of the shadow text"));
  EXPECT_EQ(dialog.ShadowColorCombo->whatsThis(), QStringLiteral("Set the shadow text color"));
  EXPECT_EQ(dialog.ShadowDepth->whatsThis(), QStringLiteral("Set the depth of the shadow text"));
  EXPECT_EQ(dialog.HighlightDirection->whatsThis(), QStringLiteral("Set the direction of the highlight text"));
  EXPECT_EQ(dialog.HighLightColorCombo->whatsThis(), QStringLiteral("Set the highlight text color"));
  EXPECT_EQ(dialog.HighLightDepth->whatsThis(), QStringLiteral("Set the depth of the highlight text"));
  EXPECT_EQ(dialog.FontColorCombo->whatsThis(), QStringLiteral("Set the color of the main text"));
  QStringList shadowItems, highlightItems, depths;
  for (int i = 0; i < dialog.ShadowDirection->count(); ++i) shadowItems << dialog.ShadowDirection->itemText(i);
  for (int i = 0; i < dialog.HighlightDirection->count(); ++i) highlightItems << dialog.HighlightDirection->itemText(i);
  for (int i = 0; i < dialog.ShadowDepth->count(); ++i) depths << dialog.ShadowDepth->itemText(i);
  // The order matters: the tests below use the direction constants directly as list indexes, so an
  // entry that moved would select a different direction.
  EXPECT_EQ(shadowItems, (QStringList{"None", "Right", "Left", "Lower Right", "Lower Left", "Down"}));
  EXPECT_EQ(highlightItems, (QStringList{"None", "Right", "Left", "Upper Right", "Upper Left", "Up"}));
  // The list starts at 0 without gaps, so the index of an entry is the depth itself.
  EXPECT_EQ(depths, (QStringList{"0", "1", "2", "3", "4", "5", "6", "7", "8", "9", "10"}));
  EXPECT_EQ(dialog.HighLightDepth->count(), 11);
  EXPECT_FALSE(dialog.ShadowDirection->isEditable());
  // All eighteen colours fit into the open list, so it needs no scrolling.
  EXPECT_EQ(dialog.ShadowColorCombo->maxVisibleItems(), 18);
  EXPECT_EQ(dialog.Sample->Caption(), QStringLiteral("Sample"));
  EXPECT_TRUE(dialog.Sample->Transparent());
  EXPECT_EQ(dialog.Sample->BackColor(), clWhite);
  dialog.Bar()->HelpButton()->click();
  ASSERT_NE(HelpBrowser(), nullptr);
  EXPECT_EQ(HelpBrowser()->source(), QUrl(QStringLiteral("qrc:/help/40008.html")));
}

TEST_F(Effects3DTest, ActivationCopiesTheObjectIntoSampleAndLists) {
  TKvPLabel* label = MakeLabel();
  TKvFont3DEffects dialog;
  // SetLabel fills the sample and the lists straight away; the dialog does not have to be shown
  // first.
  dialog.SetLabel(label);
  EXPECT_TRUE(dialog.Sample->Font() == label->Font());
  EXPECT_EQ(dialog.Sample->DirectionShadow(), sdDownLeft);
  EXPECT_EQ(dialog.Sample->DepthShadow(), 4);
  EXPECT_EQ(dialog.Sample->DirectionHighlight(), hdUp);
  EXPECT_EQ(dialog.Sample->DepthHighlight(), 2);
  EXPECT_EQ(dialog.Sample->ColorShadow(), clMaroon);
  EXPECT_EQ(dialog.Sample->ColorHighlight(), clYellow);
  EXPECT_EQ(dialog.Sample->Caption(), QStringLiteral("Sample"));  // the caption is not the object's
  EXPECT_EQ(dialog.ShadowDirection->currentIndex(), sdDownLeft);
  EXPECT_EQ(dialog.ShadowDepth->currentIndex(), 4);
  EXPECT_EQ(dialog.HighlightDirection->currentIndex(), hdUp);
  EXPECT_EQ(dialog.HighLightDepth->currentIndex(), 2);
  EXPECT_EQ(dialog.ShadowColorCombo->currentText(), QStringLiteral("Maroon"));
  EXPECT_EQ(dialog.HighLightColorCombo->currentText(), QStringLiteral("Yellow"));
  EXPECT_EQ(dialog.FontColorCombo->currentText(), QStringLiteral("Navy"));
  // Sized to the preview, then held to its own rules: as wide as the panel, no taller than 1.2 lines.
  dialog.Sample->ComputeLayout();
  EXPECT_EQ(dialog.Sample->Width(), 437);
  EXPECT_LT(dialog.Sample->Height(), 85);
}

TEST_F(Effects3DTest, ChangesShowOnTheSampleAtOnceAndNotOnTheObject) {
  TKvPLabel* label = MakeLabel();
  // Taken before the dialog gets hold of the label, so a change made by SetLabel itself would be
  // noticed as well.
  const Snapshot before = Take(*label);
  TKvFont3DEffects dialog;
  dialog.SetLabel(label);
  Choose(*dialog.ShadowDirection, sdRight);
  Choose(*dialog.ShadowDepth, 7);
  Choose(*dialog.HighlightDirection, hdLeft);
  Choose(*dialog.HighLightDepth, 9);
  Choose(*dialog.ShadowColorCombo, 12);     // Blue
  Choose(*dialog.HighLightColorCombo, 10);  // Lime
  Choose(*dialog.FontColorCombo, 9);        // Red
  EXPECT_EQ(dialog.Sample->DirectionShadow(), sdRight);
  EXPECT_EQ(dialog.Sample->DepthShadow(), 7);
  // The offset follows from direction and depth: to the right by 7 gives (7, 0), with nothing
  // vertical.
  EXPECT_EQ(dialog.Sample->ShadowOffset(), QPoint(7, 0));
  EXPECT_EQ(dialog.Sample->DirectionHighlight(), hdLeft);
  EXPECT_EQ(dialog.Sample->DepthHighlight(), 9);
  EXPECT_EQ(dialog.Sample->ColorShadow(), clBlue);
  EXPECT_EQ(dialog.Sample->ColorHighlight(), clLime);
  EXPECT_EQ(dialog.Sample->Font().Color(), clRed);
  // Checked while the dialog is still open, to show that the picks go to the sample only and are
  // not written first and undone by Cancel.
  EXPECT_TRUE(Take(*label) == before);
  // Cancel after all that: the object is untouched.
  dialog.Bar()->CancelButton()->click();
  EXPECT_EQ(dialog.result(), 2);
  EXPECT_TRUE(Take(*label) == before);
}

TEST_F(Effects3DTest, OkWritesEverythingIntoTheObject) {
  TKvPLabel* label = MakeLabel();
  TKvFont3DEffects dialog;
  dialog.SetLabel(label);
  Choose(*dialog.ShadowDirection, sdDown);
  Choose(*dialog.ShadowDepth, 1);
  Choose(*dialog.HighlightDirection, hdNone);
  Choose(*dialog.HighLightDepth, 0);
  Choose(*dialog.ShadowColorCombo, 7);  // Gray
  Choose(*dialog.FontColorCombo, 2);    // Green
  dialog.Bar()->OkButton()->click();
  EXPECT_EQ(dialog.result(), 1);
  EXPECT_EQ(label->DirectionShadow(), sdDown);
  EXPECT_EQ(label->DepthShadow(), 1);
  // Down by 1 gives the offset (0, 1), so the label works with the new pair and not with the old
  // lower left of 4.
  EXPECT_EQ(label->ShadowOffset(), QPoint(0, 1));
  EXPECT_EQ(label->DirectionHighlight(), hdNone);
  EXPECT_EQ(label->DepthHighlight(), 0);
  EXPECT_EQ(label->ColorShadow(), clGray);
  // The highlight colour was not picked, so Ok writes back the yellow that SetLabel had read.
  EXPECT_EQ(label->ColorHighlight(), clYellow);
  EXPECT_EQ(label->Font().Color(), clGreen);
  // Picking a font colour changes that alone; the name set in MakeLabel comes through the dialog
  // unharmed.
  EXPECT_EQ(label->Font().Name(), QStringLiteral("Times New Roman"));
  EXPECT_TRUE(label->OwnFont());
  // Ok leaves the label marked for a new layout, since depth and direction affect how it is laid
  // out.
  EXPECT_TRUE(label->LayoutDirty());
}

TEST_F(Effects3DTest, AColourThatIsNotListedSurvivesOk) {
  TKvPLabel* label = MakeLabel();
  label->SetColorShadow(0x00123456);
  TKvFont3DEffects dialog;
  dialog.SetLabel(label);
  EXPECT_EQ(dialog.ShadowColorCombo->currentText(), QStringLiteral("Black"));  // kept from creation
  dialog.Bar()->OkButton()->click();
  // The list shows Black because it has no entry for this colour. The value written therefore
  // cannot come from the list; it is the one taken over from the label.
  EXPECT_EQ(label->ColorShadow(), 0x00123456);
}

TEST_F(Effects3DTest, SilverNotLightGrayForC0C0C0) {
  TKvPLabel* label = MakeLabel();
  label->SetColorHighlight(12632256);
  TKvFont3DEffects dialog;
  dialog.SetLabel(label);
  // 12632256 is 0xC0C0C0, listed at 8 and again at 15; the first match is shown.
  EXPECT_EQ(dialog.HighLightColorCombo->currentIndex(), 8);
  EXPECT_EQ(dialog.HighLightColorCombo->currentText(), QStringLiteral("Silver"));
}

TEST_F(Effects3DTest, ADepthTheListDoesNotOfferShowsNothingAndSurvivesOk) {
  TKvPLabel* label = MakeLabel();
  label->SetDepthShadow(12);
  TKvFont3DEffects dialog;
  dialog.SetLabel(label);
  // The list ends at 10, so 12 has no entry and the index becomes -1. The sample still holds the
  // real depth, and that is what Ok writes back.
  EXPECT_EQ(dialog.ShadowDepth->currentIndex(), -1);
  EXPECT_EQ(dialog.Sample->DepthShadow(), 12);
  dialog.Bar()->OkButton()->click();
  EXPECT_EQ(label->DepthShadow(), 12);
}

TEST_F(Effects3DTest, AnUnchangedPanelFontStaysThePanels) {
  TKvBusinessCardLabel* label = AddCardText(10, 10, 142, 33);
  // The test only means something if the label starts without a font of its own, so it stops here
  // otherwise.
  ASSERT_FALSE(label->OwnFont());
  TKvFont3DEffects dialog;
  dialog.SetLabel(label);
  Choose(*dialog.ShadowDepth, 3);
  dialog.Bar()->OkButton()->click();
  EXPECT_EQ(label->DepthShadow(), 3);
  // Ok wrote the new depth but must not turn a font nobody changed into the label's own.
  EXPECT_FALSE(label->OwnFont());
}

TEST_F(Effects3DTest, MenuCommandReportsOnlyAfterOk) {
  TKvPLabel* label = MakeLabel();
  label->ComputeLayout();
  int changes = 0;
  const TConnection counting = panel->LabelChangedEvent.Connect([&] { ++changes; });
  ui->onModal = [](QDialog& dialog) {
    auto& d = dynamic_cast<TKvFont3DEffects&>(dialog);
    Choose(*d.ShadowDepth, 6);
    d.Bar()->CancelButton()->click();
    return d.result();
  };
  TMenuItem* effects = label->PopupMenu()->Items().Find(QStringLiteral("3D Effects"));
  effects->Click();
  EXPECT_EQ(changes, 0);
  EXPECT_EQ(label->DepthShadow(), 4);
  ui->onModal = [label](QDialog& dialog) {
    auto& d = dynamic_cast<TKvFont3DEffects&>(dialog);
    EXPECT_EQ(d.Label(), label);
    Choose(*d.ShadowDepth, 6);
    d.Bar()->OkButton()->click();
    return d.result();
  };
  effects->Click();
  EXPECT_EQ(label->DepthShadow(), 6);
  EXPECT_GT(changes, 0);
}

TEST_F(Effects3DTest, SampleIsPaintedInThePreview) {
  TKvPLabel* label = MakeLabel();
  TKvFont3DEffects dialog;
  dialog.SetLabel(label);
  // The shadow turns red while the text keeps the navy from MakeLabel, so the two can be told
  // apart by colour in the painted image.
  Choose(*dialog.ShadowColorCombo, 9);  // Red
  dialog.Sample->ComputeLayout();
  const QImage& image = dialog.Preview->Surface();
  bool red = false, navy = false;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) {
      const QColor c = image.pixelColor(x, y);
      // The limits leave room for smoothed edges: pure red passes, and so does navy at (0, 0, 128)
      // in the line below, while white and the yellow highlight pass neither.
      red = red || (c.red() > 200 && c.green() < 60 && c.blue() < 60);
      navy = navy || (c.blue() > 100 && c.red() < 40 && c.green() < 40);
    }
  EXPECT_TRUE(red);
  EXPECT_TRUE(navy);
}
