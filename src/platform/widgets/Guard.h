// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The top of every user command: an allocation that fails while a command
// runs ends that command with a message instead of ending the program.

#include <QString>
#include <functional>

// The message shown when memory ran out.
QString OutOfMemoryMessage();

// Runs command; when it throws std::bad_alloc, shows OutOfMemoryMessage as
// an error and returns false. The program goes on with what the command left.
bool RunGuarded(const std::function<void()>& command);

// A slot that runs a member command through RunGuarded.
template <typename T>
std::function<void()> Guarded(T* object, void (T::*command)()) {
  return [object, command] { RunGuarded([object, command] { (object->*command)(); }); };
}
