/*
 * Holds the single shared set of nudges, created at zero on first use.
 */
#include "PrintNudges.h"

TPrintNudges& PrintNudges() {
  static TPrintNudges nudges;
  return nudges;
}
