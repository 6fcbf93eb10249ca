// SPDX-License-Identifier: GPL-3.0-or-later
// The card position dialog, the fine-tuning dialog and the bottom-margin warning.

#include "TestSupport.h"
#include "platform/report/ReportPrinter.h"
#include "print/Printft.h"
#include "print/Selectsl.h"
#include "print/Warnbot.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>
#include <QToolButton>

namespace {

// Drives the three printing dialogs without showing them and checks their geometry, texts, results
// and what they write back. The fixture owns the printer and the selection that each card position
// dialog is opened with, so a test can alter the selection first and read the printer's copies
// afterwards. The dialog's picture is painted into an image to read its pixels, and clicks are
// given in the same coordinates. The fine-tuning and margin dialogs need no fixture: they take
// their values in the constructor, and the nudges given to the former change only on Ok.
class SelectDialogTest : public ::testing::Test {
 protected:
  std::unique_ptr<TSelectSpecificLabels> Open(const TSheetLayout& layout = TSheetLayout()) {
    return std::make_unique<TSelectSpecificLabels>(printer, layout, selection);
  }

  QImage Drawing(TSelectSpecificLabels& dialog) {
    QImage image(200, 250, QImage::Format_RGB32);
    // Grey is none of the colours the dialog paints with, so a pixel still grey was left
    // untouched. The image is larger than the sheet, which ends at 173 by 221.
    image.fill(QColor(128, 128, 128));
    QPainter painter(&image);
    dialog.PaintBox1Paint(painter);
    return image;
  }

  testing_support::ScopedUI ui;
  TReportPrinter printer;
  TSelectedPositions selection = AllPositionsSelected();
};

TEST_F(SelectDialogTest, DrawsTheDefaultSheetAtOneFifthOfItsSize) {
  auto dialog = Open();
  EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Print Cards"));
  // One fifth of 96 pixels per inch is 19.2, so 8.5 by 11 inches come to 163.2 by 211.2, cut to
  // 163 by 211 and set 10 pixels in from the corner.
  EXPECT_EQ(dialog->SheetRect(), (TRect{10, 10, 173, 221}));
  EXPECT_EQ(dialog->Rectangle(0), (TRect{24, 19, 91, 57}));
  EXPECT_EQ(dialog->Rectangle(1).Left, 91);
  // Position 9 is the right-hand card of the fifth row. The row height is cut to 38 pixels before
  // it is multiplied: 19 + 4 * 38 = 171, where 4 * 38.4 would have given one more.
  EXPECT_EQ(dialog->Rectangle(9), (TRect{91, 171, 158, 209}));
  EXPECT_EQ(dialog->Bar()->HelpContext(), 2020);
  EXPECT_EQ(dialog->PrinterLabel->text(), printer.PrinterName());
  EXPECT_EQ(dialog->pages->value(), 1);
  EXPECT_EQ(dialog->pages->maximum(), 99);
}

TEST_F(SelectDialogTest, AnA4SheetIsDrawnNarrowerAndLonger) {
  TSheetLayout layout;
  ApplyPredefinedLayout(layout, 9);
  auto dialog = Open(layout);
  // An A4 sheet is 8.27 by 11.69 inches, which is 158.7 by 224.5 pixels at this scale. Fractions
  // are dropped, not rounded.
  EXPECT_EQ(dialog->SheetRect().Width(), 158);
  EXPECT_EQ(dialog->SheetRect().Height(), 224);
}

TEST_F(SelectDialogTest, SelectedPositionsAreRedAndOthersWhite) {
  // Changed before the dialog is opened, because the selection is handed over in the constructor.
  selection[1] = false;
  auto dialog = Open();
  QImage image = Drawing(*dialog);
  EXPECT_EQ(image.pixel(24, 19), qRgb(0, 0, 0));  // the frame
  EXPECT_EQ(image.pixel(50, 40), qRgb(255, 0, 0));
  EXPECT_EQ(image.pixel(120, 40), qRgb(255, 255, 255));
  // This point lies between the sheet's edge at 10 and the first card's left side at 24.
  EXPECT_EQ(image.pixel(15, 15), qRgb(255, 255, 255));  // the sheet
  EXPECT_EQ(image.pixel(5, 5), qRgb(128, 128, 128));    // outside it
}

TEST_F(SelectDialogTest, AClickFlipsThePositionUnderIt) {
  auto dialog = Open();
  testing_support::Press(dialog->PaintBox1, QPoint(50, 40));
  EXPECT_FALSE(dialog->Selection()[0]);
  // Painting again shows that the picture follows the selection and is not drawn once for good.
  EXPECT_EQ(Drawing(*dialog).pixel(50, 40), qRgb(255, 255, 255));
  testing_support::Press(dialog->PaintBox1, QPoint(50, 40));
  EXPECT_TRUE(dialog->Selection()[0]);
  // Rectangles are half-open: position 0 ends at 91 and position 1 starts there, so a click at x =
  // 91 flips exactly one card.
  dialog->FormMouseDown(91, 40);  // the shared edge belongs to the right-hand card
  EXPECT_TRUE(dialog->Selection()[0]);
  EXPECT_FALSE(dialog->Selection()[1]);
  dialog->FormMouseDown(5, 5);  // beside the cards: nothing
  // Only the ten positions of this layout are counted, as the selection has room for larger
  // layouts. Position 1 is the one left off.
  EXPECT_EQ(std::count(dialog->Selection().begin(), dialog->Selection().begin() + 10, true), 9);
}

TEST_F(SelectDialogTest, NoneThenOkAsksForACard) {
  // The Ok button and the Return key must both run the check for an empty selection, so each takes
  // a turn.
  for (bool enter : {false, true}) {
    // Messages pile up in the shared UI, so the list is emptied to let each turn expect exactly
    // one.
    ui->informations.clear();
    auto dialog = Open();
    dialog->Selectnone->click();
    if (enter)
      testing_support::KeyDown(dialog.get(), Qt::Key_Return);
    else
      dialog->Bar()->OkButton()->click();
    EXPECT_EQ(ui->informations, QStringList({"You must select at least one card to print"}));
    // A result of 0 means the dialog has not been closed, so the user can still choose cards and
    // press Ok again, as the next lines do.
    EXPECT_EQ(dialog->result(), 0);
    dialog->SelectAll->click();
    dialog->Bar()->OkButton()->click();
    EXPECT_EQ(dialog->result(), kModalOk);
    EXPECT_TRUE(dialog->Selection()[9]);
  }
}

// The number of sheets goes to the printer passed to the constructor, as its copy count, when Ok
// is accepted.
TEST_F(SelectDialogTest, OkSetsTheCopiesToTheSheetsChosen) {
  auto dialog = Open();
  dialog->pages->setValue(3);
  dialog->OKbuttonClick();
  EXPECT_EQ(dialog->result(), kModalOk);
  EXPECT_EQ(printer.Copies(), 3);
  EXPECT_EQ(printer.Orientation(), poPortrait);
}

TEST_F(SelectDialogTest, AnEmptiedPageCountIsRefusedOnEnterOkAndTab) {
  const QString message = QStringLiteral("Number of pages must be between 1 and 99");
  for (const char* way : {"Enter", "Ok", "Tab"}) {
    ui->informations.clear();
    auto dialog = Open();
    dialog->show();
    dialog->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(dialog.get()));
    dialog->pages->setValue(50);
    dialog->pages->setFocus();
    dialog->pages->findChild<QLineEdit*>()->clear();
    if (QLatin1String(way) == QLatin1String("Enter"))
      QTest::keyClick(dialog->pages, Qt::Key_Return);
    else if (QLatin1String(way) == QLatin1String("Tab"))
      QTest::keyClick(dialog->pages, Qt::Key_Tab);
    else
      dialog->Bar()->OkButton()->click();
    EXPECT_EQ(ui->informations, QStringList{message}) << way;
    EXPECT_EQ(dialog->result(), 0) << way << ": printed the last value";
    EXPECT_EQ(QApplication::focusWidget(), dialog->pages) << way;
    EXPECT_TRUE(dialog->pages->cleanText().isEmpty()) << way;
  }
}

TEST_F(SelectDialogTest, EscapeCancels) {
  auto dialog = Open();
  testing_support::KeyDown(dialog.get(), Qt::Key_Escape);
  EXPECT_EQ(dialog->result(), kModalCancel);
}

// Positions are counted along the rows: 23 = 7 * 3 + 2 is the third card of the eighth row. The
// pitches of 2.5 and 1.25 inches make exactly 48 and 24 pixels, so no fractions build up across
// the sheet.
TEST_F(SelectDialogTest, LargeLayoutsGetAPositionForEveryCard) {
  TSheetLayout layout;
  layout.Across = 3;
  layout.Down = 8;
  layout.Width = 2.5f;
  layout.HPitch = 2.5f;
  layout.Height = 1.25f;
  layout.VPitch = 1.25f;
  layout.LeftMargin = 0.5f;
  auto dialog = Open(layout);
  EXPECT_EQ(dialog->Rectangle(23), (TRect{10 + 9 + 2 * 48, 10 + 9 + 7 * 24, 10 + 9 + 2 * 48 + 48, 10 + 9 + 8 * 24}));
  dialog->FormMouseDown(dialog->Rectangle(23).Left + 2, dialog->Rectangle(23).Top + 2);
  // The selection starts with every position on, so one click just inside the last card turns it
  // off.
  EXPECT_FALSE(dialog->Selection()[23]);
}

TEST(FineTuneTest, LabelsSayHowFarEachNudgeMoves) {
  struct Case {
    int n;
    QString text;
  } cases[] = {
      {-3, QStringLiteral("Decrease by 3/32\"")},  {0, QStringLiteral("None")},
      {8, QStringLiteral("Increase by 8/32\"")},   {-8, QStringLiteral("Decrease by 8/32\"")},
      {12, QStringLiteral("Increase by 12/32\"")},  // beyond the arrows, read from the preferences
  };
  // The sign picks the word and the size is given in 32nds of an inch, not reduced: 8 stays 8/32.
  for (const Case& c : cases) EXPECT_EQ(NudgeText(c.n), c.text);
  // The four values follow the order of the groups: top margin, left margin, vertical spacing,
  // horizontal spacing. Different values make a swapped label show up.
  TPrintNudges nudges{-3, 0, 8, 1};
  TPrintFineTune dialog(nudges);
  EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Printer Fine-Tuning"));
  QStringList labels, titles;
  for (QLabel* l : dialog.ValueLabels) labels << l->text();
  // The cast is unchecked, so it relies on every entry of Groups being a group box.
  for (QWidget* g : dialog.Groups) titles << static_cast<QGroupBox*>(g)->title();
  EXPECT_EQ(labels, QStringList({"Decrease by 3/32\"", "None", "Increase by 8/32\"", "Increase by 1/32\""}));
  EXPECT_EQ(titles, QStringList({"Top Margin nudge", "Left Margin nudge", "Vertical Spacing", "Horizontal Spacing"}));
  EXPECT_EQ(
      dialog.Explanations[2]->text(),
      QStringLiteral("Increase or decrease to adjust vertical spacing between cards.( You may need to adjust this "
                     "if printing \"creeps\" between the top and bottom cards.)"));
  EXPECT_EQ(dialog.Bar()->HelpContext(), 2103);
}

// In each pair of arrows, index 0 is up and lowers the value, while index 1 is down and raises it.
// At 8 and -8 a further click does nothing; -7 still moves to -8 and 0 to 1.
TEST(FineTuneTest, ArrowsStopAtEightEitherWay) {
  TPrintNudges nudges{8, -8, -7, 0};
  TPrintFineTune dialog(nudges);
  dialog.Spinners[0][1]->click();  // down at 8
  dialog.Spinners[1][0]->click();  // up at -8
  dialog.Spinners[2][0]->click();  // up at -7
  dialog.Spinners[3][1]->click();  // down at 0
  EXPECT_EQ(dialog.Values(), (TPrintNudges{8, -8, -8, 1}));
  EXPECT_EQ(dialog.ValueLabels[2]->text(), QStringLiteral("Decrease by 8/32\""));
  EXPECT_EQ(nudges, (TPrintNudges{8, -8, -7, 0}));  // nothing changes before Ok
  dialog.Bar()->OkButton()->click();
  EXPECT_EQ(dialog.result(), kModalOk);
  EXPECT_EQ(nudges, (TPrintNudges{8, -8, -8, 1}));
}

// Default clears only the values held by the dialog. The caller's nudges are written on Ok alone,
// so cancelling afterwards leaves them as they were.
TEST(FineTuneTest, DefaultThenCancelKeepsTheStoredNudges) {
  TPrintNudges nudges{3, 2, 1, -1};
  TPrintFineTune dialog(nudges);
  dialog.DefaultButton->click();
  EXPECT_EQ(dialog.Values(), TPrintNudges());
  EXPECT_EQ(dialog.ValueLabels[0]->text(), QStringLiteral("None"));
  dialog.Bar()->CancelButton()->click();
  EXPECT_EQ(dialog.result(), kModalCancel);
  EXPECT_EQ(nudges, (TPrintNudges{3, 2, 1, -1}));
}

TEST(WarnBottomMarginTest, ShowsTheMarginAndWhatItCutsOff) {
  // The second value is the part of the margin that is cut off. In floating point 0.6 - 0.5 is
  // slightly below 0.1, and showing three decimals rounds it to 0.100.
  TWarnBottomMargin dialog(0.6, 0.6 - 0.5);
  EXPECT_EQ(dialog.windowTitle(), QStringLiteral("ALERT"));
  EXPECT_TRUE(dialog.Lines[0]->text().endsWith(QStringLiteral(": 0.600 inches")));
  EXPECT_TRUE(dialog.Lines[1]->text().endsWith(QStringLiteral("approximately: 0.100 inches")));
  EXPECT_TRUE(dialog.Lines[3]->text().startsWith(QStringLiteral("(Note: some printers")));
  EXPECT_EQ(dialog.DontShowCheck->text(), QStringLiteral("Don't show this warning again"));
  EXPECT_EQ(dialog.OKButton->text(), QStringLiteral("Continue"));
  EXPECT_TRUE(dialog.OKButton->isDefault());
  EXPECT_EQ(dialog.Cancelbutton->text(), QStringLiteral("Cancel Printing"));
  testing_support::KeyDown(&dialog, Qt::Key_Escape);
  EXPECT_EQ(dialog.result(), kModalCancel);
}

}  // namespace
