#include "theme/keyboard_focus.h"

#include <QAbstractButton>
#include <QApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QPointer>
#include <QProxyStyle>
#include <QStyle>
#include <QStyleFactory>
#include <QVariant>
#include <QWidget>

namespace tavik {

namespace {

// Follows the kind of the user's last input; the focused widget paints again when it changes, so
// that its ring comes or goes at once.
class LastInputWatch : public QObject {
  public:
    explicit LastInputWatch(QObject* parent) : QObject(parent) {}

    bool lastWasKey() const { return lastWasKey_; }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        switch (event->type()) {
            case QEvent::KeyPress:
                setLastWasKey(true);
                if (pressesFocusedButton(watched, static_cast<QKeyEvent*>(event))) {
                    return true;
                }
                break;
            case QEvent::ShortcutOverride:
                setLastWasKey(true);
                break;
            case QEvent::MouseButtonPress:
            case QEvent::MouseButtonDblClick:
            case QEvent::TouchBegin:
            case QEvent::TabletPress:
                setLastWasKey(false);
                break;
            case QEvent::FocusIn:
            case QEvent::FocusOut:
                if (auto* widget = qobject_cast<QWidget*>(watched)) {
                    mark(widget, event->type() == QEvent::FocusIn && lastWasKey_);
                }
                break;
            default:
                break;
        }
        return QObject::eventFilter(watched, event);
    }

  private:
    // Return and Enter press the focused button as Space does (Qt's buttons take Space alone,
    // outside a dialog's default button).
    static bool pressesFocusedButton(QObject* watched, const QKeyEvent* key) {
        const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
        const Qt::KeyboardModifiers modifiers = key->modifiers() & ~Qt::KeypadModifier;
        if (!enter || modifiers != Qt::NoModifier || key->isAutoRepeat()) {
            return false;
        }
        auto* button = qobject_cast<QAbstractButton*>(watched);
        if (button == nullptr || button != QApplication::focusWidget() || !button->isEnabled() ||
            !button->isVisible()) {
            return false;
        }
        button->click();
        return true;
    }

    void setLastWasKey(bool key) {
        if (key == lastWasKey_) {
            return;
        }
        lastWasKey_ = key;
        if (QWidget* focus = QApplication::focusWidget()) {
            mark(focus, key);
            focus->update();
        }
    }

    // A style sheet reads a property only when it polishes the widget again. Only buttons draw
    // their ring from the sheet; a field keeps its focus border after a click, where the user types.
    static void mark(QWidget* widget, bool keyboardFocus) {
        if (qobject_cast<QAbstractButton*>(widget) == nullptr) {
            return;
        }
        const QVariant was = widget->property(kKeyboardFocusProperty);
        if (was.isValid() ? was.toBool() == keyboardFocus : !keyboardFocus) {
            return;
        }
        widget->setProperty(kKeyboardFocusProperty, keyboardFocus);
        if (widget->testAttribute(Qt::WA_StyleSheetTarget)) {
            widget->style()->unpolish(widget);
            widget->style()->polish(widget);
        }
    }

    bool lastWasKey_ = false;
};

LastInputWatch* lastInputWatch() {
    static QPointer<LastInputWatch> watch;
    if (!watch && qApp != nullptr) {
        watch = new LastInputWatch(qApp);
        qApp->installEventFilter(watch);
    }
    return watch;
}

// Watched from the application's start, so that the key that opens the first modal counts too.
void startLastInputWatch() {
    (void)lastInputWatch();
}
Q_COREAPP_STARTUP_FUNCTION(startLastInputWatch)

class KeyboardFocusStyle : public QProxyStyle {
  public:
    using QProxyStyle::QProxyStyle;

    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget) const override {
        if (element == PE_FrameFocusRect && !lastInputWasKey()) {
            return;
        }
        QProxyStyle::drawPrimitive(element, option, painter, widget);
    }
};

}  // namespace

bool lastInputWasKey() {
    const LastInputWatch* watch = lastInputWatch();
    return watch != nullptr && watch->lastWasKey();
}

bool showsFocusRing(const QWidget* widget) {
    return widget != nullptr && widget->hasFocus() && lastInputWasKey();
}

void installKeyboardFocusStyle() {
    // The proxy installed last. Under a style sheet the application's style is the sheet's, which
    // holds the proxy as its base (and owns it): the proxy is in place when it is the application's
    // style or that base. Setting a style again makes every widget unpolished and polished anew and
    // the application's sheet parsed again, at each theme applied (every frame of a change of theme).
    static QPointer<QStyle> installed;
    QStyle* current = qApp != nullptr ? QApplication::style() : nullptr;
    if (current == nullptr || (installed && (installed == current || installed->parent() == current))) {
        return;
    }
    // The style the application would have: the proxy takes its own copy of it.
    installed = new KeyboardFocusStyle(QStyleFactory::create(current->name()));
    QApplication::setStyle(installed);
}

}  // namespace tavik
