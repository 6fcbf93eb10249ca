// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A plain numeric edit: digits and one decimal separator (the locale's or a
// point), showing its value in the locale with at least one and at most a
// given number of decimals ("#0.0##" for three).

#include "platform/widgets/NumberField.h"

#include <QLineEdit>
#include <optional>

class TNumberEdit : public QLineEdit {
 public:
  explicit TNumberEdit(QWidget* parent = nullptr);

  // The number shown; 0 when the text is empty or no number.
  double Value() const;
  // The field shows a number it can read (not empty, not a lone separator,
  // not a comma in a locale whose separator is the point).
  bool HasNumber() const;
  // Shows the value in the locale, rounded to the current number of decimals.
  void SetValue(double value);
  int Decimals() const { return decimals_; }
  void SetDecimals(int decimals) { decimals_ = decimals; }

  // The text of a value with at least one and at most decimals digits after the locale's separator.
  static QString Format(double value, int decimals);

 private:
  int decimals_ = 3;
};
