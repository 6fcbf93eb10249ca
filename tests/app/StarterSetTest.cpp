// SPDX-License-Identifier: GPL-3.0-or-later
// The starter set: a new user's clip-art, texture and background folders
// hold pictures drawn for the program, which the browsers find and every
// picture loader reads; copied once, never over the user's own files.

#include "MainFixture.h"
#include "app/Loadbg.h"
#include "app/StarterSet.h"
#include "platform/base/ProgramDir.h"
#include "platform/graphics/Picture.h"
#include "shapes/Kvimage.h"
#include "shapes/Kvimageb.h"

#include <QDir>
#include <QListWidget>

namespace {

class StarterSetTest : public MainFixture {};

QStringList Files(const QString& folder) { return QDir(folder).entryList(QDir::Files, QDir::Name); }

TEST_F(StarterSetTest, ANewUserFindsClipArtTexturesAndBackgroundsThatLoad) {
  Start();
  const QStringList clipArt = Files(ClipArtFolder());
  for (const char* name : {"phone.wmf", "envelope.wmf", "globe.wmf", "map-pin.wmf", "rule-thin.wmf", "rule-diamond.wmf",
                           "corner-lines.wmf", "corner-leaf.wmf"})
    EXPECT_TRUE(clipArt.contains(QLatin1String(name))) << name;
  EXPECT_GE(Files(ProgramPath(QStringLiteral("bmbrush"))).size(), 3);
  EXPECT_EQ(Files(ProgramPath(QStringLiteral("bg"))), (QStringList{"side-band.wmf", "wave.wmf"}));
  // Every file is a picture the program reads, with something drawn in it.
  for (const char* folder : {"clipart", "bmbrush", "bg"}) {
    const QString path = ProgramPath(QLatin1String(folder));
    for (const QString& name : Files(path)) {
      TPicture picture;
      EXPECT_TRUE(picture.LoadFromFile(QDir(path).filePath(name)).isEmpty()) << name.toStdString();
      ASSERT_TRUE(picture.HasGraphic()) << name.toStdString();
      QImage drawn(120, 80, QImage::Format_RGB32);
      drawn.fill(Qt::white);
      QPainter painter(&drawn);
      picture.Graphic()->Draw(painter, QRectF(0, 0, 120, 80));
      painter.end();
      int ink = 0;
      for (int y = 0; y < drawn.height(); ++y)
        for (int x = 0; x < drawn.width(); ++x) ink += drawn.pixel(x, y) != qRgb(255, 255, 255);
      EXPECT_GT(ink, 120) << name.toStdString() << " draws next to nothing";
    }
  }
  // The browsers find them: the background dialog lists both arts, the clip-art browser opens on the clip art.
  TLoadBackGround backgrounds(window.get());
  EXPECT_EQ(backgrounds.FileListBox1().count(), 2);
  TKvImage image(nullptr);
  QString opened;
  int listed = 0;
  ui->onModal = [&](QDialog& dialog) {
    auto& browser = dynamic_cast<TKvImageBrowser&>(dialog);
    opened = browser.Folder();
    listed = browser.FileList->count();
    return kModalCancel;
  };
  image.LoadImageFromDisk();
  EXPECT_EQ(QDir(opened), QDir(ClipArtFolder()));
  EXPECT_EQ(listed, clipArt.size());
}

TEST_F(StarterSetTest, CopiedOnceAndNeverOverTheUsersOwnFiles) {
  QDir().mkpath(ProgramPath(QStringLiteral("bg")));
  WriteText(ProgramPath(QStringLiteral("bg")) + QStringLiteral("/WAVE.WMF"), "mine");
  Start();
  EXPECT_EQ(Files(ProgramPath(QStringLiteral("bg"))), (QStringList{"WAVE.WMF", "side-band.wmf"}));
  QFile file(ProgramPath(QStringLiteral("bg")) + QStringLiteral("/WAVE.WMF"));
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  EXPECT_EQ(file.readAll(), QByteArray("mine"));
  // A file the user deleted does not come back at the next start.
  QFile::remove(QDir(ClipArtFolder()).filePath(QStringLiteral("phone.wmf")));
  window.reset();
  Start();
  EXPECT_FALSE(QFileInfo::exists(QDir(ClipArtFolder()).filePath(QStringLiteral("phone.wmf"))));
  EXPECT_EQ(InstallStarterSet(), 0);
}

}  // namespace
