/*
 * Supplies the shared nudges and position selection without the printing library.
 */
#include "PrintSettings.h"

#ifndef ORVANEL_HAVE_ORV_PRINT

TPrintNudges& PrintNudges() {
  static TPrintNudges nudges;
  return nudges;
}

TSelectedPositions AllPositionsSelected() {
  TSelectedPositions all;
  all.fill(true);
  return all;
}

#endif
