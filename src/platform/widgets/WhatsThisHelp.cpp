// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/widgets/WhatsThisHelp.h"

#include "platform/widgets/DialogBar.h"
#include "platform/widgets/Help.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPointer>
#include <QRegularExpression>
#include <QWhatsThisClickedEvent>
#include <QWidget>

namespace {

constexpr char kScheme[] = "help:";

int TopicOfHref(const QString& href) {
  if (!href.startsWith(QLatin1String(kScheme))) return 0;
  bool ok = false;
  const int topic = href.mid(int(sizeof kScheme) - 1).toInt(&ok);
  return ok && topic > 0 ? topic : 0;
}

// Follows the popup: which control it is about, and what its last line does.
class WhatsThisWatcher : public QObject {
 public:
  using QObject::QObject;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    switch (event->type()) {
      case QEvent::WhatsThis:
      case QEvent::ContextMenu:
        // The two ways to a popup: what's-this mode and the context menu's entry.
        if (watched->isWidgetType()) {
          auto* widget = static_cast<QWidget*>(watched);
          if (!widget->whatsThis().isEmpty()) about_ = widget;
        }
        break;
      case QEvent::WhatsThisClicked: {
        const int topic = TopicOfHref(static_cast<QWhatsThisClickedEvent*>(event)->href());
        if (topic > 0) {
          ShowHelpContext(topic);
          return true;
        }
        break;
      }
      case QEvent::KeyPress:
        if (static_cast<QKeyEvent*>(event)->key() == Qt::Key_F1 && watched->inherits("QWhatsThat") && about_) {
          const int topic = WhatsThisTopic(about_->whatsThis());
          if (topic > 0) ShowHelpContext(topic);
        }
        break;
      default: break;
    }
    return QObject::eventFilter(watched, event);
  }

 private:
  QPointer<QWidget> about_;
};

}  // namespace

QString WhatsThisText(const QString& text, int topic) {
  QString body = text.toHtmlEscaped();
  body.replace(QLatin1Char('\n'), QStringLiteral("<br>"));
  return QStringLiteral("<p>%1</p><p><a href=\"%2%3\">Click here or press F1 for more...</a></p>")
      .arg(body, QLatin1String(kScheme))
      .arg(topic);
}

int WhatsThisTopic(const QString& whatsThisText) {
  static const QRegularExpression link(QStringLiteral("href=\"(help:[0-9]+)\""));
  const QRegularExpressionMatch match = link.match(whatsThisText);
  return match.hasMatch() ? TopicOfHref(match.captured(1)) : 0;
}

void SetControlHelp(QWidget& control, const QString& text, int topic) {
  // A control that already has its "What's this?" menu only takes the new text,
  // or the menu would open twice.
  if (control.contextMenuPolicy() == Qt::CustomContextMenu && !control.whatsThis().isEmpty())
    control.setWhatsThis(WhatsThisText(text, topic));
  else
    SetWhatsThis(control, WhatsThisText(text, topic));
}

void InstallWhatsThisHelp() {
  static QPointer<WhatsThisWatcher> watcher;
  if (watcher || !qApp) return;
  watcher = new WhatsThisWatcher(qApp);
  qApp->installEventFilter(watcher);
}
