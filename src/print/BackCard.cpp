// SPDX-License-Identifier: GPL-3.0-or-later
#include "print/BackCard.h"

#include "core/Companion.h"
#include "core/Kvfiler.h"
#include "print/PeopleMerge.h"

#include <QFileInfo>

TBackCard::TBackCard() = default;

TBackCard::~TBackCard() = default;

bool TBackCard::Load(const TKvBasePanel& front, const QString& file, QString& error) {
  run_.reset();
  if (panel_) {
    // Read again: the same panel, emptied.
    panel_->ClearObjects();
    panel_->ClearBackground();
  } else {
    panel_ = new TKvBusinessCardPanel(&owner_);
  }
  panel_->SetBounds(0, 0, front.Width(), front.Height());
  panel_->SetShape(lsRectangle);
  panel_->SetDrawOutline(false);
  panel_->SetShowGrid(false);
  TFilerResult read;
  if (QFileInfo(file).isFile()) read = panel_->LoadFromFile(file);
  if (!QFileInfo(file).isFile() || !read) {
    error = CardOpenFailureMessage(file, read.reason);
    return false;
  }
  run_ = std::make_unique<TLabelRun>(*panel_);
  run_->BackgroundFile = CompanionBackgroundFile(file);
  run_->ProcessMessages = [] {};
  run_->LoadBackGround();
  return true;
}

void AttachBack(TLabelRun& run, TLabelRun& back, TDuplexFlip flip, const TBackNudges& nudges) {
  run.BackRun = &back;
  run.Flip = flip;
  run.BackNudges = nudges;
  run.Sides = TLabelRun::sdBoth;
}

void PrepareBackPeople(TLabelRun& run, TPeopleMerge& backMerge, const TPeoplePlan& plan) {
  run.OnBeforeBackCard = [plan, &backMerge](int sheet, int slot) {
    const int person = plan.PersonAt(sheet, slot);
    if (person >= 0) backMerge.Apply(static_cast<std::size_t>(person));
  };
  auto frontDone = run.OnAfterCards;
  run.OnAfterCards = [frontDone, &backMerge] {
    if (frontDone) frontDone();
    backMerge.Restore();
  };
}
