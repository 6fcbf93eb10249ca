// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/Kvbasepnl.h"

#include "core/Kvgraphc.h"
#include "platform/base/ProgramDir.h"
#include "platform/graphics/QtCanvas.h"
#include "platform/widgets/Menus.h"

#include <QFile>
#include <algorithm>

namespace {

// 8 x 8 patterns of green dots on white, ANDed over the card.
QImage GridPattern(TGridSize size) {
  QImage pattern(8, 8, QImage::Format_RGB32);
  pattern.fill(Qt::white);
  // Dots sit at 2 within each tile, and also at 6 for the 4 x 4 grid. Under AND, white leaves the
  // card unchanged and the green removes its red and blue.
  const int step = size == gs4x4 ? 4 : 8;
  for (int y = 2; y < 8; y += step)
    for (int x = 2; x < 8; x += step) pattern.setPixelColor(x, y, QColor(0, 128, 0));
  return pattern;
}

TRect Normalized(const TRect& r) {
  return {std::min(r.Left, r.Right), std::min(r.Top, r.Bottom), std::max(r.Left, r.Right), std::max(r.Top, r.Bottom)};
}

}  // namespace

TKvBasePanel::TKvBasePanel(TComponent* owner) : TWinControl(owner) {
  handle_ = new TKvHandle(this);
  handle_->OnMouseDown = [this](TControl& s, TMouseButton b, TShiftState sh, int x, int y) {
    ShiftToggle(s, b, sh, x, y);
  };
  handle_->OnMouseMove = [this](TControl& s, TShiftState sh, int x, int y) { ForwardMove(s, sh, x, y); };
  handle_->OnMouseUp = [this](TControl& s, TMouseButton b, TShiftState sh, int x, int y) { ForwardUp(s, b, sh, x, y); };
  handle_->OnDblClick = [this](TControl& s) { HandleDblClick(s); };
  handle_->OnKeyDown = [this](TControl&, int& key, TShiftState shift) { KeyDown(key, shift); };
  handle_->SetSnapToGrid(false);
  handle_->Hide();
  handle_->SetEnabled(false);
  clipboardFile_ = ProgramDir() + QStringLiteral("Clipbrd.tmp");
  contextMenu_ = new TPopupMenu(this);
  if (!HasState(csDesigning)) BuildContextMenu();
  handle_->SetBackgroundMenu(contextMenu_);
}

TKvBasePanel::~TKvBasePanel() {
  // The path depends only on the program folder, so panels using the same folder share this file
  // and the first one destroyed removes it.
  if (QFile::exists(clipboardFile_)) QFile::remove(clipboardFile_);
}

const TClassInfo& TKvBasePanel::StaticClass() {
  static const TClassInfo info{QStringLiteral("TKvBasePanel"), &TWinControl::StaticClass(), {}, {}};
  return info;
}

// Returns a snapshot in control order, leaving out controls of other classes. The pointers are not
// owned and go stale once an object is deleted.
std::vector<TKvGraphicControl*> TKvBasePanel::Objects() const {
  std::vector<TKvGraphicControl*> objects;
  for (int i = 0; i < ControlCount(); ++i)
    if (auto* o = dynamic_cast<TKvGraphicControl*>(Controls(i))) objects.push_back(o);
  return objects;
}

// ---------------------------------------------------------------- properties

void TKvBasePanel::SetShape(TLabelShapeType shape) {
  if (shape == shape_) return;
  shape_ = shape;
  InvalidateSurface();
}

void TKvBasePanel::SetShowGrid(bool show) {
  if (show == showGrid_) return;
  showGrid_ = show;
  InvalidateSurface();
}

void TKvBasePanel::SetDrawOutline(bool draw) {
  if (draw == drawOutline_) return;
  drawOutline_ = draw;
  InvalidateSurface();
}

void TKvBasePanel::SetGridSize(TGridSize size) {
  if (size == gridSize_) return;
  gridSize_ = size;
  // The same steps as the spacing of the dots in GridPattern; the two must agree for the drawn
  // grid to match the handle's.
  const int step = size == gs4x4 ? 4 : 8;
  handle_->SetGridX(step);
  handle_->SetGridY(step);
  InvalidateSurface();
}

void TKvBasePanel::SetSnapToGrid(bool snap) {
  if (snap == snapToGrid_) return;
  snapToGrid_ = snap;
  handle_->SetSnapToGrid(snap);
  if (snap) {
    const int step = gridSize_ == gs4x4 ? 4 : 8;
    handle_->SetGridX(step);
    handle_->SetGridY(step);
    // The grid values may equal the stored ones, which the setters skip.
    handle_->SetSnapToGrid(true);
  }
}

void TKvBasePanel::SetPicture(const TPicture& picture) {
  picture_.Assign(picture);
  InvalidateSurface();
}

void TKvBasePanel::SetColorPicture(const TPicture& picture) {
  colorPicture_.Assign(picture);
  InvalidateSurface();
}

// ---------------------------------------------------------------- zoom and notifications

void TKvBasePanel::SetScaleFactor(float newFactor) {
  if (newFactor == scaleFactor_) return;
  // While this is set, ObjectChanged stays silent, so zooming does not count as an edit of the
  // card. It is cleared only after ProcessMessages, which covers changes reported by messages
  // still waiting.
  scaling_ = true;
  // The panel is resized relative to its present size: going from 1.0 to 1.5 turns 336 x 192 into
  // 504 x 288. The old factor is needed here, so it is replaced only afterwards.
  const float r = newFactor / scaleFactor_;
  const long double lr = r;
  SetBounds(Left(), Top(), RoundHalfEven(Width() * lr), RoundHalfEven(Height() * lr));
  scaleFactor_ = newFactor;
  for (TKvGraphicControl* o : Objects()) o->SetScaleFactor(newFactor);
  ProcessMessages();
  scaling_ = false;
}

void TKvBasePanel::ObjectChanged() {
  if (!scaling_ && LabelChangedEvent) LabelChangedEvent();
}

void TKvBasePanel::BeginAction(const QString& name, bool mergeable) {
  if (actionDepth_++ == 0) {
    actionName_ = name;
    actionMergeable_ = mergeable;
    ActionStarted();
  } else if (actionName_.isEmpty()) {
    actionName_ = name;
  }
}

void TKvBasePanel::EndAction() {
  if (actionDepth_ == 0) return;
  if (--actionDepth_ > 0) return;
  ActionEnded();
  actionName_.clear();
  actionMergeable_ = false;
}

TPanelAction::~TPanelAction() {
  // An action cut short by an error still ends, with what it changed so far.
  try {
    panel_.EndAction();
  } catch (...) {
  }
}

void TKvBasePanel::PostRefitHandle() {
  // A print run for a list of people resizes its texts for every person: one wake-up of the event loop
  // instead of one per change.
  if (refitPosted_) return;
  refitPosted_ = true;
  PostCall([this] {
    refitPosted_ = false;
    handle_->FitToSelection();
  });
}

// ---------------------------------------------------------------- objects

void TKvBasePanel::PlaceNewObject(TKvGraphicControl* object, TRect rect) {
  // Hidden until name, bounds, handlers and zoom are set, so it is never shown half prepared.
  object->Hide();
  object->SetParent(this);
  // Uniqueness is judged among the owner's components, so an object without an owner keeps its
  // name.
  if (TComponent* owner = object->Owner())
    object->SetName(UniqueComponentName(*owner, QStringLiteral("Special"), 1, 1000));
  // A mere click gives an empty rectangle, which becomes 10 x 15 pixels. The corners must already
  // be in order, as MouseUp leaves them, or the object starts at the wrong corner.
  object->SetBounds(rect.Left, rect.Top, std::max(10, rect.Right - rect.Left), std::max(15, rect.Bottom - rect.Top));
  HookObject(object);
  // The rectangle is in panel pixels at the current zoom, so the object is told the factor once
  // its bounds are set.
  object->AssumeScaleFactor(scaleFactor_);
  object->Show();
  ObjectChanged();
  ProcessMessages();
}

// Assigning replaces earlier handlers, so hooking an object twice does not make it report twice.
void TKvBasePanel::HookObject(TKvGraphicControl* object) {
  object->OnMouseDown = [this](TControl& s, TMouseButton b, TShiftState sh, int x, int y) {
    ObjectMouseDown(s, b, sh, x, y);
  };
  object->OnMouseMove = [this](TControl& s, TShiftState sh, int x, int y) { ForwardMove(s, sh, x, y); };
  object->OnMouseUp = [this](TControl& s, TMouseButton b, TShiftState sh, int x, int y) { ForwardUp(s, b, sh, x, y); };
  object->OnDblClick = [this](TControl& s) { ObjectDblClick(s); };
}

void TKvBasePanel::HookAllObjects() {
  for (TKvGraphicControl* o : Objects()) {
    HookObject(o);
    o->AssumeScaleFactor(scaleFactor_);
  }
}

void TKvBasePanel::ClearObjects() {
  // Comes first so that the handle holds no pointer to an object about to be deleted.
  handle_->DeselectAll();
  const auto objects = Objects();
  // Walks the snapshot, not the live control list, which deletions may change.
  for (auto it = objects.rbegin(); it != objects.rend(); ++it) delete *it;
}

void TKvBasePanel::RemoveStrayObjects() {
  handle_->DeselectAll();
  const auto objects = Objects();
  for (auto it = objects.rbegin(); it != objects.rend(); ++it) {
    TKvGraphicControl* o = *it;
    // On a 336 x 192 panel, an object with Left above 326 or Top above 182 goes; one at exactly
    // 326 stays.
    if (o->Top() > Height() - 10 || o->Left() > Width() - 10 || o->Width() < 1 || o->Height() < 1) delete o;
  }
}

std::vector<TKvGraphicControl*> TKvBasePanel::OffCardObjects() const {
  std::vector<TKvGraphicControl*> off;
  for (TKvGraphicControl* o : Objects())
    if (o->Width() >= 1 && o->Height() >= 1 && (o->Top() > Height() - 10 || o->Left() > Width() - 10)) off.push_back(o);
  return off;
}

void TKvBasePanel::MoveOntoCard(const std::vector<TKvGraphicControl*>& objects) {
  // At most 10 pixels in from the edge, whole when it fits; never past the left or top edge.
  const auto onto = [](int pos, int size, int extent) {
    return std::max(0, std::min({pos, extent - size, extent - 10}));
  };
  for (TKvGraphicControl* o : objects)
    o->SetBounds(onto(o->Left(), o->Width(), Width()), onto(o->Top(), o->Height(), Height()), o->Width(), o->Height());
  InvalidateSurface();
}

void TKvBasePanel::PrintObjects(TBaseReport& report, double xOffset, double yOffset) {
  for (TKvGraphicControl* o : Objects()) o->PrintTo(report, xOffset, yOffset);
}

void TKvBasePanel::ClearBackground() {
  // Only the colour picture is cleared; picture_ keeps its content.
  colorPicture_.Clear();
  InvalidateSurface();
}

// An empty return value means success. The surface is repainted in either case.
QString TKvBasePanel::LoadBackground(const QString& fileName) {
  const QString error = colorPicture_.LoadFromFile(fileName);
  InvalidateSurface();
  return error;
}

// ---------------------------------------------------------------- selection

void TKvBasePanel::SelectInRect(const TRect& rect) {
  const bool shift = Screen::ShiftDown();
  std::vector<TKvGraphicControl*> list;
  // With Shift the list starts as the old selection and each object touched is toggled: with A and
  // B selected, a band over B and C leaves A and C. The copy must be taken before DeselectAll
  // empties the selection.
  if (shift) list = handle_->Selection();
  handle_->DeselectAll();
  const auto objects = Objects();
  for (auto it = objects.rbegin(); it != objects.rend(); ++it) {
    TKvGraphicControl* o = *it;
    if (!IntersectRect(o->BoundsRect(), rect)) continue;
    const auto found = std::find(list.begin(), list.end(), o);
    if (found != list.end() && shift)
      list.erase(found);
    else
      list.push_back(o);
  }
  for (TKvGraphicControl* o : list) handle_->Select(o);
}

// Drawing the same frame a second time in XOR mode restores the pixels beneath, so a caller erases
// a frame by repeating it with an unchanged rectangle. The pen is put back to solid black copying
// for later drawing.
void TKvBasePanel::DrawXorFrame(const TRect& rect) {
  TCanvas& canvas = Canvas();
  canvas.Pen().SetColor(clWhite);
  canvas.Pen().SetStyle(psDot);
  canvas.Pen().SetWidth(1);
  canvas.Pen().SetMode(pmXor);
  canvas.Brush().SetStyle(bsClear);
  canvas.Rectangle(rect.Left, rect.Top, rect.Right, rect.Bottom);
  canvas.Pen().SetColor(clBlack);
  canvas.Pen().SetStyle(psSolid);
  canvas.Pen().SetMode(pmCopy);
}

// ---------------------------------------------------------------- painting

void TKvBasePanel::PaintCard(QImage& bitmap) {
  // Layers go from bottom to top: white, picture_ if it is a bitmap, the colour picture, the
  // outline and the grid. The grid comes last because it is combined with whatever is already
  // there.
  const int w = Width(), h = Height();
  QtCanvas c(&bitmap);
  const auto clipToCard = [&] {
    switch (shape_) {
      case lsRectangle: c.ClipToRect({0, 0, w + 1, h + 1}); break;
      // The corner size 24 is also used for the outline below; change both together or picture and
      // outline no longer meet at the corners.
      case lsRoundRect: c.ClipToRoundRect({0, 0, w + 1, h + 1}, 24, 24); break;
      case lsEllipse: c.ClipToEllipse({0, 0, w + 1, h + 1}); break;
    }
  };
  bitmap.fill(Qt::white);
  if (const auto* bmp = dynamic_cast<const TBitmap*>(picture_.Graphic()); bmp && !bmp->Empty()) {
    clipToCard();
    c.StretchImage({0, 0, w, h}, bmp->Image());
    c.ResetClip();
  }
  if (const TGraphic* g = colorPicture_.Graphic(); g && !g->Empty()) {
    clipToCard();
    if (const auto* bmp = dynamic_cast<const TBitmap*>(g))
      c.StretchImage({0, 0, w, h}, bmp->Image());
    else
      c.StretchDraw({0, 0, w, h}, *g);
    c.ResetClip();
  }
  if (drawOutline_) {
    c.Pen().SetColor(clBlack);
    c.Pen().SetWidth(1);
    c.Pen().SetStyle(psDot);
    c.Brush().SetStyle(bsClear);
    switch (shape_) {
      case lsRectangle: c.Rectangle(0, 0, w, h); break;
      case lsRoundRect: c.RoundRect(0, 0, w, h, 24, 24); break;
      case lsEllipse: c.Ellipse(0, 0, w, h); break;
    }
  }
  if (showGrid_) {
    clipToCard();
    // The pattern covers the whole bitmap; the clip alone keeps dots out of the area beyond a
    // rounded or elliptical card.
    c.PatternBlt({0, 0, bitmap.width(), bitmap.height()}, GridPattern(gridSize_), cmSrcAnd);
    c.ResetClip();
  }
}

void TKvBasePanel::Paint(TCanvas& canvas) {
  // A QImage with a zero side is null and cannot be painted on, hence at least one pixel each way.
  // The buffer is kept until the size changes.
  const QSize size(std::max(1, Width()), std::max(1, Height()));
  if (back_.size() != size) back_ = QImage(size, QImage::Format_RGB32);
  PaintCard(back_);
  canvas.Draw(0, 0, back_);
}

// ---------------------------------------------------------------- mouse

void TKvBasePanel::MouseDown(TMouseButton button, TShiftState shift, int x, int y) {
  // Left and Top hold the point of the press for the whole drag, while Right and Bottom follow the
  // mouse.
  rubberRect_ = {x, y, x, y};
  if (button == mbLeft) {
    rubberBand_ = true;
    Screen::SetCursor(crHandPointer);
  } else {
    contextMenu_->Popup(ClientToScreen(QPoint(x, y)));
  }
  TControl::MouseDown(button, shift, x, y);
}

void TKvBasePanel::MouseMove(TShiftState shift, int x, int y) {
  if (rubberBand_) {
    Screen::SetCursor(crHandPointer);
    // Erases the previous frame, so it must run before the corner moves. The rectangle is put in
    // order only for drawing, since a drag up or left has Right below Left.
    DrawXorFrame(Normalized(rubberRect_));
    rubberRect_.Right = x;
    rubberRect_.Bottom = y;
    DrawXorFrame(Normalized(rubberRect_));
  }
  TControl::MouseMove(shift, x, y);
}

void TKvBasePanel::MouseUp(TMouseButton button, TShiftState shift, int x, int y) {
  if (rubberBand_) {
    if (rubberRect_.Left > rubberRect_.Right) {
      rubberRect_.Right = rubberRect_.Left;
      rubberRect_.Left = x;
    }
    if (rubberRect_.Top > rubberRect_.Bottom) {
      rubberRect_.Bottom = rubberRect_.Top;
      rubberRect_.Top = y;
    }
    InvalidateSurface();
    rubberBand_ = false;
    if (!pointing_) {
      const TPanelAction action(*this, QString());
      CreateObject(rubberRect_);
      if (DroppedObjectEvent) DroppedObjectEvent(rubberRect_);
    } else {
      SelectInRect(rubberRect_);
      handle_->Invalidate();
      Screen::SetCursor(crDefault);
    }
  }
  TControl::MouseUp(button, shift, x, y);
}

void TKvBasePanel::ObjectMouseDown(TControl& sender, TMouseButton button, TShiftState shift, int x, int y) {
  auto* object = dynamic_cast<TKvGraphicControl*>(&sender);
  // With a drawing tool active, or on an unselectable object, the press counts as one on the card
  // itself. For an object at Left 50, a press at its x = 5 becomes 55 on the panel.
  if (!pointing_ || !object || object->Unselectable()) {
    MouseDown(button, shift, sender.Left() + x, sender.Top() + y);
    return;
  }
  // With Shift held the old selection stays and the object is added to it.
  if (!Screen::ShiftDown()) handle_->DeselectAll();
  handle_->Select(object);
  handle_->Invalidate();
  if (handle_->SelectedCount() == 1 && button == mbRight && object->PopupMenu())
    object->PopupMenu()->Popup(sender.ClientToScreen(QPoint(x, y)));
}

// Shift-clicking the handle takes the objects under the mouse out of the selection. All selected
// objects whose bounds contain the point go, so overlapping ones leave together.
void TKvBasePanel::ShiftToggle(TControl& sender, TMouseButton button, TShiftState, int x, int y) {
  if (!pointing_ || button != mbLeft || !Screen::ShiftDown()) return;
  std::vector<TKvGraphicControl*> list = handle_->Selection();
  handle_->DeselectAll();
  ProcessMessages();
  // Shift is read again because the key may have been released while messages were processed; in
  // that case the whole former selection is restored.
  const bool stillShift = Screen::ShiftDown();
  const QPoint p(sender.Left() + x, sender.Top() + y);
  if (stillShift)
    list.erase(
        std::remove_if(list.begin(), list.end(), [p](TKvGraphicControl* o) { return PtInRect(o->BoundsRect(), p); }),
        list.end());
  for (TKvGraphicControl* o : list) handle_->Select(o);
}

void TKvBasePanel::ForwardMove(TControl& sender, TShiftState shift, int x, int y) {
  if (dynamic_cast<TKvGraphicControl*>(&sender) && pointing_) Screen::SetCursor(crHandPointer);
  MouseMove(shift, sender.Left() + x, sender.Top() + y);
}

// Ends a drag that is released over an object or the handle, whose own coordinates are shifted to
// the panel's.
void TKvBasePanel::ForwardUp(TControl& sender, TMouseButton button, TShiftState shift, int x, int y) {
  MouseUp(button, shift, sender.Left() + x, sender.Top() + y);
}

void TKvBasePanel::ObjectDblClick(TControl& sender) {
  handle_->MarkDoubleClicked();
  // LastMousePos is taken as a panel position, so the panel, not the sender, converts it to the
  // screen.
  if (sender.PopupMenu()) sender.PopupMenu()->Popup(ClientToScreen(LastMousePos()));
}

void TKvBasePanel::HandleDblClick(TControl& sender) {
  if (handle_->SelectedCount() > 1) return;
  const QPoint p = LastMousePos();
  for (TKvGraphicControl* o : handle_->Selection()) {
    // Two pixels wider on each side, so a double click just outside the edge still counts: an
    // object from 50 to 150 accepts positions from 48 on.
    const TRect frame{o->Left() - 2, o->Top() - 2, o->Left() + o->Width() + 2, o->Top() + o->Height() + 2};
    if (PtInRect(frame, p) && o->PopupMenu()) {
      o->PopupMenu()->Popup(ClientToScreen(p));
      return;
    }
  }
}
