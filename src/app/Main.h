// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The main window: the card design surface in a white scrolling area, the
// tool bar of drawing tools above it and the grey command bar below it. It
// holds the document (card file, background picture, unsaved changes), the
// sheet layout, the personal information and the default font (the printer
// nudges are program-wide), and carries out every menu and button command.

#include "app/Preferences.h"
#include "app/RecentFiles.h"
#include "core/CardHistory.h"
#include "core/Kvbcpanel.h"

#include <QMainWindow>
#include <QPointer>
#include <array>
#include <memory>
#include <optional>

class QAction;
class QButtonGroup;
class QLabel;
class QMenu;
class QScrollArea;
class QTimer;
class QToolButton;
class TCardGuides;
class QWheelEvent;
class QDragEnterEvent;
class QDragMoveEvent;
class QDropEvent;
class TPrintCommands;
struct TCardSides;

// Whether a file's name is that of a picture the clip-art object can hold (by its extension).
bool IsPictureFileName(const QString& path);

class TMainScreen : public QMainWindow {
  Q_OBJECT

 public:
  // The help topic of the main window.
  static constexpr int kHelpContext = 2016;
  // The help topic of undo and redo.
  static constexpr int kUndoHelpContext = 2130;

  // Runs the window's creation steps: preferences, card size, recent files, working folders.
  explicit TMainScreen(QWidget* parent = nullptr);
  ~TMainScreen() override;

  // Every activation repaints the card; the first one also restores the
  // placement, shows the window and reopens the most recent card.
  void FormActivate();

  // ----- document state
  bool Loading() const { return loading_; }
  bool ChangesMade() const { return changesMade_; }
  const QString& CardFileName() const { return cardFileName_; }
  const QString& BackgroundFile() const { return backgroundFile_; }
  const TRecentFiles& RecentFiles() const { return recentFiles_; }
  const TPersonalInfo& PersonalInfo() const { return personal_; }
  const TDefaultFont& DefaultFont() const { return defaultFont_; }
  const TSheetLayout& SheetLayout() const { return layout_; }
  bool ShowBottomMarginWarning() const { return showBottomMarginWarning_; }
  // Which card positions of the sheet are printed; all at start, kept while the program runs.
  const TSelectedPositions& SelectedPositions() const;
  // The print and preview commands with the report component they drive.
  TPrintCommands& PrintCommands();

  void SetChangesMade(bool flag);
  void Setbuttons();
  // Asks "Save changes?" with Yes, No and Cancel. True when the command that
  // asked may go on: nothing to save, No, or Yes and the card was saved.
  // False when the user cancelled (the question, the save dialog or the
  // off-card question) or the save failed: the command stops, nothing changes.
  bool CheckSaveNeeded();
  // Before a save: objects beyond the card's right or bottom edge are removed
  // or moved onto the card as the user chooses; false when the user cancelled.
  // Objects without width or height go quietly.
  bool ResolveOffCardObjects();
  bool SaveBCFile(const QString& path);
  // Takes the path by value: callers pass entries of lists this changes (the recent files).
  void OpenBCFile(QString path);
  void SetCardSizeFromInches();
  void SetDefaultFontCaption();
  void SetPanelPersonalInfo();
  void SelectAllLabels();
  void LoadPreferences();
  void SavePreferences();
  void PanelChanged();

  // ----- commands
  void New1Click();
  void Open1Click();
  void Delete1Click();
  void mnuSaveClick();
  void mnuSaveAsClick();
  void SavebuttonClick();
  void CancelbuttonClick();
  void Exit1Click();
  // False when the user cancelled at "Save changes?".
  bool MRUFileClick(const QString& path);
  // A card named from outside the window (the command line, a file manager):
  // opened as the Open command opens a chosen file, after asking to save
  // changes. A file that is not a card file, or does not exist, gives the
  // message and leaves the card on screen as it is.
  void OpenCardFromOutside(const QString& path);
  // The same for a card a second copy of the program handed over: opened as
  // soon as no dialog is shown and no command is running.
  void HandOverCard(const QString& path);
  // The card to open at the first activation instead of the most recent one.
  void SetStartupCard(const QString& path) { startupCard_ = path; }
  void mnuPrintClick();
  void mnuPreviewClick();
  // One card design for every person of a list; the card is not changed by it.
  void PrintForPeople1Click();
  // The card alone as a PDF, PNG or SVG file.
  void Export1Click();
  void PrintOutlineTestPage1Click();
  void PrinterSetup1Click();
  void PrinterFineTuning1Click();
  void CalibratePrinter1Click();
  void ChangeCardLayout1Click();
  void mnuDefaultFontClick();
  void PersonalInformation1Click();
  void mnuSetorChangeBackgroundArtClick();
  // Takes back the last change to the card, or does again the last one taken back.
  void mnuUndoClick();
  void mnuRedoClick();
  // ----- both sides of the card (CardSides.cpp)
  // "Back Side...": choose the card's back, put it (or the front) on screen, or remove it.
  void BackSide1Click();
  // The back side's card file of the card; empty when it has none.
  const QString& BackFileName() const;
  // Names the card's back (empty: none); the front's companion file takes it at the next save.
  void SetBackFile(const QString& file);
  bool ShowingBack() const;
  // Puts the front or the back on screen, after "Save changes?" for the side shown; each side keeps its
  // own undo steps. False when the side did not change.
  bool ShowSide(bool back);
  QToolButton& FrontButton() { return *frontButton_; }
  QToolButton& BackButton() { return *backButton_; }
  // "Show Bleed and Safe Area": the guides over the card, on or off.
  void ShowBleedAndSafeArea1Click();
  TCardGuides& Guides() { return *guides_; }
  void DuplexTestPage1Click();
  void Contents1Click();
  void About1Click();
  void HelpbuttonClick();
  void ZoomSpinnerUpClick();
  void ZoomSpinnerDownClick();
  // The view's magnification, 25 to 400 %, on top of the card's own zoom:
  // the card is shown larger or smaller, its objects keep their places (MainView.cpp).
  static constexpr double kMinViewZoom = 0.25;
  static constexpr double kMaxViewZoom = 4.0;
  double ViewZoom() const;
  // Sets the view's magnification (clamped), keeping the card point under
  // the given point of the scrolling area's viewport where it is; without a
  // point, the middle of the viewport.
  void SetViewZoom(double zoom, std::optional<QPoint> anchor = std::nullopt);
  void ZoomIn1Click();
  void ZoomOut1Click();
  void ActualSize1Click();
  void FitCard1Click();
  // A picture file made a clip-art image on the card, its top-left corner at a
  // point in card pixels, at the picture's own size and selected. False (after
  // the message) when the file is no picture this program reads.
  bool DropPicture(const QString& file, QPoint at);
  // The magnification the card shows at, both zooms together, as the status bar names it.
  QString ZoomStatusText() const;

  // ----- controls
  TKvBusinessCardPanel& BusinessCardPanel() { return *panel_; }
  TCardHistory& History() { return *history_; }
  QScrollArea& CardScrollArea() { return *scrollArea_; }
  QWidget& CardArea() { return *cardArea_; }
  QLabel& ZoomCaption() { return *zoomCaption_; }
  QLabel& ZoomStatus() { return *zoomStatus_; }
  QToolButton* ToolButton(TLPanelState state) const;
  QToolButton& ShowGridButton() { return *showGrid_; }
  QToolButton& SnapToGridButton() { return *snapToGrid_; }
  QToolButton& SetBackgroundArtButton() { return *backgroundArt_; }
  QToolButton& Savebutton() { return *saveButton_; }
  QToolButton& Cancelbutton() { return *cancelButton_; }
  QToolButton& PrintButton() { return *printButton_; }
  QToolButton& Previewbutton() { return *previewButton_; }
  QToolButton& Helpbutton() { return *helpButton_; }
  QToolButton& MouseHelpButton() { return *mouseHelpButton_; }
  QToolButton& CloseButton() { return *closeButton_; }
  QMenu& FileMenu() { return *fileMenu_; }
  QMenu& EditMenu() { return *editMenu_; }
  QMenu& HelpMenu() { return *helpMenu_; }
  // A menu entry by its name ("New1", "mnuSave", "mnuDefaultFont" ...); null when there is none.
  QAction* MenuEntry(const QString& name) const;
  // The recent-file entries at the end of the File menu, in list order.
  QList<QAction*> RecentFileEntries() const { return recentActions_; }
  // The folder card files are saved in: ProgramDir + "saved".
  static QString SavedFolder();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  // Dropped files (MainDrop.cpp).
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dragMoveEvent(QDragMoveEvent* event) override;
  void dropEvent(QDropEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  // Building the window (MainBuild.cpp).
  void BuildToolBar();
  void BuildCommandBar(QWidget* bar);
  void BuildMenus();
  void BuildViewMenu();
  // Draws the icons and colours the command bar from the application's palette (again when the theme changes).
  void ApplyPalette();
  void ApplyViewPalette(const QPalette& palette);
  // Ctrl+wheel over the card area zooms the view round the pointer; true when it was used up.
  bool ViewWheel(QWheelEvent& event);
  void ShowZoomStatus();
  QAction* AddEntry(QMenu* menu, const QString& name, const QString& caption, void (TMainScreen::*command)());
  void RebuildRecentFileEntries();

  void DroppedObject(TRect& rect);
  void ChangeZoom(float newFactor);
  void ResizeCardArea();
  void ClearCard();
  // Handles a key the window sees before its controls; true when it was used up.
  bool PreviewKey(QKeyEvent& event, QObject* receiver);
  void FirstActivation();
  // The most recent card has gone: says so and takes it off the list (by value: it is the list's own entry).
  void ForgetVanishedCard(QString last);
  void OpenHandedOverCard();
  // The Undo and Redo entries: named after the step they take, enabled when there is one.
  void UpdateUndoEntries();
  // Puts a background choice of the history back: a file name, or none.
  void RestoreBackground(const QString& file);
  // Both sides (CardSides.cpp): the switch in the command bar, the guides, the caption's side.
  void BuildSideSwitch(QWidget* bar);
  void UpdateSideSwitch();
  void PlaceGuides();
  void ReadGuidePreferences();
  QString SideCaption() const;
  // A card opened or a new one: one side, or the back its companion file names.
  void ResetSides(const QString& cardFile);
  // Which side of the open card a card file is, asked before "Delete" removes the file.
  enum class TOpenSide { None, Front, Back };
  TOpenSide OpenSideOf(const QString& path) const;
  // After "Delete" removed that side's file: a deleted back stops being the card's back (the front's
  // companion file stops naming it at once, the front comes on screen), a deleted front leaves its back
  // on screen as a card of its own.
  void ForgetDeletedSide(TOpenSide side);

  // Owns the card's design objects; freed before the widgets go.
  TComponent owner_;
  TKvBusinessCardPanel* panel_ = nullptr;
  // The window's hold on the card panel's change notices.
  TConnection droppedObject_;
  TConnection labelChanged_;
  // The card's undo history; goes before the panel it listens to.
  std::unique_ptr<TCardHistory> history_;
  TConnection historyChanged_;
  QScrollArea* scrollArea_ = nullptr;
  QWidget* cardArea_ = nullptr;
  QButtonGroup* tools_ = nullptr;
  QToolButton* showGrid_ = nullptr;
  QToolButton* snapToGrid_ = nullptr;
  QToolButton* backgroundArt_ = nullptr;
  QLabel* zoomCaption_ = nullptr;
  QLabel* zoomStatus_ = nullptr;
  QWidget* commandBar_ = nullptr;
  bool applyingPalette_ = false;
  QToolButton* saveButton_ = nullptr;
  QToolButton* cancelButton_ = nullptr;
  QToolButton* printButton_ = nullptr;
  QToolButton* previewButton_ = nullptr;
  QToolButton* helpButton_ = nullptr;
  QToolButton* mouseHelpButton_ = nullptr;
  QToolButton* closeButton_ = nullptr;
  QMenu* fileMenu_ = nullptr;
  QMenu* editMenu_ = nullptr;
  QMenu* helpMenu_ = nullptr;
  QMenu* viewMenu_ = nullptr;
  QAction* recentSeparator_ = nullptr;
  QList<QAction*> recentActions_;

  bool loading_ = false;
  bool activated_ = false;
  bool changesMade_ = false;
  QString cardFileName_;
  QString backgroundFile_;
  TPersonalInfo personal_;
  TDefaultFont defaultFont_;
  bool showBottomMarginWarning_ = true;
  TSheetLayout layout_;
  TRecentFiles recentFiles_;
  // The save dialog's file name, kept from one Save As to the next.
  QString saveDialogFileName_ = QStringLiteral("BC1.ORV");
  std::unique_ptr<TPrintCommands> print_;
  QString startupCard_;
  // Cards handed over by later copies, oldest first, and the timer that opens them.
  QStringList handedOver_;
  QTimer* handOverTimer_ = nullptr;
  std::unique_ptr<TCardSides> sides_;
  bool switchingSide_ = false;
  QToolButton* frontButton_ = nullptr;
  QToolButton* backButton_ = nullptr;
  TCardGuides* guides_ = nullptr;
};

// The whole screen shows the busy cursor, or the normal one again.
void SetBusyCursor();
void SetNormalCursor();
