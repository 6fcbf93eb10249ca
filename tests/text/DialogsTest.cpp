// SPDX-License-Identifier: GPL-3.0-or-later
// The text dialogs and their shared frame: bottom bar, modal results, help,
// what's-this texts, centring; the multi-line editor's limit; the colour list.

#include "TestSupport.h"
#include "core/ColDrop.h"
#include "platform/graphics/Graphics.h"
#include "platform/widgets/DialogBar.h"
#include "platform/widgets/Help.h"
#include "platform/widgets/WhatsThisHelp.h"
#include "text/Kvgbctext.h"
#include "text/Kvgettext.h"
#include "text/Kvmlted.h"

#include <gtest/gtest.h>
#include <QAbstractItemView>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTextBrowser>
#include <QToolButton>
#include <QWhatsThis>

namespace {

// Separators are left out, so the last text in the list is the last real command, and the order is
// that of the menu.
QStringList ActionTexts(const QMenu& menu) {
  QStringList out;
  for (const QAction* a : menu.actions())
    if (!a->isSeparator()) out << a->text();
  return out;
}

// The main window the dialogs centre over, for the life of a test.
class MainWindowFixture : public ::testing::Test {
 protected:
  // The fixed geometry gives the centring test known numbers to work with. The pointer set here is
  // shared by the whole program, not held by one dialog, so it has to be in place before a test
  // creates its dialog.
  void SetUp() override {
    main.setGeometry(100, 80, 800, 600);
    UserInteraction::SetMainWindow(&main);
  }
  // The pointer refers to a member of this fixture, which dies after TearDown. Without the reset,
  // dialogs built by later tests that have no fixture would meet a dangling main window.
  void TearDown() override { UserInteraction::SetMainWindow(nullptr); }
  QWidget main;
};

}  // namespace

// Adds nothing of its own; it gives the frame tests their suite name and the registered main
// window.
class DialogFrameTest : public MainWindowFixture {};

TEST_F(DialogFrameTest, BarHoldsOkCancelHelpAndWhatsThisAtTheirPlaces) {
  TGetLabelText dialog;
  TDialogBar* bar = dialog.Bar();
  ASSERT_NE(bar, nullptr);
  EXPECT_EQ(bar->height(), 49);
  // QRect::bottom() is top + height - 1, so a bar that ends flush with the dialog has its bottom
  // at height() - 1.
  EXPECT_EQ(bar->geometry().bottom(), dialog.height() - 1);
  EXPECT_EQ(bar->width(), dialog.width());
  EXPECT_EQ(bar->OkButton()->text(), QStringLiteral("Ok"));
  EXPECT_EQ(bar->CancelButton()->text(), QStringLiteral("Cancel"));
  EXPECT_EQ(bar->HelpButton()->text(), QStringLiteral("Help"));
  // This button carries only an icon, so the empty text and the non-null icon are checked
  // together.
  EXPECT_TRUE(bar->WhatsThisButton()->text().isEmpty());
  EXPECT_FALSE(bar->WhatsThisButton()->icon().isNull());
  EXPECT_EQ(bar->OkButton()->x(), 16);
  EXPECT_EQ(bar->CancelButton()->x(), 96);
  EXPECT_EQ(bar->HelpButton()->x(), 213);
  EXPECT_EQ(bar->WhatsThisButton()->x(), 289);
  EXPECT_TRUE(bar->OkButton()->isDefault());
  EXPECT_EQ(bar->OkButton()->whatsThis(), QStringLiteral("Click to accept and return to the previous screen"));
  EXPECT_EQ(bar->CancelButton()->whatsThis(), QStringLiteral("Click to cancel and return to the previous screen"));
  EXPECT_EQ(bar->HelpButton()->whatsThis(), QStringLiteral("Click to bring up Windows Help for the program"));
  // Resizing keeps the bar at the bottom.
  dialog.show();
  dialog.resize(500, 300);
  // The bar keeps its 49 pixels, so at a dialog height of 300 its top is at 251, and its width
  // follows to 500.
  EXPECT_EQ(bar->geometry(), QRect(0, 300 - 49, 500, 49));
}

TEST_F(DialogFrameTest, OkGivesOneAndCancelEscapeAndClosingGiveTwo) {
  // Each name serves twice: as the message when a check fails and as the key that decides which
  // result is expected.
  const std::vector<std::pair<const char*, std::function<void(TGetLabelText&)>>> ways = {
      {"Ok", [](TGetLabelText& d) { d.Bar()->OkButton()->click(); }},
      {"Cancel", [](TGetLabelText& d) { d.Bar()->CancelButton()->click(); }},
      {"Escape", [](TGetLabelText& d) { QTest::keyClick(&d, Qt::Key_Escape); }},
      {"close", [](TGetLabelText& d) { d.close(); }},
  };
  for (const auto& [name, act] : ways) {
    // A new dialog for each way of closing, so the result of one cannot carry over to the next.
    TGetLabelText dialog;
    dialog.show();
    act(dialog);
    // Cancelling gives 2, not Qt's own Rejected, which is 0. Since 0 is also the result of a
    // dialog that nobody has finished yet, the two states stay distinct.
    EXPECT_EQ(dialog.result(), QLatin1String(name) == QLatin1String("Ok") ? 1 : 2) << name;
  }
}

TEST_F(DialogFrameTest, ReturnInTheEditPressesOk) {
  TGetLabelText dialog;
  dialog.show();
  // The key goes to the edit, not to the dialog, so a result of 1 shows that the edit lets Return
  // through to the default button.
  QTest::keyClick(dialog.LabelText, Qt::Key_Return);
  EXPECT_EQ(dialog.result(), 1);
}

TEST_F(DialogFrameTest, HelpOpensTheTopicPage) {
  // The row holds a factory rather than a dialog, so each dialog is created only when its turn
  // comes and is gone before the next one.
  struct Row {
    std::function<QDialog*()> make;
    int topic;
  };
  const Row rows[] = {{[] { return new TGetLabelText; }, 40004},
                      {[] { return new TGetBCLabelText; }, 40004},
                      {[] { return new TMultiLineTextEditor; }, 40001}};
  for (const Row& row : rows) {
    std::unique_ptr<QDialog> dialog(row.make());
    // The factories return plain QDialog pointers, while Bar() belongs to TModalDialog. A dialog
    // that does not derive from it yields null, and the assertion stops the test before the
    // pointer is used.
    auto* modal = dynamic_cast<TModalDialog*>(dialog.get());
    ASSERT_NE(modal, nullptr);
    EXPECT_EQ(modal->Bar()->HelpContext(), row.topic);
    modal->Bar()->HelpButton()->click();
    // The browser is fetched only after the click, because it is the click that has to bring it up
    // with the right page.
    QTextBrowser* help = HelpBrowser();
    ASSERT_NE(help, nullptr);
    EXPECT_EQ(help->source(), QUrl(QStringLiteral("qrc:/help/%1.html").arg(row.topic)));
    EXPECT_FALSE(help->toPlainText().trimmed().isEmpty());
    EXPECT_TRUE(help->isVisible());
    EXPECT_EQ(dialog->result(), 0);  // help does not close the dialog
  }
}

TEST(HelpPages, EveryTopicOfTheTextDialogsHasItsOwnPage) {
  // The page address is built from the topic number alone: 40008 gives qrc:/help/40008.html.
  for (int topic : {40001, 40004, 40008})
    EXPECT_EQ(HelpPageUrl(topic).toString(), QStringLiteral("qrc:/help/%1.html").arg(topic));
  // A topic without a page opens the contents instead of an empty window.
  EXPECT_EQ(HelpPageUrl(12345), HelpContentsUrl());
  ShowHelpContents();
  ASSERT_NE(HelpBrowser(), nullptr);
  EXPECT_TRUE(HelpBrowser()->toPlainText().contains(QStringLiteral("Orvanel Help")));
}

TEST_F(DialogFrameTest, WhatsThisButtonLetsTheUserPickAControl) {
  TGetLabelText dialog;
  // What's-this mode belongs to the application, not to a dialog. If it were already on, the check
  // after the click would prove nothing.
  ASSERT_FALSE(QWhatsThis::inWhatsThisMode());
  dialog.Bar()->WhatsThisButton()->click();
  EXPECT_TRUE(QWhatsThis::inWhatsThisMode());
  // Leaving the mode is part of the test's clean-up, since otherwise it would still be on when the
  // next test starts.
  QWhatsThis::leaveWhatsThisMode();
}

TEST_F(DialogFrameTest, ShownWhatsThisTextsEndWithTheLineThatOpensTheHelpTopic) {
  TGetLabelText dialog;
  // Taken before show(), because showing the dialog is what adds the help line to the texts.
  // Afterwards the original wording could no longer be read on its own.
  const QString own = dialog.LabelText->whatsThis();
  dialog.show();
  // The casts give both entries the same type, which the braced list needs in order to be deduced.
  // The edit and the button stand for the dialog's own controls and those of the bar.
  for (QWidget* control : {static_cast<QWidget*>(dialog.LabelText), static_cast<QWidget*>(dialog.Bar()->OkButton())}) {
    const QString text = control->whatsThis();
    EXPECT_TRUE(text.contains(QStringLiteral("Click here or press F1 for more..."))) << text.toStdString();
    // The topic is read back out of the text itself, so this checks the link's target and not just
    // its visible wording.
    EXPECT_EQ(WhatsThisTopic(text), dialog.Bar()->HelpContext());
  }
  // The original text may be embedded as HTML or as it was, so either form is accepted.
  EXPECT_TRUE(dialog.LabelText->whatsThis().contains(own.toHtmlEscaped()) ||
              dialog.LabelText->whatsThis().contains(own));
  dialog.hide();
  dialog.show();
  // A second show() must recognise a text that already has the line; adding it blindly would give
  // a count of 2 here.
  EXPECT_EQ(dialog.LabelText->whatsThis().count(QStringLiteral("Click here or press F1")), 1) << "added once";
}

TEST_F(DialogFrameTest, ControlsOfferWhatsThisInTheirContextMenus) {
  TGetLabelText dialog;
  // The caller owns the menu that is returned, hence the unique_ptr.
  std::unique_ptr<QMenu> editMenu(CreateWhatsThisMenu(*dialog.LabelText));
  const QStringList entries = ActionTexts(*editMenu);
  ASSERT_FALSE(entries.isEmpty());
  EXPECT_EQ(entries.last(), QStringLiteral("What's this?"));
  EXPECT_GT(entries.size(), 1);  // the edit keeps its cut, copy and paste
  std::unique_ptr<QMenu> buttonMenu(CreateWhatsThisMenu(*dialog.Bar()->OkButton()));
  // A button has no standard menu to extend, so the what's-this entry stands alone, while the edit
  // has it after its usual commands.
  EXPECT_EQ(ActionTexts(*buttonMenu), QStringList{QStringLiteral("What's this?")});
  EXPECT_EQ(dialog.LabelText->contextMenuPolicy(), Qt::CustomContextMenu);
  // The request shows the menu without blocking.
  dialog.show();
  // With the custom policy Qt emits this signal on a right click instead of opening the standard
  // menu. Emitting it by hand takes the same path without a mouse. A menu run by a blocking exec()
  // would hold the test on this line.
  emit dialog.LabelText->customContextMenuRequested(QPoint(5, 5));
  QMenu* shown = nullptr;
  // The handler hands no menu back, so it is looked for among the top-level widgets, where a popup
  // appears. Hidden menus are skipped, as others may still exist.
  for (QWidget* w : QApplication::topLevelWidgets())
    if (auto* m = qobject_cast<QMenu*>(w); m && m->isVisible()) shown = m;
  ASSERT_NE(shown, nullptr);
  EXPECT_EQ(ActionTexts(*shown).last(), QStringLiteral("What's this?"));
  shown->close();
}

TEST_F(DialogFrameTest, DialogsCentreOverTheMainWindow) {
  const std::vector<std::function<QDialog*()>> makers = {
      [] { return new TGetLabelText; }, [] { return new TGetBCLabelText; }, [] { return new TMultiLineTextEditor; }};
  for (const auto& make : makers) {
    std::unique_ptr<QDialog> dialog(make());
    const QRect m = main.frameGeometry();
    // The dialogs are never shown here, so the position has to be right from creation. Without
    // window frames, a dialog of 356 by 133 over the main window at (100, 80), 800 by 600, lands
    // at x = 100 + 444 / 2 = 322 and y = 80 + 467 / 2 = 313, the half pixel being dropped.
    EXPECT_EQ(dialog->pos(), QPoint(m.left() + (m.width() - dialog->frameGeometry().width()) / 2,
                                    m.top() + (m.height() - dialog->frameGeometry().height()) / 2))
        << dialog->windowTitle().toStdString();
  }
}

TEST_F(DialogFrameTest, DialogsHaveNoTitleBarButtons) {
  TGetLabelText dialog;
  const Qt::WindowFlags flags = dialog.windowFlags();
  EXPECT_FALSE(flags & Qt::WindowCloseButtonHint);
  EXPECT_FALSE(flags & Qt::WindowContextHelpButtonHint);
  EXPECT_FALSE(flags & Qt::WindowMinMaxButtonsHint);
  EXPECT_EQ(dialog.font().pixelSize(), 11);
}

TEST(TextDialogs, SingleLineTextDialogLayout) {
  TGetLabelText dialog;
  EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Text"));
  EXPECT_EQ(dialog.size(), QSize(356, 133));
  EXPECT_EQ(dialog.Label1->text(), QStringLiteral("Enter Text"));
  EXPECT_EQ(dialog.Label1->pos(), QPoint(8, 16));
  EXPECT_EQ(dialog.LabelText->geometry(), QRect(7, 32, 321, 21));
  // The text can be compared whole because the dialog has not been shown yet; show() adds the help
  // line to it.
  EXPECT_EQ(dialog.LabelText->whatsThis(), QStringLiteral("Enter the text you wish displayed here"));
  dialog.show();
  QApplication::setActiveWindow(&dialog);
  EXPECT_EQ(dialog.focusWidget(), dialog.LabelText);
}

TEST(TextDialogs, TheCardTextDropDownIsNoWiderThanAThirdOfTheScreen) {
  TGetBCLabelText dialog;
  const QString longValue = QStringLiteral("Unit 4, The Old Sawmill, Long Lane, Little Snoring, Fakenham, Norfolk, ") +
                            QStringLiteral("NR21 0AA, United Kingdom of Great Britain and Northern Ireland");
  dialog.SetPersonalValues({QStringLiteral("Ann"), longValue});
  dialog.show();
  const int third = dialog.screen()->availableGeometry().width() / 3;
  ASSERT_GT(QFontMetrics(dialog.PersonalInfoCombo->font()).horizontalAdvance(longValue), third)
      << "the value must be longer than the limit for this to show anything";
  dialog.PersonalInfoCombo->showPopup();
  QWidget* list = dialog.PersonalInfoCombo->view()->window();
  ASSERT_TRUE(list->isVisible());
  EXPECT_LE(list->width(), third);
  EXPECT_GE(list->width(), dialog.PersonalInfoCombo->width());
  EXPECT_EQ(dialog.PersonalInfoCombo->itemData(1, Qt::ToolTipRole).toString(), longValue);
  dialog.PersonalInfoCombo->hidePopup();
}

TEST(TextDialogs, CardTextDialogLayout) {
  TGetBCLabelText dialog;
  EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Text"));
  EXPECT_EQ(dialog.Label1->pos(), QPoint(7, 10));
  EXPECT_EQ(dialog.LabelText->geometry(), QRect(6, 26, 321, 21));
  EXPECT_EQ(dialog.Label2->text(), QStringLiteral("or select personal information"));
  EXPECT_EQ(dialog.Label2->pos(), QPoint(8, 58));
  EXPECT_EQ(dialog.PersonalInfoCombo->geometry(), QRect(7, 74, 204, 22));
  // Personal information can only be picked from the list; free text belongs in the edit above.
  EXPECT_FALSE(dialog.PersonalInfoCombo->isEditable());
  EXPECT_EQ(dialog.LabelText->whatsThis(), QStringLiteral("Enter the text you wish displayed here"));
  EXPECT_EQ(dialog.Bar()->HelpButton()->x(), 213);
  EXPECT_EQ(dialog.Bar()->WhatsThisButton()->x(), 289);
}

// ---------------------------------------------------------------- multi-line editor

TEST(MultiLineEditor, LayoutAndTexts) {
  TMultiLineTextEditor dialog;
  EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Multi-line Text Editor"));
  // The editor places these two buttons differently from the single-line dialogs, which have them
  // at 213 and 289.
  EXPECT_EQ(dialog.Bar()->HelpButton()->x(), 206);
  EXPECT_EQ(dialog.Bar()->WhatsThisButton()->x(), 284);
  EXPECT_EQ(dialog.Memo->whatsThis(),
            QStringLiteral("Enter the multi-line text here. You will be able to enter a maximum of 255 characters."));
  EXPECT_EQ(dialog.Memo->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
  EXPECT_EQ(dialog.Memo->lineWrapMode(), QPlainTextEdit::WidgetWidth);
  // The memo fills the area above the bar and follows the dialog's size.
  EXPECT_EQ(dialog.Memo->geometry(), QRect(0, 0, dialog.width(), dialog.height() - 49));
  dialog.show();
  dialog.resize(400, 300);
  // The memo gets what the bar leaves: 300 - 49 = 251 pixels of height over the full width of 400.
  EXPECT_EQ(dialog.Memo->geometry(), QRect(0, 0, 400, 251));
}

TEST(MultiLineEditor, TypingStopsAt254Characters) {
  TMultiLineTextEditor dialog;
  dialog.show();
  // Of the 260 keys the first 254 are taken and the last six are dropped one by one; the text
  // already there stays as it is.
  QTest::keyClicks(dialog.Memo, QString(260, QLatin1Char('a')));
  EXPECT_EQ(dialog.Memo->toPlainText(), QString(254, QLatin1Char('a')));
  // Deleting makes room again.
  QTest::keyClick(dialog.Memo, Qt::Key_Backspace);
  QTest::keyClicks(dialog.Memo, QStringLiteral("bc"));
  // Backspace leaves 253 characters, so "b" fills the last place and "c" is refused.
  EXPECT_EQ(dialog.Memo->toPlainText(), QString(253, QLatin1Char('a')) + QLatin1Char('b'));
}

TEST(MultiLineEditor, LineBreaksCountAsTwo) {
  TMultiLineTextEditor dialog;
  dialog.show();
  QTest::keyClicks(dialog.Memo, QString(250, QLatin1Char('a')));
  QTest::keyClick(dialog.Memo, Qt::Key_Return);  // 252
  QTest::keyClicks(dialog.Memo, QStringLiteral("bcd"));
  // After 250 letters and a break the count is 252, so "b" and "c" bring it to 254 and "d" finds
  // no room. The plain text shows the break as a single "\n", which makes it one character shorter
  // than the counted length.
  EXPECT_EQ(dialog.Memo->toPlainText(), QString(250, QLatin1Char('a')) + QStringLiteral("\nbc"));
  EXPECT_EQ(dialog.Memo->TextLength(), 254);
  QTest::keyClick(dialog.Memo, Qt::Key_Return);
  // Return is refused at the limit as well, so there are still just the long line and "bc".
  EXPECT_EQ(dialog.Lines().size(), 2);
}

TEST(MultiLineEditor, PasteIsCutToTheRoomLeft) {
  TMultiLineTextEditor dialog;
  dialog.show();
  QTest::keyClicks(dialog.Memo, QString(250, QLatin1Char('a')));
  QApplication::clipboard()->setText(QStringLiteral("123456"));
  dialog.Memo->paste();
  // A paste that is too long is shortened, not rejected: 254 - 250 leaves room for four of the six
  // characters.
  EXPECT_EQ(dialog.Memo->toPlainText(), QString(250, QLatin1Char('a')) + QStringLiteral("1234"));
}

TEST(MultiLineEditor, LongerTextFromTheObjectIsShownWhole) {
  TMultiLineTextEditor dialog;
  // With two for each line break this counts as 200 + 2 + 0 + 2 + 100 = 304, well over the limit.
  // The empty middle line checks that blank lines survive the round trip.
  const QStringList lines = {QString(200, QLatin1Char('x')), QString(), QString(100, QLatin1Char('y'))};
  dialog.SetLines(lines);
  EXPECT_EQ(dialog.Lines(), lines);
  dialog.show();
  QTest::keyClicks(dialog.Memo, QStringLiteral("z"));  // already past the limit: typing is refused
  EXPECT_EQ(dialog.Lines(), lines);
}

TEST(MultiLineEditor, LinesAreTheMemosLines) {
  TMultiLineTextEditor dialog;
  dialog.Memo->setPlainText(QStringLiteral("one\ntwo\n"));
  // The break at the end closes "two" and does not open a third, empty line.
  EXPECT_EQ(dialog.Lines(), (QStringList{"one", "two"}));
  dialog.Memo->clear();
  // An empty memo gives no lines at all, not one empty line.
  EXPECT_TRUE(dialog.Lines().isEmpty());
  TFont font;
  font.SetName(QStringLiteral("Courier New"));
  font.SetSize(14);
  font.SetColor(clMaroon);
  dialog.SetMemoFont(font);
  // The font's Height() is negative here, as for a height that measures the characters, so its
  // negation is the size in pixels.
  EXPECT_EQ(dialog.Memo->font().pixelSize(), -font.Height());
  EXPECT_EQ(dialog.Memo->palette().color(QPalette::Text), QColor(128, 0, 0));
}

// ---------------------------------------------------------------- colour drop-down

TEST(ColorDrop, ListsTheEighteenColoursInOrder) {
  TColorDrop drop;
  ASSERT_EQ(drop.count(), 18);
  const QStringList names = {"Black", "Maroon",  "Green",  "Olive",      "Navy",      "Purple",
                             "Teal",  "Gray",    "Silver", "Red",        "Lime",      "Yellow",
                             "Blue",  "Fuchsia", "Aqua",   "Light Gray", "Dark Gray", "White"};
  // The lowest byte of a TColor is red and the third is blue: 255 is Red, 16711680 (0xFF0000) is
  // Blue, and 32896 = 128 + 32768 mixes red and green into Olive. Two values occur twice: 12632256
  // at 8 and 15, 8421504 at 7 and 16.
  const TColor colors[] = {0,   128,   32768, 32896,    8388608,  8388736,  8421376,  8421504, 12632256,
                           255, 65280, 65535, 16711680, 16711935, 16776960, 12632256, 8421504, 16777215};
  for (int i = 0; i < 18; ++i) {
    EXPECT_EQ(drop.itemText(i), names[i]);
    EXPECT_EQ(drop.itemData(i).toInt(), colors[i]);
  }
  EXPECT_FALSE(drop.isEditable());
  EXPECT_EQ(drop.currentIndex(), 0);
  EXPECT_EQ(drop.SelectedColor(), clBlack);
}

TEST(ColorDrop, SelectingAColourTakesTheFirstEntryAndIgnoresUnknownOnes) {
  TColorDrop drop;
  // This value belongs to both Silver (8) and Light Gray (15); the lower index wins.
  drop.SetSelectedColor(12632256);
  EXPECT_EQ(drop.currentText(), QStringLiteral("Silver"));
  drop.SetSelectedColor(8421504);
  EXPECT_EQ(drop.currentText(), QStringLiteral("Gray"));
  // A colour outside the list changes neither the shown entry nor the stored value, so both remain
  // as the call before left them.
  drop.SetSelectedColor(0x00123456);
  EXPECT_EQ(drop.currentText(), QStringLiteral("Gray"));
  EXPECT_EQ(drop.SelectedColor(), 8421504);
}

TEST(ColorDrop, UserPickSetsTheColourThenReports) {
  TColorDrop drop;
  // No listed colour is -1, so this value means that no report has come yet.
  TColor seen = -1;
  // The callback reads the colour back from the control, so it sees the new one only if the
  // control stores it before reporting.
  drop.OnChange = [&] { seen = drop.SelectedColor(); };
  drop.SetSelectedColor(clRed);
  EXPECT_EQ(seen, -1);  // set by code: no change event
  drop.setCurrentIndex(15);
  // Qt emits activated() for a pick by the user, not for setCurrentIndex(), so the test has to
  // send it to imitate one.
  emit drop.activated(15);
  EXPECT_EQ(seen, 12632256);
  EXPECT_EQ(drop.SelectedColor(), 12632256);
  // The keyboard on the closed list picks too.
  QTest::keyClick(&drop, Qt::Key_Down);
  // Down moves from entry 15 to 16, Dark Gray, and the callback runs without the list having been
  // opened.
  EXPECT_EQ(seen, 8421504);
}

TEST(ColorDrop, ItemHeightIsTheCharacterHeightPlusFour) {
  TColorDrop drop;
  QFont font(QStringLiteral("Arial"));
  font.setPixelSize(11);
  drop.setFont(font);
  EXPECT_EQ(drop.ItemHeight(), 15);
  font.setPixelSize(20);
  drop.setFont(font);
  EXPECT_EQ(drop.ItemHeight(), 24);
  QStyleOptionViewItem option;
  option.font = font;
  // The delegate must give the same height as ItemHeight(), or the rows of the open list would not
  // match what DrawItem paints: 20 + 4 = 24.
  EXPECT_EQ(drop.itemDelegate()->sizeHint(option, drop.model()->index(3, 0)).height(), 24);
  EXPECT_GE(drop.height(), 24);
  font.setPointSize(9);  // a point size: 12 pixels at 96 per inch
  drop.setFont(font);
  // A font set in points has no pixel size (Qt returns -1), so the height has to be converted
  // first: 9 * 96 / 72 = 12, plus 4 is 16.
  EXPECT_EQ(drop.ItemHeight(), 16);
}

TEST(ColorDrop, ItemShowsASwatchAndTheName) {
  TColorDrop drop;
  QFont font(QStringLiteral("Arial"));
  font.setPixelSize(11);
  drop.setFont(font);
  const int h = drop.ItemHeight();
  const QColor base = drop.palette().color(QPalette::Base), ink = drop.palette().color(QPalette::Text);
  const QColor highlight = drop.palette().color(QPalette::Highlight),
               highlightInk = drop.palette().color(QPalette::HighlightedText);
  for (bool selected : {false, true}) {
    SCOPED_TRACE(selected);
    // The image is two rows high and filled with a colour the item does not use, so painting above
    // the item's own row would show.
    QImage image(120, 2 * h, QImage::Format_RGB32);
    image.fill(Qt::magenta);
    {
      // The inner block ends the painter before the pixels are read.
      QPainter painter(&image);
      drop.DrawItem(painter, QRect(0, h, 120, h), 9, selected);  // "Red" in the second row
    }
    const int top = h;
    // A selected item takes both its background and its outline from the highlight colours; the
    // swatch keeps its own fill.
    const QColor background = selected ? highlight : base, outline = selected ? highlightInk : ink;
    EXPECT_EQ(image.pixelColor(0, top), background);
    EXPECT_EQ(image.pixelColor(119, top + h - 1), background);
    EXPECT_EQ(image.pixelColor(0, top - 1), QColor(Qt::magenta));  // nothing outside the item
    // The swatch: (4, T + 2) to (h, B - 2), right and bottom excluded, outlined, filled with the colour.
    EXPECT_EQ(image.pixelColor(4, top + 2), outline);
    // With h = 15 the excluded right edge is 15 and the excluded bottom edge is 13, so the last
    // outlined pixel is at column 14, row 12, which is h - 1 and h - 3.
    EXPECT_EQ(image.pixelColor(h - 1, top + h - 3), outline);
    EXPECT_EQ(image.pixelColor(h, top + h / 2), background);
    EXPECT_EQ(image.pixelColor(3, top + h / 2), background);
    // At h = 15 this is column 9, row 7, well inside the outline.
    EXPECT_EQ(image.pixelColor(h / 2 + 2, top + h / 2), QColor(Qt::red));
    EXPECT_EQ(image.pixelColor(h / 2 + 2, top + 1), background);
    // The name starts at h + 4: nothing drawn between the swatch and it.
    for (int x = h; x < h + 4; ++x)
      for (int y = top; y < top + h; ++y) ASSERT_EQ(image.pixelColor(x, y), background) << x << "," << y;
    // Glyph shapes depend on the fonts installed, so it is enough that some pixel from column h +
    // 4 on differs from the background.
    bool named = false;
    for (int x = h + 4; x < 120 && !named; ++x)
      for (int y = top; y < top + h; ++y) named = named || image.pixelColor(x, y) != background;
    EXPECT_TRUE(named);
  }
}
