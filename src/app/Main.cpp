#include "Main.h"

#include "Interaction.h"
#include "Screen.h"
#include "ToolIcons.h"

#include <QButtonGroup>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QScrollArea>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <cmath>

namespace {

struct ToolEntry {
  TLPanelState state;
  const char* name;
  const char* hint;
};

// The drawing tools in tool-bar order; a tool shows once its objects exist.
constexpr ToolEntry kTools[] = {
    {psPointing, "Pointerbutton", "Selection tool"},
    {psLabel, "DrawLabelButton", "Text tool"},
    {psMultiLineLabel, "DrawMLTextButton", "Multi-line text tool"},
    {psSymbolLabel, "DrawSymbolButton", "Symbol tool"},
    {psRectangle, "DrawRectanglebutton", "Rectangle tool"},
    {psEllipse, "DrawEllipseButton", "Ellipse tool"},
    {psRoundRectangle, "DrawRoundrectbutton", "Round Rectangle tool"},
    {psLine, "DrawLinebutton", "Line Tool"},
    {psImage, "DrawImageButton", "Clip Art Tool"},
    {psSuperShape, "DrawSupershape", "Supershape tool \rMulti-purpose shapes and surfaces"},
};

// The white area round the card: a click on it empties the selection.
class CardArea : public QWidget {
 public:
  CardArea(TKvBusinessCardPanel& panel, QWidget* parent) : QWidget(parent), panel_(panel) {
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::white);
    setPalette(pal);
  }

 protected:
  void mousePressEvent(QMouseEvent* event) override {
    panel_.Handle().DeselectAll();
    QWidget::mousePressEvent(event);
  }

 private:
  TKvBusinessCardPanel& panel_;
};

constexpr int kCardMargin = 24;

}  // namespace

TMainScreen::TMainScreen(QWidget* parent) : QMainWindow(parent) {
  loading_ = true;
  setWindowTitle(QStringLiteral("Orvanel"));
  UserInteraction::SetMainWindow(this);

  auto* central = new QWidget(this);
  auto* layout = new QVBoxLayout(central);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);

  scrollArea_ = new QScrollArea(central);
  scrollArea_->setWidgetResizable(false);
  scrollArea_->setBackgroundRole(QPalette::Base);
  QPalette pal = scrollArea_->palette();
  pal.setColor(QPalette::Base, Qt::white);
  scrollArea_->setPalette(pal);
  panel_ = new TKvBusinessCardPanel(&owner_);
  auto* area = new CardArea(*panel_, scrollArea_);
  panel_->setParent(area);
  panel_->SetName(QStringLiteral("BusinessCardPanel"));
  panel_->SetPointing(true);
  panel_->SetDrawOutline(true);
  panel_->SetShape(lsRectangle);
  panel_->SetGridSize(gs4x4);
  panel_->DroppedObjectEvent = [this](TRect& rect) { DroppedObject(rect); };
  scrollArea_->setWidget(area);
  layout->addWidget(scrollArea_, 1);

  auto* commandBar = new QWidget(central);
  BuildCommandBar(commandBar);
  layout->addWidget(commandBar);
  setCentralWidget(central);
  BuildToolBar();

  // The default layout's card: 3.5 x 2 inches.
  SetCardSizeFromInches(3.5, 2.0);
  resize(640, 480);
  loading_ = false;
}

TMainScreen::~TMainScreen() {
  if (UserInteraction::MainWindow() == this) UserInteraction::SetMainWindow(nullptr);
}

void TMainScreen::BuildToolBar() {
  auto* bar = addToolBar(QStringLiteral("Tools"));
  bar->setMovable(false);
  tools_ = new QButtonGroup(this);
  tools_->setExclusive(true);
  for (const ToolEntry& tool : kTools) {
    if (tool.state != psPointing && !TKvBusinessCardPanel::HasTool(tool.state)) continue;
    auto* button = new QToolButton(bar);
    button->setObjectName(QLatin1String(tool.name));
    button->setToolTip(QString::fromLatin1(tool.hint).replace(QLatin1Char('\r'), QLatin1Char('\n')));
    button->setIcon(ToolIcon(tool.state));
    button->setCheckable(true);
    button->setChecked(tool.state == psPointing);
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
  connect(showGrid_, &QToolButton::toggled, this, [this](bool down) { panel_->SetShowGrid(down); });
  bar->addWidget(showGrid_);
  snapToGrid_ = new QToolButton(bar);
  snapToGrid_->setObjectName(QStringLiteral("SnapToGrid"));
  snapToGrid_->setToolTip(QStringLiteral("Snap to Grid"));
  snapToGrid_->setIcon(SnapIcon());
  snapToGrid_->setCheckable(true);
  connect(snapToGrid_, &QToolButton::toggled, this, [this](bool down) { panel_->SetSnapToGrid(down); });
  bar->addWidget(snapToGrid_);
}

void TMainScreen::BuildCommandBar(QWidget* bar) {
  bar->setAutoFillBackground(true);
  QPalette pal = bar->palette();
  pal.setColor(QPalette::Window, QColor(192, 192, 192));
  bar->setPalette(pal);
  auto* row = new QHBoxLayout(bar);
  row->setContentsMargins(6, 4, 6, 4);
  auto* spinner = new QWidget(bar);
  spinner->setObjectName(QStringLiteral("ZoomSpinner"));
  spinner->setToolTip(QStringLiteral("Press plus (+) or minus (-) to \nincrease or decrease the zoom percentage"));
  auto* arrows = new QVBoxLayout(spinner);
  arrows->setContentsMargins(0, 0, 0, 0);
  arrows->setSpacing(0);
  auto* up = new QToolButton(spinner);
  up->setArrowType(Qt::UpArrow);
  up->setFixedSize(18, 12);
  auto* down = new QToolButton(spinner);
  down->setArrowType(Qt::DownArrow);
  down->setFixedSize(18, 12);
  arrows->addWidget(up);
  arrows->addWidget(down);
  connect(up, &QToolButton::clicked, this, &TMainScreen::ZoomSpinnerUpClick);
  connect(down, &QToolButton::clicked, this, &TMainScreen::ZoomSpinnerDownClick);
  row->addWidget(spinner);
  row->addWidget(new QLabel(QStringLiteral("Zoom:"), bar));
  zoomCaption_ = new QLabel(QStringLiteral("100%"), bar);
  zoomCaption_->setObjectName(QStringLiteral("ZoomCaption"));
  row->addWidget(zoomCaption_);
  row->addStretch(1);
}

QToolButton* TMainScreen::ToolButton(TLPanelState state) const {
  return qobject_cast<QToolButton*>(tools_->button(state));
}

void TMainScreen::DroppedObject(TRect&) {
  panel_->SetPanelState(psPointing);
  if (QToolButton* pointer = ToolButton(psPointing)) pointer->setChecked(true);
}

void TMainScreen::ChangeZoom(float newFactor) {
  loading_ = true;
  panel_->Handle().DeselectAll();
  panel_->SetScaleFactor(newFactor);
  zoomCaption_->setText(QStringLiteral("%1%").arg(std::lround(panel_->ScaleFactor() * 100.0)));
  if (QWidget* area = scrollArea_->widget())
    area->resize(panel_->Width() + 2 * kCardMargin, panel_->Height() + 2 * kCardMargin);
  ProcessMessages();
  loading_ = false;
}

void TMainScreen::ZoomSpinnerUpClick() {
  if (!(panel_->ScaleFactor() > 1.5f)) ChangeZoom(panel_->ScaleFactor() + 0.1f);
}

void TMainScreen::ZoomSpinnerDownClick() {
  if (!(panel_->ScaleFactor() < 1.1f)) ChangeZoom(panel_->ScaleFactor() - 0.1f);
}

void TMainScreen::SetCardSizeFromInches(double width, double height) {
  const float zoom = panel_->ScaleFactor();
  if (zoom != 1.0f) panel_->SetScaleFactor(1.0f);
  const double ppi = Screen::PixelsPerInch();
  panel_->SetBounds(kCardMargin, kCardMargin, static_cast<int>(std::nearbyint(ppi * width)),
                    static_cast<int>(std::nearbyint(ppi * height)));
  if (zoom != 1.0f) panel_->SetScaleFactor(zoom);
  if (QWidget* area = scrollArea_->widget())
    area->resize(panel_->Width() + 2 * kCardMargin, panel_->Height() + 2 * kCardMargin);
  panel_->Repaint();
}

void TMainScreen::keyReleaseEvent(QKeyEvent* event) {
  // The numeric keypad's plus and minus zoom when released.
  if (event->modifiers() & Qt::KeypadModifier) {
    if (event->key() == Qt::Key_Plus) return ZoomSpinnerUpClick();
    if (event->key() == Qt::Key_Minus) return ZoomSpinnerDownClick();
  }
  QMainWindow::keyReleaseEvent(event);
}
