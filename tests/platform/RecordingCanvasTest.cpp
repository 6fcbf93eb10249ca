// SPDX-License-Identifier: GPL-3.0-or-later
// The recording canvas logs each operation with its arguments and the pen and brush in effect.

#include "platform/graphics/RecordingCanvas.h"

#include "QtPrinters.h"

#include <gtest/gtest.h>

namespace {

// Pen and brush are changed between the calls, so the log shows that an entry keeps the state of
// its own moment: the later psDot does not reach back into the Rectangle entry.
TEST(RecordingCanvas, LogsOperationsWithArgumentsPenAndBrush) {
  RecordingCanvas c;
  c.Pen().SetWidth(4);
  c.Rectangle(2, 2, 39, 19);
  c.Pen().SetStyle(psDot);
  c.Pen().SetMode(pmXor);
  c.Pen().SetColor(clWhite);
  c.Brush().SetStyle(bsClear);
  c.MoveTo(1, 2);
  c.LineTo(30, 2);
  c.SetTextEscapement(900);
  // Setting a colour also turns the bsClear brush into bsSolid. The colour is logged as a number,
  // red in the low byte: 1 + 2 * 256 + 3 * 65536 = 197121.
  c.Brush().SetColor(RGBColor(1, 2, 3));
  c.TextOut(5, 6, QStringLiteral("Hi"));
  EXPECT_EQ(c.Log(), QStringList({
                         "Rectangle(2,2,39,19) pen=clBlack,4,psSolid,pmCopy brush=clWhite,bsSolid",
                         "MoveTo(1,2) pen=clWhite,4,psDot,pmXor brush=clWhite,bsClear",
                         "LineTo(30,2) pen=clWhite,4,psDot,pmXor brush=clWhite,bsClear",
                         "TextOut(5,6,900,\"Hi\") pen=clWhite,4,psDot,pmXor brush=197121,bsSolid",
                     }));
  // Calls() filters by operation name and leaves out the pen and brush part.
  EXPECT_EQ(c.Calls(QStringLiteral("LineTo")), QStringList({"LineTo(30,2)"}));
  // The pen rests where LineTo ended; TextOut does not move it.
  EXPECT_EQ(c.PenPos(), QPoint(30, 2));
  c.Clear();
  EXPECT_TRUE(c.Log().isEmpty());
}

}  // namespace
