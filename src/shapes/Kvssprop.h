// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// "Super Shape Properties": every visible property of a super shape, edited
// on the dialog's own sample shape, which shows each change at once. The
// edited shape takes the sample's values only when the caller reads them
// back after Ok.

#include "platform/graphics/Picture.h"
#include "platform/widgets/DialogBar.h"

class QComboBox;
class QFrame;
class QPushButton;
class QSpinBox;
class TColorDrop;
class TSuperShape;
class TWinControl;

class TSuperShapeProperties : public TModalDialog {
 public:
  static constexpr int kHelpContext = 40011;

  explicit TSuperShapeProperties(QWidget* parent = nullptr);
  ~TSuperShapeProperties() override;

  // Fills every control from the sample, as each activation of the dialog does.
  void FormActivate();
  void SetVisiblePanels();
  // "Load Texture": the texture browser, starting at the last texture file or the program's texture folder.
  void LoadTexture();

  TSuperShape* PreviewShape;
  QString LastBitmapFileNameandPath;
  // The last texture, so that leaving "Texture" and coming back restores it.
  TBitmap LastUsedImage;

  QComboBox* ShapeCombo;
  QFrame* StarPanel;
  QSpinBox* PointsOnStar;
  QSpinBox* PercentinVector;
  QFrame* RoundRectPanel;
  QSpinBox* RoundPercent;
  QComboBox* SurfaceTypeCombo;
  QFrame* SolidPanel;
  TColorDrop* BackGroundColorCombo;
  QFrame* GradientPanel;
  QComboBox* FillDirectionCombo;
  TColorDrop* BackGroundColorCombo2;
  TColorDrop* GradientToColorCombo;
  QFrame* TexturePanel;
  QPushButton* LoadImageButton;
  TColorDrop* ShadowColorCombo;
  QComboBox* ShadowOrientationCombo;
  QSpinBox* ShadowDepthSpinner;
  TColorDrop* OutlineColorCombo;
  QComboBox* OutlineStyleCombo;
  QSpinBox* OutLineWidthSpinner;
  std::unique_ptr<TWinControl> SampleHost;

 protected:
  void showEvent(QShowEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  void BuildShapeGroup();
  void BuildSurfaceGroup();
  void BuildShadowAndOutline();
  void BuildSample();
  void SurfaceTypeChanged(int index);
  void RepaintSample();
  // Sets a spin box and runs its change rule, so an out-of-range value comes back clamped.
  void SetSpin(QSpinBox* spin, int value, void (TSuperShapeProperties::*rule)());
  void PointsOnStarChanged();
  void PercentinVectorChanged();
  void RoundPercentChanged();
  void ShadowDepthChanged();
  void OutlineWidthChanged();
};
