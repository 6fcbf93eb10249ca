// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A back side read for printing or export without a window: the back's card
// file on a panel of its own, of the front's size, with the background
// picture the back's companion file names, and the print run that draws it.

#include "core/Kvbcpanel.h"
#include "platform/base/Component.h"
#include "print/LabelRun.h"

#include <QString>
#include <memory>
#include <vector>

class TPeopleMerge;
struct TPeoplePlan;

class TBackCard {
 public:
  TBackCard();
  ~TBackCard();
  TBackCard(const TBackCard&) = delete;
  TBackCard& operator=(const TBackCard&) = delete;

  // Reads the back's card file onto a panel the size of front; false, with the message the program shows
  // for a card that cannot be read in error, when it cannot be read.
  bool Load(const TKvBasePanel& front, const QString& file, QString& error);
  TKvBusinessCardPanel& Panel() { return *panel_; }
  // The back's print run, its background picture loaded.
  TLabelRun& Run() { return *run_; }

 private:
  TComponent owner_;
  TKvBusinessCardPanel* panel_ = nullptr;
  std::unique_ptr<TLabelRun> run_;
};

// Sets a run to print the back card behind every front, turned over as flip says.
void AttachBack(TLabelRun& run, TLabelRun& back, TDuplexFlip flip, const TBackNudges& nudges);

// A run for a list of people (set up by PreparePeopleRun with plan) fills the back of each card with the
// same person's values as its front, and puts the back's texts back when the run is done.
// backMerge holds the run's list of people.
void PrepareBackPeople(TLabelRun& run, TPeopleMerge& backMerge, const TPeoplePlan& plan);
