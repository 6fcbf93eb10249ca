// SPDX-License-Identifier: GPL-3.0-or-later
// The sheet layout dialog: predefined layouts, inches and millimetres, the
// pitch following a growing card, and the checks of Ok.

#include "TestSupport.h"
#include "print/Editlo.h"
#include "print/NumberEdit.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QCoreApplication>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTest>

namespace {

// Works on the dialog without a modal loop: Open() fills it as the main window would, a test
// changes its controls and calls the button or exit handlers directly, then reads Fields(), the
// result and the messages kept by the scripted UI. Fields() holds inches whatever unit is shown,
// and paper codes instead of list indexes.
class LayoutDialogTest : public ::testing::Test {
 protected:
  // A dialog on the given layout, shown in the unit asked for, as the main window opens it.
  void Open(const TSheetLayout& layout, bool mm = false) {
    dialog = std::make_unique<TEditCardLayout>();
    // The unit is chosen before the layout is handed over, so FormActivate converts the inches for
    // display once. Switching afterwards would convert what is already shown.
    if (mm) dialog->MMButton->setChecked(true);
    dialog->Fields() = layout;
    dialog->FormActivate();
  }

  // Gives the six measurements in a fixed order: width, height, horizontal pitch, vertical pitch,
  // left margin, top margin.
  QStringList Texts() const {
    return {dialog->eCardwidth->text(), dialog->eCardHeight->text(), dialog->eHPitch->text(),
            dialog->eVPitch->text(),    dialog->eLeftMargin->text(), dialog->eTopMargin->text()};
  }

  // Declared before the dialog so that it is still in place when the dialog is destroyed.
  testing_support::ScopedUI ui;
  std::unique_ptr<TEditCardLayout> dialog;
};

TEST_F(LayoutDialogTest, OffersTheFourteenPredefinedLayouts) {
  Open(TSheetLayout());
  ASSERT_EQ(dialog->PredefinedLayouts->count(), 14);
  EXPECT_EQ(dialog->PredefinedLayouts->itemText(0), QStringLiteral("Avery Business Card 5371 (Letter Size Paper)"));
  EXPECT_EQ(dialog->PredefinedLayouts->itemText(13), QStringLiteral("Avery Business Card L7419 (A4)"));
  EXPECT_EQ(dialog->PredefinedLayouts->maxVisibleItems(), 13);
  EXPECT_EQ(dialog->PredefinedLayouts->currentIndex(), 0);
  EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Business Card Layout"));
  EXPECT_EQ(dialog->PaperSize->itemText(0), QStringLiteral("Letter (8.5 x 11\")"));
  EXPECT_EQ(dialog->PaperSize->itemText(1), QStringLiteral("A4 (210 x 297mm)"));
  EXPECT_EQ(dialog->Bar()->HelpContext(), 3101);
  EXPECT_EQ(dialog->eAcross->maximum(), 10);
  EXPECT_EQ(dialog->eDown->maximum(), 30);
}

TEST_F(LayoutDialogTest, ChoosingEntryTenShowsItsValues) {
  Open(TSheetLayout());
  // Selecting an entry fills the fields at once; Fields() is examined after Ok.
  dialog->PredefinedLayouts->setCurrentIndex(10);
  EXPECT_EQ(Texts(), QStringList({"3.543", "2.047", "3.543", "2.047", "0.591", "0.728"}));
  EXPECT_EQ(dialog->eAcross->value(), 2);
  EXPECT_EQ(dialog->eDown->value(), 5);
  EXPECT_EQ(dialog->PaperSize->currentIndex(), 1);
  dialog->OkButtonClick();
  EXPECT_EQ(dialog->result(), kModalOk);
  const TSheetLayout& f = dialog->Fields();
  EXPECT_EQ(f.Width, 3.543f);
  EXPECT_EQ(f.Height, 2.047f);
  EXPECT_EQ(f.PredefLayout, 10);
  // The list index is translated to a paper code on Ok: index 1 is stored as 9, and index 0 as 1.
  EXPECT_EQ(f.Papersize, 9);
}

TEST_F(LayoutDialogTest, MillimetresShowEntryZeroAndOkStoresInches) {
  TSheetLayout start;
  ApplyPredefinedLayout(start, 12);
  start.PredefLayout = 12;
  Open(start, true);
  // 3.543 * 25.4 = 89.9922, shown with two decimals.
  EXPECT_EQ(dialog->eCardwidth->text(), QStringLiteral("89.99"));  // converted once, not twice
  dialog->PredefinedLayouts->setCurrentIndex(0);
  EXPECT_EQ(dialog->eCardwidth->text(), QStringLiteral("88.9"));
  EXPECT_EQ(dialog->eCardHeight->text(), QStringLiteral("50.8"));
  dialog->OkButtonClick();
  EXPECT_EQ(dialog->result(), kModalOk);
  // 88.9 / 25.4 leads back to exactly 3.5, so the detour through millimetres leaves no rounding
  // error in the stored width.
  EXPECT_EQ(dialog->Fields().Width, 3.5f);
  EXPECT_EQ(dialog->Fields().Height, 2.0f);
  EXPECT_EQ(dialog->Fields().Papersize, 1);
}

// The limit of .3 inches is applied after conversion to three decimals: 7 / 25.4 gives 0.276 and
// is refused, 8 / 25.4 gives 0.315 and passes.
TEST_F(LayoutDialogTest, SevenMillimetresAreTooLowAndEightAreEnough) {
  struct Case {
    const char* height;
    bool accepted;
    float inches;
  } cases[] = {{"7", false, 0.276f}, {"8", true, 0.315f}};
  for (const Case& c : cases) {
    ui->informations.clear();
    Open(TSheetLayout(), true);
    dialog->eCardHeight->setText(QLatin1String(c.height));
    dialog->OkButtonClick();
    // A refused Ok leaves the result at 0, so the dialog stays open.
    EXPECT_EQ(dialog->result(), c.accepted ? kModalOk : 0) << c.height;
    // The converted height is in Fields() even after a refusal, so a caller has to go by the
    // result before using the fields.
    EXPECT_EQ(dialog->Fields().Height, c.inches);
    EXPECT_EQ(ui->informations,
              c.accepted ? QStringList() : QStringList({"Card Height must be at least .3 inches (or 7mm)"}));
  }
}

// The order is height, width, horizontal pitch, vertical pitch. The first row breaks the first
// three rules and gets the height message alone. A pitch is checked when there is more than one
// card in its direction, which is why 1 across moves the third row's error on to the vertical
// pitch.
TEST_F(LayoutDialogTest, OkChecksInOrderAndStopsAtTheFirstFailure) {
  struct Case {
    const char *width, *height, *hpitch, *vpitch;
    int across, down;
    QString message;
  } cases[] = {
      {"0.4", "0.2", "3", "2", 2, 5, QStringLiteral("Card Height must be at least .3 inches (or 7mm)")},
      {"0.4", "2", "3", "2", 2, 5, QStringLiteral("Card Width must be at least .5 inch (or 13mm)")},
      {"3.5", "2", "3", "1", 2, 5, QStringLiteral("Horizontal Pitch must be at least = Card Width")},
      {"3.5", "2", "3", "1", 1, 5, QStringLiteral("Vertical Pitch must be at least = Card Height")},
      {"3.5", "2", "3", "1", 1, 1, QString()},  // one across and one down: no pitch to check
      {"3.5", "2", "3.5", "2", 10, 30, QString()},
  };
  for (const Case& c : cases) {
    ui->informations.clear();
    Open(TSheetLayout());
    dialog->eCardwidth->setText(QLatin1String(c.width));
    dialog->eCardHeight->setText(QLatin1String(c.height));
    dialog->eHPitch->setText(QLatin1String(c.hpitch));
    dialog->eVPitch->setText(QLatin1String(c.vpitch));
    dialog->eAcross->setValue(c.across);
    dialog->eDown->setValue(c.down);
    dialog->OkButtonClick();
    EXPECT_EQ(ui->informations, c.message.isEmpty() ? QStringList() : QStringList({c.message}));
    EXPECT_EQ(dialog->result(), c.message.isEmpty() ? kModalOk : 0);
  }
}

TEST_F(LayoutDialogTest, AGrowingCardRaisesItsPitch) {
  Open(TSheetLayout());
  dialog->eCardwidth->setText(QStringLiteral("4"));
  // Called directly because setText does not move the focus, and the pitch is adjusted when the
  // field is left.
  dialog->eCardwidthExit();
  // The pitch rises from 3.5 to the new width, in the form it was typed: "4" and not "4.0".
  EXPECT_EQ(dialog->eHPitch->text(), QStringLiteral("4"));
  dialog->eCardHeight->setText(QStringLiteral("1.5"));
  dialog->eCardHeightExit();
  EXPECT_EQ(dialog->eVPitch->text(), QStringLiteral("2.0"));  // a smaller card keeps the pitch
}

// Two decimals of a millimetre are enough for the way back: rounding is off by at most 0.005 mm,
// about 0.0002 inch, which is less than half of the third decimal shown in inches.
TEST_F(LayoutDialogTest, MillimetresAndBackGiveTheSameValues) {
  for (int entry = 0; entry < 14; ++entry) {
    TSheetLayout start;
    ApplyPredefinedLayout(start, entry);
    Open(start);
    const QStringList inches = Texts();
    dialog->MMButton->setChecked(true);
    // Makes sure that the switch really changed the texts; otherwise the comparison after it would
    // prove nothing.
    EXPECT_NE(Texts(), inches);
    dialog->Inchesbutton->setChecked(true);
    EXPECT_EQ(Texts(), inches) << entry;
  }
}

TEST_F(LayoutDialogTest, AnUnknownPaperCodeIsKept) {
  TSheetLayout start;
  start.Papersize = 7;  // a paper the dialog does not offer
  Open(start);
  EXPECT_EQ(dialog->PaperSize->currentIndex(), -1);
  dialog->OkButtonClick();
  EXPECT_EQ(dialog->result(), kModalOk);
  EXPECT_EQ(dialog->Fields().Papersize, 7);
}

// -1 means a layout of the user's own. Without a selected entry, opening the dialog must not
// overwrite the width and pitch with predefined values.
TEST_F(LayoutDialogTest, NoPredefinedEntrySelectedLeavesTheValues) {
  TSheetLayout start;
  start.PredefLayout = -1;
  start.Width = 3.0f;
  start.HPitch = 3.25f;
  Open(start);
  EXPECT_EQ(dialog->PredefinedLayouts->currentIndex(), -1);
  dialog->OkButtonClick();
  EXPECT_EQ(dialog->Fields().PredefLayout, -1);
  EXPECT_EQ(dialog->Fields().Width, 3.0f);
  EXPECT_EQ(dialog->Fields().HPitch, 3.25f);
}

TEST_F(LayoutDialogTest, EditCardLayoutCopiesBackOnlyOnOk) {
  TSheetLayout layout;
  // The unit is part of the layout: it decides how the dialog opens, and choosing inches before Ok
  // clears it again.
  layout.UseMM = true;
  ui->onModal = [](QDialog& d) {
    auto& dlg = dynamic_cast<TEditCardLayout&>(d);
    dlg.FormActivate();
    EXPECT_EQ(dlg.eCardwidth->text(), QStringLiteral("88.9"));
    dlg.PredefinedLayouts->setCurrentIndex(9);
    dlg.Inchesbutton->setChecked(true);
    dlg.OkButtonClick();
    return dlg.result();
  };
  ASSERT_TRUE(EditCardLayout(layout));
  EXPECT_FALSE(layout.UseMM);
  EXPECT_EQ(layout.Width, 3.543f);
  EXPECT_EQ(layout.TopMargin, 0.846f);
  EXPECT_EQ(layout.PredefLayout, 9);

  const TSheetLayout before = layout;
  ui->onModal = [](QDialog& d) {
    auto& dlg = dynamic_cast<TEditCardLayout&>(d);
    dlg.FormActivate();
    // This changes the dialog's own copy, which the cancel discards; the caller's layout must
    // equal the one saved before.
    dlg.PredefinedLayouts->setCurrentIndex(0);
    return kModalCancel;
  };
  EXPECT_FALSE(EditCardLayout(layout));
  EXPECT_EQ(layout, before);
}

TEST_F(LayoutDialogTest, ClosingWithTheFocusInTheWidthFieldIsSafe) {
  Open(TSheetLayout());
  dialog->show();
  dialog->activateWindow();
  dialog->eCardwidth->setFocus();
  QCoreApplication::processEvents();
  dialog->eCardwidth->setText(QStringLiteral("4"));
  // The field reports leaving it while the dialog's controls go, after the
  // dialog's own part is gone. A listener that hears it before the dialog
  // does finds out whether the dialog would still be called (and, by
  // unhooking it, keeps this test from calling into the destroyed dialog).
  TEditCardLayout* const gone = dialog.get();
  QLineEdit* const field = dialog->eCardwidth;
  bool reported = false, dialogStillListening = false;
  QObject::connect(field, &QLineEdit::editingFinished, field, [&] {
    reported = true;
    // Only the dialog's address is used here: nothing of it is touched.
    dialogStillListening =
        QObject::disconnect(field, &QLineEdit::editingFinished, gone, &TEditCardLayout::eCardwidthExit);
  });
  // The listener must come before the dialog's own handler: connect the dialog's again after it.
  ASSERT_TRUE(QObject::disconnect(field, &QLineEdit::editingFinished, gone, &TEditCardLayout::eCardwidthExit));
  QObject::connect(field, &QLineEdit::editingFinished, gone, &TEditCardLayout::eCardwidthExit);
  dialog.reset();  // the field loses the focus as it goes
  EXPECT_TRUE(reported) << "the field did not report leaving it: the case is not exercised";
  EXPECT_FALSE(dialogStillListening) << "the destroyed dialog would have been called";
}

TEST(NumberEditTest, ShowsOneToTheGivenNumberOfDecimals) {
  EXPECT_EQ(TNumberEdit::Format(3.5, 3), QStringLiteral("3.5"));
  EXPECT_EQ(TNumberEdit::Format(2, 3), QStringLiteral("2.0"));
  // This is how the float 3.543f reads once widened to double; rounding to three decimals brings
  // the intended number back. Trailing zeros are dropped, down to one decimal.
  EXPECT_EQ(TNumberEdit::Format(3.5429999828, 3), QStringLiteral("3.543"));
  EXPECT_EQ(TNumberEdit::Format(88.9, 2), QStringLiteral("88.9"));
  EXPECT_EQ(TNumberEdit::Format(89.9922, 2), QStringLiteral("89.99"));
  TNumberEdit edit;
  edit.setText(QStringLiteral("abc"));
  EXPECT_EQ(edit.Value(), 0);  // letters are not taken
}

}  // namespace

namespace {

// Every length is bounded by the paper it is printed on, in either unit.
TEST_F(LayoutDialogTest, LengthsLongerThanThePaperAreRefused) {
  struct Case {
    int papersize;
    bool mm;
    const char* field;  // the edit's object name
    const char* text;
    QString message;  // empty: accepted
  } cases[] = {
      {1, true, "eCardwidth", "99999999", QStringLiteral("Card Width must be at most 8.5 inches (or 215mm)")},
      {1, false, "eCardwidth", "8.5", QString()},
      {1, false, "eCardwidth", "8.501", QStringLiteral("Card Width must be at most 8.5 inches (or 215mm)")},
      {1, true, "eCardwidth", "215", QString()},
      {1, true, "eCardHeight", "280", QStringLiteral("Card Height must be at most 11 inches (or 279mm)")},
      {9, true, "eCardwidth", "210", QString()},
      {9, true, "eCardwidth", "211", QStringLiteral("Card Width must be at most 8.268 inches (or 210mm)")},
      {9, true, "eCardHeight", "297", QString()},
      {9, false, "eVPitch", "12", QStringLiteral("Vertical Pitch must be at most 11.693 inches (or 297mm)")},
      {1, false, "eHPitch", "9", QStringLiteral("Horizontal Pitch must be at most 8.5 inches (or 215mm)")},
      {1, false, "eLeftMargin", "8.6", QStringLiteral("Left Margin must be at most 8.5 inches (or 215mm)")},
      {1, false, "eTopMargin", "11", QString()},
      {9, false, "eTopMargin", "11.7", QStringLiteral("Top Margin must be at most 11.693 inches (or 297mm)")},
      {1, false, "eTopMargin", "99999999999999999999999999999999999999999999",
       QStringLiteral("Top Margin must be at most 11 inches (or 279mm)")},
  };
  for (const Case& c : cases) {
    ui->informations.clear();
    TSheetLayout layout;
    layout.Papersize = c.papersize;
    Open(layout, c.mm);
    auto* edit = dialog->findChild<TNumberEdit*>(QLatin1String(c.field));
    ASSERT_NE(edit, nullptr) << c.field;
    edit->setText(QLatin1String(c.text));
    // The card growing past its pitch raises the pitch, as leaving the field does.
    dialog->eCardwidthExit();
    dialog->eCardHeightExit();
    dialog->Bar()->OkButton()->click();
    EXPECT_EQ(ui->informations, c.message.isEmpty() ? QStringList() : QStringList{c.message})
        << c.field << " " << c.text;
    EXPECT_EQ(dialog->result(), c.message.isEmpty() ? kModalOk : 0) << c.field << " " << c.text;
  }
}

// An emptied field, or a count out of range, is refused rather than read as some other number.
TEST_F(LayoutDialogTest, EmptyFieldsAndCountsOutOfRangeAreRefused) {
  struct Case {
    const char* field;
    const char* text;
    QString message;
  } cases[] = {
      {"eDown", "", QStringLiteral("# down must be between 1 and 30")},
      {"eDown", "0", QStringLiteral("# down must be between 1 and 30")},
      {"eAcross", "", QStringLiteral("# across must be between 1 and 10")},
      {"eAcross", "0", QStringLiteral("# across must be between 1 and 10")},
      {"eLeftMargin", "", QStringLiteral("Left Margin must be between 0 and 8.5 inches (or 215mm)")},
      {"eTopMargin", ".", QStringLiteral("Top Margin must be between 0 and 11 inches (or 279mm)")},
      {"eHPitch", "", QStringLiteral("Horizontal Pitch must be between 0 and 8.5 inches (or 215mm)")},
      {"eCardwidth", "", QStringLiteral("Card Width must be at least .5 inch (or 13mm)")},
      {"eDown", "4", QString()},
      {"eLeftMargin", "0", QString()},
  };
  for (const Case& c : cases) {
    ui->informations.clear();
    Open(TSheetLayout());
    QLineEdit* edit = dialog->findChild<TNumberEdit*>(QLatin1String(c.field));
    if (!edit) edit = dialog->findChild<QSpinBox*>(QLatin1String(c.field))->findChild<QLineEdit*>();
    ASSERT_NE(edit, nullptr) << c.field;
    edit->setText(QLatin1String(c.text));
    dialog->Bar()->OkButton()->click();
    EXPECT_EQ(ui->informations, c.message.isEmpty() ? QStringList() : QStringList{c.message})
        << c.field << " '" << c.text << "'";
    EXPECT_EQ(dialog->result(), c.message.isEmpty() ? kModalOk : 0) << c.field;
    if (c.message.isEmpty()) {
      EXPECT_EQ(dialog->Fields().Down, QString::fromLatin1(c.text) == QLatin1String("4") ? 4 : 5);
    }
  }
}

}  // namespace

namespace {

// As the user picks an entry from the open list: the index changes (when it differs), then the entry is activated.
void Choose(QComboBox& box, int index) {
  box.setCurrentIndex(index);
  emit box.activated(index);
}

TEST_F(LayoutDialogTest, ChoosingAnEntryAlwaysAppliesItAndEditedValuesShowCustom) {
  for (bool mm : {false, true}) {
    Open(TSheetLayout(), mm);
    QComboBox& box = *dialog->PredefinedLayouts;
    ASSERT_EQ(box.currentIndex(), 0);
    const QStringList entryZero = Texts();
    // Editing a value: the box no longer names the entry.
    dialog->eCardwidth->setText(QStringLiteral("3"));
    EXPECT_EQ(box.currentIndex(), -1) << mm;
    EXPECT_EQ(box.placeholderText(), QStringLiteral("Custom"));
    dialog->eTopMargin->setText(mm ? QStringLiteral("20") : QStringLiteral("0.8"));
    // Choosing the same entry again resets every value.
    Choose(box, 0);
    EXPECT_EQ(Texts(), entryZero) << mm;
    EXPECT_EQ(box.currentIndex(), 0);
    // And once more while it is shown (the list offers it as the current one).
    dialog->eDown->setValue(4);
    EXPECT_EQ(box.currentIndex(), -1);
    box.setCurrentIndex(0);
    EXPECT_EQ(dialog->eDown->value(), 5);
    dialog->eLeftMargin->setText(QStringLiteral("1"));
    Choose(box, box.currentIndex());
    EXPECT_EQ(Texts(), entryZero) << mm;
    // Typing back the values of an entry names it again; Ok stores which one.
    Choose(box, 10);
    const QStringList entryTen = Texts();
    dialog->eCardwidth->setText(QStringLiteral("1"));
    EXPECT_EQ(box.currentIndex(), -1);
    dialog->eCardwidth->setText(entryTen[0]);
    EXPECT_EQ(box.currentIndex(), 10) << mm;
    const QString narrower = mm ? QStringLiteral("80") : QStringLiteral("3");
    dialog->eCardwidth->setText(narrower);
    dialog->eHPitch->setText(narrower);
    dialog->OkButtonClick();
    EXPECT_EQ(dialog->result(), kModalOk);
    EXPECT_EQ(dialog->Fields().PredefLayout, -1) << "custom values belong to no entry";
  }
}

}  // namespace

namespace {

// The default locale, for the widgets made while the object lives.
class ScopedLocale {
 public:
  explicit ScopedLocale(const QLocale& locale) { QLocale::setDefault(locale); }
  ~ScopedLocale() { QLocale::setDefault(previous_); }
  ScopedLocale(const ScopedLocale&) = delete;
  ScopedLocale& operator=(const ScopedLocale&) = delete;

 private:
  QLocale previous_;
};

TEST_F(LayoutDialogTest, TypedNumbersAreReadInTheUsersLocale) {
  struct Case {
    const char* name;
    QLocale locale;
    bool mm;
    const char* typed;  // into the left margin
    float stored;       // inches; negative: refused
  } cases[] = {
      {"German comma", QLocale(QLocale::German, QLocale::Germany), false, "0,8", 0.8f},
      {"German point", QLocale(QLocale::German, QLocale::Germany), false, "0.8", 0.8f},
      {"German millimetres", QLocale(QLocale::German, QLocale::Germany), true, "12,7", 0.5f},
      {"French comma", QLocale(QLocale::French, QLocale::France), false, "1,25", 1.25f},
      {"English point", QLocale(QLocale::English, QLocale::UnitedStates), false, "0.8", 0.8f},
      {"English comma", QLocale(QLocale::English, QLocale::UnitedStates), false, "0,8", -1},
  };
  for (const Case& c : cases) {
    const ScopedLocale locale(c.locale);
    ui->informations.clear();
    Open(TSheetLayout(), c.mm);
    dialog->eLeftMargin->clear();
    QTest::keyClicks(dialog->eLeftMargin, QString::fromLatin1(c.typed));
    EXPECT_EQ(dialog->eLeftMargin->text(), QString::fromLatin1(c.typed)) << c.name << ": a typed key vanished";
    dialog->Bar()->OkButton()->click();
    if (c.stored < 0) {
      EXPECT_EQ(ui->informations, QStringList{"Left Margin must be between 0 and 8.5 inches (or 215mm)"}) << c.name;
      EXPECT_EQ(dialog->result(), 0) << c.name;
    } else {
      EXPECT_TRUE(ui->informations.isEmpty()) << c.name << ": " << ui->informations.join(' ').toStdString();
      EXPECT_EQ(dialog->result(), kModalOk) << c.name;
      EXPECT_FLOAT_EQ(dialog->Fields().LeftMargin, c.stored) << c.name;
    }
  }
}

TEST_F(LayoutDialogTest, ValuesAreShownInTheUsersLocale) {
  const ScopedLocale locale(QLocale(QLocale::German, QLocale::Germany));
  TSheetLayout start;
  start.LeftMargin = 0.8f;
  Open(start);
  EXPECT_EQ(Texts(), QStringList({"3,5", "2,0", "3,5", "2,0", "0,8", "0,5"}));
  dialog->MMButton->setChecked(true);
  EXPECT_EQ(dialog->eCardwidth->text(), QStringLiteral("88,9"));
  dialog->OkButtonClick();
  EXPECT_EQ(dialog->result(), kModalOk);
  EXPECT_EQ(dialog->Fields().Width, 3.5f);
  EXPECT_FLOAT_EQ(dialog->Fields().LeftMargin, 0.8f);
}

TEST_F(LayoutDialogTest, AFieldThatShowsNoNumberKeepsTheFocus) {
  struct Case {
    const char* field;
    QString message;
  } cases[] = {
      {"eAcross", QStringLiteral("# across must be between 1 and 10")},
      {"eDown", QStringLiteral("# down must be between 1 and 30")},
      {"eTopMargin", QStringLiteral("Top Margin must be between 0 and 11 inches (or 279mm)")},
      {"eCardHeight", QStringLiteral("Card Height must be at least .3 inches (or 7mm)")},
  };
  for (const Case& c : cases) {
    for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Tab}) {
      ui->informations.clear();
      Open(TSheetLayout());
      dialog->show();
      dialog->activateWindow();
      ASSERT_TRUE(QTest::qWaitForWindowActive(dialog.get()));
      auto* field = dialog->findChild<QWidget*>(QLatin1String(c.field));
      ASSERT_NE(field, nullptr) << c.field;
      field->setFocus();
      QLineEdit* edit = qobject_cast<QLineEdit*>(field);
      if (!edit) edit = field->findChild<QLineEdit*>();
      edit->clear();
      QTest::keyClick(field, key);
      EXPECT_EQ(ui->informations, QStringList{c.message}) << c.field << " " << key;
      EXPECT_EQ(QApplication::focusWidget(), field) << c.field << " " << key;
      EXPECT_TRUE(edit->text().isEmpty()) << c.field << ": the old value came back unseen";
      EXPECT_TRUE(dialog->isVisible()) << c.field;
      // Ok from elsewhere brings the focus back to the field.
      dialog->PaperSize->setFocus();
      ui->informations.clear();
      dialog->Bar()->OkButton()->click();
      EXPECT_EQ(ui->informations, QStringList{c.message}) << c.field;
      EXPECT_EQ(QApplication::focusWidget(), field) << c.field;
    }
  }
}

}  // namespace
