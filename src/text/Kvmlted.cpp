// SPDX-License-Identifier: GPL-3.0-or-later
#include "text/Kvmlted.h"

#include "platform/graphics/Graphics.h"

#include <QKeyEvent>
#include <QMimeData>
#include <QTextCursor>
#include <QTextDocumentFragment>
#include <limits>

namespace {
// A line break is one character in the memo and counts as two: "ab\nc" has 4 characters and a
// length of 5.
int LimitLength(const QString& text) { return static_cast<int>(text.size() + text.count(QLatin1Char('\n'))); }
}  // namespace

int TLimitedMemo::TextLength() const { return LimitLength(toPlainText()); }

// The selection counts as free, since input replaces it: with a limit of 254, a text of 250 and 10
// selected, 14 remain. The result is negative when the caller put in a longer text.
int TLimitedMemo::Room() const {
  if (maxLength_ <= 0) return std::numeric_limits<int>::max();
  const QString selected = textCursor().selection().toPlainText();
  return maxLength_ - (TextLength() - LimitLength(selected));
}

void TLimitedMemo::keyPressEvent(QKeyEvent* event) {
  const bool lineBreak = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
  const QString text = event->text();
  const bool inserts =
      lineBreak || (!text.isEmpty() && text.at(0).isPrint() && !(event->modifiers() & Qt::ControlModifier));
  // With one character of room a letter still fits but a line break does not. A refused key is
  // accepted so that it does not travel on to the dialog; keys that insert nothing, such as
  // Backspace, pass through.
  if (inserts && (lineBreak ? 2 : LimitLength(text)) > Room()) {
    event->accept();
    return;
  }
  QPlainTextEdit::keyPressEvent(event);
}

void TLimitedMemo::insertFromMimeData(const QMimeData* source) {
  if (!source->hasText()) return;
  QString text = source->text();
  text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  int room = Room();
  int keep = 0;
  // Keeps the longest beginning that fits: with room for 3, "ab\ncd" is cut to "ab", because the
  // break needs 2 and only 1 is left.
  for (; keep < text.size() && room > 0; ++keep) {
    const int cost = text.at(keep) == QLatin1Char('\n') ? 2 : 1;
    if (cost > room) break;
    room -= cost;
  }
  if (keep > 0) textCursor().insertText(text.left(keep));
}

TMultiLineTextEditor::TMultiLineTextEditor(QWidget* parent)
    // An outer size of 342 x 243 with a sizeable frame and a caption leaves this client area.
    : TModalDialog(parent, QStringLiteral("Multi-line Text Editor"), QSize(334, 216), true) {
  setObjectName(QStringLiteral("MultiLineTextEditor"));
  Memo = new TLimitedMemo(this);
  Memo->setObjectName(QStringLiteral("Memo"));
  Memo->setLineWrapMode(QPlainTextEdit::WidgetWidth);
  Memo->setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
  Memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  Memo->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  Memo->SetMaxLength(kMaxTyped);
  Memo->setTabChangesFocus(true);
  SetWhatsThis(
      *Memo, QStringLiteral("Enter the multi-line text here. You will be able to enter a maximum of 255 characters."));
  AddBottomBar(kHelpContext, 206, 284);
  Memo->setGeometry(0, 0, width(), height() - TDialogBar::kHeight);
  Memo->setFocus();
  CenterOverMainWindow(*this);
}

void TMultiLineTextEditor::resizeEvent(QResizeEvent* event) {
  TModalDialog::resizeEvent(event);
  // The lower bound of 0 keeps a dialog shorter than its bottom bar from giving the memo a
  // negative height.
  Memo->setGeometry(0, 0, width(), std::max(0, height() - TDialogBar::kHeight));
}

void TMultiLineTextEditor::SetMemoFont(const TFont& font) {
  QFont qfont = font.ToQFont();
  Memo->setFont(qfont);
  QPalette palette = Memo->palette();
  // A QFont carries no colour, so the text colour goes in through the palette.
  palette.setColor(QPalette::Text, ToQColor(font.Color()));
  Memo->setPalette(palette);
}

void TMultiLineTextEditor::SetLines(const QStringList& lines) { Memo->setPlainText(lines.join(QLatin1Char('\n'))); }

// Inverse of SetLines except for one final break: "a\nb\n" gives "a" and "b", and "a\n\n" gives
// "a" and an empty line.
QStringList TMultiLineTextEditor::Lines() const {
  const QString text = Memo->toPlainText();
  if (text.isEmpty()) return {};
  QStringList lines = text.split(QLatin1Char('\n'));
  // A break after the last line ends that line; it does not start an empty one.
  if (lines.last().isEmpty()) lines.removeLast();
  return lines;
}
