// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Cards drawn once and placed many times in a PDF file. A sheet repeats the
// same card at every position, and a run for a list of people repeats each
// person's card as often as the person asks for. Drawing each card again at
// every position costs the PDF engine the same work over and over, and the
// file the same bytes. Instead, each distinct card is recorded once, painted
// once on a page of its own after the sheets, and that page becomes a form
// that every sheet places at its card positions with a translation.
//
// Cards are told apart by their key, or when the key is empty by what they
// draw: the operations of two cards with the same content are the same.

#include "platform/graphics/Report.h"

#include <QByteArray>
#include <QHash>
#include <QSizeF>
#include <QString>
#include <vector>

class QIODevice;
class QPagedPaintDevice;
class QPainter;

class TCardForms {
 public:
  // The sheet the cards are placed on, and the report's dots per inch.
  void SetSheet(QSizeF sheetInches, double sourceDpi);

  // Places the card draw makes on sheet page (from 0) with its top-left
  // corner at (x, y) inches, as a form. A card met for the first time (by
  // its key, or by what it draws when the key is empty) is not placed: false
  // tells the caller to draw it where it lies, since a form pays only when it
  // is placed again, unless repeats says it will be. device is the report's
  // own, so the card's dots are the dots the sheet would have had.
  bool Place(int page, double x, double y, const QByteArray& key, const TCardDrawing& draw,
             const TReportDeviceData& device, bool repeats = false);

  // A sheet (from 0) draws something of its own besides its cards; true when
  // the PDF engine must start a page for it. The engine's first page is the
  // first sheet's; the sheets that draw nothing of their own get no page of
  // the engine's.
  bool SheetDraws(int sheet);
  // How many pages the engine made for the sheets.
  int EnginePages() const { return static_cast<int>(drawnSheets_.size()); }

  bool Empty() const { return placements_.empty(); }
  int CardCount() const { return static_cast<int>(cards_.size()); }
  void Clear();

  // Paints every distinct card on a page of its own, after the sheets:
  // newPage is called before each one. dpi is the painter's device's, and
  // sourceDpi the report's.
  void PaintCards(QPagedPaintDevice& pages, QPainter& painter, double dpi, double sourceDpi);

  // Turns the PDF the painter made in the open file pdfFile (the sheets that
  // draw, then one page per card) into the finished document of sheets
  // sheets, written to out: each card page becomes a form placed at its
  // positions on the sheets, and is then taken out. Sheets alike share their
  // page content. False with the reason in error when the document cannot be
  // rewritten or written.
  bool Assemble(int pdfFile, int sheets, QIODevice& out, QString& error) const;

 private:
  struct Placement {
    int page;
    double x, y;
    int card;
  };
  QSizeF sheet_{8.5, 11};
  // Where every card's corner lies on its own page, in inches from the page's top-left corner.
  double originX_ = 8.5, originY_ = 11;
  std::vector<std::vector<ReportOp>> cards_;
  // Every card met, by key or content: its form, or -1 while it was drawn only once.
  QHash<QByteArray, int> forms_;
  // The sheet that began placing forms: its later cards are all placed.
  int placingSheet_ = -1;
  std::vector<Placement> placements_;
  // The sheet of each engine page, and whether the first sheet drew on its page.
  std::vector<int> drawnSheets_{0};
  bool firstSheetDraws_ = false;
};
