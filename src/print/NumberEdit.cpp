// SPDX-License-Identifier: GPL-3.0-or-later
#include "print/NumberEdit.h"

TNumberEdit::TNumberEdit(QWidget* parent) : QLineEdit(parent) { setValidator(new TDecimalValidator(this)); }

double TNumberEdit::Value() const { return ReadLocaleNumber(text(), locale()).value_or(0); }

bool TNumberEdit::HasNumber() const { return ReadLocaleNumber(text(), locale()).has_value(); }

void TNumberEdit::SetValue(double value) { setText(Format(value, decimals_)); }

QString TNumberEdit::Format(double value, int decimals) { return ShowLocaleNumber(value, 1, std::max(1, decimals)); }
