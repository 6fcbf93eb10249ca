// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the clip-art and texture browsers share: a drive list, a folder list
// and a file list of one folder's matching files on the left, a white
// preview panel on the right, the bottom bar, and a "What's this?" text on
// every control. Choosing a file hands its path to the subclass's preview.

#include "platform/widgets/DialogBar.h"

#include <QString>

class QComboBox;
class QFrame;
class QListWidget;

class TImageBrowserBase : public TModalDialog {
 public:
  // The folder shown; a folder that does not exist changes nothing.
  void SetFolder(const QString& folder);
  QString Folder() const { return folder_; }
  // Moves to the file's folder and selects the file there.
  void SelectFile(const QString& path);
  // The full path of the selected file; empty when none is selected.
  QString SelectedFileName() const;

  QComboBox* DriveCombo;
  QListWidget* FolderList;
  QListWidget* FileList;
  QFrame* PreviewPanel;

 protected:
  // The file list shows the folder's pictures of every kind the loader reads.
  TImageBrowserBase(QWidget* parent, const QString& caption, int helpContext, int listHeight);
  // A file was chosen in the list.
  virtual void PreviewFile(const QString& path) = 0;

 private:
  void FillDrives();
  void FillFolders();
  void FillFiles();

  QString folder_;
};
