// SPDX-License-Identifier: GPL-3.0-or-later
// Windows RECT helpers: half-open rectangles, intersecting, containing.

#include "QtPrinters.h"
#include "platform/graphics/Canvas.h"

#include <gtest/gtest.h>

namespace {

struct PairCase {
  const char* label;
  TRect a, b;
  // The expected answer must not depend on the order of the two rectangles; the test asks both
  // ways.
  bool intersect;
};

class RectPairs : public ::testing::TestWithParam<PairCase> {};

TEST_P(RectPairs, IntersectingNeedsASharedPixel) {
  const PairCase& c = GetParam();
  EXPECT_EQ(IntersectRect(c.a, c.b), c.intersect);
  EXPECT_EQ(IntersectRect(c.b, c.a), c.intersect);
}

INSTANTIATE_TEST_SUITE_P(Pairs, RectPairs,
                         ::testing::Values(PairCase{"Overlap", {0, 0, 10, 10}, {5, 5, 15, 15}, true},
                                           PairCase{"SharedEdge", {0, 0, 10, 10}, {10, 0, 20, 10}, false},
                                           PairCase{"Corner", {0, 0, 10, 10}, {10, 10, 20, 20}, false},
                                           PairCase{"Apart", {0, 0, 10, 10}, {11, 0, 20, 10}, false},
                                           PairCase{"Inside", {0, 0, 10, 10}, {2, 2, 4, 4}, true},
                                           PairCase{"Empty", {0, 0, 10, 10}, {3, 3, 3, 8}, false}),
                         [](const auto& info) { return std::string(info.param.label); });

TEST(TRect, PointsOnTheRightAndBottomEdgeAreOutside) {
  // Spans columns 2 to 11 and rows 3 to 7, so 12 and 8 are the first coordinates outside.
  const TRect r{2, 3, 12, 8};
  EXPECT_TRUE(PtInRect(r, QPoint(2, 3)));
  EXPECT_TRUE(PtInRect(r, QPoint(11, 7)));
  EXPECT_FALSE(PtInRect(r, QPoint(12, 7)));
  EXPECT_FALSE(PtInRect(r, QPoint(11, 8)));
  EXPECT_EQ(r.ToQRect(), QRect(2, 3, 10, 5));
  // The last two arguments are width and height: 2 + 10 = 12 and 3 + 5 = 8.
  EXPECT_EQ(TRect::FromBounds(2, 3, 10, 5), r);
  // No width is enough to be empty, although the height is 4.
  EXPECT_TRUE((TRect{5, 5, 5, 9}).IsEmpty());
}

}  // namespace
