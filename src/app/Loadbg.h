// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The background art dialog: lists the bitmaps and metafiles of a folder
// (the program's "bg" folder to begin with), previews the one selected at
// its natural size, and closes with Ok (a file is chosen), None (no
// background) or Cancel.

#include "platform/widgets/DialogBar.h"

class QComboBox;
class QDragEnterEvent;
class QDragMoveEvent;
class QDropEvent;
class QLabel;
class QListWidget;
class QListWidgetItem;
class QPushButton;

class TLoadBackGround : public TModalDialog {
 public:
  static constexpr int kHelpContext = 2101;
  // The modal result of "None".
  static constexpr int kModalNone = 99;
  static constexpr int kPreviewWidth = 233;
  static constexpr int kPreviewHeight = 217;

  explicit TLoadBackGround(QWidget* parent);

  // Lists a folder: its files matching "*.BMP;*.WMF" (in any letter case) and its sub-folders.
  void SetFolder(const QString& folder);
  QString Folder() const { return folder_; }
  // Selects the card's background picture: where it lies when it still exists,
  // else a file of the same name in the program's background folder.
  void Preselect(const QString& backgroundFile);
  // Selects a file of the listed folder by name, without regard to case; false when there is none.
  bool SelectFile(const QString& fileName);
  // The full path of the selected file; empty when none is selected.
  QString SelectedFile() const;

  // Copies a bitmap or metafile into the program's background folder (under a
  // new name when another file has its name), lists that folder and selects
  // the copy: what a file dropped on the dialog does. False, after the
  // message, when it cannot be copied.
  bool AddToArtFolder(const QString& file);

  // "Ok" with no file selected only beeps.
  void accept() override;
  void NoneButtonClick() { done(kModalNone); }

  QComboBox& DriveComboBox1() const { return *drives_; }
  QListWidget& DirectoryListBox1() const { return *folders_; }
  QListWidget& FileListBox1() const { return *files_; }
  QLabel& PreviewImage() const { return *preview_; }
  QPushButton& NoneButton() const { return *none_; }

 protected:
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dragMoveEvent(QDragMoveEvent* event) override;
  void dropEvent(QDropEvent* event) override;

 private:
  void FileListBox1Change();
  void FillDrives();
  void FolderActivated(QListWidgetItem* item);

  QString folder_;
  QComboBox* drives_ = nullptr;
  QListWidget* folders_ = nullptr;
  QListWidget* files_ = nullptr;
  QLabel* folderCaption_ = nullptr;
  QLabel* preview_ = nullptr;
  QPushButton* none_ = nullptr;
};

// The name part of a stored path, which may come from another system and use backslashes.
QString StoredFileName(const QString& path);
