// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/base/Resources.h"

#include <QtGlobal>

// Q_INIT_RESOURCE must be used outside any namespace.
static void InitOrvanelResources() { Q_INIT_RESOURCE(orvanel); }

void EnsureResources() {
  static const bool done = [] {
    InitOrvanelResources();
    return true;
  }();
  (void)done;
}
