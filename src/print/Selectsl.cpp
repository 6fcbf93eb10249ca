// SPDX-License-Identifier: GPL-3.0-or-later
#include "print/Selectsl.h"

#include "platform/base/IniFile.h"
#include "platform/graphics/Screen.h"
#include "platform/report/ReportPrinter.h"
#include "platform/widgets/Interaction.h"
#include "print/Calibration.h"
#include "print/NumberEdit.h"
#include "print/SidesGroup.h"

#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QSpinBox>

TSheetPaintBox::TSheetPaintBox(TSelectSpecificLabels& dialog, QWidget* parent) : QWidget(parent), dialog_(dialog) {
  setObjectName(QStringLiteral("PaintBox1"));
}

void TSheetPaintBox::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  dialog_.PaintBox1Paint(painter);
}

void TSheetPaintBox::mousePressEvent(QMouseEvent* event) {
  // The point is relative to the paint box, the same coordinates the rectangles are computed in,
  // so no conversion is needed.
  const QPoint p = event->position().toPoint();
  dialog_.FormMouseDown(p.x(), p.y());
}

TSelectSpecificLabels::TSelectSpecificLabels(TReportPrinter& reportPrinter1, const TSheetLayout& layout,
                                             const TSelectedPositions& selection, QWidget* parent)
    : TModalDialog(parent, QStringLiteral("Print Cards"), QSize(436, 330), false),
      reportPrinter1_(reportPrinter1),
      layout_(layout),
      selection_(selection) {
  setObjectName(QStringLiteral("SelectSpecificLabels"));
  const QSizeF sheet = DrawnSheetInches(layout);
  pageWidth_ = sheet.width();
  pageHeight_ = sheet.height();
  pixelsPerInch_ = Screen::PixelsPerInch();

  auto* heading = new QGroupBox(QStringLiteral(" Select Cards To Print"), this);
  heading->setGeometry(8, 4, 208, 272);
  PaintBox1 = new TSheetPaintBox(*this, heading);
  PaintBox1->setGeometry(8, 18, PaintBox1Width, PaintBox1Height);
  SetWhatsThis(*PaintBox1,
               QStringLiteral("Click a card to print it (red) or to leave it out (white), so that a partly used "
                              "sheet of cards can be fed again"));
  SelectAll = new QPushButton(QStringLiteral("&All"), this);
  SelectAll->setObjectName(QStringLiteral("SelectAll"));
  SelectAll->setGeometry(228, 16, 75, 25);
  SetWhatsThis(*SelectAll, QStringLiteral("Click to print every card of the sheet"));
  Selectnone = new QPushButton(QStringLiteral("&None"), this);
  Selectnone->setObjectName(QStringLiteral("Selectnone"));
  Selectnone->setGeometry(312, 16, 75, 25);
  SetWhatsThis(*Selectnone, QStringLiteral("Click to leave out every card, then click the cards you want"));

  auto* printerGroup = new QGroupBox(QStringLiteral("Printer"), this);
  printerGroup->setGeometry(224, 56, 204, 96);
  PrinterLabel = new QLabel(reportPrinter1_.PrinterName(), printerGroup);
  PrinterLabel->setObjectName(QStringLiteral("PrinterLabel"));
  PrinterLabel->setGeometry(8, 18, 188, 18);
  PrinterLabel->setToolTip(PrinterLabel->text());
  SetWhatsThis(*PrinterLabel, QStringLiteral("The printer the cards go to"));
  CalibrationLabel = new QLabel(printerGroup);
  CalibrationLabel->setObjectName(QStringLiteral("CalibrationLabel"));
  CalibrationLabel->setGeometry(8, 34, 188, 26);
  CalibrationLabel->setWordWrap(true);
  CalibrationLabel->setStyleSheet(QStringLiteral("font-size: 9px"));
  SetWhatsThis(*CalibrationLabel, QStringLiteral("Whether the cards are placed by this printer's calibration "
                                                 "(File, Calibrate Printer) or by the fine-tuning nudges"));
  PrinterSetupButton = new QPushButton(QStringLiteral("Print &Setup"), printerGroup);
  PrinterSetupButton->setObjectName(QStringLiteral("PrinterSetupButton"));
  PrinterSetupButton->setGeometry(8, 62, 96, 25);
  SetWhatsThis(*PrinterSetupButton, QStringLiteral("Click to choose another printer or change its settings"));

  auto* pagesGroup = new QGroupBox(QStringLiteral("Pages"), this);
  pagesGroup->setGeometry(224, 160, 204, 60);
  auto* pagesLabel = new QLabel(QStringLiteral("Number of &pages:"), pagesGroup);
  pagesLabel->setGeometry(8, 26, 110, 20);
  pages = new QSpinBox(pagesGroup);
  pages->setObjectName(QStringLiteral("pages"));
  pages->setRange(1, 99);
  pages->setValue(1);
  pages->setGeometry(124, 24, 60, 22);
  pagesLabel->setBuddy(pages);
  SetWhatsThis(*pages, QStringLiteral("How many sheets of cards to print"));
  RefuseUnreadableNumber(*pages, QStringLiteral("Number of pages"));

  AddBottomBar(kHelpContext, 176, 260);
  connect(SelectAll, &QPushButton::clicked, this, &TSelectSpecificLabels::SelectAllClick);
  connect(Selectnone, &QPushButton::clicked, this, &TSelectSpecificLabels::SelectnoneClick);
  connect(PrinterSetupButton, &QPushButton::clicked, this, &TSelectSpecificLabels::PrinterSetupButtonClick);
  DetermineRectangles();
  CenterOverMainWindow(*this);
}

void TSelectSpecificLabels::AddSidesGroup(bool hasBack, bool bothSides, TDuplexFlip flip, const TBackNudges& nudges) {
  if (Sides) return;
  constexpr int kGroupHeight = 108;
  setFixedSize(width(), height() + kGroupHeight - 44);
  Sides = new TPrintSidesGroup(hasBack, bothSides, flip, nudges, this);
  Sides->setGeometry(224, 228, 204, kGroupHeight);
  Sides->show();
}

void TSelectSpecificLabels::ShowCalibration() {
  const QString queue = reportPrinter1_.QueueName();
  const auto profile =
      PreferencesFile.isEmpty() || queue.isEmpty() ? std::nullopt : ReadCalibration(TIniFile(PreferencesFile), queue);
  CalibrationLabel->setText(profile ? profile->Description() : QStringLiteral("not calibrated: fine-tuning nudges"));
}

int TSelectSpecificLabels::Px(double inches) const {
  double s = 0.2 * pixelsPerInch_;
  // A sheet larger than Letter or A4 is drawn smaller, so that it stays inside the drawing area.
  if (layout_.Papersize != kPaperLetter && layout_.Papersize != kPaperA4)
    s = std::min(s, std::min((PaintBox1Width - 20) / pageWidth_, (PaintBox1Height - 20) / pageHeight_));
  return static_cast<int>(inches * s);
}

// At 96 pixels per inch a Letter sheet runs from (10, 10) to (173, 221). The offset of 10 is the
// same one DetermineRectangles adds to the cards.
TRect TSelectSpecificLabels::SheetRect() const { return {10, 10, 10 + Px(pageWidth_), 10 + Px(pageHeight_)}; }

void TSelectSpecificLabels::showEvent(QShowEvent* event) {
  TModalDialog::showEvent(event);
  DetermineRectangles();
}

void TSelectSpecificLabels::DetermineRectangles() {
  for (int r = 0; r < layout_.Down && r < kLayoutMaxDown; ++r) {
    for (int c = 0; c < layout_.Across && c < kLayoutMaxAcross; ++c) {
      TRect& rect = rectangles_[static_cast<std::size_t>(r) * static_cast<std::size_t>(layout_.Across) +
                                static_cast<std::size_t>(c)];
      rect.Left = Px(layout_.LeftMargin) + c * Px(layout_.HPitch) + 10;
      rect.Top = Px(layout_.TopMargin) + r * Px(layout_.VPitch) + 10;
      rect.Right = rect.Left + Px(layout_.Width);
      rect.Bottom = rect.Top + Px(layout_.Height);
    }
  }
}

// Rectangles as the Windows canvas draws them: the one-pixel frame inside
// (left, top) - (right, bottom), right and bottom excluded.
static void DrawRectangle(QPainter& painter, const TRect& r, const QColor& fill) {
  if (r.IsEmpty()) return;
  painter.fillRect(r.ToQRect(), fill);
  painter.setPen(QPen(Qt::black, 0));
  painter.setBrush(Qt::NoBrush);
  // The outline drawn by drawRect reaches one pixel past the given width and height, hence the
  // minus 1. For left 24 and right 91 the frame covers pixels 24 to 90.
  painter.drawRect(QRect(r.Left, r.Top, r.Width() - 1, r.Height() - 1));
}

// The sheet goes first because its white fill would cover the cards. Cards follow in index order,
// so where two overlap the later one is on top.
void TSelectSpecificLabels::PaintBox1Paint(QPainter& painter) {
  painter.setRenderHint(QPainter::Antialiasing, false);
  DrawRectangle(painter, SheetRect(), Qt::white);
  for (int i = 0; i < layout_.Across * layout_.Down && i < kMaxCardPositions; ++i)
    FillLabelRect(painter, rectangles_[static_cast<std::size_t>(i)], selection_[static_cast<std::size_t>(i)]);
}

void TSelectSpecificLabels::FillLabelRect(QPainter& painter, const TRect& rect, bool selected) {
  DrawRectangle(painter, rect, selected ? QColor(255, 0, 0) : QColor(255, 255, 255));
}

// With the default layout at 96 pixels per inch, a click at (100, 60) falls in row 1, column 1 and
// flips index 3. A click that hits no card changes nothing.
void TSelectSpecificLabels::FormMouseDown(int x, int y) {
  for (int r = 0; r < layout_.Down; ++r) {
    for (int c = 0; c < layout_.Across; ++c) {
      const int i = r * layout_.Across + c;
      if (i >= kMaxCardPositions) return;
      if (PtInRect(rectangles_[static_cast<std::size_t>(i)], QPoint(x, y))) {
        selection_[static_cast<std::size_t>(i)] = !selection_[static_cast<std::size_t>(i)];
        // Asks for a repaint of this card's area only; the new colour appears when paintEvent
        // runs.
        PaintBox1->update(rectangles_[static_cast<std::size_t>(i)].ToQRect());
        // Leaves the column loop only. The search goes on in the next row, so where rows overlap
        // one click can flip a card in each.
        break;
      }
    }
  }
}

// Touches only the positions the layout has: 10 of the 300 entries for 2 across and 5 down. The
// rest keep their former values.
void TSelectSpecificLabels::SetAll(bool selected) {
  for (int i = 0; i < layout_.Across * layout_.Down && i < kMaxCardPositions; ++i)
    selection_[static_cast<std::size_t>(i)] = selected;
  PaintBox1->update();
}

void TSelectSpecificLabels::SelectAllClick() { SetAll(true); }
void TSelectSpecificLabels::SelectnoneClick() { SetAll(false); }

void TSelectSpecificLabels::OKbuttonClick() {
  bool any = false;
  for (int i = 0; i < layout_.Across * layout_.Down && i < kMaxCardPositions; ++i)
    any = any || selection_[static_cast<std::size_t>(i)];
  // The number of sheets is the one the field shows; the spin box's value()
  // would still hold the last valid number of an emptied or overtyped field.
  const std::optional<int> sheets = ShownSpinValue(*pages);
  reportPrinter1_.SetOrientation(poPortrait);
  if (sheets) reportPrinter1_.SetCopies(*sheets);
  if (!any)
    UI().ShowInformation(QStringLiteral("You must select at least one card to print"));
  else if (!sheets) {
    UI().ShowInformation(SpinRangeMessage(QStringLiteral("Number of pages"), *pages));
    pages->setFocus(Qt::OtherFocusReason);
  } else
    done(kModalOk);
}

void TSelectSpecificLabels::PrinterSetupButtonClick() {
  reportPrinter1_.PrinterSetupDialog();
  PrinterLabel->setText(reportPrinter1_.PrinterName());
  PrinterLabel->setToolTip(PrinterLabel->text());
  ShowCalibration();
}

void TSelectSpecificLabels::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
    OKbuttonClick();
  } else if (event->key() == Qt::Key_Escape) {
    reject();
  } else {
    TModalDialog::keyPressEvent(event);
  }
}
