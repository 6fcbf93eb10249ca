// SPDX-License-Identifier: GPL-3.0-or-later
#include "print/PrePrintDialog.h"

#include "core/Kvbasepnl.h"
#include "core/Kvhandle.h"
#include "platform/widgets/Interaction.h"
#include "platform/widgets/WhatsThisHelp.h"

#include <QLabel>
#include <QListWidget>
#include <QPushButton>

TPrePrintCheckDialog::TPrePrintCheckDialog(std::vector<TPrePrintFinding> findings, TKvBasePanel& panel, QWidget* parent)
    : TModalDialog(parent, QStringLiteral("Pre-Print Check"), QSize(440, 260), false),
      findings_(std::move(findings)),
      panel_(panel) {
  setObjectName(QStringLiteral("PrePrintCheck"));
  auto* heading = new QLabel(QStringLiteral("These may not print well at a print shop:"), this);
  heading->setGeometry(12, 8, 416, 18);
  FindingList = new QListWidget(this);
  FindingList->setObjectName(QStringLiteral("FindingList"));
  FindingList->setGeometry(12, 30, 416, 180);
  for (const TPrePrintFinding& f : findings_) FindingList->addItem(f.text);
  SetControlHelp(*FindingList,
                 QStringLiteral("Pictures below 300 pixels per inch where they print, objects across the safe "
                                "area's edge that do not reach the trim, lines thinner than 0.25 pt and text "
                                "smaller than 6 pt."),
                 kHelpContext);
  GoToButton = new QPushButton(QStringLiteral("&Go to"), this);
  GoToButton->setObjectName(QStringLiteral("GoToButton"));
  GoToButton->setGeometry(12, 222, 96, 26);
  SetControlHelp(*GoToButton, QStringLiteral("Selects the object on the card, so that you can mend it."), kHelpContext);
  ExportAnywayButton = new QPushButton(QStringLiteral("&Export Anyway"), this);
  ExportAnywayButton->setObjectName(QStringLiteral("ExportAnywayButton"));
  ExportAnywayButton->setGeometry(228, 222, 112, 26);
  ExportAnywayButton->setDefault(true);
  CancelButton = new QPushButton(QStringLiteral("Cancel"), this);
  CancelButton->setObjectName(QStringLiteral("CancelButton"));
  CancelButton->setGeometry(348, 222, 80, 26);
  connect(GoToButton, &QPushButton::clicked, this, &TPrePrintCheckDialog::GoToClick);
  connect(ExportAnywayButton, &QPushButton::clicked, this, [this] { done(kModalOk); });
  connect(CancelButton, &QPushButton::clicked, this, [this] { done(kModalCancel); });
  connect(FindingList, &QListWidget::currentRowChanged, this, &TPrePrintCheckDialog::Enable);
  connect(FindingList, &QListWidget::itemDoubleClicked, this, &TPrePrintCheckDialog::GoToClick);
  if (!findings_.empty()) FindingList->setCurrentRow(0);
  Enable();
  CenterOverMainWindow(*this);
}

void TPrePrintCheckDialog::Enable() {
  const int row = FindingList->currentRow();
  GoToButton->setEnabled(row >= 0 && row < static_cast<int>(findings_.size()) &&
                         findings_[static_cast<std::size_t>(row)].object != nullptr);
}

void TPrePrintCheckDialog::GoToClick() {
  const int row = FindingList->currentRow();
  if (row < 0 || row >= static_cast<int>(findings_.size())) return;
  TKvGraphicControl* object = findings_[static_cast<std::size_t>(row)].object;
  if (!object) return;
  panel_.Handle().DeselectAll();
  panel_.Handle().Select(object);
  done(kModalGoTo);
}
