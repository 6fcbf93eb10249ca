// SPDX-License-Identifier: GPL-3.0-or-later
// orvanel-batch: the table of commands. A new command is a file of its own
// and a line here (and its lines in the usage of BatchSupport.cpp).
#include "batch/BatchCommands.h"

#include <array>

namespace batch {

std::span<const TBatchCommand> Commands() {
  static constexpr std::array kCommands{
      TBatchCommand{"dump", DumpCommand},        TBatchCommand{"resave", ResaveCommand},
      TBatchCommand{"render", RenderCommand},    TBatchCommand{"print", PrintCommand},
      TBatchCommand{"export", ExportCommand},    TBatchCommand{"picture", PictureCommand},
      TBatchCommand{"stocks", StocksCommand, 0},
  };
  return kCommands;
}

}  // namespace batch
