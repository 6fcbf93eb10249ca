// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/base/Clock.h"

#include <chrono>

namespace {
std::function<std::uint32_t()>& Source() {
  static std::function<std::uint32_t()> source;
  return source;
}
}  // namespace

std::uint32_t Clock::GetTickCount() {
  if (Source()) return Source()();
  using namespace std::chrono;
  return static_cast<std::uint32_t>(duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}

void Clock::SetSource(std::function<std::uint32_t()> source) { Source() = std::move(source); }
