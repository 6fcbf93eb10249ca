// SPDX-License-Identifier: GPL-3.0-or-later
#include "print/HiddenTextList.h"

#include "core/Kvbasepnl.h"
#include "core/Kvgraphc.h"
#include "core/Kvhandle.h"
#include "platform/widgets/DialogBar.h"
#include "platform/widgets/Interaction.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

std::vector<THiddenTextEntry> FindHiddenText(const TKvBasePanel& panel) {
  std::vector<THiddenTextEntry> found;
  for (TKvGraphicControl* object : panel.Objects()) {
    const int hidden = object->HiddenTextLines();
    if (hidden <= 0) continue;
    const QString lines = hidden == 1 ? QStringLiteral("1 line") : QStringLiteral("%1 lines").arg(hidden);
    found.push_back({object, QStringLiteral("%1: %2 below the bottom edge").arg(object->Describe(), lines)});
  }
  return found;
}

THiddenTextList::THiddenTextList(TKvBasePanel& panel, std::vector<THiddenTextEntry> entries, QWidget* parent)
    : QDialog(parent), panel_(panel), entries_(std::move(entries)) {
  setObjectName(QStringLiteral("HiddenTextList"));
  setWindowTitle(QStringLiteral("Text That Will Not Print"));
  setFont(DialogFont());
  Caption = new QLabel(QStringLiteral("Some text has no room in its object and will not print:"), this);
  Caption->setWordWrap(true);
  List = new QListWidget(this);
  List->setObjectName(QStringLiteral("List"));
  for (const THiddenTextEntry& entry : entries_) List->addItem(entry.text);
  GoToButton = new QPushButton(QStringLiteral("Go to"), this);
  GoToButton->setObjectName(QStringLiteral("GoToButton"));
  PrintButton = new QPushButton(QStringLiteral("Print Anyway"), this);
  PrintButton->setObjectName(QStringLiteral("PrintButton"));
  CancelButton = new QPushButton(QStringLiteral("Cancel"), this);
  CancelButton->setObjectName(QStringLiteral("CancelButton"));
  GoToButton->setDefault(true);
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(GoToButton);
  buttons->addStretch(1);
  buttons->addWidget(PrintButton);
  buttons->addWidget(CancelButton);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(Caption);
  layout->addWidget(List, 1);
  layout->addLayout(buttons);
  resize(420, 240);
  const auto update = [this] {
    const int row = List->currentRow();
    GoToButton->setEnabled(row >= 0 && entries_[static_cast<std::size_t>(row)].object);
  };
  connect(List, &QListWidget::currentRowChanged, this, update);
  connect(List, &QListWidget::itemDoubleClicked, this, [this] { GoTo(); });
  connect(GoToButton, &QPushButton::clicked, this, &THiddenTextList::GoTo);
  connect(PrintButton, &QPushButton::clicked, this, [this] { done(kModalOk); });
  connect(CancelButton, &QPushButton::clicked, this, [this] { done(kModalCancel); });
  if (!entries_.empty()) List->setCurrentRow(0);
  update();
}

void THiddenTextList::GoTo() {
  const int row = List->currentRow();
  if (row < 0 || !entries_[static_cast<std::size_t>(row)].object) return;
  TKvHandle& handle = panel_.Handle();
  handle.DeselectAll();
  handle.Select(entries_[static_cast<std::size_t>(row)].object);
  done(kGoTo);
}

bool ConfirmHiddenText(TKvBasePanel& panel) {
  std::vector<THiddenTextEntry> hidden = FindHiddenText(panel);
  if (hidden.empty()) return true;
  THiddenTextList list(panel, std::move(hidden), UserInteraction::MainWindow());
  return UI().ShowModal(list) == kModalOk;
}
