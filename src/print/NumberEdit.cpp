// SPDX-License-Identifier: GPL-3.0-or-later
#include "print/NumberEdit.h"

#include <QRegularExpressionValidator>

TNumberEdit::TNumberEdit(QWidget* parent) : QLineEdit(parent) {
  setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*\\.?[0-9]*")), this));
}

double TNumberEdit::Value() const {
  bool ok = false;
  const double v = text().toDouble(&ok);
  return ok ? v : 0;
}

void TNumberEdit::SetValue(double value) { setText(Format(value, decimals_)); }

QString TNumberEdit::Format(double value, int decimals) {
  QString s = QString::number(value, 'f', std::max(1, decimals));
  // Trailing zeros go, down to one decimal.
  while (s.endsWith(QLatin1Char('0')) && s.indexOf(QLatin1Char('.')) < s.size() - 2) s.chop(1);
  return s;
}
