// SPDX-License-Identifier: GPL-3.0-or-later
#include "text/Kvpbasel.h"

#include "core/Kvbasepnl.h"
#include "platform/graphics/Report.h"
#include "platform/widgets/Interaction.h"
#include "platform/widgets/Menus.h"
#include "text/Kvf3d.h"

#include <algorithm>

const TEnumType kHighlightDirectionType{
    QStringLiteral("THighlightDirection"),
    {QStringLiteral("hdNone"), QStringLiteral("hdright"), QStringLiteral("hdLeft"), QStringLiteral("hdUpRight"),
     QStringLiteral("hdUpLeft"), QStringLiteral("hdUp")}};
const TEnumType kShadowDirectionType{
    QStringLiteral("TShadowDirection"),
    {QStringLiteral("sdNone"), QStringLiteral("sdRight"), QStringLiteral("sdLeft"), QStringLiteral("sdDownRight"),
     QStringLiteral("sdDownLeft"), QStringLiteral("sdDown")}};
const TEnumType kAlignmentType{
    QStringLiteral("TAlignment"),
    {QStringLiteral("taLeftJustify"), QStringLiteral("taRightJustify"), QStringLiteral("taCenter")}};

// Depths are clamped to what a card can show, so that negating or adding them cannot overflow.
QPoint HighlightOffsetFor(THighlightDirection direction, int storedDepth) {
  const int depth = TKvGraphicControl::ClampCoordinate(storedDepth);
  switch (direction) {
    case hdNone: return {0, 0};
    case hdright: return {depth, 0};
    case hdLeft: return {-depth, 0};
    case hdUpRight: return {depth, -depth};
    case hdUpLeft: return {-depth, -depth};
    case hdUp: return {0, -depth};
  }
  return {0, 0};
}

QPoint ShadowOffsetFor(TShadowDirection direction, int storedDepth) {
  const int depth = TKvGraphicControl::ClampCoordinate(storedDepth);
  switch (direction) {
    case sdNone: return {0, 0};
    case sdRight: return {depth, 0};
    case sdLeft: return {-depth, 0};
    case sdDownRight: return {depth, depth};
    case sdDownLeft: return {-depth, depth};
    case sdDown: return {0, depth};
  }
  return {0, 0};
}

namespace {

TRect Shifted(const TRect& r, int dx, int dy) { return {r.Left + dx, r.Top + dy, r.Right + dx, r.Bottom + dy}; }

// A text-space displacement as it lies on the surface once the text is turned counter-clockwise.
QPoint Turned(QPoint offset, int angle) {
  // At 90 degrees the text runs upwards, so its right becomes up and its down becomes right: a
  // shadow of (3, 3) lands at (3, -3).
  switch (angle) {
    case 90: return {offset.y(), -offset.x()};
    case 180: return {-offset.x(), -offset.y()};
    case 270: return {-offset.y(), offset.x()};
    default: return offset;
  }
}

// The corner of a copy's rectangle where turned text starts.
QPoint StartCorner(const TRect& r, int angle) {
  // Text at 90 degrees starts at the bottom and runs up the left edge; at 180 it starts at the
  // bottom right, upside down.
  switch (angle) {
    case 90: return {r.Left, r.Bottom};
    case 180: return {r.Right, r.Bottom};
    case 270: return {r.Right, r.Top};
    default: return {r.Left, r.Top};
  }
}

}  // namespace

TKvBaseLabel::TKvBaseLabel(TComponent* owner) : TKvGraphicControl(owner) {
  Font().SetColor(clBlack);
  caption_ = QStringLiteral("Text");
  // The qualified call runs TControl's own version directly and not an override.
  TControl::SetBounds(Left(), Top(), 142, 33);
  Font().SetName(QStringLiteral("Arial"));
  Font().SetSize(10);
}

const TClassInfo& TKvBaseLabel::StaticClass() {
  static const TClassInfo info = [] {
    using T = TKvBaseLabel;
    TClassInfo c{QStringLiteral("TKvBaseLabel"), &TKvGraphicControl::StaticClass(), {}, {}};
    c.properties.push_back(Prop::Enumeration<T, TAlignment>(QStringLiteral("Alignment"), kAlignmentType, &T::Alignment,
                                                            &T::SetAlignment, taLeftJustify));
    c.properties.push_back(
        Prop::Integer<T>(QStringLiteral("DepthHighlight"), &T::DepthHighlight, &T::SetDepthHighlight, 0));
    c.properties.push_back(Prop::Integer<T>(QStringLiteral("DepthShadow"), &T::DepthShadow, &T::SetDepthShadow, 0));
    c.properties.push_back(Prop::Enumeration<T, THighlightDirection>(QStringLiteral("DirectionHighlight"),
                                                                     kHighlightDirectionType, &T::DirectionHighlight,
                                                                     &T::SetDirectionHighlight, hdUpLeft));
    c.properties.push_back(Prop::Enumeration<T, TShadowDirection>(QStringLiteral("DirectionShadow"),
                                                                  kShadowDirectionType, &T::DirectionShadow,
                                                                  &T::SetDirectionShadow, sdDownRight));
    c.properties.push_back(
        Prop::Color<T, TColor>(QStringLiteral("colorHighlight"), &T::ColorHighlight, &T::SetColorHighlight, clAqua));
    c.properties.push_back(
        Prop::Color<T, TColor>(QStringLiteral("colorShadow"), &T::ColorShadow, &T::SetColorShadow, clGray));
    c.properties.push_back(Prop::Integer<T>(QStringLiteral("Angle"), &T::Angle, &T::SetAngle, 0));
    c.properties.push_back(Prop::String<T>(QStringLiteral("Caption"), &T::Caption, &T::SetCaption));
    // Reaching the font while the object is being read means the file holds
    // font entries: the font is then the object's own, even when the entries
    // equal the values it already had.
    PropInfo font = Prop::Nested<T>(QStringLiteral("Font"), TFont::StaticClass(), [](T& o) -> TPersistent* {
      if (o.IsLoadingOrReading()) o.SetOwnFont(true);
      return &o.Font();
    });
    font.stored = [](const TPersistent& o) { return static_cast<const T&>(o).OwnFont(); };
    c.properties.push_back(font);
    c.properties.push_back(Prop::Boolean<T>(QStringLiteral("Transparent"), &T::Transparent, &T::SetTransparent));
    c.properties.push_back(Prop::Color<T, TColor>(QStringLiteral("BackColor"), &T::BackColor, &T::SetBackColor));
    return c;
  }();
  return info;
}

// ---------------------------------------------------------------- properties

void TKvBaseLabel::SetAlignment(TAlignment alignment) {
  // An equal value ends here, so setting the same alignment again neither redraws nor reports a
  // change.
  if (alignment == alignment_) return;
  alignment_ = alignment;
  layoutDirty_ = true;
  Invalidate();
  NotifyChanged();
}

// The offset depends on depth and direction together, so both setters work it out again. Unlike
// SetAlignment this does not report a change; the menu command does so after the dialog.
void TKvBaseLabel::SetDepthHighlight(int depth) {
  if (depth == depthHighlight_) return;
  depthHighlight_ = depth;
  highlightOffset_ = HighlightOffsetFor(directionHighlight_, depthHighlight_);
  layoutDirty_ = true;
  Invalidate();
}

void TKvBaseLabel::SetDirectionHighlight(THighlightDirection direction) {
  if (direction == directionHighlight_) return;
  directionHighlight_ = direction;
  highlightOffset_ = HighlightOffsetFor(directionHighlight_, depthHighlight_);
  layoutDirty_ = true;
  Invalidate();
}

void TKvBaseLabel::SetDepthShadow(int depth) {
  if (depth == depthShadow_) return;
  depthShadow_ = depth;
  shadowOffset_ = ShadowOffsetFor(directionShadow_, depthShadow_);
  layoutDirty_ = true;
  Invalidate();
}

void TKvBaseLabel::SetDirectionShadow(TShadowDirection direction) {
  if (direction == directionShadow_) return;
  directionShadow_ = direction;
  shadowOffset_ = ShadowOffsetFor(directionShadow_, depthShadow_);
  layoutDirty_ = true;
  Invalidate();
}

// Colours do not affect any position, so a redraw is enough and the layout stays valid.
void TKvBaseLabel::SetColorHighlight(TColor color) {
  if (color == colorHighlight_) return;
  colorHighlight_ = color;
  Invalidate();
}

void TKvBaseLabel::SetColorShadow(TColor color) {
  if (color == colorShadow_) return;
  colorShadow_ = color;
  Invalidate();
}

// Angles other than the four quarter turns are ignored. When the box lies the wrong way for the
// new angle its sides are swapped: 142 by 33 turned to 90 degrees becomes 33 by 142. A box that
// already has the right shape keeps it.
void TKvBaseLabel::SetAngle(int angle) {
  if (angle != 0 && angle != 90 && angle != 180 && angle != 270) return;
  if (angle == angle_) return;
  // Both sides are saved first, because the height is overwritten before the width takes its old
  // value.
  const int oldWidth = Width(), oldHeight = Height();
  angle_ = angle;
  layoutDirty_ = true;
  // ComputeLayout applies an alignment at angle 0 alone, so turned text goes back to left.
  if (angle != 0) SetAlignment(taLeftJustify);
  const bool upright = angle == 0 || angle == 180;
  if ((upright && Height() > Width()) || (!upright && Width() > Height())) {
    SetHeight(oldWidth);
    SetWidth(oldHeight);
  }
  Invalidate();
}

void TKvBaseLabel::SetCaption(QString caption) {
  if (caption == caption_) return;
  caption_ = std::move(caption);
  // The commands that change the text lay it out again anyway; marking it here
  // keeps a caption set any other way from being drawn with the old widths.
  layoutDirty_ = true;
  NotifyChanged();
  Invalidate();
}

void TKvBaseLabel::SetTransparent(bool transparent) {
  if (transparent == transparent_) return;
  transparent_ = transparent;
  NotifyChanged();
  Invalidate();
  // At once for the user; a card being read is painted when it is complete.
  if (!IsLoadingOrReading()) Repaint();
}

void TKvBaseLabel::SetBackColor(TColor color) {
  if (color == backColor_) return;
  backColor_ = color;
  NotifyChanged();
  Invalidate();
}

// Marking the font as the object's own keeps the panel's font from replacing it later.
void TKvBaseLabel::AssignFont(const TFont& font) {
  Font().Assign(font);
  ownFont_ = true;
  layoutDirty_ = true;
}

// A new size makes the old rectangles stale. Neither side may fall below one pixel.
void TKvBaseLabel::BoundsChanged() {
  TKvGraphicControl::BoundsChanged();
  layoutDirty_ = true;
  if (Width() < 1) SetWidth(1);
  if (Height() < 1) SetHeight(1);
}

// ---------------------------------------------------------------- layout

TFont TKvBaseLabel::ScaledFont() const {
  // Works on a copy, so scaling never alters the object's own font. The size is cut to whole
  // points: 11 at a factor of 1.5 gives 16. At 1.0 the font is used as it is.
  TFont font;
  font.Assign(Font());
  if (ScaleFactor() != 1.0f)
    font.SetSize(static_cast<int>(static_cast<long double>(Font().Size()) * static_cast<long double>(ScaleFactor())));
  return font;
}

void TKvBaseLabel::ComputeLayout() {
  if (!layoutDirty_) return;
  // Turned text keeps the metrics and widths of the upright font, so measuring
  // needs no turned font.
  const TFont font = ScaledFont();
  const TTextMetric tm = font.Metrics();
  // The internal leading is part of tmHeight and is counted a second time here.
  const int h = tm.tmHeight + tm.tmInternalLeading + tm.tmExternalLeading;
  const int w = font.TextWidth(caption_ + QLatin1Char(' '));
  layoutTextWidth_ = w;
  const int sx = shadowOffset_.x(), sy = shadowOffset_.y();
  const int hx = highlightOffset_.x(), hy = highlightOffset_.y();

  int mx = sx < 0 ? -sx : 0;
  if (hx < 0) mx = std::max(mx, -hx);
  int my = sy < 0 ? -sy : 0;
  if (hy < 0) my = std::max(my, -hy);
  textMargin_ = QPoint(mx, my);

  const int lineDepth = h + sy - hy;
  const long double maxAcrossLine = 1.2L * lineDepth;
  const bool upright = angle_ == 0 || angle_ == 180;
  if (upright) {
    if (angle_ == 180 && 2 * w < Width()) SetWidth(2 * w);
    if (Width() <= 5) SetWidth(w);
    if (Height() > maxAcrossLine) SetHeight(static_cast<int>(maxAcrossLine));
    if (Height() < lineDepth) SetHeight(lineDepth);
  } else {
    const long double maxAlongLine = 1.2L * w;
    if (Height() > maxAlongLine) SetHeight(static_cast<int>(maxAlongLine));
    if (Height() < 5) SetHeight(w);
    if (Width() > maxAcrossLine) SetWidth(static_cast<int>(maxAcrossLine));
    if (Width() < lineDepth) SetWidth(lineDepth);
  }

  TRect face = upright ? TRect{mx, my, Width(), h + my} : TRect{my, mx, h + my, Height() - my};
  const int rw = face.Right - face.Left + 1;
  const int rh = face.Bottom - face.Top + 1;
  if (angle_ == 90) face = Shifted(face, 0, Height() - rh + hx);
  if (angle_ == 180) face = Shifted(face, Width() - rw - sy, 0);
  faceRect_ = face;
  const QPoint shadowShift = Turned(shadowOffset_, angle_);
  const QPoint highlightShift = Turned(highlightOffset_, angle_);
  shadowRect_ = Shifted(face, shadowShift.x(), shadowShift.y());
  highlightRect_ = Shifted(face, highlightShift.x(), highlightShift.y());

  faceOrigin_ = StartCorner(faceRect_, angle_);
  shadowOrigin_ = StartCorner(shadowRect_, angle_);
  highlightOrigin_ = StartCorner(highlightRect_, angle_);
  if (angle_ == 0) {
    int x = faceRect_.Left;
    if (alignment_ == taRightJustify) x = faceRect_.Right - w;
    if (alignment_ == taCenter) x = (faceRect_.Right - faceRect_.Left) / 2 - w / 2;
    faceOrigin_.setX(x);
    highlightOrigin_.setX(x + hx);
    shadowOrigin_.setX(x + sx);
  }
  layoutDirty_ = false;
}

int TKvBaseLabel::FitToNewText() {
  if (angle_ != 0) return Width();
  ComputeLayout();
  // The layout measured the text (with the blank it lays out after it); growing changes neither.
  const int width = layoutTextWidth_;
  GrowToFitText();
  const int dx = std::max({faceRect_.Left, shadowRect_.Left, highlightRect_.Left});
  return dx + width;
}

// Enlarges the object for its caption and never shrinks it. The margins come from the latest
// layout and five spaces are added as slack: a margin of 1 and a measured width of 150 ask for
// 151. Turned text is left to ComputeLayout.
void TKvBaseLabel::GrowToFitText() {
  if (angle_ != 0) return;
  const int dx = std::max({faceRect_.Left, shadowRect_.Left, highlightRect_.Left});
  const int dy = std::max({faceRect_.Top, shadowRect_.Top, highlightRect_.Top});
  const TFont font = ScaledFont();
  const int wanted = dx + font.TextWidth(caption_ + QStringLiteral("     "));
  if (wanted > Width()) SetWidth(wanted);
  const int tall = dy + font.Metrics().tmHeight;
  if (tall > Height()) SetHeight(tall);
  layoutDirty_ = true;
  Invalidate();
}

// ---------------------------------------------------------------- drawing

void TKvBaseLabel::Paint(TCanvas& canvas) {
  if (Width() < 5 || Height() < 5) layoutDirty_ = true;
  ComputeLayout();
  if (!transparent_) {
    canvas.Brush().SetColor(backColor_);
    canvas.Brush().SetStyle(bsSolid);
    canvas.FillRect({0, 0, Width(), Height()});
  }
  canvas.Font().Assign(ScaledFont());
  canvas.SetTextEscapement(angle_ * 10);
  canvas.Brush().SetStyle(bsClear);
  const TColor faceColor = Font().Color();
  // A copy without displacement would lie exactly under the face, where it is
  // invisible except through the face's anti-aliased edges (black text turned
  // teal there): it is left out, as on paper.
  if (shadowOffset_ != QPoint(0, 0)) {
    canvas.Font().SetColor(colorShadow_);
    canvas.TextRect(shadowRect_, shadowOrigin_.x(), shadowOrigin_.y(), caption_);
  }
  if (highlightOffset_ != QPoint(0, 0)) {
    canvas.Font().SetColor(colorHighlight_);
    canvas.TextRect(highlightRect_, highlightOrigin_.x(), highlightOrigin_.y(), caption_);
  }
  canvas.Font().SetColor(faceColor);
  canvas.TextRect(faceRect_, faceOrigin_.x(), faceOrigin_.y(), caption_);
  canvas.SetTextEscapement(0);
  DrawSelectionMarks();
}

// Lays the text out in pixels as for the screen and divides by the pixels per inch: at 96, an
// object at 96 with a text origin of 48 prints 1.5 inches from xOffset. The layout is made anew
// here, whatever its state.
void TKvBaseLabel::PrintTo(TBaseReport& report, double xOffset, double yOffset) {
  layoutDirty_ = true;
  ComputeLayout();
  const double ppi = Screen::PixelsPerInch();
  const double left = Left(), top = Top();
  if (!transparent_) {
    report.SetPen(backColor_, psClear, 0, pmCopy);
    report.SetBrush(backColor_, bsSolid);
    report.Rectangle(xOffset + left / ppi, yOffset + top / ppi, xOffset + (left + Width() - 1) / ppi,
                     yOffset + (top + Height() - 1) / ppi);
  }
  ReportFont font;
  font.name = Font().Name();
  font.size = Font().Size();
  // Strikeout is taken out of the printed style; the other styles stay.
  font.style = Font().Style() & ~FontStyleBit(fsStrikeOut);
  font.color = Font().Color();
  font.rotation = angle_;
  report.SetFont(font);
  report.SetBrush(clWhite, bsClear);
  // Paper has no copy hidden under the face: copies without depth or direction are left out.
  const auto printCopy = [&](TColor color, const TRect& r, QPoint origin) {
    font.color = color;
    report.SetFont(font);
    // The clip starts 0.03 inch, about 3 pixels at 96 per inch, before the copy's left and top. It
    // is popped after the text, so one copy's clip does not cut the next.
    report.PushClipRect(xOffset + (left + r.Left) / ppi - 0.03, yOffset + (top + r.Top) / ppi - 0.03,
                        xOffset + (left + r.Right) / ppi, yOffset + (top + r.Bottom) / ppi);
    report.TextOut(xOffset + (left + origin.x()) / ppi, yOffset + (top + origin.y()) / ppi, caption_);
    report.PopClip();
  };
  // The same order as on screen, shadow, highlight, face, because later copies cover earlier ones.
  if (depthShadow_ > 0 && directionShadow_ != sdNone) printCopy(colorShadow_, shadowRect_, shadowOrigin_);
  if (depthHighlight_ > 0 && directionHighlight_ != hdNone)
    printCopy(colorHighlight_, highlightRect_, highlightOrigin_);
  printCopy(Font().Color(), faceRect_, faceOrigin_);
  // The rotation is set back so that whatever prints next starts with upright text.
  font.rotation = 0;
  report.SetFont(font);
}

// ---------------------------------------------------------------- menu and commands

void TKvBaseLabel::TakePanelFontUnlessOwn() {
  // Runs from Loaded, when reading has already shown whether the object brought a font of its own.
  // Without a panel the current font stays.
  if (ownFont_) return;
  if (TKvBasePanel* panel = Panel()) {
    Font().Assign(panel->Font());
    layoutDirty_ = true;
  }
}

void TKvBaseLabel::RefreshTransparentCheck() {
  // The entry does not exist until Loaded has built the menu, so it may be null here.
  if (transparentItem_) transparentItem_->SetChecked(transparent_);
}

void TKvBaseLabel::Loaded() {
  TKvGraphicControl::Loaded();
  TakePanelFontUnlessOwn();
  TPopupMenu* menu = PopupMenu();
  if (!menu) return;
  // UpdatePopupMenu is virtual, so a derived class brings its own entries up to date when the menu
  // opens.
  menu->OnPopup = [this] { UpdatePopupMenu(); };
  TMenuItem& items = menu->Items();
  items.Add(QStringLiteral("-"));
  items.Add(QStringLiteral("Font"), [this] { ChooseFont(); });
  effectsItem_ = items.Add(QStringLiteral("3D Effects"), [this] {
    // The effect setters do not report changes themselves, so this does it once for the whole
    // dialog, and not after Cancel.
    if (Edit3DEffects()) NotifyChanged();
  });
  alignmentItem_ = items.Add(QStringLiteral("Alignment"));
  leftItem_ = alignmentItem_->Add(QStringLiteral("Left"), [this] {
    SetAlignment(taLeftJustify);
    NotifyChanged();
  });
  centerItem_ = alignmentItem_->Add(QStringLiteral("Center"), [this] {
    SetAlignment(taCenter);
    NotifyChanged();
  });
  rightItem_ = alignmentItem_->Add(QStringLiteral("Right"), [this] {
    SetAlignment(taRightJustify);
    NotifyChanged();
  });
  backColorItem_ = items.Add(QStringLiteral("Background Color"), [this] {
    TColor color = backColor_;
    // Cancel leaves colour and transparency alone. A chosen colour also turns transparency off,
    // because Paint fills no background for a transparent object and the colour would not show.
    if (!UI().ChooseColor(color)) return;
    SetBackColor(color);
    SetTransparent(false);
    RefreshTransparentCheck();
    Invalidate();
  });
  transparentItem_ = items.Add(QStringLiteral("Transparent"), [this] {
    SetTransparent(!transparent_);
    RefreshTransparentCheck();
  });
}

void TKvBaseLabel::UpdatePopupMenu() {
  // Sets all three marks from the current alignment, so exactly the matching entry is checked. The
  // entries are null before Loaded has run.
  if (leftItem_) leftItem_->SetChecked(alignment_ == taLeftJustify);
  if (rightItem_) rightItem_->SetChecked(alignment_ == taRightJustify);
  if (centerItem_) centerItem_->SetChecked(alignment_ == taCenter);
}

// The user chooses on a copy, so Cancel changes nothing and an object following its panel goes on
// doing so. Ok makes the font its own.
void TKvBaseLabel::ChooseFont() {
  TFont chosen;
  chosen.Assign(Font());
  if (!UI().ChooseFont(chosen)) return;
  Font().Assign(chosen);
  ownFont_ = true;
  layoutDirty_ = true;
}

// When this returns true, the dialog's accept has already written the effects into the object; the
// caller has only the change to report.
bool TKvBaseLabel::Edit3DEffects() {
  TKvFont3DEffects dialog(UserInteraction::MainWindow());
  dialog.SetLabel(this);
  return UI().ShowModal(dialog) == 1;
}
