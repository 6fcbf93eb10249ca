// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A change notice that many can hear. Each listener connects a function and
// keeps the connection it gets back; the listener is unhooked when that
// connection is destroyed (or disconnected), so nothing is unhooked by hand
// and no listener can overwrite another. Raising the event calls every
// connected function in the order they connected; a listener may connect or
// disconnect others (or itself) meanwhile: one disconnected during a raise is
// not called after that, one connected during it is first called next time.

#include <cstddef>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

// Holds one listener's place in an event. Move-only; disconnects when destroyed.
class TConnection {
 public:
  TConnection() = default;
  ~TConnection() { Disconnect(); }
  TConnection(TConnection&& other) noexcept : slot_(std::exchange(other.slot_, {})) {}
  TConnection& operator=(TConnection&& other) noexcept {
    if (this != &other) {
      Disconnect();
      slot_ = std::exchange(other.slot_, {});
    }
    return *this;
  }
  TConnection(const TConnection&) = delete;
  TConnection& operator=(const TConnection&) = delete;

  // Unhooks the listener; calling it again, or after the event is gone, does nothing.
  void Disconnect() {
    if (auto slot = slot_.lock()) *slot = false;
    slot_.reset();
  }
  bool Connected() const {
    const auto slot = slot_.lock();
    return slot && *slot;
  }

 private:
  template <typename... Args>
  friend class TEvent;
  explicit TConnection(std::weak_ptr<bool> slot) : slot_(std::move(slot)) {}
  // The listener's "still connected" flag, shared with the event.
  std::weak_ptr<bool> slot_;
};

template <typename... Args>
class TEvent {
 public:
  using Listener = std::function<void(Args...)>;

  TEvent() = default;
  ~TEvent() { *alive_ = false; }
  TEvent(const TEvent&) = delete;
  TEvent& operator=(const TEvent&) = delete;

  [[nodiscard]] TConnection Connect(Listener listener) {
    Prune();
    auto connected = std::make_shared<bool>(true);
    listeners_.push_back({connected, std::move(listener)});
    return TConnection(connected);
  }

  // Calls every connected listener, in the order they connected.
  void operator()(Args... args) const {
    // A copy, so that listeners connected or dropped meanwhile do not disturb the walk.
    const std::vector<Entry> listeners = listeners_;
    // A listener may free the event's owner; then the walk ends there.
    const std::shared_ptr<bool> alive = alive_;
    for (const Entry& entry : listeners) {
      if (*entry.connected) entry.listener(args...);
      if (!*alive) return;
    }
    Prune();
  }

  std::size_t ListenerCount() const {
    std::size_t n = 0;
    for (const Entry& entry : listeners_) n += *entry.connected ? 1 : 0;
    return n;
  }
  explicit operator bool() const { return ListenerCount() > 0; }

 private:
  struct Entry {
    std::shared_ptr<bool> connected;
    Listener listener;
  };
  // Forgets the listeners whose connections are gone.
  void Prune() const {
    std::erase_if(listeners_, [](const Entry& entry) { return !*entry.connected; });
  }

  mutable std::vector<Entry> listeners_;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};
