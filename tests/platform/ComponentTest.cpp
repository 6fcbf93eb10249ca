// SPDX-License-Identifier: GPL-3.0-or-later
// Finding owned components by name: without regard to case, never by an
// empty name, following renames, removals and changes of owner, and the
// first in the owner's list when several share a name.

#include "platform/base/Component.h"

#include <gtest/gtest.h>

namespace {

TComponent* Named(TComponent& owner, const QString& name) {
  auto* c = new TComponent(&owner);
  c->SetName(name);
  return c;
}

}  // namespace

TEST(ComponentTest, FindsByNameWithoutRegardToCase) {
  TComponent owner;
  TComponent* special = Named(owner, QStringLiteral("Special1"));
  TComponent* umlaut = Named(owner, QStringLiteral("Ärger"));
  Named(owner, QString());
  const struct {
    QString asked;
    TComponent* found;
  } cases[] = {
      {QStringLiteral("Special1"), special},
      {QStringLiteral("sPECIAL1"), special},
      {QStringLiteral("ärger"), umlaut},
      {QStringLiteral("ÄRGER"), umlaut},
      {QStringLiteral("Special"), nullptr},
      {QStringLiteral("Special10"), nullptr},
      {QString(), nullptr},
  };
  for (const auto& c : cases) EXPECT_EQ(owner.FindComponent(c.asked), c.found) << c.asked.toStdString();
}

TEST(ComponentTest, FollowsRenamesRemovalsAndChangesOfOwner) {
  TComponent owner, other;
  TComponent* c = Named(owner, QStringLiteral("Component1"));
  c->SetName(QStringLiteral("Logo"));
  EXPECT_EQ(owner.FindComponent(QStringLiteral("Component1")), nullptr);
  EXPECT_EQ(owner.FindComponent(QStringLiteral("logo")), c);
  c->SetName(QString());
  EXPECT_EQ(owner.FindComponent(QStringLiteral("Logo")), nullptr);
  c->SetName(QStringLiteral("Logo"));

  other.InsertComponent(c);
  EXPECT_EQ(owner.FindComponent(QStringLiteral("Logo")), nullptr);
  EXPECT_EQ(other.FindComponent(QStringLiteral("LOGO")), c);
  delete c;
  EXPECT_EQ(other.FindComponent(QStringLiteral("Logo")), nullptr);
  EXPECT_EQ(other.ComponentCount(), 0);
}

TEST(ComponentTest, OfSeveralWithOneNameTheFirstInTheListIsFound) {
  TComponent owner;
  TComponent* first = Named(owner, QStringLiteral("Text"));
  TComponent* middle = Named(owner, QStringLiteral("Other"));
  TComponent* last = Named(owner, QStringLiteral("TEXT"));
  EXPECT_EQ(owner.FindComponent(QStringLiteral("text")), first);
  // A component earlier in the list that takes the name comes before the one found so far.
  first->SetName(QStringLiteral("Gone"));
  EXPECT_EQ(owner.FindComponent(QStringLiteral("text")), last);
  middle->SetName(QStringLiteral("text"));
  EXPECT_EQ(owner.FindComponent(QStringLiteral("Text")), middle);
  delete middle;
  EXPECT_EQ(owner.FindComponent(QStringLiteral("Text")), last);
}

TEST(ComponentTest, UniqueNamesSkipTakenNumbersInAnyCase) {
  TComponent owner;
  Named(owner, QStringLiteral("special1"));
  Named(owner, QStringLiteral("SPECIAL2"));
  EXPECT_EQ(UniqueComponentName(owner, QStringLiteral("Special"), 1, 1000), QStringLiteral("Special3"));
  EXPECT_EQ(UniqueComponentName(owner, QStringLiteral("Special"), 1, 2), QString());
}
