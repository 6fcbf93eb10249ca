// SPDX-License-Identifier: GPL-3.0-or-later
#include "print/NumberEdit.h"

#include <QRegularExpressionValidator>
#include <QSpinBox>

TNumberEdit::TNumberEdit(QWidget* parent) : QLineEdit(parent) {
  setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*\\.?[0-9]*")), this));
}

double TNumberEdit::Value() const {
  bool ok = false;
  const double v = text().toDouble(&ok);
  return ok ? v : 0;
}

bool TNumberEdit::HasNumber() const {
  bool ok = false;
  text().toDouble(&ok);
  return ok;
}

void TNumberEdit::SetValue(double value) { setText(Format(value, decimals_)); }

QString TNumberEdit::Format(double value, int decimals) {
  QString s = QString::number(value, 'f', std::max(1, decimals));
  // Trailing zeros go, down to one decimal.
  while (s.endsWith(QLatin1Char('0')) && s.indexOf(QLatin1Char('.')) < s.size() - 2) s.chop(1);
  return s;
}

std::optional<int> ShownSpinValue(const QSpinBox& spin) {
  bool ok = false;
  const int value = spin.cleanText().trimmed().toInt(&ok);
  if (!ok || value < spin.minimum() || value > spin.maximum()) return std::nullopt;
  return value;
}

QString SpinRangeMessage(const QString& name, const QSpinBox& spin) {
  return QStringLiteral("%1 must be between %2 and %3").arg(name).arg(spin.minimum()).arg(spin.maximum());
}
