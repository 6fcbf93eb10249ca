// SPDX-License-Identifier: GPL-3.0-or-later
#include "print/Warnbot.h"

#include "platform/widgets/Help.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QToolButton>
#include <QWhatsThis>

namespace {
QString Inches(double v) { return QStringLiteral(" %1 inches").arg(v, 0, 'f', 3); }
// "0.5", "0.531": up to three decimals, no trailing zeros.
QString Short(double v) {
  QString s = QString::number(v, 'f', 3);
  while (s.endsWith(QLatin1Char('0'))) s.chop(1);
  if (s.endsWith(QLatin1Char('.'))) s.chop(1);
  return s;
}
}  // namespace

TWarnBottomMargin::TWarnBottomMargin(double bottomMargin, double cutOff, QWidget* parent, double room)
    : TModalDialog(parent, QStringLiteral("ALERT"), QSize(420, 300), false) {
  setObjectName(QStringLiteral("WarnBottomMargin"));
  const QString texts[4] = {
      QStringLiteral("Business Cards need to print to within %1 inches of the bottom, but the current printer has "
                     "a bottom margin setting of :")
              .arg(Short(room)) +
          Inches(bottomMargin),
      QStringLiteral("This could result in the bottom of the last two business cards being cut off by "
                     "approximately:") +
          Inches(cutOff),
      QStringLiteral("If your printer driver supports it, you could change the bottom margin to %1 inches. "
                     "Otherwise, you should design your cards so that the bottom portion of the cards is not used.")
          .arg(Short(room)),
      QStringLiteral("(Note: some printers, including some of the HP Deskjet series, cannot print beyond a 0.66 "
                     "inch bottom margin)"),
  };
  const int tops[4] = {8, 60, 112, 168};
  for (int i = 0; i < 4; ++i) {
    Lines[i] = new QLabel(texts[i], this);
    Lines[i]->setObjectName(QStringLiteral("Label%1").arg(i + 1));
    Lines[i]->setGeometry(12, tops[i], 396, 48);
    Lines[i]->setWordWrap(true);
    Lines[i]->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    SetWhatsThis(*Lines[i], QStringLiteral("Why the bottom cards of the sheet may not print whole"));
  }
  DontShowCheck = new QCheckBox(QStringLiteral("Don't show this warning again"), this);
  DontShowCheck->setObjectName(QStringLiteral("DontShowCheck"));
  DontShowCheck->setGeometry(12, 222, 300, 20);
  SetWhatsThis(*DontShowCheck, QStringLiteral("Tick to print without this warning from now on"));

  const auto button = [this](const QString& caption, const QString& name, int left, int width) {
    auto* b = new QPushButton(caption, this);
    b->setObjectName(name);
    b->setGeometry(left, 260, width, 25);
    return b;
  };
  OKButton = button(QStringLiteral("Continue"), QStringLiteral("OKButton"), 12, 90);
  OKButton->setDefault(true);
  Cancelbutton = button(QStringLiteral("Cancel Printing"), QStringLiteral("Cancelbutton"), 110, 110);
  Helpbutton = button(QStringLiteral("Help"), QStringLiteral("Helpbutton"), 228, 75);
  WhatsThisButton = new QToolButton(this);
  WhatsThisButton->setObjectName(QStringLiteral("WhatsThis"));
  WhatsThisButton->setIcon(style()->standardIcon(QStyle::SP_TitleBarContextHelpButton));
  WhatsThisButton->setAutoRaise(true);
  WhatsThisButton->setGeometry(312, 260, 25, 25);
  SetWhatsThis(*OKButton, QStringLiteral("Click to print anyway"));
  SetWhatsThis(*Cancelbutton, QStringLiteral("Click to return without printing"));
  SetWhatsThis(*Helpbutton, QStringLiteral("Click to bring up Help for this warning"));
  connect(OKButton, &QPushButton::clicked, this, &TWarnBottomMargin::OKButtonClick);
  connect(Cancelbutton, &QPushButton::clicked, this, &TWarnBottomMargin::CancelbuttonClick);
  connect(Helpbutton, &QPushButton::clicked, this, [] { ShowHelpContext(kHelpContext); });
  connect(WhatsThisButton, &QToolButton::clicked, this, [] { QWhatsThis::enterWhatsThisMode(); });
  CenterOverMainWindow(*this);
}
