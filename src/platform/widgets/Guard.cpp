// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/widgets/Guard.h"

#include "platform/widgets/Interaction.h"

#include <new>

QString OutOfMemoryMessage() {
  return QStringLiteral("There is not enough memory to finish this command.\nThe program goes on without it.");
}

bool RunGuarded(const std::function<void()>& command) {
  try {
    command();
    return true;
  } catch (const std::bad_alloc&) {
    UI().ShowError(OutOfMemoryMessage());
    return false;
  }
}
