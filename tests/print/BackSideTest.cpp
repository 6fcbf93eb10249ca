// SPDX-License-Identifier: GPL-3.0-or-later
// Both sides of a card: where the backs land on the sheet's second side for
// each flip, with the back nudge; the order of the sides; the positions of a
// partly used sheet and the cards a run leaves out; the back on paper; the
// duplex test page; the companion file's back line.

#include "PrintFixture.h"
#include "core/Companion.h"
#include "core/Kvfiler.h"
#include "platform/report/ReportPrinter.h"
#include "print/BackCard.h"
#include "print/BatchPrint.h"
#include "print/LabelRun.h"
#include "print/PeopleList.h"
#include "print/PeopleMerge.h"
#include "text/Kvbclabel.h"
#include "text/TextObjects.h"

#include <QDir>
#include <QImage>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <ostream>

namespace {

using Corner = std::pair<double, double>;
constexpr double kPlace = 0.005;  // inches

class BackSideTest : public PrintFixture {
 protected:
  void SetUp() override {
    PrintFixture::SetUp();
    AddShape(0, 0, 336, 192);
    back = new TKvBusinessCardPanel(&owner);
    back->SetBounds(0, 0, 336, 192);
    back->SetDrawOutline(false);
    auto* s = new TBCShapes(&owner);
    s->SetShape(stRectangle);
    s->Loaded();
    back->PlaceNewObject(s, {0, 0, 336, 192});
    backRun = std::make_unique<TLabelRun>(*back);
  }

  // A run of the default layout with front nudges that the backs must not follow.
  std::unique_ptr<TLabelRun> Run(TDuplexFlip flip, TBackNudges nudges) {
    auto run = std::make_unique<TLabelRun>(*panel);
    TPrintNudges front;
    front.TopMarginNudge = 4;
    front.LeftMarginNudge = -2;
    run->SetLayout(layout, front);
    run->ProcessMessages = [] {};
    AttachBack(*run, *backRun, flip, nudges);
    return run;
  }

  TSheetLayout layout;
  TKvBusinessCardPanel* back = nullptr;
  std::unique_ptr<TLabelRun> backRun;
};

void ExpectCorners(const std::vector<Corner>& got, const std::vector<Corner>& want) {
  ASSERT_EQ(got.size(), want.size());
  for (std::size_t i = 0; i < got.size(); ++i) {
    EXPECT_NEAR(got[i].first, want[i].first, kPlace) << "card " << i;
    EXPECT_NEAR(got[i].second, want[i].second, kPlace) << "card " << i;
  }
}

struct FlipCase {
  const char* name;
  TDuplexFlip flip;
  TReportDuplex duplex;
};

void PrintTo(const FlipCase& c, std::ostream* os) { *os << c.name; }

class BackFlipTest : public BackSideTest, public ::testing::WithParamInterface<FlipCase> {};

// Positions 1, 4 and 9 of a 2 x 5 Letter sheet (8.5 x 11 in, cards 3.5 x 2 at 0.75, 0.5).
TEST_P(BackFlipTest, BacksLandBehindTheirFrontsWithTheBackNudge) {
  const TBackNudges nudges{3, -2};
  auto run = Run(GetParam().flip, nudges);
  run->SelectedPositions.fill(false);
  for (int p : {0, 3, 8}) run->SelectedPositions[static_cast<std::size_t>(p)] = true;
  TRecordingReport report;
  run->Bind(report);
  ASSERT_TRUE(report.Execute());
  EXPECT_EQ(report.Duplex(), GetParam().duplex);
  const auto pages = Pages(report);
  ASSERT_EQ(pages.size(), 2u);
  // The fronts where the layout and the front nudges put them.
  ExpectCorners(
      Corners(pages[0]),
      {{0.75 - 2 / 32.0, 0.5 + 4 / 32.0}, {4.25 - 2 / 32.0, 2.5 + 4 / 32.0}, {0.75 - 2 / 32.0, 8.5 + 4 / 32.0}});
  // Each front's card, seen from the back of the turned sheet, then moved by the back nudge.
  std::vector<Corner> want;
  for (const Corner& front : std::vector<Corner>{{0.75, 0.5}, {4.25, 2.5}, {0.75, 8.5}}) {
    const bool shortEdge = GetParam().flip == TDuplexFlip::ShortEdge;
    const double x = shortEdge ? front.first : 8.5 - front.first - 3.5;
    const double y = shortEdge ? 11.0 - front.second - 2.0 : front.second;
    want.emplace_back(x - 2 / 32.0, y + 3 / 32.0);
  }
  ExpectCorners(Corners(pages[1]), want);
}

INSTANTIATE_TEST_SUITE_P(Flips, BackFlipTest,
                         ::testing::Values(FlipCase{"LongEdge", TDuplexFlip::LongEdge, rdLongEdge},
                                           FlipCase{"ShortEdge", TDuplexFlip::ShortEdge, rdShortEdge},
                                           FlipCase{"Manual", TDuplexFlip::Manual, rdSimplex}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(BackSideTest, SidesFollowSheetBySheetOrOneSideARun) {
  auto run = Run(TDuplexFlip::LongEdge, {});
  run->PageCount = 2;
  run->SelectedPositions.fill(false);
  run->SelectedPositions[1] = true;
  const Corner front{4.25 - 2 / 32.0, 0.5 + 4 / 32.0}, backCorner{0.75, 0.5};
  {
    TRecordingReport report;
    run->Bind(report);
    ASSERT_TRUE(report.Execute());
    const auto pages = Pages(report);
    ASSERT_EQ(pages.size(), 4u);
    for (int sheet = 0; sheet < 2; ++sheet) {
      ExpectCorners(Corners(pages[static_cast<std::size_t>(2 * sheet)]), {front});
      ExpectCorners(Corners(pages[static_cast<std::size_t>(2 * sheet + 1)]), {backCorner});
    }
  }
  // A stack turned by hand: the fronts alone, then the backs alone, each run without duplex.
  for (const auto& [sides, corner] :
       {std::pair{TLabelRun::sdFronts, front}, std::pair{TLabelRun::sdBacks, backCorner}}) {
    run->Sides = sides;
    TRecordingReport report;
    run->Bind(report);
    ASSERT_TRUE(report.Execute());
    EXPECT_EQ(report.Duplex(), rdSimplex);
    const auto pages = Pages(report);
    ASSERT_EQ(pages.size(), 2u);
    for (const auto& page : pages) ExpectCorners(Corners(page), {corner});
  }
}

TEST_F(BackSideTest, ACardTheRunLeavesOutHasNoBackAndEachBackHearsItsSlot) {
  auto run = Run(TDuplexFlip::LongEdge, {});
  run->PageCount = 1;
  run->OnBeforeCard = [](int, int slot) { return slot != 1; };
  std::vector<int> backSlots;
  run->OnBeforeBackCard = [&](int sheet, int slot) {
    EXPECT_EQ(sheet, 0);
    backSlots.push_back(slot);
  };
  TRecordingReport report;
  run->Bind(report);
  ASSERT_TRUE(report.Execute());
  const auto pages = Pages(report);
  ASSERT_EQ(pages.size(), 2u);
  EXPECT_EQ(Corners(pages[0]).size(), 9u);
  EXPECT_EQ(Corners(pages[1]).size(), 9u);
  EXPECT_EQ(backSlots, (std::vector<int>{0, 2, 3, 4, 5, 6, 7, 8, 9}));
  // Slot 1 is position 2 (top right); its back, at the top left of the second side, is missing.
  for (const Corner& c : Corners(pages[1]))
    EXPECT_FALSE(std::abs(c.first - 0.75) < kPlace && std::abs(c.second - 0.5) < kPlace);
}

// The black inner rectangle of the back, found on the PDF's second page.
TEST_F(BackSideTest, TheBackOnPaperIsMirroredAndNudged) {
  ASSERT_FALSE(QStandardPaths::findExecutable(QStringLiteral("pdftoppm")).isEmpty())
      << "pdftoppm is missing: install poppler-utils (scripts/packages.sh lists it)";
  auto* inner = new TBCShapes(&owner);
  inner->SetShape(stRectangle);
  inner->Loaded();
  back->PlaceNewObject(inner, {24, 24, 312, 168});  // 0.25 in inside the card
  inner->Brush().SetColor(clBlack);
  inner->Pen().SetStyle(psClear);  // the fill alone: its edge is the rectangle's
  auto run = Run(TDuplexFlip::ShortEdge, {2, 4});
  run->SelectedPositions.fill(false);
  run->SelectedPositions[0] = true;
  QTemporaryDir dir;
  const QString pdf = dir.filePath(QStringLiteral("both.pdf"));
  TReportPrinter printer;
  printer.SetOutputFileName(pdf);
  run->Bind(printer);
  ASSERT_TRUE(printer.Execute());
  constexpr int kDpi = 400;
  const QString base = dir.filePath(QStringLiteral("side2"));
  ASSERT_EQ(QProcess::execute(QStringLiteral("pdftoppm"),
                              {QStringLiteral("-r"), QString::number(kDpi), QStringLiteral("-gray"),
                               QStringLiteral("-png"), QStringLiteral("-f"), QStringLiteral("2"), QStringLiteral("-l"),
                               QStringLiteral("2"), QStringLiteral("-singlefile"), pdf, base}),
            0);
  const QImage page(base + QStringLiteral(".png"));
  ASSERT_FALSE(page.isNull());
  // Short edge: x stays 0.75, y = 11 - 0.5 - 2 = 8.5; nudged 4/32 right and 2/32 down; the black starts 0.25 in.
  const double left = 0.75 + 4 / 32.0 + 0.25, top = 8.5 + 2 / 32.0 + 0.25;
  const int row = static_cast<int>((top + 0.75) * kDpi), column = static_cast<int>((left + 1.5) * kDpi);
  int x = column, y = row;
  while (x > 0 && qGray(page.pixel(x - 1, row)) < 128) --x;
  while (y > 0 && qGray(page.pixel(column, y - 1)) < 128) --y;
  EXPECT_NEAR(double(x) / kDpi, left, kPlace);
  EXPECT_NEAR(double(y) / kDpi, top, kPlace);
}

TEST_F(BackSideTest, DuplexTestPageDrawsItsGridBehindItselfOnTheSecondSide) {
  TRecordingReport report;
  report.OnPrint = [](TBaseReport& r) { back_side::PrintDuplexTestPage(r, TDuplexFlip::LongEdge, {0, 1}); };
  ASSERT_TRUE(report.Execute());
  const auto pages = Pages(report);
  ASSERT_EQ(pages.size(), 2u);
  const auto texts = [](const std::vector<ReportOp>& ops) {
    QStringList out;
    for (const ReportOp* op : OfKind(ops, ReportOp::TextOut)) out << op->text;
    return out;
  };
  EXPECT_TRUE(texts(pages[0]).contains(QStringLiteral("1")));
  EXPECT_TRUE(texts(pages[1]).last().contains(QStringLiteral("side 2")));
  // The first vertical line of side 1 stands half an inch from the left edge; on side 2 it is half an inch
  // from the right edge, moved 1/32 inch right by the nudge.
  const auto firstMove = [](const std::vector<ReportOp>& ops) {
    return OfKind(ops, ReportOp::MoveTo).front()->args[0];
  };
  EXPECT_NEAR(firstMove(pages[0]), 0.5, 1e-9);
  EXPECT_NEAR(firstMove(pages[1]), 8.0 + 1 / 32.0, 1e-9);
}

TEST_F(BackSideTest, AListOfPeopleFillsEachBackForThePersonOfItsFront) {
  RegisterTextObjects();
  auto* label = new TKvBusinessCardLabel(&owner);
  label->SetParent(back);
  label->Loaded();
  label->SetCaption(QStringLiteral("{Name}"));
  back->PlaceNewObject(label, {10, 10, 300, 40});
  TPeopleList list;
  list.people.resize(3);
  list.people[0][0] = QStringLiteral("Ann One");
  list.people[1][0] = QStringLiteral("Ben Two");
  list.people[2][0] = QStringLiteral("Cy Three");
  list.hasField[0] = true;
  auto run = Run(TDuplexFlip::LongEdge, {});
  TRecordingReport report;
  {
    TPeopleMerge merge(*panel, TPersonalInfo());
    merge.SetList(list);
    TPeopleMerge backMerge(*back, TPersonalInfo());
    backMerge.SetList(list);
    const TPeoplePlan plan = PreparePeopleRun(*run, merge, list.people.size(), 1, false);
    PrepareBackPeople(*run, backMerge, plan);
    run->Bind(report);
    ASSERT_TRUE(report.Execute());
  }
  const auto pages = Pages(report);
  ASSERT_EQ(pages.size(), 2u);
  EXPECT_EQ(Corners(pages[1]).size(), 3u) << "three people, three backs";
  QStringList names;
  for (const ReportOp* op : OfKind(pages[1], ReportOp::TextOut))
    if (names.isEmpty() || names.last() != op->text) names << op->text;
  EXPECT_EQ(names, (QStringList{"Ann One", "Ben Two", "Cy Three"}));
  EXPECT_EQ(label->Caption(), QStringLiteral("{Name}")) << "the back's text is given back";
}

TEST(BackCompanionTest, TheBackIsASecondLineThatFirstLineReadersDoNotSee) {
  QTemporaryDir dir;
  const QString card = dir.filePath(QStringLiteral("Smith.orv"));
  const QString backCard = dir.filePath(QStringLiteral("Smith back.orv"));
  ASSERT_TRUE(WriteCompanionFile(card, QStringLiteral("bg.bmp"), backCard).ok);
  EXPECT_EQ(testing_support::ReadText(CompanionFileName(card)), QByteArray("bg.bmp\r\nBack=Smith back.orv\r\n"));
  EXPECT_EQ(ReadCompanionFile(card), QStringLiteral("bg.bmp"));
  EXPECT_EQ(CompanionBackFile(card), QDir::cleanPath(backCard));
  // A writer that names only the background keeps the back.
  ASSERT_TRUE(WriteCompanionFile(card, QStringLiteral("other.bmp")).ok);
  EXPECT_EQ(CompanionBackFile(card), QDir::cleanPath(backCard));
  // A back elsewhere is named by its whole path; a back without a background leaves the first line empty.
  QTemporaryDir elsewhere;
  const QString far = elsewhere.filePath(QStringLiteral("b.orv"));
  ASSERT_TRUE(WriteCompanionFile(card, QString(), far).ok);
  EXPECT_EQ(ReadCompanionFile(card), QString());
  EXPECT_EQ(CompanionBackFile(card), QDir::cleanPath(far));
  // Nothing left to name: no companion file.
  ASSERT_TRUE(WriteCompanionFile(card, QString(), QString()).ok);
  EXPECT_TRUE(ExistingCompanionFile(card).isEmpty());
}

TEST(BackOptionsTest, TheFlipBelongsToABackAndAPrinterFlip) {
  const auto parse = [](const QStringList& args, TBatchPrintOptions& o) { return ParseBatchPrintOptions(args, o); };
  TBatchPrintOptions o;
  ASSERT_TRUE(parse({QStringLiteral("out.pdf"), QStringLiteral("--back"), QStringLiteral("b.orv"),
                     QStringLiteral("--flip"), QStringLiteral("short")},
                    o));
  EXPECT_EQ(o.back, QStringLiteral("b.orv"));
  EXPECT_EQ(o.flip, TDuplexFlip::ShortEdge);
  TBatchPrintOptions p;
  EXPECT_FALSE(parse({QStringLiteral("out.pdf"), QStringLiteral("--flip"), QStringLiteral("long")}, p));
  TBatchPrintOptions q;
  EXPECT_FALSE(parse({QStringLiteral("out.pdf"), QStringLiteral("--back"), QStringLiteral("b.orv"),
                      QStringLiteral("--flip"), QStringLiteral("manual")},
                     q));
}

}  // namespace
