// SPDX-License-Identifier: GPL-3.0-or-later
// orvanel-batch picture run as a program: bitmaps and metafiles drawn onto
// white at a width or at their natural size, and the exit statuses.

#include "TestSupport.h"

#include <gtest/gtest.h>

#include <string_view>

#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>

namespace {

struct BatchRun {
  int exitCode = -1;
  QByteArray err;
};

BatchRun Batch(const QStringList& args) {
  QProcess p;
  p.start(QStringLiteral(ORVANEL_BATCH), args);
  BatchRun r;
  if (!p.waitForFinished(60000)) return r;
  r.exitCode = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
  r.err = p.readAllStandardError();
  return r;
}

QString Metafile(const char* name) { return testing_support::Fixture(QStringLiteral("metafiles/") + name); }

// The share of the picture that is not white, in percent.
double Inked(const QImage& image) {
  qint64 n = 0;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) n += image.pixel(x, y) != qRgb(255, 255, 255);
  return 100.0 * static_cast<double>(n) / (static_cast<double>(image.width()) * image.height());
}

}  // namespace

TEST(PictureBatch, MetafilesAreDrawnAtTheWidthAskedWithTheirOwnAspect) {
  QTemporaryDir dir;
  const struct {
    const char* file;
    QStringList options;
    QSize size;
  } cases[] = {
      {"02-wmf-placeable-clipart-burger.wmf", {QStringLiteral("--width"), QStringLiteral("800")}, {800, 711}},
      {"05-wmf-nonplaceable-libreoffice-rtf.wmf", {QStringLiteral("--width"), QStringLiteral("90")}, {90, 50}},
      {"08-emf-inkscape-cardart.emf", {QStringLiteral("--width"), QStringLiteral("800")}, {800, 453}},
      // Without a width: the natural size at 96 pixels per inch.
      {"01-wmf-placeable-clipart-beef.wmf", {}, {268, 209}},
      {"07-emf-libreoffice-cardart.emf", {}, {319, 167}},
  };
  for (const auto& c : cases) {
    const QString out = dir.filePath(QStringLiteral("out.png"));
    QFile::remove(out);
    const BatchRun r = Batch(QStringList{QStringLiteral("picture"), Metafile(c.file), out} << c.options);
    ASSERT_EQ(r.exitCode, 0) << c.file << r.err.toStdString();
    const QImage image(out);
    ASSERT_FALSE(image.isNull()) << c.file;
    EXPECT_EQ(image.size(), c.size) << c.file;
    EXPECT_GT(Inked(image), 20) << c.file;
    // Onto white: the corners of a picture that leaves them empty stay white. The page bitmap of the
    // one from a word processor ends in a one-pixel grey line along its right and bottom edges,
    // which still shows, faintly, in a corner pixel that stands for four of the bitmap's.
    const QRgb corner = image.pixel(image.width() - 1, image.height() - 1) | 0xFF000000u;
    if (c.file == std::string_view("05-wmf-nonplaceable-libreoffice-rtf.wmf"))
      EXPECT_GE(qGray(corner), 200) << c.file;
    else
      EXPECT_EQ(corner, qRgb(255, 255, 255)) << c.file;
  }
}

TEST(PictureBatch, ABitmapIsDrawnToo) {
  QTemporaryDir dir;
  QImage bitmap(40, 30, QImage::Format_RGB32);
  bitmap.fill(Qt::blue);
  const QString in = dir.filePath(QStringLiteral("in.bmp"));
  ASSERT_TRUE(bitmap.save(in, "BMP"));
  const QString out = dir.filePath(QStringLiteral("out.png"));
  const BatchRun r = Batch({QStringLiteral("picture"), in, out, QStringLiteral("--width"), QStringLiteral("80")});
  ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
  const QImage image(out);
  EXPECT_EQ(image.size(), QSize(80, 60));
  EXPECT_EQ(image.pixel(40, 30), qRgb(0, 0, 255));
}

TEST(PictureBatch, AnUnreadablePictureAndWrongArgumentsHaveTheirStatuses) {
  QTemporaryDir dir;
  const QString bad = dir.filePath(QStringLiteral("bad.wmf"));
  {
    QFile f(bad);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("\xD7\xCD\xC6\x9A not really a metafile");
  }
  const QString out = dir.filePath(QStringLiteral("out.png"));
  for (const QString& in : {bad, dir.filePath(QStringLiteral("missing.emf"))}) {
    const BatchRun r = Batch({QStringLiteral("picture"), in, out});
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_TRUE(r.err.contains("Error loading file!")) << r.err.toStdString();
    EXPECT_FALSE(QFile::exists(out));
  }
  const QString good = Metafile("01-wmf-placeable-clipart-beef.wmf");
  for (const QStringList& args :
       {QStringList{QStringLiteral("picture"), good},
        QStringList{QStringLiteral("picture"), good, out, QStringLiteral("--width")},
        QStringList{QStringLiteral("picture"), good, out, QStringLiteral("--width"), QStringLiteral("0")},
        QStringList{QStringLiteral("picture"), good, out, QStringLiteral("--width"), QStringLiteral("wide")},
        QStringList{QStringLiteral("picture"), good, out, QStringLiteral("--zoom"), QStringLiteral("2")}})
    EXPECT_EQ(Batch(args).exitCode, 1) << args.join(QLatin1Char(' ')).toStdString();
  // An output that cannot be written.
  EXPECT_EQ(Batch({QStringLiteral("picture"), good, dir.filePath(QStringLiteral("no/such/folder/out.png"))}).exitCode,
            1);
}

TEST(PictureBatch, TodaysFormatsAreDrawnToo) {
  QTemporaryDir dir;
  const struct {
    const char* file;
    QSize size;
    QPoint inked;
  } cases[] = {
      {"pictures/logo-alpha.png", {40, 40}, {20, 20}},
      {"pictures/photo-exif6.jpg", {4, 8}, {0, 0}},
      {"pictures/art.gif", {16, 16}, {8, 8}},
      {"pictures/logo.svg", {96, 48}, {10, 10}},
  };
  for (const auto& c : cases) {
    const QString out = dir.filePath(QStringLiteral("out.png"));
    QFile::remove(out);
    const BatchRun r = Batch({QStringLiteral("picture"), testing_support::Fixture(QLatin1String(c.file)), out});
    ASSERT_EQ(r.exitCode, 0) << c.file << r.err.toStdString();
    const QImage image(out);
    EXPECT_EQ(image.size(), c.size) << c.file;
    EXPECT_NE(image.pixel(c.inked), qRgb(255, 255, 255)) << c.file;
  }
  // The transparent corner of the logo is drawn onto white.
  const QString out = dir.filePath(QStringLiteral("logo.png"));
  ASSERT_EQ(Batch({QStringLiteral("picture"), testing_support::Fixture(QStringLiteral("pictures/logo-alpha.png")), out})
                .exitCode,
            0);
  EXPECT_EQ(QImage(out).pixel(0, 0), qRgb(255, 255, 255));
}
