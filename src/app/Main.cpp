// SPDX-License-Identifier: GPL-3.0-or-later
// The main window's life: creation, first activation, closing, keys, zoom,
// change tracking and the preferences.

#include "app/Main.h"

#include "app/CardGuides.h"
#include "app/CardSides.h"

#include "app/ExportCard.h"
#include "app/PeoplePrint.h"
#include "app/StarterSet.h"

#include "app/ToolIcons.h"
#include "platform/base/IniFile.h"
#include "platform/base/ProgramDir.h"
#include "platform/graphics/Screen.h"
#include "platform/widgets/Interaction.h"
#include "platform/widgets/WhatsThisHelp.h"
#include "platform/widgets/WindowPlacement.h"
#include "print/Editlo.h"
#include "print/PrintCommands.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCloseEvent>
#include <QDir>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWheelEvent>
#include <cmath>

namespace {

// The preferences' mark of the card being reopened at start.
const QString kStartupSection = QStringLiteral("Startup");
const QString kOpeningKey = QStringLiteral("Opening");

QString ReopenAfterStopQuestion(const QString& path) {
  return QStringLiteral("The program stopped while it opened the card %1 at its last start.\nOpen it again?")
      .arg(QFileInfo(path).fileName());
}

// The white area round the card: a click on it empties the selection.
class TCardArea : public QWidget {
 public:
  TCardArea(TKvBusinessCardPanel& panel, QWidget* parent) : QWidget(parent), panel_(panel) {
    setObjectName(QStringLiteral("CardArea"));
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::white);
    setPalette(pal);
  }

 protected:
  // Presses on the card go to the panel first, because it is a child widget lying on top of this
  // one.
  void mousePressEvent(QMouseEvent* event) override {
    panel_.Handle().DeselectAll();
    QWidget::mousePressEvent(event);
  }

 private:
  TKvBusinessCardPanel& panel_;
};

// The white margin round the card inside the scrolling area.
constexpr int kCardMargin = 24;

}  // namespace

void SetBusyCursor() { Screen::SetCursor(crHourGlass); }
void SetNormalCursor() { Screen::SetCursor(crDefault); }

QString TMainScreen::SavedFolder() { return ProgramPath(QStringLiteral("saved")); }

TMainScreen::TMainScreen(QWidget* parent) : QMainWindow(parent) {
  loading_ = true;
  setObjectName(QStringLiteral("MainScreen"));
  setAcceptDrops(true);
  setWindowTitle(QStringLiteral("Orvanel"));
  setWindowIcon(QIcon(ProgramPicture(64)));
  UserInteraction::SetMainWindow(this);
  InstallWhatsThisHelp();

  auto* central = new QWidget(this);
  auto* layout = new QVBoxLayout(central);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);

  scrollArea_ = new QScrollArea(central);
  scrollArea_->setObjectName(QStringLiteral("ScrollBox1"));
  scrollArea_->setWidgetResizable(true);
  QPalette pal = scrollArea_->palette();
  pal.setColor(QPalette::Window, Qt::white);
  scrollArea_->setPalette(pal);
  panel_ = new TKvBusinessCardPanel(&owner_);
  cardArea_ = new TCardArea(*panel_, scrollArea_);
  panel_->Host()->setParent(cardArea_);
  sides_ = std::make_unique<TCardSides>();
  guides_ = new TCardGuides(cardArea_);
  panel_->SetName(QStringLiteral("BusinessCardPanel"));
  panel_->SetPointing(true);
  panel_->SetDrawOutline(true);
  panel_->SetGridSize(gs4x4);
  droppedObject_ = panel_->DroppedObjectEvent.Connect([this](TRect& rect) { DroppedObject(rect); });
  history_ = std::make_unique<TCardHistory>(*panel_);
  history_->GetBackground = [this] { return backgroundFile_; };
  history_->SetBackground = [this](const QString& file) { RestoreBackground(file); };
  TPrintContext printing;
  printing.panel = panel_;
  printing.layout = &layout_;
  printing.backgroundFile = &backgroundFile_;
  printing.showBottomMarginWarning = &showBottomMarginWarning_;
  printing.savePreferences = [this] { SavePreferences(); };
  printing.saveWindowPlacement = [](QWidget& form) { SaveWindowPlacement(form); };
  printing.restoreWindowPlacement = [](QWidget& form) { RestoreWindowPlacement(form); };
  printing.preferencesFile = IniFileName();
  printing.sides = [this] {
    return TCardSidesSource{sides_->onBack ? sides_->frontFile : sides_->backFile, sides_->onBack};
  };
  print_ = std::make_unique<TPrintCommands>(std::move(printing));
  print_->RestoreRememberedPrinter();
  // The card is shown once the first activation has sized it.
  panel_->Hide();
  // The card's right-click menu is its own; the white area round it explains itself.
  panel_->Host()->setContextMenuPolicy(Qt::PreventContextMenu);
  panel_->Host()->setWhatsThis(WhatsThisText(
      QStringLiteral("The card. Draw on it with the tools, click an object to select it, right-click for the card's "
                     "and the objects' commands."),
      kHelpContext));
  SetControlHelp(*cardArea_,
                 QStringLiteral("The area round the card. Click it to deselect everything; scroll it with Page Up, "
                                "Page Down, Home and End when the card is zoomed."),
                 kHelpContext);
  scrollArea_->setWidget(cardArea_);
  layout->addWidget(scrollArea_, 1);

  auto* commandBar = new QWidget(central);
  BuildCommandBar(commandBar);
  layout->addWidget(commandBar);
  setCentralWidget(central);
  BuildToolBar();
  BuildMenus();
  ApplyPalette();
  historyChanged_ = history_->Changed.Connect([this] { UpdateUndoEntries(); });
  UpdateUndoEntries();
  resize(640, 480);

  handOverTimer_ = new QTimer(this);
  handOverTimer_->setSingleShot(true);
  connect(handOverTimer_, &QTimer::timeout, this, &TMainScreen::OpenHandedOverCard);

  // Sees the keys before the controls do (Page Up/Down, Home, End, the zoom keys).
  qApp->installEventFilter(this);
  connect(qApp, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState state) {
    if (state == Qt::ApplicationActive) FormActivate();
  });

  SelectAllLabels();
  LoadPreferences();
  SetCardSizeFromInches();
  SetDefaultFontCaption();
  SetPanelPersonalInfo();
  SetChangesMade(false);
  recentFiles_.Load(TIniFile(IniFileName()));
  RebuildRecentFileEntries();
  // The working folders; a folder that cannot be made is simply missing later.
  for (const char* folder : {"bmbrush", "saved", "bg"}) QDir().mkpath(ProgramPath(QLatin1String(folder)));
  // A new user's folders get the starter clip art, textures and background arts, once.
  InstallStarterSet();
}

TMainScreen::~TMainScreen() {
  qApp->removeEventFilter(this);
  if (UserInteraction::MainWindow() == this) UserInteraction::SetMainWindow(nullptr);
}

void TMainScreen::FormActivate() {
  panel_->Repaint();
  if (activated_) return;
  // Set before the call, because FirstActivation shows the window and processes messages; an
  // activation arriving meanwhile would otherwise start it a second time.
  activated_ = true;
  FirstActivation();
}

void TMainScreen::FirstActivation() {
  RestoreWindowPlacement(*this);
  show();
  ProcessMessages();
  panel_->SetShape(lsRectangle);
  SetCardSizeFromInches();
  panel_->Show();
  ProcessMessages();
  SetNormalCursor();
  // The card the program was started with, else the last card opened or saved, if it is still there
  // (one that has gone is named once and leaves the list). That card is marked in the preferences while
  // it opens and is first drawn: a mark left behind means it stopped the program at the last start, and
  // it is reopened only when the user says so.
  const TIniFile ini(IniFileName());
  bool reopened = false;
  if (!startupCard_.isEmpty()) {
    OpenCardFromOutside(startupCard_);
  } else if (!recentFiles_.IsEmpty() && !QFileInfo(recentFiles_.Files().first()).isFile()) {
    ForgetVanishedCard(recentFiles_.Files().first());
  } else if (!recentFiles_.IsEmpty()) {
    const QString recent = recentFiles_.Files().first();
    if (ini.ReadString(kStartupSection, kOpeningKey, QString()) != recent ||
        UI().AskYesNo(ReopenAfterStopQuestion(recent), QStringLiteral("Orvanel"))) {
      ini.WriteString(kStartupSection, kOpeningKey, recent);
      reopened = true;
      OpenBCFile(recent);
    }
  }
  SetChangesMade(false);
  ProcessMessages();
  if (reopened) panel_->PaintNow();
  if (ini.SectionExists(kStartupSection)) ini.EraseSection(kStartupSection);
  labelChanged_ = panel_->LabelChangedEvent.Connect([this] { PanelChanged(); });
  SetChangesMade(false);
  history_->Clear();
  loading_ = false;
  Setbuttons();
}

void TMainScreen::ForgetVanishedCard(QString last) {  // NOLINT(performance-unnecessary-value-param)
  // Moved or deleted since: said once, and the entry goes so that the next start does not say it again.
  UI().ShowInformation(last + QStringLiteral(" no longer exists"));
  recentFiles_.Remove(last);
  recentFiles_.Save(TIniFile(IniFileName()));
  RebuildRecentFileEntries();
}

void TMainScreen::closeEvent(QCloseEvent* event) {
  // The close box, Exit and the session's end all pass the same question.
  if (!CheckSaveNeeded()) {
    event->ignore();
    return;
  }
  SaveWindowPlacement(*this);
  QMainWindow::closeEvent(event);
}

// ---------------------------------------------------------------- change tracking

void TMainScreen::PanelChanged() {
  if (!loading_) SetChangesMade(true);
}

// Besides the flag, this sets the buttons that depend on it. The button's text also depends on
// cardFileName_, and Setbuttons does not refresh it, so a change of file name needs a call here as
// well.
void TMainScreen::SetChangesMade(bool flag) {
  changesMade_ = flag;
  saveButton_->setVisible(flag);
  cancelButton_->setVisible(flag);
  saveButton_->setText(cardFileName_.isEmpty() ? QStringLiteral("Save As") : QStringLiteral("Save"));
  if (QAction* save = MenuEntry(QStringLiteral("mnuSave"))) save->setEnabled(!cardFileName_.isEmpty());
}

void TMainScreen::Setbuttons() {
  if (QAction* save = MenuEntry(QStringLiteral("mnuSave"))) save->setEnabled(!cardFileName_.isEmpty());
  setWindowTitle(cardFileName_.isEmpty()
                     ? QStringLiteral("Orvanel")
                     : QStringLiteral("Orvanel - ") + QFileInfo(cardFileName_).fileName() + SideCaption());
}

// ---------------------------------------------------------------- tools, zoom, card size

QToolButton* TMainScreen::ToolButton(TLPanelState state) const {
  // The button group uses the panel states as its ids. The result is null when no tool button has
  // that id, so callers check it.
  return qobject_cast<QToolButton*>(tools_->button(state));
}

void TMainScreen::DroppedObject(TRect&) {
  panel_->SetPanelState(psPointing);
  if (QToolButton* pointer = ToolButton(psPointing)) pointer->setChecked(true);
  // The grips go to the object just drawn, so that its commands and the arrow keys reach it at once.
  if (TKvGraphicControl* drawn = panel_->DrawnObject()) {
    panel_->Handle().DeselectAll();
    panel_->Handle().Select(drawn);
    // Selecting takes the mouse, as for a press on an object; the button is up already, so it goes back.
    panel_->Handle().SetMouseCapture(false);
  }
}

// Rescaling may make the panel report changes, so loading_ is set around it to keep zooming from
// marking the card as changed. Pending messages are processed before it is cleared, which covers
// the changes they bring as well.
void TMainScreen::ChangeZoom(float newFactor) {
  loading_ = true;
  panel_->Handle().DeselectAll();
  panel_->SetScaleFactor(newFactor);
  // The caption is taken from the panel's own factor. Rounding hides the single precision error:
  // 1.1f times 100 is slightly more than 110 and shows as "110%".
  zoomCaption_->setText(QStringLiteral("%1%").arg(std::lround(panel_->ScaleFactor() * 100.0)));
  ResizeCardArea();
  ProcessMessages();
  loading_ = false;
}

// The factor is single precision: five steps up from 1.0 end just above 1.5 and stop there.
void TMainScreen::ZoomSpinnerUpClick() {
  if (!(panel_->ScaleFactor() > 1.5f)) ChangeZoom(panel_->ScaleFactor() + 0.1f);
}

void TMainScreen::ZoomSpinnerDownClick() {
  // At 1.1 the test does not hold, so one more step down to about 1.0 is taken; at 1.0 it holds
  // and the factor stays.
  if (!(panel_->ScaleFactor() < 1.1f)) ChangeZoom(panel_->ScaleFactor() - 0.1f);
}

void TMainScreen::ResizeCardArea() {
  // The card as the view shows it, magnified or not.
  const QSize shown(static_cast<int>(std::ceil(panel_->Width() * panel_->ViewZoom())),
                    static_cast<int>(std::ceil(panel_->Height() * panel_->ViewZoom())));
  cardArea_->setMinimumSize(shown.width() + 2 * kCardMargin, shown.height() + 2 * kCardMargin);
  ShowZoomStatus();
  PlaceGuides();
}

// Inches times pixels per inch gives the unzoomed size, so the bounds are set at factor 1 and the
// zoom is put back afterwards. At 96 pixels per inch, a card of 3.5 x 2 inches becomes 336 x 192.
void TMainScreen::SetCardSizeFromInches() {
  const float zoom = panel_->ScaleFactor();
  if (zoom != 1.0f) panel_->SetScaleFactor(1.0f);
  const double ppi = Screen::PixelsPerInch();
  // Halves to even, the default rounding mode.
  panel_->SetBounds(kCardMargin, kCardMargin, static_cast<int>(std::nearbyint(ppi * layout_.Width)),
                    static_cast<int>(std::nearbyint(ppi * layout_.Height)));
  if (zoom != 1.0f) panel_->SetScaleFactor(zoom);
  ResizeCardArea();
  panel_->Repaint();
}

// ---------------------------------------------------------------- keys

bool TMainScreen::eventFilter(QObject* watched, QEvent* event) {
  const QEvent::Type type = event->type();
  if (type == QEvent::Wheel &&
      (watched == panel_->Host() || watched == cardArea_ || watched == scrollArea_->viewport()) &&
      ViewWheel(*static_cast<QWheelEvent*>(event)))
    return true;
  if ((type == QEvent::KeyPress || type == QEvent::KeyRelease) && watched->isWidgetType() &&
      static_cast<QWidget*>(watched)->window() == this) {
    // Only the first delivery (to the widget with the focus, or the window when
    // none has it), not the copies that travel up to the parents.
    QWidget* first = focusWidget() ? focusWidget() : this;
    if (watched == first && PreviewKey(*static_cast<QKeyEvent*>(event), watched)) return true;
  }
  return QMainWindow::eventFilter(watched, event);
}

bool TMainScreen::PreviewKey(QKeyEvent& event, QObject* receiver) {
  const bool keypad = (event.modifiers() & Qt::KeypadModifier) != 0;
  if (event.type() == QEvent::KeyRelease) {
    // The numeric keypad's plus and minus zoom when released.
    if (keypad && event.key() == Qt::Key_Plus) return ZoomSpinnerUpClick(), true;
    if (keypad && event.key() == Qt::Key_Minus) return ZoomSpinnerDownClick(), true;
    return false;
  }
  QScrollBar* bar = scrollArea_->verticalScrollBar();
  switch (event.key()) {
    case Qt::Key_PageUp: bar->triggerAction(QAbstractSlider::SliderSingleStepSub); return true;
    case Qt::Key_PageDown: bar->triggerAction(QAbstractSlider::SliderSingleStepAdd); return true;
    case Qt::Key_Home: bar->setValue(bar->minimum()); return true;
    case Qt::Key_End: bar->setValue(bar->maximum()); return true;
    default: break;
  }
  if (keypad && (event.key() == Qt::Key_Plus || event.key() == Qt::Key_Minus)) return true;
  // The card's own keys (copy, cut, paste, delete) work wherever the focus is;
  // the card itself already hears them when it has the focus.
  if (receiver == panel_->Host()) return false;
  int key = QtKeyToVirtualKey(event.key(), keypad);
  // Tab and the menu keys keep their meaning for the control that has the focus.
  if (key == 0 || key == VK_TAB || key == VK_APPS || key == VK_F10) return false;
  TShiftState shift = 0;
  if (event.modifiers() & Qt::ShiftModifier) shift |= ssShift;
  if (event.modifiers() & Qt::ControlModifier) shift |= ssCtrl;
  if (event.modifiers() & Qt::AltModifier) shift |= ssAlt;
  panel_->KeyDown(key, shift);
  return key == 0;
}

// ---------------------------------------------------------------- preferences

void TMainScreen::SelectAllLabels() { print_->SelectAllLabels(); }

const TSelectedPositions& TMainScreen::SelectedPositions() const { return print_->SelectedPositions(); }

TPrintCommands& TMainScreen::PrintCommands() { return *print_; }

// ---------------------------------------------------------------- printing and layout

void TMainScreen::mnuPrintClick() { print_->mnuPrintClick(); }
void TMainScreen::mnuPreviewClick() { print_->mnuPreviewClick(); }

void TMainScreen::PrintForPeople1Click() {
  // Each person's values pass through the card's texts while the cards are drawn; that is no change to the card.
  const bool changed = changesMade_;
  const bool loading = loading_;
  loading_ = true;
  PeoplePrintCommand(*panel_, *print_, ProgramDir(), this);
  loading_ = loading;
  SetChangesMade(changed);
}

void TMainScreen::Export1Click() {
  const TCardSidesSource sides{sides_->onBack ? sides_->frontFile : sides_->backFile, sides_->onBack};
  ExportCardCommand(*panel_, static_cast<double>(layout_.Width), static_cast<double>(layout_.Height), backgroundFile_,
                    SavedFolder(), this, cardFileName_, sides);
  // The Export dialog may have changed the safe area the guides show.
  ReadGuidePreferences();
}
void TMainScreen::PrintOutlineTestPage1Click() { print_->PrintOutlineTestPage1Click(); }
void TMainScreen::PrinterSetup1Click() { print_->PrinterSetup1Click(); }
void TMainScreen::PrinterFineTuning1Click() { print_->PrinterFineTuning1Click(); }
void TMainScreen::CalibratePrinter1Click() { print_->CalibratePrinter1Click(); }

void TMainScreen::ChangeCardLayout1Click() {
  // The dialog starts from the stored values.
  LoadPreferences();
  if (!EditCardLayout(layout_, this, IniFileName())) return;
  SavePreferences();
  SetCardSizeFromInches();
}

// Reads the whole set of preferences and replaces the values in memory, so any that were not saved
// are lost. The card size, the font caption and the panel's personal data are not updated here;
// callers do that where they need it.
void TMainScreen::LoadPreferences() {
  const TPreferences p = ReadPreferences(TIniFile(IniFileName()));
  PrintNudges() = p.Nudges;
  showBottomMarginWarning_ = p.ShowBottomMarginWarning;
  personal_ = p.Personal;
  layout_ = p.Layout;
  defaultFont_ = p.Font;
  TFont& font = panel_->Font();
  font.SetName(defaultFont_.Name);
  font.SetSize(defaultFont_.Size);
  // Starts from the font's present style and changes only the bold, italic and underline bits, so
  // any other style bit is kept.
  TFontStyles style = font.Style();
  const auto apply = [&style](TFontStyle s, bool on) {
    if (on)
      style |= FontStyleBit(s);
    else
      style &= ~FontStyleBit(s);
  };
  apply(fsBold, defaultFont_.Bold);
  apply(fsItalic, defaultFont_.Italic);
  apply(fsUnderline, defaultFont_.Underline);
  font.SetStyle(style);
}

// The panel's font holds the current default font, so it is copied back into defaultFont_ before
// writing. This is the counterpart of LoadPreferences: a preference added to one has to be added
// to the other, or it is lost at the next save.
void TMainScreen::SavePreferences() {
  const TFont& font = panel_->Font();
  defaultFont_.Name = font.Name();
  defaultFont_.Size = font.Size();
  defaultFont_.Bold = font.HasStyle(fsBold);
  defaultFont_.Italic = font.HasStyle(fsItalic);
  defaultFont_.Underline = font.HasStyle(fsUnderline);
  TPreferences p;
  p.Nudges = PrintNudges();
  p.ShowBottomMarginWarning = showBottomMarginWarning_;
  p.Personal = personal_;
  p.Font = defaultFont_;
  p.Layout = layout_;
  WritePreferences(TIniFile(IniFileName()), p);
}

// For Arial, 10 points and bold, the text is "Default Font: Arial, 10 pt , bold". Styles that are
// off are left out.
void TMainScreen::SetDefaultFontCaption() {
  const TFont& font = panel_->Font();
  QString caption = QStringLiteral("Default Font: ") + font.Name() + QStringLiteral(", ") +
                    QString::number(font.Size()) + QStringLiteral(" pt ");
  if (font.HasStyle(fsBold)) caption += QStringLiteral(", bold");
  if (font.HasStyle(fsItalic)) caption += QStringLiteral(", italic");
  if (font.HasStyle(fsUnderline)) caption += QStringLiteral(", underline");
  if (QAction* entry = MenuEntry(QStringLiteral("mnuDefaultFont"))) entry->setText(caption);
}

// The panel is given the values by assignment, so this has to be called again when personal_
// changes.
void TMainScreen::SetPanelPersonalInfo() { panel_->PersonalInfo() = personal_; }
