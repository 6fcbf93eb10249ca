// SPDX-License-Identifier: GPL-3.0-or-later
// Building the main window's controls: the tool bar, the command bar and the menus.

#include "app/Main.h"

#include "app/ToolIcons.h"
#include "platform/widgets/DialogBar.h"
#include "platform/widgets/Guard.h"
#include "platform/widgets/WhatsThisHelp.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QButtonGroup>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenuBar>
#include <QStyle>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWhatsThis>

namespace {

// One row describes one button of the tool bar. The state also serves as the button's id in the
// group, the name becomes its object name, and the hint may hold a carriage return that Hint turns
// into a line break.
struct ToolEntry {
  TLPanelState state;
  const char* name;
  const char* hint;
  const char* help;
};

// The drawing tools in tool-bar order; a tool shows once its objects exist.
constexpr ToolEntry kTools[] = {
    {psPointing, "Pointerbutton", "Selection tool",
     "Selection tool. Click an object to select it, drag it to move it, drag its handles to size it. Hold Shift "
     "to add objects to the selection, or drag a frame round several objects."},
    {psLabel, "DrawLabelButton", "Text tool",
     "Text tool. Drag a rectangle on the card to place a line of text. Right-click the text for its font, colour, "
     "3D effects and your personal information."},
    {psMultiLineLabel, "DrawMLTextButton", "Multi-line text tool",
     "Multi-line text tool. Drag a rectangle on the card for a block of text that wraps inside it."},
    {psSymbolLabel, "DrawSymbolButton", "Symbol tool",
     "Symbol tool. Drag a rectangle on the card to place one character of a symbol font."},
    {psRectangle, "DrawRectanglebutton", "Rectangle tool", "Rectangle tool. Drag on the card to draw a rectangle."},
    {psEllipse, "DrawEllipseButton", "Ellipse tool", "Ellipse tool. Drag on the card to draw an ellipse or a circle."},
    {psRoundRectangle, "DrawRoundrectbutton", "Round Rectangle tool",
     "Round Rectangle tool. Drag on the card to draw a rectangle with rounded corners."},
    {psLine, "DrawLinebutton", "Line Tool", "Line tool. Drag on the card to draw a straight line."},
    {psImage, "DrawImageButton", "Clip Art Tool",
     "Clip Art tool. Drag a rectangle on the card, then choose a picture to place in it."},
    {psSuperShape, "DrawSupershape", "Supershape tool \rMulti-purpose shapes and surfaces",
     "Supershape tool. Drag on the card for a shape (rectangle, ellipse, diamond, star, polygon, triangle) with a "
     "pattern, texture or gradient surface and an optional drop shadow."},
    {psBarcode, "DrawBarcodeButton", "Barcode tool \rQR codes and bar codes",
     "Barcode tool. Drag a rectangle on the card for a QR code or bar code. Its data may hold your personal "
     "information: {vCard} puts your whole contact in a QR code a phone can read."},
};

// Hints use a carriage return where the line breaks.
QString Hint(const char* text) { return QString::fromLatin1(text).replace(QLatin1Char('\r'), QLatin1Char('\n')); }

// Builds a text button for the command bar, with the main window's help topic. The bar is its
// parent and so deletes it; the caller still has to connect the clicked signal and put the button
// into the row, because neither happens here.
QToolButton* CommandButton(QWidget* bar, const char* name, const QString& caption, const QString& help) {
  auto* button = new QToolButton(bar);
  button->setObjectName(QLatin1String(name));
  button->setText(caption);
  button->setToolButtonStyle(Qt::ToolButtonTextOnly);
  // Flat until the mouse is over it, as explorer-style buttons are.
  button->setAutoRaise(true);
  button->setMinimumWidth(64);
  SetControlHelp(*button, help, TMainScreen::kHelpContext);
  return button;
}

}  // namespace

void TMainScreen::BuildToolBar() {
  auto* bar = addToolBar(QStringLiteral("Tools"));
  bar->setObjectName(QStringLiteral("ToolBar"));
  bar->setMovable(false);
  bar->setFloatable(false);
  bar->setContextMenuPolicy(Qt::PreventContextMenu);
  tools_ = new QButtonGroup(this);
  tools_->setExclusive(true);
  for (const ToolEntry& tool : kTools) {
    if (tool.state != psPointing && !TKvBusinessCardPanel::HasTool(tool.state)) continue;
    auto* button = new QToolButton(bar);
    button->setObjectName(QLatin1String(tool.name));
    button->setToolTip(Hint(tool.hint));
    button->setIcon(ToolIcon(tool.state));
    button->setCheckable(true);
    button->setAutoRaise(true);
    button->setChecked(tool.state == psPointing);
    SetControlHelp(*button, QString::fromLatin1(tool.help), kHelpContext);
    tools_->addButton(button, tool.state);
    bar->addWidget(button);
  }
  connect(tools_, &QButtonGroup::idClicked, this,
          [this](int id) { panel_->SetPanelState(static_cast<TLPanelState>(id)); });
  bar->addSeparator();

  showGrid_ = new QToolButton(bar);
  showGrid_->setObjectName(QStringLiteral("ShowGrid"));
  showGrid_->setToolTip(QStringLiteral("Show grid"));
  showGrid_->setIcon(GridIcon());
  showGrid_->setCheckable(true);
  showGrid_->setAutoRaise(true);
  SetControlHelp(*showGrid_,
                 QStringLiteral("Show grid. Shows or hides a grid of dots on the card to line objects up by."),
                 kHelpContext);
  connect(showGrid_, &QToolButton::toggled, this, [this](bool down) { panel_->SetShowGrid(down); });
  bar->addWidget(showGrid_);

  snapToGrid_ = new QToolButton(bar);
  snapToGrid_->setObjectName(QStringLiteral("SnapToGrid"));
  snapToGrid_->setToolTip(QStringLiteral("Snap to Grid"));
  snapToGrid_->setIcon(SnapIcon());
  snapToGrid_->setCheckable(true);
  snapToGrid_->setAutoRaise(true);
  SetControlHelp(*snapToGrid_,
                 QStringLiteral("Snap to Grid. While it is down, objects you draw, move or size jump to the grid's "
                                "points, so they line up exactly."),
                 kHelpContext);
  connect(snapToGrid_, &QToolButton::toggled, this, [this](bool down) { panel_->SetSnapToGrid(down); });
  bar->addWidget(snapToGrid_);

  bar->addSeparator();
  backgroundArt_ = new QToolButton(bar);
  backgroundArt_->setObjectName(QStringLiteral("SetBackgroundArtButton"));
  backgroundArt_->setToolTip(QStringLiteral("Set or change background art"));
  backgroundArt_->setIcon(BackgroundArtIcon());
  backgroundArt_->setAutoRaise(true);
  SetControlHelp(*backgroundArt_,
                 QStringLiteral("Set or change background art. Chooses a picture from the program's \"bg\" folder to "
                                "lie behind everything on the card, or none."),
                 kHelpContext);
  connect(backgroundArt_, &QToolButton::clicked, this, Guarded(this, &TMainScreen::mnuSetorChangeBackgroundArtClick));
  bar->addWidget(backgroundArt_);
}

void TMainScreen::BuildCommandBar(QWidget* bar) {
  bar->setObjectName(QStringLiteral("CommandBar"));
  bar->setAutoFillBackground(true);
  commandBar_ = bar;
  auto* row = new QHBoxLayout(bar);
  row->setContentsMargins(6, 4, 6, 4);
  row->setSpacing(4);

  auto* spinner = new QWidget(bar);
  spinner->setObjectName(QStringLiteral("ZoomSpinner"));
  spinner->setToolTip(Hint("Press plus (+) or minus (-) to \rincrease or decrease the zoom percentage"));
  auto* arrows = new QVBoxLayout(spinner);
  arrows->setContentsMargins(0, 0, 0, 0);
  arrows->setSpacing(0);
  const QString zoomHelp = QStringLiteral(
      "Zoom. The up arrow enlarges the card in steps of 10 % up to 150 %, the down arrow makes it smaller again down "
      "to 100 %. The plus and minus keys of the numeric keypad do the same.");
  auto* up = new QToolButton(spinner);
  up->setObjectName(QStringLiteral("ZoomSpinnerUp"));
  up->setArrowType(Qt::UpArrow);
  up->setFixedSize(18, 12);
  SetControlHelp(*up, zoomHelp, kHelpContext);
  auto* down = new QToolButton(spinner);
  down->setObjectName(QStringLiteral("ZoomSpinnerDown"));
  down->setArrowType(Qt::DownArrow);
  down->setFixedSize(18, 12);
  SetControlHelp(*down, zoomHelp, kHelpContext);
  arrows->addWidget(up);
  arrows->addWidget(down);
  connect(up, &QToolButton::clicked, this, Guarded(this, &TMainScreen::ZoomSpinnerUpClick));
  connect(down, &QToolButton::clicked, this, Guarded(this, &TMainScreen::ZoomSpinnerDownClick));
  row->addWidget(spinner);
  auto* zoomLabel = new QLabel(QStringLiteral("Zoom:"), bar);
  SetControlHelp(*zoomLabel, zoomHelp, kHelpContext);
  row->addWidget(zoomLabel);
  zoomCaption_ = new QLabel(QStringLiteral("100%"), bar);
  zoomCaption_->setObjectName(QStringLiteral("ZoomCaption"));
  zoomCaption_->setMinimumWidth(40);
  SetControlHelp(*zoomCaption_, QStringLiteral("The card's size on the screen, in percent of its real size."),
                 kHelpContext);
  row->addWidget(zoomCaption_);
  row->addSpacing(12);
  BuildSideSwitch(bar);
  row->addSpacing(12);

  saveButton_ = CommandButton(bar, "Savebutton", QStringLiteral("Save as"),
                              QStringLiteral("Saves the changes to the card. It shows while the card has changes "
                                             "that are not saved yet; a new card is given a file name first."));
  saveButton_->hide();
  connect(saveButton_, &QToolButton::clicked, this, Guarded(this, &TMainScreen::SavebuttonClick));
  row->addWidget(saveButton_);
  cancelButton_ = CommandButton(bar, "Cancelbutton", QStringLiteral("Cancel"),
                                QStringLiteral("Throws away every change since the card was last saved, and shows "
                                               "the card as it was."));
  cancelButton_->hide();
  connect(cancelButton_, &QToolButton::clicked, this, Guarded(this, &TMainScreen::CancelbuttonClick));
  row->addWidget(cancelButton_);
  row->addStretch(1);

  printButton_ = CommandButton(bar, "PrintButton", QStringLiteral("&Print"),
                               QStringLiteral("Prints the card on sheets of card stock, once at every chosen position "
                                              "of the sheet layout."));
  connect(printButton_, &QToolButton::clicked, this, Guarded(this, &TMainScreen::mnuPrintClick));
  row->addWidget(printButton_);
  previewButton_ = CommandButton(bar, "Previewbutton", QStringLiteral("Pre&view"),
                                 QStringLiteral("Shows the printed sheet on the screen before you print it."));
  connect(previewButton_, &QToolButton::clicked, this, Guarded(this, &TMainScreen::mnuPreviewClick));
  row->addWidget(previewButton_);
  helpButton_ = CommandButton(bar, "Helpbutton", QStringLiteral("&Help"),
                              QStringLiteral("Opens the help page of the main window."));
  connect(helpButton_, &QToolButton::clicked, this, Guarded(this, &TMainScreen::HelpbuttonClick));
  row->addWidget(helpButton_);
  mouseHelpButton_ = new QToolButton(bar);
  mouseHelpButton_->setObjectName(QStringLiteral("MouseHelpButton"));
  mouseHelpButton_->setIcon(WhatsThisIcon(palette()));
  mouseHelpButton_->setAutoRaise(true);
  SetControlHelp(*mouseHelpButton_,
                 QStringLiteral("What's this? Click this button, then click any control to read what it does."),
                 kHelpContext);
  connect(mouseHelpButton_, &QToolButton::clicked, this, [] { QWhatsThis::enterWhatsThisMode(); });
  row->addWidget(mouseHelpButton_);
  closeButton_ = CommandButton(bar, "CloseButton", QStringLiteral("E&xit"),
                               QStringLiteral("Ends the program. You are asked first whether to save changes."));
  connect(closeButton_, &QToolButton::clicked, this, Guarded(this, &TMainScreen::Exit1Click));
  row->addWidget(closeButton_);
}

void TMainScreen::ApplyPalette() {
  const QPalette palette = QApplication::palette(this);
  for (QAbstractButton* button : tools_->buttons())
    button->setIcon(ToolIcon(static_cast<TLPanelState>(tools_->id(button)), palette));
  showGrid_->setIcon(GridIcon(palette));
  snapToGrid_->setIcon(SnapIcon(palette));
  backgroundArt_->setIcon(BackgroundArtIcon(palette));
  mouseHelpButton_->setIcon(WhatsThisIcon(palette));
  ApplyViewPalette(palette);
  // The command bar is grey on a light theme, as it always was, with black captions; on a dark theme it takes
  // the theme's own window and text colours, so its captions stay readable either way.
  QPalette bar = palette;
  const bool dark = palette.color(QPalette::Window).lightnessF() < 0.5;
  const QColor back = dark ? palette.color(QPalette::Window) : QColor(192, 192, 192);
  const QColor text = dark ? palette.color(QPalette::WindowText) : QColor(Qt::black);
  bar.setColor(QPalette::Window, back);
  bar.setColor(QPalette::Button, back);
  bar.setColor(QPalette::WindowText, text);
  bar.setColor(QPalette::ButtonText, text);
  commandBar_->setPalette(bar);
}

void TMainScreen::changeEvent(QEvent* event) {
  QMainWindow::changeEvent(event);
  const bool themeChanged = event->type() == QEvent::ApplicationPaletteChange || event->type() == QEvent::PaletteChange;
  // Setting the command bar's own palette does not come back here: only the window's palette counts.
  if (themeChanged && commandBar_ && !applyingPalette_) {
    applyingPalette_ = true;
    ApplyPalette();
    applyingPalette_ = false;
  }
}

QAction* TMainScreen::AddEntry(QMenu* menu, const QString& name, const QString& caption,
                               void (TMainScreen::*command)()) {
  QAction* action = menu->addAction(caption);
  action->setObjectName(name);
  if (command) connect(action, &QAction::triggered, this, Guarded(this, command));
  return action;
}

void TMainScreen::BuildMenus() {
  QMenuBar* bar = menuBar();
  fileMenu_ = bar->addMenu(QStringLiteral("&File"));
  fileMenu_->setObjectName(QStringLiteral("File1"));
  AddEntry(fileMenu_, QStringLiteral("New1"), QStringLiteral("&New"), &TMainScreen::New1Click);
  AddEntry(fileMenu_, QStringLiteral("Open1"), QStringLiteral("&Open"), &TMainScreen::Open1Click);
  AddEntry(fileMenu_, QStringLiteral("Delete1"), QStringLiteral("&Delete"), &TMainScreen::Delete1Click);
  fileMenu_->addSeparator();
  QAction* save = AddEntry(fileMenu_, QStringLiteral("mnuSave"), QStringLiteral("Save"), &TMainScreen::mnuSaveClick);
  save->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_S));
  AddEntry(fileMenu_, QStringLiteral("mnuSaveAs"), QStringLiteral("Save &As..."), &TMainScreen::mnuSaveAsClick);
  fileMenu_->addSeparator();
  AddEntry(fileMenu_, QStringLiteral("mnuPrint"), QStringLiteral("&Print"), &TMainScreen::mnuPrintClick);
  AddEntry(fileMenu_, QStringLiteral("mnuPreview"), QStringLiteral("Pre&view"), &TMainScreen::mnuPreviewClick);
  AddEntry(fileMenu_, QStringLiteral("PrintForPeople1"), QStringLiteral("Print for a &List of People..."),
           &TMainScreen::PrintForPeople1Click);
  AddEntry(fileMenu_, QStringLiteral("Export1"), QStringLiteral("Expo&rt..."), &TMainScreen::Export1Click);
  AddEntry(fileMenu_, QStringLiteral("BackSide1"), QStringLiteral("&Back Side..."), &TMainScreen::BackSide1Click);
  fileMenu_->addSeparator();
  AddEntry(fileMenu_, QStringLiteral("PrinterSetup1"), QStringLiteral("Printer S&etup"),
           &TMainScreen::PrinterSetup1Click);
  AddEntry(fileMenu_, QStringLiteral("PrinterFineTuning1"), QStringLiteral("Printer Fine &Tuning"),
           &TMainScreen::PrinterFineTuning1Click);
  AddEntry(fileMenu_, QStringLiteral("CalibratePrinter1"), QStringLiteral("&Calibrate Printer..."),
           &TMainScreen::CalibratePrinter1Click);
  AddEntry(fileMenu_, QStringLiteral("PrintOutlineTestPage1"), QStringLiteral("Print O&utline Test Page"),
           &TMainScreen::PrintOutlineTestPage1Click);
  AddEntry(fileMenu_, QStringLiteral("DuplexTestPage1"), QStringLiteral("Duplex Test Page"),
           &TMainScreen::DuplexTestPage1Click);
  fileMenu_->addSeparator();
  AddEntry(fileMenu_, QStringLiteral("Exit1"), QStringLiteral("E&xit"), &TMainScreen::Exit1Click);

  editMenu_ = bar->addMenu(QStringLiteral("&Edit"));
  editMenu_->setObjectName(QStringLiteral("Edit1"));
  QAction* undo = AddEntry(editMenu_, QStringLiteral("mnuUndo"), QStringLiteral("&Undo"), &TMainScreen::mnuUndoClick);
  undo->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Z));
  undo->setWhatsThis(WhatsThisText(QStringLiteral("Undo. Takes back the last change to the card: a drawn object, a "
                                                  "move, a deletion, a command or a dialog closed with Ok. Choose it "
                                                  "again to take back the change before that, up to 100 changes."),
                                   kUndoHelpContext));
  QAction* redo = AddEntry(editMenu_, QStringLiteral("mnuRedo"), QStringLiteral("&Redo"), &TMainScreen::mnuRedoClick);
  redo->setShortcuts({QKeySequence(Qt::CTRL | Qt::Key_Y), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)});
  redo->setWhatsThis(WhatsThisText(QStringLiteral("Redo. Does again the change you last took back with Undo. Once "
                                                  "you change the card in another way, what was taken back is gone."),
                                   kUndoHelpContext));
  editMenu_->addSeparator();
  AddEntry(editMenu_, QStringLiteral("mnuDefaultFont"), QStringLiteral("&Default Font - "),
           &TMainScreen::mnuDefaultFontClick);
  AddEntry(editMenu_, QStringLiteral("PersonalInformation1"), QStringLiteral("&Personal Information"),
           &TMainScreen::PersonalInformation1Click);
  AddEntry(editMenu_, QStringLiteral("mnuSetorChangeBackgroundArt"), QStringLiteral("&Set or Change Background Art"),
           &TMainScreen::mnuSetorChangeBackgroundArtClick);
  editMenu_->addSeparator();
  AddEntry(editMenu_, QStringLiteral("ShowBleedAndSafeArea1"), QStringLiteral("Show Bleed and Safe Area"),
           &TMainScreen::ShowBleedAndSafeArea1Click)
      ->setCheckable(true);
  AddEntry(editMenu_, QStringLiteral("ChangeCardLayout1"), QStringLiteral("Change Business Card Layout"),
           &TMainScreen::ChangeCardLayout1Click);

  helpMenu_ = bar->addMenu(QStringLiteral("&Help"));
  helpMenu_->setObjectName(QStringLiteral("Help1"));
  AddEntry(helpMenu_, QStringLiteral("Contents1"), QStringLiteral("&Contents"), &TMainScreen::Contents1Click);
  AddEntry(helpMenu_, QStringLiteral("About1"), QStringLiteral("&About"), &TMainScreen::About1Click);
  BuildViewMenu();
}

QAction* TMainScreen::MenuEntry(const QString& name) const {
  for (QMenu* menu : {fileMenu_, editMenu_, viewMenu_, helpMenu_})
    for (QAction* action : menu->actions())
      if (action->objectName() == name) return action;
  return nullptr;
}

void TMainScreen::RebuildRecentFileEntries() {
  for (QAction* action : recentActions_) {
    fileMenu_->removeAction(action);
    action->deleteLater();
  }
  recentActions_.clear();
  if (recentSeparator_) {
    fileMenu_->removeAction(recentSeparator_);
    recentSeparator_->deleteLater();
    recentSeparator_ = nullptr;
  }
  if (recentFiles_.IsEmpty()) return;
  recentSeparator_ = fileMenu_->addSeparator();
  const QStringList files = recentFiles_.Files();
  for (int i = 0; i < files.size(); ++i) {
    const QString& path = files[i];
    QAction* action = fileMenu_->addAction(TRecentFiles::Caption(i + 1, path));
    action->setObjectName(QStringLiteral("MRU%1").arg(i + 1));
    // Queued: the entry is taken out of the menu, which must not happen inside its own trigger.
    connect(
        action, &QAction::triggered, this,
        [this, path] {
          const TRecentFiles before = recentFiles_;
          recentFiles_.Remove(path);
          RebuildRecentFileEntries();
          // Cancelled at "Save changes?": the list stays as it was.
          bool opened = true;
          RunGuarded([this, path, &opened] { opened = MRUFileClick(path); });
          if (!opened) {
            recentFiles_ = before;
            RebuildRecentFileEntries();
          }
        },
        Qt::QueuedConnection);
    recentActions_.append(action);
  }
}
