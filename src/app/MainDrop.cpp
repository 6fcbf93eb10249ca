// SPDX-License-Identifier: GPL-3.0-or-later
// Files dropped on the main window: a card file opens (after the question
// about unsaved changes), a picture dropped on the card becomes a clip-art
// image where it was dropped.

#include "app/Main.h"
#include "platform/widgets/Interaction.h"
#include "shapes/Kvimage.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QMimeData>
#include <QUrl>

namespace {

// The one local file a drag carries; empty for none or several.
QString DraggedFile(const QMimeData* data) {
  if (!data || !data->hasUrls() || data->urls().size() != 1) return {};
  const QUrl url = data->urls().first();
  return url.isLocalFile() && QFileInfo(url.toLocalFile()).isFile() ? url.toLocalFile() : QString();
}

bool IsCardFile(const QString& path) {
  return QFileInfo(path).suffix().compare(QLatin1String("orv"), Qt::CaseInsensitive) == 0;
}

}  // namespace

bool IsPictureFileName(const QString& path) {
  static const QStringList kPictures = {QStringLiteral("bmp"), QStringLiteral("dib"),  QStringLiteral("wmf"),
                                        QStringLiteral("emf"), QStringLiteral("ico"),  QStringLiteral("png"),
                                        QStringLiteral("jpg"), QStringLiteral("jpeg"), QStringLiteral("gif"),
                                        QStringLiteral("svg")};
  return kPictures.contains(QFileInfo(path).suffix().toLower());
}

void TMainScreen::dragEnterEvent(QDragEnterEvent* event) {
  const QString file = DraggedFile(event->mimeData());
  if (!file.isEmpty() && (IsCardFile(file) || IsPictureFileName(file))) event->acceptProposedAction();
}

void TMainScreen::dragMoveEvent(QDragMoveEvent* event) {
  const QString file = DraggedFile(event->mimeData());
  // A picture is taken where the card is; a card file anywhere on the window.
  const bool onCard = panel_->Host()->rect().contains(panel_->Host()->mapFrom(this, event->position().toPoint()));
  if (!file.isEmpty() && (IsCardFile(file) || (IsPictureFileName(file) && onCard)))
    event->acceptProposedAction();
  else
    event->ignore();
}

void TMainScreen::dropEvent(QDropEvent* event) {
  const QString file = DraggedFile(event->mimeData());
  if (file.isEmpty()) return;
  event->acceptProposedAction();
  if (IsCardFile(file)) {
    OpenCardFromOutside(file);
    return;
  }
  const QPoint shown = panel_->Host()->mapFrom(this, event->position().toPoint());
  const QPoint at(static_cast<int>(shown.x() / panel_->ViewZoom()), static_cast<int>(shown.y() / panel_->ViewZoom()));
  DropPicture(file, at);
}

bool TMainScreen::DropPicture(const QString& file, QPoint at) {
  auto image = std::make_unique<TKvImage>(&owner_);
  image->Loaded();
  if (!image->Picture().LoadFromFile(file).isEmpty() || !image->Picture().HasGraphic()) {
    UI().ShowError(QStringLiteral("Error loading file!"));
    return false;
  }
  const TPanelAction action(*panel_, QStringLiteral("Drop Picture"));
  // At its own size, with its top-left corner where it was dropped.
  image->SetStretch(false);
  TKvImage* placed = image.release();
  panel_->PlaceNewObject(placed, {at.x(), at.y(), at.x() + placed->Width(), at.y() + placed->Height()});
  placed->SetAutoSize(true);
  panel_->Handle().DeselectAll();
  panel_->Handle().Select(placed);
  panel_->Handle().SetMouseCapture(false);
  return true;
}
