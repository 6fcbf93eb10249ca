// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The report kit's drawing surface for one printed page. Coordinates are
// inches from the sheet's physical top-left corner; pen widths below zero are
// hundredths of an inch (never thinner than one printer dot), polygons are in
// printer dots. Every drawing call becomes a ReportOp handed to the form
// (printer, recorder, preview stream), so that one executor can paint them
// all the same way.

#include "platform/graphics/Color.h"
#include "platform/graphics/Graphics.h"

#include <QByteArray>
#include <QPolygon>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QStringList>
#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

class TGraphic;
class TBaseReport;

// Printer paper codes, as the print systems number them.
constexpr int kPaperLetter = 1;
constexpr int kPaperLegal = 5;
constexpr int kPaperA3 = 8;
constexpr int kPaperA4 = 9;
constexpr int kPaperA5 = 11;
constexpr int kPaperJisB5 = 13;
constexpr int kPaperB5 = 34;
// A size of the user's own, given in inches beside the code.
constexpr int kPaperCustom = 256;
// The sheet of a paper code in inches, portrait: Letter 8.5 x 11, Legal 8.5 x 14,
// A3, A4, A5, B5 (ISO, 176 x 250 mm) and JIS B5 (182 x 257 mm); any other code,
// the custom one included, is taken as Letter.
QSizeF PaperSizeInches(int paperCode);
// True for a code PaperSizeInches knows by its own size.
bool KnownPaperCode(int paperCode);

enum TReportOrientation { poPortrait, poLandscape };
// Printing on both sides of the sheet, turned over around its long or short edge.
enum TReportDuplex { rdSimplex, rdLongEdge, rdShortEdge };

// What a form knows of the device it prints on.
struct TReportDeviceData {
  double xdpi = 600, ydpi = 600;
  // The unprintable edges, in inches.
  double leftWaste = 0, topWaste = 0, rightWaste = 0, bottomWaste = 0;
  // The most copies the driver makes of a document by itself (1: none).
  int maxDriverCopies = 1;
};

using TReportEvent = std::function<void(TBaseReport&)>;
// Draws one card with its top-left corner at (x, y) inches on the given report.
using TCardDrawing = std::function<void(TBaseReport& report, double x, double y)>;

struct ReportPen {
  TColor color = clBlack;
  TPenStyle style = psSolid;
  int width = 1;  // > 0: printer dots; < 0: hundredths of an inch
  TPenMode mode = pmCopy;
  bool operator==(const ReportPen&) const = default;
};

struct ReportBrush {
  TColor color = clWhite;
  TBrushStyle style = bsSolid;
  QImage bitmap;  // a pattern bitmap, when set
};

struct ReportFont {
  QString name = QStringLiteral("Arial");
  double size = 10;  // points
  TFontStyles style = 0;
  TColor color = clBlack;
  double rotation = 0;  // degrees, counter-clockwise
};

struct ReportOp {
  enum Kind {
    SetPen,
    SetBrush,
    SetFont,
    Rectangle,
    RoundRect,
    Ellipse,
    MoveTo,
    LineTo,
    Polygon,
    TextOut,
    StretchDraw,
    PushClipRect,
    PushClipRoundRect,
    PushClipEllipse,
    PushClipPolygon,
    PopClip,
    NewPage,
  };
  Kind kind = NewPage;
  std::vector<double> args;  // inches, in the order of the call's arguments
  QPolygon dots;             // polygons, in printer dots
  QString text;
  ReportPen pen;
  ReportBrush brush;
  ReportFont font;
  std::shared_ptr<const TGraphic> graphic;

  // A readable form for tests and diagnostics, e.g. "Rectangle(1.5, 0.5, 2, 1)".
  QString ToString() const;
};

class TBaseReport {
 public:
  virtual ~TBaseReport();

  // ---------------------------------------------------------------- the run
  // Runs the document: OnBeforePrint, the document begun, OnPrintHeader,
  // OnPrint, OnPrintFooter, the document finished (or thrown away when it was
  // aborted), OnAfterPrint. False when the document was aborted or the device
  // failed, which then also counts as aborted. An exception from an event
  // aborts the document and goes on to the caller.
  bool Execute();
  // Throws the document away; drawing calls do nothing from then on.
  void Abort();
  bool Aborted() const { return aborted_; }
  // True from the start of Execute until the document is finished.
  bool Running() const { return running_; }

  TReportEvent OnBeforePrint;
  TReportEvent OnPrint;
  TReportEvent OnAfterPrint;
  TReportEvent OnNewPage;
  TReportEvent OnPrintHeader;
  TReportEvent OnPrintFooter;
  // Fired while a form that holds the finished document back hands it to the
  // device (the printer plays its spool): page is the sheet being sent, from
  // 1 to pages, and the event comes again now and then within a sheet, so
  // that a window can keep painting. Page and pages 0: the document was
  // handed over and the form waits to hear from the printer.
  std::function<void(int page, int pages)> OnSendProgress;

  // What the device said of the last run's document. A failure (the device
  // did not take it) also counts as aborted; the reason is the device's own
  // words, empty when it gave none.
  bool DeviceFailed() const { return deviceFailed_; }
  QString DeviceFailureReason() const { return deviceFailureReason_; }
  // The device took the document but holds it (a paused printer queue).
  bool DeviceHeld() const { return deviceHeld_; }
  // The device took the document, but the printer behind it had not taken
  // it on when the form stopped following it; the reason is the device's
  // own words, empty when it gave none.
  bool DeviceUnanswered() const { return deviceUnanswered_; }
  QString DeviceUnansweredReason() const { return deviceUnansweredReason_; }

  // Paper by printer paper code, with no custom size.
  void SelectPaper(int paperCode) { paperCode_ = paperCode; }
  // Paper of the user's own size, in inches (portrait); a size too small or too
  // large for any printer is taken as Letter.
  void SelectCustomPaper(QSizeF inches);
  // The sheet in inches, portrait, whatever the orientation.
  QSizeF PaperInches() const { return paperCode_ == kPaperCustom ? customPaper_ : PaperSizeInches(paperCode_); }
  int PaperCode() const { return paperCode_; }
  // The sheet in inches, as the orientation turns it.
  QSizeF PageSizeInches() const;
  TReportOrientation Orientation() const { return orientation_; }
  void SetOrientation(TReportOrientation orientation) { orientation_ = orientation; }
  // A device that prints both sides is asked to; others print the pages one after the other.
  TReportDuplex Duplex() const { return duplex_; }
  void SetDuplex(TReportDuplex duplex) { duplex_ = duplex; }
  int Copies() const { return copies_; }
  void SetCopies(int copies) { copies_ = std::max(1, copies); }
  // The largest number of copies the driver can make itself (1: none).
  int MaxDriverCopies() const { return device_.maxDriverCopies; }
  QString Title() const { return title_; }
  void SetTitle(const QString& title) { title_ = title; }

  // Margins, in inches; drawing positions are always from the sheet's corner.
  double MarginLeft() const { return marginLeft_; }
  double MarginTop() const { return marginTop_; }
  double MarginRight() const { return marginRight_; }
  double MarginBottom() const { return marginBottom_; }
  void SetMarginLeft(double v) { marginLeft_ = v; }
  void SetMarginTop(double v) { marginTop_ = v; }
  void SetMarginRight(double v) { marginRight_ = v; }
  void SetMarginBottom(double v) { marginBottom_ = v; }

  // The status line: StatusFormat with "%p" replaced by the page number, "%0"
  // and "%1" by the first two lines of StatusText and each carriage return by
  // a line break, handed to OnStatus at the start of the run, at each new
  // page and on UpdateStatus. Whoever shows it (the status window) listens.
  std::function<void(const QString&)> OnStatus;
  QString StatusFormat() const { return statusFormat_; }
  void SetStatusFormat(const QString& format) { statusFormat_ = format; }
  QStringList& StatusText() { return statusText_; }
  QString StatusString() const;
  void UpdateStatus();

  void SetPen(TColor color, TPenStyle style, int width, TPenMode mode);
  void SetBrush(TColor color, TBrushStyle style, const QImage* bitmap = nullptr);
  void SetFont(const ReportFont& font);
  const ReportPen& Pen() const { return pen_; }
  const ReportBrush& Brush() const { return brush_; }
  const ReportFont& Font() const { return font_; }

  void Rectangle(double x1, double y1, double x2, double y2);
  void RoundRect(double x1, double y1, double x2, double y2, double rx, double ry);
  void Ellipse(double x1, double y1, double x2, double y2);
  void MoveTo(double x, double y);
  void LineTo(double x, double y);
  void PolygonDots(const QPolygon& dots);
  // Text drawn with its top-left reference point at (x, y), turned by the font's rotation.
  void TextOut(double x, double y, const QString& text);
  void StretchDraw(double x1, double y1, double x2, double y2, std::shared_ptr<const TGraphic> graphic);

  void PushClipRect(double x1, double y1, double x2, double y2);
  void PushClipRoundRect(double x1, double y1, double x2, double y2, double rx, double ry);
  void PushClipEllipse(double x1, double y1, double x2, double y2);
  void PushClipPolygon(const QPolygon& dots);
  void PopClip();

  void NewPage();
  int CurrentPage() const { return page_; }

  // One card of a sheet, its top-left corner at (x, y) inches. Cards with the
  // same non-empty key draw the same; an empty key leaves it to the form to
  // tell cards apart by what they draw. Most forms draw the card there and
  // then; a form that can draw a card once and place it many times (a PDF
  // file) does that instead. repeats tells that the card is placed again
  // (every card of a plain run is the same card).
  virtual void PlaceCard(double x, double y, const QByteArray& key, const TCardDrawing& draw, bool repeats = false);

  // Device data: dots per inch and the unprintable margins, in inches.
  double XDPI() const { return device_.xdpi; }
  double YDPI() const { return device_.ydpi; }
  double LeftWaste() const { return device_.leftWaste; }
  double TopWaste() const { return device_.topWaste; }
  double RightWaste() const { return device_.rightWaste; }
  double BottomWaste() const { return device_.bottomWaste; }

  int XI2D(double inches) const;  // inches to printer dots, from the sheet's left edge
  int YI2D(double inches) const;
  double XD2I(int dots) const { return dots / XDPI(); }  // printer dots to inches
  double YD2I(int dots) const { return dots / YDPI(); }
  // The width of a text in the current font, in inches, as the page draws it.
  double TextWidth(const QString& text) const;
  // The line height of the current font, from the font: its point size / 60 inch.
  double LineHeight() const { return font_.size / 60.0; }
  // The rectangle of printer dots that an inch rectangle covers.
  QRect DeviceRect(double x1, double y1, double x2, double y2) const;
  // What the form knows of its device: dots per inch, unprintable edges, driver copies.
  const TReportDeviceData& DeviceData() const { return device_; }
  void SetDeviceData(const TReportDeviceData& device) { device_ = device; }

 protected:
  virtual void Emit(const ReportOp& op) = 0;
  // The document around Execute; each returns false when the device failed
  // (could not be opened, or did not take the finished document).
  virtual bool BeginDocument() { return true; }
  virtual bool EndDocument() { return true; }
  virtual void AbortDocument() {}

  // Filled by each form from its device (the recording form: as the test sets it).
  TReportDeviceData device_;
  // For the forms: what their device said of the document.
  void SetDeviceFailure(const QString& reason) {
    deviceFailed_ = true;
    deviceFailureReason_ = reason;
  }
  void SetDeviceHeld(bool held) { deviceHeld_ = held; }
  void SetDeviceUnanswered(const QString& reason) {
    deviceUnanswered_ = true;
    deviceUnansweredReason_ = reason;
  }

 private:
  ReportOp Op(ReportOp::Kind kind, std::vector<double> args = {}) const;
  void Send(const ReportOp& op);
  void Fire(const TReportEvent& event);
  ReportPen pen_;
  ReportBrush brush_;
  ReportFont font_;
  int page_ = 1;
  bool aborted_ = false;
  bool running_ = false;
  bool documentOpen_ = false;
  int paperCode_ = kPaperLetter;
  QSizeF customPaper_{8.5, 11.0};
  TReportOrientation orientation_ = poPortrait;
  TReportDuplex duplex_ = rdSimplex;
  int copies_ = 1;
  bool deviceFailed_ = false;
  bool deviceHeld_ = false;
  bool deviceUnanswered_ = false;
  QString deviceUnansweredReason_;
  QString deviceFailureReason_;
  QString title_;
  double marginLeft_ = 0.5, marginTop_ = 0.5, marginRight_ = 0.5, marginBottom_ = 0.5;
  QString statusFormat_ = QStringLiteral("Printing page %p");
  QStringList statusText_;
};
