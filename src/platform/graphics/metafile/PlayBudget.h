// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What one picture may cost while it plays. A metafile's records are cheap to
// write and can be costly to carry out: a clip region saved thousands of
// times, a polygon of a million points, hundreds of large bitmaps. Every
// costly record asks the budget first; a record the budget cannot pay for
// stops the picture there, keeping what was drawn, and the picture is known
// to be drawn in part.

#include <QElapsedTimer>
#include <QtGlobal>

namespace metafile {

struct PlayLimits {
  // Bytes of regions, paths and saved states built while the picture plays.
  qint64 heldBytes = qint64{256} * 1024 * 1024;
  // Points of one figure, and of all figures together.
  qint64 pointsPerRecord = qint64{64} * 1024;
  qint64 pointsPerPicture = qint64{1024} * 1024;
  // Bitmap pixels decoded and drawn, all records together: four of the largest bitmaps a record may hold.
  qint64 bitmapPixels = qint64{96} * 1024 * 1024;
  // Output pixels the figures and bitmaps cover, all records together.
  qint64 paintedPixels = qint64{1024} * 1024 * 1024;
  // The length in output pixels of the edges of the figures filled (what filling costs beyond the
  // pixels covered): of one figure (past it the figure is passed over), and of all together.
  qint64 edgeLengthPerRecord = qint64{2} * 1024 * 1024;
  qint64 edgeLength = qint64{8} * 1024 * 1024;
  // Rectangles of the regions read, filled and clipped by.
  qint64 regionRects = qint64{1024} * 1024;
  // The clock, in milliseconds.
  qint64 millis = 2000;
};

class PlayBudget {
 public:
  explicit PlayBudget(const PlayLimits& limits = PlayLimits()) : limits_(limits) { clock_.start(); }

  // Each Spend* pays for what a record is about to build or draw. False (and the picture stopped)
  // when that would pass the limit; nothing is spent then.
  bool SpendBytes(qint64 n) { return Spend(bytes_, n, limits_.heldBytes); }
  // A figure of more points than one record may have is passed over, the rest of the picture drawn.
  bool SpendPoints(qint64 n) {
    if (!stopped_ && n > limits_.pointsPerRecord) {
      skipped_ = true;
      return false;
    }
    return Spend(points_, n, limits_.pointsPerPicture);
  }
  bool SpendBitmapPixels(qint64 n) { return Spend(bitmapPixels_, n, limits_.bitmapPixels); }
  bool SpendPaintedPixels(qint64 n) { return Spend(paintedPixels_, n, limits_.paintedPixels); }
  // A figure of edges longer than one record may have is passed over, the rest of the picture drawn.
  bool SpendEdgeLength(qint64 n) {
    if (!stopped_ && n > limits_.edgeLengthPerRecord) {
      skipped_ = true;
      return false;
    }
    return Spend(edgeLength_, n, limits_.edgeLength);
  }
  bool SpendRegionRects(qint64 n) { return Spend(regionRects_, n, limits_.regionRects); }
  // Looked at before each record that draws or builds: false once the picture has had its time.
  bool InTime() {
    if (!stopped_ && clock_.elapsed() > limits_.millis) stopped_ = true;
    return !stopped_;
  }
  bool Stopped() const { return stopped_; }
  // Whether everything the records asked for was drawn.
  bool Whole() const { return !stopped_ && !skipped_; }
  const PlayLimits& Limits() const { return limits_; }

 private:
  bool Stop() {
    stopped_ = true;
    return false;
  }
  bool Spend(qint64& spent, qint64 n, qint64 limit) {
    if (stopped_) return false;
    if (n < 0 || n > limit - spent) return Stop();
    spent += n;
    return true;
  }

  PlayLimits limits_;
  QElapsedTimer clock_;
  bool stopped_ = false;
  bool skipped_ = false;
  qint64 bytes_ = 0;
  qint64 points_ = 0;
  qint64 bitmapPixels_ = 0;
  qint64 paintedPixels_ = 0;
  qint64 edgeLength_ = 0;
  qint64 regionRects_ = 0;
};

}  // namespace metafile
