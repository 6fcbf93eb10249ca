// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The multi-line text editor: a word-wrapping memo that fills the dialog
// above its bottom bar. Typing stops at 254 characters; a longer text put in
// by the caller is shown whole.

#include "platform/widgets/DialogBar.h"

#include <QPlainTextEdit>
#include <QStringList>

class TFont;

// A memo whose typed and pasted input stops at a number of characters, a line
// break counting as the two characters (CR LF) it takes in the text.
class TLimitedMemo : public QPlainTextEdit {
 public:
  explicit TLimitedMemo(QWidget* parent = nullptr) : QPlainTextEdit(parent) {}

  int MaxLength() const { return maxLength_; }
  void SetMaxLength(int length) { maxLength_ = length; }
  // The text's length as the limit counts it.
  int TextLength() const;

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void insertFromMimeData(const QMimeData* source) override;

 private:
  // How many characters may still be typed over the current selection.
  int Room() const;

  int maxLength_ = 0;  // 0: no limit
};

class TMultiLineTextEditor : public TModalDialog {
 public:
  static constexpr int kHelpContext = 40001;
  static constexpr int kMaxTyped = 254;

  explicit TMultiLineTextEditor(QWidget* parent = nullptr);

  void SetMemoFont(const TFont& font);
  void SetLines(const QStringList& lines);
  QStringList Lines() const;

  TLimitedMemo* Memo;

 protected:
  void resizeEvent(QResizeEvent* event) override;
};
