// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Makes every object library known at start-up: the classes a card file may
// hold (for reading, Clone and paste) and the card panel's drawing tools.
// The program, orvanel-batch, the benchmarks, the fuzz targets and the tests
// that read whole cards all call this one function.

void RegisterAllObjectLibraries();
