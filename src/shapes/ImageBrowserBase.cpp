// SPDX-License-Identifier: GPL-3.0-or-later
#include "shapes/ImageBrowserBase.h"

#include "platform/graphics/PictureFiles.h"

#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QListWidget>
#include <QStorageInfo>

namespace {

// The folder an entry of the folder list stands for.
constexpr int kPathRole = Qt::UserRole;

}  // namespace

TImageBrowserBase::TImageBrowserBase(QWidget* parent, const QString& caption, int helpContext, int listHeight)
    : TModalDialog(parent, caption, QSize(634, 286), false) {
  DriveCombo = new QComboBox(this);
  DriveCombo->setObjectName(QStringLiteral("DriveCombo"));
  DriveCombo->setGeometry(8, 8, 170, 22);
  FolderList = new QListWidget(this);
  FolderList->setObjectName(QStringLiteral("FolderList"));
  FolderList->setGeometry(8, 34, 170, listHeight);
  FileList = new QListWidget(this);
  FileList->setObjectName(QStringLiteral("FileList"));
  // Wide enough for the names pictures usually have; a longer one is cut in its middle, keeping its
  // extension, and shows whole as its tool tip.
  FileList->setGeometry(184, 8, 200, 217);
  FileList->setTextElideMode(Qt::ElideMiddle);
  FileList->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  PreviewPanel = new QFrame(this);
  PreviewPanel->setObjectName(QStringLiteral("PreviewPanel"));
  PreviewPanel->setGeometry(392, 8, 233, 217);
  PreviewPanel->setFrameShape(QFrame::Box);
  PreviewPanel->setLineWidth(1);
  PreviewPanel->setAutoFillBackground(true);
  QPalette white = PreviewPanel->palette();
  white.setColor(QPalette::Window, Qt::white);
  PreviewPanel->setPalette(white);

  SetWhatsThis(*DriveCombo, QStringLiteral("Click here to select a drive"));
  SetWhatsThis(*FolderList, QStringLiteral("Click here to select a directory"));
  SetWhatsThis(*FileList, QStringLiteral("Click here to select a file"));
  AddBottomBar(helpContext, 500, 600);

  connect(DriveCombo, &QComboBox::activated, this,
          [this](int index) { SetFolder(DriveCombo->itemData(index).toString()); });
  connect(FolderList, &QListWidget::itemActivated, this,
          [this](QListWidgetItem* item) { SetFolder(item->data(kPathRole).toString()); });
  connect(FileList, &QListWidget::currentRowChanged, this, [this](int row) {
    if (row >= 0) PreviewFile(SelectedFileName());
  });
  // A double click (or Enter) on a file takes it, as Ok does.
  connect(FileList, &QListWidget::itemActivated, this, [this] { accept(); });

  FillDrives();
  SetFolder(QDir::currentPath());
  CenterOverMainWindow(*this);
}

void TImageBrowserBase::FillDrives() {
  DriveCombo->clear();
  for (const QStorageInfo& volume : QStorageInfo::mountedVolumes())
    if (volume.isValid() && volume.isReady()) DriveCombo->addItem(volume.rootPath(), volume.rootPath());
}

void TImageBrowserBase::SetFolder(const QString& folder) {
  const QFileInfo info(folder);
  if (folder.isEmpty() || !info.isDir()) return;
  folder_ = QDir::cleanPath(info.absoluteFilePath());
  const QStorageInfo volume(folder_);
  const int drive = DriveCombo->findData(volume.rootPath());
  if (drive >= 0) DriveCombo->setCurrentIndex(drive);
  FillFolders();
  FillFiles();
}

void TImageBrowserBase::FillFolders() {
  FolderList->clear();
  // The way down from the root to the folder, then the folder's own sub-folders, each level indented.
  QStringList chain;
  for (QDir dir(folder_);;) {
    chain.prepend(dir.absolutePath());
    if (dir.isRoot() || !dir.cdUp()) break;
  }
  int depth = 0;
  for (const QString& path : chain) {
    const QString name = QDir(path).isRoot() ? path : QFileInfo(path).fileName();
    auto* item = new QListWidgetItem(QString(depth * 2, QLatin1Char(' ')) + name, FolderList);
    item->setData(kPathRole, path);
    ++depth;
  }
  FolderList->setCurrentRow(FolderList->count() - 1);
  const QDir dir(folder_);
  for (const QString& sub : dir.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase)) {
    auto* item = new QListWidgetItem(QString(depth * 2, QLatin1Char(' ')) + sub, FolderList);
    item->setData(kPathRole, dir.absoluteFilePath(sub));
  }
}

void TImageBrowserBase::FillFiles() {
  const QSignalBlocker quiet(FileList);
  FileList->clear();
  QDir dir(folder_);
  const QFileInfoList files = dir.entryInfoList(QDir::Files, QDir::Name | QDir::IgnoreCase);
  for (const QFileInfo& f : files) {
    if (!IsPictureFile(f)) continue;
    auto* item = new QListWidgetItem(f.fileName(), FileList);
    item->setToolTip(f.fileName());
  }
  FileList->setCurrentRow(-1);
}

void TImageBrowserBase::SelectFile(const QString& path) {
  const QFileInfo info(path);
  if (!info.isFile()) return;
  SetFolder(info.absolutePath());
  const auto found = FileList->findItems(info.fileName(), Qt::MatchFixedString | Qt::MatchCaseSensitive);
  if (!found.isEmpty()) FileList->setCurrentItem(found.first());
}

QString TImageBrowserBase::SelectedFileName() const {
  const QListWidgetItem* item = FileList->currentItem();
  if (!item || FileList->currentRow() < 0) return {};
  return QDir(folder_).absoluteFilePath(item->text());
}
