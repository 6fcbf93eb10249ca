// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Millisecond tick counts for the debouncing rules of the design surface.
// Tests replace the source so that time-based rules run without sleeping.

#include <cstdint>
#include <functional>

namespace Clock {

std::uint32_t GetTickCount();

// Replaces the tick source; an empty function restores the steady clock.
void SetSource(std::function<std::uint32_t()> source);

}  // namespace Clock
