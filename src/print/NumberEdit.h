// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A plain numeric edit: digits and one decimal point, showing its value with
// at least one and at most a given number of decimals ("#0.0##" for three).

#include <QLineEdit>
#include <optional>

class QSpinBox;

class TNumberEdit : public QLineEdit {
 public:
  explicit TNumberEdit(QWidget* parent = nullptr);

  // The number shown; 0 when the text is empty or no number.
  double Value() const;
  // The field shows a number (not empty, not a lone decimal point).
  bool HasNumber() const;
  // Shows the value rounded to the current number of decimals.
  void SetValue(double value);
  int Decimals() const { return decimals_; }
  void SetDecimals(int decimals) { decimals_ = decimals; }

  // The text of a value with at least one and at most decimals digits after the point.
  static QString Format(double value, int decimals);

 private:
  int decimals_ = 3;
};

// The whole number a spin box shows, when it is one within the box's range;
// empty when the field is empty, not a number, or out of range (its value()
// then still holds the last valid number, which the user no longer sees).
std::optional<int> ShownSpinValue(const QSpinBox& spin);

// "NAME must be between MIN and MAX", the message of a whole-number field.
QString SpinRangeMessage(const QString& name, const QSpinBox& spin);
