// SPDX-License-Identifier: GPL-3.0-or-later
// orvanel-batch render CARD.orv OUT.png [--zoom Z] [--card WxH]: the card as
// the design surface shows it.
#include "batch/BatchCommands.h"

#include "core/Companion.h"
#include "core/Kvbcpanel.h"

#include <QFileInfo>
#include <QImage>

namespace batch {
namespace {

struct RenderOptions {
  double zoom = 1.0;
  double cardWidth = 3.5, cardHeight = 2.0;
};

bool ParseOptions(const QStringList& args, qsizetype from, RenderOptions& options) {
  for (qsizetype i = from; i < args.size(); ++i) {
    if (i + 1 >= args.size()) return false;
    bool ok = false;
    if (args[i] == QLatin1String("--zoom")) {
      options.zoom = args[++i].toDouble(&ok);
      if (!ok || !(options.zoom >= 0.1 && options.zoom <= 8.0)) return false;
    } else if (args[i] == QLatin1String("--card")) {
      const QStringList wh = args[++i].split(QLatin1Char('x'));
      if (wh.size() != 2) return false;
      bool okW = false, okH = false;
      options.cardWidth = wh[0].toDouble(&okW);
      options.cardHeight = wh[1].toDouble(&okH);
      if (!okW || !okH || !(options.cardWidth > 0 && options.cardWidth <= 20) ||
          !(options.cardHeight > 0 && options.cardHeight <= 20))
        return false;
    } else {
      return false;
    }
  }
  return true;
}

}  // namespace

int RenderCommand(const QStringList& args) {
  RenderOptions options;
  if (args.size() < 4 || !ParseOptions(args, 4, options)) return Usage();
  const QString& path = args[2];
  const auto card = OpenCard(path, QSizeF(options.cardWidth, options.cardHeight));
  if (!card) return kCannotRead;
  FillCodesFromPersonalInfo(*card);
  TKvBusinessCardPanel& panel = *card->panel;
  const QString background = CompanionBackgroundFile(path);
  if (!background.isEmpty() && QFileInfo::exists(background)) {
    const QString error = panel.LoadBackground(background);
    if (!error.isEmpty()) Err(error);
  }
  panel.Handle().DeselectAll();
  panel.SetScaleFactor(static_cast<float>(options.zoom));
  panel.PaintNow();
  QImage image = panel.Surface().copy(0, 0, panel.Width(), panel.Height());
  // 96 pixels per inch.
  image.setDotsPerMeterX(3780);
  image.setDotsPerMeterY(3780);
  return WritePng(image, args[3]);
}

}  // namespace batch
