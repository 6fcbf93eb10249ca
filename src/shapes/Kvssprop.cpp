// SPDX-License-Identifier: GPL-3.0-or-later
#include "shapes/Kvssprop.h"

#include "core/ColDrop.h"
#include "platform/base/ProgramDir.h"
#include "platform/widgets/Interaction.h"
#include "platform/widgets/NumberField.h"
#include "platform/widgets/WinControl.h"
#include "shapes/Kvbimageb.h"
#include "shapes/Kvsshape.h"
#include "shapes/TileView.h"

#include <QComboBox>
#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>

namespace {

// The white square with a black frame the sample shape stands on.
class TSampleHost : public TWinControl {
 public:
  explicit TSampleHost(QWidget* parent) : TWinControl(nullptr) { Host()->setParent(parent); }
  void Paint(TCanvas& canvas) override {
    canvas.Brush().SetStyle(bsSolid);
    canvas.Brush().SetColor(clWhite);
    canvas.FillRect(ClientRect());
    canvas.Brush().SetColor(clBlack);
    canvas.FrameRect(ClientRect());
  }
};

void AddCaption(QWidget* parent, const QString& text, int left, int top) {
  auto* label = new QLabel(text, parent);
  label->move(left, top);
}

QComboBox* AddList(QWidget* parent, const QString& name, const QStringList& items, QRect geometry) {
  auto* list = new QComboBox(parent);
  list->setObjectName(name);
  list->setEditable(false);
  list->addItems(items);
  list->setGeometry(geometry);
  return list;
}

QSpinBox* AddSpin(QWidget* parent, const QString& name, int minimum, int maximum, int step, QRect geometry) {
  auto* spin = new QSpinBox(parent);
  spin->setObjectName(name);
  spin->setRange(minimum, maximum);
  spin->setSingleStep(step);
  spin->setGeometry(geometry);
  return spin;
}

TColorDrop* AddColors(QWidget* parent, const QString& name, int left, int top, int width) {
  auto* drop = new TColorDrop(parent);
  drop->setObjectName(name);
  drop->setMaxVisibleItems(18);
  drop->setGeometry(left, top, width, drop->sizeHint().height());
  return drop;
}

QFrame* AddPanel(QWidget* parent, const QString& name, QRect geometry) {
  auto* panel = new QFrame(parent);
  panel->setObjectName(name);
  // No bevels: the panels are plain places in their group.
  panel->setFrameShape(QFrame::NoFrame);
  panel->setGeometry(geometry);
  return panel;
}

}  // namespace

TSuperShapeProperties::TSuperShapeProperties(QWidget* parent)
    : TModalDialog(parent, QStringLiteral("Super Shape Properties"), QSize(577, 393), false) {
  setObjectName(QStringLiteral("SuperShapeProperties"));
  BuildShapeGroup();
  BuildSurfaceGroup();
  BuildShadowAndOutline();
  BuildSample();
  AddBottomBar(kHelpContext, 420, 520);
  CenterOverMainWindow(*this);
}

// The sample host frees the sample shape.
TSuperShapeProperties::~TSuperShapeProperties() = default;

void TSuperShapeProperties::BuildShapeGroup() {
  auto* group = new QGroupBox(this);
  group->setGeometry(15, 14, 157, 194);
  AddCaption(group, QStringLiteral("Shape"), 10, 12);
  const QString ellipse = QStringLiteral("Ellipse") + QString(18, QLatin1Char(' '));
  ShapeCombo =
      AddList(group, QStringLiteral("ShapeCombo"),
              {QStringLiteral("Rectangle"), QStringLiteral("Round Rectangle"), ellipse, QStringLiteral("Diamond"),
               QStringLiteral("Star"), QStringLiteral("Triangle Left"), QStringLiteral("Triangle Right"),
               QStringLiteral("Triangle Up"), QStringLiteral("Triangle Down")},
              QRect(10, 28, 137, 22));
  ShapeCombo->setMaxVisibleItems(9);
  SetWhatsThis(*ShapeCombo, QStringLiteral("Set the shape of the SuperShape"));
  connect(ShapeCombo, &QComboBox::activated, this, [this](int index) {
    PreviewShape->SetShape(static_cast<TKvPShapeType>(index));
    SetVisiblePanels();
  });

  // The star and rounded-rectangle panels share one place below the list.
  const QRect place(4, 60, 149, 128);
  StarPanel = AddPanel(group, QStringLiteral("StarPanel"), place);
  AddCaption(StarPanel, QStringLiteral("Points On Star"), 6, 4);
  PointsOnStar = AddSpin(StarPanel, QStringLiteral("PointsOnStar"), 5, 20, 1, QRect(6, 20, 60, 22));
  AddCaption(StarPanel, QStringLiteral("% of Inward Vector"), 6, 52);
  PercentinVector = AddSpin(StarPanel, QStringLiteral("PercentinVector"), 0, 90, 5, QRect(6, 68, 60, 22));
  RefuseUnreadableNumber(*PointsOnStar, QStringLiteral("Points On Star"));
  SetWhatsThis(*PointsOnStar, QStringLiteral("Set the number of outward pointing points for the star"));
  RefuseUnreadableNumber(*PercentinVector, QStringLiteral("% of Inward Vector"));
  SetWhatsThis(*PercentinVector,
               QStringLiteral("Set the Percent of Inward Vector here.\n\nA star shape has points going out and points "
                              "coming in. Use this to set the percentage of the star's radius that the inward points "
                              "(vectors) are pointing in.\n\nHaving said that, its best just to experiment and see "
                              "which effect you like best."));
  RoundRectPanel = AddPanel(group, QStringLiteral("RoundRectPanel"), place);
  AddCaption(RoundRectPanel, QStringLiteral("Round Percentage"), 6, 4);
  RoundPercent = AddSpin(RoundRectPanel, QStringLiteral("RoundPercent"), 0, 90, 5, QRect(6, 20, 60, 22));
  RefuseUnreadableNumber(*RoundPercent, QStringLiteral("Round Percentage"));
  SetWhatsThis(*RoundPercent, QStringLiteral("Set the percentage of roundness of the round rectangle"));

  connect(PointsOnStar, &QSpinBox::valueChanged, this, [this] { PointsOnStarChanged(); });
  connect(PercentinVector, &QSpinBox::valueChanged, this, [this] { PercentinVectorChanged(); });
  connect(RoundPercent, &QSpinBox::valueChanged, this, [this] { RoundPercentChanged(); });
}

void TSuperShapeProperties::BuildSurfaceGroup() {
  auto* group = new QGroupBox(this);
  group->setGeometry(207, 13, 188, 194);
  AddCaption(group, QStringLiteral("Surface Type"), 10, 12);
  SurfaceTypeCombo = AddList(group, QStringLiteral("SurfaceTypeCombo"),
                             {QStringLiteral("Transparent"), QStringLiteral("Solid"), QStringLiteral("Texture"),
                              QStringLiteral("Gradient Fill")},
                             QRect(10, 28, 168, 22));
  SetWhatsThis(*SurfaceTypeCombo, QStringLiteral("Select the surface type"));
  connect(SurfaceTypeCombo, &QComboBox::activated, this, &TSuperShapeProperties::SurfaceTypeChanged);

  const QRect place(4, 60, 180, 128);
  SolidPanel = AddPanel(group, QStringLiteral("SolidPanel"), place);
  AddCaption(SolidPanel, QStringLiteral("Background Color"), 6, 4);
  BackGroundColorCombo = AddColors(SolidPanel, QStringLiteral("BackGroundColorCombo"), 6, 20, 160);
  SetWhatsThis(*BackGroundColorCombo, QStringLiteral("Select a background color"));

  GradientPanel = AddPanel(group, QStringLiteral("GradientPanel"), place);
  AddCaption(GradientPanel, QStringLiteral("Fill Direction"), 6, 4);
  FillDirectionCombo =
      AddList(GradientPanel, QStringLiteral("FillDirectionCombo"),
              {QStringLiteral("Up"), QStringLiteral("Down"), QStringLiteral("Left"), QStringLiteral("Right")},
              QRect(6, 20, 160, 22));
  AddCaption(GradientPanel, QStringLiteral("From Color"), 6, 46);
  BackGroundColorCombo2 = AddColors(GradientPanel, QStringLiteral("BackGroundColorCombo2"), 6, 62, 160);
  AddCaption(GradientPanel, QStringLiteral("To Color"), 6, 88);
  GradientToColorCombo = AddColors(GradientPanel, QStringLiteral("GradientToColorCombo"), 6, 104, 160);
  SetWhatsThis(*FillDirectionCombo, QStringLiteral("Set the direction of the gradient fill from one of these options"));
  SetWhatsThis(*BackGroundColorCombo2, QStringLiteral("Select a FROM color for the gradient fill"));
  SetWhatsThis(*GradientToColorCombo, QStringLiteral("Select a TO color for the gradient fill"));

  TexturePanel = AddPanel(group, QStringLiteral("TexturePanel"), place);
  LoadImageButton = new QPushButton(QStringLiteral("Load Texture"), TexturePanel);
  LoadImageButton->setObjectName(QStringLiteral("LoadImageButton"));
  LoadImageButton->setGeometry(6, 20, 110, 25);
  SetWhatsThis(*LoadImageButton, QStringLiteral("Click here to browse/load a new image for the texture surface"));

  // The solid colour and the gradient's start colour are the same property.
  BackGroundColorCombo->OnChange = [this] {
    PreviewShape->SetBackColor(BackGroundColorCombo->SelectedColor());
    BackGroundColorCombo2->SetSelectedColor(BackGroundColorCombo->SelectedColor());
  };
  BackGroundColorCombo2->OnChange = [this] {
    PreviewShape->SetBackColor(BackGroundColorCombo2->SelectedColor());
    BackGroundColorCombo->SetSelectedColor(BackGroundColorCombo2->SelectedColor());
  };
  GradientToColorCombo->OnChange = [this] { PreviewShape->SetGradientToColor(GradientToColorCombo->SelectedColor()); };
  connect(FillDirectionCombo, &QComboBox::activated, this,
          [this](int index) { PreviewShape->SetFillDirection(static_cast<TFillDirection>(index)); });
  connect(LoadImageButton, &QPushButton::clicked, this, &TSuperShapeProperties::LoadTexture);
}

void TSuperShapeProperties::BuildShadowAndOutline() {
  auto* shadow = new QGroupBox(this);
  shadow->setGeometry(15, 214, 381, 61);
  AddCaption(shadow, QStringLiteral("Shadow Color"), 10, 10);
  ShadowColorCombo = AddColors(shadow, QStringLiteral("ShadowColorCombo"), 10, 26, 120);
  AddCaption(shadow, QStringLiteral("Shadow Orientation"), 140, 10);
  ShadowOrientationCombo =
      AddList(shadow, QStringLiteral("ShadowOrientationCombo"),
              {QStringLiteral("None"), QStringLiteral("Lower Right"), QStringLiteral("Upper Right"),
               QStringLiteral("Upper Left"), QStringLiteral("Lower Left")},
              QRect(140, 26, 120, 22));
  AddCaption(shadow, QStringLiteral("Shadow Depth"), 280, 10);
  ShadowDepthSpinner = AddSpin(shadow, QStringLiteral("ShadowDepthSpinner"), 0, 10, 1, QRect(280, 26, 60, 22));
  SetWhatsThis(*ShadowColorCombo, QStringLiteral("Set the color of the shadow"));
  SetWhatsThis(*ShadowOrientationCombo, QStringLiteral("Set the shadow orientation"));
  RefuseUnreadableNumber(*ShadowDepthSpinner, QStringLiteral("Shadow Depth"));
  SetWhatsThis(*ShadowDepthSpinner, QStringLiteral("Set the depth (in pixels) of the shadow"));

  auto* outline = new QGroupBox(this);
  outline->setGeometry(15, 278, 381, 61);
  AddCaption(outline, QStringLiteral("Outline Color"), 10, 10);
  OutlineColorCombo = AddColors(outline, QStringLiteral("OutlineColorCombo"), 10, 26, 120);
  AddCaption(outline, QStringLiteral("OutLine Style"), 140, 10);
  OutlineStyleCombo =
      AddList(outline, QStringLiteral("OutlineStyleCombo"),
              {QStringLiteral("Solid Line"), QStringLiteral("Dash Line"), QStringLiteral("Dotted Line"),
               QStringLiteral("DashDot Line"), QStringLiteral("DashDotDot Line"), QStringLiteral("Clear")},
              QRect(140, 26, 120, 22));
  AddCaption(outline, QStringLiteral("Outline Width"), 280, 10);
  OutLineWidthSpinner = AddSpin(outline, QStringLiteral("OutLineWidthSpinner"), 0, 10, 1, QRect(280, 26, 60, 22));
  SetWhatsThis(*OutlineColorCombo, QStringLiteral("Select the outline (border) color"));
  SetWhatsThis(*OutlineStyleCombo, QStringLiteral("Select the style of outline. \n\nNOTE: If the width of the outline "
                                                  "is more than 1, the style will always be solid."));
  RefuseUnreadableNumber(*OutLineWidthSpinner, QStringLiteral("Outline Width"));
  SetWhatsThis(*OutLineWidthSpinner, QStringLiteral("Select the width of the outline"));

  ShadowColorCombo->OnChange = [this] { PreviewShape->SetShadowColor(ShadowColorCombo->SelectedColor()); };
  OutlineColorCombo->OnChange = [this] { PreviewShape->SetOutlineColor(OutlineColorCombo->SelectedColor()); };
  connect(ShadowOrientationCombo, &QComboBox::activated, this,
          [this](int index) { PreviewShape->SetShadowOrient(static_cast<TShadowOrient>(index)); });
  connect(OutlineStyleCombo, &QComboBox::activated, this,
          [this](int index) { PreviewShape->SetOutlineStyle(static_cast<TPenStyle>(index)); });
  connect(ShadowDepthSpinner, &QSpinBox::valueChanged, this, [this] { ShadowDepthChanged(); });
  connect(OutLineWidthSpinner, &QSpinBox::valueChanged, this, [this] { OutlineWidthChanged(); });
}

void TSuperShapeProperties::BuildSample() {
  auto* sample = new QFrame(this);
  sample->setObjectName(QStringLiteral("SamplePanel"));
  sample->setGeometry(414, 13, 142, 153);
  sample->setAutoFillBackground(true);
  QPalette silver = sample->palette();
  silver.setColor(QPalette::Window, QColor(192, 192, 192));
  sample->setPalette(silver);
  AddCaption(sample, QStringLiteral("Sample"), 6, 2);
  // The white square, centred in the area (6, 18) 126 x 124; the shape lies at (20, 30) of the panel.
  SampleHost = std::make_unique<TSampleHost>(sample);
  SampleHost->SetBounds(7, 18, 124, 124);
  PreviewShape = new TSuperShape(nullptr);
  PreviewShape->SetParent(SampleHost.get());
  PreviewShape->SetBounds(20 - 7, 30 - 18, 96, 96);
}

// ---------------------------------------------------------------- filling and rules

void TSuperShapeProperties::showEvent(QShowEvent* event) {
  TModalDialog::showEvent(event);
  FormActivate();
}

void TSuperShapeProperties::changeEvent(QEvent* event) {
  TModalDialog::changeEvent(event);
  // Coming back from the texture browser shows what it changed.
  if (event->type() == QEvent::ActivationChange && isActiveWindow() && isVisible()) FormActivate();
}

void TSuperShapeProperties::SetSpin(QSpinBox* spin, int value, void (TSuperShapeProperties::*rule)()) {
  {
    const QSignalBlocker quiet(spin);
    spin->setValue(value);
  }
  (this->*rule)();
}

void TSuperShapeProperties::FormActivate() {
  TSuperShape& s = *PreviewShape;
  const auto listIndex = [](const QComboBox* list, int value) {
    return value >= 0 && value < list->count() ? value : -1;
  };
  {
    const QSignalBlocker quiet(ShapeCombo);
    ShapeCombo->setCurrentIndex(listIndex(ShapeCombo, s.Shape()));
  }
  SetSpin(PointsOnStar, s.Vectors() / 2, &TSuperShapeProperties::PointsOnStarChanged);
  SetSpin(PercentinVector, s.InVectorPercent(), &TSuperShapeProperties::PercentinVectorChanged);
  SetSpin(RoundPercent, s.RoundPerc(), &TSuperShapeProperties::RoundPercentChanged);
  {
    const QSignalBlocker a(SurfaceTypeCombo), b(FillDirectionCombo), c(OutlineStyleCombo), d(ShadowOrientationCombo);
    SurfaceTypeCombo->setCurrentIndex(listIndex(SurfaceTypeCombo, s.SurfaceType()));
    FillDirectionCombo->setCurrentIndex(listIndex(FillDirectionCombo, s.FillDirection()));
    BackGroundColorCombo->SetSelectedColor(s.BackColor());
    BackGroundColorCombo2->SetSelectedColor(s.BackColor());
    GradientToColorCombo->SetSelectedColor(s.GradientToColor());
    OutlineColorCombo->SetSelectedColor(s.OutlineColor());
    OutlineStyleCombo->setCurrentIndex(listIndex(OutlineStyleCombo, s.OutlineStyle()));
  }
  SetSpin(OutLineWidthSpinner, s.OutlineWidth(), &TSuperShapeProperties::OutlineWidthChanged);
  ShadowColorCombo->SetSelectedColor(s.ShadowColor());
  {
    const QSignalBlocker quiet(ShadowOrientationCombo);
    ShadowOrientationCombo->setCurrentIndex(listIndex(ShadowOrientationCombo, s.ShadowOrient()));
  }
  SetSpin(ShadowDepthSpinner, s.ShadowDepth(), &TSuperShapeProperties::ShadowDepthChanged);
  SetVisiblePanels();
  LastUsedImage = s.Image();
}

void TSuperShapeProperties::SetVisiblePanels() {
  const TSuperShape& s = *PreviewShape;
  StarPanel->setVisible(s.Shape() == kvstStar);
  RoundRectPanel->setVisible(s.Shape() == kvstRoundRect);
  SolidPanel->setVisible(s.SurfaceType() == stBrushPattern);
  GradientPanel->setVisible(s.SurfaceType() == stGradientFill);
  TexturePanel->setVisible(s.SurfaceType() == stBrushImage);
  RepaintSample();
}

void TSuperShapeProperties::SurfaceTypeChanged(int index) {
  PreviewShape->SetSurfaceType(static_cast<TSurfaceType>(index));
  if (PreviewShape->SurfaceType() == stBrushImage) PreviewShape->SetImage(&LastUsedImage);
  RepaintSample();
  SetVisiblePanels();
}

void TSuperShapeProperties::RepaintSample() { SampleHost->InvalidateSurface(); }

void TSuperShapeProperties::PointsOnStarChanged() {
  PreviewShape->SetVectors(PointsOnStar->value() * 2);
  RepaintSample();
}

void TSuperShapeProperties::PercentinVectorChanged() {
  PreviewShape->SetInVectorPercent(PercentinVector->value());
  RepaintSample();
}

void TSuperShapeProperties::RoundPercentChanged() {
  PreviewShape->SetRoundPerc(RoundPercent->value());
  RepaintSample();
}

void TSuperShapeProperties::ShadowDepthChanged() {
  PreviewShape->SetShadowDepth(ShadowDepthSpinner->value());
  RepaintSample();
}

void TSuperShapeProperties::OutlineWidthChanged() {
  PreviewShape->SetOutlineWidth(OutLineWidthSpinner->value());
  RepaintSample();
}

void TSuperShapeProperties::LoadTexture() {
  const QString folder = QDir::currentPath();
  {
    TKvBrushImageBrowser browser(this);
    if (!LastBitmapFileNameandPath.isEmpty() && QFileInfo(LastBitmapFileNameandPath).isFile())
      browser.SelectFile(LastBitmapFileNameandPath);
    else
      browser.SetFolder(ProgramPath(QStringLiteral("bmbrush")));
    browser.TilePreview->SetImage(PreviewShape->Image().Empty() ? nullptr : &PreviewShape->Image().Image());
    CenterOverMainWindow(browser);
    if (UI().ShowModal(browser) == kModalOk) {
      const QImage& tile = browser.TilePreview->Image();
      TBitmap texture;
      if (!tile.isNull()) texture.SetImage(tile);
      PreviewShape->SetImage(&texture);
      LastUsedImage = PreviewShape->Image();
      LastBitmapFileNameandPath = browser.SelectedFileName();
    }
  }
  QDir::setCurrent(folder);
  RepaintSample();
}
