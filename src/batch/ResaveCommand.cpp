// SPDX-License-Identifier: GPL-3.0-or-later
// orvanel-batch resave CARD.orv OUT.orv: the card read and written again.
#include "batch/BatchCommands.h"

#include "core/Kvbcpanel.h"
#include "core/Kvgraphc.h"

namespace batch {

int ResaveCommand(const QStringList& args) {
  if (args.size() != 4) return Usage();
  const auto card = OpenCard(args[2]);
  if (!card) return kCannotRead;
  // The objects keep the names they were stored with, so that a card resaves to its own bytes.
  const TFilerResult& read = card->read;
  for (std::size_t i = 0; i < read.objects.size(); ++i) read.objects[i]->SetName(read.storedNames[i]);
  const TFilerResult written = card->panel->SaveToFile(args[3]);
  if (!written) {
    Err(written.message);
    return kWrongArguments;
  }
  return kDone;
}

}  // namespace batch
