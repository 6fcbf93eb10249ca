// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/report/ReportStream.h"

#include "platform/graphics/Picture.h"

#include <QBuffer>
#include <QDataStream>

namespace {

// What a record holds besides its kind.
enum Field : quint8 { fArgs = 1, fDots = 2, fText = 4, fGraphic = 8 };
// Records of the state the next operations carry (not operations themselves).
constexpr quint8 kStatePen = 200, kStateBrush = 201, kStateFont = 202;

QDataStream& operator<<(QDataStream& s, const ReportPen& p) {
  return s << quint32(p.color) << qint32(p.style) << qint32(p.width) << qint32(p.mode);
}
QDataStream& operator>>(QDataStream& s, ReportPen& p) {
  quint32 color;
  qint32 style, width, mode;
  s >> color >> style >> width >> mode;
  p.color = color;
  p.style = static_cast<TPenStyle>(std::clamp<qint32>(style, psSolid, psInsideFrame));
  p.width = width;
  p.mode = static_cast<TPenMode>(std::clamp<qint32>(mode, pmBlack, pmNotXor));
  return s;
}
QDataStream& operator<<(QDataStream& s, const ReportBrush& b) {
  s << quint32(b.color) << qint32(b.style) << bool(!b.bitmap.isNull());
  if (!b.bitmap.isNull()) s << b.bitmap;
  return s;
}
QDataStream& operator>>(QDataStream& s, ReportBrush& b) {
  quint32 color;
  qint32 style;
  bool hasBitmap;
  s >> color >> style >> hasBitmap;
  b.color = color;
  b.style = static_cast<TBrushStyle>(std::clamp<qint32>(style, bsSolid, bsDiagCross));
  b.bitmap = QImage();
  if (hasBitmap) s >> b.bitmap;
  return s;
}
QDataStream& operator<<(QDataStream& s, const ReportFont& f) {
  return s << f.name << f.size << quint32(f.style) << quint32(f.color) << f.rotation;
}
QDataStream& operator>>(QDataStream& s, ReportFont& f) {
  quint32 style, color;
  s >> f.name >> f.size >> style >> color >> f.rotation;
  f.style = style;
  f.color = color;
  return s;
}

bool SameBrush(const ReportBrush& a, const ReportBrush& b) {
  return a.color == b.color && a.style == b.style && a.bitmap.cacheKey() == b.bitmap.cacheKey();
}

bool SameFont(const ReportFont& a, const ReportFont& b) {
  return a.name == b.name && a.size == b.size && a.style == b.style && a.color == b.color && a.rotation == b.rotation;
}

}  // namespace

void TReportStream::SetSourceDpi(double xdpi, double ydpi) {
  xdpi_ = xdpi;
  ydpi_ = ydpi;
}

void TReportStream::Clear() {
  stateKnown_ = false;
  bytes_.clear();
  pages_.clear();
  graphics_.clear();
}

void TReportStream::BeginPage(QSizeF sizeInches) {
  pages_.push_back(Page{bytes_.size(), sizeInches});
  // Each page writes its state afresh, so that a page reads back complete on its own.
  stateKnown_ = false;
}

QSizeF TReportStream::PageSize(int index) const {
  if (index < 0 || index >= PageCount()) return {};
  return pages_[static_cast<std::size_t>(index)].size;
}

int TReportStream::GraphicIndex(const std::shared_ptr<const TGraphic>& graphic) {
  for (std::size_t i = graphics_.size(); i-- > 0;)
    if (graphics_[i] == graphic) return static_cast<int>(i);
  graphics_.push_back(graphic);
  return static_cast<int>(graphics_.size() - 1);
}

void TReportStream::Append(const ReportOp& op) {
  if (pages_.empty()) BeginPage(PaperSizeInches(kPaperLetter));
  QBuffer buffer(&bytes_);
  buffer.open(QIODevice::WriteOnly | QIODevice::Append);
  QDataStream s(&buffer);
  // The state an operation was made with is written before it when it changed.
  if (!stateKnown_ || !(op.pen == pen_)) {
    s << kStatePen << op.pen;
    pen_ = op.pen;
  }
  if (!stateKnown_ || !SameBrush(op.brush, brush_)) {
    s << kStateBrush << op.brush;
    brush_ = op.brush;
  }
  if (!stateKnown_ || !SameFont(op.font, font_)) {
    s << kStateFont << op.font;
    font_ = op.font;
  }
  stateKnown_ = true;
  quint8 fields = 0;
  if (!op.args.empty()) fields |= fArgs;
  if (!op.dots.isEmpty()) fields |= fDots;
  if (!op.text.isEmpty()) fields |= fText;
  if (op.graphic) fields |= fGraphic;
  s << quint8(op.kind) << fields;
  if (fields & fArgs) {
    s << quint8(op.args.size());
    for (double a : op.args) s << a;
  }
  if (fields & fDots) s << op.dots;
  if (fields & fText) s << op.text;
  if (fields & fGraphic) s << qint32(GraphicIndex(op.graphic));
}

std::vector<ReportOp> TReportStream::ReadPage(int index) const {
  std::vector<ReportOp> ops;
  if (index < 0 || index >= PageCount()) return ops;
  const qsizetype begin = pages_[static_cast<std::size_t>(index)].offset;
  const qsizetype end = index + 1 < PageCount() ? pages_[static_cast<std::size_t>(index) + 1].offset : bytes_.size();
  QDataStream s(QByteArray::fromRawData(bytes_.constData() + begin, end - begin));
  ReportPen pen;
  ReportBrush brush;
  ReportFont font;
  while (!s.atEnd() && s.status() == QDataStream::Ok) {
    quint8 kind;
    s >> kind;
    if (kind == kStatePen) {
      s >> pen;
      continue;
    }
    if (kind == kStateBrush) {
      s >> brush;
      continue;
    }
    if (kind == kStateFont) {
      s >> font;
      continue;
    }
    if (kind > ReportOp::NewPage) break;
    ReportOp op;
    op.kind = static_cast<ReportOp::Kind>(kind);
    quint8 fields;
    s >> fields;
    if (fields & fArgs) {
      quint8 n;
      s >> n;
      op.args.resize(n);
      for (double& a : op.args) s >> a;
    }
    if (fields & fDots) s >> op.dots;
    if (fields & fText) s >> op.text;
    if (fields & fGraphic) {
      qint32 g;
      s >> g;
      if (g >= 0 && static_cast<std::size_t>(g) < graphics_.size()) op.graphic = graphics_[static_cast<std::size_t>(g)];
    }
    if (s.status() != QDataStream::Ok) break;
    op.pen = pen;
    op.brush = brush;
    op.font = font;
    ops.push_back(std::move(op));
  }
  return ops;
}
