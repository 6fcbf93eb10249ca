// SPDX-License-Identifier: GPL-3.0-or-later
// Change notices with many listeners: every connected listener hears each
// raise in connection order, and a listener is unhooked exactly when its
// connection goes, also while the event is being raised.

#include "platform/base/Event.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

TEST(EventTest, EveryListenerHearsInTheOrderItConnected) {
  TEvent<int&> event;
  std::string heard;
  const TConnection a = event.Connect([&](int& v) { heard += "a" + std::to_string(v++); });
  const TConnection b = event.Connect([&](int& v) { heard += "b" + std::to_string(v++); });
  int value = 1;
  event(value);
  // The second listener sees what the first did to the argument, as a by-reference notice should.
  EXPECT_EQ(heard, "a1b2");
  EXPECT_EQ(value, 3);
  EXPECT_EQ(event.ListenerCount(), 2u);
}

TEST(EventTest, AListenerIsUnhookedWhenItsConnectionGoes) {
  TEvent<> event;
  int first = 0, second = 0;
  const TConnection keeps = event.Connect([&] { ++first; });
  {
    const TConnection goes = event.Connect([&] { ++second; });
    event();
  }
  event();
  EXPECT_EQ(first, 2);
  EXPECT_EQ(second, 1);
  EXPECT_TRUE(static_cast<bool>(event));

  TConnection moved = event.Connect([&] { ++second; });
  TConnection target = std::move(moved);
  EXPECT_FALSE(moved.Connected());
  event();
  EXPECT_EQ(second, 2) << "the connection moved, the listener stayed";
  target.Disconnect();
  target.Disconnect();
  event();
  EXPECT_EQ(second, 2);
  EXPECT_EQ(event.ListenerCount(), 1u);
}

TEST(EventTest, AssigningAConnectionUnhooksTheListenerItHeldBefore) {
  TEvent<> event;
  int old = 0, fresh = 0;
  TConnection c = event.Connect([&] { ++old; });
  c = event.Connect([&] { ++fresh; });
  event();
  EXPECT_EQ(old, 0);
  EXPECT_EQ(fresh, 1);
}

TEST(EventTest, AConnectionMayOutliveItsEvent) {
  TConnection c;
  {
    TEvent<> event;
    c = event.Connect([] {});
    EXPECT_TRUE(c.Connected());
  }
  EXPECT_FALSE(c.Connected());
  c.Disconnect();
}

TEST(EventTest, ListenersChangedDuringARaiseTakeEffectAtOnceForTheGoneAndNextTimeForTheNew) {
  TEvent<> event;
  std::string heard;
  std::optional<TConnection> second;
  TConnection late;
  const TConnection first = event.Connect([&] {
    heard += "1";
    second.reset();  // unhooks the listener after this one
    if (!late.Connected()) late = event.Connect([&] { heard += "L"; });
  });
  second = event.Connect([&] { heard += "2"; });
  event();
  EXPECT_EQ(heard, "1");
  event();
  EXPECT_EQ(heard, "11L");
}

TEST(EventTest, AListenerMayFreeTheEventItHears) {
  auto event = std::make_unique<TEvent<>>();
  int after = 0;
  const TConnection frees = event->Connect([&] { event.reset(); });
  const TConnection later = event->Connect([&] { ++after; });
  (*event)();
  EXPECT_EQ(event, nullptr);
  EXPECT_EQ(after, 0) << "a freed event calls nobody else";
}
