// SPDX-License-Identifier: GPL-3.0-or-later
// The design panel's commands on the selection and on the whole card: its
// context menu, the keyboard shortcuts, the card-level clipboard (a card file
// in the program folder), alignment, centring, locking, selectability,
// select all and one font for the selection.

#include "core/Kvbasepnl.h"
#include "core/Kvfiler.h"
#include "core/Kvgraphc.h"
#include "platform/base/Clock.h"
#include "platform/graphics/QtCanvas.h"
#include "platform/widgets/Interaction.h"
#include "platform/widgets/Menus.h"

#include <QBuffer>
#include <QClipboard>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QMimeData>
#include <algorithm>
#include <memory>

namespace {

// Other programs get the copied objects as a picture; the program itself pastes from its clipboard file.
void PutOnSystemClipboard(const QImage& picture) {
  if (picture.isNull()) return;
  QClipboard* clipboard = QGuiApplication::clipboard();
  if (!clipboard) return;
  auto data = std::make_unique<QMimeData>();
  data->setImageData(picture);
  // Offered as PNG bytes as well, for programs that ask for that type by name.
  QByteArray png;
  QBuffer buffer(&png);
  if (buffer.open(QIODevice::WriteOnly) && picture.save(&buffer, "PNG"))
    data->setData(QStringLiteral("image/png"), png);
  clipboard->setMimeData(data.release());
}

}  // namespace

void TKvBasePanel::BuildContextMenu() {
  TMenuItem& items = contextMenu_->Items();
  items.Clear();
  selectionItems_.clear();
  objectItems_.clear();
  const auto forSelection = [&](const char* caption, std::function<void()> action) {
    selectionItems_.push_back(items.Add(QString::fromLatin1(caption), std::move(action)));
  };
  const auto separator = [&] { items.Add(QStringLiteral("-")); };

  forSelection("Bring To Front", [this] { BringSelectionToFront(); });
  forSelection("Send To Back", [this] { SendSelectionToBack(); });
  separator();
  forSelection("Cut", [this] { SelectionCommand(ckCut); });
  forSelection("Copy", [this] { SelectionCommand(ckCopy); });
  pasteItem_ = items.Add(QStringLiteral("Paste"), [this] { SelectionCommand(ckPaste); });
  separator();
  forSelection("Delete", [this] { SelectionCommand(ckDelete); });
  separator();
  forSelection("Align Left", [this] { AlignLefts(); });
  forSelection("Align Right", [this] { AlignRights(); });
  forSelection("Align Tops", [this] { AlignTops(); });
  forSelection("Align Bottoms", [this] { AlignBottoms(); });
  separator();
  forSelection("Center Vertically", [this] { CenterSelectionVertically(); });
  forSelection("Center Horizontally", [this] { CenterSelectionHorizontally(); });
  separator();
  objectItems_.push_back(items.Add(QStringLiteral("Lock All"), [this] { LockAll(true); }));
  objectItems_.push_back(items.Add(QStringLiteral("Unlock All"), [this] { LockAll(false); }));
  separator();
  items.Add(QStringLiteral("Mark All Selectable"), [this] { MarkAllUnselectable(false); });
  items.Add(QStringLiteral("Mark All Unselectable"), [this] { MarkAllUnselectable(true); });
  items.Add(QStringLiteral("Select All"), [this] { SelectAll(); });
  separator();
  forSelection("Font", [this] { ChooseSelectionFont(); });
  contextMenu_->OnPopup = [this] { UpdateContextMenu(); };
  items.AroundClick = [this](TMenuItem& item, const std::function<void()>& click) {
    const TPanelAction action(*this, ActionNameOf(item));
    click();
  };
}

void TKvBasePanel::UpdateContextMenu() {
  const bool selected = handle_->SelectedCount() > 0;
  for (TMenuItem* item : selectionItems_) item->SetEnabled(selected);
  // Paste depends only on the clipboard file being there; its content is first examined when
  // pasting.
  if (pasteItem_) pasteItem_->SetEnabled(QFile::exists(clipboardFile_));
  const bool anyObject = !Objects().empty();
  for (TMenuItem* item : objectItems_) item->SetEnabled(anyObject);
}

void TKvBasePanel::KeyDown(int& key, TShiftState shift) {
  if (shift & ssCtrl) {
    if (key == 'C') SelectionCommand(ckCopy);
    if (key == 'V') SelectionCommand(ckPaste);
    if (key == 'X') SelectionCommand(ckCut);
    if (key == 'A' && !(shift & (ssShift | ssAlt))) {
      SelectAll();
      key = 0;
    }
  } else if (key == VK_DELETE) {
    SelectionCommand(ckDelete);
  } else if (key == VK_APPS || (key == VK_F10 && (shift & ssShift) && !(shift & ssAlt))) {
    key = 0;
    PopupSelectionMenu();
  } else if (key == VK_TAB && !(shift & ssAlt)) {
    key = 0;
    SelectNextObject(!(shift & ssShift));
  }
  TControl::KeyDown(key, shift);
}

void TKvBasePanel::SelectNextObject(bool forward) {
  std::vector<TKvGraphicControl*> objects;
  for (TKvGraphicControl* o : Objects())
    if (!o->Unselectable()) objects.push_back(o);
  if (objects.empty()) return;
  const auto count = static_cast<std::ptrdiff_t>(objects.size());
  std::ptrdiff_t next = forward ? 0 : count - 1;
  if (handle_->SelectedCount() == 1) {
    const auto at = std::find(objects.begin(), objects.end(), handle_->Selection().front());
    if (at != objects.end()) next = ((at - objects.begin()) + (forward ? 1 : count - 1)) % count;
  }
  handle_->DeselectAll();
  handle_->Select(objects[static_cast<std::size_t>(next)]);
  // Selecting takes the mouse as a press would; no button is down.
  handle_->SetMouseCapture(false);
}

void TKvBasePanel::PopupSelectionMenu() {
  if (handle_->SelectedCount() == 1) {
    TKvGraphicControl* object = handle_->Selection().front();
    if (TPopupMenu* menu = object->PopupMenu()) {
      menu->Popup(ClientToScreen(QPoint(object->Left() + object->Width() / 2, object->Top() + object->Height() / 2)));
      return;
    }
  }
  contextMenu_->Popup(ClientToScreen(QPoint(Width() / 2, Height() / 2)));
}

// ---------------------------------------------------------------- clipboard

namespace {
QString ClipboardActionName(TClipboardKind kind) {
  switch (kind) {
    case ckCut: return QStringLiteral("Cut");
    case ckCopy: return QStringLiteral("Copy");
    case ckPaste: return QStringLiteral("Paste");
    case ckDelete: return QStringLiteral("Delete");
  }
  return {};
}
}  // namespace

void TKvBasePanel::SelectionCommand(TClipboardKind kind) {
  const TPanelAction action(*this, ClipboardActionName(kind));
  switch (kind) {
    case ckCut:
    case ckCopy:
      if (handle_->SelectedCount() > 0) {
        // Objects are cut only once they are safely in the clipboard file.
        const TFilerResult written = TKvLabelObjectFiler::SaveSelection(*handle_, clipboardFile_);
        if (!written) {
          UI().ShowInformation(written.message);
          return;
        }
        PutOnSystemClipboard(PictureOf(handle_->Selection()));
      }
      if (kind == ckCut) DeleteSelection();
      break;
    case ckDelete: DeleteSelection(); break;
    case ckPaste: {
      const std::uint32_t now = Clock::GetTickCount();
      if (lastPasteTick_ == 0)
        lastPasteTick_ = now;
      else if (now - lastPasteTick_ < 1000)
        return;
      if (QFile::exists(clipboardFile_)) {
        const TFilerResult pasted = TKvLabelObjectFiler::PasteFromFile(Owner(), *this, clipboardFile_);
        if (!pasted) UI().ShowInformation(pasted.message);
      }
      HookAllObjects();
      ObjectChanged();
      ProcessMessages();
      lastPasteTick_ = Clock::GetTickCount();
      InvalidateSurface();
      break;
    }
  }
}

QImage TKvBasePanel::PictureOf(const std::vector<TKvGraphicControl*>& objects) {
  if (objects.empty()) return {};
  // Drawn at 100 %, as the card file holds the objects.
  const float zoom = scaleFactor_;
  if (zoom != 1.0f) SetScaleFactor(1.0f);
  QRect box;
  for (const TKvGraphicControl* o : objects) box |= QRect(o->Left(), o->Top(), o->Width(), o->Height());
  constexpr int kMaxSide = 8192;  // a picture larger than this is no card element
  QImage picture;
  if (!box.isEmpty() && box.width() <= kMaxSide && box.height() <= kMaxSide) {
    picture = QImage(box.size(), QImage::Format_RGB32);
    picture.fill(Qt::white);
    QtCanvas canvas(&picture);
    for (TKvGraphicControl* o : Objects()) {
      if (std::find(objects.begin(), objects.end(), o) == objects.end()) continue;
      canvas.SetOrigin(QPoint(o->Left() - box.left(), o->Top() - box.top()));
      canvas.SetBounds(QRect(canvas.Origin(), QSize(o->Width(), o->Height())));
      canvas.ResetClip();
      o->Paint(canvas);
    }
  }
  if (zoom != 1.0f) SetScaleFactor(zoom);
  // The objects drew their grips on the card while painting: compose it again.
  InvalidateSurface();
  return picture;
}

void TKvBasePanel::DeleteSelection() {
  // A copy is walked because Deselect changes the handle's own list during the loop.
  const std::vector<TKvGraphicControl*> selection = handle_->Selection();
  for (auto it = selection.rbegin(); it != selection.rend(); ++it) {
    // The handle keeps raw pointers, so the object must leave the selection before it is deleted.
    handle_->Deselect(*it);
    delete *it;
    ObjectChanged();
  }
  InvalidateSurface();
}

void TKvBasePanel::ObjectCommand(TKvGraphicControl* object, TClipboardKind command) {
  if (!object) return;
  const TPanelAction action(*this, ClipboardActionName(command));
  if (command == ckPaste || handle_->IndexOfSelected(object) >= 0) {
    SelectionCommand(command);
    return;
  }
  if (command == ckCut || command == ckCopy) {
    const TFilerResult written = TKvLabelObjectFiler::SaveObject(*object, clipboardFile_);
    if (!written) {
      UI().ShowInformation(written.message);
      return;
    }
    PutOnSystemClipboard(PictureOf({object}));
  }
  if (command == ckCut || command == ckDelete) {
    ObjectChanged();
    handle_->Deselect(object);
    delete object;
    InvalidateSurface();
  }
}

// ---------------------------------------------------------------- painting order

void TKvBasePanel::BringSelectionToFront() {
  if (handle_->SelectedCount() == 0) return;
  const TPanelAction action(*this, QStringLiteral("Bring To Front"));
  handle_->BringSelectionToFront();
  ObjectChanged();
}

void TKvBasePanel::SendSelectionToBack() {
  if (handle_->SelectedCount() == 0) return;
  const TPanelAction action(*this, QStringLiteral("Send To Back"));
  handle_->SendSelectionToBack();
  handle_->DeselectAll();
  ObjectChanged();
}

// ---------------------------------------------------------------- alignment and centring

void TKvBasePanel::AlignLefts() {
  const std::vector<TKvGraphicControl*> selection = handle_->Selection();
  if (selection.empty()) return;
  const TPanelAction action(*this, QStringLiteral("Align Left"));
  ObjectChanged();
  int m = Width();
  for (const TKvGraphicControl* o : selection) m = std::min(m, o->Left());
  for (TKvGraphicControl* o : selection) o->SetLeft(m);
  Repaint();
}

void TKvBasePanel::AlignRights() {
  const std::vector<TKvGraphicControl*> selection = handle_->Selection();
  if (selection.empty()) return;
  const TPanelAction action(*this, QStringLiteral("Align Right"));
  ObjectChanged();
  int m = 0;
  for (const TKvGraphicControl* o : selection) m = std::max(m, o->Left() + o->Width());
  for (TKvGraphicControl* o : selection) o->SetLeft(m - o->Width());
  Repaint();
}

void TKvBasePanel::AlignTops() {
  const std::vector<TKvGraphicControl*> selection = handle_->Selection();
  if (selection.empty()) return;
  const TPanelAction action(*this, QStringLiteral("Align Tops"));
  ObjectChanged();
  int m = Height();
  for (const TKvGraphicControl* o : selection) m = std::min(m, o->Top());
  for (TKvGraphicControl* o : selection) o->SetTop(m);
  Repaint();
}

void TKvBasePanel::AlignBottoms() {
  const std::vector<TKvGraphicControl*> selection = handle_->Selection();
  if (selection.empty()) return;
  const TPanelAction action(*this, QStringLiteral("Align Bottoms"));
  ObjectChanged();
  int m = 0;
  for (const TKvGraphicControl* o : selection) m = std::max(m, o->Top() + o->Height());
  for (TKvGraphicControl* o : selection) o->SetTop(m - o->Height());
  Repaint();
}

void TKvBasePanel::CenterSelectionVertically() {
  const std::vector<TKvGraphicControl*> selection = handle_->Selection();
  if (selection.empty()) return;
  const TPanelAction action(*this, QStringLiteral("Center Vertically"));
  for (TKvGraphicControl* o : selection) o->CenterVertically();
  Repaint();
}

void TKvBasePanel::CenterSelectionHorizontally() {
  const std::vector<TKvGraphicControl*> selection = handle_->Selection();
  if (selection.empty()) return;
  const TPanelAction action(*this, QStringLiteral("Center Horizontally"));
  for (TKvGraphicControl* o : selection) o->CenterHorizontally();
  Repaint();
}

// ---------------------------------------------------------------- whole card

void TKvBasePanel::LockAll(bool locked) {
  const TPanelAction action(*this, locked ? QStringLiteral("Lock All") : QStringLiteral("Unlock All"));
  for (TKvGraphicControl* o : Objects())
    if (o->Locked() != locked) o->SetLocked(locked);
}

void TKvBasePanel::MarkAllUnselectable(bool unselectable) {
  const TPanelAction action(
      *this, unselectable ? QStringLiteral("Mark All Unselectable") : QStringLiteral("Mark All Selectable"));
  for (TKvGraphicControl* o : Objects()) o->SetUnselectable(unselectable);
}

void TKvBasePanel::SelectAll() {
  // Clearing first means the selection is rebuilt in the order of Objects(), whatever was selected
  // before.
  if (ControlCount() > 0) handle_->DeselectAll();
  for (TKvGraphicControl* o : Objects()) handle_->Select(o);
}

void TKvBasePanel::ChooseSelectionFont() {
  const std::vector<TKvGraphicControl*> selection = handle_->Selection();
  if (selection.empty()) return;
  const TPanelAction action(*this, QStringLiteral("Font"));
  TFont font;
  font.Assign(font_);
  if (!UI().ChooseFont(font)) return;
  for (TKvGraphicControl* o : selection) o->AssignFont(font);
  Repaint();
}
