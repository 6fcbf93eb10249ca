// SPDX-License-Identifier: GPL-3.0-or-later
// A clip-art image holding a metafile: loaded through the browser, played on
// the card, printed as the metafile itself, and kept byte for byte in the
// card file.

#include "ShapesFixture.h"
#include "core/Kvfiler.h"
#include "platform/graphics/RecordingReport.h"
#include "platform/graphics/Report.h"
#include "shapes/Kvimage.h"
#include "shapes/Kvimageb.h"

#include <QCheckBox>
#include <QFile>

namespace {

QByteArray Fixture(const char* name) {
  QFile f(testing_support::Fixture(QStringLiteral("metafiles/") + QString::fromLatin1(name)));
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

}  // namespace

class ImageMetafileTest : public ShapesFixture {
 protected:
  bool LoadThroughBrowser(TKvImage& image, const QString& path, bool autoSize) {
    ui->onModal = [&](QDialog& dialog) {
      auto& browser = dynamic_cast<TKvImageBrowser&>(dialog);
      browser.SelectFile(path);
      browser.AutoSizeCheck->setChecked(autoSize);
      return kModalOk;
    };
    return image.LoadImageFromDisk();
  }
  std::vector<const TKvGraphicControl*> Written() const {
    std::vector<const TKvGraphicControl*> out;
    for (const TKvGraphicControl* o : panel->Objects()) out.push_back(o);
    return out;
  }
};

TEST_F(ImageMetafileTest, AMetafileIsPlayedOnTheCardPrintedAsItselfAndResavedUnchanged) {
  const QByteArray wmf = Fixture("01-wmf-placeable-clipart-beef.wmf");
  ASSERT_FALSE(wmf.isEmpty());
  const QString path = WriteFile(QStringLiteral("beef.wmf"), wmf);
  auto* image = Draw<TKvImage>(psImage, 10, 10, 60, 60);
  ASSERT_TRUE(LoadThroughBrowser(*image, path, true));
  // Sized to the picture: its placeable box at 96 pixels per inch.
  EXPECT_EQ(Bounds(*image), QRect(10, 10, 268, 209));
  ASSERT_EQ(image->Picture().Graphic()->ClassName(), QStringLiteral("TMetafile"));
  const QImage painted = Painted();
  // The clip art's pale blue backdrop shows at the top, in the middle.
  const QColor backdrop = painted.pixelColor(144, 30);
  EXPECT_GT(backdrop.blue(), backdrop.red() + 20) << backdrop.name().toStdString();

  TRecordingReport report(600);
  image->PrintTo(report, 0.5, 0.25);
  ASSERT_EQ(report.Ops().size(), 1u);
  EXPECT_EQ(report.Ops()[0].kind, ReportOp::StretchDraw);
  ASSERT_TRUE(report.Ops()[0].graphic);
  EXPECT_EQ(report.Ops()[0].graphic->ClassName(), QStringLiteral("TMetafile"));
  EXPECT_EQ(report.Ops()[0].graphic->Data(), wmf);

  const QByteArray bytes = TKvLabelObjectFiler::WriteObjects(Written());
  EXPECT_NE(bytes.indexOf(wmf), -1) << "the metafile goes into the card as it is";
  panel->ClearObjects();
  const TFilerResult r = TKvLabelObjectFiler::ReadObjects(&owner, *panel, bytes);
  ASSERT_TRUE(r.ok) << r.message.toStdString();
  ASSERT_EQ(r.objects.size(), 1u);
  for (std::size_t i = 0; i < r.objects.size(); ++i) r.objects[i]->SetName(r.storedNames[i]);
  const auto* read = dynamic_cast<TKvImage*>(r.objects[0]);
  ASSERT_NE(read, nullptr);
  ASSERT_TRUE(read->Picture().HasGraphic());
  EXPECT_EQ(read->Picture().Graphic()->ClassName(), QStringLiteral("TMetafile"));
  EXPECT_EQ(read->Picture().Graphic()->Data(), wmf);
  EXPECT_EQ(TKvLabelObjectFiler::WriteObjects(Written()), bytes);
  EXPECT_EQ(Painted(), painted);
}
