// SPDX-License-Identifier: GPL-3.0-or-later
#include "print/LabelRun.h"

#include "core/Kvbasepnl.h"
#include "platform/graphics/Picture.h"
#include "platform/graphics/Report.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <algorithm>

TLabelRun::TLabelRun(TKvBasePanel& panel) : panel_(panel) {}

TLabelRun::~TLabelRun() = default;

void TLabelRun::SetLayout(const TSheetLayout& layout, const TPrintNudges& nudges) {
  CardHeight = layout.Height;
  CardWidth = layout.Width;
  Across = layout.Across;
  Down = layout.Down;
  TopMargin = static_cast<double>(layout.TopMargin) + nudges.TopMarginNudge / 32.0;
  LeftMargin = static_cast<double>(layout.LeftMargin) + nudges.LeftMarginNudge / 32.0;
  VPitch = static_cast<double>(layout.VPitch) + nudges.VerticalSpacing / 32.0;
  HPitch = static_cast<double>(layout.HPitch) + nudges.HorizontalSpacing / 32.0;
  NominalTopMargin = layout.TopMargin;
  NominalLeftMargin = layout.LeftMargin;
  NominalVPitch = layout.VPitch;
  NominalHPitch = layout.HPitch;
}

void TLabelRun::SetLayout(const TSheetLayout& layout, const TPrintNudges& nudges,
                          const std::optional<TPrinterCalibration>& calibration) {
  SetLayout(layout, calibration ? TPrintNudges() : nudges);
  Calibration = calibration;
}

QPointF TLabelRun::CardPlace(int row, int column) const {
  const QPointF place(column * HPitch + LeftMargin, row * VPitch + TopMargin);
  return Calibration ? Calibration->Apply(place) : place;
}

// Runs before and after a card is drawn, so a click on Stop can set StopFlag while the loop holds
// the thread.
void TLabelRun::Pump() {
  if (ProcessMessages)
    ProcessMessages();
  else
    QCoreApplication::processEvents();
}

void TLabelRun::Bind(TBaseReport& report) {
  report.SetOrientation(poPortrait);
  report.SetTitle(QStringLiteral("Orvanel"));
  report.OnPrint = [this](TBaseReport& r) { PrintLabels(r); };
  report.OnBeforePrint = [this](TBaseReport& r) { BeforePrintLabels(r); };
  report.OnAfterPrint = nullptr;
  report.OnNewPage = nullptr;
  report.OnPrintHeader = nullptr;
  report.OnPrintFooter = nullptr;
  // A printer that turns the sheet itself is told how; a stack turned by hand is printed one side a run.
  TReportDuplex duplex = rdSimplex;
  if (BackRun && Sides == sdBoth && Flip == TDuplexFlip::LongEdge) duplex = rdLongEdge;
  if (BackRun && Sides == sdBoth && Flip == TDuplexFlip::ShortEdge) duplex = rdShortEdge;
  report.SetDuplex(duplex);
}

void TLabelRun::BeforePrintLabels(TBaseReport& report) {
  // A driver that makes copies repeats the single sheet itself, when every sheet is the same; not with
  // backs, as uncollated copies would pair fronts with the wrong backs.
  if (PrintFlag && !SheetsDiffer && PageCount > 1 && report.MaxDriverCopies() > 1 && !BackRun) {
    report.SetCopies(PageCount);
    PageCount = 1;
  }
  report.SetStatusFormat(PrintFlag ? QStringLiteral("Printing Page %p\r%0\r%1")
                                   : QStringLiteral("Preparing Preview Page %p\r%0\r%1"));
  report.StatusText() << QString() << QString();
}

void TLabelRun::LoadBackGround() {
  backgroundKind_ = bkNone;
  bitmap_.reset();
  metafile_.reset();
  if (BackgroundFile.isEmpty()) return;
  const QString upper = BackgroundFile.toUpper();
  const auto load = [this](const QString& kind) -> std::shared_ptr<const TGraphic> {
    TPicture picture;
    if (!picture.LoadFromFile(BackgroundFile).isEmpty() || !picture.HasGraphic()) return nullptr;
    if (picture.Graphic()->ClassName() != kind) return nullptr;
    return std::shared_ptr<const TGraphic>(picture.Graphic()->Clone());
  };
  if (upper.contains(QLatin1String(".BMP")) && QFileInfo::exists(BackgroundFile)) {
    bitmap_ = load(QStringLiteral("TBitmap"));
    if (bitmap_) backgroundKind_ = bkBitmap;
  } else if (upper.contains(QLatin1String(".WMF")) || upper.contains(QLatin1String(".EMF"))) {
    // Enhanced metafiles play through the same player as Windows metafiles.
    metafile_ = load(QStringLiteral("TMetafile"));
    if (metafile_) backgroundKind_ = bkMetafile;
  } else if (QFileInfo(BackgroundFile).isFile()) {
    // Today's formats go by their content: a drawing is placed on whole dots
    // as a metafile is, a raster picture is stretched as a bitmap is.
    TPicture picture;
    if (!picture.LoadFromFile(BackgroundFile).isEmpty() || !picture.HasGraphic()) return;
    std::shared_ptr<const TGraphic> graphic(picture.Graphic()->Clone());
    if (graphic->ClassName() == QLatin1String("TSVGGraphic") || graphic->ClassName() == QLatin1String("TMetafile")) {
      metafile_ = std::move(graphic);
      backgroundKind_ = bkMetafile;
    } else {
      bitmap_ = std::move(graphic);
      backgroundKind_ = bkBitmap;
    }
  }
}

void TLabelRun::PrintBackGround(TBaseReport& report, double x, double y) {
  // A picture that cannot be drawn is left out; the card goes on.
  try {
    if (backgroundKind_ == bkBitmap) {
      report.StretchDraw(x, y, x + kBackgroundWidth, y + kBackgroundHeight, bitmap_);
    } else if (backgroundKind_ == bkMetafile) {
      const QRect d = report.DeviceRect(x, y, x + kBackgroundWidth, y + kBackgroundHeight);
      // QRect::right() is the last dot inside: a rectangle starting at 225 and 1050 wide reports
      // 1274, so 1 is added to reach the edge at 1275.
      report.StretchDraw(d.left() / report.XDPI(), d.top() / report.YDPI(), (d.right() + 1) / report.XDPI(),
                         (d.bottom() + 1) / report.YDPI(), metafile_);
    }
  } catch (...) {
  }
}

void TLabelRun::PrintCard(TBaseReport& report, double x, double y) {
  const TPrintingScope printing(panel_);
  PrintBackGround(report, x, y);
  panel_.PrintObjects(report, x, y);
}

void TLabelRun::DrawCard(TBaseReport& report, double x, double y, const QByteArray& key) {
  if (OutlineTestPage) {
    report.Rectangle(x, y, x + CardWidth, y + CardHeight);
  } else if (!PrintFlag) {
    // The preview's silver card outline lies under the card, as the background picture does.
    PrintBackGround(report, x, y);
    report.SetBrush(clWhite, bsClear);
    report.SetPen(clSilver, psSolid, -1, pmCopy);
    report.Rectangle(x, y, x + CardWidth, y + CardHeight);
    panel_.PrintObjects(report, x, y);
  } else {
    report.PlaceCard(
        x, y, key, [this](TBaseReport& r, double cx, double cy) { PrintCard(r, cx, cy); }, !OnBeforeCard);
  }
}

void TLabelRun::PrintBacks(TBaseReport& report, int sheet, const std::vector<Placed>& placed) {
  TLabelRun& back = *BackRun;
  back.PrintFlag = PrintFlag;
  back.OutlineTestPage = OutlineTestPage;
  back.CardWidth = CardWidth;
  back.CardHeight = CardHeight;
  const TPrintingScope printing(back.panel_);
  const QSizeF sheetSize = report.PageSizeInches();
  for (const Placed& p : placed) {
    if (report.Aborted()) return;
    const QPointF front(NominalLeftMargin + p.column * NominalHPitch, NominalTopMargin + p.row * NominalVPitch);
    const QPointF corner = back_side::BackCorner(front, QSizeF(CardWidth, CardHeight), sheetSize, Flip, BackNudges);
    if (OnBeforeBackCard) OnBeforeBackCard(sheet, p.slot);
    // Backs are told apart from fronts; filled for a person, by the person.
    static const QByteArray kSameBack = QByteArrayLiteral("back");
    const QByteArray key = !OnBeforeBackCard ? kSameBack
                           : CardKey         ? QByteArrayLiteral("back:") + CardKey(sheet, p.slot)
                                             : QByteArray();
    if (OnCardStatus) OnCardStatus(QStringLiteral("Back of card %1").arg(p.row * Across + p.column + 1));
    back.DrawCard(report, corner.x(), corner.y(), key);
    Pump();
  }
}

void TLabelRun::PrintLabels(TBaseReport& report) {
  const TPrintingScope printing(panel_);
  struct AfterCards {
    const std::function<void()>& hook;
    ~AfterCards() {
      if (hook) hook();
    }
  } after{OnAfterCards};
  report.SetMarginLeft(0);
  report.SetMarginTop(0);
  if (Across < 1 || Down < 1) return;
  const bool backs = BackRun != nullptr && Sides != sdFronts;
  const bool fronts = BackRun == nullptr || Sides != sdBacks;
  bool pageUsed = false;
  // An aborted document takes no more pages, so the loop ends with it.
  for (int sheet = 0; sheet < std::max(1, PageCount) && !StopFlag && !report.Aborted(); ++sheet) {
    if (pageUsed) report.NewPage();
    pageUsed = true;
    std::vector<Placed> placed;
    int slot = 0;
    for (int row = 0; row < Down && !StopFlag && !report.Aborted(); ++row) {
      for (int column = 0; column < Across && !StopFlag && !report.Aborted(); ++column) {
        const int position = row * Across + column;
        if (position >= kMaxCardPositions || !SelectedPositions[static_cast<std::size_t>(position)]) continue;
        const int thisSlot = slot++;
        if (OnBeforeCard && !OnBeforeCard(sheet, thisSlot)) continue;
        placed.push_back({row, column, thisSlot});
        if (!fronts) continue;
        const QPointF place = CardPlace(row, column);
        const double x = place.x();
        const double y = place.y();
        if (OnCardStatus) OnCardStatus(QStringLiteral("Card %1").arg(position + 1));
        Pump();
        // Without a hook every card is the same card; with one (a list of people) its key, or what the
        // cards draw, tells them apart.
        static const QByteArray kSameCard = QByteArrayLiteral("card");
        DrawCard(report, x, y, !OnBeforeCard ? kSameCard : CardKey ? CardKey(sheet, thisSlot) : QByteArray());
        Pump();
      }
    }
    if (!backs || report.Aborted()) continue;
    // The second side of the sheet; a run of backs alone has no first side.
    if (fronts) report.NewPage();
    PrintBacks(report, sheet, placed);
  }
}
