// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/widgets/NumberField.h"

#include "platform/widgets/Interaction.h"

#include <QEvent>
#include <QKeyEvent>
#include <QSpinBox>
#include <cmath>

namespace {

bool IsSeparator(QChar c, const QString& decimalPoint) { return c == QLatin1Char('.') || QString(c) == decimalPoint; }

// Holds a field until it shows a number it can take.
class TNumberFieldKeeper : public QObject {
 public:
  TNumberFieldKeeper(QWidget& field, std::function<bool()> takes, std::function<QString()> message)
      : QObject(&field), field_(field), takes_(std::move(takes)), message_(std::move(message)) {
    setObjectName(QLatin1String(kName));
  }
  static constexpr const char* kName = "NumberFieldKeeper";

  QWidget& Field() const { return field_; }
  bool Takes() const { return takes_(); }

  // Shows the message and keeps the focus in the field.
  void Refuse() const {
    UI().ShowInformation(message_());
    field_.setFocus(Qt::OtherFocusReason);
  }

  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched != &field_) return false;
    // A spin box that loses the focus (to a click on Ok, say) would put its
    // last number back unseen; it keeps what it shows for Ok to refuse.
    if (event->type() == QEvent::FocusOut) return qobject_cast<QAbstractSpinBox*>(&field_) && !takes_();
    if (event->type() != QEvent::KeyPress) return false;
    const auto* key = static_cast<QKeyEvent*>(event);
    const bool leaves = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter || key->key() == Qt::Key_Tab ||
                        key->key() == Qt::Key_Backtab;
    if (!leaves || (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier)) || takes_()) return false;
    Refuse();
    return true;
  }

 private:
  QWidget& field_;
  std::function<bool()> takes_;
  std::function<QString()> message_;
};

}  // namespace

std::optional<double> ReadLocaleNumber(const QString& text, const QLocale& locale) {
  const QString decimalPoint = locale.decimalPoint();
  const QString t = text.trimmed();
  QString plain;
  bool digits = false;
  bool separator = false;
  for (const QChar c : t) {
    if (c >= QLatin1Char('0') && c <= QLatin1Char('9')) {
      plain += c;
      digits = true;
    } else if (IsSeparator(c, decimalPoint) && !separator) {
      plain += QLatin1Char('.');
      separator = true;
    } else {
      return std::nullopt;
    }
  }
  if (!digits) return std::nullopt;
  bool ok = false;
  const double value = plain.toDouble(&ok);  // QString::toDouble reads the C locale
  if (!ok || !std::isfinite(value)) return std::nullopt;
  return value;
}

QString ShowLocaleNumber(double value, int minDecimals, int maxDecimals, const QLocale& locale) {
  QString s = QString::number(value, 'f', std::max(0, maxDecimals));
  if (maxDecimals > 0) {
    const qsizetype point = s.indexOf(QLatin1Char('.'));
    while (s.endsWith(QLatin1Char('0')) && s.size() - point - 1 > minDecimals) s.chop(1);
    if (s.endsWith(QLatin1Char('.'))) s.chop(1);
    s.replace(QLatin1Char('.'), locale.decimalPoint());
  }
  if (value < 0) s.replace(QLatin1Char('-'), locale.negativeSign());
  return s;
}

QValidator::State TDecimalValidator::validate(QString& input, int& /*pos*/) const {
  const QString decimalPoint = locale().decimalPoint();
  bool separator = false;
  for (const QChar c : input) {
    if (c >= QLatin1Char('0') && c <= QLatin1Char('9')) continue;
    if ((IsSeparator(c, decimalPoint) || c == QLatin1Char(',')) && !separator) {
      separator = true;
      continue;
    }
    return Invalid;
  }
  return ReadLocaleNumber(input, locale()) ? Acceptable : Intermediate;
}

std::optional<int> ShownSpinValue(const QSpinBox& spin) {
  bool ok = false;
  const int value = spin.locale().toInt(spin.cleanText().trimmed(), &ok);
  if (!ok || value < spin.minimum() || value > spin.maximum()) return std::nullopt;
  return value;
}

QString SpinRangeMessage(const QString& name, const QSpinBox& spin) {
  return QStringLiteral("%1 must be between %2 and %3").arg(name).arg(spin.minimum()).arg(spin.maximum());
}

void RefuseUnreadableNumber(QWidget& field, std::function<bool()> takes, std::function<QString()> message) {
  field.installEventFilter(new TNumberFieldKeeper(field, std::move(takes), std::move(message)));
}

void RefuseUnreadableNumber(QSpinBox& spin, const QString& name) {
  QSpinBox* box = &spin;
  RefuseUnreadableNumber(
      spin, [box] { return ShownSpinValue(*box).has_value(); }, [box, name] { return SpinRangeMessage(name, *box); });
}

void ForgetUnreadableNumberRefusals(QWidget& window) {
  for (QObject* keeper : window.findChildren<QObject*>(QLatin1String(TNumberFieldKeeper::kName))) delete keeper;
}

bool TakeNumberFields(QWidget& window) {
  for (QObject* object : window.findChildren<QObject*>(QLatin1String(TNumberFieldKeeper::kName))) {
    const auto* keeper = static_cast<const TNumberFieldKeeper*>(object);
    const QWidget& field = keeper->Field();
    if (!field.isVisibleTo(&window) || !field.isEnabledTo(&window) || keeper->Takes()) continue;
    keeper->Refuse();
    return false;
  }
  return true;
}
