#include "shared/widgets/wheel_scroll_policy.h"

#include <QAbstractScrollArea>
#include <QAbstractSlider>
#include <QAbstractSpinBox>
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

// Whether `control` sits in the content of a scrolling area (a page's body, a list), which the
// wheel scrolls.
bool insideScrollingArea(const QWidget* control) {
    for (const QWidget* w = control->parentWidget(); w; w = w->parentWidget()) {
        if (const auto* area = qobject_cast<const QAbstractScrollArea*>(w);
            area && area->viewport()->isAncestorOf(control)) {
            return true;
        }
        if (w->isWindow()) {
            break;
        }
    }
    return false;
}

}  // namespace

bool WheelScrollPolicy::controlTakesWheel(const QWidget* control) {
    if (!control) {
        return false;
    }
    // An open popup of the control (a list) takes the wheel before the control sees it.
    if (const QWidget* popup = QApplication::activePopupWidget();
        popup && popup->parentWidget() && control->isAncestorOf(popup)) {
        return true;
    }
    // A closed choice (a list, a tab bar) never moves under the wheel, focused or not: a box just
    // set keeps the focus and passes under the pointer as the page scrolls, and only a click, a
    // tap or a key changes it, as a browser's closed list.
    const bool valueControl =
        qobject_cast<const QAbstractSpinBox*>(control) || qobject_cast<const QAbstractSlider*>(control);
    if (!valueControl || insideScrollingArea(control)) {
        return false;
    }
    // A spin box or a slider on a screen that does not scroll takes the wheel once the user gave it
    // the focus (a click, the Tab key or a shortcut): not the focus a window gives its first control.
    return control->hasFocus() && control->property(kFocusChosen).toBool();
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
