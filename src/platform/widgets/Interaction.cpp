// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/widgets/Interaction.h"

#include "platform/graphics/Graphics.h"
#include "platform/widgets/Menus.h"

#include <QApplication>
#include <QColorDialog>
#include <QDialog>
#include <QFileDialog>
#include <QFontDatabase>
#include <QFontDialog>
#include <QFontInfo>
#include <QGridLayout>
#include <QIcon>
#include <QMenu>
#include <QMessageBox>
#include <QPixmap>
#include <QPointer>
#include <QPushButton>

namespace {
std::unique_ptr<UserInteraction>& Current() {
  static std::unique_ptr<UserInteraction> current = std::make_unique<UserInteraction>();
  return current;
}
QPointer<QWidget>& Main() {
  static QPointer<QWidget> main;
  return main;
}
}  // namespace

UserInteraction& UI() { return *Current(); }

std::unique_ptr<UserInteraction> SetUI(std::unique_ptr<UserInteraction> service) {
  auto previous = std::move(Current());
  Current() = service ? std::move(service) : std::make_unique<UserInteraction>();
  return previous;
}

QWidget* UserInteraction::MainWindow() { return Main().data(); }
void UserInteraction::SetMainWindow(QWidget* window) { Main() = window; }

void UserInteraction::ShowInformation(const QString& text) {
  QMessageBox::information(MainWindow(), QStringLiteral("Information"), text);
}

void UserInteraction::ShowError(const QString& text) {
  QMessageBox::critical(MainWindow(), QApplication::applicationDisplayName(), text);
}

bool UserInteraction::AskYesNo(const QString& text, const QString& caption) {
  return QMessageBox::question(MainWindow(), caption, text, QMessageBox::Yes | QMessageBox::No) == QMessageBox::Yes;
}

TYesNoCancel UserInteraction::AskYesNoCancel(const QString& text, const QString& caption) {
  QMessageBox box(QMessageBox::Question, caption, text, QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel,
                  MainWindow());
  box.setDefaultButton(QMessageBox::Yes);
  box.setEscapeButton(QMessageBox::Cancel);
  switch (box.exec()) {
    case QMessageBox::Yes: return TYesNoCancel::Yes;
    case QMessageBox::No: return TYesNoCancel::No;
    default: return TYesNoCancel::Cancel;
  }
}

int UserInteraction::AskChoice(const QString& text, const QString& caption, const QStringList& answers,
                               int defaultAnswer) {
  if (answers.isEmpty()) return -1;
  QMessageBox box(QMessageBox::Question, caption, text, QMessageBox::NoButton, MainWindow());
  QList<QAbstractButton*> buttons;
  for (qsizetype i = 0; i < answers.size(); ++i) {
    const bool last = i == answers.size() - 1;
    buttons << box.addButton(answers[i], last ? QMessageBox::RejectRole : QMessageBox::AcceptRole);
  }
  box.setDefaultButton(qobject_cast<QPushButton*>(buttons.value(defaultAnswer, buttons.first())));
  box.setEscapeButton(buttons.last());
  box.exec();
  const qsizetype chosen = buttons.indexOf(box.clickedButton());
  return static_cast<int>(chosen < 0 ? answers.size() - 1 : chosen);
}

void UserInteraction::Beep() { QApplication::beep(); }

bool UserInteraction::ChooseColor(TColor& color) {
  const QColor chosen = QColorDialog::getColor(ToQColor(color), MainWindow());
  if (!chosen.isValid()) return false;
  color = FromQColor(chosen);
  return true;
}

namespace {

// The plainest style of a family with the weight and slant asked for: of those
// that match, the one with the shortest name ("Book" rather than "Condensed").
QString FaceOf(const QString& family, bool bold, bool italic) {
  QString best;
  for (const QString& style : QFontDatabase::styles(family)) {
    const int weight = QFontDatabase::weight(family, style);
    if (QFontDatabase::italic(family, style) != italic) continue;
    if (weight != (bold ? QFont::Bold : QFont::Normal)) continue;
    if (best.isEmpty() || style.size() < best.size()) best = style;
  }
  return best;
}

}  // namespace

bool UserInteraction::ChooseFont(TFont& font) {
  bool ok = false;
  QFont initial(font.Name());
  // The dialog lists installed families only; a name that fontconfig stands in
  // for (Arial by Liberation Sans) is shown as the family that draws it, and
  // keeps its own name unless the user picks another family.
  const QString drawnBy = QFontInfo(initial).family();
  initial.setFamily(drawnBy);
  initial.setPointSize(std::max(1, font.Size()));
  initial.setBold(font.HasStyle(fsBold));
  initial.setItalic(font.HasStyle(fsItalic));
  initial.setUnderline(font.HasStyle(fsUnderline));
  initial.setStrikeOut(font.HasStyle(fsStrikeOut));
  // Name the face, so that the dialog does not fall back on the family's first
  // style (an oblique one, for some stand-in families) when its styles have no
  // "Normal".
  const QString face = FaceOf(drawnBy, font.HasStyle(fsBold), font.HasStyle(fsItalic));
  if (!face.isEmpty()) initial.setStyleName(face);
  // The font dialog with effects: besides the font's own styles, its colour.
  QFontDialog dialog(initial, MainWindow());
  dialog.setOption(QFontDialog::DontUseNativeDialog);
  TColor color = font.Color();
  auto* colorButton = new QPushButton(QStringLiteral("&Color..."), &dialog);
  colorButton->setObjectName(QStringLiteral("FontColorButton"));
  const auto showColor = [colorButton, &color] {
    QPixmap swatch(16, 16);
    swatch.fill(ToQColor(color));
    colorButton->setIcon(QIcon(swatch));
  };
  showColor();
  QObject::connect(colorButton, &QPushButton::clicked, &dialog, [this, &color, showColor] {
    if (ChooseColor(color)) showColor();
  });
  if (auto* grid = qobject_cast<QGridLayout*>(dialog.layout()))
    grid->addWidget(colorButton, grid->rowCount(), 0, Qt::AlignLeft);
  else if (dialog.layout())
    dialog.layout()->addWidget(colorButton);
  ok = dialog.exec() == QDialog::Accepted;
  if (!ok) return false;
  const QFont chosen = dialog.selectedFont();
  font.SetColor(color);
  if (chosen.family() != drawnBy) font.SetName(chosen.family());
  font.SetSize(chosen.pointSize() > 0 ? chosen.pointSize() : font.Size());
  TFontStyles style = 0;
  if (chosen.bold()) style |= FontStyleBit(fsBold);
  if (chosen.italic()) style |= FontStyleBit(fsItalic);
  if (chosen.underline()) style |= FontStyleBit(fsUnderline);
  if (chosen.strikeOut()) style |= FontStyleBit(fsStrikeOut);
  font.SetStyle(style);
  return true;
}

QString ToQtFilter(const QString& filter) {
  const QStringList parts = filter.split(QLatin1Char('|'));
  QStringList out;
  for (int i = 0; i + 1 < parts.size(); i += 2)
    out << QStringLiteral("%1 (%2)").arg(parts[i], QString(parts[i + 1]).replace(QLatin1Char(';'), QLatin1Char(' ')));
  return out.join(QStringLiteral(";;"));
}

QString UserInteraction::OpenFileName(const FileDialogOptions& options) {
  QFileDialog dialog(MainWindow(), options.title, options.folder, ToQtFilter(options.filter));
  dialog.setAcceptMode(QFileDialog::AcceptOpen);
  dialog.setFileMode(options.mustExist ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
  if (!options.fileName.isEmpty()) dialog.selectFile(options.fileName);
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
  return dialog.selectedFiles().first();
}

QString UserInteraction::SaveFileName(const FileDialogOptions& options) {
  QFileDialog dialog(MainWindow(), options.title, options.folder, ToQtFilter(options.filter));
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  dialog.setDefaultSuffix(options.defaultExtension);
  if (!options.promptOverwrite) dialog.setOption(QFileDialog::DontConfirmOverwrite);
  if (!options.fileName.isEmpty()) dialog.selectFile(options.fileName);
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
  return dialog.selectedFiles().first();
}

int UserInteraction::ShowModal(QDialog& dialog) { return dialog.exec(); }

void UserInteraction::PopupMenu(TPopupMenu& menu, QPoint screenPos) {
  QMenu qmenu(MainWindow());
  FillQMenu(qmenu, menu.Items());
  if (!qmenu.isEmpty()) qmenu.exec(screenPos);
}
