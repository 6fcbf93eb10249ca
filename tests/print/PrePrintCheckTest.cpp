// SPDX-License-Identifier: GPL-3.0-or-later
// The pre-print check on a table of hostile cards, one object each: what it
// reports, and that a card without trouble gets no finding.

#include "PrintFixture.h"
#include "platform/graphics/Picture.h"
#include "print/PrePrintCheck.h"
#include "shapes/Kvimage.h"
#include "shapes/Kvlines.h"
#include "text/Kvplabel.h"

#include <QTemporaryDir>
#include <functional>
#include <ostream>

namespace {

struct HostileCard {
  const char* name;
  std::function<TKvGraphicControl*(TComponent&, TKvBusinessCardPanel&)> make;
  std::vector<TPrePrintIssue> issues;
  const char* text;  // a part of the first finding's text
};
void PrintTo(const HostileCard& c, std::ostream* os) { *os << c.name; }

template <typename T>
T* Place(TComponent& owner, TKvBusinessCardPanel& panel, TRect rect) {
  auto* object = new T(&owner);
  object->Loaded();
  panel.PlaceNewObject(object, rect);
  return object;
}

// A photo of side pixels stretched over an inch (96 panel pixels) in the card's middle.
TKvGraphicControl* Photo(TComponent& owner, TKvBusinessCardPanel& panel, int side) {
  auto* image = Place<TKvImage>(owner, panel, {120, 48, 216, 144});
  TPicture picture;
  QImage photo(side, side, QImage::Format_RGB32);
  photo.fill(QColor(90, 60, 30));
  picture.SetGraphic(std::make_unique<TBitmap>(photo));
  image->SetStretch(true);
  image->SetPicture(&picture);
  return image;
}

TKvGraphicControl* Text(TComponent& owner, TKvBusinessCardPanel& panel, int points) {
  auto* label = Place<TKvPLabel>(owner, panel, {100, 80, 240, 110});
  label->Font().SetSize(points);
  label->SetCaption(QStringLiteral("Small print"));
  return label;
}

TKvGraphicControl* Line(TComponent& owner, TKvBusinessCardPanel& panel, int width) {
  auto* line = Place<TKvLineShape>(owner, panel, {60, 90, 260, 110});
  line->SetLineStyle(stHorizontal);
  line->Pen().SetWidth(width);
  return line;
}

TKvGraphicControl* Shape(TComponent& owner, TKvBusinessCardPanel& panel, TRect rect) {
  auto* shape = Place<TBCShapes>(owner, panel, rect);
  shape->SetShape(stRectangle);
  return shape;
}

class PrePrintCheckTest : public PrintFixture, public ::testing::WithParamInterface<HostileCard> {};

TEST_P(PrePrintCheckTest, ListsWhatWouldPrintBadly) {
  TKvGraphicControl* object = GetParam().make(owner, *panel);
  const std::vector<TPrePrintFinding> found = pre_print::Check(*panel, QString());
  std::vector<TPrePrintIssue> issues;
  for (const TPrePrintFinding& f : found) {
    issues.push_back(f.issue);
    EXPECT_EQ(f.object, object);
    EXPECT_TRUE(f.text.startsWith(object->Name())) << f.text.toStdString();
  }
  EXPECT_EQ(issues, GetParam().issues);
  if (!found.empty()) {
    EXPECT_TRUE(found[0].text.contains(QLatin1String(GetParam().text))) << found[0].text.toStdString();
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cards, PrePrintCheckTest,
    ::testing::Values(
        HostileCard{"Photo72ppi",
                    [](TComponent& o, TKvBusinessCardPanel& p) { return Photo(o, p, 72); },
                    {TPrePrintIssue::LowResolution},
                    "72 ppi"},
        HostileCard{"Photo300ppi", [](TComponent& o, TKvBusinessCardPanel& p) { return Photo(o, p, 300); }, {}, ""},
        HostileCard{"Hairline",
                    [](TComponent& o, TKvBusinessCardPanel& p) { return Line(o, p, 0); },
                    {TPrePrintIssue::ThinLine},
                    "pt thin"},
        HostileCard{"OnePixelLine", [](TComponent& o, TKvBusinessCardPanel& p) { return Line(o, p, 1); }, {}, ""},
        HostileCard{"Text5pt",
                    [](TComponent& o, TKvBusinessCardPanel& p) { return Text(o, p, 5); },
                    {TPrePrintIssue::SmallText},
                    "5 pt"},
        HostileCard{"Text8pt", [](TComponent& o, TKvBusinessCardPanel& p) { return Text(o, p, 8); }, {}, ""},
        // 4 pixels from the left edge: inside the trim, across the 3 mm (11 pixel) safe line.
        HostileCard{"NearTheEdge",
                    [](TComponent& o, TKvBusinessCardPanel& p) {
                      return Shape(o, p, {4, 60, 100, 120});
                    },
                    {TPrePrintIssue::CrossesSafeArea},
                    "safe area"},
        // On the edge: it runs into the bleed and is cut on purpose.
        HostileCard{"OnTheEdge",
                    [](TComponent& o, TKvBusinessCardPanel& p) {
                      return Shape(o, p, {0, 60, 100, 120});
                    },
                    {},
                    ""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(PrePrintBackgroundTest, ALowResolutionBackgroundIsListedWithoutAnObject) {
  TComponent owner;
  testing_support::ScopedUI ui;
  auto* panel = new TKvBusinessCardPanel(&owner);
  panel->SetBounds(0, 0, 336, 192);
  QTemporaryDir dir;
  const QString file = dir.filePath(QStringLiteral("bg.bmp"));
  QImage picture(350, 200, QImage::Format_RGB32);
  picture.fill(Qt::gray);
  ASSERT_TRUE(picture.save(file, "BMP"));
  const auto found = pre_print::Check(*panel, file);
  ASSERT_EQ(found.size(), 1u);
  EXPECT_EQ(found[0].object, nullptr);
  EXPECT_TRUE(found[0].text.contains(QLatin1String("100 ppi"))) << found[0].text.toStdString();
}

}  // namespace
