// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/About.h"

#include "app/ToolIcons.h"

#include <QGridLayout>
#include <QLabel>
#include <QPushButton>

// CustomizeWindowHint switches off the default window decorations, so only those named here are
// asked for: a title bar, without a close button.
TAboutBox::TAboutBox(QWidget* parent) : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint) {
  setObjectName(QStringLiteral("AboutBox"));
  setWindowTitle(QStringLiteral("About Orvanel"));
  auto* grid = new QGridLayout(this);
  grid->setContentsMargins(16, 16, 16, 12);
  grid->setHorizontalSpacing(16);
  auto* picture = new QLabel(this);
  picture->setObjectName(QStringLiteral("ProgramIcon"));
  picture->setPixmap(ProgramPicture(64));
  grid->addWidget(picture, 0, 0, 3, 1, Qt::AlignTop);
  auto* name = new QLabel(QStringLiteral("Orvanel"), this);
  QFont bold = name->font();
  bold.setBold(true);
  bold.setPointSize(bold.pointSize() + 4);
  name->setFont(bold);
  grid->addWidget(name, 0, 1);
  auto* version = new QLabel(QStringLiteral("Version 2.2b"), this);
  version->setObjectName(QStringLiteral("Version"));
  grid->addWidget(version, 1, 1);
  auto* platform = new QLabel(QStringLiteral("32-bit version for Windows 95"), this);
  platform->setObjectName(QStringLiteral("Comments"));
  grid->addWidget(platform, 2, 1);
  auto* ok = new QPushButton(QStringLiteral("OK"), this);
  ok->setObjectName(QStringLiteral("OKButton"));
  ok->setDefault(true);
  // The result 1 equals QDialog::Accepted.
  connect(ok, &QPushButton::clicked, this, [this] { done(1); });
  grid->addWidget(ok, 3, 0, 1, 2, Qt::AlignHCenter);
  // Fixed size: no resizing and no maximise box.
  grid->setSizeConstraint(QLayout::SetFixedSize);
  // Its size is known before it is centred over the main window.
  adjustSize();
}
