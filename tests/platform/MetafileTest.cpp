// SPDX-License-Identifier: GPL-3.0-or-later
// The metafile player: the reference metafiles play to pictures of their own
// size and ink, the device context maps, clips, saves and restores as the
// records ask, and damaged or hostile files draw what they can and stop.

#include "MetafileBuilder.h"
#include "TestSupport.h"
#include "platform/graphics/Picture.h"
#include "platform/graphics/metafile/Metafile.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QPainter>
#include <QRandomGenerator>
#include <QTemporaryDir>

using namespace metafile_test;

namespace {

QByteArray ReadFixture(const QString& name) {
  QFile f(testing_support::Fixture(QStringLiteral("metafiles/") + name));
  if (!f.open(QIODevice::ReadOnly)) return {};
  return f.readAll();
}

QImage Render(const QByteArray& data, QSize size, QColor background = Qt::white) {
  QImage image(size, QImage::Format_RGB32);
  image.fill(background);
  QPainter painter(&image);
  (void)metafile::Play(painter, data, QRectF(QPointF(0, 0), QSizeF(size)));
  return image;
}

// The share of pixels that are not (nearly) white, in percent.
double Coverage(const QImage& image) {
  qint64 inked = 0;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) inked += qGray(image.pixel(x, y)) < 240;
  return 100.0 * static_cast<double>(inked) / (static_cast<double>(image.width()) * image.height());
}

bool Near(QRgb a, QColor b, int tolerance = 40) {
  return std::abs(qRed(a) - b.red()) <= tolerance && std::abs(qGreen(a) - b.green()) <= tolerance &&
         std::abs(qBlue(a) - b.blue()) <= tolerance;
}

struct FixtureCase {
  const char* file;
  metafile::Format format;
  QSize natural;
};

class ReferenceMetafile : public ::testing::TestWithParam<FixtureCase> {};

}  // namespace

TEST_P(ReferenceMetafile, LoadsByContentAtItsNaturalSizeAndInksLikeItsReference) {
  const FixtureCase& c = GetParam();
  const QByteArray data = ReadFixture(QString::fromLatin1(c.file));
  ASSERT_FALSE(data.isEmpty());
  EXPECT_EQ(metafile::Detect(data), c.format);

  // Under a bitmap's name too: the content decides.
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("picture.bmp"));
  QFile out(path);
  ASSERT_TRUE(out.open(QIODevice::WriteOnly));
  out.write(data);
  out.close();
  TPicture picture;
  ASSERT_EQ(picture.LoadFromFile(path), QString());
  ASSERT_TRUE(picture.HasGraphic());
  const TGraphic& g = *picture.Graphic();
  EXPECT_EQ(g.ClassName(), QStringLiteral("TMetafile"));
  EXPECT_EQ(QSize(g.Width(), g.Height()), c.natural);
  EXPECT_EQ(g.Data(), data);  // kept as its bytes

  // Played 800 wide, the picture covers about as much as the independent rendering does.
  const QString stem = QString::fromLatin1(c.file).section(QLatin1Char('.'), 0, 0);
  const QImage reference(testing_support::Fixture(QStringLiteral("metafiles/") + stem + QStringLiteral(".ref.png")));
  ASSERT_FALSE(reference.isNull());
  QImage image(reference.size(), QImage::Format_RGB32);
  image.fill(Qt::white);
  {
    QPainter painter(&image);
    g.Draw(painter, QRectF(0, 0, image.width(), image.height()));
  }
  EXPECT_NEAR(Coverage(image), Coverage(reference.convertToFormat(QImage::Format_RGB32)), 5.0);
}

INSTANTIATE_TEST_SUITE_P(
    Fixtures, ReferenceMetafile,
    ::testing::Values(FixtureCase{"01-wmf-placeable-clipart-beef.wmf", metafile::Format::PlaceableWmf, {268, 209}},
                      FixtureCase{"02-wmf-placeable-clipart-burger.wmf", metafile::Format::PlaceableWmf, {220, 195}},
                      FixtureCase{
                          "03-wmf-placeable-libreoffice-cardart.wmf", metafile::Format::PlaceableWmf, {319, 167}},
                      FixtureCase{"04-wmf-placeable-inkscape-cardart.wmf", metafile::Format::PlaceableWmf, {340, 189}},
                      FixtureCase{"05-wmf-nonplaceable-libreoffice-rtf.wmf", metafile::Format::Wmf, {600, 333}},
                      FixtureCase{"07-emf-libreoffice-cardart.emf", metafile::Format::Emf, {319, 167}},
                      FixtureCase{"08-emf-inkscape-cardart.emf", metafile::Format::Emf, {340, 193}}),
    [](const auto& info) { return "File" + std::to_string(info.index + 1); });

TEST(Metafile, SymbolFontTextAndMaskedBitmapsOfTheReferencesShow) {
  // The card art's photo is drawn as a mask (SRCPAINT) then the picture (SRCAND): its red disc shows.
  const QImage wmf = Render(ReadFixture(QStringLiteral("03-wmf-placeable-libreoffice-cardart.wmf")), {800, 420});
  EXPECT_TRUE(Near(wmf.pixel(672, 316), QColor(0xC0, 0x39, 0x2B), 60)) << std::hex << wmf.pixel(672, 316);
  const QImage emf = Render(ReadFixture(QStringLiteral("07-emf-libreoffice-cardart.emf")), {800, 420});
  EXPECT_TRUE(Near(emf.pixel(672, 316), QColor(0xC0, 0x39, 0x2B), 60)) << std::hex << emf.pixel(672, 316);
  // The banner's gradient fill runs from dark to light blue under white text.
  const QImage ink = Render(ReadFixture(QStringLiteral("08-emf-inkscape-cardart.emf")), {800, 453});
  EXPECT_LT(qBlue(ink.pixel(5, 10)), qBlue(ink.pixel(795, 10)) + 1);
  EXPECT_LT(qGray(ink.pixel(5, 10)), 120);
  EXPECT_LT(qGray(ink.pixel(795, 10)), 200);
}

TEST(Metafile, AnUnreadablePictureIsRefusedWithAReason) {
  QString reason;
  EXPECT_FALSE(metafile::ReadHeader(QByteArray("BM not a metafile at all"), &reason));
  EXPECT_FALSE(reason.isEmpty());
  // A placeable key over a cut-short header.
  QByteArray cut = WmfBuilder().Placeable(0, 0, 100, 100, 1000).left(30);
  EXPECT_FALSE(metafile::ReadHeader(cut));
  // A box without size.
  EXPECT_FALSE(metafile::ReadHeader(WmfBuilder().Placeable(0, 0, 0, 100, 1000)));
  // An EMF header whose size runs past the file.
  QByteArray emf = EmfBuilder().Bytes().left(60);
  EXPECT_FALSE(metafile::ReadHeader(emf));

  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("bad.wmf"));
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write(cut);
  f.close();
  TPicture picture;
  EXPECT_FALSE(picture.LoadFromFile(path).isEmpty());
  EXPECT_FALSE(picture.HasGraphic());
}

namespace {

struct MappingCase {
  const char* name;
  QPoint windowOrg;
  QSize windowExt;
  int mapMode;  // 0: none set
  QPoint red, white;
};

class WmfMapping : public ::testing::TestWithParam<MappingCase> {};

}  // namespace

TEST_P(WmfMapping, TheWindowMapsOntoTheTarget) {
  const MappingCase& c = GetParam();
  WmfBuilder b;
  if (c.mapMode) b.Rec(0x0103, {c.mapMode});
  b.WindowOrg(c.windowOrg.x(), c.windowOrg.y()).WindowExt(c.windowExt.width(), c.windowExt.height());
  b.SolidBrush(Rgb(255, 0, 0)).Select(0).NullPen().Select(1).Rectangle(500, 0, 1000, 500);
  const QImage image = Render(b.Placeable(0, 0, 1000, 1000, 1000), {100, 100});
  EXPECT_TRUE(Near(image.pixel(c.red), Qt::red)) << c.name;
  EXPECT_TRUE(Near(image.pixel(c.white), Qt::white)) << c.name;
}

INSTANTIATE_TEST_SUITE_P(Cases, WmfMapping,
                         ::testing::Values(MappingCase{"plain", {0, 0}, {1000, 1000}, 0, {75, 25}, {25, 75}},
                                           MappingCase{"shiftedOrigin", {500, 0}, {1000, 1000}, 0, {25, 25}, {75, 25}},
                                           MappingCase{"halfWindow", {0, 0}, {1000, 500}, 0, {75, 75}, {25, 25}},
                                           MappingCase{"flippedY", {0, 1000}, {1000, -1000}, 8, {75, 75}, {75, 25}},
                                           // Isotropic: one scale, the smaller, for both axes.
                                           MappingCase{"isotropic", {0, 0}, {1000, 2000}, 7, {30, 10}, {75, 75}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Metafile, ClipsAreSavedAndRestoredWithTheState) {
  WmfBuilder b;
  b.WindowOrg(0, 0).WindowExt(1000, 1000).NullPen().Select(0).SolidBrush(Rgb(255, 0, 0)).Select(1);
  b.Rec(0x001E, {});                       // SaveDC
  b.Rec(0x0416, {500, 500, 0, 0});         // IntersectClipRect (0, 0)-(500, 500)
  b.Rectangle(0, 0, 1000, 1000);           // only the top-left quarter shows
  b.Rec(0x0415, {300, 300, 100, 100});     // ExcludeClipRect (100, 100)-(300, 300)
  b.SolidBrush(Rgb(0, 0, 255)).Select(2);  // object 2
  b.Rectangle(0, 0, 1000, 1000);           // blue around a hole
  b.Rec(0x0127, {0xFFFF});                 // RestoreDC(-1): clip gone, red brush again
  b.Rectangle(600, 600, 1000, 1000);
  const QImage image = Render(b.Placeable(0, 0, 1000, 1000, 1000), {100, 100});
  EXPECT_TRUE(Near(image.pixel(20, 20), Qt::red));    // in the excluded hole
  EXPECT_TRUE(Near(image.pixel(40, 5), Qt::blue));    // clipped quarter, outside the hole
  EXPECT_TRUE(Near(image.pixel(75, 25), Qt::white));  // outside the first clip
  EXPECT_TRUE(Near(image.pixel(80, 80), Qt::red));    // after the restore, unclipped and red
}

TEST(Metafile, NewObjectsTakeTheLowestFreeIndex) {
  WmfBuilder b;
  b.WindowOrg(0, 0).WindowExt(100, 100).NullPen().Select(0);
  b.SolidBrush(Rgb(255, 0, 0));  // 1
  b.SolidBrush(Rgb(0, 0, 255));  // 2
  b.Delete(1);
  b.SolidBrush(Rgb(0, 255, 0));  // takes 1 again
  b.Select(1).Rectangle(0, 0, 50, 100);
  b.Select(2).Rectangle(50, 0, 100, 100);
  b.Select(7).Rectangle(0, 0, 10, 10);  // no such object: the blue brush stays
  const QImage image = Render(b.Placeable(0, 0, 100, 100, 96), {100, 100});
  EXPECT_TRUE(Near(image.pixel(25, 50), Qt::green));
  EXPECT_TRUE(Near(image.pixel(75, 50), Qt::blue));
  EXPECT_TRUE(Near(image.pixel(5, 5), Qt::blue));
}

TEST(Metafile, EnhancedWorldTransformsAndPathsWithBeziers) {
  EmfBuilder e;
  e.NullPen().SolidBrush(1, Rgb(255, 0, 0)).Select(1);
  // Scale by 2, then move right by 50: a 25 x 25 square lands at (50, 0)-(100, 50).
  QByteArray xform;
  for (float f : {2.0f, 0.0f, 0.0f, 2.0f, 0.0f, 0.0f}) PutFloat(xform, f);
  e.Raw(35, xform);
  QByteArray move;
  for (float f : {1.0f, 0.0f, 0.0f, 1.0f, 50.0f, 0.0f}) PutFloat(move, f);
  Put32(move, 3);  // right multiply: the move comes after the scale
  e.Raw(36, move);
  e.Rectangle(0, 0, 25, 25);
  // Back to identity, then a closed path of Béziers bulging down, filled blue.
  QByteArray identity(24, '\0');
  Put32(identity, 1);
  e.Raw(36, identity);
  e.SolidBrush(2, Rgb(0, 0, 255)).Select(2);
  e.Rec(59, {});                                         // BeginPath
  e.Rec(27, {0, 60});                                    // MoveToEx
  e.Rec(5, {0, 0, 0, 0, 3, 0, 110, 100, 110, 100, 60});  // PolyBezierTo, 3 points
  e.Rec(61, {});                                         // CloseFigure
  e.Rec(60, {});                                         // EndPath
  e.Rec(62, {0, 0, 0, 0});                               // FillPath
  const QImage image = Render(e.Bytes(), {100, 100});
  EXPECT_TRUE(Near(image.pixel(75, 25), Qt::red));
  EXPECT_TRUE(Near(image.pixel(25, 25), Qt::white));
  EXPECT_TRUE(Near(image.pixel(50, 80), Qt::blue));
  EXPECT_TRUE(Near(image.pixel(5, 95), Qt::white));
}

TEST(Metafile, AMaskThenAPictureLetsTheBackgroundShowThrough) {
  // Mask: white (the picture) on the left, black (see-through) on the right; picture: blue, white.
  const QByteArray mask = Dib24(2, 1, {Qt::white, Qt::black});
  const QByteArray pic = Dib24(2, 1, {Qt::blue, Qt::white});
  EmfBuilder e;
  StretchDiBits(e, mask, 2, 1, 100, 0x00EE0086);  // SRCPAINT
  StretchDiBits(e, pic, 2, 1, 100, 0x008800C6);   // SRCAND
  const QImage image = Render(e.Bytes(), {100, 100}, Qt::red);
  EXPECT_TRUE(Near(image.pixel(20, 50), Qt::blue));
  EXPECT_TRUE(Near(image.pixel(80, 50), Qt::red));
}

TEST(Metafile, EscapementTurnsTheText) {
  const auto text = [](int escapement) {
    EmfBuilder e;
    QByteArray font;
    Put32(font, 1);
    for (int v : {-30, 0, escapement, escapement, 400}) Put32(font, v);
    Put32(font, 0);
    Put32(font, 0);
    QByteArray face(64, '\0');
    const char* name = "Liberation Sans";
    for (int i = 0; name[i]; ++i) face[i * 2] = name[i];
    e.Raw(82, font + face);
    e.Select(1);
    e.Rec(18, {1});   // transparent background
    e.Rec(22, {24});  // baseline
    QByteArray t;
    for (int v : {0, 0, 100, 100, 1}) Put32(t, v);
    PutFloat(t, 1);
    PutFloat(t, 1);
    for (int v : {50, 50, 4, 76, 0, 0, 0, 0, 0, 0}) Put32(t, v);
    for (char c : {'W', 'W', 'W', 'W'}) Put16(t, c);
    e.Raw(84, t);
    const QImage image = Render(e.Bytes(), {100, 100});
    QRect box;
    for (int y = 0; y < 100; ++y)
      for (int x = 0; x < 100; ++x)
        if (qGray(image.pixel(x, y)) < 128) box |= QRect(x, y, 1, 1);
    return box;
  };
  const QRect flat = text(0);
  const QRect up = text(900);
  ASSERT_FALSE(flat.isEmpty());
  ASSERT_FALSE(up.isEmpty());
  EXPECT_GT(flat.width(), flat.height());
  EXPECT_GT(up.height(), up.width());
  EXPECT_LE(up.bottom(), 52);  // turned a quarter counter-clockwise: it rises from the reference point
}

TEST(Metafile, DamagedAndHostileFilesDrawWhatTheyCanAndStop) {
  const QStringList files = {
      QStringLiteral("01-wmf-placeable-clipart-beef.wmf"), QStringLiteral("05-wmf-nonplaceable-libreoffice-rtf.wmf"),
      QStringLiteral("07-emf-libreoffice-cardart.emf"), QStringLiteral("08-emf-inkscape-cardart.emf")};
  QRandomGenerator random(12);
  for (const QString& name : files) {
    const QByteArray data = ReadFixture(name);
    // Cut short anywhere: a record running past the end is not read.
    for (int k = 1; k < 12; ++k) Render(data.left(data.size() * k / 12 + k), {64, 64});
    // Bytes changed at random.
    for (int k = 0; k < 30; ++k) {
      QByteArray bad = data;
      for (int n = 0; n < 8; ++n)
        bad[random.bounded(static_cast<int>(bad.size()))] = static_cast<char>(random.bounded(256));
      Render(bad, {64, 64});
    }
  }
  // A record claiming zero words, then one claiming more than there is.
  for (std::uint32_t words : {0u, 0x7FFFFFFFu, 0xFFFFFFFFu}) {
    QByteArray wmf = WmfBuilder().SolidBrush(Rgb(0, 0, 0)).Placeable(0, 0, 10, 10, 96);
    QByteArray rec;
    Put32(rec, words);
    Put16(rec, 0x0324);
    wmf.insert(wmf.size() - 6, rec);
    EXPECT_TRUE(metafile::ReadHeader(wmf));
    Render(wmf, {16, 16});
  }
  // Counts larger than their records, and states saved without end.
  WmfBuilder b;
  b.Rec(0x0324, {0x7FFF, 1, 1});
  b.Rec(0x0538, {0xFFFF, 10});
  for (int i = 0; i < 20000; ++i) b.Rec(0x001E, {});
  Render(b.Placeable(0, 0, 10, 10, 96, 0), {16, 16});
  EmfBuilder e;
  e.Rec(3, {0, 0, 0, 0, 0x7FFFFFFF, 1, 1});
  e.Rec(8, {0, 0, 0, 0, 0x40000000, 0x40000000, 5});
  e.Rec(84, {0, 0, 0, 0, 1, 0, 0, 0, 0, 0x7FFFFFFF, 0x7FFFFFF0, 0, 0, 0, 0, 0, 0x7FFFFFF0});
  e.Rec(81, {0, 0, 0, 0, 0, 0, 0, 0, 2, 2, 0x7FFFFFF0, 40, 0x10, 0x7FFFFFFF, 0, 0xCC0020, 10, 10});
  e.Rec(118, {0, 0, 0, 0, 0x10000000, 0x10000000, 0});
  e.Rec(75, {0x7FFFFFFF, 5});
  Render(e.Bytes(), {16, 16});
}

namespace {

struct MetricCase {
  const char* name;
  int mode;
  int units;  // logical units in 50 device pixels (millimetres here)
};

class EmfMetricMapping : public ::testing::TestWithParam<MetricCase> {};

}  // namespace

TEST_P(EmfMetricMapping, MetricModesCountFromTheDeviceResolutionWithYUp) {
  const MetricCase& c = GetParam();
  EmfBuilder e;
  e.Rec(17, {c.mode}).NullPen().SolidBrush(1, Rgb(255, 0, 0)).Select(1);
  // Up is negative device y: the square from the origin down-right in device terms.
  e.Rectangle(0, 0, c.units, -c.units);
  const QImage image = Render(e.Bytes(), {100, 100});
  EXPECT_TRUE(Near(image.pixel(45, 45), Qt::red)) << c.name;
  EXPECT_TRUE(Near(image.pixel(55, 55), Qt::white)) << c.name;
  EXPECT_TRUE(Near(image.pixel(45, 55), Qt::white)) << c.name;
}

INSTANTIATE_TEST_SUITE_P(Modes, EmfMetricMapping,
                         ::testing::Values(MetricCase{"LoMetric", 2, 500}, MetricCase{"HiMetric", 3, 5000},
                                           MetricCase{"LoEnglish", 4, 197}, MetricCase{"HiEnglish", 5, 1969},
                                           MetricCase{"Twips", 6, 2835}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Metafile, PiesRunCounterClockwiseFromTheStartToTheEndRadial) {
  const auto pie = [](bool clockwise) {
    WmfBuilder b;
    b.WindowOrg(0, 0).WindowExt(100, 100).NullPen().Select(0).SolidBrush(Rgb(255, 0, 0)).Select(1);
    // From three o'clock to twelve: a quarter counter-clockwise, three quarters clockwise.
    const QPoint start(100, 50), end(50, 0);
    if (!clockwise)
      b.Rec(0x081A, {end.y(), end.x(), start.y(), start.x(), 100, 100, 0, 0});
    else
      b.Rec(0x081A, {start.y(), start.x(), end.y(), end.x(), 100, 100, 0, 0});
    return Render(b.Placeable(0, 0, 100, 100, 96), {100, 100});
  };
  const QImage quarter = pie(false);
  EXPECT_TRUE(Near(quarter.pixel(70, 30), Qt::red));
  EXPECT_TRUE(Near(quarter.pixel(30, 30), Qt::white));
  EXPECT_TRUE(Near(quarter.pixel(70, 70), Qt::white));
  // Start and end swapped: the other three quarters.
  const QImage rest = pie(true);
  EXPECT_TRUE(Near(rest.pixel(70, 30), Qt::white));
  EXPECT_TRUE(Near(rest.pixel(30, 30), Qt::red));
  EXPECT_TRUE(Near(rest.pixel(70, 70), Qt::red));
}

TEST(Metafile, CharacterAdvancesSpaceTheText) {
  const auto text = [](int advance) {
    WmfBuilder b;
    b.WindowOrg(0, 0).WindowExt(200, 100);
    QByteArray font;
    for (int v : {-20, 0, 0, 0, 400}) Put16(font, v);
    font += QByteArray(8, '\0');
    font += QByteArray("Liberation Sans").leftJustified(32, '\0');
    b.Raw(0x02FB, font).Select(0);
    b.Rec(0x0102, {1});  // transparent
    QByteArray t;
    for (int v : {50, 10, 4, 0}) Put16(t, v);  // y, x, length, options
    t += "IIII";
    if (advance > 0)
      for (int k = 0; k < 4; ++k) Put16(t, advance);
    b.Raw(0x0A32, t);
    const QImage image = Render(b.Placeable(0, 0, 200, 100, 96), {200, 100});
    QRect box;
    for (int y = 0; y < image.height(); ++y)
      for (int x = 0; x < image.width(); ++x)
        if (qGray(image.pixel(x, y)) < 128) box |= QRect(x, y, 1, 1);
    return box;
  };
  const QRect natural = text(0);
  const QRect spaced = text(40);
  ASSERT_FALSE(natural.isEmpty());
  EXPECT_LT(natural.width(), 40);
  // Four strokes 40 apart: from the first to the last is three advances.
  EXPECT_NEAR(spaced.width(), 120, 8);
  EXPECT_NEAR(spaced.left(), natural.left(), 2);
}

namespace {

// A stretched blit's record body (the layout alpha blends and transparent blits share): the
// whole 2 x 1 picture into the 100 x 100 frame.
QByteArray StretchBlitBody(const QByteArray& dib, std::uint32_t how) {
  QByteArray p;
  for (int v : {0, 0, 100, 100}) Put32(p, v);  // bounds
  for (int v : {0, 0, 100, 100}) Put32(p, v);  // dest
  Put32(p, how);
  Put32(p, 0);  // source x, y
  Put32(p, 0);
  for (float f : {1.0f, 0.0f, 0.0f, 1.0f, 0.0f, 0.0f}) PutFloat(p, f);
  Put32(p, 0);  // background colour
  Put32(p, 0);  // usage
  Put32(p, 108);
  Put32(p, 40);
  Put32(p, 148);
  Put32(p, dib.size() - 40);
  Put32(p, 2);  // source width, height
  Put32(p, 1);
  return p + dib;
}

}  // namespace

TEST(Metafile, TransparentAndAlphaBlendedBitmapsLetTheBackgroundShow) {
  const QByteArray dib = Dib24(2, 1, {Qt::blue, Qt::green});
  EmfBuilder transparent;
  transparent.Raw(116, StretchBlitBody(dib, Rgb(0, 255, 0)));
  const QImage t = Render(transparent.Bytes(), {100, 100}, Qt::red);
  EXPECT_TRUE(Near(t.pixel(20, 50), Qt::blue));
  EXPECT_TRUE(Near(t.pixel(80, 50), Qt::red));
  EmfBuilder blend;
  blend.Raw(114, StretchBlitBody(dib, 128u << 16));  // half the constant alpha, no alpha of its own
  const QImage b = Render(blend.Bytes(), {100, 100}, Qt::red);
  EXPECT_TRUE(Near(b.pixel(20, 50), QColor(128, 0, 127), 8)) << std::hex << b.pixel(20, 50);
}

TEST(Metafile, PolyDrawMovesDrawsAndClosesFigures) {
  EmfBuilder e;
  e.Rec(38, {1, 0, 3, 0, Rgb(0, 0, 0)}).Select(1);  // a solid black pen 3 wide
  QByteArray p;
  for (int v : {0, 0, 100, 100, 3}) Put32(p, v);
  for (int v : {10, 10, 90, 10, 90, 90}) Put32(p, v);
  p.append(char(6)).append(char(2)).append(char(3));  // move, line, line closing the figure
  e.Raw(56, p);
  const QImage image = Render(e.Bytes(), {100, 100});
  EXPECT_LT(qGray(image.pixel(50, 10)), 100);  // the first line
  EXPECT_LT(qGray(image.pixel(90, 50)), 100);  // the second
  EXPECT_LT(qGray(image.pixel(50, 50)), 100);  // the closing diagonal
  EXPECT_TRUE(Near(image.pixel(30, 70), Qt::white));
}

TEST(Metafile, FillModesHatchesAndRasterOperations) {
  // A pentagram, its middle enclosed twice: filled under the winding rule, a hole under alternate.
  const auto star = [](int fillMode) {
    WmfBuilder b;
    b.WindowOrg(0, 0).WindowExt(100, 100).NullPen().Select(0).SolidBrush(Rgb(0, 0, 0)).Select(1);
    b.Rec(0x0106, {fillMode});
    b.Rec(0x0324, {5, 50, 0, 79, 90, 2, 35, 98, 35, 21, 90});
    return Render(b.Placeable(0, 0, 100, 100, 96), {100, 100});
  };
  EXPECT_LT(qGray(star(2).pixel(50, 50)), 60);
  EXPECT_GT(qGray(star(1).pixel(50, 50)), 200);
  EXPECT_LT(qGray(star(1).pixel(50, 20)), 60);  // a point of the star is filled either way

  // A cross hatch: with an opaque background its gaps take the background colour.
  const auto hatch = [](int bkMode) {
    WmfBuilder b;
    b.WindowOrg(0, 0).WindowExt(100, 100).NullPen().Select(0);
    QByteArray brush;
    Put16(brush, 2);  // hatched
    Put32(brush, Rgb(0, 0, 0));
    Put16(brush, 4);  // cross
    b.Raw(0x02FC, brush).Select(1);
    b.Rec(0x0102, {bkMode});
    QByteArray bk;
    Put32(bk, Rgb(255, 0, 0));
    b.Raw(0x0201, bk);
    b.Rectangle(0, 0, 100, 100);
    return Render(b.Placeable(0, 0, 100, 100, 96), {100, 100});
  };
  const auto count = [](const QImage& image, QColor c) {
    int n = 0;
    for (int y = 20; y < 80; ++y)
      for (int x = 20; x < 80; ++x) n += Near(image.pixel(x, y), c, 60);
    return n;
  };
  const QImage opaque = hatch(2);
  const QImage clear = hatch(1);
  EXPECT_GT(count(opaque, Qt::red), 1800);
  EXPECT_GT(count(opaque, Qt::black), 300);
  EXPECT_EQ(count(clear, Qt::red), 0);
  EXPECT_GT(count(clear, Qt::white), 1800);
  EXPECT_GT(count(clear, Qt::black), 300);

  // R2_NOP draws nothing; R2_XORPEN with white turns the red background to cyan.
  const auto rop = [](int mode) {
    WmfBuilder b;
    b.WindowOrg(0, 0).WindowExt(100, 100).NullPen().Select(0).SolidBrush(Rgb(255, 255, 255)).Select(1);
    b.Rec(0x0104, {mode});
    b.Rectangle(0, 0, 100, 100);
    return Render(b.Placeable(0, 0, 100, 100, 96), {100, 100}, Qt::red);
  };
  EXPECT_TRUE(Near(rop(11).pixel(50, 50), Qt::red));
  EXPECT_TRUE(Near(rop(7).pixel(50, 50), Qt::cyan));
  EXPECT_TRUE(Near(rop(13).pixel(50, 50), Qt::white));
}

TEST(Metafile, AMonochromePatternBrushTilesInDevicePixels) {
  WmfBuilder b;
  b.WindowOrg(0, 0).WindowExt(10, 10).NullPen().Select(0);
  QByteArray brush;
  for (int v : {0, 8, 8, 2}) Put16(brush, v);  // type, width, height, bytes a row
  brush.append(char(1)).append(char(1));       // planes, bits a pixel
  brush += QByteArray(4 + 18, '\0');
  for (int row = 0; row < 8; ++row) brush += row % 2 ? QByteArray("\x00\x00", 2) : QByteArray("\xFF\x00", 2);
  b.Raw(0x01F9, brush).Select(1).Rectangle(0, 0, 10, 10);
  const QImage image = Render(b.Placeable(0, 0, 10, 10, 96), {100, 100});
  // Ten times enlarged, the pattern still alternates every pixel row, not every ten.
  EXPECT_NE(qGray(image.pixel(50, 50)) > 128, qGray(image.pixel(50, 51)) > 128);
  EXPECT_NE(qGray(image.pixel(50, 60)) > 128, qGray(image.pixel(50, 61)) > 128);
}
