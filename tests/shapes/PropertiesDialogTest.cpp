// SPDX-License-Identifier: GPL-3.0-or-later
// The super shape properties dialog: what it shows, how its controls act on
// the sample, the texture browser, and Ok and Cancel.

#include "ShapesFixture.h"
#include "core/ColDrop.h"
#include "core/Kvfiler.h"
#include "platform/base/ProgramDir.h"
#include "platform/widgets/Help.h"
#include "shapes/Kvbimageb.h"
#include "shapes/Kvimageb.h"
#include "shapes/Kvsshape.h"
#include "shapes/Kvssprop.h"
#include "shapes/TileView.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QFrame>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <QTextBrowser>

namespace {

// Picks an entry of a list as a user does, which runs its handler.
void Pick(QComboBox* list, int index) {
  list->setCurrentIndex(index);
  emit list->activated(index);
}

void PickColor(TColorDrop* drop, TColor color) {
  drop->SetSelectedColor(color);
  if (drop->OnChange) drop->OnChange();
}

}  // namespace

class PropertiesDialogTest : public ShapesFixture {
 protected:
  // Opens the dialog on the shape and runs `edit` on it while it shows.
  bool Edit(TSuperShape& shape, const std::function<int(TSuperShapeProperties&)>& edit) {
    ui->onModal = [&](QDialog& dialog) {
      auto& d = dynamic_cast<TSuperShapeProperties&>(dialog);
      d.FormActivate();
      return edit(d);
    };
    return shape.EditProperties();
  }
  TSuperShape* shape = nullptr;
  void SetUp() override {
    ShapesFixture::SetUp();
    shape = Draw<TSuperShape>(psSuperShape, 20, 20, 100, 80);
  }
};

TEST_F(PropertiesDialogTest, TheDefaultShapeShowsRectangleTransparentAndNoPanels) {
  Edit(*shape, [](TSuperShapeProperties& d) {
    EXPECT_EQ(d.windowTitle(), QStringLiteral("Super Shape Properties"));
    EXPECT_EQ(d.Bar()->HelpContext(), 40011);
    EXPECT_EQ(d.ShapeCombo->currentText(), QStringLiteral("Rectangle"));
    EXPECT_EQ(d.SurfaceTypeCombo->currentText(), QStringLiteral("Transparent"));
    for (QFrame* panel : {d.StarPanel, d.RoundRectPanel, d.SolidPanel, d.GradientPanel, d.TexturePanel})
      EXPECT_TRUE(panel->isHidden()) << panel->objectName().toStdString();
    EXPECT_EQ(d.PointsOnStar->value(), 5);
    EXPECT_EQ(d.ShadowDepthSpinner->value(), 5);
    EXPECT_EQ(d.OutLineWidthSpinner->value(), 1);
    EXPECT_EQ(d.PreviewShape->Vectors(), 10) << "5 points make 10 vectors";
    EXPECT_EQ(d.ShapeCombo->itemText(2), QStringLiteral("Ellipse") + QString(18, QLatin1Char(' ')));
    return kModalCancel;
  });
}

TEST_F(PropertiesDialogTest, AStarWithEightPointsAndARegularSixteenGon) {
  ASSERT_TRUE(Edit(*shape, [](TSuperShapeProperties& d) {
    Pick(d.ShapeCombo, kvstStar);
    EXPECT_FALSE(d.StarPanel->isHidden());
    EXPECT_TRUE(d.RoundRectPanel->isHidden());
    d.PointsOnStar->setValue(8);
    EXPECT_EQ(d.PreviewShape->Vectors(), 16);
    d.PercentinVector->setValue(0);
    EXPECT_EQ(d.PreviewShape->InVectorPercent(), 0);
    return kModalOk;
  }));
  EXPECT_EQ(shape->Shape(), kvstStar);
  EXPECT_EQ(shape->Vectors(), 16);
  // The copy back runs the setters in the dialog's order: InVectorPercent
  // comes before Shape, so a shape that becomes a star gets the star
  // correction of 0 to 50; Vectors comes after Shape and stays.
  EXPECT_EQ(shape->InVectorPercent(), 50);
  EXPECT_EQ(shape->StartingAngle(), 90);
}

TEST_F(PropertiesDialogTest, FillingClampsSpinValuesIntoTheirRanges) {
  shape->SetVectors(6);
  shape->SetOutlineWidth(15);
  Edit(*shape, [](TSuperShapeProperties& d) {
    EXPECT_EQ(d.PointsOnStar->value(), 5);
    EXPECT_EQ(d.PreviewShape->Vectors(), 10);
    EXPECT_EQ(d.OutLineWidthSpinner->value(), 10);
    EXPECT_EQ(d.PreviewShape->OutlineWidth(), 10);
    return kModalCancel;
  });
  EXPECT_EQ(shape->Vectors(), 6);
  EXPECT_EQ(shape->OutlineWidth(), 15);
}

TEST_F(PropertiesDialogTest, TextureComesBackAfterAnotherSurface) {
  shape->SetSurfaceType(stBrushImage);
  QImage tile(10, 10, QImage::Format_RGB32);
  tile.fill(Qt::green);
  const TBitmap texture(tile);
  shape->SetImage(&texture);
  ASSERT_TRUE(Edit(*shape, [](TSuperShapeProperties& d) {
    EXPECT_FALSE(d.TexturePanel->isHidden());
    Pick(d.SurfaceTypeCombo, stBrushPattern);
    EXPECT_TRUE(d.PreviewShape->Image().Empty());
    EXPECT_FALSE(d.SolidPanel->isHidden());
    Pick(d.SurfaceTypeCombo, stBrushImage);
    EXPECT_EQ(d.PreviewShape->Image().Width(), 10);
    return kModalOk;
  }));
  EXPECT_EQ(shape->Image().Width(), 10);
}

TEST_F(PropertiesDialogTest, FromColorAndBackgroundColorAreOneColour) {
  Edit(*shape, [](TSuperShapeProperties& d) {
    PickColor(d.BackGroundColorCombo2, clRed);
    EXPECT_EQ(d.BackGroundColorCombo->SelectedColor(), clRed);
    EXPECT_EQ(d.PreviewShape->BackColor(), clRed);
    PickColor(d.BackGroundColorCombo, clNavy);
    EXPECT_EQ(d.BackGroundColorCombo2->SelectedColor(), clNavy);
    EXPECT_EQ(d.PreviewShape->BackColor(), clNavy);
    return kModalCancel;
  });
}

TEST_F(PropertiesDialogTest, TransparentTurnsAClearOutlineSolid) {
  shape->SetSurfaceType(stBrushPattern);
  ASSERT_TRUE(Edit(*shape, [](TSuperShapeProperties& d) {
    Pick(d.OutlineStyleCombo, psClear);
    Pick(d.SurfaceTypeCombo, stBrushTransparent);
    EXPECT_EQ(d.PreviewShape->OutlineStyle(), psSolid);
    d.FormActivate();
    EXPECT_EQ(d.OutlineStyleCombo->currentText(), QStringLiteral("Solid Line"));
    return kModalOk;
  }));
  EXPECT_EQ(shape->OutlineStyle(), psSolid);
}

TEST_F(PropertiesDialogTest, CancelLeavesTheShapeExactlyAsItWas) {
  shape->SetShape(kvstDiamond);
  shape->SetBackColor(clYellow);
  const QByteArray before = TKvLabelObjectFiler::WriteObjects({shape});
  EXPECT_FALSE(Edit(*shape, [](TSuperShapeProperties& d) {
    Pick(d.ShapeCombo, kvstTriangleDown);
    Pick(d.SurfaceTypeCombo, stGradientFill);
    PickColor(d.GradientToColorCombo, clBlue);
    Pick(d.ShadowOrientationCombo, soLowerLeft);
    d.ShadowDepthSpinner->setValue(9);
    d.OutLineWidthSpinner->setValue(4);
    PickColor(d.OutlineColorCombo, clRed);
    return kModalCancel;
  }));
  EXPECT_EQ(TKvLabelObjectFiler::WriteObjects({shape}), before);
}

TEST_F(PropertiesDialogTest, LoadTextureStartsInTheTextureFolderAndCancelKeepsTheTexture) {
  const QString textures = ProgramPath(QStringLiteral("bmbrush"));
  QDir().mkpath(textures);
  shape->SetSurfaceType(stBrushImage);
  QImage small(10, 10, QImage::Format_RGB32);
  small.fill(Qt::blue);
  const TBitmap texture(small);
  shape->SetImage(&texture);
  shape->SetLastBitmapFileNameandPath(QStringLiteral("/no/such/texture.bmp"));
  Edit(*shape, [&](TSuperShapeProperties& d) {
    ui->onModal = [&](QDialog& dialog) {
      auto& browser = dynamic_cast<TKvBrushImageBrowser&>(dialog);
      EXPECT_EQ(browser.windowTitle(), QStringLiteral("Load Texture Bitmap"));
      EXPECT_EQ(browser.Bar()->HelpContext(), 40012);
      EXPECT_EQ(QDir(browser.Folder()), QDir(textures));
      // The shape's 10 x 10 texture fills the 231 x 215 tile area with 24 x 22 tiles, the last ones cut.
      EXPECT_EQ(browser.TilePreview->size(), QSize(231, 215));
      EXPECT_EQ(browser.TilePreview->TileColumns(), 24);
      EXPECT_EQ(browser.TilePreview->TileRows(), 22);
      const QImage shown = browser.TilePreview->grab().toImage();
      EXPECT_EQ(shown.pixelColor(230, 214), QColor(Qt::blue));
      return kModalCancel;
    };
    d.LoadTexture();
    EXPECT_EQ(d.PreviewShape->Image().Width(), 10);
    EXPECT_EQ(d.LastBitmapFileNameandPath, QStringLiteral("/no/such/texture.bmp"));
    return kModalCancel;
  });
}

TEST_F(PropertiesDialogTest, LoadTextureTakesTheChosenFile) {
  const QString path = WriteBitmap(QStringLiteral("Marble.bmp"), 8, 6,
                                   [](int x, int) { return x < 4 ? QColor(Qt::white) : QColor(Qt::black); });
  shape->SetSurfaceType(stBrushImage);
  ASSERT_TRUE(Edit(*shape, [&](TSuperShapeProperties& d) {
    ui->onModal = [&](QDialog& dialog) {
      auto& browser = dynamic_cast<TKvBrushImageBrowser&>(dialog);
      browser.SelectFile(path);
      EXPECT_EQ(browser.TilePreview->Image().size(), QSize(8, 6));
      return kModalOk;
    };
    d.LoadTexture();
    return kModalOk;
  }));
  EXPECT_EQ(shape->Image().Width(), 8);
  EXPECT_EQ(shape->LastBitmapFileNameandPath(), path);
  // Next time the browser opens on that file.
  Edit(*shape, [&](TSuperShapeProperties& d) {
    ui->onModal = [&](QDialog& dialog) {
      auto& browser = dynamic_cast<TKvBrushImageBrowser&>(dialog);
      EXPECT_EQ(browser.SelectedFileName(), path);
      return kModalCancel;
    };
    d.LoadTexture();
    return kModalCancel;
  });
}

TEST_F(PropertiesDialogTest, EachDialogsHelpButtonOpensItsOwnPage) {
  struct Row {
    std::function<TModalDialog*()> make;
    int topic;
  };
  const Row rows[] = {{[] { return new TSuperShapeProperties; }, 40011},
                      {[] { return new TKvImageBrowser; }, 40003},
                      {[] { return new TKvBrushImageBrowser; }, 40012}};
  for (const Row& row : rows) {
    std::unique_ptr<TModalDialog> dialog(row.make());
    EXPECT_EQ(dialog->Bar()->HelpContext(), row.topic);
    dialog->Bar()->HelpButton()->click();
    ASSERT_NE(HelpBrowser(), nullptr);
    EXPECT_EQ(HelpBrowser()->source(), QUrl(QStringLiteral("qrc:/help/%1.html").arg(row.topic)));
    EXPECT_FALSE(HelpBrowser()->toPlainText().trimmed().isEmpty());
    EXPECT_EQ(dialog->result(), 0) << "help does not close the dialog";
    // Every control of the dialog says what it is for.
    for (QWidget* control : dialog->findChildren<QWidget*>()) {
      const bool input = qobject_cast<QComboBox*>(control) || qobject_cast<QSpinBox*>(control) ||
                         qobject_cast<QListWidget*>(control) || qobject_cast<QAbstractButton*>(control);
      if (input && control->objectName() != QLatin1String("WhatsThis") &&
          !control->objectName().startsWith(QLatin1String("qt_"))) {
        EXPECT_FALSE(control->whatsThis().isEmpty()) << row.topic << " " << control->objectName().toStdString();
      }
    }
  }
  HelpBrowser()->close();
}

TEST(TileView, TilesFromTheCornerAndCanLeaveTheBottomLeftColourSeeThrough) {
  TTileView view;
  EXPECT_EQ(view.size(), QSize(64, 64));
  EXPECT_EQ(view.TileColumns(), 0) << "an empty image draws nothing";
  QImage tile(5, 4, QImage::Format_RGB32);
  tile.fill(Qt::green);
  tile.setPixelColor(0, 3, Qt::red);  // the bottom-left pixel
  tile.setPixelColor(4, 0, Qt::red);
  view.SetImage(&tile);
  EXPECT_EQ(view.TranColor(), clRed);
  EXPECT_EQ(view.TileColumns(), 13);
  EXPECT_EQ(view.TileRows(), 16);
  view.setAutoFillBackground(true);
  QPalette blue = view.palette();
  blue.setColor(QPalette::Window, Qt::blue);
  view.setPalette(blue);
  QImage shown = view.grab().toImage();
  EXPECT_EQ(shown.pixelColor(5, 7), QColor(Qt::red)) << "(0, 3) of the second tile";
  EXPECT_EQ(shown.pixelColor(63, 63), QColor(Qt::green));
  view.SetTransparent(true);
  shown = view.grab().toImage();
  EXPECT_EQ(shown.pixelColor(5, 7), QColor(Qt::blue)) << "see-through";
  EXPECT_EQ(shown.pixelColor(9, 4), QColor(Qt::blue)) << "every pixel of that colour";
  EXPECT_EQ(shown.pixelColor(6, 7), QColor(Qt::green));
  view.SetImage(nullptr);
  EXPECT_EQ(view.TileRows(), 0);
}
