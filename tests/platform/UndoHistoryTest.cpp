// SPDX-License-Identifier: GPL-3.0-or-later
// The undo history's bookkeeping: where undo and redo stand, the oldest step
// going at the limit, the saved state surviving (or not) what happens after
// the save, and runs of steps joining into one.

#include "platform/base/UndoHistory.h"

#include <gtest/gtest.h>

namespace {

TUndoState Card(const char* bytes) { return {{QByteArray(bytes)}, QString(), {}, {}}; }

TUndoStep Step(const char* name, const char* before, const char* after, const char* mergeKey = "",
               std::uint32_t tick = 0) {
  TUndoStep s;
  s.name = QLatin1String(name);
  s.before = Card(before);
  s.after = Card(after);
  s.mergeKey = QLatin1String(mergeKey);
  s.tick = tick;
  return s;
}

}  // namespace

TEST(UndoHistoryTest, UndoAndRedoWalkTheStepsAndANewStepDropsWhatCouldBeRedone) {
  TUndoHistory h;
  EXPECT_FALSE(h.CanUndo());
  EXPECT_EQ(h.Undo(), nullptr);
  h.Push(Step("Move", "a", "b"));
  h.Push(Step("Delete", "b", "c"));
  EXPECT_EQ(h.UndoName(), QStringLiteral("Delete"));
  ASSERT_NE(h.Undo(), nullptr);
  EXPECT_EQ(h.UndoName(), QStringLiteral("Move"));
  EXPECT_EQ(h.RedoName(), QStringLiteral("Delete"));
  const TUndoStep* first = h.Undo();
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->before.CardBytes(), QByteArray("a"));
  EXPECT_EQ(h.Redo()->after.CardBytes(), QByteArray("b"));
  h.Push(Step("Paste", "b", "d"));
  EXPECT_EQ(h.Count(), 2u);
  EXPECT_FALSE(h.CanRedo());
  EXPECT_EQ(h.UndoName(), QStringLiteral("Paste"));
}

TEST(UndoHistoryTest, TheHundredAndFirstStepDropsTheFirstAndWithItTheSavedStart) {
  TUndoHistory h;
  for (int i = 0; i < 101; ++i) h.Push(Step(i == 0 ? "first" : "next", "x", "y"));
  EXPECT_EQ(h.Count(), TUndoHistory::kMaxSteps);
  EXPECT_EQ(h.Index(), TUndoHistory::kMaxSteps);
  EXPECT_EQ(h.Step(0).name, QStringLiteral("next"));
  while (h.CanUndo()) h.Undo();
  EXPECT_FALSE(h.AtSavedState()) << "the empty start was saved, and it is gone";

  // A save in the middle moves with the steps that are dropped before it.
  TUndoHistory g;
  for (int i = 0; i < 50; ++i) g.Push(Step("s", "x", "y"));
  g.MarkSaved();
  for (int i = 0; i < 60; ++i) g.Push(Step("t", "x", "y"));
  for (int i = 0; i < 60; ++i) g.Undo();
  EXPECT_TRUE(g.AtSavedState());
  EXPECT_EQ(g.Index(), 40u);
}

TEST(UndoHistoryTest, TheSavedStateIsLostWhenTheStepsLeadingBackToItAreReplaced) {
  TUndoHistory h;
  EXPECT_TRUE(h.AtSavedState());
  h.Push(Step("a", "0", "1"));
  h.Push(Step("b", "1", "2"));
  h.MarkSaved();
  h.Undo();
  EXPECT_FALSE(h.AtSavedState());
  h.Redo();
  EXPECT_TRUE(h.AtSavedState());
  h.Undo();
  h.Undo();
  h.Push(Step("c", "0", "3"));  // the saved state lay in the steps dropped now
  h.Undo();
  EXPECT_FALSE(h.AtSavedState());
  h.Redo();
  EXPECT_FALSE(h.AtSavedState());
  h.Clear();
  EXPECT_TRUE(h.AtSavedState());
  EXPECT_EQ(h.Count(), 0u);
}

TEST(UndoHistoryTest, StepsOfOneRunJoinWithinTheIntervalOnly) {
  TUndoHistory h;
  h.Push(Step("Move", "a", "b", "k", 1000));
  EXPECT_TRUE(h.Merge(QStringLiteral("k"), 1999, Card("c")));
  EXPECT_EQ(h.Count(), 1u);
  EXPECT_EQ(h.Step(0).after.CardBytes(), QByteArray("c"));
  EXPECT_FALSE(h.Merge(QStringLiteral("k"), 2999, Card("d"))) << "1000 ms after the last key";
  EXPECT_FALSE(h.Merge(QStringLiteral("other"), 2000, Card("d")));
  EXPECT_FALSE(h.Merge(QString(), 2000, Card("d")));
  // Not across a save, nor onto a step that was undone.
  h.MarkSaved();
  EXPECT_FALSE(h.Merge(QStringLiteral("k"), 2000, Card("d")));
  h.Push(Step("Move", "c", "d", "k", 2000));
  h.Undo();
  EXPECT_FALSE(h.Merge(QStringLiteral("k"), 2100, Card("e")));
  h.Redo();
  // A run that ends where it began leaves no step.
  EXPECT_TRUE(h.Merge(QStringLiteral("k"), 2100, Card("c")));
  EXPECT_EQ(h.Count(), 1u);
  EXPECT_TRUE(h.AtSavedState());
}

TEST(UndoHistoryTest, PiecesEqualToTheStateBeforeAreKeptOnce) {
  const QByteArray picture(100000, 'p');
  TUndoState before{{QByteArray("["), QByteArray("box at 10"), picture, QByteArray("]")}, {}, {}, {}};
  // The box moved and a line was added in front of the picture: the picture's piece shifts by one.
  TUndoState after{{QByteArray("["), QByteArray("box at 11"), QByteArray("line"),
                    QByteArray(picture.constData(), picture.size()), QByteArray("]")},
                   {},
                   {},
                   {}};
  ASSERT_NE(after.card[3].constData(), picture.constData());
  after.Share(before);
  EXPECT_EQ(after.card[3].constData(), picture.constData());
  EXPECT_EQ(after.card[0].constData(), before.card[0].constData());
  EXPECT_NE(after.card[1].constData(), before.card[1].constData());
  EXPECT_EQ(after.CardBytes(), QByteArray("[box at 11line") + picture + QByteArray("]"));

  TUndoHistory h;
  TUndoStep step;
  step.before = before;
  step.after = after;
  h.Push(step);
  // One picture, the two boxes, the line, the brackets.
  EXPECT_EQ(h.ByteSize(), 100000u + 9u + 9u + 4u + 2u);
}
