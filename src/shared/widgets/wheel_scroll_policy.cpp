#include "shared/widgets/wheel_scroll_policy.h"

#include <QApplication>
#include <QEvent>
#include <QFocusEvent>
#include <QPointer>
#include <QWheelEvent>
#include <QWidget>

namespace tavik {

void WheelScrollPolicy::apply(QWidget* control) {
    if (!control) {
        return;
    }
    if (control->focusPolicy() == Qt::WheelFocus) {
        control->setFocusPolicy(Qt::StrongFocus);
    }
    // One filter serves every control (it holds no state), owned by the application.
    static QPointer<WheelScrollPolicy> policy;
    if (!policy) {
        policy = new WheelScrollPolicy(QCoreApplication::instance());
    }
    control->installEventFilter(policy);
}

namespace {

// Set while the control has a focus the user gave it.
constexpr char kFocusChosen[] = "tavikWheelFocusChosen";

}  // namespace

bool WheelScrollPolicy::controlTakesWheel(const QWidget* control) {
    if (!control) {
        return false;
    }
    // A focus the window gave on its own (the first control of a page when it shows) is no choice:
    // only one from a click, the Tab key or a shortcut hands the wheel to the control.
    if (control->hasFocus() && control->property(kFocusChosen).toBool()) {
        return true;
    }
    // An open popup of the control (a list) takes the wheel before the control sees it.
    const QWidget* popup = QApplication::activePopupWidget();
    return popup && popup->parentWidget() && control->isAncestorOf(popup);
}

bool WheelScrollPolicy::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
        case QEvent::FocusIn:
        case QEvent::FocusOut: {
            const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
            // The window losing or getting back its activation leaves the choice as it was; the list
            // closing gives the focus back to a control the user just worked.
            if (reason != Qt::ActiveWindowFocusReason) {
                const bool chosen = event->type() == QEvent::FocusIn &&
                                    (reason == Qt::MouseFocusReason || reason == Qt::TabFocusReason ||
                                     reason == Qt::BacktabFocusReason || reason == Qt::ShortcutFocusReason ||
                                     reason == Qt::PopupFocusReason);
                watched->setProperty(kFocusChosen, chosen);
            }
            return false;
        }
        case QEvent::Wheel:
            if (!watched->isWidgetType() || controlTakesWheel(static_cast<QWidget*>(watched))) {
                return false;
            }
            // Ignored and handled: the application hands the turn on to the control's parents, up to
            // the scrolling area that holds it, as for a widget that does not scroll.
            event->ignore();
            return true;
        default:
            return false;
    }
}

}  // namespace tavik
