// SPDX-License-Identifier: GPL-3.0-or-later
// The main window's print and layout commands reach the printing library.

#include "MainFixture.h"
#include "platform/base/IniFile.h"
#include "platform/report/ReportPrinter.h"
#include "print/Editlo.h"
#include "print/PrintCommands.h"
#include "print/Printft.h"
#include "print/Selectsl.h"

#include <QAction>
#include <QLineEdit>
#include <QSpinBox>

namespace {

// Plays the user against the main window: a test starts the window, installs a handler that
// receives the modal dialog and returns its result, then triggers a command. The outcome is read
// back from the window, the card panel and the INI file, so the handler has to be in place before
// the command runs.
class MainPrintTest : public MainFixture {};

TEST_F(MainPrintTest, ANewLayoutResizesTheCardAtTheCurrentZoomAndIsStored) {
  Start();
  window->ZoomSpinnerUpClick();  // 110 %
  ui->onModal = [](QDialog& dialog) {
    auto& layout = dynamic_cast<TEditCardLayout&>(dialog);
    EXPECT_FLOAT_EQ(layout.Fields().Width, 3.5f);
    layout.Fields().Width = 3.543f;
    layout.Fields().Height = 2.126f;
    layout.Fields().HPitch = 3.543f;
    layout.Fields().VPitch = 2.126f;
    return kModalOk;
  };
  // The menu entry is found by its object name and triggered, which runs the handler above before
  // this call returns.
  window->MenuEntry(QStringLiteral("ChangeCardLayout1"))->trigger();
  // Width went 3.5 to 3.543 inches. The INI file holds it as whole thousandths, 3543.
  EXPECT_FLOAT_EQ(window->SheetLayout().Width, 3.543f);
  // 340 x 204 at 100 %, scaled by 1.1.
  EXPECT_EQ(Panel().Width(), static_cast<int>(std::lround(340 * Panel().ScaleFactor())));
  EXPECT_EQ(Panel().Height(), static_cast<int>(std::lround(204 * Panel().ScaleFactor())));
  const TIniFile ini(IniFileName());
  EXPECT_EQ(ini.ReadInteger(QStringLiteral("Layout"), QStringLiteral("Width"), 0), 3543);
  EXPECT_EQ(ini.ReadInteger(QStringLiteral("Layout"), QStringLiteral("Height"), 0), 2126);
}

TEST_F(MainPrintTest, TheLayoutDialogStartsFromTheFileAndCancelChangesNothing) {
  Start();
  // Written after the window has started, so a 3 in the dialog shows that the file is read when
  // the dialog opens.
  TIniFile(IniFileName()).WriteInteger(QStringLiteral("Layout"), QStringLiteral("Across"), 3);
  int across = 0;
  ui->onModal = [&across](QDialog& dialog) {
    across = dynamic_cast<TEditCardLayout&>(dialog).Fields().Across;
    return kModalCancel;
  };
  window->ChangeCardLayout1Click();
  EXPECT_EQ(across, 3);
  EXPECT_EQ(Panel().Width(), 336);
}

TEST_F(MainPrintTest, FineTuningSavesTheNudgesOnOk) {
  Start();
  ui->onModal = [](QDialog& dialog) {
    auto& fine = dynamic_cast<TPrintFineTune&>(dialog);
    fine.TopMarginSpinnerUpClick();
    fine.TopMarginSpinnerUpClick();
    fine.HorizontalSpacingSpinnerDownClick();
    fine.OKButtonClick();
    // OKButtonClick has already set the dialog's result, so that result is passed on instead of a
    // fixed one.
    return dialog.result();
  };
  window->MenuEntry(QStringLiteral("PrinterFineTuning1"))->trigger();
  const TIniFile ini(IniFileName());
  // The up arrow moves the value towards "Decrease", the down arrow towards "Increase".
  EXPECT_EQ(ini.ReadInteger(QStringLiteral("Printer"), QStringLiteral("TopMarginNudge"), 0), -2);
  EXPECT_EQ(ini.ReadInteger(QStringLiteral("Printer"), QStringLiteral("HorizontalSpacing"), 0), 1);
  // Puts the nudges back to their defaults, so -2 and 1 do not carry over into a later test.
  PrintNudges() = TPrintNudges{};
}

TEST_F(MainPrintTest, PrintAndPreviewOpenTheirDialogs) {
  Start();
  QStringList shown;
  ui->onModal = [&shown](QDialog& dialog) {
    shown << dialog.objectName();
    return kModalCancel;
  };
  window->PrintButton().click();
  EXPECT_EQ(shown, QStringList{QStringLiteral("SelectSpecificLabels")});
  shown.clear();
  window->Previewbutton().click();
  // Stops here if no dialog came up, because first() needs a non-empty list.
  ASSERT_FALSE(shown.isEmpty());
  EXPECT_EQ(shown.first(), QStringLiteral("LabelPrinter"));
  for (const char* name : {"mnuPrint", "mnuPreview", "PrinterSetup1", "PrinterFineTuning1", "PrintOutlineTestPage1"})
    EXPECT_TRUE(window->MenuEntry(QLatin1String(name))->isEnabled()) << name;
}

// "Number of pages" prints what it shows: an emptied field, or 0, gets the range message and nothing prints.
TEST_F(MainPrintTest, AnEmptyOrZeroNumberOfPagesIsRefusedAndNothingPrints) {
  Start();
  struct Case {
    const char* text;
    bool prints;
  } cases[] = {{"", false}, {"0", false}, {"3", true}};
  for (const Case& c : cases) {
    ui->informations.clear();
    QStringList shown;
    int copies = -1;
    ui->onModal = [&](QDialog& dialog) {
      shown << dialog.objectName();
      if (auto* select = dynamic_cast<TSelectSpecificLabels*>(&dialog)) {
        select->pages->setValue(50);  // the last valid number, no longer shown once the field is overtyped
        select->pages->findChild<QLineEdit*>()->setText(QLatin1String(c.text));
        testing_support::KeyDown(select, Qt::Key_Return);
        if (select->result() != kModalOk) return kModalCancel;  // the user gives up
        copies = window->PrintCommands().ReportPrinter1().Copies();
        return kModalOk;
      }
      return kModalCancel;  // the status window: the print run would start here
    };
    window->PrintButton().click();
    EXPECT_EQ(ui->informations,
              c.prints ? QStringList() : QStringList{QStringLiteral("Number of pages must be between 1 and 99")})
        << "'" << c.text << "'";
    EXPECT_EQ(shown.size() > 1, c.prints) << "'" << c.text << "'";
    if (c.prints) {
      EXPECT_EQ(copies, 3);
    }
  }
}

}  // namespace
