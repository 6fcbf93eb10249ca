// SPDX-License-Identifier: GPL-3.0-or-later
#include "print/PrintNudges.h"

TPrintNudges& PrintNudges() {
  static TPrintNudges nudges;
  return nudges;
}
