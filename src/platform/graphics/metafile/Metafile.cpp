// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/graphics/metafile/Metafile.h"

#include "platform/graphics/metafile/EmfPlayer.h"
#include "platform/graphics/metafile/MetaReader.h"
#include "platform/graphics/metafile/WmfPlayer.h"

namespace metafile {

Format Detect(QByteArrayView data) {
  Reader r(data);
  if (r.U32(0) == WmfPlayer::kPlaceableKey) return Format::PlaceableWmf;
  if (r.U32(0) == 1 && r.U32(40) == EmfPlayer::kSignature) return Format::Emf;
  const std::uint16_t type = r.U16(0);
  const std::uint16_t version = r.U16(4);
  if (r.Ok() && (type == 1 || type == 2) && r.U16(2) == 9 && (version == 0x0100 || version == 0x0300))
    return Format::Wmf;
  return Format::None;
}

std::optional<Header> ReadHeader(QByteArrayView data, QString* reason) {
  const Format format = Detect(data);
  const auto fail = [reason](const QString& why) -> std::optional<Header> {
    if (reason) *reason = why;
    return std::nullopt;
  };
  switch (format) {
    case Format::None: return fail(QStringLiteral("not a Windows metafile"));
    case Format::Emf: {
      const EmfPlayer player(data);
      if (!player.Valid()) return fail(player.Reason());
      return Header{format, player.NaturalSize(), player.NaturalSizeF()};
    }
    default: {
      const WmfPlayer player(data);
      if (!player.Valid()) return fail(player.Reason());
      return Header{format, player.NaturalSize(), player.NaturalSizeF()};
    }
  }
}

PlayResult Play(QPainter& painter, QByteArrayView data, const QRectF& target, QString* reason,
                const PlayLimits& limits) {
  const Format format = Detect(data);
  if (format == Format::None) {
    if (reason) *reason = QStringLiteral("not a Windows metafile");
    return PlayResult::NotPlayed;
  }
  PlayBudget budget(limits);
  const auto played = [](bool whole) { return whole ? PlayResult::Whole : PlayResult::Partial; };
  if (format == Format::Emf) {
    const EmfPlayer player(data);
    if (!player.Valid()) {
      if (reason) *reason = player.Reason();
      return PlayResult::NotPlayed;
    }
    return played(player.Play(painter, target, budget));
  }
  const WmfPlayer player(data);
  if (!player.Valid()) {
    if (reason) *reason = player.Reason();
    return PlayResult::NotPlayed;
  }
  return played(player.Play(painter, target, budget));
}

}  // namespace metafile
