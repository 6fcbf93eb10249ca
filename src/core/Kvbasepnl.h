// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The design surface: the on-screen card on which design objects lie. It
// paints the card background (two picture layers, the outline and a dot
// grid) in one step, zooms itself and its objects, turns mouse gestures into
// selections or new objects, raises the change notifications, and offers the
// card-level operations: clear, remove stray objects, print all objects.

#include "core/Kvhandle.h"
#include "platform/base/Event.h"
#include "platform/graphics/Picture.h"
#include "platform/widgets/WinControl.h"

#include <functional>
#include <memory>
#include <vector>

class TBaseReport;
class TKvGraphicControl;
class TMenuItem;
class TPopupMenu;

enum TLabelShapeType { lsRectangle, lsRoundRect, lsEllipse };
enum TGridSize { gs4x4, gs8x8 };
// The card-level clipboard commands, on the selection or on one object.
enum TClipboardKind { ckCut, ckCopy, ckPaste, ckDelete };
using TObjectCommand = TClipboardKind;

struct TFilerResult;

// The panel's change notices; every listener keeps the connection it is given.
using TDroppedObjectEvent = TEvent<TRect&>;
using TPanelNotifyEvent = TEvent<>;

class TKvBasePanel : public TWinControl {
 public:
  explicit TKvBasePanel(TComponent* owner);
  ~TKvBasePanel() override;

  static const TClassInfo& StaticClass();
  const TClassInfo& ClassInfo() const override { return StaticClass(); }

  TKvHandle& Handle() { return *handle_; }
  const TKvHandle& Handle() const { return *handle_; }
  TPopupMenu& ContextMenu() { return *contextMenu_; }

  float ScaleFactor() const { return scaleFactor_; }
  void SetScaleFactor(float newFactor);
  bool Scaling() const { return scaling_; }

  bool Pointing() const { return pointing_; }
  void SetPointing(bool pointing) { pointing_ = pointing; }
  TLabelShapeType Shape() const { return shape_; }
  void SetShape(TLabelShapeType shape);
  TGridSize GridSize() const { return gridSize_; }
  void SetGridSize(TGridSize size);
  bool ShowGrid() const { return showGrid_; }
  void SetShowGrid(bool show);
  bool SnapToGrid() const { return snapToGrid_; }
  void SetSnapToGrid(bool snap);
  bool DrawOutline() const { return drawOutline_; }
  void SetDrawOutline(bool draw);
  bool Printing() const { return printing_; }
  void SetPrinting(bool printing) { printing_ = printing; }
  bool PreviewMode() const { return previewMode_; }
  void SetPreviewMode(bool preview) { previewMode_ = preview; }
  bool RubberBand() const { return rubberBand_; }
  const TRect& RubberRect() const { return rubberRect_; }
  QString ClipboardFile() const { return clipboardFile_; }
  std::uint32_t LastPasteTick() const { return lastPasteTick_; }

  TPicture& Picture() { return picture_; }
  TPicture& ColorPicture() { return colorPicture_; }
  void SetPicture(const TPicture& picture);
  void SetColorPicture(const TPicture& picture);
  // The default font for new text objects.
  TFont& Font() { return font_; }

  // After a drawing tool created an object; the rectangle is the one the user drew.
  TDroppedObjectEvent DroppedObjectEvent;
  // Whenever an object on the card changed.
  TPanelNotifyEvent LabelChangedEvent;

  // One user action, however many change notices it raises: a drag, a run
  // of arrow keys, a menu command, a drawn object with its dialog. Calls
  // nest; only the outermost pair starts and ends the action. The action's
  // name is the first non-empty one given ("Move", "Delete", a menu entry's
  // caption); a mergeable action may join the one before it (arrow keys).
  void BeginAction(const QString& name, bool mergeable = false);
  void EndAction();
  int ActionDepth() const { return actionDepth_; }
  const QString& ActionName() const { return actionName_; }
  bool ActionMergeable() const { return actionMergeable_; }
  // Raised by the outermost BeginAction before anything changed, and by the outermost EndAction after.
  TPanelNotifyEvent ActionStarted;
  TPanelNotifyEvent ActionEnded;

  // Creates the object of the active drawing tool in a rectangle of panel pixels.
  virtual void CreateObject(TRect& rect) {}
  virtual void ObjectMouseDown(TControl& sender, TMouseButton button, TShiftState shift, int x, int y);
  virtual void PrintObjects(TBaseReport& report, double xOffset, double yOffset);
  virtual void RemoveStrayObjects();
  // Objects of some size lying more than 10 pixels beyond the right or bottom
  // edge: the ones RemoveStrayObjects frees that a user can see or bring back.
  std::vector<TKvGraphicControl*> OffCardObjects() const;
  // The objects drawn as the card shows them at 100 %, on white, cropped to
  // their bounds (painting order kept); null for none or an absurd size.
  QImage PictureOf(const std::vector<TKvGraphicControl*>& objects);
  // Moves each object left and up just far enough to lie on the card again.
  void MoveOntoCard(const std::vector<TKvGraphicControl*>& objects);
  // Cut, copy or delete one object: the whole selection when the object is selected, else the object alone.
  virtual void ObjectCommand(TKvGraphicControl* object, TClipboardKind command);

  // The card file: written at zoom 1.0 (the view keeps its zoom), read onto
  // the objects already present and brought to the panel's zoom.
  TFilerResult SaveToFile(const QString& fileName);
  TFilerResult LoadFromFile(const QString& fileName);

  // The commands of the context menu and the keyboard.
  void SelectionCommand(TClipboardKind kind);
  void BringSelectionToFront();
  void SendSelectionToBack();
  void AlignLefts();
  void AlignRights();
  void AlignTops();
  void AlignBottoms();
  void CenterSelectionVertically();
  void CenterSelectionHorizontally();
  void LockAll(bool locked);
  void MarkAllUnselectable(bool unselectable);
  void SelectAll();
  // The keyboard's way to an object: Tab selects the next object in painting
  // order (Shift+Tab the one before), wrapping around; none selected, the
  // first (or last). Unselectable objects are passed by.
  void SelectNextObject(bool forward);
  // The menu key and Shift+F10: the selected object's menu at its centre, or
  // the card's menu when none or several are selected.
  void PopupSelectionMenu();
  void ChooseSelectionFont();
  // Enables the context menu's entries for the current selection and clipboard.
  void UpdateContextMenu();
  void KeyDown(int& key, TShiftState shift) override;

  // An object's change notification: raises LabelChangedEvent unless zooming.
  void ObjectChanged();
  // Refits the selection handle once pending messages have run; one refit serves every change made meanwhile.
  void PostRefitHandle();

  void PlaceNewObject(TKvGraphicControl* object, TRect rect);
  void HookObject(TKvGraphicControl* object);
  void HookAllObjects();
  void ClearObjects();
  void ClearBackground();
  // Returns an error text, empty on success.
  QString LoadBackground(const QString& fileName);
  void SelectInRect(const TRect& rect);
  void DrawXorFrame(const TRect& rect);

  // The design objects on the panel, in painting order.
  std::vector<TKvGraphicControl*> Objects() const;

  void Paint(TCanvas& canvas) override;
  void MouseDown(TMouseButton button, TShiftState shift, int x, int y) override;
  void MouseMove(TShiftState shift, int x, int y) override;
  void MouseUp(TMouseButton button, TShiftState shift, int x, int y) override;

 private:
  void ShiftToggle(TControl& sender, TMouseButton button, TShiftState shift, int x, int y);
  void ForwardMove(TControl& sender, TShiftState shift, int x, int y);
  void ForwardUp(TControl& sender, TMouseButton button, TShiftState shift, int x, int y);
  void ObjectDblClick(TControl& sender);
  void HandleDblClick(TControl& sender);
  void PaintCard(QImage& bitmap);
  void BuildContextMenu();
  void DeleteSelection();

  TKvHandle* handle_;
  bool refitPosted_ = false;
  TPopupMenu* contextMenu_;
  // The entries enabled only with a selection, only with a clipboard file, only with objects on the card.
  std::vector<TMenuItem*> selectionItems_;
  TMenuItem* pasteItem_ = nullptr;
  std::vector<TMenuItem*> objectItems_;
  float scaleFactor_ = 1.0f;
  bool pointing_ = true;
  TPicture picture_;
  TPicture colorPicture_;
  TLabelShapeType shape_ = lsRoundRect;
  bool rubberBand_ = false;
  TGridSize gridSize_ = gs4x4;
  bool showGrid_ = false;
  bool snapToGrid_ = false;
  bool printing_ = false;
  std::uint32_t lastPasteTick_ = 0;
  bool drawOutline_ = false;
  bool scaling_ = false;
  QString clipboardFile_;
  TRect rubberRect_;
  bool previewMode_ = false;
  TFont font_;
  QImage back_;
  int actionDepth_ = 0;
  QString actionName_;
  bool actionMergeable_ = false;
};

// Brackets one user action on a panel for as long as it lives.
class TPanelAction {
 public:
  TPanelAction(TKvBasePanel& panel, const QString& name, bool mergeable = false) : panel_(panel) {
    panel_.BeginAction(name, mergeable);
  }
  ~TPanelAction();
  TPanelAction(const TPanelAction&) = delete;
  TPanelAction& operator=(const TPanelAction&) = delete;

 private:
  TKvBasePanel& panel_;
};

// The panel draws for paper while this lives, and as before afterwards: what a
// print run changes meanwhile (a person's texts) is not the user's change.
class TPrintingScope {
 public:
  explicit TPrintingScope(TKvBasePanel& panel) : panel_(panel), before_(panel.Printing()) { panel_.SetPrinting(true); }
  ~TPrintingScope() { panel_.SetPrinting(before_); }
  TPrintingScope(const TPrintingScope&) = delete;
  TPrintingScope& operator=(const TPrintingScope&) = delete;

 private:
  TKvBasePanel& panel_;
  bool before_;
};
