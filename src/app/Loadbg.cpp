// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/Loadbg.h"

#include "platform/base/ProgramDir.h"
#include "platform/graphics/Picture.h"
#include "platform/graphics/PictureFiles.h"
#include "platform/widgets/Interaction.h"
#include "platform/widgets/WhatsThisHelp.h"
#include "platform/widgets/WindowPlacement.h"

#include <QComboBox>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QListWidget>
#include <QMimeData>
#include <QPainter>
#include <QPushButton>
#include <QStorageInfo>
#include <QStyle>
#include <QToolButton>
#include <QUrl>

namespace {

constexpr int kClientWidth = 596;
constexpr int kClientHeight = 270 + TDialogBar::kHeight;

// The picture as the preview shows it: at its natural size, cut to the preview area.
QPixmap PreviewOf(const TGraphic& graphic) {
  // The image is never larger than the preview area: a 400 x 100 picture gives 233 x 100, and a
  // smaller one keeps its own size.
  const int w = std::min(graphic.Width(), TLoadBackGround::kPreviewWidth);
  const int h = std::min(graphic.Height(), TLoadBackGround::kPreviewHeight);
  // A graphic without width or height gives a null pixmap, since a painter cannot work on an empty
  // image.
  if (w <= 0 || h <= 0) return {};
  QImage image(w, h, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::white);
  QPainter painter(&image);
  // The target rectangle is the full picture, not w x h, so nothing is scaled down; what lies
  // beyond the image is clipped.
  graphic.Draw(painter, QRectF(0, 0, graphic.Width(), graphic.Height()));
  painter.end();
  return QPixmap::fromImage(image);
}

}  // namespace

QString StoredFileName(const QString& path) {
  // lastIndexOf gives -1 for a missing separator, so a bare name has cut = -1 and mid(0) returns
  // it whole. "C:\BG\wood.bmp" gives "wood.bmp", and a path that ends in a separator gives an
  // empty name.
  const qsizetype cut = std::max(path.lastIndexOf(QLatin1Char('/')), path.lastIndexOf(QLatin1Char('\\')));
  return path.mid(cut + 1);
}

TLoadBackGround::TLoadBackGround(QWidget* parent)
    : TModalDialog(parent, QStringLiteral("Load  Business Card Background Art (BMP/WMF)"),
                   QSize(kClientWidth, kClientHeight), false) {
  setObjectName(QStringLiteral("LoadBackGround"));
  CenterForm(*this);

  auto* foldersLabel = new QLabel(QStringLiteral("Folders:"), this);
  foldersLabel->setGeometry(8, 8, 180, 16);
  drives_ = new QComboBox(this);
  drives_->setObjectName(QStringLiteral("DriveComboBox1"));
  drives_->setGeometry(8, 26, 180, 22);
  SetControlHelp(*drives_, QStringLiteral("The drive or mounted volume to look on for pictures."), kHelpContext);
  folders_ = new QListWidget(this);
  folders_->setObjectName(QStringLiteral("DirectoryListBox1"));
  folders_->setGeometry(8, 52, 180, 190);
  SetControlHelp(*folders_,
                 QStringLiteral("The folders. Double-click a folder to list the pictures in it; the open folders "
                                "above lead back up."),
                 kHelpContext);
  auto* filesLabel = new QLabel(QStringLiteral("Files:"), this);
  filesLabel->setGeometry(196, 8, 150, 16);
  files_ = new QListWidget(this);
  files_->setObjectName(QStringLiteral("FileListBox1"));
  files_->setGeometry(196, 26, 150, 216);
  SetControlHelp(*files_,
                 QStringLiteral("The pictures of the folder: bitmaps, metafiles, PNG, JPEG, GIF and SVG files. Click "
                                "one to see it in the preview; Ok makes it the card's background."),
                 kHelpContext);
  auto* previewLabel = new QLabel(QStringLiteral("Preview:"), this);
  previewLabel->setGeometry(354, 8, kPreviewWidth, 16);
  auto* panel = new QWidget(this);
  panel->setObjectName(QStringLiteral("PreviewPanel"));
  panel->setGeometry(354, 26, kPreviewWidth, kPreviewHeight);
  panel->setAutoFillBackground(true);
  QPalette white = panel->palette();
  white.setColor(QPalette::Window, Qt::white);
  panel->setPalette(white);
  preview_ = new QLabel(panel);
  preview_->setObjectName(QStringLiteral("PreviewImage"));
  preview_->setGeometry(0, 0, kPreviewWidth, kPreviewHeight);
  preview_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  SetControlHelp(*preview_, QStringLiteral("The selected picture at its natural size."), kHelpContext);
  SetControlHelp(*panel, QStringLiteral("The selected picture at its natural size."), kHelpContext);
  folderCaption_ = new QLabel(this);
  folderCaption_->setObjectName(QStringLiteral("FolderCaption"));
  folderCaption_->setGeometry(8, 248, kClientWidth - 16, 16);

  TDialogBar* bar = AddBottomBar(kHelpContext, 256, 336);
  none_ = new QPushButton(QStringLiteral("None"), bar);
  none_->setObjectName(QStringLiteral("NoneButton"));
  none_->setGeometry(176, 12, 75, 25);
  SetControlHelp(*bar->OkButton(), QStringLiteral("Makes the selected picture the card's background."), kHelpContext);
  SetControlHelp(*bar->CancelButton(), QStringLiteral("Closes the dialog and keeps the background as it was."),
                 kHelpContext);
  SetControlHelp(*none_, QStringLiteral("Removes the background: the card shows no picture behind its objects."),
                 kHelpContext);
  SetControlHelp(*bar->HelpButton(), QStringLiteral("Opens the help page of this dialog."), kHelpContext);
  SetControlHelp(*bar->WhatsThisButton(),
                 QStringLiteral("What's this? Click this button, then click any control to read what it does."),
                 kHelpContext);
  connect(none_, &QPushButton::clicked, this, &TLoadBackGround::NoneButtonClick);

  // On the selection, not the current item: a click makes the item current before it selects it.
  connect(files_, &QListWidget::itemSelectionChanged, this, &TLoadBackGround::FileListBox1Change);
  connect(folders_, &QListWidget::itemActivated, this, &TLoadBackGround::FolderActivated);
  connect(drives_, &QComboBox::activated, this, [this](int index) { SetFolder(drives_->itemData(index).toString()); });

  FillDrives();
  SetFolder(ProgramPath(QStringLiteral("BG")));
  setAcceptDrops(true);
  CenterForm(*this);
}

namespace {

// The one local picture a drag carries, of any kind the folder lists; empty otherwise.
QString DroppedArt(const QMimeData* data) {
  if (!data || !data->hasUrls() || data->urls().size() != 1 || !data->urls().first().isLocalFile()) return {};
  const QString path = data->urls().first().toLocalFile();
  return IsPictureFile(QFileInfo(path)) ? path : QString();
}

}  // namespace

void TLoadBackGround::dragEnterEvent(QDragEnterEvent* event) {
  if (!DroppedArt(event->mimeData()).isEmpty()) event->acceptProposedAction();
}

void TLoadBackGround::dragMoveEvent(QDragMoveEvent* event) {
  if (!DroppedArt(event->mimeData()).isEmpty())
    event->acceptProposedAction();
  else
    event->ignore();
}

void TLoadBackGround::dropEvent(QDropEvent* event) {
  const QString file = DroppedArt(event->mimeData());
  if (file.isEmpty()) return;
  event->acceptProposedAction();
  AddToArtFolder(file);
}

bool TLoadBackGround::AddToArtFolder(const QString& file) {
  const QString folder = ProgramPath(QStringLiteral("BG"));
  QDir().mkpath(folder);
  const QFileInfo source(file);
  QString name = source.fileName();
  if (QFileInfo(source.absolutePath()) != QFileInfo(folder)) {
    // A file of that name already there stays; the new one gets a number.
    for (int n = 2; QFileInfo::exists(ResolveCaseInsensitive(folder, name)); ++n)
      name = source.completeBaseName() + QStringLiteral(" (%1).").arg(n) + source.suffix();
    if (!QFile::copy(file, QDir(folder).filePath(name))) {
      UI().ShowInformation(QStringLiteral("Could not copy ") + QDir::toNativeSeparators(file) +
                           QStringLiteral(" into ") + QDir::toNativeSeparators(folder));
      return false;
    }
  }
  SetFolder(folder);
  return SelectFile(name);
}

// Several mounts can report the same root path, so each is added once. The root of the file system
// is put in even when the volume list lacks it, which leaves the box with at least one entry.
void TLoadBackGround::FillDrives() {
  QStringList roots;
  for (const QStorageInfo& volume : QStorageInfo::mountedVolumes())
    if (volume.isValid() && volume.isReady() && !roots.contains(volume.rootPath())) roots << volume.rootPath();
  if (!roots.contains(QDir::rootPath())) roots.prepend(QDir::rootPath());
  roots.sort();
  for (const QString& root : roots) drives_->addItem(style()->standardIcon(QStyle::SP_DriveHDIcon), root, root);
}

void TLoadBackGround::SetFolder(const QString& folder) {
  const QDir dir(folder);
  if (!dir.exists()) return;
  folder_ = dir.absolutePath();
  folderCaption_->setText(QDir::toNativeSeparators(folder_));

  // The volume the folder lies on: the longest root that holds it.
  int best = -1;
  for (int i = 0; i < drives_->count(); ++i) {
    const QString root = drives_->itemData(i).toString();
    if (folder_.startsWith(root) && (best < 0 || root.size() > drives_->itemData(best).toString().size())) best = i;
  }
  if (best >= 0) drives_->setCurrentIndex(best);

  folders_->clear();
  // The open folders from the root down to this one, then its sub-folders.
  QStringList chain;
  for (QDir up(folder_);;) {
    chain.prepend(up.absolutePath());
    if (up.isRoot() || !up.cdUp()) break;
  }
  const QIcon open = style()->standardIcon(QStyle::SP_DirOpenIcon);
  const QIcon closed = style()->standardIcon(QStyle::SP_DirIcon);
  for (int depth = 0; depth < chain.size(); ++depth) {
    const QString name = depth == 0 ? chain[depth] : QFileInfo(chain[depth]).fileName();
    auto* item = new QListWidgetItem(open, QString(depth * 2, QLatin1Char(' ')) + name, folders_);
    item->setData(Qt::UserRole, chain[depth]);
  }
  for (const QFileInfo& sub : dir.entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase)) {
    auto* item = new QListWidgetItem(closed, QString(chain.size() * 2, QLatin1Char(' ')) + sub.fileName(), folders_);
    item->setData(Qt::UserRole, sub.absoluteFilePath());
  }
  folders_->setCurrentRow(static_cast<int>(chain.size()) - 1);

  files_->clear();
  preview_->clear();
  for (const QFileInfo& file : dir.entryInfoList(QDir::Files, QDir::Name | QDir::IgnoreCase))
    if (IsPictureFile(file)) files_->addItem(file.fileName());
  files_->setCurrentRow(-1);
}

void TLoadBackGround::FolderActivated(QListWidgetItem* item) {
  // SetFolder clears the list and so deletes item. The path is a string of its own by then and
  // stays valid for the whole call.
  if (item) SetFolder(item->data(Qt::UserRole).toString());
}

bool TLoadBackGround::SelectFile(const QString& fileName) {
  for (int i = 0; i < files_->count(); ++i) {
    if (files_->item(i)->text().compare(fileName, Qt::CaseInsensitive) == 0) {
      // In the list's single selection mode, making a row current also selects it, so the preview
      // follows through FileListBox1Change.
      files_->setCurrentRow(i);
      return true;
    }
  }
  return false;
}

void TLoadBackGround::Preselect(const QString& backgroundFile) {
  if (backgroundFile.isEmpty()) return;
  const QFileInfo stored(backgroundFile);
  if (stored.isFile()) {
    // The folder is listed again only when it differs from the one shown.
    if (QDir(stored.absolutePath()) != QDir(folder_)) SetFolder(stored.absolutePath());
    SelectFile(stored.fileName());
    return;
  }
  // A card moved from another installation finds its picture by name.
  const QString name = StoredFileName(backgroundFile);
  if (name.isEmpty()) return;
  const QString bg = ProgramPath(QStringLiteral("BG"));
  // Checked before the folder is changed: when the picture is not in the background folder either,
  // the dialog stays where it was with nothing selected.
  if (!QFileInfo(ResolveCaseInsensitive(bg, name)).isFile()) return;
  if (QDir(bg) != QDir(folder_)) SetFolder(bg);
  SelectFile(name);
}

QString TLoadBackGround::SelectedFile() const {
  const QListWidgetItem* item = files_->currentItem();
  // An item can be current without being selected, and only a selected one counts as chosen.
  if (!item || !item->isSelected()) return {};
  return QDir(folder_).filePath(item->text());
}

void TLoadBackGround::FileListBox1Change() {
  const QString path = SelectedFile();
  if (path.isEmpty()) return;
  TPicture picture;
  const QString error = picture.LoadFromFile(path);
  // A load can also end without an error text and without a graphic; both cases empty the preview,
  // so that the previous picture is not taken for this one.
  if (!error.isEmpty() || !picture.HasGraphic()) {
    preview_->clear();
    UI().ShowError(QStringLiteral("Error loading file!"));
    return;
  }
  preview_->setPixmap(PreviewOf(*picture.Graphic()));
}

// The dialog stays open after the beep, so a result of kModalOk means that SelectedFile had a path
// to give.
void TLoadBackGround::accept() {
  if (SelectedFile().isEmpty()) {
    UI().Beep();
    return;
  }
  done(kModalOk);
}
