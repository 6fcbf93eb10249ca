#pragma once
// The report kit's drawing surface for one printed page. Coordinates are
// inches from the sheet's physical top-left corner; pen widths below zero are
// hundredths of an inch (never thinner than one printer dot), polygons are in
// printer dots. Every drawing call becomes a ReportOp handed to the form
// (printer, recorder, preview stream), so that one executor can paint them
// all the same way.

#include "Color.h"
#include "Graphics.h"

#include <QPolygon>
#include <QRectF>
#include <QString>
#include <memory>
#include <vector>

class TGraphic;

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

  // Device data: dots per inch and the unprintable margins, in inches.
  virtual double XDPI() const { return 600; }
  virtual double YDPI() const { return 600; }
  virtual double LeftWaste() const { return 0; }
  virtual double TopWaste() const { return 0; }
  virtual double RightWaste() const { return 0; }
  virtual double BottomWaste() const { return 0; }

  int XI2D(double inches) const;  // inches to printer dots, from the sheet's left edge
  int YI2D(double inches) const;

 protected:
  virtual void Emit(const ReportOp& op) = 0;

 private:
  ReportOp Op(ReportOp::Kind kind, std::vector<double> args = {}) const;
  ReportPen pen_;
  ReportBrush brush_;
  ReportFont font_;
  int page_ = 1;
};

// The recording form for tests: keeps every operation of every page.
class TRecordingReport : public TBaseReport {
 public:
  explicit TRecordingReport(double dpi = 600) : dpi_(dpi) {}
  double XDPI() const override { return dpi_; }
  double YDPI() const override { return dpi_; }

  const std::vector<ReportOp>& Ops() const { return ops_; }
  // The operations of the given kinds, as text, in order.
  QStringList Log() const;
  void Clear() { ops_.clear(); }

 protected:
  void Emit(const ReportOp& op) override { ops_.push_back(op); }

 private:
  double dpi_;
  std::vector<ReportOp> ops_;
};
