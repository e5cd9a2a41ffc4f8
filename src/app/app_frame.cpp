#include "app/app_frame.h"

#include "platform/routing/router_view.h"
#include "router/not_found_page.h"
#include "shared/components/kit_accessible.h"
#include "shared/components/tavik_modal.h"
#include "shared/utils/widget_scope.h"
#include "theme/keyboard_focus.h"
#include "theme/theme_switch.h"

#include <QApplication>
#include <QLocale>
#include <QPointer>
#include <QWidget>

namespace tavik {

void prepareAppWindow(QWidget* window, Scope scope) {
    // Before the window's accessible element is first asked for: it is the kit's, which leaves
    // the page out of the tree while a modal is open over it.
    installKitAccessibility();
    window->setObjectName(QStringLiteral("tavikApp"));
    provideScope(window, scope);
    window->setWindowTitle(QStringLiteral("Tavik"));
    window->setLocale(QLocale(QLocale::French, QLocale::France));
}

namespace {

// The first control of `page` that Tab stops at, in the window's Tab order; null when none shows.
QWidget* firstTabStop(QWidget* page) {
    for (QWidget* next = page->nextInFocusChain(); next != nullptr && next != page;
         next = next->nextInFocusChain()) {
        if (page->isAncestorOf(next) && (next->focusPolicy() & Qt::TabFocus) && next->isEnabled() &&
            next->isVisible()) {
            return next;
        }
    }
    return nullptr;
}

// The focus on a sheet that is going (the PIN's, closed by the PIN typed) goes with it.
bool inClosingModal(const QWidget* widget) {
    for (; widget != nullptr; widget = widget->parentWidget()) {
        if (const auto* modal = qobject_cast<const TavikModalOverlay*>(widget)) {
            return modal->isClosing();
        }
    }
    return false;
}

// A keyboard user whose focus went with what it was on (a page left as the PIN was typed, a
// sheet whose button went as it sent the order, a row that opened another page) goes on from
// the page's first control, not from the window's first (the sidebar's). A pointer's or a
// finger's user is left alone: a field focused unasked would open a tablet's keyboard.
void keepTheKeyboardOnThePage(RouterView* view) {
    const QWidget* focus = QApplication::focusWidget();
    QWidget* window = view->window();
    if (!lastInputWasKey() || !window->isActiveWindow() ||
        (focus != nullptr && focus->isVisible() && !inClosingModal(focus)) ||
        !TavikModalOverlay::openIn(window).isEmpty()) {
        return;
    }
    if (QWidget* page = view->currentPage(); page != nullptr && page->isVisible()) {
        if (QWidget* first = firstTabStop(page)) {
            first->setFocus(Qt::TabFocusReason);
        }
    }
}

// Once what took the focus away is done (a new page shown, a sheet gone).
void keepTheKeyboardOnThePageLater(const QPointer<RouterView>& view) {
    QMetaObject::invokeMethod(
        qApp,
        [view] {
            if (view) {
                keepTheKeyboardOnThePage(view);
            }
        },
        Qt::QueuedConnection);
}

}  // namespace

RouterView* appRouterView(Router& router, ThemeSwitch* theme) {
    auto* view = new RouterView(&router);
    view->setObjectName(QStringLiteral("routerView"));
    view->setErrorPageBuilder(
        [](const RouteState&, const RoutingError& error) { return NotFoundPage::forError(error); });
    QObject::connect(theme, &ThemeSwitch::themeSettled, view, [view] { view->rebuildPages(); });
    const QPointer<RouterView> guarded(view);
    QObject::connect(&router, &Router::screensChanged, view,
                     [guarded] { keepTheKeyboardOnThePageLater(guarded); });
    QObject::connect(qApp, &QApplication::focusChanged, view, [guarded](QWidget*, QWidget* now) {
        if (now == nullptr) {
            keepTheKeyboardOnThePageLater(guarded);
        }
    });
    return view;
}

}  // namespace tavik
