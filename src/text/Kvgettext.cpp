// SPDX-License-Identifier: GPL-3.0-or-later
#include "text/Kvgettext.h"

#include <QLabel>
#include <QLineEdit>

TGetLabelText::TGetLabelText(QWidget* parent) : TModalDialog(parent, QStringLiteral("Text"), QSize(356, 133), true) {
  setObjectName(QStringLiteral("GetLabelText"));
  Label1 = new QLabel(QStringLiteral("Enter Text"), this);
  Label1->setObjectName(QStringLiteral("Label1"));
  Label1->move(8, 16);
  LabelText = new QLineEdit(this);
  LabelText->setObjectName(QStringLiteral("LabelText"));
  LabelText->setGeometry(7, 32, 321, 21);
  SetWhatsThis(*LabelText, QStringLiteral("Enter the text you wish displayed here"));
  AddBottomBar(kHelpContext, 213, 289);
  LabelText->setFocus();
  CenterOverMainWindow(*this);
}
