// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Number fields as a user of any locale types them: the locale's decimal
// separator and the point are both read, values are shown with the locale's
// separator, and a field that shows no number it can take keeps the focus
// with its own message instead of falling back to an old value unseen.
// (Files keep their own format: nothing here is used to read or write them.)

#include <QLocale>
#include <QString>
#include <QValidator>
#include <functional>
#include <optional>

class QSpinBox;
class QWidget;

// The number a user typed: digits with at most one decimal separator, the
// locale's or a point; blanks around it are ignored. Empty when there is
// no digit, when other characters appear, or for a sign.
std::optional<double> ReadLocaleNumber(const QString& text, const QLocale& locale = QLocale());

// The value with at least minDecimals and at most maxDecimals digits after the
// locale's decimal separator, without a group separator ("1,25" in German).
QString ShowLocaleNumber(double value, int minDecimals, int maxDecimals, const QLocale& locale = QLocale());

// Lets a field take digits and one decimal separator (the locale's or a
// point, and a comma as well so that a comma typed in a locale that does not
// read it is refused with a message rather than dropped unseen).
class TDecimalValidator : public QValidator {
 public:
  explicit TDecimalValidator(QObject* parent = nullptr) : QValidator(parent) {}
  State validate(QString& input, int& pos) const override;
};

// The whole number a spin box shows, when it is one within the box's range;
// empty when the field is empty, not a number, or out of range (its value()
// then still holds the last valid number, which the user no longer sees).
std::optional<int> ShownSpinValue(const QSpinBox& spin);

// "NAME must be between MIN and MAX", the message of a whole-number field.
QString SpinRangeMessage(const QString& name, const QSpinBox& spin);

// Keeps the user in a field that holds no number it can take: Enter, Return,
// Tab and Shift+Tab show the field's message (through the interaction
// service) and leave the focus in the field. `takes` says whether the text
// shown can be taken; `message` gives the field's message.
void RefuseUnreadableNumber(QWidget& field, std::function<bool()> takes, std::function<QString()> message);
// The same for a whole-number spin box, with the message "NAME must be between MIN and MAX".
void RefuseUnreadableNumber(QSpinBox& spin, const QString& name);
// Lets every field under window go free again: a dialog whose `takes` and
// `message` ask the dialog itself calls this as it is taken apart, since the
// field with the focus reports leaving it after the dialog's own part is gone.
void ForgetUnreadableNumberRefusals(QWidget& window);
// Before a dialog takes its fields: the first field under window, in the
// order the fields were made, that refuses what it shows (and is visible and
// enabled) shows its message and gets the focus; false then.
bool TakeNumberFields(QWidget& window);
