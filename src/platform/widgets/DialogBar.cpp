// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/widgets/DialogBar.h"

#include "platform/widgets/Help.h"
#include "platform/widgets/Interaction.h"
#include "platform/widgets/NumberField.h"
#include "platform/widgets/WhatsThisHelp.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QTextEdit>
#include <QToolButton>
#include <QWhatsThis>

TDialogBarTexts TDialogBarTexts::Standard() {
  return {QStringLiteral("Click to accept and return to the previous screen"),
          QStringLiteral("Click to cancel and return to the previous screen"),
          QStringLiteral("Click to bring up Windows Help for the program")};
}

TDialogBar::TDialogBar(QDialog& dialog, int helpContext, int helpLeft, int whatsThisLeft, const TDialogBarTexts& texts)
    : QWidget(&dialog), helpContext_(helpContext) {
  setObjectName(QStringLiteral("Panel1"));
  setFixedHeight(kHeight);
  const auto button = [this](const QString& caption, int left) {
    auto* b = new QPushButton(caption, this);
    b->setObjectName(caption);
    b->setGeometry(left, 12, 75, 25);
    return b;
  };
  ok_ = button(QStringLiteral("Ok"), 16);
  ok_->setDefault(true);
  cancel_ = button(QStringLiteral("Cancel"), 96);
  help_ = button(QStringLiteral("Help"), helpLeft);
  whatsThis_ = new QToolButton(this);
  whatsThis_->setObjectName(QStringLiteral("WhatsThis"));
  whatsThis_->setIcon(WhatsThisIcon(palette()));
  whatsThis_->setGeometry(whatsThisLeft, 12, 25, 25);
  whatsThis_->setAutoRaise(true);
  SetWhatsThis(*ok_, texts.ok);
  SetWhatsThis(*cancel_, texts.cancel);
  SetWhatsThis(*help_, texts.help);
  connect(ok_, &QPushButton::clicked, &dialog, &QDialog::accept);
  connect(cancel_, &QPushButton::clicked, &dialog, &QDialog::reject);
  connect(help_, &QPushButton::clicked, this, [this] { ShowHelpContext(helpContext_); });
  connect(whatsThis_, &QToolButton::clicked, this, [] { QWhatsThis::enterWhatsThisMode(); });
}

QIcon WhatsThisIcon(const QPalette& palette) {
  QIcon icon;
  for (const int scale : {1, 2}) {
    QPixmap pixmap(16 * scale, 16 * scale);
    pixmap.setDevicePixelRatio(scale);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    QFont font(QStringLiteral("Liberation Sans"));
    font.setPixelSize(14);
    font.setBold(true);
    p.setFont(font);
    p.setPen(palette.color(QPalette::ButtonText));
    p.drawText(QRect(0, 0, 16, 16), Qt::AlignCenter, QStringLiteral("?"));
    p.end();
    icon.addPixmap(pixmap);
  }
  return icon;
}

TModalDialog::TModalDialog(QWidget* parent, const QString& caption, QSize clientSize, bool sizeable)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint) {
  setWindowTitle(caption);
  setFont(DialogFont());
  if (sizeable)
    resize(clientSize);
  else
    setFixedSize(clientSize);
}

void TModalDialog::accept() {
  if (TakeNumberFields(*this)) done(kModalOk);
}

TDialogBar* TModalDialog::AddBottomBar(int helpContext, int helpLeft, int whatsThisLeft, const TDialogBarTexts& texts) {
  bar_ = new TDialogBar(*this, helpContext, helpLeft, whatsThisLeft, texts);
  bar_->setGeometry(0, height() - TDialogBar::kHeight, width(), TDialogBar::kHeight);
  return bar_;
}

void TModalDialog::showEvent(QShowEvent* event) {
  if (bar_ && bar_->HelpContext() != 0) {
    for (QWidget* child : findChildren<QWidget*>()) {
      const QString text = child->whatsThis();
      if (!text.isEmpty() && WhatsThisTopic(text) == 0) child->setWhatsThis(WhatsThisText(text, bar_->HelpContext()));
    }
  }
  QDialog::showEvent(event);
}

void TModalDialog::resizeEvent(QResizeEvent* event) {
  QDialog::resizeEvent(event);
  if (bar_) bar_->setGeometry(0, height() - TDialogBar::kHeight, width(), TDialogBar::kHeight);
}

QFont DialogFont() {
  QFont font(QStringLiteral("Arial"));
  font.setPixelSize(11);
  return font;
}

void CenterOverMainWindow(QWidget& window) {
  QWidget* main = UserInteraction::MainWindow();
  if (!main || main == &window) return;
  const QRect m = main->frameGeometry();
  const QSize size = window.frameGeometry().size();
  window.move(m.left() + (m.width() - size.width()) / 2, m.top() + (m.height() - size.height()) / 2);
}

namespace {

// Sizes the open list of a drop-down to the screen it opens on.
class TNarrowDropDown : public QObject {
 public:
  explicit TNarrowDropDown(QComboBox& box) : QObject(&box), box_(box) {}

  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Show || event->type() == QEvent::Move) {
      auto* list = static_cast<QWidget*>(watched);
      const QScreen* screen = box_.screen();
      const int third = screen ? screen->availableGeometry().width() / 3 : 0;
      if (third > 0) list->setMaximumWidth(std::max(third, box_.width()));
    }
    return false;
  }

 private:
  QComboBox& box_;
};

}  // namespace

void KeepDropDownNarrow(QComboBox& box) {
  QAbstractItemView* view = box.view();
  view->setTextElideMode(Qt::ElideRight);
  QWidget* list = view->window();
  auto* narrow = new TNarrowDropDown(box);
  list->installEventFilter(narrow);
  // Entries show whole as their tool tips.
  QAbstractItemModel* model = box.model();
  QObject::connect(model, &QAbstractItemModel::rowsInserted, &box, [model](const QModelIndex&, int first, int last) {
    for (int row = first; row <= last; ++row) {
      const QModelIndex index = model->index(row, 0);
      model->setData(index, model->data(index, Qt::DisplayRole), Qt::ToolTipRole);
    }
  });
}

QMenu* CreateWhatsThisMenu(QWidget& control) {
  QMenu* menu = nullptr;
  if (auto* edit = qobject_cast<QLineEdit*>(&control))
    menu = edit->createStandardContextMenu();
  else if (auto* plain = qobject_cast<QPlainTextEdit*>(&control))
    menu = plain->createStandardContextMenu();
  else if (auto* rich = qobject_cast<QTextEdit*>(&control))
    menu = rich->createStandardContextMenu();
  if (menu)
    menu->addSeparator();
  else
    menu = new QMenu(&control);
  QAction* action = menu->addAction(QStringLiteral("What's this?"));
  QObject::connect(action, &QAction::triggered, &control, [&control] {
    QWhatsThis::showText(control.mapToGlobal(control.rect().center()), control.whatsThis(), &control);
  });
  return menu;
}

void SetWhatsThis(QWidget& control, const QString& text) {
  control.setWhatsThis(text);
  control.setContextMenuPolicy(Qt::CustomContextMenu);
  QObject::connect(&control, &QWidget::customContextMenuRequested, &control, [&control](const QPoint& pos) {
    QMenu* menu = CreateWhatsThisMenu(control);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(control.mapToGlobal(pos));
  });
}
